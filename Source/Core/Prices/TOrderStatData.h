#pragma once
// An order book row: a client order with what it costs or brings in (trade
// value, commission, transaction costs, net amount, debit and credit) in
// the order's currency and in the base currency, recomputed whenever the
// order book assigns an order to it.
//
// It publishes its amounts by name beside the order's properties. The
// formatter's order texts go by the exact record class, so a row (like the
// trade row below) gets none: the order book formats the orders themselves
// and reads a row's amounts by name. A base-currency amount whose
// currency ratio is not known, and every amount that depends on fees that
// could not be calculated, reads as not available (empty cell) instead of
// a wrong number.
#include "Source/Core/Prices/TChargePriceSource.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Prices/tolvCharge.h"

#include <algorithm>
#include <cmath>
#include <functional>

class TcomfeeCalculator;

class TOrderStatData : public TtolvOrder
{
public:
    // Takes the installed calculator (TcomfeeCalculator::GetInstance).
    TOrderStatData();
    explicit TOrderStatData(TcomfeeCalculator *calculator);
    ~TOrderStatData() override;

    static const TPropertyTable<TOrderStatData> &Properties();
    TRecordClass recordClass() const override { return TRecordClass::Other; }
    bool readProperty(const QString &name, QVariant &value) override { return Properties().read(*this, name, value); }

    // Copies the order (without its market data) and recomputes every
    // amount; the first time it also starts watching the symbol's static
    // data and stamp-duty setting (OnUpdateEvent).
    void assign(const TtolvOrder &source);

    // Order currency.
    double getNetAmt() const;
    double getDebit() const { return std::abs(std::min(getNetAmt(), 0.0)); }
    double getCredit() const { return std::abs(std::max(getNetAmt(), 0.0)); }
    // Base currency.
    TBaseAmount GetHKDTradeValue() const;
    TBaseAmount getHKDNetAmt() const;
    TBaseAmount getHKDDebit() const;
    TBaseAmount getHKDCredit() const;
    TBaseAmount GetTotalHKDTradeValue() const;
    TBaseAmount getTotalNetAmt() const;
    TBaseAmount getTotalDebit() const;
    TBaseAmount getTotalCredit() const;
    // False when the last calculation had no currency ratio.
    bool feesKnown() const { return m_fee.RatioKnown; }
    const tolvFee &fee() const { return m_fee; }

    // The symbol's static data arrived (state 1 or 3) or its stamp-duty
    // setting changed: the order book reassigns and repaints.
    void ProcessUpdate(int state);
    void StampDutyUpdate(void *data);
    std::function<void(TOrderStatData *)> OnUpdateEvent;

    double MyTradeValue = 0; // filled quantity x average fill price
    double SingleCommission = 0;
    double TransCost = 0;
    double FilledQty = 0;
    double TotalTradeValue = 0;
    double TotalCommission = 0;
    double TotalCost = 0;

private:
    double NetOf(double tradeValue, double commission, double cost) const;
    TBaseAmount Ratio() const;
    void Unhook();

    TcomfeeCalculator *m_calculator;
    tolvFee m_fee;
    bool m_hooked = false;
    bool m_watchingStatic = false;
    TSymbol m_hookedSymbol;
};

// A trade row of the order book; no behaviour of its own.
class TTradeStatData : public TtolvTrade
{
public:
    TRecordClass recordClass() const override { return TRecordClass::Other; }
};
