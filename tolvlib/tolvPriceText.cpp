#include "tolvlib/tolvPriceText.h"

#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarketCodeAttr = 141;
constexpr int kBondDenominatorAttr = 1500;
constexpr int kDisplayRatioAttr = 1504;

int g_bondPriceStyle = 0;
std::optional<QStringList> g_bondDenominatorList;
tolvPriceItemLookup g_itemLookup;
const void *g_itemLookupOwner = nullptr;

// A decimal number with "." whatever the settings (blanks around allowed).
bool readNumber(const QString &text, double &value) { return platform::TryParseDouble(QStringView(text), value); }

bool readInteger(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

QString withoutCommas(const QString &text)
{
    QString t = text;
    t.remove(u',');
    return t;
}

const platform::FormatSettings &wire() { return platform::DefaultFormatSettings(); }

// The positive denominator listed for the item's market code, or 0.
int listedDenominator(const tolvPriceAttributes &item)
{
    if (!g_bondDenominatorList)
        return 0;
    QString market = item.Value ? item.Value(kMarketCodeAttr).trimmed() : QString();
    if (market.isEmpty())
        market = item.Symbol.left(3);
    for (const QString &entry : *g_bondDenominatorList) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0 || entry.left(eq).compare(market, Qt::CaseInsensitive) != 0)
            continue;
        int listed = 0;
        return readInteger(entry.mid(eq + 1), listed) && listed > 0 ? listed : 0;
    }
    return 0;
}

QString wholeText(double absolute) { return platform::FormatFixed(std::trunc(absolute), 0, wire()); }

} // namespace

int BondPriceStyle() { return g_bondPriceStyle; }
void SetBondPriceStyle(int style) { g_bondPriceStyle = style; }

const std::optional<QStringList> &BondDenominatorList() { return g_bondDenominatorList; }
void SetBondDenominatorList(std::optional<QStringList> list) { g_bondDenominatorList = std::move(list); }

void SetPriceItemLookup(tolvPriceItemLookup lookup, const void *owner)
{
    g_itemLookup = std::move(lookup);
    g_itemLookupOwner = g_itemLookup ? owner : nullptr;
}

void ClearPriceItemLookup(const void *owner)
{
    if (owner && owner == g_itemLookupOwner)
        SetPriceItemLookup({});
}

QString Convertsymbol(const QString &symbol)
{
    if (symbol.isEmpty() || symbol.size() > 4)
        return symbol;
    int value = 0;
    bool ok = false;
    value = symbol.toInt(&ok);
    if (!ok)
        return symbol;
    return QString::asprintf("%5.5d", value);
}

QString DeCodeChinese(const QByteArray &bytes, int codePage) { return platform::ToUnicode(bytes, codePage); }

