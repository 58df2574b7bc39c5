#include "Source/Views/Orders/TOrderBookSortCompare.h"

#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TOrderCompare.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/DateTimeFormat.h"

#include <array>
#include <charconv>
#include <type_traits>
#include <utility>

namespace {

TtolvOrder *OrderOf(const TOrderBookNode *node)
{
    // An order row always holds an order.
    return node && node->Kind == TOrderBookNode::Order ? static_cast<TtolvOrder *>(node->Record) : nullptr;
}

TexchOrder *ExchOf(const TOrderBookNode *node)
{
    return node ? dynamic_cast<TexchOrder *>(node->Record) : nullptr;
}

int Sign(double d)
{
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

bool Is(const QString &field, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TOrderBookSortCompare::TOrderBookSortCompare(TOrderBookCells *cells, TOrderBookSortState state, TAmount debitOrCredit)
    : m_cells(cells), m_state(std::move(state)), m_debitOrCredit(std::move(debitOrCredit)), m_timeFormat(TimeFormat())
{
}

platform::FormatSettings TOrderBookSortCompare::TimeFormat()
{
    platform::FormatSettings fs;
    fs.DateSeparator = u'-';
    fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.TimeSeparator = u':';
    fs.ShortTimeFormat = QStringLiteral("hh:nn:ss");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text without its commas as plain ASCII, when it is the cells' own
// number form: an optional minus, digits without a leading zero (a lone
// zero before the point aside), and with allowPoint one point between
// digits. False for anything else, which the general readers take.
bool PlainDigits(const QString &text, std::array<char, 40> &buffer, size_t &length, bool allowPoint)
{
    length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u',')
            continue;
        if (c > 0x7f || length == buffer.size())
            return false;
        buffer[length++] = char(c);
    }
    size_t at = length > 0 && buffer[0] == '-' ? 1 : 0;
    const size_t first = at;
    while (at < length && IsDigit(buffer[at]))
        ++at;
    const size_t whole = at - first;
    if (whole == 0 || (whole > 1 && buffer[first] == '0'))
        return false;
    if (at == length)
        return true;
    if (!allowPoint || buffer[at] != '.' || at + 1 == length)
        return false;
    for (++at; at < length; ++at)
        if (!IsDigit(buffer[at]))
            return false;
    return true;
}

// A cell's number: plain texts straight from their digits, anything else
// through Qt's readers without the commas.
template <typename T> T ReadNumber(const QString &text, bool &ok)
{
    std::array<char, 40> buffer;
    size_t length = 0;
    if (PlainDigits(text, buffer, length, std::is_floating_point_v<T>)) {
        T value = 0;
        const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + length, value);
        if (error == std::errc() && end == buffer.data() + length) {
            ok = true;
            return value;
        }
    }
    const QString digits = QString(text).remove(u',');
    T value = 0;
    if constexpr (std::is_floating_point_v<T>)
        value = digits.toDouble(&ok);
    else
        value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

double TOrderBookSortCompare::ReadReal(const QString &text, bool &ok)
{
    return ReadNumber<double>(text, ok);
}

qlonglong TOrderBookSortCompare::ReadWhole(const QString &text, bool &ok)
{
    return ReadNumber<qlonglong>(text, ok);
}

TOrderBookSortCompare::TRule TOrderBookSortCompare::RuleOf(const QString &field)
{
    if (Is(field, {"RQty", "RFill_Qty", "RRemain"}))
        return rWhole;
    if (Is(field, {"RPrice", "RFill_Price", "RCashIn", "RCashOut", "ROpenPrice", "RGainPrice", "RLossPrice"}))
        return rReal;
    if (Is(field, {"ROrder_Time", "ROrder_Date", "REXE_Time"}))
        return rTime;
    return rText;
}

TOrderBookSortCompare::TRule TOrderBookSortCompare::CachedRuleOf(const QString &field)
{
    for (const auto &[name, rule] : m_rules)
        if (name == field)
            return rule;
    const TRule rule = RuleOf(field);
    m_rules.emplace_back(field, rule);
    return rule;
}

const TOrderBookNodeSortKey &TOrderBookSortCompare::KeyOf(const TOrderBookNode *node, TtolvOrder *order,
                                                          const QString &field, TRule rule)
{
    size_t count = 0, current = 0;
    for (const TOrderBookNodeSortKey *known = node->SortKeys.get(); known && !known->Field.isNull(); ++known, ++count) {
        if (known->Version != node->Version)
            continue;
        if (known->Field == field)
            return *known;
        ++current;
    }
    TOrderBookNodeSortKey key;
    key.Field = field;
    key.Version = node->Version;
    key.Text = m_cells ? m_cells->GetCellStr(order, field).trimmed() : QString();
    bool ok = false;
    switch (rule) {
    case rWhole: {
        const qlonglong value = ReadWhole(key.Text, ok);
        key.Number = ok ? double(value) : 0;
        break;
    }
    case rReal: {
        // Prices show thousands commas ("1,200.000"); read as they stand
        // every price from a thousand up would count as 0.
        const double value = ReadReal(key.Text, ok);
        key.Number = ok ? value : 0;
        break;
    }
    case rTime: {
        // Days from the date-time epoch; an unreadable text is day 0.
        QDateTime when;
        if (!key.Text.isEmpty() && platform::TryStrToDateTime(key.Text, when, m_timeFormat))
            key.Number = double(QDate(1899, 12, 30).daysTo(when.date())) +
                         when.time().msecsSinceStartOfDay() / 86400000.0;
        break;
    }
    case rText: break;
    }
    if (field.isNull()) {
        // Not kept: a null field ends the row's keys.
        m_unkept = std::move(key);
        return m_unkept;
    }
    // The keys read at the row's current count, then the new one, then the
    // null field that ends them; keys of the cells before the row's last
    // change are dropped.
    auto kept = std::make_unique<TOrderBookNodeSortKey[]>(current + 2);
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        if (node->SortKeys[i].Version == node->Version)
            kept[at++] = std::move(node->SortKeys[i]);
    kept[at] = std::move(key);
    node->SortKeys = std::move(kept);
    return node->SortKeys[at];
}

int TOrderBookSortCompare::Orders(const TOrderBookNode *a, const TOrderBookNode *b, const QString &field)
{
    TtolvOrder *first = OrderOf(a);
    TtolvOrder *second = OrderOf(b);
    if (!first || !second || field.isEmpty())
        return 0;
    const TRule rule = CachedRuleOf(field);
    // By reference: the second look-up may add to b's keys, never to a's.
    const TOrderBookNodeSortKey &ka = KeyOf(a, first, field, rule);
    const TOrderBookNodeSortKey &kb = KeyOf(b, second, field, rule);
    // A column the edition has no text for (such as the user) would leave
    // every pair equal; the records themselves decide instead.
    if (ka.Text.isEmpty() && kb.Text.isEmpty())
        return TOrderCompare::Instance().OrderCompare(first, second, field);
    if (rule == rText)
        return Sign(ka.Text.compare(kb.Text));
    return Sign(ka.Number - kb.Number);
}

int TOrderBookSortCompare::Grid(const TOrderBookNode *a, const TOrderBookNode *b)
{
    const int r = Orders(a, b, m_state.Field);
    return m_state.Descending ? -r : r;
}

int TOrderBookSortCompare::Multi(const TOrderBookNode *a, const TOrderBookNode *b)
{
    if (!OrderOf(a) || !OrderOf(b))
        return 0;
    int r = 0;
    for (const QString &field : std::as_const(m_state.MultiFields))
        if ((r = Orders(a, b, field)) != 0)
            break;
    return m_state.MultiAscending ? r : -r;
}

int TOrderBookSortCompare::ChildOrder(const TOrderBookNode *a, const TOrderBookNode *b)
{
    TtolvOrder *first = OrderOf(a);
    TtolvOrder *second = OrderOf(b);
    if (!first || !second)
        return 0;
    TOrderCompare &compare = TOrderCompare::Instance();
    const bool bySide = m_state.ChildByPrice && m_state.ChildBySide;
    const bool buys = first->Side == 0 && second->Side == 0;
    // Buys run down from the highest price and sells up from the lowest:
    // a buy and a sell compared by price alone would leave the order of
    // three rows circular, so the side parts them first, buys on top.
    if (bySide && (first->Side == 0) != (second->Side == 0))
        return first->Side == 0 ? -1 : 1;
    int r = 0;
    if (m_state.ChildByPrice) {
        r = compare.OrderCompare(first, second, QStringLiteral("RPrice"));
    } else if (Is(m_state.Field, {"RDebit", "RCredit"})) {
        const double d = m_debitOrCredit ? m_debitOrCredit(first, m_state.Field) - m_debitOrCredit(second, m_state.Field)
                                         : 0.0;
        r = d > 0.000001 ? 1 : d < -0.000001 ? -1 : 0;
    } else {
        r = compare.OrderCompare(first, second, m_state.Field);
    }
    if (r == 0) {
        r = compare.ExchOrderCompare(first, second, 501);
        if (r == 0) {
            // The later exchange time first.
            r = -compare.ExchOrderCompare(first, second, 33);
            if (bySide && buys)
                r = -r;
        }
    }
    if (bySide)
        return buys ? -r : r;
    if (m_state.Mode == 1 && m_state.Descending)
        return -r;
    if (m_state.Mode == 2)
        return m_state.MultiAscending ? r : -r;
    return r;
}

int TOrderBookSortCompare::ExchOrder(const TOrderBookNode *a, const TOrderBookNode *b)
{
    TexchOrder *first = ExchOf(a);
    TexchOrder *second = ExchOf(b);
    if (!first || !second)
        return 0;
    TOrderCompare &compare = TOrderCompare::Instance();
    const int r = compare.ExchOrderCompare(first, second, 33);
    return r != 0 ? r : compare.ExchOrderCompare(first, second, 7);
}

int TOrderBookSortCompare::WorkExchOrder(const TOrderBookNode *a, const TOrderBookNode *b)
{
    TexchOrder *first = ExchOf(a);
    TexchOrder *second = ExchOf(b);
    if (!first || !second)
        return 0;
    TOrderCompare &compare = TOrderCompare::Instance();
    const int r = compare.ExchOrderCompare(first, second, QStringLiteral("RPrice"));
    return r != 0 ? r : compare.ExchOrderCompare(first, second, 33);
}

int TOrderBookSortCompare::Trade(const TOrderBookNode *a, const TOrderBookNode *b)
{
    auto *first = a ? dynamic_cast<TtolvTrade *>(a->Record) : nullptr;
    auto *second = b ? dynamic_cast<TtolvTrade *>(b->Record) : nullptr;
    if (!first || !second)
        return 0;
    return TOrderCompare::Instance().TradeCompareProp(first, second, QStringLiteral("RExe_Time"));
}
