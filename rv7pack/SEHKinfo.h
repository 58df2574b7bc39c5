#pragma once
// The order features of the Hong Kong stock exchange (and of every market
// without its own table while GobalMarket is on).
#include "rv7pack/TmarketInfo.h"

namespace rv7pack {

class SEHKinfo : public TmarketInfo
{
    Q_OBJECT
    Q_PROPERTY(double WStop_Price READ getStoppx WRITE setStoppx)
    Q_PROPERTY(double RStop_Price READ getStoppx)
    Q_PROPERTY(bool WSTOP_LIMIT MEMBER StopLimit)
    Q_PROPERTY(bool WManual MEMBER Manual)
    Q_PROPERTY(bool WOddlot MEMBER Oddlot)
    Q_PROPERTY(bool WShort_Sell MEMBER ShortSell)
    Q_PROPERTY(bool WFOK MEMBER FOK)
    Q_PROPERTY(bool WFAK MEMBER FAK)
    Q_PROPERTY(bool WAO MEMBER AO)
    Q_PROPERTY(bool WEnhancedOrder MEMBER EnhancedOrder)
    Q_PROPERTY(bool WGoodtillWeek MEMBER GoodtillWeek)
    Q_PROPERTY(bool WMarketorder MEMBER Marketorder)
    Q_PROPERTY(bool RManual READ getManual)
    Q_PROPERTY(bool ROddlot READ getOddlot)
    Q_PROPERTY(bool RShort_Sell READ getShortSell)
    Q_PROPERTY(bool RFOK READ getFOK)
    Q_PROPERTY(bool RFAK READ getFAK)
    Q_PROPERTY(bool RAO READ getAO)
    Q_PROPERTY(bool REnhancedOrder READ getEnhancedOrder)
    Q_PROPERTY(bool RGoodtillWeek READ getGoodtillWeek)
    Q_PROPERTY(bool RMarketorder READ getMarketorder)

public:
    // Bound to the order, with syncIn run.
    explicit SEHKinfo(TtolvOrder *order);

    void syncIn() override;
    // The market order and odd lot features set the order-type code (the
    // low five bits) rather than adding bits to it; a short sell sets the
    // short-sell type by side: 3 for a buy, 1 for a sell, unchanged for any
    // other side.
    void syncOut() override;
    std::unique_ptr<TmarketInfo> createObject(TtolvOrder *order) const override;
    // Every feature but stop limit, which keeps what the target order says.
    std::unique_ptr<TmarketInfo> deepCopy(const TmarketInfo *source, TtolvOrder *order) const override;
    bool isEntitle(const QString &name, const TEntitlement &entitlements) const override;

    // The order's stop price (tag 41).
    double getStoppx() const;
    void setStoppx(double price);

    bool getManual() const { return Manual; }
    bool getOddlot() const { return Oddlot; }
    bool getShortSell() const { return ShortSell; }
    bool getFOK() const { return FOK; }
    bool getFAK() const { return FAK; }
    bool getAO() const { return AO; }
    bool getEnhancedOrder() const { return EnhancedOrder; }
    bool getGoodtillWeek() const { return GoodtillWeek; }
    bool getMarketorder() const { return Marketorder; }

    TOrderInstruct Manual = false;
    TOrderInstruct Oddlot = false;
    TOrderInstruct ShortSell = false;
    TOrderInstruct StopLimit = false;
    TOrderInstruct FOK = false;
    TOrderInstruct FAK = false;
    TOrderInstruct AO = false;
    TOrderInstruct EnhancedOrder = false;
    TOrderInstruct GoodtillWeek = false;
    TOrderInstruct Marketorder = false;
};

} // namespace rv7pack
