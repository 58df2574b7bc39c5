#pragma once
// One field condition of an order book filter: a field key ("RSymbol",
// "RAccount", ...) and the value the user typed. The value is cut,
// upper-cased, encoded and read once, when the condition is made; rows are
// then matched against the prepared form, since every load and every update
// of a view asks each row.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TexchOrder;
class TtolvOrder;
class TtolvTrade;

// The logged-in user's approval limit bounds; a negative bound is none.
struct TApprovalBounds {
    double Lower = -1;
    double Upper = -1;
};

class TFilterCondition
{
public:
    TFilterCondition() = default;
    TFilterCondition(const QString &key, const QString &value);

    const QString &Key() const { return m_key; }
    const QString &Value() const { return m_value; }
    // Without a key or a value the condition holds for every row.
    bool IsBlank() const { return m_key.isEmpty() || m_value.isEmpty(); }

    // Key "RAllocate" decides some orders before any comparison: true when
    // this one is decided that way (the answer is then the filter's sense).
    bool DecidesAllocation(const TtolvOrder &order) const;
    // Whether the order's field matches the value, before any "<>" turns it
    // round; false for a key without a comparison.
    bool MatchOrder(const TtolvOrder &order, const TApprovalBounds &bounds) const;
    // The reduced conditions of exchange orders and trades: true for a
    // blank condition; "<>" never applies to them.
    bool MatchExchOrder(const TexchOrder &exchOrder) const;
    bool MatchTrade(const TtolvTrade &trade) const;

    // Side word to side code: 0 buy or withdraw, 1 sell or deposit, -1 none.
    static int convertBS(const QString &text);
    // A multi filter value stores its commas as "~".
    static QString getFFilterValue(const QString &text);
    // The date and time texts of order rows and filters, read with fixed
    // patterns ("yyyy-mm-dd", "hh:nn:ss") whatever the process settings.
    static bool ReadDateTime(const QString &text, QDateTime &result);
    // An order of a split ("SPT:0" or "SPT:1" in its reference) shows only
    // under a condition.
    static bool IsSplitLeg(const TtolvOrder &order);

private:
    enum class TKind {
        None, Symbol, Account, ExeTime, Side, User, Source, Remark, Approval, ApprovalId, Allocate, RefId,
        OrderNo, Date, DestBroker, Product, Exchange, Instruct
    };

    bool InExact(const QString &field) const;
    bool InSymbolPrefixes(const QString &symbol) const;
    bool InSides(int side) const;
    bool InRemarkWords(const QString &remark) const;
    bool AtOrAfter(const QString &rowText) const;
    bool InSources(const QString &source) const;
    bool MatchAccount(const TtolvOrder &order) const;
    bool MatchInstruct(const TtolvOrder &order) const;
    bool MatchApproval(const TtolvOrder &order, const TApprovalBounds &bounds) const;

    QString m_key;
    QString m_value;
    TKind m_kind = TKind::None;
    // Upper-cased pieces: the exact list (of the encoded value for
    // "RRef_ID"), or the source names.
    QSet<QString> m_exact;
    QStringList m_prefixes;
    QSet<int> m_sides;
    QStringList m_words;
    // At or after: nothing to compare (every row passes) without a start.
    std::optional<QDateTime> m_start;
    bool m_noStartPieces = false;
    std::optional<qint32> m_number;
    // Instruction code: "&" operator and its items.
    bool m_allTests = false;
    QStringList m_items;
};
