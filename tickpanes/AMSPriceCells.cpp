/*
 * Turns the numbered attributes of a price item into the texts and numbers shown in quote cells.
 * The functions keep no state between calls and mostly answer missing or unreadable input with an
 * empty text, zero or an empty result. Computed numbers are first written with the fixed
 * separators of Wire() and then shaped by myFormatfloat. The attribute numbers for the depth
 * levels come from three functions that share one pattern of level ranges.
 */
#include "tickpanes/AMSPriceCells.h"

#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvPriceText.h"
#include "tolvlib/tolvTickSize.h"

#include <array>

namespace {

// Intermediate number texts are read back by myFormatfloat, which reads "."
// whatever the user's separators are.
const platform::FormatSettings &Wire() { return platform::DefaultFormatSettings(); }

// A value that is there but blank counts as absent.
bool Present(const TAttrObject &item, int id)
{
    const QString *v = item.findValue(id);
    return v && !v->trimmed().isEmpty();
}

bool Number(const QString &text, double &out) { return platform::TryParseDouble(QStringView(text).trimmed(), out); }

} // namespace

const TAMSLayout &AMSLayoutOf(TAMSPriceMode mode)
{
    // The rows are picked by the value of the mode, so they must stay in the order of
    // TAMSPriceMode, and a mode outside 0 to 2 would read past the array.
    static const std::array<TAMSLayout, 3> layouts{{
        {13, true, 6, 7, 8, 5, 11, 10},
        {18, true, 6, 7, 8, 10, 16, 15},
        {13, false, 1, 2, 3, 10, 11, 10},
    }};
    return layouts[size_t(mode)];
}

// Levels count from 1 and the numbers come in three runs. For bids, level 1 is 16, level 2 is 51,
// level 5 is 54 and level 6 is 3155.
int AMSDepthSizeAttr(bool bid, int level)
{
    if (level == 1)
        return bid ? 16 : 19;
    if (level <= 5)
        return (bid ? 51 : 61) + level - 2;
    return (bid ? 3155 : 3165) + level - 6;
}

// Level 1 is no exception here: bids run from 55 at level 1 to 59 at level 5, then go on from 3136
// at level 6.
int AMSDepthCountAttr(bool bid, int level)
{
    if (level <= 5)
        return (bid ? 55 : 65) + level - 1;
    return (bid ? 3136 : 3146) + level - 6;
}

int AMSDepthPriceAttr(bool bid, int level)
{
    if (level == 1)
        return bid ? 1 : 2;
    if (level <= 5)
        return (bid ? 81 : 91) + level - 2;
    return (bid ? 3180 : 3190) + level - 6;
}

TAMSMarketKind AMSMarketKindOf(const QString &market, const QStringList &bySpread, const QStringList &byField)
{
    // The order decides: an empty market, or one that is in both lists, counts as BySpread.
    if (market == u"SEHK" || market.isEmpty() || bySpread.contains(market))
        return TAMSMarketKind::BySpread;
    if (market == u"HKFE" || byField.contains(market))
        return TAMSMarketKind::ByField;
    return TAMSMarketKind::Other;
}

QString AMSNameLine(const TAttrObject &item, int languageId)
{
    QString name = item.getValue(10);
    if (name.isEmpty())
        name = item.getValue(21);
    // Local names arrive in their own code page; the item holds them as
    // bytes of the system code page.
    const int attr = languageId == 3 ? 505 : 36;
    const QString local = DeCodeChinese(platform::FromUnicode(item.getValue(attr), -1), attr == 505 ? 936 : 950);
    if (name.isEmpty() && local.isEmpty())
        return QString();
    // Both blanks are written even if one name is missing, so the line can hold a double or a
    // trailing blank.
    return item.getValue(0) + u' ' + name + u' ' + local;
}

QString AMSCountText(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty() || t == u"0")
        return QString();
    return u'(' + t + u')';
}

