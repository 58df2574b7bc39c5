/*
 * Works out the series of a symbol and the type, strike, month and year of an option.
 * GetOptionSymbolDetailInfo takes what the static item's fields give and fills only the gaps from
 * SplitOptionSymbolDirectly, which reads the symbol's own code. In callPut 0 is a call, 1 a put
 * and -1 unknown.
 */
#include "Source/Core/Prices/Rv7SymbolInfo.h"

#include "platform/DateTimeFormat.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tolvSecureServ/DateRoutines.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <algorithm>
#include <array>

// Without an item or a filled field 141, the first three characters serve as the series:
// "ABC18000N5" gives "ABC".
QString GetSeries(const QString &symbol, TsubItem *item)
{
    if (!item) {
        if (TsubMgr *manager = TsubMgr::last())
            item = manager->symbolOf(symbol);
    }
    if (item && item->Count() > 0) {
        const QString series = item->getValue(141).trimmed();
        if (!series.isEmpty())
            return series;
    }
    return symbol.left(3);
}

// Picks the first year from currentYear on that ends in the digit. With 2024, "4" gives 2024, "6"
// gives 2026 and "3" gives 2033; a text that does not start with a digit gives an empty one.
QString GetYearStr(const QString &digit, int currentYear)
{
    if (digit.isEmpty() || digit.front() < u'0' || digit.front() > u'9')
        return {};
    const int given = digit.front().unicode() - u'0';
    // The second modulo keeps the digit within 0 to 9 for a negative year too.
    const int last = ((currentYear % 10) + 10) % 10;
    int year = currentYear - last + given;
    if (last > given)
        year += 10;
    return QString::number(year);
}

// Behind the underlying come strike, month letter and year digit. "ABC18000N5" with underlying
// "ABC" and currentYear 2024 leaves "18000N5": a put, month 2, year 2025, strike 18000. When the
// code is too short, callPut keeps the caller's value.
void SplitOptionSymbolDirectly(const QString &underlying, const QString &symbol, int &callPut, double &strike,
                               int &month, int &year, int currentYear)
{
    strike = 0;
    month = 0;
    year = 0;
    if (symbol.isEmpty())
        return;
    // Only the length of underlying counts; its text is not compared with the symbol.
    const QString rest = symbol.mid(underlying.size());
    // A code too short to hold a month letter and a year digit tells nothing.
    if (rest.size() < 2)
        return;
    const QChar letter = rest[rest.size() - 2];
    const bool isCallMonth = letter >= u'A' && letter <= u'L';
    const bool isPutMonth = letter >= u'M' && letter <= u'X';
    callPut = isCallMonth ? 0 : 1;
    if (isCallMonth)
        month = letter.unicode() - u'A' + 1;
    else if (isPutMonth)
        month = letter.unicode() - u'M' + 1;
    year = GetYearStr(rest.right(1), currentYear).toInt();
    double value = 0;
    if (platform::TryParseDouble(QStringView(rest).left(rest.size() - 2), value))
        strike = value;
}

namespace {

// A numeric text is decided by the two lists alone, and a number in neither gives -1. Other texts
// go by their first letter in either case, so "call" gives 0 and "P" gives 1.
int OptionTypeOf(const QString &text)
{
    static constexpr std::array calls{1, 6, 10, 12, 20, 22, 24, 62, 64};
    static constexpr std::array puts{2, 7, 11, 13, 21, 23, 25, 63, 65};
    int code = 0;
    if (platform::ParseDelphiInt(text, code)) {
        if (std::find(calls.begin(), calls.end(), code) != calls.end())
            return 0;
        if (std::find(puts.begin(), puts.end(), code) != puts.end())
            return 1;
        return -1;
    }
    if (text.isEmpty())
        return -1;
    const QChar first = text.front().toUpper();
    return first == u'C' ? 0 : first == u'P' ? 1 : -1;
}

} // namespace

void GetOptionSymbolDetailInfo(const QString &underlying, const QString &symbol, int &callPut, TsubItem *staticItem,
                               double &strike, int &month, int &year, int currentYear)
{
    callPut = -1;
    strike = 0;
    month = 0;
    year = 0;
    if (!staticItem) {
        if (TsubMgr *manager = TsubMgr::last())
            staticItem = manager->SymbolOfStatic(symbol);
    }
    // Flags record what the item supplied, so a strike of 0 read from it is kept and not taken for
    // a missing one.
    bool haveDate = false;
    bool haveStrike = false;
    if (staticItem && staticItem->Count() > 0) {
        callPut = OptionTypeOf(staticItem->getValue(28));
        try {
            const QDate expiry = ParseDate(staticItem->getValue(29));
            if (expiry.isValid()) {
                year = expiry.year();
                month = expiry.month();
                haveDate = true;
            }
        } catch (const platform::DateConvertError &) {
            // No date: taken from the symbol's code below.
        }
        haveStrike = platform::TryParseDouble(QStringView(staticItem->getValue(27)), strike);
    }
    if (callPut != -1 && haveDate && haveStrike)
        return;
    // Starts from callPut because the split may return without setting it; a type still unknown
    // then stays -1.
    int splitCallPut = callPut;
    double splitStrike = 0;
    int splitMonth = 0;
    int splitYear = 0;
    SplitOptionSymbolDirectly(underlying, symbol, splitCallPut, splitStrike, splitMonth, splitYear, currentYear);
    if (callPut == -1)
        callPut = splitCallPut;
    // Month and year are replaced as a pair, so one from the item is never combined with the other
    // from the symbol.
    if (!haveDate) {
        month = splitMonth;
        year = splitYear;
    }
    if (!haveStrike)
        strike = splitStrike;
}
