/*
 * Tests a new order against market prices and the user's preferences before it is sent.
 * BestPriceChecking and the Validate functions answer true when the order may go on, while
 * NonAOExchChecking answers true when it must stop. None of them builds on another's result. The
 * lot-size, quantity and price limits are read from the preferences at each call, but the
 * better-price and auction settings are those given at construction. With showMessages false the
 * Validate functions ask nothing and let a mere warning pass, while hard limits still refuse.
 */
#include "Source/Orders/TNewOrderChecks.h"

#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderActionSettings.h"
#include "Source/Orders/tolvWarningBox.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"

#include <cmath>

using namespace orderactions;

namespace {

constexpr qint32 kAuctionOrder = 0x200; // tag 40: no price

// Price comparisons below this are equal.
constexpr double kTolerance = 1e-6;

} // namespace

TNewOrderChecks::Values TNewOrderChecks::Values::Of(const TOrderActionSettings &settings)
{
    return Values{settings.BetterPrice, settings.BetterPriceWarningDefaultYes, settings.NonAOExchList};
}

TNewOrderChecks::TNewOrderChecks(Values values)
    : m_values(std::move(values))
{
}

// True when a buy (side 0) is priced above the ask or a sell (side 1) below the bid. With an ask
// of 100, a buy at 101 is true and one at 100 is not; with a bid of 100, a sell at 99 is true. A
// quote of 0 counts as no quote and gives false.
bool TNewOrderChecks::isBetterPrice(const QString &symbol, int side, double price) const
{
    const TsubItem *item = LiveItem(symbol);
    if (!item)
        return false;
    double bid = 0, ask = 0;
    PriceNumber(item, 1, bid);
    PriceNumber(item, 2, ask);
    if (side == 0)
        return ask != 0 && price - ask > kTolerance;
    if (side == 1)
        return bid != 0 && bid - price > kTolerance;
    return false;
}


bool TNewOrderChecks::BestPriceChecking(TtolvOrder *order) const
{
    // Auction orders carry no price to compare, so they pass without a question.
    if (!order || !m_values.betterPrice || (order->OrderFlags & kAuctionOrder) ||
        !isBetterPrice(order->Symbol, order->Side, double(order->Price)))
        return true;
    const int focus = m_values.betterPriceWarningDefaultYes ? platform::mrYes : platform::mrNo;
    if (tolvWarningBox(Text("Confirm") + QLatin1Char('?'),
                       Text("Better price warning! Are you sure to place the order?"), focus, false) ==
        platform::mrOk)
        return true;
    LogInfo(QStringLiteral("Better price warning,user chose not send out"));
    return false;
}


void TNewOrderChecks::ParserTemplateString(const QString &text)
{
    m_lotSizeTemplate.Parse(text);
}


bool TNewOrderChecks::ValidateOrderLotSizePrice(TtolvOrder *order, bool showMessages)
{
    // Reset first, so that it is true only when this very call got as far as finding an entry.
    m_templateApplied = false;
    if (!order)
        return true;
    // Parsed anew for each order, so an edited template applies to the next one.
    ParserTemplateString(PreferenceText("LotSizePrice_Warning"));
    if (m_lotSizeTemplate.IsEmpty())
        return true;
    TsubItem *item = LiveItem(order->Symbol);
    const QString typeText = item ? item->getValue(22) : QString();
    if (order->Side != 0 && order->Side != 1)
        return true;
    if (!IsFuturesType(ProductType(item)))
        return true;
    double reference = 0;
    // A buy is measured from the ask and a sell from the bid, the side it would trade against.
    // Without that number both deviation limits are skipped, but the maximum quantity still
    // applies.
    const bool hasReference = PriceNumber(item, order->Side == 0 ? 2 : 1, reference);
    const TLotSizeTemplateEntry *entry = m_lotSizeTemplate.Find(GetSeries(order->Symbol, item), typeText);
    if (!entry)
        return true;
    m_templateApplied = true;
    const double price = double(order->Price);
    const double deviation = std::fabs(price - reference);
    // The rate is a percentage of the reference. With reference 20000, price 20500 and rate 2, 500
    // / 20000 = 0.025 is more than 0.02 and the order is refused; at 20400 the two are equal and
    // it passes. A reference of 0 cannot be divided by and skips this limit.
    if (hasReference && reference != 0)
        if (const std::optional<double> rate = entry->Rate(); rate && deviation / reference > *rate / 100) {
            Refuse(showMessages,
                   Fill(Text("Order price deviation rate for [%s] is more than %s %%. Order is rejected."),
                        {order->Symbol, entry->rate}),
                   platform::MsgDlgType::Warning,
                   QStringLiteral("Order price deviation rate validate failed, order price deviation rate > DevRate"));
            return false;
        }
    // This limit is in price units and needs no division, so it also applies at a reference of 0.
    // With a limit of 400, a difference of 500 is refused and exactly 400 passes.
    if (hasReference)
        if (const std::optional<double> absolute = entry->Deviation(); absolute && deviation > *absolute) {
            Refuse(showMessages,
                   Fill(Text("Order price deviation for [%s ] is more than %s. Order is rejected."),
                        {order->Symbol, entry->deviation}),
                   platform::MsgDlgType::Warning,
                   QStringLiteral("Order price deviation validate failed, order price deviation > Absolute"));
            return false;
        }
    if (const std::optional<int> maxQty = entry->MaxQty(); maxQty && order->Quantity > *maxQty) {
        Refuse(showMessages,
               Fill(Text("Order size for [%s] is over the max quantity %d, order is rejected."),
                    {order->Symbol, QString::number(*maxQty)}),
               platform::MsgDlgType::Warning, QStringLiteral("Order lots validate failed, order lots > max lots "));
        return false;
    }
    return true;
}


