/*
 * Answers the order actions' requests to change, amend or close orders, and sends the closing
 * orders behind two shortcut keys. The constructor binds the handlers with this object as owner
 * and publishes it as the global instance; the destructor withdraws both, so the order actions
 * must outlive it. A change request opens a form, either modal or one modeless form per order
 * number, kept in a shared map until it finishes. A single close is turned into parameters for the
 * entry window. The key handlers check the entitlement, read the account and symbol from the last
 * active entry window, build one order per position and hand them on as a batch.
 */
#include "Source/Views/Orders/TRv7OrderEntryControl.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Views/Orders/TRv7QTXChangeOrderForm.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>

#include <limits>
#include <vector>

namespace {

// Not an owner: the constructor sets it and the destructor resets it, so it is null while no
// control exists.
TRv7OrderEntryControl *g_control = nullptr;

// Bit of tag 40 that marks an order made to close a position.
constexpr int kClosePositionFlag = 0x400;
// Bit of tag 491 of an order that must close whatever the limits hold back.
constexpr int kForceCloseFlag = 0x800;

// An empty value gives false, so a preference left empty keeps the change form modal.
bool BeginsWithN(const QString &value)
{
    return value.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
}

} // namespace

TRv7OrderEntryControl *TRv7OrderEntryControl::GetInstance()
{
    return g_control;
}

TRv7OrderEntryControl::TRv7OrderEntryControl(TOrderActionControl &actions)
    : m_actions(actions)
{
    // "No" or "n" selects modeless forms; other text, such as "Y", selects the modal one. Read
    // once here, so a later change of the setting has no effect on this object.
    m_showModal = !BeginsWithN(
        TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("ChangeOrderShowModel")));

    // The lambdas capture this, and the owner passed to Set is the key the destructor clears by. A
    // handler added here needs its matching Clear there, or it would be called on a destroyed
    // object.
    actions.OnChangeOrder.Set(this, [this](void *sender, TtolvOrder *order) { return ChangeOrder(sender, order); });
    actions.OnChangeOrderQty.Set(this,
                                 [this](void *sender, TtolvOrder *order) { return ChangeOrderQty(sender, order); });
    actions.OnAmendExchOrder.Set(
        this, [this](void *sender, TexchOrder *order) { return HandleMFTSAmendExchOrder(sender, order); });
    actions.OnAmendTrade.Set(this,
                             [this](void *sender, const QString &trade) { return HandleMFTSAmendTrade(sender, trade); });
    actions.OnChangeExch.Set(this, [this](void *sender, TexchOrder *order) { return ChangeExch(sender, order); });
    actions.OnSliceWorkOrder.Set(this,
                                 [this](void *sender, TtolvOrder *order) { return SliceWorkOrder(sender, order); });
    actions.OnBulkChangeOrderRef.Set(
        this, [this](void *sender, TtolvOrder *order) { return BulkChangeOrderRef(sender, order); });
    // Outside the "QTX" edition a single close would open nothing and send
    // nothing: unbound, the order actions send it as any other close.
    if (TRv7ApplicationProfile::GetInstance()->CustomView)
        actions.OnCloseSinglePosition.Set(
            this, [this](void *sender, TtolvOrder *order) { return CloseSinglePosition(sender, order); });

    g_control = this;
    TRv7ClosePositionKeys::SetInstance(this);
    TRv7OrderEntryHooks::Install(this);
}

