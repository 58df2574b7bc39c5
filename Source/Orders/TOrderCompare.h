#pragma once
// Compares two records of the order book (orders, exchange orders or
// trades) by one field, named by a field id ("RRemain"), a property name or
// a numeric tag, for the sorting of child rows and the placement of changed
// orders. Every comparison is negative when a stands before b in ascending
// order, 0 when equal, positive after: quantities and prices by their sign,
// texts ordinally (code unit by code unit, letter case counting). A field
// without a rule compares as equal. One instance serves the program.
#include <QString>

#include <memory>

class TFormatter;
class TexchOrder;
class TtolvOrder;
class TtolvTrade;

class TOrderCompare
{
public:
    // The program's comparer, made on first use with the "Preference"
    // "Language".
    static TOrderCompare &Instance();

    // 1 English, 2 traditional Chinese, 3 simplified Chinese: the language
    // of the symbol names compared.
    explicit TOrderCompare(int language);
    ~TOrderCompare();
    TOrderCompare(const TOrderCompare &) = delete;
    TOrderCompare &operator=(const TOrderCompare &) = delete;

    int Language() const { return m_language; }
    // Fully filled open-end orders show (and sort) as completed.
    void SetOpenEndShowComp(bool on) { m_openEndShowComp = on; }
    bool OpenEndShowComp() const { return m_openEndShowComp; }

    // By field id: the id without its first character, upper-cased, picks
    // the rule ("RRemain" and "rRemain" alike).
    int OrderCompare(TtolvOrder *a, TtolvOrder *b, const QString &fieldId);
    // The rule a field id picks, found once for many comparisons by the
    // same field (a placement compares one order with several).
    struct TRule {
        enum TKind { OrderTag, ExchTag, ExeTime, SymbolName, AcctName, UserName, Formatted };
        TKind Kind = Formatted;
        int Tag = 0;
        QString FieldId;
    };
    static TRule RuleOf(const QString &fieldId);
    // The same as by the rule's field id.
    int OrderCompare(TtolvOrder *a, TtolvOrder *b, const TRule &rule);
    // Whether the rule compares a number (a price or a quantity). Then
    // OrderCompare(a, b, rule) is the sign of NumberOf(a) against
    // NumberOf(b), so a placement can keep each listed order's number
    // instead of reading the order again at every step of its search.
    static bool ComparesNumber(const TRule &rule);
    // Extended precision holds every price and every 64-bit quantity exactly.
    static long double NumberOf(const TtolvOrder *order, const TRule &rule);
    // Tag 35 remaining quantity, 400 order source; other tags equal.
    int OrderCompare(TtolvOrder *a, TtolvOrder *b, int tag);
    // Orders or exchange orders, by field id or by tag.
    int ExchOrderCompare(TexchOrder *a, TexchOrder *b, const QString &fieldId);
    int ExchOrderCompare(TexchOrder *a, TexchOrder *b, int tag);
    // Trades by tag, or by property name (compared exactly).
    int TradeCompare(TtolvTrade *a, TtolvTrade *b, int tag);
    int TradeCompareProp(TtolvTrade *a, TtolvTrade *b, const QString &propName);
    // The names of the two records' accounts and users (empty when unknown).
    int CompareAcctName(TexchOrder *a, TexchOrder *b);
    int CompareUserName(TexchOrder *a, TexchOrder *b);

private:
    QString SymbolName(const QString &symbol) const;
    TFormatter &Formatter();

    int m_language;
    bool m_openEndShowComp = false;
    std::unique_ptr<TFormatter> m_formatter;
};
