/*
 * Works out an order's trade value, fees and net amounts, and publishes them as properties. assign
 * copies the order, has the calculator fill in the fees and, once, hooks the symbol's static data
 * and stamp duty in the price source. Those callbacks recompute nothing themselves; they raise
 * OnUpdateEvent for the owner to act on. Amounts that depend on the currency ratio carry a flag
 * saying whether it is known, and the property table gives an empty value when it is not.
 */
#include "Source/Core/Prices/TOrderStatData.h"

#include "Source/Core/Prices/TcomfeeCalculator.h"

#include <cmath>

namespace {

// The flag travels with the value, so an unknown ratio still shows after further arithmetic.
TBaseAmount Scaled(TBaseAmount ratio, double value)
{
    return {ratio.Value * value, ratio.RatioKnown};
}

// A net of -150 is a debit of 150 and a credit of 0; a net of 150 is the reverse.
TBaseAmount Debit(TBaseAmount net)
{
    return {std::abs(std::min(net.Value, 0.0)), net.RatioKnown};
}

TBaseAmount Credit(TBaseAmount net)
{
    return {std::abs(std::max(net.Value, 0.0)), net.RatioKnown};
}

// An empty QVariant keeps an unknown amount apart from a real zero. Trade values leave feesKnown
// at true because no fee enters them.
QVariant Known(TBaseAmount amount, bool feesKnown = true)
{
    return amount.RatioKnown && feesKnown ? QVariant(amount.Value) : QVariant();
}

} // namespace

TOrderStatData::TOrderStatData() : TOrderStatData(TcomfeeCalculator::GetInstance()) {}

TOrderStatData::TOrderStatData(TcomfeeCalculator *calculator) : m_calculator(calculator) {}

TOrderStatData::~TOrderStatData()
{
    // Cleared before unhooking, so no event can reach the owner from an object being destroyed.
    OnUpdateEvent = nullptr;
    Unhook();
}

void TOrderStatData::Unhook()
{
    if (!m_hooked)
        return;
    // The flags are reset even when the price source is gone. The watches are ended under the
    // symbol they were made with, not the order's current one.
    if (TChargePriceSource *prices = TChargePriceSource::GetInstance()) {
        if (m_watchingStatic)
            prices->unwatchStatic(m_hookedSymbol, this);
        prices->unwatchStampDuty(m_hookedSymbol, this);
    }
    m_watchingStatic = false;
    m_hooked = false;
}

void TOrderStatData::assign(const TtolvOrder &source)
{
    // The base fields come first: the lines below read OrderFlags and StopPrice, and the
    // calculator is handed this object.
    assignNoMarket(source);
    MyTradeValue = source.FillQty * source.getAveragePrice();
    FilledQty = source.FillQty;
    Price = source.getAveragePrice();

    double amount = double(Price) * FilledQty;
    // With this flag and an average price of practically zero, the fees are based on the stop
    // price: 1000 filled at a stop price of 20 gives an amount of 20000. MyTradeValue keeps the
    // average price.
    if ((OrderFlags & 0x200) && double(Price) < 1e-7)
        amount = double(StopPrice) * FilledQty;

    if (m_calculator) {
        m_calculator->calcCommissionNFee(*this, m_fee, amount, -1, -1, true);
    } else {
        // Clears the fees an earlier assign may have left.
        m_fee = tolvFee();
    }
    // The totals restart from this one order, so whatever was summed into them before is lost on
    // each assign.
    SingleCommission = m_fee.Commission;
    TotalCommission = m_fee.Commission;
    TransCost = m_fee.TotalFee;
    TotalCost = m_fee.TotalFee;
    TotalTradeValue = MyTradeValue;

    // Hooked once per object. Without a price source m_hooked stays false, and the next assign
    // tries again.
    if (!m_hooked) {
        if (TChargePriceSource *prices = TChargePriceSource::GetInstance()) {
            m_hookedSymbol = GetSymbol();
            if (!prices->staticHasData(m_hookedSymbol)) {
                prices->watchStatic(m_hookedSymbol, this, [this](int state) { ProcessUpdate(state); });
                m_watchingStatic = true;
            }
            prices->watchStampDuty(m_hookedSymbol, this, [this](void *data) { StampDutyUpdate(data); });
            m_hooked = true;
        }
    }
}

void TOrderStatData::ProcessUpdate(int state)
{
    // The static watch ends at its first call, whatever the state. m_hooked stays set, so Unhook
    // still ends the stamp duty watch.
    if (m_watchingStatic) {
        if (TChargePriceSource *prices = TChargePriceSource::GetInstance())
            prices->unwatchStatic(m_hookedSymbol, this);
        m_watchingStatic = false;
    }
    if ((state == 1 || state == 3) && OnUpdateEvent)
        OnUpdateEvent(this);
}