TRv7OrderEntryControl::~TRv7OrderEntryControl()
{
    // Each global is reset only while it still points here, because a control created later may
    // have replaced it and must stay installed.
    if (TRv7OrderEntryHooks::Installed() == this)
        TRv7OrderEntryHooks::Install(nullptr);
    if (TRv7ClosePositionKeys::GetInstance() == this)
        TRv7ClosePositionKeys::SetInstance(nullptr);
    if (g_control == this)
        g_control = nullptr;
    m_actions.OnChangeOrder.Clear(this);
    m_actions.OnChangeOrderQty.Clear(this);
    m_actions.OnAmendExchOrder.Clear(this);
    m_actions.OnAmendTrade.Clear(this);
    m_actions.OnChangeExch.Clear(this);
    m_actions.OnSliceWorkOrder.Clear(this);
    m_actions.OnBulkChangeOrderRef.Clear(this);
    m_actions.OnCloseSinglePosition.Clear(this);
    // The loop runs over a copy with the member already emptied, so nothing that happens while a
    // form is deleted can disturb the iteration. A form already gone reads as null, and deleting
    // null does nothing.
    const auto forms = m_forms;
    m_forms.clear();
    for (const QPointer<TRv7QTXChangeOrderForm> &form : forms)
        delete form.data();
}

// Null both for an order number without a form and for one whose form has since been destroyed.
TRv7QTXChangeOrderForm *TRv7OrderEntryControl::ChangeForm(const QString &orderNo) const
{
    return m_forms.value(orderNo).data();
}

int TRv7OrderEntryControl::ChangeFormCount() const
{
    // Entries can outlast their forms as null pointers, so the size of the map could be too high;
    // only live forms are counted.
    int count = 0;
    for (const QPointer<TRv7QTXChangeOrderForm> &form : m_forms)
        count += form ? 1 : 0;
    return count;
}

// --- change forms

bool TRv7OrderEntryControl::ChangeOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    // The modal form lives on the stack and is gone when this block ends. A ShowModal hook, when
    // set, takes the place of exec and must be done with the form before it returns.
    if (m_showModal) {
        TRv7QTXChangeOrderForm form;
        form.Modal = true;
        if (form.CopyChangeOrder(*order)) {
            if (ShowModal)
                ShowModal(form);
            else
                form.exec();
        }
        return true;
    }
    const QString number = order->TolvOrderNo;
    // One modeless form per order number: a second request brings the open one to the front,
    // keeping what the user has typed. An entry whose form is gone reads as null and is replaced
    // by the insert below.
    if (TRv7QTXChangeOrderForm *open = m_forms.value(number)) {
        open->show();
        open->raise();
        open->activateWindow();
        return true;
    }
    auto *form = new TRv7QTXChangeOrderForm();
    form->Modal = false;
    // A refused order is dropped before the form is connected or stored, so a plain delete is
    // enough here.
    if (!form->CopyChangeOrder(*order)) {
        delete form;
        return false;
    }
    // However the dialog ends, finished leads to CloseChangeOrderForm, which forgets the form and
    // frees it. The form has no parent, so nothing else would free it before the destructor does.
    connect(form, &QDialog::finished, this, [this, form] { CloseChangeOrderForm(form); });
    m_forms.insert(number, form);
    form->show();
    return true;
}

void TRv7OrderEntryControl::CloseChangeOrderForm(TRv7QTXChangeOrderForm *form)
{
    // Drops this form's entry and, in passing, entries whose form is already gone. erase returns
    // the next iterator, so the loop advances only when nothing was removed.
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if (it.value() == form || it.value().isNull())
            it = m_forms.erase(it);
        else
            ++it;
    }
    // This runs inside the form's own finished signal, so deletion waits for the event loop;
    // deleting at once would destroy the sender while it is still emitting.
    form->deleteLater();
    // Gives the focus back to the first visible main window found.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(top) && top->isVisible()) {
            top->activateWindow();
            break;
        }
    }
}

// --- a single close through the entry window

