#include "tickpanes/PriceListMarks.h"

#include "platform/NumberParse.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tolvlib/TsubItem.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace pricelist {

namespace {

// A plain decimal text ("12", "012.50") cut into its integer digits
// (without leading zeros) and its decimals (without trailing zeros).
struct Decimal {
    const char16_t *whole;
    qsizetype wholeSize;
    const char16_t *fraction;
    qsizetype fractionSize;
};

// Only texts whose numbers compare the same way as their parsed doubles
// against kEpsilon: no sign, blank or exponent, at most 5 decimals and 15
// digits (then two different values lie 1e-5 apart, far above both the
// epsilon and the doubles' rounding).
bool ReadDecimal(const QString &text, Decimal &d)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 16)
        return false;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype point = n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (unsigned(c - u'0') <= 9u)
            continue;
        if (c != u'.' || point != n)
            return false;
        point = i;
    }
    if (n - point > 6 || n - (point < n ? 1 : 0) > 15 || (point == 0 && n == 1))
        return false; // more than 5 decimals or 15 digits, or "." alone
    qsizetype lead = 0;
    while (lead < point && p[lead] == u'0')
        ++lead;
    qsizetype end = n;
    while (end > point + 1 && p[end - 1] == u'0')
        --end;
    d.whole = p + lead;
    d.wholeSize = point - lead;
    d.fraction = p + point + 1;
    d.fractionSize = end > point + 1 ? end - point - 1 : 0;
    return true;
}

// <0, 0, >0 as a's number is below, equal to or above b's.
int CompareDecimals(const Decimal &a, const Decimal &b)
{
    if (a.wholeSize != b.wholeSize)
        return a.wholeSize < b.wholeSize ? -1 : 1;
    for (qsizetype i = 0; i < a.wholeSize; ++i)
        if (a.whole[i] != b.whole[i])
            return a.whole[i] < b.whole[i] ? -1 : 1;
    // Trailing zeros gone: the decimals compare as text, a missing digit
    // being the smallest.
    const qsizetype common = std::min(a.fractionSize, b.fractionSize);
    for (qsizetype i = 0; i < common; ++i)
        if (a.fraction[i] != b.fraction[i])
            return a.fraction[i] < b.fraction[i] ? -1 : 1;
    return a.fractionSize == b.fractionSize ? 0 : a.fractionSize < b.fractionSize ? -1 : 1;
}

} // namespace

void UpdateTick(TsubItem *item)
{
    static const QString none;
    static const QString ticks[3] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    const QString *seenValue = item->findValue(kLastSeenAttr);
    const QString *lastValue = item->findValue(3);
    const QString *tickValue = item->findValue(kTickAttr);
    const QString &seenText = seenValue ? *seenValue : none;
    const QString &lastText = lastValue ? *lastValue : none;
    const bool hasTick = tickValue && !tickValue->isEmpty();
    // The same text is the same price: nothing to compare, and with a tick
    // already set nothing to write (most updates).
    const bool same = seenText == lastText;
    if (same && hasTick)
        return;
    // The tick as it stands ("0" when none), moved only by a price that
    // differs. Read and written as a single character: every update that
    // moves the last price passes here, and copies of the texts would cost
    // more than the comparison.
    int tick = -1; // the stored text, unchanged
    if (!hasTick)
        tick = 0;
    // Prices are compared as the decimals they are written in: parsing
    // both costs more than the rest of an update's tick.
    Decimal seenDecimal, lastDecimal;
    if (same) {
    } else if (ReadDecimal(seenText, seenDecimal) && ReadDecimal(lastText, lastDecimal)) {
        const bool seenZero = seenDecimal.wholeSize == 0 && seenDecimal.fractionSize == 0;
        const int order = seenZero ? 0 : CompareDecimals(lastDecimal, seenDecimal);
        if (order > 0)
            tick = 1;
        else if (order < 0)
            tick = 2;
    } else {
        const double seen = platform::ParseDouble(QStringView(seenText), 0.0);
        const double last = platform::ParseDouble(QStringView(lastText), 0.0);
        if (std::fabs(seen) > kEpsilon) {
            if (last - seen > kEpsilon)
                tick = 1;
            else if (seen - last > kEpsilon)
                tick = 2;
        }
    }
    // Decided before writing: a new record may move the stored values.
    const bool writeTick = tick >= 0 && !(hasTick && *tickValue == ticks[tick]);
    if (!same) {
        // Stored over an existing value the text is copied in place; a new
        // record may move the others, so then it goes from a copy.
        if (seenValue)
            item->setValue(kLastSeenAttr, lastText);
        else
            item->setValue(kLastSeenAttr, QString(lastText));
    }
    if (writeTick)
        item->setValue(kTickAttr, ticks[tick]);
}

namespace {

std::uint64_t Mix(std::uint64_t h, const QString &text)
{
    for (QChar c : text)
        h = (h ^ c.unicode()) * 0x100000001b3ull;
    return (h ^ 0xFFFF) * 0x100000001b3ull; // ends the value: "1"+"23" is not "12"+"3"
}

} // namespace

