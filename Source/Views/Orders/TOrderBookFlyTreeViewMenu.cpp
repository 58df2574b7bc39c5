// The order book view's selection rules and context menu: exactly one row,
// one order or several orders for the actions; which menu entries the
// selected rows allow; the report to the action panel when the selection
// changes; the filter bar's "More" button.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvPriceText.h"
#include "ui_TOrderBookFlyTreeView.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Both bits are tested in OrderFlags3. setMultiSelectOption takes a group leg that carries neither
// of them as the opening leg.
constexpr qint32 kGainLeg = 0x80000;
constexpr qint32 kLossLeg = 0x100000;

QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderBookFlyTreeView", text);
}

// Returns null for a null row, for a row of another kind and for a record that is not a
// TtolvOrder, so callers must test the result before using it.
TtolvOrder *OrderOfRow(const TOrderBookNode *row)
{
    return row && row->Kind == TOrderBookNode::Order ? dynamic_cast<TtolvOrder *>(row->Record) : nullptr;
}

bool IsLive(qint32 status)
{
    return status == 1 || status == 2 || status == 5;
}

// Without a session the answer is false, which hides the menu entries that depend on the right.
bool Entitled(const char *right)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(right));
}

// The case of WaveID does not matter, so "Template" matches. Blanks are not trimmed, so "
// TEMPLATE" does not.
bool IsTemplate(const TOrderBookNode *row)
{
    const TtolvOrder *order = OrderOfRow(row);
    return order && order->WaveID.toUpper() == QLatin1String("TEMPLATE");
}

} // namespace

TOrderBookFlyTreeView::TFilterBarSeam &TOrderBookFlyTreeView::FilterBar()
{
    // One static seam is shared by all views, which is why its hooks receive the view as an
    // argument.
    static TFilterBarSeam seam;
    return seam;
}

// Counts rows of any kind. A true result therefore does not promise an order: getselectedorder can
// still return null for that one row.
bool TOrderBookFlyTreeView::isSingleSelected(bool warn)
{
    GetOrderGridSelectedNodeList();
    if (SelectedNodeList.size() == 1)
        return true;
    if (warn) {
        if (SelectedNodeList.isEmpty())
            RV7MessageDlg(Tr("that a row is not selected"), TMsgDlgType::Warning, platform::mbOK, 0);
        else
            RV7MessageDlg(Tr("Multiple orders are selected. Please correct your selection."), TMsgDlgType::Warning,
                          platform::mbOK, 0);
    }
    return false;
}

TtolvOrder *TOrderBookFlyTreeView::getselectedorder()
{
    GetOrderGridSelectedNodeList();
    return SelectedNodeList.size() == 1 ? OrderOfRow(SelectedNodeList.begin().value()) : nullptr;
}

// Appends to the list without clearing it. The warning and the result look at the whole list, so
// pass an empty one if they are to reflect the selection alone. Hidden rows and rows without an
// order are skipped.
bool TOrderBookFlyTreeView::getMultiSelectedOrderList(TOrderList &orders, bool warn)
{
    GetOrderGridSelectedNodeList();
    for (TOrderBookNode *row : SelectedRows())
        if (TtolvOrder *order = OrderOfRow(row); order && !row->Hidden)
            orders << order;
    if (warn && orders.isEmpty())
        RV7MessageDlg(Tr("that a row is not selected"), TMsgDlgType::Warning, platform::mbOK, 0);
    return !orders.isEmpty();
}

// Shift gives 1 and Ctrl gives 4, so both together give 5. KeyState, when set, replaces the real
// keyboard as the source.
int TOrderBookFlyTreeView::GetOptimalKeys() const
{
    const Qt::KeyboardModifiers keys = KeyState ? KeyState() : QGuiApplication::keyboardModifiers();
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 4 : 0);
}

void TOrderBookFlyTreeView::SelectedChanged()
{
    // Selecting a row from here must not come back in.
    if (m_inSelectionChange)
        return;
    m_inSelectionChange = true;
    const int keys = GetOptimalKeys();
    // The menu helpers below read SelectedNodeList as it stands, so it has to be refreshed before
    // they run.
    GetOrderGridSelectedNodeList();
    bool isTemplate = false;
    for (const TOrderBookNode *row : std::as_const(SelectedNodeList))
        isTemplate = isTemplate || IsTemplate(row);
    setBulkCXL4MultiSel();
    setMultiSelectOption();
    SetWaveIDButtons(isTemplate);
    // While the grid is held the view is moving the selection itself
    // (OrderSelect reports the row it selects): no report of the passing
    // states.
    if (!ButtonsHidden && !IsHeld()) {
        // An empty selection clears the buttons. A single order is reported only with Shift or
        // Ctrl held (keys & 5); several rows, or one row without an order, report nothing here.
        if (SelectedNodeList.isEmpty()) {
            setbutton(QString(), {});
        } else if (SelectedNodeList.size() == 1 && (keys & 5)) {
            TOrderBookNode *row = SelectedNodeList.begin().value();
            if (TtolvOrder *order = OrderOfRow(row))
                OnOrderSelected(this, order);
        }
    }
    m_inSelectionChange = false;
}

void TOrderBookFlyTreeView::setBulkCXL4MultiSel()
{
    if (!Entitled("ORDCancel"))
        return;
    if (QAction *bulk = m_popup->findChild<QAction *>(QStringLiteral("BulkCancelforMutiselected1")))
        bulk->setVisible(!SelectedNodeList.isEmpty());
}