bool TRv7OrderEntryControl::CloseSinglePosition(void *, TtolvOrder *order)
{
    if (!order || !TRv7ApplicationProfile::GetInstance()->CustomView)
        return false;
    // The force flag overrides the order's own value: with 0x800 set the window receives
    // OpenClose=3, otherwise an order holding 2 passes on OpenClose=2.
    const int openClose = (order->OrderFlags4 & kForceCloseFlag) ? 3 : order->OpenClose;
    const QStringList params = {QStringLiteral("Symbol=") + order->Symbol,
                                QStringLiteral("OrderType=%1").arg(order->Side),
                                QStringLiteral("Qty=%1").arg(order->Quantity),
                                QStringLiteral("Account=") + order->Account,
                                QStringLiteral("CloseMode=1"),
                                QStringLiteral("OpenClose=%1").arg(openClose)};
    // Only opens the entry window with the values filled in; nothing is sent from here, and true
    // means the request was taken over, not that an order went out.
    TRv7MainControl::GetInstance()->ExecuteFunction(this, QStringLiteral("QTXEntry"), platform::ToCommaText(params));
    return true;
}

bool TRv7OrderEntryControl::HandleAllocateFMSOrder(void *, TtolvOrder *order)
{
    // False when the function is not registered, so the caller can tell that nothing was opened.
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    if (!order || !registry->GetFunctionByName(QStringLiteral("TradeAllocation")))
        return false;
    registry->ExecuteFunction(this, QStringLiteral("TradeAllocation"), QStringLiteral("OrderNum=") + order->TolvOrderNo);
    return true;
}

bool TRv7OrderEntryControl::HandleCombineFMSOrder(void *, TtolvOrder *order)
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    if (!order || !registry->GetFunctionByName(QStringLiteral("CombineOrder")))
        return false;
    registry->ExecuteFunction(this, QStringLiteral("CombineOrder"), QStringLiteral("OrderNum=") + order->TolvOrderNo);
    return true;
}

// --- closing positions by key

TPortfolioClass *TRv7OrderEntryControl::GetPortfolio(const QString &account)
{
    TPortfolioList *list = TPortfolioList::GetInstance();
    if (!list || account.isEmpty())
        return nullptr;
    if (TPortfolioClass *portfolio = list->getPortfolio(account))
        return portfolio;
    // The list is asked again after creation, and the result can still be null, which
    // ClosePositions checks.
    list->CreatePortfolioByAcct(account);
    return list->getPortfolio(account);
}

// Null only for a null position. A position that cannot be closed still yields an order, with
// quantity 0, so that the caller can name it in the log.
std::unique_ptr<TtolvOrder> TRv7OrderEntryControl::GenClosePosOrder(const QString &account,
                                                                     const TPositionDataClass *position)
{
    if (!position)
        return nullptr;
    auto order = std::make_unique<TtolvOrder>();
    order->Symbol = position->Symbol;
    order->Account = account;
    order->User = orderactions::LoginUser();
    // A close: the servers must not read it as an opening order.
    order->OpenClose = 2;
    order->OrderFlags |= kClosePositionFlag;
    // Without a manager or an item for the symbol, the product type stays 0 and a short position
    // is then not closed.
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->SymbolOfStatic(position->Symbol) : nullptr;
    int productType = 0;
    if (item) {
        order->Exch = item->getValue(20);
        bool ok = false;
        productType = item->getValue(22).trimmed().toInt(&ok);
        if (!ok)
            productType = 0;
    }
    // A net of 500 becomes a sell of 500. A net of -300 becomes a buy of 300 for product types 2
    // and 3, but quantity 0 for others. Quantities are capped at 2147483647, so a net of
    // 3000000000 closes only in part.
    const std::int64_t net = position->GetQty();
    const std::int64_t cap = std::numeric_limits<std::int32_t>::max();
    const bool bothSides = productType == 2 || productType == 3;
    if (net > 0) {
        order->Side = 1;
        order->Quantity = std::min(net, cap);
    } else if (net < 0 && bothSides) {
        order->Side = 0;
        order->Quantity = std::min(-net, cap);
    } else {
        order->Side = net < 0 ? 0 : 1;
        order->Quantity = 0;
    }
    return order;
}

bool TRv7OrderEntryControl::Entitled() const
{
    // No session counts as not entitled. Both key handlers call this before anything else.
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (session && session->CheckEntitlement(QStringLiteral("ORDClosePosition")))
        return true;
    tolvLogMsg(QStringLiteral("User do not have entitlement of close position!"), tolvLogError);
    return false;
}

