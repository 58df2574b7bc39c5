/*
 * Turns numbers and record properties into display text. OrderFormat picks a routine by record
 * class and exchange, and FormatProperty reads the property and hands floating values to that
 * routine's rule. The Display functions instead take a bare value, scale it by the symbol's static
 * item and choose bond or plain text. Both paths mostly end in the FloatFormat overloads, which
 * round and pad with spaces so that decimal points line up in a column. Results also depend on the
 * formatter's mode members and on the price-feed manager created last.
 */
#include "Source/Core/Prices/TFormatter.h"

#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <cmath>
#include <exception>

namespace {

const platform::FormatSettings &Fs()
{
    return platform::GlobalFormatSettings();
}

QString Spaces(qsizetype n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

QString Mask(const QString &pattern, long double value)
{
    return platform::FormatFloat(pattern, double(value), Fs());
}

// The decimals of a value as the all-decimals mask writes them: the point
// and up to nine digits, or empty for a whole number.
QString FractionText(long double value)
{
    const long double whole = std::trunc(value);
    // The length callers test includes the point: 12.5 gives ".5" (2), 12.25 gives ".25" (3). A
    // fraction such as 0.9999999999 rounds to "1", has no point and so counts as whole.
    const QString text = Mask(QStringLiteral("#.#########"), std::fabs(value - whole));
    const qsizetype point = text.indexOf(Fs().DecimalSeparator);
    return point < 0 ? QString() : text.mid(point);
}

// The whole part of a value as its shortest text reads, so that 100.49999999999999
// (1.005 * 100) counts as 100.5 and not as something below it.
long double WholeThroughText(long double value)
{
    double read = 0;
    // Written with the default settings, not the user's, since the text is read back by a parser
    // that is given no format settings.
    const QString text = platform::FloatToStr(double(value), platform::DefaultFormatSettings());
    if (!platform::TryParseDouble(QStringView(text), read))
        return std::trunc(value);
    return std::trunc(static_cast<long double>(read));
}

struct MaskScale
{
    QString mask;
    long double scale;
};

// One to five decimals are fixed with zeros; -1 and counts above five use optional places, so
// trailing zeros vanish. Below -1 the scale falls under 1: -2 gives 0.01, which rounds 1234 to
// 1200.
MaskScale MaskFor(int decimals)
{
    switch (decimals) {
    case -1: return {QStringLiteral("#,##0.#########"), 1e9L};
    case 0: return {QStringLiteral("#,##0"), 1};
    case 1: return {QStringLiteral("#,##0.0"), 10};
    case 2: return {QStringLiteral("#,##0.00"), 100};
    case 3: return {QStringLiteral("#,##0.000"), 1000};
    case 4: return {QStringLiteral("#,##0.0000"), 1e4L};
    case 5: return {QStringLiteral("#,##0.00000"), 1e5L};
    default:
        return {QStringLiteral("#,##0.") + QString(qMax(decimals, 0), u'#'), std::pow(10.0L, decimals)};
    }
}

// Rounds halves away from zero: -2.5 at scale 1 gives -3.
long double RoundHalfAway(long double value, long double scale)
{
    const long double v = value * scale;
    long double r = WholeThroughText(v);
    // The small allowance catches halves that binary storage leaves just short. 1.005 at scale 100
    // is 100.49999999999999; the whole part is 100, the rest counts as a half, and the result is
    // 1.01.
    if (std::fabs(v) - std::fabs(r) >= 0.5L - 1e-8L)
        r += v < 0 ? -1 : 1;
    return r / scale;
}

// The mask's text with trailing decimal zeros (and a bare point) dropped,
// and the length of what is left of the point and decimals.
QString Trimmed(const QString &text, qsizetype &fractionLength)
{
    const qsizetype point = text.indexOf(Fs().DecimalSeparator);
    // Without a point the zeros belong to the whole part, so "100" must stay as it is.
    if (point < 0) {
        fractionLength = 0;
        return text;
    }
    qsizetype end = text.size();
    while (end > point + 1 && text.at(end - 1) == u'0')
        --end;
    // "5.00" becomes "5" with length 0, and "1.50" becomes "1.5" with length 2, the point
    // included.
    if (end == point + 1)
        end = point;
    fractionLength = end - point;
    return text.left(end);
}

// The length includes the point, so 3 means two decimals and 6 means five. Each mask therefore has
// room for all the digits, and its unused optional places print nothing.
QString AllDecimalsMask(qsizetype fractionLength)
{
    if (fractionLength <= 3)
        return QStringLiteral("#,##0.###");
    if (fractionLength <= 6)
        return QStringLiteral("#,##0.######");
    return QStringLiteral("#,##0.#########");
}

bool ReadInt(const QString &text, int &out)
{
    const QByteArray latin = text.trimmed().toLatin1();
    return !latin.isEmpty() && platform::TryStrToIntFull(latin, out);
}

bool ReadDouble(const QString &text, double &out)
{
    return platform::TryParseDouble(QStringView(text), out);
}

// QVariant itself would write a bool in lower case.
QString TextOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// An integer type not listed here, such as unsigned short, is written by TextOf, without thousands
// separators and with 0 shown.
bool IsInteger(const QVariant &value)
{
    const int id = value.typeId();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong
           || id == QMetaType::Short;
}

bool IsFloat(const QVariant &value)
{
    const int id = value.typeId();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// A property that cannot be read looks the same to the caller as an empty one.
QString ReadText(TPublishedRecord *obj, const QString &name)
{
    QVariant v;
    return obj->readProperty(name, v) ? TextOf(v) : QString();
}

} // namespace

TFormatter::TFormatter() : TFormatter(TUserConfigMgr::GetInstance()) {}

// The configuration is read at once and again in BondDenominatorOf, so it must not be null and
// must outlive the formatter.
TFormatter::TFormatter(const TUserConfigMgr *config) : m_config(config)
{
    BondDenominator = config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("BondPriceDenominator"));
    DenominatorMode = config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("DenominatorModeValue"));
}