QString myFormatfloat(const QString &text, int precision, bool blankZero, bool fraction, bool freeFormat)
{
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    double x = 0;
    // A fraction of one only makes sense for a positive number (1/0 would
    // be no number at all).
    if (fraction && readNumber(text, x) && x > 0 && 0.05 - x > 1e-7) {
        const double denominator = std::nearbyint(1 / x);
        return QStringLiteral("1/") + platform::FormatFixed(denominator, 0, wire());
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (!readNumber(withoutCommas(trimmed), x))
        x = 0;
    if (blankZero && x > -1e-5 && x < 1e-5)
        return {};
    if (freeFormat && precision == -1) {
        QString s = platform::FormatFloat(QStringLiteral("#,###.#########"), x, fs);
        if (std::fabs(x) < 1) {
            const qsizetype point = s.indexOf(fs.DecimalSeparator);
            if (point >= 0 && (point == 0 || !s[point - 1].isDigit()))
                s.insert(point, u'0');
        }
        return s.isEmpty() ? QStringLiteral("0") : s;
    }
    QString suffix;
    int decimals = precision;
    if (x >= 1000000) {
        x /= 1000000;
        suffix = QStringLiteral("M");
        decimals = x > 100 ? 0 : 3;
    }
    if (decimals == -1)
        decimals = 3;
    else if (decimals < -1)
        decimals = 2; // the number format's own default, as "%.*n" takes a negative precision
    QString s = platform::FormatNumber(x, decimals, fs);
    const qsizetype point = s.indexOf(fs.DecimalSeparator);
    if (point >= 0) {
        qsizetype i = s.size() - 1;
        while (i > point && s[i] == u'0')
            s[i--] = u' ';
        if (i == point)
            s[point] = u' ';
    }
    s += suffix;
    // With an explicit precision the blanks stay and keep columns aligned.
    return precision == -1 ? s.trimmed() : s;
}

QString BondFormatPrice(const QString &priceText, int denominator, bool roundDown)
{
    double x = 0;
    if (!readNumber(withoutCommas(priceText), x))
        return priceText;
    return BondFormatPrice(x, denominator, roundDown);
}

QString BondFormatPrice(double price, int denominator, bool roundDown)
{
    // A price that is no number (a damaged feed value) has no fraction to
    // show: it reads as the plain text the other styles give it.
    if (denominator == 0 || !std::isfinite(price))
        return platform::FormatFixed(price, 2);
    const QString sign = price < 0 ? QStringLiteral("-") : QString();
    const double absolute = std::fabs(price);
    const QString whole = wholeText(absolute);
    const double f = absolute - std::trunc(absolute);
    const double d = denominator * f;
    // Binary fractions land a hair below the exact count of 32nds (16.25 as
    // 16.2499999...): read the count with a tolerance so that such a price is
    // not shown one quarter or one 32nd too low.
    const double e = std::floor(d + 1e-6);
    if (g_bondPriceStyle != 1) {
        const int q = std::clamp(int(std::floor(std::max(0.0, d - e) * 100 + 1e-6)), 0, 99);
        QString quarter;
        if (q == 25 || (roundDown && q > 25 && q < 50))
            quarter = QStringLiteral("1/4");
        else if (q == 50 || (roundDown && q > 50 && q < 75))
            quarter = QStringLiteral("1/2");
        else if (q == 75 || (roundDown && q > 75))
            quarter = QStringLiteral("3/4");
        return QStringLiteral("%1%2-%3 ").arg(sign, whole).arg(qint64(e)) + quarter;
    }
    if (f < 1e-6)
        return sign + whole;
    if (std::fabs(d - e) < 1e-6 || roundDown)
        return QStringLiteral("%1%2 %3/%4").arg(sign, whole).arg(qint64(e)).arg(denominator);
    // A count that is no whole number: scale it and the denominator by ten
    // per decimal ("3.2/32" -> "32/320").
    const QString decimalText = platform::FormatFloat(QStringLiteral("#.#########"), d, wire());
    const qsizetype point = decimalText.indexOf(u'.');
    const qsizetype k = point < 0 ? 0 : decimalText.size() - point - 1;
    QString numerator = decimalText;
    numerator.remove(u'.');
    if (numerator.isEmpty())
        numerator = QStringLiteral("0");
    while (numerator.size() > 1 && numerator.startsWith(u'0'))
        numerator.remove(0, 1);
    return QStringLiteral("%1%2 %3/%4").arg(sign, whole, numerator, QString::number(denominator) + QString(k, u'0'));
}

int GetDenominator(const tolvPriceAttributes *item, int denominator)
{
    if (!item || !item->Value)
        return -1;
    int den = 0;
    if (!readInteger(item->Value(kBondDenominatorAttr), den))
        return -1;
    if (g_bondPriceStyle != 1)
        return denominator != -1 ? denominator : den;
    const int listed = listedDenominator(*item);
    return listed > 0 ? listed : den;
}

QString DisplayFormat(const QString &symbol, const QString &priceText, int precision, bool blankZero, bool fraction,
                      bool freeFormat, int denominator)
{
    std::optional<tolvPriceAttributes> item;
    if (!symbol.isEmpty() && g_itemLookup)
        item = g_itemLookup(symbol);
    if (!item)
        return myFormatfloat(priceText, precision, blankZero, fraction, freeFormat);
    if (item->Symbol.isEmpty())
        item->Symbol = symbol;
    const int den = GetDenominator(&*item, denominator);
    QString text = priceText;
    double ratio = 0;
    double value = 0;
    if (item->Value && readNumber(item->Value(kDisplayRatioAttr), ratio) && readNumber(withoutCommas(text), value))
        text = platform::FloatToStr(value * ratio, wire());
    // A denominator that is not positive means no bond form.
    if (den > 0)
        return BondFormatPrice(text, den, false);
    return myFormatfloat(text, precision, blankZero, fraction, freeFormat);
}

QString DisplayFormat(const QString &symbol, double price, int precision, bool blankZero, bool fraction,
                      bool freeFormat, int denominator)
{
    // The intermediate text is read back with ".", so it is written with ".".
    return DisplayFormat(symbol, platform::FloatToStr(price, wire()), precision, blankZero, fraction, freeFormat,
                         denominator);
}
