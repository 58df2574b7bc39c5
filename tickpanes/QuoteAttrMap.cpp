#include "tickpanes/QuoteAttrMap.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

TUnderlyingLookup &Underlying()
{
    static TUnderlyingLookup lookup;
    return lookup;
}

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

// Intermediate number texts are read back by the price text routines, which
// read "." as the decimal point whatever the user's settings say; so they are
// written with the fixed settings, never the user's.
const platform::FormatSettings &Wire() { return platform::DefaultFormatSettings(); }

QString Text(const TQuoteAttrSource &item, int id)
{
    if (item.text)
        return item.text(id);
    return item.value ? platform::ToUnicode(item.value(id), -1) : QString();
}

// The value of an attribute as a number; 0 when empty.
double Value(const TQuoteAttrSource &item, int id)
{
    const QString t = Text(item, id).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("'" + t.toStdString() + "' is not a valid floating point value");
    return v;
}

bool InRange(int id, int from, int to) { return id >= from && id <= to; }

bool IsSize(int id)
{
    return id == 16 || id == 17 || id == 19 || id == 24 || id == 38 || InRange(id, 51, 54) || InRange(id, 61, 64)
           || InRange(id, 3155, 3159) || InRange(id, 3165, 3169);
}

QString CallPut(const QString &raw)
{
    if (raw.isEmpty())
        return raw;
    const QChar c = raw[0];
    if (c == u'1' || c == u'6' || c == u'C')
        return QStringLiteral("CALL");
    if (c == u'2' || c == u'7' || c == u'P')
        return QStringLiteral("PUT");
    return raw;
}

// A computed figure as the change column writes it before formatting.
QString Computed(double v, int colDecimals) { return platform::FormatNumber(v, colDecimals >= 3 ? colDecimals : 2, Wire()); }

QString Signed(const QString &s) { return s.startsWith(u'-') ? s : u'+' + s; }

double UnderlyingReference(const TQuoteAttrSource &item)
{
    const QString symbol = Text(item, 26).trimmed();
    if (symbol.isEmpty() || !Underlying())
        return 0;
    const std::optional<TQuoteAttrSource> u = Underlying()(symbol);
    return u ? QuoteReferencePrice(*u) : 0;
}

QString PadLeft(const QString &s, int width) { return s.size() >= width ? s : QString(width - s.size(), u' ') + s; }

int MaturityMonth(const TQuoteAttrSource &item)
{
    const QString &key = item.key;
    if (key.size() >= 2) {
        const char16_t c = key[key.size() - 2].unicode();
        if (c >= u'A' && c <= u'X')
            return c <= u'L' ? c - u'A' + 1 : c - u'M' + 1;
    }
    const QString date = Text(item, 29).trimmed();
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (auto m = ymd.match(date); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d.month();
    }
    if (auto m = mdy.match(date); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (d.isValid())
            return d.month();
    }
    return 0;
}

} // namespace

bool IsPriceAttr(int attr)
{
    return InRange(attr, 1, 3) || attr == 27 || attr == 31 || attr == 32 || attr == 37 || InRange(attr, 81, 84)
           || InRange(attr, 91, 94) || attr == 133 || attr == 137 || InRange(attr, 3180, 3184)
           || InRange(attr, 3190, 3194);
}

void SetUnderlyingLookup(TUnderlyingLookup lookup) { Underlying() = std::move(lookup); }

namespace {
TUnderlyingLookup &StaticLookup()
{
    static TUnderlyingLookup lookup;
    return lookup;
}
} // namespace

void SetStaticItemLookup(TUnderlyingLookup lookup) { StaticLookup() = std::move(lookup); }

std::optional<TQuoteAttrSource> StaticItemOf(const QString &symbol)
{
    return StaticLookup() ? StaticLookup()(symbol) : std::nullopt;
}

bool HasUnderlyingLookup() { return bool(Underlying()); }
bool HasStaticItemLookup() { return bool(StaticLookup()); }

double QuoteReferencePrice(const TQuoteAttrSource &item)
{
    const QString status = Text(item, 5).trimmed();
    if (status == u"0" || status == u"-1" || item.state == 0)
        return 0;
    double p = Value(item, 3);
    if (p == 0) {
        const double bid = Value(item, 1), ask = Value(item, 2);
        if (bid > 0 && ask > 0)
            p = (bid + ask) / 2;
    }
    if (p == 0)
        p = Value(item, 31);
    return p;
}

