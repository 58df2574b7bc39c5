/*
 * Closes positions in two steps: the working orders of an account and symbol are dealt with first,
 * then the position is read from the portfolio and a close order goes out for what the control
 * says can still be closed. A side filter steers the first step: 0 for the long position, 1 for
 * the short one, -1 for either. Nothing is kept here between calls; the pop-up counter lives in
 * the control.
 */
#include "Source/Orders/TPositionClosing.h"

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
    // A null leg gives false, so callers may pass a leg they have not checked. Filter 0 needs Side
    // 1, filter 1 needs Side 0; -1 would be read like 1, so callers test for it first.
    return leg && leg->Side == (sideFilter == 0 ? 1 : 0) && leg->OpenClose == 2;
}

// A plain working order is cancelled when it would add to the position
// being closed (or whatever its side, with no filter).
bool AddsToPosition(const TtolvOrder *order, int sideFilter)
{
    return sideFilter == -1 || order->Side == sideFilter;
}

} // namespace

TPositionClosing::TPositionClosing(TOrderActionControl &control)
    : m_control(control)
{
}

bool TPositionClosing::SellAllPos(void *sender, TtolvOrder *order)
{
    if (!order || order->Quantity <= 0)
        return false;
    // Placed as a new order: a copy without the number, so that the
    // marks of a new order never land on the stored one.
    const auto again = TOrderRecordBuilder::CopyOf(*order, false);
    return m_control.AddOrder(sender, again.get());
}

void TPositionClosing::HandleOutstandingOrder(void *, const QString &account, int sideFilter, const QString &symbol)
{
    if (!m_control.OrderList)
        return;
    // The operations below send lines whose answers may change the list
    // under the walk: collect first, then act.
    QStringList numbers;
    for (int i = 0; i < m_control.OrderList->getOrderCount(); ++i) {
        const TtolvOrder *o = m_control.OrderList->getOrderByIndex(i);
        if (o && o->Account == account && o->Symbol == symbol && !o->Grouped && o->Status == 1)
            numbers << o->TolvOrderNo;
    }
    for (const QString &number : numbers) {
        // Looked up again by number: an earlier cancel may have taken the order out of the list,
        // and a pointer from the first walk could then dangle.
        TtolvOrder *order = m_control.OrderList->getOrderByOrderNum(number);
        if (!order)
            continue;
        // The order of the tests matters. With filter 0 a lone closing leg with Side 1 is changed,
        // a plain order with Side 0 is cancelled, and a plain order with Side 1 is left working.
        if (order->GroupMark) {
            HandleOutstandingGroup(order, sideFilter);
        } else if (IsGainLeg(*order) || IsLossLeg(*order)) {
            if (sideFilter == -1 || ClosesPosition(order, sideFilter))
                m_control.ChangeGainOrLossOrder(order);
        } else if (AddsToPosition(order, sideFilter)) {
            m_control.CancelStopOrder(order);
        }
    }
}

void TPositionClosing::HandleOutstandingGroup(TtolvOrder *group, int sideFilter)
{
    const TElHashList<TtolvOrder> *members = group->groupSubOrderList();
    if (!members)
        return;
    const auto [gain, loss, main] = TBracketLegs::Of(*group);
    // Without a main leg one side check, on the gain leg if there is one, decides for both. A
    // missing partner is passed on as null.
    if (!main) {
        TtolvOrder *test = gain ? gain : loss;
        if (sideFilter == -1 || ClosesPosition(test, sideFilter))
            m_control.ChangeGainLossOrder(gain, loss);
        return;
    }
    // At Status 1 the main leg alone is cancelled or kept, its exit legs untouched; at Status 3
    // the exit legs are handled; another status leaves the group as it is.
    if (main->Status == 1) {
        if (AddsToPosition(main, sideFilter))
            m_control.CancelStopOrder(main);
        return;
    }
    if (main->Status != 3)
        return;
    if (gain && loss) {
        if (sideFilter == -1 || ClosesPosition(gain, sideFilter))
            m_control.ChangeGainLossOrder(gain, loss);
        return;
    }
    TtolvOrder *leg = gain ? gain : loss;
    if (leg && (sideFilter == -1 || ClosesPosition(leg, sideFilter)))
        m_control.ChangeGainOrLossOrder(leg);
}

void TPositionClosing::PlaceCloseOrder(void *sender, const QString &account, const TPositionDataClass &position,
                                          int positionSide)
{
    const int closable = m_control.GetAvailCloseQty(&position, account, positionSide);
    if (closable <= 0)
        return;
    // A handle of 7 and a counter of 12 give "7-12", and the next order gets 13.
    const QString popupId = QStringLiteral("%1-%2").arg(m_control.m_applicationHandle).arg(m_control.PopupCounter);
    ++m_control.PopupCounter;
    const auto order =
        TOrderRecordBuilder::CloseOrder(account, position, positionSide == 0 ? 1 : 0, closable, popupId);
    if (!order)
        return;
    // The id is announced before the order is sent, so it is known by the time an answer can
    // arrive.
    m_control.OnAddPromptOrderID.Call(&m_control, popupId);
    m_control.AddOrderNoCheck(sender, order.get());
}

void TPositionClosing::CloseAccountHoldingPosition(void *sender, const QString &account, const QStringList &symbols)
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
        // A symbol without at least 1 long or short is skipped before its working orders are
        // touched.
        if (!position || (position->LongQty < 1 && position->ShortQty < 1))
            continue;
        m_control.HandleOutstandingOrder(sender, account, -1, symbol);
        // The list may have changed under the cancels: look again.
        position = portfolio->getPosData(symbol);
        if (!position)
            continue;
        PlaceCloseOrder(sender, account, *position, 0);
        PlaceCloseOrder(sender, account, *position, 1);
    }
}

void TPositionClosing::CloseSpecifyHoldingPosition(void *sender, const QString &account, int side,
                                                      const QString &symbol)
{
    if (account.isEmpty())
        return;
    // Working orders are handled before the position is looked at, so they are cancelled or
    // changed even when there is nothing to close.
    m_control.HandleOutstandingOrder(sender, account, side, symbol);
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(account) : nullptr;
    const TPositionDataClass *position = portfolio ? portfolio->getPosData(symbol) : nullptr;
    if (!position || (side == 0 && position->LongQty < 1) || (side == 1 && position->ShortQty < 1))
        return;
    // With a side of -1 the work ends at the working orders: no close order is placed.
    if (side == 0 || side == 1)
        PlaceCloseOrder(sender, account, *position, side);
}
