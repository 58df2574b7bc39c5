// Operations on several orders or on positions: the multi-selection
// reverse and one-spread changes, re-submitting an order, the working
// orders of a position about to be closed, and closing positions.
#include "Source/Orders/TOrderActionControl.h"

#include "Source/Orders/TOrderActionLines.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"

using namespace orderactions;

namespace {

// The leg closes the position being closed: a sell for a long position
// (filter 0), a buy for a short one (filter 1), and a close order.
bool ClosesPosition(const TtolvOrder *leg, int sideFilter)
{
    // Filter -1 would be treated like a short position here, so callers test for -1 before
    // calling. A null leg closes nothing, which lets callers pass a leg the group may not have.
    return leg && leg->Side == (sideFilter == 0 ? 1 : 0) && leg->OpenClose == 2;
}

// A plain working order is cancelled when it would add to the position
// being closed (or whatever its side, with no filter).
bool AddsToPosition(const TtolvOrder *order, int sideFilter)
{
    // With filter 0 a working buy (side 0) is cancelled and a working sell is left alone.
    return sideFilter == -1 || order->Side == sideFilter;
}

} // namespace

// Asks one question for the whole selection, then hands each number to OnActionTaken with the same
// code. True means the actions were handed over, not that each succeeded; an empty selection or a
// declined question gives false.
bool TOrderActionControl::SelectionAction(void *sender, const QStringList &numbers, const char *question, int code,
                                          bool ask)
{
    if (numbers.isEmpty())
        return false;
    if (ask) {
        // The question arrives as untranslated source text and is translated here; the order
        // numbers follow it, one to a line.
        QString text = Text(question);
        for (const QString &number : numbers)
            text += number + QStringLiteral("\r\n");
        if (!Ask(text, 0))
            return false;
    }
    for (const QString &number : numbers)
        OnActionTaken(sender, number, code);
    return true;
}

bool TOrderActionControl::ReverseAllOrder(void *sender, const QStringList &numbers)
{
    // QT_TRANSLATE_NOOP only marks the text for the translation files. Its context must stay the
    // one Text() looks in, or the translation is not found.
    return SelectionAction(sender, numbers, QT_TRANSLATE_NOOP("TOrderActionControl", "Reverse all the Orders?\r\n"), 34,
                           m_settings.SelectedActionWarn);
}

bool TOrderActionControl::CHSAAllOrder(void *sender, const QStringList &numbers)
{
    // The code alone decides the action and the text is only wording, so 35 must stay with the
    // step up and 36 with the step down.
    return SelectionAction(sender, numbers,
                           QT_TRANSLATE_NOOP("TOrderActionControl", "Change all the Orders by one spread up?\r\n"), 35,
                           m_settings.SelectedActionWarn);
}

bool TOrderActionControl::CHSDAllOrder(void *sender, const QStringList &numbers)
{
    return SelectionAction(sender, numbers,
                           QT_TRANSLATE_NOOP("TOrderActionControl", "Change all the Orders by one spread down?\r\n"), 36,
                           m_settings.SelectedActionWarn);
}

// Submits the given order once more through the checked AddOrder. No position is read: side and
// quantity are those of the order itself.
bool TOrderActionControl::SellAllPos(void *sender, TtolvOrder *order)
{
    if (!order || order->Quantity <= 0)
        return false;
    // Placed as a new order: a copy without the number, so that the
    // marks of a new order never land on the stored one.
    const auto again = TOrderRecordBuilder::CopyOf(*order, false);
    return AddOrder(sender, again.get());
}

// Clears the way for closing a position by dealing with the pending orders of one account and
// symbol. A filter of 0 stands for the long position, 1 for the short one and -1 for both.
void TOrderActionControl::HandleOutstandingOrder(void *, const QString &account, int sideFilter, const QString &symbol)
{
    if (!OrderList)
        return;
    // The operations below send lines whose answers may change the list
    // under the walk: collect first, then act.
    QStringList numbers;
    for (int i = 0; i < OrderList->getOrderCount(); ++i) {
        const TtolvOrder *o = OrderList->getOrderByIndex(i);
        // Only status 1 is collected. Members marked Grouped are passed over because a group is
        // handled as a whole through the order carrying GroupMark.
        if (o && o->Account == account && o->Symbol == symbol && !o->Grouped && o->Status == 1)
            numbers << o->TolvOrderNo;
    }
    for (const QString &number : numbers) {
        // Looked up again by number, since an earlier action in this loop may have removed the
        // order.
        TtolvOrder *order = OrderList->getOrderByOrderNum(number);
        if (!order)
            continue;
        if (order->GroupMark) {
            HandleOutstandingGroup(order, sideFilter);
        } else if (IsGainLeg(*order) || IsLossLeg(*order)) {
            // Stop legs follow the opposite rule to plain orders: a leg is acted on when it closes
            // the position, a plain order when it adds to it. With filter 0 a closing sell leg is
            // changed, while a plain sell is left alone.
            if (sideFilter == -1 || ClosesPosition(order, sideFilter))
                ChangeGainOrLossOrder(order);
        } else if (AddsToPosition(order, sideFilter)) {
            CancelStopOrder(order);
        }
    }
}