QString attrMap(const TQuoteAttrSource *item, int attr, int denominator, bool flag, int priceDecimals,
                int colDecimals)
{
    Q_UNUSED(flag);
    if (!item)
        return QString();
    const TQuoteAttrSource &it = *item;
    const QString raw = Text(it, attr);
    const int priceDec = colDecimals != -1 ? colDecimals : priceDecimals;
    auto dec = [colDecimals](int fallback) { return colDecimals != -1 ? colDecimals : fallback; };

    if (attr == 0)
        return raw.trimmed().isEmpty() ? it.key : raw;
    if (IsPriceAttr(attr)) {
        int den = denominator;
        const QString d = Text(it, 1500).trimmed();
        bool whole = false;
        const int n = d.toInt(&whole);
        if (whole)
            den = denominator == -1 ? n : denominator;
        else if (!d.isEmpty())
            den = 0;
        const bool fraction = !Text(it, 0).contains(u'/') && !it.key.contains(u'/');
        if (attr == 27) {
            const QString strike = Text(it, 1501);
            if (!strike.isEmpty())
                return myFormatfloat(strike, priceDec, false, fraction, false);
        }
        return DisplayFormat(it.key, raw, priceDec, false, fraction, false, den);
    }
    if (IsSize(attr))
        return myFormatfloat(raw, dec(0), false, false, false);

    switch (attr) {
    case 5:
        if (raw == u"1")
            return Tr("Trading");
        if (raw == u"10")
            return Tr("Suspend");
        return QString();
    case 11:
        if (raw == u"1")
            return QStringLiteral("A");
        if (raw == u"0")
            return QStringLiteral("B");
        return raw;
    case 18: {
        bool ok = false;
        const double v = raw.trimmed().toDouble(&ok);
        return ok ? platform::FormatNumber(v, 0) : raw;
    }
    case 28:
        return CallPut(raw);
    case 36:
    case 505: {
        const QByteArray bytes = it.value ? it.value(attr) : QByteArray();
        QString name = DeCodeChinese(bytes, attr == 36 ? 950 : 936);
        if (name.trimmed().isEmpty())
            name = Text(it, 10);
        if (name.trimmed().isEmpty())
            name = Text(it, 21);
        return name;
    }
    case 48:
    case 130: {
        QString t = raw;
        if (raw.trimmed().isEmpty()) {
            const double last = Value(it, 3), close = Value(it, 31);
            double v = 0;
            if (last > 0 && close > 0)
                v = attr == 48 ? last - close : (last - close) / close * 100;
            t = Computed(v, colDecimals);
        }
        if (attr == 48)
            return Signed(myFormatfloat(t, colDecimals, false, false, false));
        return Signed(myFormatfloat(t, dec(1), false, false, false) + u'%');
    }
    case 103:
    case 106: {
        double v = 0;
        if (Text(it, 22).trimmed() == u"4") {
            const double p = QuoteReferencePrice(it), u = UnderlyingReference(it);
            const double r = Value(it, 104);
            if (attr == 103) {
                const double k = Value(it, 27);
                const QString cp = CallPut(Text(it, 28));
                if (p != 0 && u != 0 && k != 0 && r != 0 && !cp.isEmpty()) {
                    const double b = p / r;
                    if (cp == u"CALL")
                        v = ((b + k) / u - 1) * 100;
                    else if (cp == u"PUT")
                        v = (1 - (k - b) / u) * 100;
                }
            } else if (p != 0 && u != 0 && r != 0) {
                v = r * u / p;
            }
        } else if (attr == 103) {
            if (!raw.trimmed().isEmpty())
                v = Value(it, 103) * 100;
        } else {
            return myFormatfloat(raw, dec(1), false, false, false);
        }
        return myFormatfloat(Computed(v, colDecimals), dec(1), false, false, false);
    }
    case 104:
        return myFormatfloat(raw, colDecimals, false, false, false);
    case 110: {
        const QStringList w = platform::FromCommaText(raw);
        if (w.size() < 5)
            return raw;
        return w[0] + u' ' + PadLeft(w[1], 4) + u' ' + PadLeft(w[2], 6) + u' ' + PadLeft(GetTickerSource(w[4]), 3);
    }
    case 170:
        if (raw == u"1")
            return QStringLiteral("European");
        if (raw == u"2")
            return QStringLiteral("American");
        return raw;
    case 171: {
        const QString s = myFormatfloat(Computed(Value(it, 171) * 100, colDecimals), dec(2), false, false, false);
        bool ok = false;
        const double back = QString(s).remove(platform::GlobalFormatSettings().ThousandSeparator)
                                .replace(platform::GlobalFormatSettings().DecimalSeparator, u'.')
                                .trimmed()
                                .toDouble(&ok);
        return ok && back == -100 ? QString() : s;
    }
    case 173:
    case 174: {
        if (raw.trimmed().isEmpty())
            return QStringLiteral("-");
        const double p = Value(it, attr) * 100;
        if (std::fabs(p + 100) < 1e-9)
            return QStringLiteral("-");
        return platform::FormatFixed(p, 1);
    }
    case 506: {
        double v = 0;
        if (Text(it, 22).trimmed() == u"1") {
            const double p = QuoteReferencePrice(it), shares = Value(it, 18);
            if (p != 0 && shares != 0)
                v = p * shares;
        }
        return myFormatfloat(platform::FormatNumber(v, 0, Wire()), dec(0), false, false, false);
    }
    case 511:
        return myFormatfloat(raw, dec(3), false, false, false);
    case 515:
    case 516:
    case 517:
        return myFormatfloat(raw, dec(priceDecimals + 1), false, false, false);
    case 2050: {
        const QString month = MonthShortName(MaturityMonth(it));
        const QString strike = attrMap(item, 27, denominator, flag, priceDecimals, colDecimals);
        return month.isEmpty() ? strike : month + u' ' + strike;
    }
    default:
        return raw;
    }
}

QString multiPriceAttrMap(const TQuoteAttrSource *item, int attr, int colDecimals, int denominator, bool flag)
{
    try {
        return attrMap(item, attr, denominator, flag, -1, colDecimals);
    } catch (const std::exception &e) {
        tolvLogMsg((item ? item->key : QString()) + " Attribute Exception: " + QString::fromStdString(e.what()),
                   tolvLogWarning);
        return QString();
    }
}
