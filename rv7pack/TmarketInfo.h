#pragma once
// What an order's exchange offers of the optional order features, and
// whether a user may use each of them.
//
// Each market class exposes every feature twice as a Qt property: a writable
// one named "W..." and a read-only "R..." view of the same value. A form
// lists an object's properties by name, shows a control per "W" feature,
// asks isEntitle with that name whether the control may be enabled, writes
// the user's choices through the properties and calls syncOut to put them
// into the order.
//
// An object borrows the order it describes and must not outlive it.
#include <QObject>
#include <QString>

#include <initializer_list>
#include <memory>

class TtolvOrder;

namespace rv7pack {

class TEntitlement;

// An on/off order feature.
using TOrderInstruct = bool;

// Bits of the order's option flags (tag 40) the market tables read and write.
namespace OrderFeatureBits {
constexpr qint32 BitManual = 0x20;
constexpr qint32 BitFAK = 0x80;
constexpr qint32 BitFOK = 0x100;
constexpr qint32 BitAO = 0x200;
constexpr qint32 BitEnhancedOrder = 0x400;
constexpr qint32 BitStopLimit = 0x800;
constexpr qint32 BitOddLotTrade = 0x20000;
constexpr qint32 BitGoodTillWeek = 0x100000;
// The low five bits hold the order-type code.
constexpr qint32 OrderTypeMask = 0x1F;
constexpr qint32 MarketOrderType = 1;
constexpr qint32 OddLotType = 3;
} // namespace OrderFeatureBits

class TmarketInfo : public QObject
{
    Q_OBJECT
public:
    ~TmarketInfo() override;

    TtolvOrder *Order() const { return m_order; }

    // Order to object: features found in the order are turned on; nothing is
    // turned off, so a fresh object starts with every feature off.
    virtual void syncIn() = 0;
    // Object to order: features that are on are added to the order; nothing
    // is cleared.
    virtual void syncOut() = 0;
    // A new object of the same class bound to the order (syncIn has run).
    virtual std::unique_ptr<TmarketInfo> createObject(TtolvOrder *order) const = 0;
    // A new object of this class bound to the order, with the source's
    // feature values; nullptr when the source is of another class.
    virtual std::unique_ptr<TmarketInfo> deepCopy(const TmarketInfo *source, TtolvOrder *order) const = 0;
    // Whether a holder of the set may use the feature of that "W" property
    // name; the empty name asks about the market itself.
    virtual bool isEntitle(const QString &name, const TEntitlement &entitlements) const = 0;

protected:
    explicit TmarketInfo(TtolvOrder *order);

    // One row of a class's entitlement table: the "W" property name (exact)
    // and the key it needs; a null key means always allowed.
    struct EntitleRow {
        const char *Name;
        const char *Key;
    };
    // The row of that name decides; a name without a row is refused.
    static bool EntitleByTable(const QString &name, const TEntitlement &entitlements,
                               std::initializer_list<EntitleRow> rows);

    TtolvOrder *m_order;
};

// Process-wide: false when the package starts and never set by it. When
// true, an order of an exchange without its own table gets the SEHK one.
extern bool GobalMarket;

// The market object for the order, its class chosen by the exchange code
// (case matters) and, on SEHK, the odd-lot trade bits; the caller owns it.
std::unique_ptr<TmarketInfo> MarketInfoFactory(TtolvOrder *order);

} // namespace rv7pack