QString TFormatter::FloatFormat(int decimals, bool pad, long double value) const
{
    const MaskScale ms = MaskFor(decimals);
    // Also keeps a tiny negative value from being written with a minus sign.
    if (std::fabs(value) < 1e-7L)
        value = 0;
    // Values this large skip the scaled rounding. With pad, the cast to double selects the
    // overload that shows all decimals, so the requested count no longer applies.
    if (std::fabs(value) >= 1e11L)
        return pad ? FloatFormat(double(value)) : Mask(ms.mask, value);
    const QString text = Mask(ms.mask, RoundHalfAway(value, ms.scale));
    if (!pad)
        return text;
    qsizetype f = 0;
    const QString trimmed = Trimmed(text, f);
    // The column is four characters wide, point included: "1.50" becomes "1.5" and two spaces. If
    // three or more decimals remain, the full text stays, zeros included, so 1.234 at four
    // decimals reads "1.2340".
    return f <= 3 ? trimmed + Spaces(4 - f) : text;
}

QString TFormatter::FloatFormat(const QString &text, int decimals) const
{
    double value = 0;
    // Unreadable text shows as blank, not as 0.
    if (!ReadDouble(text, value))
        return QString();
    return FloatFormat(decimals, false, value);
}

// Shows up to nine decimals and pads to the same four characters as the rounding overload: four
// spaces after 12, two after 12.5, one after 12.25, none after 12.125.
QString TFormatter::FloatFormat(double value) const
{
    const qsizetype f = FractionText(value).size();
    QString text = Mask(AllDecimalsMask(f), value);
    if (f == 0)
        text += Spaces(4);
    else if (f == 2)
        text += Spaces(2);
    else if (f == 3)
        text += Spaces(1);
    return text;
}

QString TFormatter::FloatAllianFormat(int decimals, bool align, long double value, int width) const
{
    const MaskScale ms = MaskFor(decimals);
    if (std::fabs(value) < 1e-7L)
        value = 0;
    if (std::fabs(value) >= 1e11L)
        return align ? FloatAllianSpaceFormat(width, double(value)) : Mask(ms.mask, value);
    const QString text = Mask(ms.mask, RoundHalfAway(value, ms.scale));
    if (!align)
        return text;
    qsizetype f = 0;
    const QString trimmed = Trimmed(text, f);
    // Width counts the point and decimals, and one space always follows: width 3 with "1.5" adds
    // two spaces. A longer fraction is left unpadded but still loses its trailing zeros, unlike in
    // FloatFormat.
    return f <= width ? trimmed + Spaces(width - f + 1) : trimmed;
}

// Rounds to no given count of decimals; only the padding depends on the width.
QString TFormatter::FloatAllianSpaceFormat(int width, double value) const
{
    const qsizetype f = FractionText(value).size();
    const QString text = Mask(AllDecimalsMask(f), value);
    return f <= width ? text + Spaces(width - f + 1) : text;
}

