/*
 * Supplies translated column headings, takes option and future codes apart, orders lists of such
 * codes, and converts colours and column widths for storage. The ProcessGet functions drop the
 * underlying by its length and read the month letter and year digit from the end. The list
 * comparison uses Parse() instead, which is given no underlying and takes the first three
 * characters as its place. Year digits go through YearOfDigitChar(), so the results depend on the
 * current year unless the caller gives one.
 */
#include "tickpanes/QuoteAttrFormat.h"

#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"

#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>

#include <algorithm>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

int CurrentYear(int given) { return given > 0 ? given : QDate::currentDate().year(); }

// The letter's place in the row, counted from 1, is the month: H at index 2 gives 3. An unknown
// letter gives 0.
int FutureMonth(QChar letter)
{
    static const QString letters = QStringLiteral("FGHJKMNQUVXZ");
    const qsizetype i = letters.indexOf(letter.toUpper());
    return i < 0 ? 0 : int(i) + 1;
}

// The code minus the underlying it is taken to begin with.
QString Rest(const QString &underlying, const QString &code) { return code.mid(underlying.size()); }

QString LastChars(const QString &s, qsizetype fromEnd) // the character fromEnd places from the end (1 = last)
{
    return s.size() >= fromEnd ? s.mid(s.size() - fromEnd, 1) : QString();
}

struct Derivative {
    QString upper;
    bool slash;
    QString year;
    QString month;
    bool hasStrike;
    double strike;
};

