// The order book view's actions: what each action on the selected order
// (or orders) requires, which order it names and which code it hands to
// the order-action hook; the cell buttons, the tick columns that collect
// orders for a later bulk command, and the edited message line. The view
// never checks rights or sends: the order actions behind the hooks do.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TTOLVInputBox.h"
#include "knobed/KnobTypes.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>

#include <memory>

namespace {

// These bits live in different words: the three work bits and kAlertOrder are tested in
// OrderFlags2, the two leg bits in OrderFlags3. The same number in OrderFlags means something
// else, so 0x40000 in CanChangeOrder and 0x80000 in ManualTradeRouting1Click must not be swapped
// for kAlertOrder or kGainLeg.
constexpr qint32 kWorkOrder = 0x1;
constexpr qint32 kWorkParent = 0x10000000;
constexpr qint32 kWorkChild = 0x20000000;
constexpr qint32 kAlertOrder = 0x40000;
constexpr qint32 kGainLeg = 0x80000;
constexpr qint32 kLossLeg = 0x100000;

QString OrderBookFlyTreeViewActionsTr(const char *text)
{
    return QCoreApplication::translate("TOrderBookFlyTreeView", text);
}

QString OrderBookFlyTreeViewActionsClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

// Null for a null row, a row of another kind or a record of another class, so callers can pass on
// the result of a lookup unchecked and test only what comes back. ExchOfRow and TradeOfRow keep
// the same rule.
TtolvOrder *OrderOfRow(const TOrderBookNode *row)
{
    return row && row->Kind == TOrderBookNode::Order ? dynamic_cast<TtolvOrder *>(row->Record) : nullptr;
}

TexchOrder *ExchOfRow(const TOrderBookNode *row)
{
    return row && row->Kind == TOrderBookNode::Exch ? dynamic_cast<TexchOrder *>(row->Record) : nullptr;
}

TtolvTrade *TradeOfRow(const TOrderBookNode *row)
{
    return row && row->Kind == TOrderBookNode::Trade ? dynamic_cast<TtolvTrade *>(row->Record) : nullptr;
}

bool IsWorkChild(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkChild);
}

// False for a null order, as IsWorkChild is. Callers lean on this and use the one call both as the
// null test and as the flag test.
bool IsWorkParent(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkParent);
}

// Chooses between the two codes of one action by the kind of order: for a cancel, SICode(order,
// 82, 7) gives 82 for an SI order and 7 for any other.
int SICode(const TtolvOrder *order, int si, int plain)
{
    return IsSIOrder(order) ? si : plain;
}

// Status 8 is not counted here; NOTALLChildIsInFinalStatus adds it itself when it looks for
// children still open.
bool IsLive(qint32 status)
{
    return status == 1 || status == 2 || status == 5;
}

// The tick columns and the action each collects orders for.
struct TTickColumn {
    const char *column;
    const char *action;
    int code;
};
// TickList pairs these rows with its own array of lists by position, so a row added, removed or
// moved here needs the same change there. The codes are the ones the bulk commands ask by: 7 finds
// the CXL row and with it the XCXL column.
constexpr TTickColumn kTicks[] = {
    {"XCXL", "CXL", 7},  {"XINAC", "INAC", 1}, {"XACT", "ACT", 8},
    {"XREVS", "REVS", 60}, {"X+1S", "+1S", 61}, {"X-1S", "-1S", 62},
};

const TTickColumn *TickByAction(const QString &action)
{
    for (const TTickColumn &tick : kTicks)
        if (action == QLatin1String(tick.action))
            return &tick;
    return nullptr;
}

const TTickColumn *TickByCode(int code)
{
    for (const TTickColumn &tick : kTicks)
        if (code == tick.code)
            return &tick;
    return nullptr;
}

// Presses on the grid: the tick and acknowledge cells, and the buttons.
class TGridPressFilter : public QObject
{
public:
    // The view is the QObject parent, so it owns the filter and deletes it; InitActions keeps no
    // pointer to it.
    TGridPressFilter(TOrderBookFlyTreeView *view, TOrderBookGrid *grid)
        : QObject(view), m_view(view), m_grid(grid), m_viewport(grid->viewport())
    {
    }

protected:
    // Each press on the viewport goes to the tick handling first, whichever mouse button it was.
    // Only a left press on a button cell is then swallowed, so the grid never sees it and the
    // selection stays as it was; a press on a tick cell returns false and still selects its row as
    // usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport kept from the start: the grid may be half taken down.
        if (event->type() == QEvent::MouseButtonPress && watched == m_viewport) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            m_view->HandleShowTradeSta(mouse->button(), mouse->modifiers(), at.x(), at.y());
            // Looked up after HandleShowTradeSta, not before: an acknowledge press there runs the
            // action hook, which may change the rows under the mouse.
            const QModelIndex index = m_grid->indexAt(at);
            if (mouse->button() == Qt::LeftButton && index.isValid() &&
                index.data(TOrderBookGridModel::KindRole).toInt() == int(tdtButton)) {
                m_view->OrderGridButtonClick(index.column(), TOrderBookGridModel::NodeOf(index.siblingAtColumn(0)));
                return true;
            }
        }
        return false;
    }

private:
    TOrderBookFlyTreeView *m_view;
    TOrderBookGrid *m_grid;
    QObject *m_viewport;
};

} // namespace

