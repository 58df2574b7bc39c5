/*
 * Turns the stop legs of a bracket into market orders, or moves their triggers to new prices. A
 * request starts from an order record, finds the gain and loss legs through TBracketLegs, and
 * drops legs that are missing or, where status is tested, not working. When both legs work, the
 * one whose trigger lies nearer the market price is taken. What remains goes out through the
 * control's BuildAndSend, with a command built by the control. The class keeps no state besides
 * the borrowed control, so that must outlive it.
 */
#include "Source/Orders/TBracketLegActions.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <cmath>

using namespace orderactions;

namespace {

// Serves two tests: prices this close count as unchanged, and leg distances this close count as a
// tie.
constexpr double kBracketLegTolerance = 0.000001;

// A trailing leg's trigger is in its instruction ("STOPGAIN" or
// "STOPLOSS"); any other leg triggers at its price.
double Trigger(const TtolvOrder &leg, bool gain)
{
    if (!(leg.OrderFlags3 & 0x400000))
        return double(leg.Price);
    QString text = leg.AlgoCommand;
    // Brings all three separators to a comma so one split finds every pair:
    // "STOPGAIN=12.5;STOPLOSS=11" gives 12.5 for the gain leg and 11 for the loss leg.
    text.replace(u';', u',').replace(u':', u',');
    const QString name = gain ? QStringLiteral("STOPGAIN") : QStringLiteral("STOPLOSS");
    for (const QString &pair : text.split(u',')) {
        if (pair.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const double value = pair.section(u'=', 1).trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    }
    return 0.0;
}

double MarketPrice(const TtolvOrder &gainLeg)
{
    TsubMgr *prices = TsubMgr::last();
    TsubItem *item = prices ? prices->symbolOf(gainLeg.Symbol) : nullptr;
    if (!item)
        return 0.0;
    return item->getValue(gainLeg.Side != 1 ? 2 : 1).toDouble();
}

} // namespace

TBracketLegActions::TBracketLegActions(TOrderActionControl &control)
    : m_control(control)
{
}

void TBracketLegActions::ChangeStopToMarketOrder(void *, TtolvOrder *order)
{
    if (!order)
        return;
    // Without a group mark the order is itself the leg to change, so no other legs are looked up.
    if (!order->GroupMark) {
        if (IsGainLeg(*order) || IsLossLeg(*order))
            m_control.ChangeGainOrLossOrder(order);
        return;
    }
    const TBracketLegs legs = TBracketLegs::Of(*order);
    if (!legs.gain && !legs.loss)
        return;
    // The stop legs wait for the main leg to complete.
    if (legs.main && legs.main->Status != 3)
        return;
    // With a completed main order and one leg, that leg goes by StopLegToMarket. Two legs, or a
    // leg without a main order, go by StopLegAtMarket instead.
    if (legs.main && (!legs.gain || !legs.loss)) {
        m_control.ChangeGainOrLossOrder(legs.gain ? legs.gain : legs.loss);
        return;
    }
    m_control.ChangeGainLossOrder(legs.gain, legs.loss);
}

bool TBracketLegActions::ChangeGainOrLossOrder(TtolvOrder *leg)
{
    if (!leg || !IsWorking(leg->Status))
        return false;
    return m_control.BuildAndSend("Stop leg change", QStringLiteral("Stop leg %1 to market").arg(leg->TolvOrderNo),
                        [&] { return m_control.m_commands.StopLegToMarket(*leg); });
}

bool TBracketLegActions::ChangeGainLossOrder(TtolvOrder *gainLeg, TtolvOrder *lossLeg)
{
    TtolvOrder *chosen = nullptr;
    if (!gainLeg || !lossLeg) {
        chosen = gainLeg ? gainLeg : lossLeg;
    } else if (IsWorking(gainLeg->Status) && IsWorking(lossLeg->Status)) {
        const double market = MarketPrice(*gainLeg);
        const double gainDistance = std::fabs(market - Trigger(*gainLeg, true));
        const double lossDistance = std::fabs(market - Trigger(*lossLeg, false));
        // With the market at 10, a gain trigger of 12 and a loss trigger of 9, the distances are 2
        // and 1, so the loss leg is chosen. A tie goes to the gain leg.
        chosen = gainDistance - lossDistance > kBracketLegTolerance ? lossLeg : gainLeg;
    } else if (IsWorking(gainLeg->Status)) {
        chosen = gainLeg;
    } else if (IsWorking(lossLeg->Status)) {
        chosen = lossLeg;
    }
    if (!chosen)
        return false;
    return m_control.BuildAndSend("Stop leg change",
                        QStringLiteral("Stop leg %1 marked to execute at market").arg(chosen->TolvOrderNo),
                        [&] { return m_control.m_commands.StopLegAtMarket(*chosen); });
}

bool TBracketLegActions::ChangeStopGroupOrder(void *, TtolvOrder *order)
{
    if (!order || !m_control.OrderList)
        return false;
    // The passed order carries the new triggers, gain in StopPrice and loss in AvgPrice. The legs
    // come from the listed order with the same number.
    TtolvOrder *group = m_control.OrderList->getOrderByOrderNum(order->TolvOrderNo);
    if (!group || !group->groupSubOrderList() || group->groupSubOrderList()->Count() == 0)
        return false;
    const TBracketLegs legs = TBracketLegs::Of(*group);
    struct Moved {
        std::unique_ptr<TtolvOrder> copy;
        bool gain;
    };
    std::vector<Moved> moved;
    const auto queue = [&](TtolvOrder *leg, double trigger, bool gain) {
        if (!leg || !IsWorking(leg->Status) || std::fabs(double(leg->Price) - trigger) <= kBracketLegTolerance)
            return;
        moved.push_back(Moved{TOrderRecordBuilder::AtPrice(*leg, trigger), gain});
    };
    queue(legs.gain, double(order->StopPrice), true);
    queue(legs.loss, double(order->AvgPrice), false);
    // False also means that neither trigger differs from its leg's present price.
    if (moved.empty())
        return false;
    QString text;
    for (const Moved &m : moved) {
        // Each copy is checked before the question and before any sending, so one failing leg
        // stops both.
        if (!m_control.ValidateChangedOrder(m.copy.get()))
            return false;
        const QString leg =
            Fill(QStringLiteral("%s @ %s"), {m.copy->Symbol, m_control.Formatter().IntegerFormat(m.copy->Quantity)});
        text += Fill(m.gain ? QStringLiteral("%s(Gain Order)") : QStringLiteral("%s(Loss Order)"), {leg}) +
                QStringLiteral("\r\n");
    }
    if (m_control.GetIsChangeWarning() &&
        !m_control.Ask(Text("Change this order?\r\n") + text, order->Side + 1))
        return false;
    bool sent = true;
    for (const Moved &m : moved) {
        // The call stands before "&& sent" so that the second leg is still sent when the first
        // fails; the result is true only if each succeeded.
        sent = m_control.BuildAndSend("Stop leg change",
                                      QStringLiteral("Move trigger of stop leg %1").arg(m.copy->TolvOrderNo),
                                      [&] { return m_control.m_commands.StopLegTrigger(*m.copy); }) &&
               sent;
    }
    return sent;
}