// Zero is shown as blank, and this holds for integer properties of orders too.
QString TFormatter::IntegerFormat(qint64 value) const
{
    if (value == 0)
        return QString();
    return Mask(QStringLiteral("#,##0"), value);
}

QString TFormatter::IntegerFormat(const QString &text) const
{
    int value = 0;
    if (!ReadInt(text, value))
        return QString();
    return IntegerFormat(value);
}

QString TFormatter::FormatVolume(qint64 volume) const
{
    if (volume <= 0)
        return QString();
    // Digits counted rather than a floating logarithm, which can land a hair
    // below a power of ten.
    int d = 0;
    for (qint64 v = volume; v >= 10; v /= 10)
        ++d;
    // d is one less than the number of digits: 999 is written out, 1500 has d 3 and gives "1.5K".
    if (d < 3)
        return platform::IntToStr(volume);
    const QString one = QStringLiteral("#.#");
    // The unit is chosen before rounding, so 999999 stays in thousands and reads "1000K".
    if (d < 6)
        return Mask(one, volume / 1e3L) + u'K';
    if (d < 9)
        return Mask(one, volume / 1e6L) + u'M';
    // No larger unit follows, so 5000000000000 reads "5000B".
    return Mask(one, volume / 1e9L) + u'B';
}

QString TFormatter::RoundDownFormat(int decimals, bool pad, double value) const
{
    const long double scale = std::pow(10.0L, decimals);
    // Cuts toward zero, but through the text reading: 1.15 at two decimals scales to
    // 114.99999999999999, counts as 115 and stays 1.15, where a bare truncation would give 1.14.
    const long double r = WholeThroughText(value * scale);
    return FloatFormat(decimals, pad, r / scale);
}

QString TFormatter::RoundUpFormat(int decimals, bool /*pad*/, double value) const
{
    // Rounds up only when there are more decimals than asked for; the 1 stands for the point. At
    // two decimals 1.231 becomes 124 / 100 = 1.24, while 1.23 is left alone.
    if (FractionText(value).size() > decimals + 1) {
        const long double scale = std::pow(10.0L, decimals);
        return FloatFormat(double((std::trunc(value * scale) + 1) / scale));
    }
    return FloatFormat(decimals, true, value);
}

// Mode 1 rounds buys up, mode 2 rounds sells down and mode 3 does both; other combinations round
// to the nearest. At two decimals a sell at 1.239 gives 1.23 in mode 2 but 1.24 in mode 1.
QString TFormatter::PriceFormat(int mode, int decimals, double value, bool isBuy) const
{
    if (isBuy && (mode == 1 || mode == 3))
        return RoundUpFormat(decimals, true, value);
    if (!isBuy && (mode == 2 || mode == 3))
        return RoundDownFormat(decimals, true, value);
    return FloatFormat(decimals, true, value);
}

// Writes the fraction as parts of the denominator. 99.515625 over 32 has n = 16.5, which reads "99
// 165/320" when DenominatorMode is 1 and "99-16 1/2" otherwise.
QString TFormatter::BondPriceFormat(int denominator, double value) const
{
    if (denominator == 0)
        return platform::FormatFixed(value, 2, Fs());
    // The sign is kept apart because the whole part of -0.5 is 0, which would lose it.
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double frac = magnitude - std::trunc(magnitude);
    const long double n = denominator * frac;
    // Beyond 64-bit integers only the digits of the whole part are written.
    const QString wholeText = magnitude < 9e18L ? QString::number(qint64(std::trunc(magnitude)))
                                                : Mask(QStringLiteral("0"), std::trunc(magnitude));
    if (DenominatorMode == 1) {
        if (frac < 1e-6L)
            return sign + wholeText;
        const long double nearest = std::round(n);
        // The tolerance absorbs floating error, so 99.5 over 32 gives exactly "99 16/32".
        if (std::fabs(n - nearest) <= 1e-6L)
            return QStringLiteral("%1%2 %3/%4").arg(sign, wholeText).arg(qint64(nearest)).arg(denominator);
        // A broken count is made whole by moving its decimals into both sides: 16.5 has one
        // decimal, so 165 is written over 32 with one zero appended.
        const qsizetype k = qMax<qsizetype>(FractionText(n).size() - 1, 0);
        const long double numerator = std::trunc(n * std::pow(10.0L, int(k)));
        return QStringLiteral("%1%2 %3/%4")
            .arg(sign, wholeText)
            .arg(qint64(numerator))
            .arg(QString::number(denominator) + QString(k, u'0'));
    }
    // The space after the count is written even when no quarter follows, so 101.25 over 32 gives
    // "101-8 ".
    QString text = QStringLiteral("%1%2-%3 ").arg(sign, wholeText).arg(qint64(std::trunc(n)));
    // Cut to hundredths of one part; a remainder other than 25, 50 or 75 is not shown.
    switch (int(std::trunc((n - std::trunc(n)) * 100))) {
    case 25: text += QStringLiteral("1/4"); break;
    case 50: text += QStringLiteral("1/2"); break;
    case 75: text += QStringLiteral("3/4"); break;
    default: break;
    }
    return text;
}