// Meant to run once, with the popup built and the model already set on the grid. A second call
// would add another filter and a second set of connections, so one press would tick and untick;
// and a model set later brings a new selection model that is not connected here.
void TOrderBookFlyTreeView::InitActions()
{
    DealerCheck = OrderBookFlyTreeViewActionsClientApp("CustomerType").startsWith(u'G', Qt::CaseInsensitive);
    OrderHistoryURL = OrderBookFlyTreeViewActionsClientApp("OrderhistoryURL");
    // Stored trimmed and in upper case because HandleShowTradeSta looks up the order source in
    // upper case: "ab, cd" becomes AB and CD.
    for (const QString &flag : OrderBookFlyTreeViewActionsClientApp("ackOPflag").toUpper().split(u',', Qt::SkipEmptyParts))
        AckOperatorFlags << flag.trimmed();
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Read once, here. Without a session the position view stays off, and PositionView1Click does
    // nothing.
    PositionViewAllowed = session && session->CheckEntitlement(QStringLiteral("OEPositionView"));
    ui->OrderGrid->viewport()->installEventFilter(new TGridPressFilter(this, ui->OrderGrid));
    connect(ui->OrderGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectedChanged(); });
    connect(ui->OrderGrid, &TOrderBookGrid::clicked, this, [this] { OrderBookGridClick(ui->OrderGrid); });
    connect(ui->MoreBtn, &QPushButton::clicked, this, [this] { MoreBtnClick(); });
    // Finds the menu action by its object name, so the names below must match the popup's. A name
    // that is not found is skipped without a word, and that entry then does nothing.
    const auto bind = [this](const char *name, void (TOrderBookFlyTreeView::*handler)()) {
        if (QAction *action = m_popup->findChild<QAction *>(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    bind("PositionView1", &TOrderBookFlyTreeView::PositionView1Click);
    bind("CancelNCopy1", &TOrderBookFlyTreeView::CancelNCopy1Click);
    bind("CopyRemainingQty", &TOrderBookFlyTreeView::CopyRemainingQtyClick);
    bind("CopyOrder", &TOrderBookFlyTreeView::CopyOrderClick);
    bind("BulkCancelforMutiselected1", &TOrderBookFlyTreeView::BulkCancelforMutiselected1Click);
    bind("CopyAcct", &TOrderBookFlyTreeView::CopyAcctBtnClick);
    bind("CancelGainOrder", &TOrderBookFlyTreeView::CancelGainOrderClick);
    bind("CancelLossOrder", &TOrderBookFlyTreeView::CancelLossOrderClick);
    bind("ChangeStopToMarket", &TOrderBookFlyTreeView::ChangeStopToMarketClick);
}

void TOrderBookFlyTreeView::BindOrderActionHooks(QObject *owner)
{
    // The control is looked up at each call rather than captured, so the hooks can be bound before
    // it exists; while there is none, the action is dropped.
    OnOrderListAction.Set(owner, [](const QStringList &numbers, const QString &first, int code) {
        if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
            actions->OnActionTaken(numbers, first, code);
    });
    // The orders are turned into numbers before the control is called, so what it receives no
    // longer depends on the order objects.
    OnActionOnList.Set(owner, [](QObject *sender, const TOrderList &orders, int code) {
        QStringList numbers;
        for (const TtolvOrder *order : orders)
            numbers << order->TolvOrderNo;
        if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
            actions->OnActionTaken(static_cast<void *>(sender), numbers, code);
    });
    OnEditMessage.Set(owner, [](QObject *sender, const QString &line) {
        if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
            actions->EdtMsg(sender, line);
    });
    OnCopyOrder.Set(owner, [](QObject *sender, TtolvOrder *order) {
        if (TRv7EventMgr *events = TRv7EventMgr::GetInstance())
            events->DispatchCopyOrder(sender, order);
    });
}

// --- helpers

TtolvOrder *TOrderBookFlyTreeView::SingleOrder()
{
    // The list's first entry may be read only after this check, as an empty list has none. A
    // single selected exchange or trade row also gives null, through OrderOfRow, so callers need
    // one test for both cases.
    if (!isSingleSelected(true))
        return nullptr;
    return OrderOfRow(SelectedNodeList.begin().value());
}

TOrderBookNode *TOrderBookFlyTreeView::FirstSelectedRow()
{
    // Refreshes the selection before walking it, so the answer does not rest on an earlier call.
    // Hidden rows are passed over, and null comes back when nothing visible is selected.
    GetOrderGridSelectedNodeList();
    for (TOrderBookNode *row : SelectedRows())
        if (!row->Hidden)
            return row;
    return nullptr;
}

bool TOrderBookFlyTreeView::Hand(const QString &number, int code)
{
    // An empty number stops here and the hook is not called, so callers need not test the number
    // themselves. The result is the hook's own answer.
    return !number.isEmpty() && OnOrderAction(this, number, code);
}

bool TOrderBookFlyTreeView::HandList(const QStringList &numbers, int code)
{
    // The emptiness test has to come first, since first() may not be called on an empty list. The
    // first number goes along separately as the order that stands for the whole list.
    return !numbers.isEmpty() && OnOrderListAction(numbers, numbers.first(), code);
}

// --- single-order actions

#define SIMPLE_ACTION(name, code)                                                                                      \
    void TOrderBookFlyTreeView::name()                                                                                 \
    {                                                                                                                  \
        if (TtolvOrder *order = SingleOrder())                                                                         \
            Hand(order->TolvOrderNo, code);                                                                            \
    }

// Each of these needs one selected order and nothing more; on an exchange or trade row, or with
// several rows selected, nothing is handed on. Actions whose code or conditions depend on the
// order are written out further down instead.
SIMPLE_ACTION(ConfBtnClick, 9)
SIMPLE_ACTION(ActiveBtnClick, 8)
SIMPLE_ACTION(InacBtnClick, 1)
SIMPLE_ACTION(ChangeQtyBtnClick, 19)
SIMPLE_ACTION(ChangeStopToMarketClick, 85)
SIMPLE_ACTION(ResetBtnClick, 5)
SIMPLE_ACTION(RerverseOrder, 60)
SIMPLE_ACTION(changeOrderPlus1S, 61)
SIMPLE_ACTION(changeOrderMinus1S, 62)
SIMPLE_ACTION(SplitBtnClick, 3)
SIMPLE_ACTION(AllocateBtnClick, 4)
SIMPLE_ACTION(CompOpenEndClick, 74)
SIMPLE_ACTION(ApproveOrdClick, 56)
SIMPLE_ACTION(RejectOrdClick, 57)
SIMPLE_ACTION(EditcustominfoClick, 65)
SIMPLE_ACTION(WorkOddLotClick, 69)
SIMPLE_ACTION(DoneForDayClick, 75)
SIMPLE_ACTION(CombineFMSOrderMenuClick, 83)
SIMPLE_ACTION(AllocateFMSOrderMenuClick, 84)

#undef SIMPLE_ACTION

void TOrderBookFlyTreeView::activateorder() { ActiveBtnClick(); }
void TOrderBookFlyTreeView::inactivateorder() { InacBtnClick(); }
void TOrderBookFlyTreeView::changeqty() { ChangeQtyBtnClick(); }
void TOrderBookFlyTreeView::resetorder() { ResetBtnClick(); }
void TOrderBookFlyTreeView::rejectorder() { RejeBtnClick(); }
void TOrderBookFlyTreeView::approveorder() { ApproveBtnClick(); }
void TOrderBookFlyTreeView::allocateFillOrder() { AllocateBtnClick(); }
void TOrderBookFlyTreeView::voidOrder() { OrderVoidClick(); }
void TOrderBookFlyTreeView::WorkOrder() { OrderWorkClick(); }
void TOrderBookFlyTreeView::CancelNCopy() { CancelNCopy1Click(); }
void TOrderBookFlyTreeView::BookUnBookOrder() { BookUnBookBtnClick(); }

void TOrderBookFlyTreeView::ApproveBtnClick()
{
    // Hands 80 for an SI order and 10 for any other. RejeBtnClick and CancelBtnClick choose in the
    // same way, with 81 or 2 and 82 or 7.
    if (TtolvOrder *order = SingleOrder())
        Hand(order->TolvOrderNo, SICode(order, 80, 10));
}

void TOrderBookFlyTreeView::RejeBtnClick()
{
    if (TtolvOrder *order = SingleOrder())
        Hand(order->TolvOrderNo, SICode(order, 81, 2));
}

void TOrderBookFlyTreeView::CancelBtnClick()
{
    if (TtolvOrder *order = SingleOrder())
        Hand(order->TolvOrderNo, SICode(order, 82, 7));
}

void TOrderBookFlyTreeView::confirmorder()
{
    TtolvOrder *order = SingleOrder();
    if (!order)
        return;
    // A work parent's children are confirmed before the parent itself: for P with children A and
    // B, code 9 goes out for A, B and then P. A parent without a child list is confirmed alone.
    if (IsWorkParent(order))
        if (const TRecordList<TtolvOrder> *children = order->GetChildWorkOrderList()) {
            // The numbers are collected in full before the first one is handed on, because an
            // action may change the child list while it is being walked.
            QStringList numbers;
            for (int i = 0; i < children->Count(); ++i)
                if (const TtolvOrder *child = children->Item(i))
                    numbers << child->TolvOrderNo;
            for (const QString &number : std::as_const(numbers))
                Hand(number, 9);
        }
    // Reads the selection again rather than using the order pointer, which may no longer hold
    // after the children's actions have run.
    ConfBtnClick();
}

bool TOrderBookFlyTreeView::CanChangeOrder(const TtolvOrder *order)
{
    // One set flag, or being an SI order, is enough to refuse; a null order is refused too. The
    // gain and loss legs are refused through OrderFlags3, the other bits sit in OrderFlags and
    // OrderFlags2.
    return order && !(order->OrderFlags & 0x1) && !(order->OrderFlags2 & 0x8000000) &&
           !(order->OrderFlags3 & (kGainLeg | kLossLeg)) && !(order->OrderFlags & 0x40000) && !IsSIOrder(order);
}

void TOrderBookFlyTreeView::ChangeBtnClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order)
        return;
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // The flags count only under a CustomView profile. There a refused order still goes through if
    // the action control lists action 86 for it; without a control the refusal stands. Under other
    // profiles code 6 is handed on with no check here.
    if (profile && profile->CustomView && !CanChangeOrder(order)) {
        const TOrderActionControl *actions = TOrderActionControl::GetInstance();
        if (!actions || !actions->getOrderActions(order).test(86))
            return;
    }
    Hand(order->TolvOrderNo, 6);
}