namespace {

// The last active entry window, while it lives.
TRv7QTXEntryFrm *LastEntry()
{
    // The cast also gives null when the stored object is not an entry window, so callers must
    // check.
    return qobject_cast<TRv7QTXEntryFrm *>(
        TGlobalSelection::GetInstance()->GetPointerValue(TRv7QTXEntryFrm::kLastEntryPointer));
}

} // namespace

void TRv7OrderEntryControl::HandleCloseOnePosition(QObject *)
{
    if (!Entitled())
        return;
    tolvLogMsg(QStringLiteral("INFO|Shortcut keyCloseOnePosition executed!"), tolvLogInfo);
    TRv7QTXEntryFrm *entry = LastEntry();
    // Trimmed, so a field holding only blanks counts as missing.
    const QString account = entry ? entry->DoGetAccount().trimmed() : QString();
    const QString symbol = entry ? entry->DoGetSymbol().trimmed() : QString();
    if (account.isEmpty() || symbol.isEmpty()) {
        tolvLogMsg(QStringLiteral("INFO|CloseOnePosition miss account or symbol!"), tolvLogInfo);
        return;
    }
    ClosePositions(account, symbol);
}

void TRv7OrderEntryControl::HandleClosePositionByAccount(QObject *)
{
    if (!Entitled())
        return;
    tolvLogMsg(QStringLiteral("INFO|Shortcut keyCloseAllPositionByAccount executed!"), tolvLogInfo);
    TRv7QTXEntryFrm *entry = LastEntry();
    const QString account = entry ? entry->DoGetAccount().trimmed() : QString();
    if (account.isEmpty()) {
        tolvLogMsg(QStringLiteral("INFO|CloseOnePosition miss account!"), tolvLogInfo);
        return;
    }
    // The empty symbol tells ClosePositions to take every position of the account.
    ClosePositions(account, QString());
}

void TRv7OrderEntryControl::ClosePositions(const QString &account, const QString &symbol)
{
    const TPortfolioClass *portfolio = GetPortfolio(account);
    if (!portfolio)
        return;
    std::vector<const TPositionDataClass *> positions;
    if (!symbol.isEmpty()) {
        // A null result needs no check here: GenClosePosOrder returns null for it and the loop
        // below skips it.
        positions.push_back(portfolio->getPosData(symbol));
    } else {
        for (int i = 0; i < portfolio->Positions.Count(); ++i)
            positions.push_back(portfolio->Positions.GetByIndex(i));
    }
    // The orders are owned here and freed on return; the list passed on holds bare pointers to
    // them, which are valid only until then.
    std::vector<std::unique_ptr<TtolvOrder>> owned;
    QList<TtolvOrder *> orders;
    QString logText;
    for (const TPositionDataClass *position : positions) {
        std::unique_ptr<TtolvOrder> order = GenClosePosOrder(account, position);
        if (!order)
            continue;
        if (order->Quantity > 0) {
            logText += (logText.isEmpty() ? QString() : QStringLiteral(",")) + account + QLatin1Char(':') +
                       order->Symbol;
            orders << order.get();
            owned.push_back(std::move(order));
        } else {
            // Also reached by flat positions, despite the suffix. With account A1, a long X and a
            // flat Y, the text reads "A1:X,A1:Y:NegQty" and only X is sent.
            logText += (logText.isEmpty() ? QString() : QStringLiteral(",")) + account + QLatin1Char(':') +
                       order->Symbol + QStringLiteral(":NegQty");
        }
    }
    // The log line is written only if at least one position was looked at.
    if (orders.isEmpty()) {
        if (!logText.isEmpty())
            tolvLogMsg(QStringLiteral("keyCloseOnePosition: nothing to close [%1].").arg(logText), tolvLogDump);
        return;
    }
    tolvLogMsg(QStringLiteral("keyCloseOnePosition: close position [%1].").arg(logText), tolvLogDump);
    m_actions.AddAllOrder(orders, true);
}