QString AMSChangeText(const TAttrObject &item)
{
    double last = 0, close = 0;
    if (!Present(item, 3) || !Present(item, 31) || !Number(item.getValue(3), last) || !Number(item.getValue(31), close)
        || last <= 0 || close <= 0)
        return QString();
    const double diff = last - close;
    const QString text = myFormatfloat(platform::FormatNumber(diff, 3, Wire()), -2, false, false, false);
    // The margin keeps rounding noise between equal prices from earning a plus sign. A fall
    // already carries its minus in the number text.
    return diff > 1e-4 ? u'+' + text : text;
}

double AMSSizeValue(const QString &raw)
{
    double v = 0;
    // Thousands commas are removed before parsing: "1,200" gives 1200.
    return Number(QString(raw).remove(u','), v) ? v : 0;
}

QStringList AMSCumulativeHints(const QStringList &sizes)
{
    QStringList hints;
    double sum = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        sum += AMSSizeValue(sizes[i]);
        // The first level gets no hint, as its total would only repeat its size. Sizes 100, 200
        // and 300 give totals of 300 and 600 for the second and third.
        hints << (i == 0 ? QString() : myFormatfloat(platform::FormatFixed(sum, 0, Wire()), -1, false, false, false));
    }
    return hints;
}

TAMSSpreadSteps AMSSpreadSteps(const tolvTickSize *ladder, const TAttrObject &item)
{
    TAMSSpreadSteps steps;
    if (!ladder || !Present(item, 3))
        return steps;
    const double last = item.getDoubleValue(3);
    auto text = [](double v) {
        return myFormatfloat(platform::FormatFixed(v, 6, Wire()), -1, false, false, false).trimmed();
    };
    // The two steps are worked out separately because the tick can differ above and below the last
    // price. Six decimals cut off the noise of the subtraction.
    steps.up = text(ladder->uptick(last, 1) - last);
    steps.down = text(last - ladder->downtick(last, 1));
    return steps;
}

int AMSPrecisionFromSpread(const tolvTickSize *ladder, const TAttrObject &item)
{
    if (!ladder || !Present(item, 3))
        return 0;
    const QString tick = platform::FloatToStr(ladder->spreadOf(item.getDoubleValue(3)), Wire());
    const qsizetype point = tick.indexOf(u'.');
    // A tick without decimals gives 1, whereas a missing ladder or price gives 0. A tick of 0.05
    // gives 2: length 4, less the point's index 1, less 1.
    if (point < 0)
        return 1;
    qsizetype end = tick.size();
    while (end > point + 1 && tick[end - 1] == u'0')
        --end;
    return int(end - point - 1);
}

TAMSTradeLineParts AMSSplitTradeLine(const QString &line)
{
    TAMSTradeLineParts parts;
    const QString text = line.trimmed();
    // A time with seconds ("09:30:15") is nine wide with its mark, else six.
    const qsizetype colon = text.indexOf(u':');
    const int width = colon >= 0 && text.mid(colon + 1, 3).contains(u':') ? 9 : 6;
    parts.timeWidth = width;
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return parts;
    QString rest;
    // No blank within the time's width means that the quantity follows its mark directly:
    // "09:30A200 5.1" splits into "09:30A" and "200 5.1".
    if (blank + 1 > width) {
        parts.time = text.left(width);
        rest = text.mid(width);
    } else {
        parts.time = text.left(blank);
        // A time without a mark ends in a digit and gets a blank in its place: "09:30:15" becomes
        // nine wide.
        if (!parts.time.isEmpty() && parts.time.back().isDigit())
            parts.time += u' ';
        rest = text.mid(blank + 1);
    }
    rest = rest.trimmed();
    const qsizetype next = rest.indexOf(u' ');
    // Without a second blank the quantity and price cannot be told apart, so only the time is
    // returned.
    if (next < 0)
        return parts;
    parts.quantity = rest.left(next);
    parts.price = rest.mid(next + 1).trimmed();
    return parts;
}

QStringList AMSLinkItems(const QString &text, QChar separator)
{
    QStringList items;
    for (const QString &part : text.split(separator)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            items << t;
    }
    return items;
}

bool AMSIsCallableBullBear(const TAttrObject &item)
{
    const QString name = item.getValue(10);
    // The mark is the third character of the name; the size test keeps shorter names from being
    // read past their end.
    return name.size() >= 3 && name[2] == u'#';
}