void TOrderActionControl::HandleOutstandingGroup(TtolvOrder *group, int sideFilter)
{
    const TElHashList<TtolvOrder> *members = group->groupSubOrderList();
    if (!members)
        return;
    const auto [gain, loss, main] = TBracketLegs::Of(*group);
    // With no main leg, one stop leg stands for both in the side test, the gain leg when there is
    // one.
    if (!main) {
        TtolvOrder *test = gain ? gain : loss;
        if (sideFilter == -1 || ClosesPosition(test, sideFilter))
            ChangeGainLossOrder(gain, loss);
        return;
    }
    // A main leg still pending is judged like a plain order, and the stop legs are not touched
    // here.
    if (main->Status == 1) {
        if (AddsToPosition(main, sideFilter))
            CancelStopOrder(main);
        return;
    }
    // With the main leg in a state other than 1 or 3 the group is left as it is.
    if (main->Status != 3)
        return;
    // Two legs are changed together in one call, judged by the gain leg; a single leg takes the
    // call for one order.
    if (gain && loss) {
        if (sideFilter == -1 || ClosesPosition(gain, sideFilter))
            ChangeGainLossOrder(gain, loss);
        return;
    }
    TtolvOrder *leg = gain ? gain : loss;
    if (leg && (sideFilter == -1 || ClosesPosition(leg, sideFilter)))
        ChangeGainOrLossOrder(leg);
}

void TOrderActionControl::PlaceCloseOrder(void *sender, const QString &account, const TPositionDataClass &position,
                                          int positionSide)
{
    // Asked at this moment, after the callers have dealt with the working orders, so that the
    // quantity reflects what they left. Zero or less places nothing.
    const int closable = GetAvailCloseQty(&position, account, positionSide);
    if (closable <= 0)
        return;
    // Handle 5012 with counter 7 gives 5012-7. The counter moves on even when no order can be
    // built, so an id is not used twice.
    const QString popupId = QStringLiteral("%1-%2").arg(m_applicationHandle).arg(PopupCounter);
    ++PopupCounter;
    const auto order =
        TOrderRecordBuilder::CloseOrder(account, position, positionSide == 0 ? 1 : 0, closable, popupId);
    if (!order)
        return;
    // The id is announced before the order is added, so the listener knows it by the time the
    // order goes out.
    OnAddPromptOrderID.Call(this, popupId);
    AddOrderNoCheck(sender, order.get());
}

void TOrderActionControl::CloseAccountHoldingPosition(void *sender, const QString &account, const QStringList &symbols)
{
    if (account.isEmpty() || symbols.isEmpty())
        return;
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(account) : nullptr;
    if (!portfolio || portfolio->Positions.Count() == 0)
        return;
    for (const QString &symbol : symbols) {
        if (symbol.isEmpty())
            continue;
        const TPositionDataClass *position = portfolio->getPosData(symbol);
        if (!position || (position->LongQty < 1 && position->ShortQty < 1))
            continue;
        // Both sides are about to be closed, so working orders are handled with no side filter.
        HandleOutstandingOrder(sender, account, -1, symbol);
        // The list may have changed under the cancels: look again.
        position = portfolio->getPosData(symbol);
        if (!position)
            continue;
        // Both sides are tried; PlaceCloseOrder drops a side with nothing to close.
        PlaceCloseOrder(sender, account, *position, 0);
        PlaceCloseOrder(sender, account, *position, 1);
    }
}

void TOrderActionControl::CloseSpecifyHoldingPosition(void *sender, const QString &account, int side,
                                                      const QString &symbol)
{
    if (account.isEmpty())
        return;
    // Runs before the position is looked at, so working orders are handled even when the tests
    // below then find nothing to close.
    HandleOutstandingOrder(sender, account, side, symbol);
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(account) : nullptr;
    const TPositionDataClass *position = portfolio ? portfolio->getPosData(symbol) : nullptr;
    if (!position || (side == 0 && position->LongQty < 1) || (side == 1 && position->ShortQty < 1))
        return;
    // Any other side, such as -1, ends after the working orders without a closing order.
    if (side == 0 || side == 1)
        PlaceCloseOrder(sender, account, *position, side);
}
