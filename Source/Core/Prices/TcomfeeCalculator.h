#pragma once
// Commission and transaction costs (stamp duty, levy, clearing fee) of one
// order and amount, from the parameters of the charge model and the price
// object of the order's symbol. Monetary results are in the base currency.
#include "Source/Core/Prices/tolvCharge.h"

class TChargePriceSource;
class TtolvOrder;

class TcomfeeCalculator
{
public:
    // Binds the charge model installed at this moment (nullptr: none, and
    // every parameter counts as 0).
    TcomfeeCalculator();
    explicit TcomfeeCalculator(tolvCharge *charge);

    // The installed calculator (borrowed); nullptr before one is installed.
    static TcomfeeCalculator *GetInstance();
    static void SetInstance(TcomfeeCalculator *calculator);

    // Set ("CLIENT APP" "ComFeeCalculate" beginning with Y): commission and
    // costs come from the order's options "402" and "netFee" as they stand.
    bool ComFeeCalculate = false;

    // Fills result for the order and amount (in the order's currency).
    // rate and minCommission above -1 replace the stored commission
    // parameters (and stay in the record).
    void calcCommissionNFee(const TtolvOrder &order, tolvFee &result, double amount, double rate,
                            double minCommission, bool applyMinimum);

    // Value to whole cents, halves to the even cent.
    static double roundToCents(double value);

    tolvCharge *charge() const { return m_charge; }

private:
    tolvCharge *m_charge;
};
