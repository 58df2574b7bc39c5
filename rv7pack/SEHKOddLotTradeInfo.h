#pragma once
// An SEHK odd-lot trade order: its counterparty broker and reference number
// are the order's own fields, read and written in place. Every feature is
// open to every user.
#include "rv7pack/TmarketInfo.h"

namespace rv7pack {

class SEHKOddLotTradeInfo : public TmarketInfo
{
    Q_OBJECT
    Q_PROPERTY(QString RRefNum READ GetRefNum)
    Q_PROPERTY(QString RBroker READ GetBroker)
    Q_PROPERTY(QString WRefNum READ GetRefNum WRITE SetRefNum)
    Q_PROPERTY(QString WBroker READ GetBroker WRITE SetBroker)

public:
    explicit SEHKOddLotTradeInfo(TtolvOrder *order);

    // The values live in the order: nothing to move either way.
    void syncIn() override {}
    void syncOut() override {}
    std::unique_ptr<TmarketInfo> createObject(TtolvOrder *order) const override;
    // Writes the source order's reference number and broker into the target.
    std::unique_ptr<TmarketInfo> deepCopy(const TmarketInfo *source, TtolvOrder *order) const override;
    bool isEntitle(const QString &, const TEntitlement &) const override { return true; }

    // The order's reference number (tag 15) and counterparty broker (45).
    QString GetRefNum() const;
    void SetRefNum(const QString &value);
    QString GetBroker() const;
    void SetBroker(const QString &value);
};

} // namespace rv7pack
