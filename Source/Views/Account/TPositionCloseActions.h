#pragma once
// The close actions of a position monitor: close the selected rows at
// once (plain or forced), close and reverse, hand one close to order entry
// as a stop or trailing-stop close, close one symbol's side or everything
// of the account after a question, cancel the account's working orders,
// and the double click that copies a row's close to order entry.
//
// The actions read the monitor only through TPositionCloseGrid (the
// account, the selected rows and the cells by column keyword), so they
// stay the same whichever grid shows the rows. Refusals are message boxes
// and leave everything as it was; a question answered with anything but OK
// ends the action silently. Orders made here are freed when the action
// returns: the order action control keeps none of them.
//
// A box runs an event loop, in which the monitor (the sender, which also
// backs the grid) may close and go, for instance under the screen lock.
// After every box the actions look again and, with the monitor gone, read
// nothing more of it and send nothing.
//
// Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TAccount;
class TPortfolioClass;
class TtolvOrder;

class TPositionCloseGrid
{
public:
    virtual ~TPositionCloseGrid() = default;
    virtual QString CurrentAccount() const = 0;
    // Data rows count from 1 (row 0 is the title row).
    virtual std::vector<int> SelectedRows() const = 0;
    // The row's text in the column of the keyword ("Symbol", "L/S", ...);
    // empty when the column is not shown.
    virtual QString CellText(int row, const QString &keyword) const = 0;
    virtual bool HasColumn(const QString &keyword) const = 0;
    // The row's side from its data, never from the L/S cell, whose words are
    // translated: "Long", "Short", or empty for a net row.
    virtual QString SideKeyword(int row) const = 0;
};

// Where the actions hand their results. Unset members do nothing.
struct TPositionCloseHooks {
    // A list of close orders (borrowed for the call).
    std::function<bool(const QList<TtolvOrder *> &orders)> AddAllOrder;
    // One order copied to order entry (borrowed for the call).
    std::function<bool(TtolvOrder *order)> CopyOrder;

    // The order action control's list close and the event bus's copy.
    static TPositionCloseHooks Installed(QObject *sender);
};

class TPositionCloseActions
{
public:
    // Close modes order entry opens with.
    static constexpr int kCloseModeStop = 2;
    static constexpr int kCloseModeReverse = 3;
    static constexpr int kCloseModeTrailStop = 4;

    TPositionCloseActions(const TPositionCloseGrid &grid, QObject *sender, TPositionCloseHooks hooks);

    void FClosePositionClick();
    void ForceClosePosition();
    void CloseReverse1Click();
    void CloseWithStopOrder() { CloseThroughEntry(kCloseModeStop); }
    void CloseWithTrailStop() { CloseThroughEntry(kCloseModeTrailStop); }
    void ClosePositionOfSymbol();
    void CloseAllPosition();
    void CancelNonCompOrder();
    void GridDoubleClicked(int row);

    // The order entry parameters of a close: comma text of name=value pairs,
    // each pair kept one item however its values read.
    static QString EntryParams(const TtolvOrder &order, int closeMode);

private:
    using TOrders = std::vector<std::unique_ptr<TtolvOrder>>;
    TAccount *AccountRecord() const;
    TPortfolioClass *Portfolio() const;
    // "Member account can not trade" for member accounts; true when refused.
    bool MemberRefused() const;
    // The close of one row (nullptr when the row names no position).
    std::unique_ptr<TtolvOrder> GenOrderByGridRow(int row) const;
    // The close orders of the selection with their log text; false when
    // nothing could be looked at.
    bool GetCloseOrderList(TOrders &orders, QString &logText) const;
    // The note that some of the position may still be out, when the side's
    // free quantity is less than what it holds.
    void WarnOutstanding(const TtolvOrder &order) const;
    void SendList(TOrders &orders) const;
    // The monitor went while a box was open.
    bool ViewGone() const { return m_hadView && !m_view; }
    void CloseList(bool force);
    void CloseThroughEntry(int closeMode);

    const TPositionCloseGrid &m_grid;
    QObject *m_sender;
    QPointer<QObject> m_view;
    bool m_hadView;
    TPositionCloseHooks m_hooks;
    QString m_account;
};
