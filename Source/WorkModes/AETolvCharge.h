#pragma once
// Commission and fee parameters of AE-Mode: asked of the trading server
// ("LoadCommission", "LoadFee") when a record is first asked for. The
// values arrive later; each reply fills its record and fires
// "CommissionNFee" with the reply (also a reply that matches no record), so
// that listeners read the records again.
#include "Source/Core/Prices/tolvCharge.h"

#include <QPointer>

class orderITS;
class TAttrObject;

class AETolvCharge : public tolvCharge
{
public:
    // Takes the replies of the installed trading-server client (none: the
    // records stay at zero).
    AETolvCharge();
    explicit AETolvCharge(orderITS *its);
    ~AETolvCharge() override;

    void HandleQueryCommission(const TAttrObject &reply);
    void HandleQueryFee(const TAttrObject &reply);

protected:
    void loadCommissionParameter(tolvCommission &commission) override;
    void loadFeeParameter(tolvAcctFee &fee) override;

private:
    QPointer<orderITS> m_its;
};