bool TOrderBookFlyTreeView::NOTALLChildIsInFinalStatus(const TtolvOrder *order)
{
    // False for an order that is not a work parent and for a parent with no child list. An empty
    // list gives false as well, since the loop then finds nothing open.
    if (!IsWorkParent(order) || !order->GetChildWorkOrderList())
        return false;
    const TRecordList<TtolvOrder> *children = order->GetChildWorkOrderList();
    for (int i = 0; i < children->Count(); ++i)
        if (const TtolvOrder *child = children->Item(i)) {
            // One open child decides it, with status 1, 2, 5 or 8. Children with statuses 4 and 8
            // give true because of the 8.
            const qint32 status = child->Status;
            if (IsLive(status) || status == 8)
                return true;
        }
    return false;
}

bool TOrderBookFlyTreeView::CheckExchWorkOrder(bool cancel)
{
    // The answer tells the caller whether the press has been dealt with; false means it should go
    // on with the plain cancel or change. An order row gives true only for a work order being
    // cancelled. The row is the first visible selected one, so a caller that wants exactly one
    // must check that itself.
    TOrderBookNode *row = FirstSelectedRow();
    if (TtolvOrder *order = OrderOfRow(row)) {
        if (!cancel || !(order->OrderFlags2 & kWorkOrder))
            return false;
        const TMarketStatusControl *market = TMarketStatusControl::GetInstance();
        // Market status 2 holds a work parent back, which makes its queued quantity count for
        // nothing in the next test.
        const bool held = IsWorkParent(order) && market && market->GetMarketStatus(order->Exch) == 2;
        // Code 24 needs either a queued quantity of at least 1 that is not held, or a child still
        // open. Queued 0 with a child in status 2 gives 24; queued 0 with no open child returns
        // false, and cancelorder falls back to the plain cancel. OrderGridButtonClick applies the
        // same rule to its own row, so change both together.
        if ((order->CalculateQueuQty() < 1 || held) && !NOTALLChildIsInFinalStatus(order))
            return false;
        Hand(order->TolvOrderNo, 24);
        return true;
    }
    if (TexchOrder *exch = ExchOfRow(row)) {
        // True with nothing handed on: a setting starting with N turns these actions off for
        // exchange rows, and the caller must not fall back to the plain ones.
        if (OrderBookFlyTreeViewActionsClientApp("ChangeNCancel").startsWith(u'N', Qt::CaseInsensitive))
            return true;
        const TOrderBookNode *focused = CurrentRow();
        const TtolvOrder *parent = OrderOfRow(row->Parent);
        const bool ofWork = focused && focused->Parent && focused->Parent->Record && parent &&
                            (parent->OrderFlags2 & kWorkOrder);
        // Under a work order a cancel is 23 and a change 22; otherwise a cancel is 20 and a change
        // 21. The cancel is the higher code in the first pair and the lower in the second, so mind
        // the order when editing.
        Hand(exch->OrderNo, ofWork ? (cancel ? 23 : 22) : (cancel ? 20 : 21));
        return true;
    }
    return false;
}

