#pragma once
// The order states and account kinds an order book view may show, their
// codes in a stored filter text ("INAC", "COMP", ...) and the set of them a
// view has chosen.
#include <QString>

#include <functional>

enum TFilterType : int {
    ftInactive,
    ftComplete,
    ftCancel,
    ftPartial,
    ftPend,
    ftSplit,
    ftConfirm,
    ftReject,
    ftQueueing,
    ftPartCancel,
    ftPartialReject,
    ftAppr,
    ftSord,
    ftAlloc,
    ftDone,
    ftMember,
    ftClient,
};

inline constexpr int kFilterTypeCount = ftClient + 1;

// A set of filter types, bit n standing for the type of ordinal n.
class TFilterTypes
{
public:
    constexpr TFilterTypes() = default;
    constexpr TFilterTypes(TFilterType type) : m_mask(Bit(type)) {}
    static constexpr TFilterTypes FromMask(quint32 mask)
    {
        TFilterTypes t;
        t.m_mask = mask & ((1u << kFilterTypeCount) - 1);
        return t;
    }

    constexpr bool contains(TFilterType type) const { return (m_mask & Bit(type)) != 0; }
    constexpr bool isEmpty() const { return m_mask == 0; }
    constexpr quint32 mask() const { return m_mask; }
    constexpr TFilterTypes &operator|=(TFilterTypes other)
    {
        m_mask |= other.m_mask;
        return *this;
    }
    friend constexpr TFilterTypes operator|(TFilterTypes a, TFilterTypes b) { return a |= b; }
    friend constexpr bool operator==(TFilterTypes a, TFilterTypes b) { return a.m_mask == b.m_mask; }

private:
    static constexpr quint32 Bit(TFilterType type) { return 1u << int(type); }
    quint32 m_mask = 0;
};

// The code of a type in a filter text; empty for ftSplit, which has none.
QString FilterTypeCode(TFilterType type);

// (chosen types, field key, field value): what a view announces when its
// filter changes.
using TFilterActionEvent = std::function<void(TFilterTypes, const QString &, const QString &)>;
