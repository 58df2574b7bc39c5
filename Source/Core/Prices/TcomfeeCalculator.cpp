/*
 * Works out commission, stamp, levy and clearing fee of an order and writes them to the caller's
 * tolvFee. Unless the order's own options supply the figures, calcCommissionNFee clears the fees,
 * leaves uncharged orders at zero, and needs both the product data and a currency ratio before it
 * applies the charge model's rates. RatioKnown tells a real zero (true) from a result that could
 * not be worked out (false). The installed calculator is a borrowed pointer, so its owner must
 * keep it alive while it is installed.
 */
#include "Source/Core/Prices/TcomfeeCalculator.h"

#include "Source/Core/Prices/TChargePriceSource.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "platform/NumberParse.h"
#include "tolvlib/tolvLog.h"

#include <cfenv>
#include <cmath>

namespace {

TcomfeeCalculator *g_calculator = nullptr;

double OptionNumber(const TtolvOrder &order, const QString &name)
{
    return platform::ParseDouble(QStringView(order.OptionValue(name).trimmed()), 0.0);
}

// The number of thousands an amount has started (10 000 -> 10, 10 000.01 -> 11).
double StartedThousands(double amount)
{
    // Counting in whole cents keeps binary fractions from starting an extra thousand: 10 000.01 is
    // 1 000 001 cents, so n is 10, rest is 1 and the answer is 11.
    const qint64 cents = std::llround(amount * 100);
    qint64 n = cents / 100000;
    qint64 rest = cents % 100000;
    // C++ division truncates toward zero, so a negative rest is moved to the thousand below: -1
    // 500 gives n -2 and rest 50 000, and the answer is -1.
    if (rest < 0) {
        --n;
        rest += 100000;
    }
    return double(rest > 0 ? n + 1 : n);
}

} // namespace

TcomfeeCalculator::TcomfeeCalculator() : TcomfeeCalculator(tolvCharge::GetInstance()) {}

TcomfeeCalculator::TcomfeeCalculator(tolvCharge *charge) : m_charge(charge) {}

TcomfeeCalculator *TcomfeeCalculator::GetInstance()
{
    return g_calculator;
}

void TcomfeeCalculator::SetInstance(TcomfeeCalculator *calculator)
{
    g_calculator = calculator;
}

// nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
// then put back. 0.125 becomes 0.12 and 0.375 becomes 0.38.
double TcomfeeCalculator::roundToCents(double value)
{
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double cents = std::nearbyint(value * 100);
    std::fesetround(saved);
    return cents / 100;
}

void TcomfeeCalculator::calcCommissionNFee(const TtolvOrder &order, tolvFee &result, double amount, double rate,
                                           double minCommission, bool applyMinimum)
{
    // In this mode only these three fields are written; the single fees and TradeAmount keep what
    // the caller passed in.
    if (ComFeeCalculate) {
        result.Commission = OptionNumber(order, QStringLiteral("402"));
        result.TotalFee = OptionNumber(order, QStringLiteral("netFee"));
        result.RatioKnown = true;
        return;
    }

    result.Commission = 0;
    result.StampFee = 0;
    result.LevyFee = 0;
    result.CCASSFee = 0;
    result.TotalFee = 0;
    result.RatioKnown = true;

    TChargePriceSource *prices = TChargePriceSource::GetInstance();
    TChargePriceSource::TProductInfo product;
    const bool hasProduct = prices && prices->productInfo(order.GetSymbol(), product);
    const int status = order.statusNumber();
    if (order.Exch == QLatin1String("MEHK") || order.OrderSource == QLatin1String("S")
        || ((status == 4 || status == -1 || status == 5) && amount <= 0)
        || (hasProduct && (product.ProductType == 2 || product.ProductType == 3)))
        return;
    if (!hasProduct) {
        // Whether the product is charged at all (a future or an option is
        // not) is not known until its static data comes, which recomputes
        // the order: until then nothing is worked out, as a stock's or
        // otherwise.
        result.RatioKnown = false;
        return;
    }

    tolvCommission fallbackCommission;
    tolvAcctFee fallbackFee;
    // With a charge model this is the shared record of the order's account and source, so the
    // replacements below also apply to later orders using it; without one they end with this call.
    tolvCommission *commission = m_charge ? m_charge->ordCommisionOf(order) : &fallbackCommission;
    // -1 means not given, while 0 is a real value and sets a zero rate.
    if (rate > -1)
        commission->CmsRate = rate;
    if (minCommission > -1)
        commission->MinCms = minCommission;

    const TBaseAmount base = prices ? prices->inBaseCurrency(order.GetSymbol(), amount) : TBaseAmount{amount, false};
    result.TradeAmount = base.Value;
    if (!base.RatioKnown) {
        // Rates applied to an amount in the wrong currency would give fees
        // that look right and are not: report them as not available.
        result.RatioKnown = false;
        tolvLogMsg(QStringLiteral("No currency ratio for %1: commission and fees of order %2 not calculated")
                       .arg(order.GetSymbol(), order.TolvOrderNo),
                   tolvLogWarning);
        return;
    }

    result.Commission = base.Value * commission->CmsRate;
    // At a rate of 0.0025 an amount of 10 000 gives 25, which a MinCms of 50 raises to 50.
    if (applyMinimum && result.Commission < commission->MinCms)
        result.Commission = commission->MinCms;

    const tolvAcctFee *fee = m_charge ? m_charge->feeof(order.Account) : &fallbackFee;
    const double tradeAmount = result.TradeAmount;
    result.StampFee = StartedThousands(roundToCents(tradeAmount)) * fee->StampR;
    result.LevyFee = roundToCents(tradeAmount * fee->LevyR);
    double ccass = tradeAmount * fee->CCASSR;
    // A limit of 1e-7 or less counts as not set. A computed fee of 2 with a CCASSmin of 3 becomes
    // 3.
    if (fee->CCASSmin > 1e-7 && ccass < fee->CCASSmin)
        ccass = fee->CCASSmin;
    else if (fee->CCASSmax > 1e-7 && ccass > fee->CCASSmax)
        ccass = fee->CCASSmax;
    result.CCASSFee = roundToCents(ccass);

    // StampDuty 1 counts the stamp, 0 leaves it to the product type, and other values leave it
    // out. StampFee stays filled in either way, and the total does not include the commission.
    const bool stampCounted =
        product.StampDuty == 1 || (product.StampDuty == 0 && (product.ProductType == 1 || product.ProductType == 7));
    result.TotalFee = result.LevyFee + result.CCASSFee + (stampCounted ? result.StampFee : 0);
}