void TOrderBookFlyTreeView::cancelorder()
{
    // Needed before CheckExchWorkOrder, which would otherwise act on the first of several selected
    // rows.
    if (!isSingleSelected(true))
        return;
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // In this mode the work order and exchange codes are bypassed. CancelBtnClick takes order rows
    // only, so an exchange row does nothing here.
    if (profile && profile->ReceiveOrdReq && Rv7ConnectionMode() == cmDBMode) {
        CancelBtnClick();
        return;
    }
    if (!CheckExchWorkOrder(true))
        CancelBtnClick();
}

void TOrderBookFlyTreeView::changeprice()
{
    // With false an order row is never taken by the check, so it always reaches ChangeBtnClick and
    // its rules; an exchange row is dealt with by the check itself.
    if (!CheckExchWorkOrder(false))
        ChangeBtnClick();
}

void TOrderBookFlyTreeView::CancelGainOrderClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order || !order->groupSubOrderList())
        return;
    const TElHashList<TtolvOrder> *legs = order->groupSubOrderList();
    // The leg's number is handed on, not that of the selected order, and the first leg with the
    // gain bit is the only one cancelled. Returning at once also means the leg list is not read
    // again after the action may have changed it. CancelLossOrderClick does the same with the loss
    // bit.
    for (int i = 0; i < legs->Count(); ++i)
        if (const TtolvOrder *leg = legs->GetByIndex(i); leg && (leg->OrderFlags3 & kGainLeg)) {
            Hand(leg->TolvOrderNo, 7);
            return;
        }
}

void TOrderBookFlyTreeView::CancelLossOrderClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order || !order->groupSubOrderList())
        return;
    const TElHashList<TtolvOrder> *legs = order->groupSubOrderList();
    for (int i = 0; i < legs->Count(); ++i)
        if (const TtolvOrder *leg = legs->GetByIndex(i); leg && (leg->OrderFlags3 & kLossLeg)) {
            Hand(leg->TolvOrderNo, 7);
            return;
        }
}

void TOrderBookFlyTreeView::CancelThenCopy(int copyCode, TtolvOrder *order)
{
    // Without an account neither step is done, so an order is not cancelled when it could not be
    // copied either.
    if (!order || order->Account.isEmpty())
        return;
    // Taken before the copy: whoever takes the copy may change the store.
    const QString number = order->TolvOrderNo;
    const int cancel = SICode(order, 82, 7);
    // The copy goes out before the cancel, and the cancel follows whatever the copy answered. For
    // an SI order and copy code 46 the hook gets 46, then 82, both with the same number.
    Hand(number, copyCode);
    Hand(number, cancel);
}