// ABC100C5 gives strike 100, month letter C and the year ending in 5. With a slash, only the part
// before it is read for these.
Derivative Parse(const QString &s)
{
    Derivative d;
    d.upper = s.toUpper();
    const qsizetype slash = d.upper.indexOf(u'/');
    d.slash = slash >= 0;
    const QString part = d.slash ? d.upper.left(slash) : d.upper;
    // Four padded digits make the text comparison of years agree with their numeric order; a code
    // not ending in a digit gives 0000.
    d.year = QString::asprintf("%4.4d", YearOfDigit(LastChars(part, 1)));
    d.month = LastChars(part, 2);
    // Three leading characters plus the month letter and year digit make five, so only a longer
    // code has room for a strike.
    d.hasStrike = part.size() > 5;
    bool ok = false;
    d.strike = d.hasStrike ? part.mid(3, part.size() - 5).toDouble(&ok) : 0;
    if (!ok)
        d.strike = 0;
    return d;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The strike text as a number, 0 when it is none. Most strikes are plain
// digits, read here exactly; anything else is read as a decimal text.
double StrikeOf(QStringView text)
{
    // Integers of up to 15 digits stay below 2^53, so a double holds each of them exactly.
    constexpr qsizetype kExactDigits = 15;
    if (!text.isEmpty() && text.size() <= kExactDigits &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qint64 value = 0;
        for (const QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        return double(value);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// YearOfDigit of one character.
int YearOfDigitChar(QChar digit, int currentYear)
{
    if (!digit.isDigit())
        return 0;
    const int year = CurrentYear(currentYear);
    const char16_t u = digit.unicode();
    // isDigit() also accepts decimal digits of other scripts, which digitValue() turns into
    // numbers.
    const int d = u >= u'0' && u <= u'9' ? u - u'0' : digit.digitValue();
    // Gives the first year from the current one on that ends in the digit: in 2024, 4 gives 2024,
    // 5 gives 2025 and 3 gives 2033.
    return year + ((d - year % 10) + 10) % 10;
}

} // namespace

QString getResourceStr(const QString &caption, int attr)
{
    switch (attr) {
    case -1: case 0: return Tr("Symbol");
    case 1: return Tr("Bid");
    case 2: return Tr("Ask");
    case 3: return Tr("Last");
    case 5: return Tr("Status");
    case 16: return Tr("Bid Size");
    case 17: return Tr("Volume");
    case 18: return Tr("OpenInt");
    case 19: return Tr("Ask Size");
    case 21: case 36: case 505: return Tr("Name");
    case 27: case 2050: return Tr("Strike");
    case 28: return Tr("C/P");
    case 29: return Tr("Maturity");
    case 31: return Tr("P Close");
    case 32: return Tr("Low");
    case 37: return Tr("High");
    case 38: return Tr("Turnover");
    case 48: return Tr("Change");
    case 130: return Tr("%Chg");
    case 133: return Tr("Open");
    case 137: return Tr("Settle Price");
    case 171: return Tr("Implied Vol");
    case 511: return Tr("Delta");
    case 515: return Tr("Vega");
    case 516: return Tr("Gamma");
    case 517: return Tr("Theta");
    case 9999: return Tr("Pos");
    default: return caption;
    }
}

TcolList *LibLoadCollist(TcolList *list)
{
    if (!list)
        return nullptr;
    for (int i = 0; i < list->getCount(); ++i) {
        Tcolinfo *c = list->getColInfo(i);
        // The label is replaced in the caller's own list; an attribute without a fixed heading
        // keeps the one it had.
        c->showLabel = getResourceStr(c->showLabel, c->attr);
    }
    return list;
}

int NameColumnAttr() { return CurrentLangID == 3 ? 505 : 36; }

QString MonthShortName(int month)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 0, which the code readers give for an unknown letter, ends up as empty text.
    return month >= 1 && month <= 12 ? Tr(names[month - 1]) : QString();
}

int YearOfDigit(const QString &digit, int currentYear)
{
    return digit.size() == 1 ? YearOfDigitChar(digit[0], currentYear) : 0;
}

// Underlying ABC and code ABC100C5 leave 100C5: a call, month 3, strike 100, in the year ending in
// 5. Only the underlying's length counts; its text is not compared. A code no longer than the
// underlying leaves every result at false or zero.
void ProcessGetOptionSymbol(const QString &underlying, const QString &code, bool &isCall, int &year, int &month,
                            double &strike, int currentYear)
{
    isCall = false;
    year = 0;
    month = 0;
    strike = 0;
    if (code.isEmpty())
        return;
    // Read in place: a tree placing an option list parses thousands of these.
    const QStringView rest = underlying.size() < code.size() ? QStringView(code).sliced(underlying.size())
                                                             : QStringView();
    if (!rest.isEmpty())
        year = YearOfDigitChar(rest.back(), currentYear);
    if (rest.size() >= 2) {
        const QChar letter = rest[rest.size() - 2];
        const char16_t raw = letter.unicode();
        // The letter in upper case (ASCII at once): A-L calls and M-X puts, months 1 to 12.
        const char16_t c = raw >= 0x80                  ? letter.toUpper().unicode()
                           : raw >= u'a' && raw <= u'z' ? char16_t(raw - 32)
                                                        : raw;
        isCall = c >= u'A' && c <= u'L';
        month = isCall ? c - u'A' + 1 : c >= u'M' && c <= u'X' ? c - u'M' + 1 : 0;
    }
    // A rest shorter than two characters would give a negative length; held at 0 it yields strike
    // 0.
    strike = StrikeOf(rest.left(qMax<qsizetype>(0, rest.size() - 2)));
}

// Underlying AB and code ABH5 leave H5: month 3 in the year ending in 5. A rest of one character
// still gives a year, but month 0.
void ProcessGetFutureSymbol(const QString &underlying, const QString &code, int &year, int &month, int currentYear)
{
    year = 0;
    month = 0;
    if (code.isEmpty())
        return;
    const QString rest = Rest(underlying, code);
    const QString letter = LastChars(rest, 2);
    year = YearOfDigit(LastChars(rest, 1), currentYear);
    if (!letter.isEmpty())
        month = FutureMonth(letter[0]);
}

int StringListCompare(const QStringList &list, int i, int j)
{
    const Derivative a = Parse(list.at(i));
    const Derivative b = Parse(list.at(j));
    // Codes with a slash sort behind all those without one, whatever their dates.
    if (a.slash != b.slash)
        return a.slash ? 1 : -1;
    // Full years are compared, not digits: in 2028 a code ending in 9 (2029) comes before one
    // ending in 0 (2030).
    if (const int c = a.year.compare(b.year))
        return Sign(c);
    // This compares letters, not month numbers, so within a year the option letters A to L come
    // before M to X.
    if (const int c = a.month.compare(b.month))
        return Sign(c);
    // Equal strikes count as equal even if the codes differ elsewhere; the whole text decides only
    // when a code is too short for a strike.
    if (a.hasStrike && b.hasStrike) {
        if (a.strike < b.strike)
            return -1;
        if (a.strike > b.strike)
            return 1;
        return 0;
    }
    return Sign(a.upper.compare(b.upper));
}

int StringListCompareByStr(const QStringList &list, int i, int j)
{
    const QString a = list.at(i).toUpper();
    const QString b = list.at(j).toUpper();
    const bool sa = a.contains(u'/'), sb = b.contains(u'/');
    if (sa != sb)
        return sa ? 1 : -1;
    return Sign(a.compare(b));
}

QString GetTickerSource(const QString &code)
{
    // Asked for every ticker cell drawn: one file object keeps what it read
    // and reads the disk again only when the file's stamp or size changed.
    static const platform::IniFile ini(platform::NativePath(QStringLiteral(".\\tolvProfile.ini")));
    const QString value = ini.ReadString(QStringLiteral("TickerMap"), code);
    return value.isEmpty() ? code : value;
}

// The unsigned cast gives a negative colour its full bit pattern: -1 becomes $ffffffff, and 255
// becomes $000000ff.
QString LibColToStr(int colour) { return QString::asprintf("$%.8x", unsigned(colour)); }

void LibSplitStrToList(const QString &text, const QString &separator, QStringList &list)
{
    // Qt would split at every character for an empty separator, so the text is added whole. Either
    // way the list is appended to, not cleared.
    if (separator.isEmpty()) {
        list << text;
        return;
    }
    list << text.split(separator);
}

QString LibColWidthToString(const QHeaderView &header)
{
    QStringList widths;
    for (int i = 0; i < header.count(); ++i)
        widths << QString::number(header.sectionSize(i));
    return widths.join(u',');
}

bool LibColWidthFromString(QHeaderView &header, const QString &text, QString &message)
{
    const QStringList widths = text.split(u',');
    // Checked before any section is resized, so a text with the wrong count leaves the header as
    // it was.
    if (widths.size() != header.count()) {
        message = QStringLiteral("The count of columns is not the same.");
        return false;
    }
    for (int i = 0; i < widths.size(); ++i) {
        bool ok = false;
        const int w = widths[i].trimmed().toInt(&ok);
        // Zero, negative or unreadable widths are passed over without failing the call. This
        // covers hidden sections, which LibColWidthToString writes as 0.
        if (ok && w > 0 && !header.isSectionHidden(i))
            header.resizeSection(i, w);
    }
    return true;
}
