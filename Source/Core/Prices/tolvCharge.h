#pragma once
// Commission and fee parameters per account (commission per account and
// market), loaded on first use by the variant of the work mode: the base
// class loads nothing, so a key without parameters keeps an empty record
// (all rates 0) and yields zero commission and fees.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

class TtolvOrder;

class tolvCommission
{
public:
    QString Account;
    QString Market; // empty when commission is kept per account only
    double CmsRate = 0; // applied to the base-currency amount
    double MinCms = 0;
};

class tolvAcctFee
{
public:
    QString Account;
    double StampR = 0; // per started thousand of amount
    double LevyR = 0;
    double CCASSR = 0;
    double CCASSmin = 0; // each used only when above 1e-7
    double CCASSmax = 0;
};

// The result of one calculation.
class tolvFee
{
public:
    double TradeAmount = 0; // in the base currency
    double Commission = 0;
    double StampFee = 0;
    double LevyFee = 0;
    double CCASSFee = 0;
    double TotalFee = 0; // the transaction costs counted for the order
    // False when the fees could not be worked out: the product's static
    // data or the amount's currency ratio was not known yet. The fees are
    // then 0 and not to be shown as base-currency amounts.
    bool RatioKnown = true;
};

class tolvCharge : public TChangeNotifier
{
public:
    tolvCharge() = default;
    ~tolvCharge() override = default;

    // The installed model (borrowed: the main window keeps the work mode's
    // variant alive); nullptr before one is installed.
    static tolvCharge *GetInstance();
    static void SetInstance(tolvCharge *charge);

    // The record under the order's account + "." + its order source (tag
    // 400), created and loaded on first use.
    tolvCommission *ordCommisionOf(const TtolvOrder &order);
    // The account's record, created and loaded on first use.
    tolvAcctFee *feeof(const QString &account);

    // Listeners of "CommissionNFee"; the loaders fire it once they have
    // filled a record.
    void RegisterCommissionNFee(void *custom, TChangeNotifyEvent callback);
    void RemoveCommissionNFee(const void *custom);
    void FireCommissionNFee(void *data);

    // Set: a new commission record carries the order's market, so that the
    // loader loads per market.
    bool CommissionByMarket = false;

    static QString CommissionNFeeChannel() { return QStringLiteral("CommissionNFee"); }

protected:
    // Fill a new record from the work mode's source; empty here.
    virtual void loadCommissionParameter(tolvCommission &commission);
    virtual void loadFeeParameter(tolvAcctFee &fee);
    // The records held, without making one (for loaders whose values arrive
    // later); nullptr when none.
    tolvCommission *FindCommission(const QString &key) const { return Commissions.GetItem(key); }
    tolvAcctFee *FindFee(const QString &account) const { return Fees.GetItem(account); }

private:
    TOwnedElHashList<tolvCommission> Commissions;
    TOwnedElHashList<tolvAcctFee> Fees;
};