void TOrderBookFlyTreeView::CancelNReverseOrder() { CancelThenCopy(46, SingleOrder()); }

void TOrderBookFlyTreeView::CancelNReplaceOrder()
{
    if (!isSingleSelected(true))
        return;
    // Takes the focused row, where the two neighbours take the selected one. If that row is no
    // order the result is null, which CancelThenCopy turns away.
    CancelThenCopy(47, OrderOfRow(CurrentRow()));
}

void TOrderBookFlyTreeView::CancelNCopy1Click() { CancelThenCopy(51, SingleOrder()); }

void TOrderBookFlyTreeView::CopyOrderClick()
{
    if (TtolvOrder *order = SingleOrder(); order && !order->Account.isEmpty())
        Hand(order->TolvOrderNo, 55);
}

void TOrderBookFlyTreeView::CopyRemainingQtyClick()
{
    if (TtolvOrder *order = SingleOrder(); order && !order->Account.isEmpty())
        Hand(order->TolvOrderNo, 54);
}

void TOrderBookFlyTreeView::CopyAcctBtnClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order)
        return;
    // A fresh order that carries only the account and the exchange, so no price or quantity of the
    // selected one travels along. It is freed when this method returns: whoever takes the hook
    // must copy what it needs during the call and not keep the pointer.
    auto copy = std::make_unique<TtolvOrder>();
    copy->Account = order->Account;
    copy->Exch = order->Exch;
    OnCopyOrder(this, copy.get());
}

void TOrderBookFlyTreeView::allocateorder()
{
    // Code 66, and not for work children. AllocateBtnClick, which allocateFillOrder runs, is a
    // separate action with code 4 and has neither this condition nor the account test.
    if (TtolvOrder *order = SingleOrder(); order && !order->Account.isEmpty() && !IsWorkChild(order))
        Hand(order->TolvOrderNo, 66);
}

void TOrderBookFlyTreeView::OrderWorkClick()
{
    if (!isSingleSelected(true))
        return;
    TOrderBookNode *row = SelectedNodeList.begin().value();
    if (TtolvOrder *order = OrderOfRow(row)) {
        // The acknowledge cell must show 1 before the order can be worked, but only while that
        // column is switched on and among the current columns; otherwise this condition is
        // skipped.
        if (AcknowledgeColumn && getColumnIndex(QStringLiteral("ACKNOWLEDGE")) >= 0 &&
            row->Cells.value(QStringLiteral("ACKNOWLEDGE")) != QLatin1String("1"))
            return;
        // With the dealer check on, an order that names a dealer can be worked only under that
        // login, and without a session not at all. An order that names no dealer passes.
        if (DealerCheck && !order->GetDealer().isEmpty()) {
            const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
            if (!session || order->GetDealer() != session->GetLoginID())
                return;
        }
        // A work child is changed instead of worked, so it goes through ChangeBtnClick with its
        // own rules and ends in code 6 rather than 58.
        if (IsWorkChild(order))
            ChangeBtnClick();
        else
            Hand(order->TolvOrderNo, 58);
        return;
    }
    // The prefix is seven characters long, so mid(7) leaves the rest of the text: "EXCH - ABC"
    // hands ABC with code 63 in place of an order number. A row with the bare prefix leaves an
    // empty text, which Hand drops.
    if (row->Kind == TOrderBookNode::Exch && row->Text().startsWith(QLatin1String("EXCH - ")))
        Hand(row->Text().mid(7), 63);
}

void TOrderBookFlyTreeView::OrderVoidClick()
{
    if (TtolvOrder *order = SingleOrder(); order && !IsWorkChild(order) && !IsWorkParent(order))
        Hand(order->TolvOrderNo, 68);
}

void TOrderBookFlyTreeView::ManualTradeRouting1Click()
{
    // All three bits must be set together, hence the comparison with the whole mask, 0xA0020. An
    // order with 0xA0000 alone would pass a plain non-zero test but is refused here.
    constexpr qint32 bits = 0x80000 | 0x20000 | 0x20;
    if (TtolvOrder *order = SingleOrder(); order && !order->Account.isEmpty() && (order->OrderFlags & bits) == bits)
        Hand(order->TolvOrderNo, 52);
}

void TOrderBookFlyTreeView::ConfirmChangeClick()
{
    if (TtolvOrder *order = SingleOrder(); IsWorkParent(order))
        Hand(order->TolvOrderNo, 76);
}

void TOrderBookFlyTreeView::RejectChangeClick()
{
    if (TtolvOrder *order = SingleOrder(); IsWorkParent(order))
        Hand(order->TolvOrderNo, 77);
}

void TOrderBookFlyTreeView::BookUnBookBtnClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order)
        return;
    // No mode, nothing: the window has not said whether to book or unbook.
    if (BookMode == 1)
        Hand(order->TolvOrderNo, 70);
    else if (BookMode == 2)
        Hand(order->TolvOrderNo, 71);
}

void TOrderBookFlyTreeView::FillMFTSOrderClick()
{
    if (!isSingleSelected(true))
        return;
    if (TexchOrder *exch = ExchOfRow(SelectedNodeList.begin().value()))
        Hand(exch->OrderNo, 44);
}