void TOrderStatData::StampDutyUpdate(void *data)
{
    if (data && OnUpdateEvent)
        OnUpdateEvent(this);
}

// Money paid out is negative. A trade value of 10000 with commission 50 and cost 20 gives -10070
// for side 0 and 9930 for side 1; other sides give 0.
double TOrderStatData::NetOf(double tradeValue, double commission, double cost) const
{
    if (Side == 0)
        return -tradeValue - commission - cost;
    if (Side == 1)
        return tradeValue - commission - cost;
    return 0;
}

TBaseAmount TOrderStatData::Ratio() const
{
    TChargePriceSource *prices = TChargePriceSource::GetInstance();
    // Without a price source the ratio is 1 but marked unknown: the getters still return numbers,
    // while the properties built on them come out empty.
    return prices ? prices->currencyRatio(Currency) : TBaseAmount{1, false};
}

double TOrderStatData::getNetAmt() const
{
    return NetOf(MyTradeValue, SingleCommission, TransCost);
}

TBaseAmount TOrderStatData::GetHKDTradeValue() const
{
    return Scaled(Ratio(), MyTradeValue);
}

TBaseAmount TOrderStatData::getHKDNetAmt() const
{
    const TBaseAmount value = GetHKDTradeValue();
    return {NetOf(value.Value, SingleCommission, TransCost), value.RatioKnown};
}

TBaseAmount TOrderStatData::getHKDDebit() const
{
    return Debit(getHKDNetAmt());
}

TBaseAmount TOrderStatData::getHKDCredit() const
{
    return Credit(getHKDNetAmt());
}

TBaseAmount TOrderStatData::GetTotalHKDTradeValue() const
{
    return Scaled(Ratio(), TotalTradeValue);
}

TBaseAmount TOrderStatData::getTotalNetAmt() const
{
    const TBaseAmount value = GetTotalHKDTradeValue();
    return {NetOf(value.Value, TotalCommission, TotalCost), value.RatioKnown};
}

TBaseAmount TOrderStatData::getTotalDebit() const
{
    return Debit(getTotalNetAmt());
}

TBaseAmount TOrderStatData::getTotalCredit() const
{
    return Credit(getTotalNetAmt());
}

const TPropertyTable<TOrderStatData> &TOrderStatData::Properties()
{
    static const TPropertyTable<TOrderStatData> table = [] {
        using R = TOrderStatData;
        // Starts from the base order's table, so its properties stay available beside the ones
        // added here.
        TPropertyTable<R> t(TtolvOrder::Properties());
        // Captured by value below, since this local is gone once the table is built.
        const auto feeDependent = [](R &r, double value) { return r.feesKnown() ? QVariant(value) : QVariant(); };
        t.add(QStringLiteral("MyTradeValue"), [](R &r) { return QVariant(r.MyTradeValue); })
            .add(QStringLiteral("Debit"), [feeDependent](R &r) { return feeDependent(r, r.getDebit()); })
            .add(QStringLiteral("Credit"), [feeDependent](R &r) { return feeDependent(r, r.getCredit()); })
            .add(QStringLiteral("NetAmount"), [feeDependent](R &r) { return feeDependent(r, r.getNetAmt()); })
            .add(QStringLiteral("SingleCommission"),
                 [feeDependent](R &r) { return feeDependent(r, r.SingleCommission); })
            .add(QStringLiteral("TransCost"), [feeDependent](R &r) { return feeDependent(r, r.TransCost); })
            .add(QStringLiteral("HKDTradeValue"), [](R &r) { return Known(r.GetHKDTradeValue()); })
            .add(QStringLiteral("HKDDebit"), [](R &r) { return Known(r.getHKDDebit(), r.feesKnown()); })
            .add(QStringLiteral("HKDCredit"), [](R &r) { return Known(r.getHKDCredit(), r.feesKnown()); })
            .add(QStringLiteral("HKDNetAmount"), [](R &r) { return Known(r.getHKDNetAmt(), r.feesKnown()); })
            .add(QStringLiteral("totalNetAmt"), [](R &r) { return Known(r.getTotalNetAmt(), r.feesKnown()); })
            .add(QStringLiteral("totalDebit"), [](R &r) { return Known(r.getTotalDebit(), r.feesKnown()); })
            .add(QStringLiteral("totalCredit"), [](R &r) { return Known(r.getTotalCredit(), r.feesKnown()); })
            .add(QStringLiteral("totalHKDTradeValue"), [](R &r) { return Known(r.GetTotalHKDTradeValue()); });
        return t;
    }();
    return table;
}
