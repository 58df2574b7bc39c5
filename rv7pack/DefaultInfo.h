#pragma once
// The order features every market offers: manual, stop limit, FOK and FAK.
#include "rv7pack/TmarketInfo.h"

namespace rv7pack {

class DefaultInfo : public TmarketInfo
{
    Q_OBJECT
    Q_PROPERTY(double WStop_Price READ getStoppx WRITE setStoppx)
    Q_PROPERTY(bool WManual MEMBER Manual)
    Q_PROPERTY(bool WFOK MEMBER FOK)
    Q_PROPERTY(bool WFAK MEMBER FAK)
    Q_PROPERTY(bool WSTOP_LIMIT MEMBER StopLimit)
    Q_PROPERTY(bool RFOK READ getFOK)
    Q_PROPERTY(bool RFAK READ getFAK)
    Q_PROPERTY(bool RSTOP_LIMIT MEMBER StopLimit)

public:
    // Bound to the order, with syncIn run.
    explicit DefaultInfo(TtolvOrder *order);

    void syncIn() override;
    void syncOut() override;
    std::unique_ptr<TmarketInfo> createObject(TtolvOrder *order) const override;
    // Manual, FOK and FAK; stop limit keeps what the target order says.
    std::unique_ptr<TmarketInfo> deepCopy(const TmarketInfo *source, TtolvOrder *order) const override;
    bool isEntitle(const QString &name, const TEntitlement &entitlements) const override;

    // The order's stop price (tag 41).
    double getStoppx() const;
    void setStoppx(double price);

    bool getFOK() const { return FOK; }
    bool getFAK() const { return FAK; }

    TOrderInstruct Manual = false;
    TOrderInstruct StopLimit = false;
    TOrderInstruct FOK = false;
    TOrderInstruct FAK = false;
};

} // namespace rv7pack