void TOrderBookFlyTreeView::AmendMFTSTradeClick()
{
    if (!isSingleSelected(true))
        return;
    TOrderBookNode *row = SelectedNodeList.begin().value();
    TtolvTrade *trade = TradeOfRow(row);
    if (!trade)
        return;
    // The order sits two levels above the trade, with one row between them. Either level may be
    // absent, which gives null and skips the check below.
    TOrderBookNode *orderRow = row->Parent ? row->Parent->Parent : nullptr;
    // Only a trade under a work child is held to its parent's status. IsWorkChild is false for
    // null, so orderRow is known to exist inside the block.
    if (const TtolvOrder *order = OrderOfRow(orderRow); IsWorkChild(order)) {
        const TtolvOrder *parent = OrderOfRow(orderRow->Parent);
        // The display status depends on the filter's open-end setting, so the same parent may
        // block the amend under one setting and not under the other.
        if (parent && parent->GetDisplayStatusNumber(m_filter->OpenEndShowComp()) == 14) {
            RV7MessageDlg(OrderBookFlyTreeViewActionsTr("The trade can not do Amend/Cancel MFTS Trade function with the current parent order status"),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            return;
        }
    }
    Hand(trade->TradeNo, 45);
}

void TOrderBookFlyTreeView::PositionView1Click()
{
    if (!PositionViewAllowed || !isSingleSelected(true))
        return;
    if (const TtolvOrder *order = OrderOfRow(CurrentRow()); order && !order->Account.isEmpty())
        OnPositionView(this, order->Account);
}

void TOrderBookFlyTreeView::mNonFinalStatusOBClick()
{
    if (TtolvOrder *order = SingleOrder())
        OnNonFinalOrders(order, order->Account);
}

void TOrderBookFlyTreeView::CalWorkClick()
{
    if (TtolvOrder *order = SingleOrder())
        OnCalWorkOrder(this, order);
}

void TOrderBookFlyTreeView::OrderEventHistClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order)
        return;
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // Without a configuration the language is 0. Order 123 with language 2 ends the address in
    // "?OrderNum=123&LangID=2".
    const int language = config ? config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language")) : 0;
    const QString address = QStringLiteral("%1?OrderNum=%2&LangID=%3").arg(OrderHistoryURL, order->TolvOrderNo).arg(language);
    if (TRv7EventMgr *events = TRv7EventMgr::GetInstance())
        events->DispatchOnOrderEventHistory(order, address);
}

void TOrderBookFlyTreeView::EdtMsgClick()
{
    TtolvOrder *order = SingleOrder();
    if (!order || IsWorkChild(order))
        return;
    // The number only: the order may be gone once the box closes.
    const QString number = order->TolvOrderNo;
    const QStringList kinds{OrderBookFlyTreeViewActionsTr("Edit Message"), OrderBookFlyTreeViewActionsTr("Investor ID")};
    QString value;
    int kind = 0;
    bool accepted = false;
    // The box runs its own event loop inside the constructor and fills value, kind and accepted
    // before it returns. This pointer turns null if the view is destroyed meanwhile; until it has
    // been tested, only locals may be touched.
    const QPointer<TOrderBookFlyTreeView> self(this);
    TTOLVInputBox box(OrderBookFlyTreeViewActionsTr("User Message"), QString(), QString(), kinds, value, kind, accepted);
    // The window may have closed while the box was open.
    if (!self || !accepted)
        return;
    QString line;
    // The kind is the position in the list given to the box: 0 for the message, 1 for the investor
    // ID. Changing the order of that list changes what is sent.
    if (kind == 0) {
        if (value.isEmpty())
            return;
        // The bar separates the fields, so the freely typed text is encoded before it goes in.
        // Order 123 gives "schange|6|123|188|", then the encoded text and a closing bar.
        line = QStringLiteral("schange|6|") + number + QStringLiteral("|188|") + TOLVHttpEncode(value) + u'|';
    } else {
        // What the box checked: ten letters or digits, blanks trimmed.
        const QString investor = value.trimmed();
        if (!TTOLVInputBox::IsInvestorID(investor))
            return;
        line = QStringLiteral("schange|6|") + number + QStringLiteral("|485|InvestorID|486|") + investor + u'|';
    }
    OnEditMessage(this, line);
}

// --- list actions

void TOrderBookFlyTreeView::BulkCancelforMutiselected1Click()
{
    GetOrderGridSelectedNodeList();
    QList<TtolvOrder *> orders;
    QSet<QString> selected;
    for (TOrderBookNode *row : SelectedRows())
        if (TtolvOrder *order = OrderOfRow(row); order && !row->Hidden) {
            orders << order;
            selected.insert(order->TolvOrderNo);
        }
    // A second pass is needed because a child may come before its parent in the selection, so the
    // set of numbers must be complete first. A child whose parent is also selected is left out:
    // with P, its child A, and B of an unselected Q, the list is P and B.
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders))
        if (!IsWorkChild(order) || !selected.contains(order->BasketID))
            numbers << order->TolvOrderNo;
    HandList(numbers, 59);
}

void TOrderBookFlyTreeView::BulkEditCustomInfoClick()
{
    TOrderList orders;
    getMultiSelectedOrderList(orders, false);
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders))
        numbers << order->TolvOrderNo;
    HandList(numbers, 41);
}