// The maximum refuses outright, while the warning size only asks. With a maximum of 100 and a
// warning size of 50, 120 is refused, 60 asks and 50 passes. A limit of 0 or less is off. Without
// messages nobody can be asked, so 60 passes too.
bool TNewOrderChecks::ValidateOrderQty(TtolvOrder *order, bool showMessages) const
{
    // A missing order fails here and in ValidateOrderPrice, but passes ValidateOrderLotSizePrice.
    if (!order)
        return false;
    const bool futures = IsFuturesType(ProductType(StaticItem(order->Symbol)));
    const int maxQty = PreferenceInt(futures ? "MaxLotSize" : "StockMaxLotSize");
    const int warningQty = PreferenceInt(futures ? "WarningLotSize" : "StockWarningLotSize");
    if (maxQty > 0 && order->Quantity > maxQty) {
        Refuse(showMessages,
               Fill(Text("Order size for [%s] is over the max quantity %d, order is rejected."),
                    {order->Symbol, QString::number(maxQty)}),
               platform::MsgDlgType::Error, QStringLiteral("Order Qty validate failed,order qty > MaxQty"));
        return false;
    }
    if (warningQty >= 1 && order->Quantity > warningQty && showMessages) {
        const int answer = RV7MessageDlg(Fill(Text("Order size for [%s] is more than %d,Press OK to confirm."),
                                              {order->Symbol, QString::number(warningQty)}),
                                         platform::MsgDlgType::Warning, platform::mbOK | platform::mbCancel, 0,
                                         platform::mbCancel);
        if (answer != platform::mrOk) {
            LogInfo(QStringLiteral("Order Qty validate failed,order qty > WarningQty,user not send out"));
            return false;
        }
    }
    return true;
}


bool TNewOrderChecks::ValidateOrderPrice(TtolvOrder *order, bool showMessages) const
{
    if (!order)
        return false;
    TsubItem *item = StaticItem(order->Symbol);
    double reference = 0;
    if (!PriceNumber(item, 3, reference))
        return true;
    const double price = double(order->Price);
    if (IsFuturesType(ProductType(item))) {
        const QString limitText = PreferenceText("WarningPrice");
        double limit = 0;
        if (!platform::TryParseDouble(QStringView(limitText), limit))
            return true;
        // For futures the limit is a price difference in either direction, and a hard refusal.
        // With reference 20000 and limit 300, 20301 and 19699 are refused and 20300 passes. A
        // limit below the tolerance counts as none.
        if (std::fabs(limit) >= kTolerance && std::fabs(price - reference) > limit) {
            Refuse(showMessages,
                   Fill(Text("Order price deviation for [%s ] is more than %s. Order is rejected."),
                        {order->Symbol, limitText}),
                   platform::MsgDlgType::Warning,
                   QStringLiteral("Order price validate failed, order price > Warning Pice"));
            return false;
        }
        return true;
    }
    int steps = 0;
    if (!platform::ParseDelphiInt(PreferenceText("StockWarningPrice").trimmed(), steps) || steps == 0)
        return true;
    const bool buy = order->Side == 0;
    if (!buy && order->Side != 1)
        return true;
    const TSpreadTable *ladder = Ladder(item);
    // A buy is bounded above the reference and a sell below it. Without a spread table a step
    // counts as 1: reference 50 and 5 steps give 55 for a buy and 45 for a sell, so a buy at 56 is
    // questioned and one at 55 is not.
    const int signedSteps = buy ? steps : -steps;
    const double bound = ladder ? ladder->GetNextPrice(reference, signedSteps) : reference + signedSteps;
    const bool beyond = buy ? price - bound > kTolerance : bound - price > kTolerance;
    // For stocks the bound only leads to a question, so without messages the order passes.
    if (!beyond || !showMessages)
        return true;
    const QString text = buy ? Text("Order price deviation for [%s] is more than [%s] of spread.Please press [Yes] to "
                                  "continue,press [Cancel] to cancel.")
                             : Text("Order price deviation for [%s] is beyond [%s] of spread.Please press [Yes] to "
                                  "continue,press [Cancel] to cancel.");
    const int answer = RV7MessageDlg(Fill(text, {order->Symbol, QString::number(steps)}),
                                     platform::MsgDlgType::Warning, platform::mbYes | platform::mbCancel, 0);
    const QString sign = buy ? QStringLiteral(">") : QStringLiteral("<");
    if (answer == platform::mrYes) {
        LogInfo(QStringLiteral("stock Order price validate: order price %1 Warning Pice, choose to continue.").arg(sign));
        return true;
    }
    LogInfo(QStringLiteral("stock Order price validate failed, order price %1 Warning Pice").arg(sign));
    return false;
}


bool TNewOrderChecks::NonAOExchChecking(TtolvOrder *order, bool showMessages) const
{
    // An empty list switches the check off, and orders without the auction flag are not its
    // concern.
    if (!order || m_values.nonAOExchList.isEmpty() || !(order->OrderFlags & kAuctionOrder) ||
        !m_values.nonAOExchList.contains(order->Exch))
        return false;
    if (showMessages)
        RV7MessageDlg(Fill(Text("exchange <%s> "), {order->Exch}) + Text("does not support AO order"),
                      platform::MsgDlgType::Warning, platform::mbOK, 0);
    // Logged with or without the box, so a refusal without messages still leaves a trace.
    LogInfo(QStringLiteral("Market %1 does not support AO order").arg(order->Exch));
    return true;
}