// Works from the current SelectedNodeList and does not refresh it; the caller does that first.
void TOrderBookFlyTreeView::setMultiSelectOption()
{
    const bool single = SelectedNodeList.size() == 1;
    TAccountModel *accounts = TAccountModel::GetInstance();
    // One order whose account has a nonzero AcctType clears this for the whole selection. Orders
    // whose account is not found leave it unchanged.
    bool normal = true;
    for (const TOrderBookNode *row : std::as_const(SelectedNodeList))
        if (const TtolvOrder *order = OrderOfRow(row); order && accounts)
            if (const TAccount *account = accounts->GetAccountInfo(order->Account); account && account->AcctType != 0)
                normal = false;
    // Stays null unless exactly one order row is selected, so live and the three leg flags below
    // remain false for a multiple selection.
    const TtolvOrder *order = single ? OrderOfRow(SelectedNodeList.begin().value()) : nullptr;
    const bool live = order && IsLive(order->Status);
    bool gainLive = false, lossLive = false, legChange = false;
    if (order && order->GroupMark) {
        if (const TElHashList<TtolvOrder> *legs = order->groupSubOrderList()) {
            const TtolvOrder *opening = nullptr;
            for (int i = 0; i < legs->Count(); ++i) {
                const TtolvOrder *leg = legs->GetByIndex(i);
                if (!leg)
                    continue;
                if ((leg->OrderFlags3 & kGainLeg) && IsLive(leg->Status))
                    gainLive = true;
                if ((leg->OrderFlags3 & kLossLeg) && IsLive(leg->Status))
                    lossLive = true;
                if (!(leg->OrderFlags3 & (kGainLeg | kLossLeg)))
                    opening = leg;
            }
            // Needs a live gain or loss leg, and either no opening leg or one in status 3. With a
            // loss leg in status 1, an opening leg in status 3 gives true and one in status 2
            // gives false.
            legChange = (gainLive || lossLive) && !(opening && opening->Status != 3);
        }
    } else if (order) {
        // An order outside a group can only enable the stop change. gainLive and lossLive stay
        // false, so the two leg cancel entries are hidden for it.
        legChange = (order->OrderFlags3 & (kGainLeg | kLossLeg)) && IsLive(order->Status);
    }
    const bool cancel = Entitled("ORDCancel");
    const bool change = Entitled("ORDChange");
    const bool book1 = OrderBookType() == 1;
    const bool fund = OrderBookClass() == 1;
    // Entries are found by object name, and a name without a match is skipped silently. Renaming
    // an action in the menu must be repeated here.
    const auto show = [this](const char *name, bool visible) {
        if (QAction *action = m_popup->findChild<QAction *>(QString::fromLatin1(name)))
            action->setVisible(visible);
    };
    show("PositionView1", normal && single && PositionViewAllowed);
    show("CopyOrder", normal && single && !fund);
    show("CopyAcct", normal && single && Rv7ConnectionMode() != cmIMode);
    // live already implies a single selected order, so single is not tested again.
    show("CancelNCopy1", normal && !fund && cancel && !book1 && live);
    show("BulkCancelforMutiselected1", normal && cancel && !book1);
    // The leg entries do not depend on normal or fund, unlike the cancel-and-copy entry above.
    show("CancelGainOrder", gainLive && !book1 && cancel);
    show("CancelLossOrder", lossLive && !book1 && cancel);
    show("ChangeStopToMarket", legChange && !book1 && change);
}

void TOrderBookFlyTreeView::SetWaveIDButtons(bool) {}

void TOrderBookFlyTreeView::setOnPositionView(const QObject *owner, std::function<void(QObject *, const QString &)> hook)
{
    // Tested before the move, because a moved-from std::function has an unspecified state.
    const bool given = bool(hook);
    TOrderBookBaseView::setOnPositionView(owner, std::move(hook));
    if (given)
        if (QAction *position = m_popup->findChild<QAction *>(QStringLiteral("PositionView1")))
            position->setVisible(true);
}

void TOrderBookFlyTreeView::OrderBookGridClick(QObject *sender)
{
    OnGridClick(sender);
}

void TOrderBookFlyTreeView::MoreBtnClick()
{
    TFilterBarSeam &bar = FilterBar();
    if (bar.ShowMultiFilter)
        bar.ShowMultiFilter(*this);
    // Asked only after ShowMultiFilter has run, so the mode in force after that hook picks the
    // branch.
    if (m_filter->IsMultiFilter()) {
        if (bar.InvisibleFilter)
            bar.InvisibleFilter(*this);
        if (bar.saveOriginalFiterValue)
            bar.saveOriginalFiterValue(*this);
    } else {
        ui->lbFilterText->hide();
        ui->FilterFieldName->show();
        ui->FilterFieldState->show();
        ui->FilterFieldValue->show();
        ui->GoFilterBtn->show();
        if (bar.FilterFieldNameChange)
            bar.FilterFieldNameChange(*this);
        if (bar.clearOriginalFiterValue)
            bar.clearOriginalFiterValue(*this);
    }
    // Runs last in both branches, once the filter fields and the original value have been dealt
    // with.
    if (bar.applyFilterAll)
        bar.applyFilterAll(*this);
}

QString TOrderBookFlyTreeView::Convertsymbol(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Starting from false for empty text keeps an empty string from passing as all digits.
    bool digits = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        digits = digits && c.isDigit();
    // " 123 " is trimmed to "123" and converted, while "12A" comes back trimmed only. The leading
    // :: is required: without it the name would find this member and call itself without end.
    return digits ? ::Convertsymbol(trimmed) : trimmed;
}