void TOrderBookFlyTreeView::ToPTAClick()
{
    TOrderList orders;
    getMultiSelectedOrderList(orders, false);
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders)) {
        // All or nothing: the first order with no fill stops the whole command with a warning, and
        // none of the numbers gathered so far is handed on. ToPTAHistClick instead leaves out the
        // orders that do not fit and goes on with the rest.
        if (order->FillQty < 1) {
            RV7MessageDlg(OrderBookFlyTreeViewActionsTr("Can not do To PTA Action,Order[%1] status is not filled!").arg(order->TolvOrderNo),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            return;
        }
        numbers << order->TolvOrderNo;
    }
    HandList(numbers, 72);
}

void TOrderBookFlyTreeView::ToPTAHistClick()
{
    TOrderList orders;
    getMultiSelectedOrderList(orders, false);
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders))
        if (order->ProgressFlags & 2)
            numbers << order->TolvOrderNo;
    HandList(numbers, 73);
}

void TOrderBookFlyTreeView::InacMultiOrderClick()
{
    TOrderList orders;
    getMultiSelectedOrderList(orders, true);
    // Needs at least two orders; a single one is left to InacBtnClick. The orders themselves go to
    // the hook, not their numbers. ActiveMultiOrderClick follows the same rule with code 16.
    if (orders.size() > 1)
        OnActionOnList(this, orders, 17);
}

void TOrderBookFlyTreeView::ActiveMultiOrderClick()
{
    TOrderList orders;
    getMultiSelectedOrderList(orders, true);
    if (orders.size() > 1)
        OnActionOnList(this, orders, 16);
}

// --- cell buttons

void TOrderBookFlyTreeView::OrderGridButtonClick(int column, TOrderBookNode *row)
{
    TtolvOrder *order = OrderOfRow(row);
    // The column comes from the pressed cell and is checked against the current columns before its
    // key is read. Exchange and trade rows have no order and end here.
    if (!order || column < 0 || column >= m_currentColumns.size())
        return;
    const QString key = m_model->Columns().value(column).Key;
    static const QHash<QString, int> codes{{"CXL", 0},   {"INAC", 1},  {"ACT", 8},    {"REVS", 60},
                                           {"+1S", 61},  {"-1S", 62},  {"CHANGE", 6}};
    if (key == QLatin1String("CXL")) {
        // The button's own row: the order the user pressed it on, not
        // whatever row happens to be selected.
        const int code = SICode(order, 82, 7);
        const QString number = order->TolvOrderNo;
        const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
        const bool direct = profile && profile->ReceiveOrdReq && Rv7ConnectionMode() == cmDBMode;
        // The rule of CheckExchWorkOrder written out again, because that one works on the
        // selection and this on the pressed row. A work order with 300 queued and no hold gets 24;
        // with nothing queued and no open child it gets the plain or SI cancel.
        if (!direct && (order->OrderFlags2 & kWorkOrder)) {
            const TMarketStatusControl *market = TMarketStatusControl::GetInstance();
            const bool held = IsWorkParent(order) && market && market->GetMarketStatus(order->Exch) == 2;
            if ((order->CalculateQueuQty() >= 1 && !held) || NOTALLChildIsInFinalStatus(order)) {
                Hand(number, 24);
                return;
            }
        }
        Hand(number, code);
        return;
    }
    Hand(order->TolvOrderNo, codes.value(key, 0));
}

// --- tick columns

QStringList *TOrderBookFlyTreeView::TickList(const QString &columnKey)
{
    // In the same order as kTicks, as the index found there picks the list here. Null means the
    // column is not a tick column, which HandleShowTradeSta uses to tell the two apart.
    QStringList *lists[] = {&m_tickCXL, &m_tickINAC, &m_tickACT, &m_tickREVS, &m_tickPlus1S, &m_tickMinus1S};
    for (size_t i = 0; i < std::size(kTicks); ++i)
        if (columnKey == QLatin1String(kTicks[i].column))
            return lists[i];
    return nullptr;
}

void TOrderBookFlyTreeView::HandleShowTradeSta(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Kept before the other checks, so the last press is known even when it hit no cell.
    m_lastPress = QPoint(x, y);
    HideHint();
    TOrderBookGrid *grid = ui->OrderGrid;
    const QModelIndex index = grid->indexAt(QPoint(x, y));
    if (!index.isValid())
        return;
    TOrderBookNode *row = TOrderBookGridModel::NodeOf(index.siblingAtColumn(0));
    if (!row)
        return;
    const QString key = m_model->Columns().value(index.column()).Key;
    if (QStringList *list = TickList(key)) {
        HandCheckBox(*list, row, key);
        return;
    }
    // Only an acknowledge cell showing 0 goes on. One that already shows 1, or is blank, takes no
    // press.
    if (key != QLatin1String("ACKNOWLEDGE") || row->Cells.value(key) != QLatin1String("0"))
        return;
    TtolvOrder *order = OrderOfRow(row);
    if (!order)
        return;
    // Orders from the listed sources cannot be acknowledged by a press here, whoever is logged in.
    if (AckOperatorFlags.contains(order->OrderSource.toUpper()))
        return;
    // Two conditions at once: the order must be a work order or a work child, and it must carry
    // the alert bit.
    if (!((order->OrderFlags2 & kWorkOrder) || IsWorkChild(order)) || !(order->OrderFlags2 & kAlertOrder))
        return;
    // An alert that names a dealer can be acknowledged only under that login. One that names
    // nobody is open to whoever is logged in, but only for an FMS order.
    const QString dealer = GetAlertSalesOrderDealerID(order);
    if (!dealer.isEmpty()) {
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        if (session && session->GetLoginID() == dealer)
            HandleAlertCheckBox(row, key);
    } else if (IsFMSOrder(order)) {
        HandleAlertCheckBox(row, key);
    }
}