const std::vector<int> &CellDeps(int attr)
{
    // Columns the formatter derives, or partly derives, from other values;
    // every price also reads the denominator (1500) and the symbol (0).
    static const QHash<int, std::vector<int>> derived{
        {48, {48, 3, 31}},          {130, {130, 3, 31}},    {36, {36, 10, 21}},
        {505, {505, 10, 21}},       {27, {27, 1501, 1500, 0}}, {2050, {2050, 27, 1501, 1502, 9, 1500, 0}},
        {506, {506, 22, 3, 1, 2, 31, 18, 5}}, {kTickAttr, {kTickAttr, 3}},
    };
    thread_local QHash<int, std::vector<int>> cache;
    auto it = cache.find(attr);
    if (it == cache.end()) {
        std::vector<int> deps = derived.value(attr, std::vector<int>{attr});
        if (IsPriceAttr(attr) && !derived.contains(attr)) {
            deps.push_back(1500);
            deps.push_back(0);
        }
        it = cache.insert(attr, deps);
    }
    return it.value();
}

namespace {

// CellInputs with the column's own value already looked up.
std::uint64_t InputsOf(const TsubItem *item, int attr, const QString *own, bool &empty)
{
    static const QString none;
    auto value = [item](int id) -> const QString & {
        const QString *v = item->findValue(id);
        return v ? *v : none;
    };
    std::uint64_t h = 0xcbf29ce484222325ull;
    const QString &raw = own ? *own : none;
    empty = raw.isEmpty();
    h = Mix(h, raw);
    // What the formatter derives the text from when the feed leaves it out.
    auto with = [&](int id) {
        const QString &v = value(id);
        empty = empty && v.isEmpty();
        h = Mix(h, v);
    };
    switch (attr) {
    case 48:
    case 130:
        if (raw.trimmed().isEmpty()) {
            with(3);
            with(31);
        }
        break;
    case 36:
    case 505:
        if (raw.trimmed().isEmpty()) {
            with(10);
            with(21);
        }
        break;
    case 27:
        with(1501);
        break;
    case 2050:
        for (int id : {27, 1501, 1502, 9})
            with(id);
        break;
    case 506:
        for (int id : {22, 3, 1, 2, 31, 18, 5})
            with(id);
        break;
    default:
        break; // the column's own value is its text (the tick's included)
    }
    return h;
}

} // namespace

std::uint64_t CellInputs(const TsubItem *item, int attr, bool &empty)
{
    return InputsOf(item, attr, item->findValue(attr), empty);
}

std::uint64_t TextInputs(const TsubItem *item, int attr)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int id : CellDeps(attr)) {
        const QString *v = item->findValue(id);
        h = v ? Mix(h, *v) : Mix(h, QString());
    }
    return h;
}

namespace {

// The arrow of a bid or ask whose text may have changed, against the number
// kept from its previous text.
// A plain decimal ("10.25") read straight from the stored text, exactly as
// the number parser reads it (the digits as an integer over a power of ten,
// both exact); false for anything else, which the parser then reads.
bool ReadPlainNumber(const QString &text, double &out)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *e = p + text.size();
    unsigned long long m = 0;
    int digits = 0, decimals = 0;
    for (; p < e && unsigned(*p - u'0') <= 9u; ++p, ++digits)
        m = m * 10 + unsigned(*p - u'0');
    if (p < e && *p == u'.')
        for (++p; p < e && unsigned(*p - u'0') <= 9u; ++p, ++digits, ++decimals)
            m = m * 10 + unsigned(*p - u'0');
    if (p != e || digits == 0 || digits > 19 || decimals > 22 || m > (1ull << 53))
        return false;
    out = double(m) / powers[decimals];
    return true;
}

void NoteArrow(CellMarks &marks, const QString *text)
{
    double now = 0;
    const bool reads = text && !text->isEmpty() &&
                       (ReadPlainNumber(*text, now) || platform::TryParseDouble(QStringView(*text).trimmed(), now));
    if (!reads) {
        marks.arrow = 0;
    } else if (marks.hasNumber) {
        if (now - marks.number > kEpsilon)
            marks.arrow = 1;
        else if (marks.number - now > kEpsilon)
            marks.arrow = 2;
    }
    marks.hasNumber = reads;
    marks.number = now;
}

} // namespace

unsigned NoteChangedCell(CellMarks &marks, const TsubItem *item, int attr)
{
    if (HasArrow(attr))
        NoteArrow(marks, item->findValue(attr));
    // No fingerprint is made: the one kept is dropped, so that the next
    // NoteCell cannot take the cell for unchanged against an older value.
    marks.inputs = kUnknownInputs;
    return CellChanged;
}

unsigned NoteCell(CellMarks &marks, const TsubItem *item, int attr)
{
    const char arrowBefore = marks.arrow;
    bool empty = true;
    // The column's own value is looked up once for both.
    const QString *text = item->findValue(attr);
    const std::uint64_t inputs = InputsOf(item, attr, text, empty);
    // The same text reads as the same number: the arrow stays.
    if (HasArrow(attr) && !(marks.hasInputs && inputs == marks.inputs))
        NoteArrow(marks, text);
    unsigned change = 0;
    if (inputs != marks.inputs || marks.arrow != arrowBefore)
        change |= CellChanged;
    if (marks.hasInputs && inputs != marks.inputs)
        change |= CellReplaced;
    marks.inputs = inputs;
    marks.hasInputs = !empty;
    return change;
}

} // namespace pricelist
