#pragma once
// The order entry control: what the order actions and the main window ask
// of order entry without knowing its windows. It opens the change-order
// form of an order (one modal form, or one free-standing form per order
// number), opens the entry window prefilled to close one position, and
// carries out the two close-position keys of the main window.
//
// The work mode's factory makes it right after the order action control,
// whose dialog events it binds with itself as owner, and frees it with
// them. While it lives it is the installed close-position keys and order
// entry hooks of the main window.
//
// A single close from a position view opens the entry window only in the
// "QTX" edition; elsewhere the hook stays unbound, so the order actions
// ask and send the close themselves rather than dropping it.
//
// The close keys act on the last active entry window: its account, and
// for one position its symbol.
//
// Main thread only.
#include "Source/Views/TRv7ClosePositionKeys.h"
#include "Source/Views/TRv7OrderEntryHooks.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class TOrderActionControl;
class TPortfolioClass;
class TPositionDataClass;
class TRv7QTXChangeOrderForm;
class TexchOrder;
class TtolvOrder;

class TRv7OrderEntryControl : public QObject, public TRv7ClosePositionKeys, public TRv7OrderEntryHooks
{
    Q_OBJECT
public:
    // The control that is made (nullptr before and after).
    static TRv7OrderEntryControl *GetInstance();

    // Reads "ChangeOrderShowModel", binds the order actions' dialog events
    // (the single close only in the "QTX" edition) and installs itself.
    explicit TRv7OrderEntryControl(TOrderActionControl &actions);
    // Unbinds, uninstalls and closes the change forms still open: nothing
    // may amend through order actions that are gone.
    ~TRv7OrderEntryControl() override;
    TRv7OrderEntryControl(const TRv7OrderEntryControl &) = delete;
    TRv7OrderEntryControl &operator=(const TRv7OrderEntryControl &) = delete;

    // How a modal change form is run (tests answer it); exec by default.
    static inline std::function<int(QDialog &form)> ShowModal;

    bool ShowModalForms() const { return m_showModal; }

    // --- bound to the order actions; the order stays the caller's.
    bool ChangeOrder(void *sender, TtolvOrder *order);
    bool ChangeOrderQty(void *sender, TtolvOrder *order) { return ChangeOrder(sender, order); }
    bool CloseSinglePosition(void *sender, TtolvOrder *order);
    // Only when a window is registered under "TradeAllocation" or
    // "CombineOrder": none is, so nothing opens and the answer is false.
    bool HandleAllocateFMSOrder(void *sender, TtolvOrder *order);
    bool HandleCombineFMSOrder(void *sender, TtolvOrder *order);
    // Not offered by this client: false.
    bool SliceWorkOrder(void *, TtolvOrder *) { return false; }
    bool PassOrder(void *, TtolvOrder *) { return false; }
    bool TransferOrder(void *, TtolvOrder *) { return false; }
    bool PreTrade(void *, TtolvOrder *) { return false; }
    bool ChangeExch(void *, TexchOrder *) { return false; }
    bool ChangeOrderRef(void *, TtolvOrder *) { return false; }
    bool BulkChangeOrderRef(void *, TtolvOrder *) { return false; }
    bool HandleMFTSAmendExchOrder(void *, TexchOrder *) { return false; }
    bool HandleMFTSAmendTrade(void *, const QString &) { return false; }

    // --- the main window's
    void HandleCloseOnePosition(QObject *sender) override;
    void HandleClosePositionByAccount(QObject *sender) override;
    void DisplayAccountStatus(QObject *, const QByteArray &, bool) override {}

    // The free-standing change form open for the order number.
    TRv7QTXChangeOrderForm *ChangeForm(const QString &orderNo) const;
    int ChangeFormCount() const;

    // The account's portfolio, made when it has none yet; nullptr without
    // a portfolio list or an account.
    static TPortfolioClass *GetPortfolio(const QString &account);
    // The order that closes the position (the caller's), or nullptr without
    // a position. Futures and options (product types 2 and 3) close either
    // side; other products close only a long position, a short one giving
    // quantity 0.
    static std::unique_ptr<TtolvOrder> GenClosePosOrder(const QString &account, const TPositionDataClass *position);

private:
    void CloseChangeOrderForm(TRv7QTXChangeOrderForm *form);
    // The closing step of the keys: one symbol, or every position of the
    // account when symbol is empty.
    void ClosePositions(const QString &account, const QString &symbol);
    bool Entitled() const;

    TOrderActionControl &m_actions;
    bool m_showModal = true;
    QHash<QString, QPointer<TRv7QTXChangeOrderForm>> m_forms;
};