void TOrderBookFlyTreeView::HandCheckBox(QStringList &list, TOrderBookNode *row, const QString &columnKey)
{
    TtolvOrder *order = OrderOfRow(row);
    if (!order)
        return;
    // The cell and the list must change together, because getSelectOrderList takes an order only
    // when both agree.
    if (row->Cells.value(columnKey) == QLatin1String("1")) {
        row->Cells.insert(columnKey, QStringLiteral("0"));
        list.removeAll(order->TolvOrderNo);
    } else {
        row->Cells.insert(columnKey, QStringLiteral("1"));
        // A number can still be in the list while its rebuilt row shows no tick. Removing it
        // before appending keeps it there once, and moves it to the end.
        list.removeAll(order->TolvOrderNo);
        list.append(order->TolvOrderNo);
    }
    m_model->NodeChanged(row);
}

void TOrderBookFlyTreeView::HandleAlertCheckBox(TOrderBookNode *row, const QString &columnKey)
{
    TtolvOrder *order = OrderOfRow(row);
    if (!order || !OnOrderAction.Assigned())
        return;
    // A cell showing 1 asks for code 29, any other for code 30. The row is not touched after
    // either call, as the action may have replaced it.
    if (row->Cells.value(columnKey) == QLatin1String("1")) {
        OnOrderAction(this, order->TolvOrderNo, 29);
        return;
    }
    const QString number = order->TolvOrderNo;
    // The cell first: the action may ask, and the row is re-found after.
    row->Cells.insert(columnKey, QStringLiteral("0"));
    m_model->NodeChanged(row);
    OnOrderAction(this, number, 30);
}

bool TOrderBookFlyTreeView::getSelectOrderList(const QString &actionKey, TOrderList &orders, bool workChildRule)
{
    const TTickColumn *tick = TickByAction(actionKey);
    if (!tick)
        return false;
    const QString column = QString::fromLatin1(tick->column);
    QList<TtolvOrder *> held;
    // The list is there for sure, since the column name comes from the same table TickList
    // searches. Numbers that are passed over below stay in the list; only an untick or ClearSelect
    // takes them out.
    for (const QString &number : std::as_const(*TickList(column))) {
        TOrderBookNode *row = FindOrderNode(number);
        TtolvOrder *order = OrderOfRow(row);
        // A row rebuilt since it was ticked shows no tick and is not taken.
        if (!order || row->Hidden || !IsRowShown(row) || row->Cells.value(column) != QLatin1String("1"))
            continue;
        // Under the rule, children wait until all ticked orders have been seen, since a parent may
        // have been ticked after its child. Without the rule they are taken in the order they were
        // ticked.
        if (workChildRule && IsWorkChild(order))
            held << order;
        else
            orders << order;
    }
    // A child is added only if its parent is not in the list: with A ticked, then its parent P,
    // the result is P alone; with A ticked by itself, it is A.
    for (TtolvOrder *child : std::as_const(held)) {
        bool parentListed = false;
        for (const TtolvOrder *order : std::as_const(orders))
            parentListed = parentListed || order->TolvOrderNo == child->BasketID;
        if (!parentListed)
            orders << child;
    }
    // The orders are appended to what the caller passed in, which is not cleared first, so the
    // answer is about the whole list. Pass an empty one to learn whether anything was ticked.
    return !orders.isEmpty();
}

void TOrderBookFlyTreeView::ClearSelect(const QString &actionKey)
{
    const TTickColumn *tick = TickByAction(actionKey);
    if (!tick)
        return;
    const QString column = QString::fromLatin1(tick->column);
    QStringList *list = TickList(column);
    // Opened only after the unknown action has been turned away, so each BeginUpdate meets its
    // EndUpdate.
    BeginUpdate();
    // Hidden rows are unticked too, unlike in getSelectOrderList, so no old tick comes back into
    // view later. The list is emptied only after this walk, and with it go the numbers that no
    // longer have a row.
    for (const QString &number : std::as_const(*list))
        if (TOrderBookNode *row = FindOrderNode(number); row && row->Cells.contains(column)) {
            row->Cells.insert(column, QStringLiteral("0"));
            m_model->NodeChanged(row);
        }
    list->clear();
    EndUpdate();
}

bool TOrderBookFlyTreeView::getSelectOrderList(int actionCode, TOrderList &orders, int workChildRule)
{
    // Turns the code into the action key and leaves the work to the other overload: 7 becomes CXL.
    // A code without a tick column gives false and leaves the orders as they were.
    const TTickColumn *tick = TickByCode(actionCode);
    return tick && getSelectOrderList(QString::fromLatin1(tick->action), orders, workChildRule != 0);
}

void TOrderBookFlyTreeView::ClearSelect(int actionCode)
{
    if (const TTickColumn *tick = TickByCode(actionCode))
        ClearSelect(QString::fromLatin1(tick->action));
}