// Answers 0 when the value is not to be shown as a bond price. The item must not be null.
int TFormatter::BondDenominatorOf(const QString &symbol, TsubItem *item, int argument) const
{
    int fromItem = 0;
    // Attribute 1500 must hold a whole number first; without it neither the configuration nor the
    // argument can make the symbol a bond.
    if (!ReadInt(item->getValue(1500), fromItem))
        return 0;
    int denominator = fromItem;
    // In mode 1 a positive configured value for the series replaces the item's and the argument is
    // ignored. In other modes any argument but -1 wins: with 32 in the item, -1 keeps 32, 64 gives
    // 64 and 0 turns bond text off.
    if (DenominatorMode == 1) {
        const int perSeries = m_config->GetIntValue(QStringLiteral("ParvellBondDenominator"),
                                                                         GetSeries(symbol, item));
        if (perSeries > 0)
            denominator = perSeries;
    } else if (argument != -1) {
        denominator = argument;
    }
    return denominator == -1 ? 0 : denominator;
}

QString TFormatter::Display(const QString &symbol, long double value, int denominator, bool isBond,
                            const std::function<QString(long double)> &plain) const
{
    TsubMgr *mgr = TsubMgr::last();
    // Without a symbol, a manager or an item the value is written unscaled.
    if (symbol.isEmpty() || !mgr)
        return plain(value);
    TsubItem *item = mgr->SymbolOfStatic(symbol);
    if (!item)
        return plain(value);
    double ratio = 0;
    // Scaling comes before any rounding, so the decimals apply to the displayed price. An
    // unreadable attribute 1504 leaves the value as it is.
    if (ReadDouble(item->getValue(1504), ratio))
        value *= ratio;
    const int bond = isBond ? BondDenominatorOf(symbol, item, denominator) : 0;
    if (bond != 0)
        return BondPriceFormat(bond, double(value));
    return plain(value);
}

QString TFormatter::DisplayFloatFormat(const QString &symbol, int decimals, long double value, bool pad,
                                       int denominator, bool isBond) const
{
    // Capturing by reference is sound because Display calls the function before it returns.
    return Display(symbol, value, denominator, isBond,
                   [&](long double v) { return FloatFormat(decimals, pad, v); });
}

// Differs from DisplayFloatFormat by the case of one letter, and the number after the symbol is
// the denominator here, not the decimals. Plain values show up to nine decimals.
QString TFormatter::DisplayFLoatFormat(const QString &symbol, int denominator, double value, bool isBond) const
{
    return Display(symbol, value, denominator, isBond, [&](long double v) { return FloatFormat(double(v)); });
}

QString TFormatter::DisplayPriceFormat(const QString &symbol, int mode, double value, int decimals, bool isBuy,
                                       int denominator, bool isBond) const
{
    // Mode, decimals and side matter only for plain text; a bond price ignores them.
    return Display(symbol, value, denominator, isBond,
                   [&](long double v) { return PriceFormat(mode, decimals, double(v), isBuy); });
}

QString TFormatter::OrderFormat(TPublishedRecord *obj, const QString &propName) const
{
    if (!obj)
        return QString();
    switch (obj->recordClass()) {
    case TRecordClass::ClientOrder:
    case TRecordClass::ExchangeOrder:
        // Exchange orders and trades blank the user and account unless ShowUserAccount is set;
        // client orders and manual trades show them regardless.
        return OrderXFormat(obj, propName, obj->recordClass() == TRecordClass::ExchangeOrder && !ShowUserAccount,
                            true);
    case TRecordClass::Trade:
        return OrderXFormat(obj, propName, !ShowUserAccount, false);
    case TRecordClass::ManualTrade:
        return OrderXFormat(obj, propName, false, false);
    case TRecordClass::Other:
        break;
    }
    return QString();
}

