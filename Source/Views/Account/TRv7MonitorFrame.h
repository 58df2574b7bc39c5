#pragma once
// The grid behind the four member and client risk monitors: configured once
// for a kind (funds or positions) and a level (clients or members), it asks
// the fund and position monitor model to watch one page of 20 accounts (or
// positions), shows a row per account, member, account and symbol or member
// and symbol, pages through the client accounts, asks the trading server to
// sort the client fund pages and colours the fund cells by alert level.
//
// Updates come in bursts: the grid is told once per 1000 ms tick, or at
// the first mouse press or move over it. The frame is embedded by the
// monitor views and never registered itself. Main thread only.
#include "Source/Views/Account/TMonitorAlertLevels.h"
#include "Source/Views/Account/TMonitorGridModel.h"
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace Ui {
class TRv7MonitorFrame;
}
class QTreeView;
class TAccount;
class TAccountEdit;
class TFormatter;
class TPositionDataClass;
class TSortRecord;
class TsubItem;
class TsubList;
class TUserProfile;

class TRv7MonitorFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    enum : int { mkFund = 0, mkPosition = 1, mkUnset = 2 };
    enum : int { mlClient = 0, mlMember = 1 };
    static constexpr int kPageSize = 20;

    explicit TRv7MonitorFrame(QWidget *owner = nullptr);
    ~TRv7MonitorFrame() override;

    QString GetFrameName() const override { return QStringLiteral("Monitor View"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    QRect GetDefaultSize() const override { return QRect(0, 0, 620, 380); }
    TFrameRv7Base *Clone() override;

    // --- set up by the embedding view, in this order
    void InitializeFrame();
    void SetMonitorPara(int kind, int level);
    void SetAccountVisible(bool visible);
    void SetProductVisible(bool visible);
    void SetColList(const TcolList &columns);

    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    void SetupParam(const QStringList &params) override;
    void ProcessCloseEvent(QObject *sender) override;

    // --- actions
    void BtnOKClick();
    void BtnResetClick();
    void BtnAlertClick();
    void BtnFirstClick();
    void BtnPrevClick();
    void btnNextClick();
    void btnEndClick();
    void BtnGoClick();
    // A title click on the column of the attribute.
    void PositionGridSort(int attr);
    void RefreshTimerTimer();
    void ShowCustomForm();
    void HandleCustomColumnEvent(const QString &chosenLabels);
    void Font1Click();

    // --- model events
    void FundUpdate(TAccount *account);
    void AddNewAccount(TAccount *account);
    void PositionUpdate(TPositionDataClass *position);
    void AddNewPositionData(TPositionDataClass *position);
    void UpdateSortGrid(const TSortRecord &reply);
    void UpdateMemberStatisticMsg(TUserProfile *profile);
    void SymbolUpdate(TsubItem *item);
    // The exchange's product list arrived: the product box lists its
    // symbols, sorted, behind the empty entry that stands for all.
    void processSymbolComplete(TsubList *list);
    // A product's name arrived: its entry reads symbol(name).
    void UpdateSymbolName(TsubItem *item);
    const QStringList &Products() const { return m_products; }

    // --- state, for the views and tests
    int Kind() const { return m_kind; }
    int Level() const { return m_level; }
    int CurrentPage() const { return m_currentPage; }
    int TotalPage() const { return m_totalPage; }
    int PendingPage() const { return m_pendingPage; }
    bool Monitoring() const { return m_monitoring; }
    bool ServerSortActive() const { return m_serverSort; }
    int SortFlag() const { return m_sortFlag; }
    int SortAttr() const { return m_sortAttr; }
    QString RequestId() const { return m_requestId; }
    const QStringList &SortedAccounts() const { return m_sorted; }
    const TcolList &VisibleColumns() const { return m_visible; }
    TMonitorGridModel *GridModel() const { return m_model.get(); }
    QTreeView *Grid() const;
    TAccountEdit *MemberEdit() const { return m_memberEdit; }
    TAccountEdit *AccountEdit() const { return m_accountEdit; }
    const TMonitorAlertLevels &Alerts() const { return *m_alerts; }
    TMonitorAlertLevels &Alerts() { return *m_alerts; }
    // The widget of the form by name (buttons, labels, edits, panels).
    QWidget *Part(const QString &name) const;
    // The SORT line for the current page, empty when none may be sent.
    QString SortLine() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitialUI();
    void InitialColHead();
    void RegisterModel();
    void UnregisterModel();
    void DisplayAll();
    void DisplayAccountPosition(const QString &account);
    void UpdatePageCount();
    void DisplayMemberAcctSumInfo();
    void ClearSymbolUpdate();
    void ResetState();
    void GoToPage(int page);
    void SortGrid();
    void OpenBatch();
    bool IsDisplayAccount(const TAccount &account) const;
    bool IsDisplayPosition(const TPositionDataClass &position) const;
    QStringList MemberAccounts() const;
    void updateColor();
    void updateFont();
    void MonitorPage();
    void UnMonitorPage();

    std::unique_ptr<Ui::TRv7MonitorFrame> ui;
    std::unique_ptr<TMonitorGridModel> m_model;
    std::unique_ptr<TFormatter> m_formatter;
    std::unique_ptr<TMonitorAlertLevels> m_alerts;
    MonitorAlertLevels::TLevelColours m_colours{};
    TAccountEdit *m_memberEdit = nullptr;
    TAccountEdit *m_accountEdit = nullptr;
    QTimer m_refreshTimer;

    int m_kind = mkUnset;
    int m_level = mlClient;
    bool m_registered = false;
    QString m_member, m_account, m_product;
    QSet<QString> m_filterAccounts;
    // The accounts with a row on a client fund page: a full page takes no
    // other, so most updates end at a pointer lookup.
    QSet<const TAccount *> m_shownAccounts;
    int m_currentPage = 0, m_totalPage = 0, m_pendingPage = 0;
    bool m_monitoring = false, m_closed = false, m_gridInUpdate = false, m_accountsAdded = false;
    bool m_serverSort = false;
    int m_sortAttr = 0; // 0: no sort column
    int m_sortFlag = 1;
    QString m_requestId;
    QStringList m_sorted;
    TcolList m_full, m_visible;
    QStringList m_products;
    // Products whose names are awaited, by their price item (the
    // registrations go with the frame).
    QHash<const TsubItem *, QString> m_nameItems;
    QHash<QString, TsubItem *> m_items;
    QHash<const TsubItem *, QString> m_itemSymbols;
    QHash<QString, QList<int>> m_symbolRows;
    // The user's grid font (font menu or layout) outlives scheme changes.
    QFont m_gridFont;
    bool m_hasGridFont = false;
    QFont m_titleFont;
    bool m_hasTitleFont = false;
    QPoint m_lastPress;
};
