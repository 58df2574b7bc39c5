#pragma once
// What the order store tells its listeners after a merge: which kind of
// record changed, the stored record, and whether it is new, updated or
// removed. Listeners take this typed notice instead of an untyped pointer,
// and name the kinds they care about when they register, so that a trade
// never reaches a listener of orders only.
//
// The record is the stored object (the store owns it). For a removal it is
// still alive during the call, already out of the store's tables; it must
// not be kept. Orders the store lets go of together (a user's orders) are
// all out of its tables before the first notice and stay alive until the
// last one; each notice says how many of them are still to be told, so a
// listener may do its work once, at the last.
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"

#include <cstdint>
#include <functional>

enum class TStoreRecordKind : std::uint8_t { Order = 1, ExchOrder = 2, Trade = 4 };
enum class TStoreChangeKind : std::uint8_t { New, Updated, Removed };

// A set of record kinds, for registrations.
class TStoreKinds
{
public:
    constexpr TStoreKinds() = default;
    constexpr TStoreKinds(TStoreRecordKind kind) : m_bits(std::uint8_t(kind)) {}
    static constexpr TStoreKinds All() { return TStoreKinds(7); }
    constexpr TStoreKinds operator|(TStoreKinds other) const { return TStoreKinds(std::uint8_t(m_bits | other.m_bits)); }
    constexpr bool Has(TStoreRecordKind kind) const { return (m_bits & std::uint8_t(kind)) != 0; }

private:
    constexpr explicit TStoreKinds(std::uint8_t bits) : m_bits(bits) {}
    std::uint8_t m_bits = 0;
};

constexpr TStoreKinds operator|(TStoreRecordKind a, TStoreRecordKind b)
{
    return TStoreKinds(a) | TStoreKinds(b);
}

class TOrderStoreChange
{
public:
    TOrderStoreChange(TtolvOrder *order, TStoreChangeKind what, int removalsToFollow = 0)
        : m_kind(TStoreRecordKind::Order), m_what(what), m_record(order), m_order(order),
          m_removalsToFollow(removalsToFollow)
    {
    }
    TOrderStoreChange(TexchOrder *exchOrder, TStoreChangeKind what)
        : m_kind(TStoreRecordKind::ExchOrder), m_what(what), m_record(exchOrder), m_exchOrder(exchOrder)
    {
    }
    TOrderStoreChange(TtolvTrade *trade, TStoreChangeKind what)
        : m_kind(TStoreRecordKind::Trade), m_what(what), m_record(trade), m_trade(trade)
    {
    }

    TStoreRecordKind Kind() const { return m_kind; }
    TStoreChangeKind What() const { return m_what; }
    TPublishedRecord *Record() const { return m_record; }
    // The record as its kind; nullptr for any other kind.
    TtolvOrder *Order() const { return m_order; }
    TexchOrder *ExchOrder() const { return m_exchOrder; }
    TtolvTrade *Trade() const { return m_trade; }
    // For a removal: how many removals of the same take follow this one
    // (0 for the last, and for anything else).
    int RemovalsToFollow() const { return m_removalsToFollow; }

private:
    TStoreRecordKind m_kind;
    TStoreChangeKind m_what;
    TPublishedRecord *m_record = nullptr;
    TtolvOrder *m_order = nullptr;
    TexchOrder *m_exchOrder = nullptr;
    TtolvTrade *m_trade = nullptr;
    int m_removalsToFollow = 0;
};

using TOrderStoreListener = std::function<void(const TOrderStoreChange &change)>;