QString TFormatter::OrderXFormat(TPublishedRecord *obj, const QString &propName, bool hideUserAccount,
                                 bool remarkSpace) const
{
    // Property names are matched in any case, but the exchange code below must match exactly.
    const QString upper = propName.toUpper();
    if (hideUserAccount && (upper == QLatin1String("RUSER") || upper == QLatin1String("RACCOUNT")))
        return QString();
    const QString exch = ReadText(obj, QStringLiteral("RExch"));
    QString text;
    if (exch == QLatin1String("SEHK"))
        text = OrderFormatSEHK(obj, propName);
    else if (exch == QLatin1String("HKFE"))
        text = OrderFormatHKFE(obj, propName);
    else
        text = OrderFormatDefault(obj, propName);
    // Added even to an empty remark, so an order's remark is never an empty text here.
    if (remarkSpace && upper == QLatin1String("RREMARK"))
        text += u' ';
    return text;
}

QString TFormatter::FormatProperty(TPublishedRecord *obj, const QString &propName, const FloatRule &floatRule) const
{
    try {
        QVariant value;
        if (!obj->readProperty(propName, value) || !value.isValid())
            return QString();
        // Integers are tested first and skip the float rule, so the exchange's rule applies to
        // floating values alone.
        if (IsInteger(value))
            return IntegerFormat(value.toLongLong());
        if (IsFloat(value))
            return floatRule(obj, propName, value.toDouble());
        return TextOf(value);
    } catch (const std::exception &) {
        // An exception from reading the property or from the rule blanks this one text and does
        // not reach the caller.
        return QString();
    }
}

QString TFormatter::FillPriceRule(TPublishedRecord *obj, double price) const
{
    // With a precision of 3 or more, a price of at most three decimals (length 4 with the point)
    // is shown in full: 1.25 stays 1.25. A price such as 1.2345 goes through the rounding mode.
    if (FillPrecision >= 3 && FractionText(price).size() <= 4)
        return FloatFormat(price);
    // Any side other than exactly "BUY" is rounded as a sell.
    return PriceFormat(FillPriceMode, FillPrecision, price, ReadText(obj, QStringLiteral("RSide")) == u"BUY");
}

QString TFormatter::OrderFormatHKFE(TPublishedRecord *obj, const QString &propName) const
{
    return FormatProperty(obj, propName, [this](TPublishedRecord *, const QString &, double v) { return FloatFormat(v); });
}

QString TFormatter::OrderFormatSEHK(TPublishedRecord *obj, const QString &propName) const
{
    return FormatProperty(obj, propName, [this](TPublishedRecord *o, const QString &name, double v) {
        // Only the fill price follows the fill rule; no static item is consulted for this
        // exchange.
        if (name.compare(QLatin1String("RFill_Price"), Qt::CaseInsensitive) == 0)
            return FillPriceRule(o, v);
        return FloatFormat(v);
    });
}

QString TFormatter::OrderFormatDefault(TPublishedRecord *obj, const QString &propName) const
{
    return FormatProperty(obj, propName, [this](TPublishedRecord *o, const QString &name, double v) {
        const bool isPrice = name.compare(QLatin1String("RPrice"), Qt::CaseInsensitive) == 0;
        const bool isFill = name.compare(QLatin1String("RFill_Price"), Qt::CaseInsensitive) == 0;
        const TRecordClass cls = o->recordClass();
        TsubMgr *mgr = TsubMgr::last();
        // Manual trades are left out, so their prices are neither scaled nor written as bond
        // prices.
        if ((isPrice || isFill) && mgr
            && (cls == TRecordClass::ClientOrder || cls == TRecordClass::ExchangeOrder || cls == TRecordClass::Trade)) {
            const QString symbol = ReadText(o, QStringLiteral("RSymbol"));
            TsubItem *item = symbol.isEmpty() ? nullptr : mgr->SymbolOfStatic(symbol);
            // State 0 means nothing has arrived yet, so the price is then shown unscaled.
            if (item && item->State != 0) {
                double ratio = 0;
                if (ReadDouble(item->getValue(1504), ratio))
                    v *= ratio;
                // The configured BondDenominator goes in as the argument, so it has no effect when
                // DenominatorMode is 1.
                const int bond = BondDenominatorOf(symbol, item, BondDenominator);
                if (bond != 0)
                    return BondPriceFormat(bond, v);
            }
        }
        // Reached with the scaled value when a ratio was found, so the fill rule rounds the price
        // as displayed.
        if (isFill)
            return FillPriceRule(o, v);
        return FloatFormat(v);
    });
}
