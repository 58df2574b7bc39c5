#pragma once
// The order features of the Hong Kong futures exchange: besides the on/off
// features, the stop price, open/close and principal type, which are the
// order's own fields read and written in place.
#include "rv7pack/TmarketInfo.h"

namespace rv7pack {

class HKFEinfo : public TmarketInfo
{
    Q_OBJECT
    Q_PROPERTY(double WStop_Price READ getStoppx WRITE setStoppx)
    Q_PROPERTY(double RStop_Price READ getStoppx)
    Q_PROPERTY(int WOpen_Close READ getOC WRITE setOC)
    Q_PROPERTY(int ROpen_Close READ getOC)
    Q_PROPERTY(int WPrincipal_Type READ getPrinType WRITE setPrinType)
    Q_PROPERTY(int RPrincipal_Type READ getPrinType)
    Q_PROPERTY(bool WManual MEMBER Manual)
    Q_PROPERTY(bool WAO MEMBER AO)
    Q_PROPERTY(bool WFOK MEMBER FOK)
    Q_PROPERTY(bool WFAK MEMBER FAK)
    Q_PROPERTY(bool WSTOP_LIMIT MEMBER StopLimit)
    Q_PROPERTY(bool RManual READ getManual)
    Q_PROPERTY(bool RAO READ getAO)
    Q_PROPERTY(bool RFOK READ getFOK)
    Q_PROPERTY(bool RFAK READ getFAK)
    Q_PROPERTY(bool RSTOP_LIMIT MEMBER StopLimit)

public:
    // Bound to the order, with syncIn run.
    explicit HKFEinfo(TtolvOrder *order);

    void syncIn() override;
    void syncOut() override;
    std::unique_ptr<TmarketInfo> createObject(TtolvOrder *order) const override;
    // Writes the source order's stop price, open/close and principal type
    // into the target order and copies every on/off feature but stop limit.
    std::unique_ptr<TmarketInfo> deepCopy(const TmarketInfo *source, TtolvOrder *order) const override;
    bool isEntitle(const QString &name, const TEntitlement &entitlements) const override;

    // The order's stop price (tag 41), open/close (12) and principal type (46).
    double getStoppx() const;
    void setStoppx(double price);
    int getOC() const;
    void setOC(int value);
    int getPrinType() const;
    void setPrinType(int value);

    bool getManual() const { return Manual; }
    bool getAO() const { return AO; }
    bool getFOK() const { return FOK; }
    bool getFAK() const { return FAK; }

    TOrderInstruct AO = false;
    TOrderInstruct Manual = false;
    TOrderInstruct FOK = false;
    TOrderInstruct FAK = false;
    TOrderInstruct StopLimit = false;
};

} // namespace rv7pack
