/*
 * Hands out commission and fee records, making each on first request and keeping it for later
 * ones, and passes change notices to listeners over one channel. Callers get pointers to the
 * stored records, so a change made through one is seen by the next caller.
 */
#include "Source/Core/Prices/tolvCharge.h"

#include "Source/Core/Records/TtolvOrder.h"

namespace {
tolvCharge *g_charge = nullptr;
}

tolvCharge *tolvCharge::GetInstance()
{
    return g_charge;
}

void tolvCharge::SetInstance(tolvCharge *charge)
{
    g_charge = charge;
}

tolvCommission *tolvCharge::ordCommisionOf(const TtolvOrder &order)
{
    // The source is part of the key even when CommissionByMarket is off, so an account then still
    // has one record per source, each with Market left unset.
    const QString key = order.Account + u'.' + order.OrderSource;
    if (tolvCommission *held = Commissions.GetItem(key))
        return held;
    auto made = std::make_unique<tolvCommission>();
    made->Account = order.Account;
    if (CommissionByMarket)
        made->Market = order.OrderSource;
    // Stored before loading, so that a loader that fires its listeners
    // (who may ask again) finds the record it is filling.
    tolvCommission *record = Commissions.Add(key, std::move(made));
    loadCommissionParameter(*record);
    return record;
}

tolvAcctFee *tolvCharge::feeof(const QString &account)
{
    if (tolvAcctFee *held = Fees.GetItem(account))
        return held;
    auto made = std::make_unique<tolvAcctFee>();
    made->Account = account;
    // Stored before loading for the same reason as the commission record.
    tolvAcctFee *record = Fees.Add(account, std::move(made));
    loadFeeParameter(*record);
    return record;
}

void tolvCharge::RegisterCommissionNFee(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(CommissionNFeeChannel(), std::move(callback), custom);
}

void tolvCharge::RemoveCommissionNFee(const void *custom)
{
    RemoveChannelizedCallback(CommissionNFeeChannel(), custom);
}

void tolvCharge::FireCommissionNFee(void *data)
{
    FireChannelizedEvent(CommissionNFeeChannel(), data);
}

// These two loaders change nothing, so a record that passes through them keeps its initial values.
void tolvCharge::loadCommissionParameter(tolvCommission &) {}

void tolvCharge::loadFeeParameter(tolvAcctFee &) {}
