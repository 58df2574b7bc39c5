#pragma once
// What a symbol's code and price data say about it: its series (the
// product family a lot-size rule names) and, for an option, call or put,
// strike and expiry month and year.
#include <QDate>
#include <QString>

class TsubItem;

// The trimmed attribute 141 of the symbol's price item when the item holds
// data and the value is not empty; otherwise the first three characters of
// the symbol. Without an item, the item is asked from the price-feed
// subscription manager created last (which subscribes the symbol).
QString GetSeries(const QString &symbol, TsubItem *item = nullptr);
inline void GetSeries(const QString &symbol, TsubItem *item, QString &series) { series = GetSeries(symbol, item); }

// The year of an option's one-digit year code: the current year with its
// last digit replaced by the code, ten years on when the current year's
// last digit is greater ("3" in 2026 gives "2033", "7" gives "2027", "6"
// gives "2026"). Empty for an empty code or one that is not a digit. Only
// the first character of the code counts.
QString GetYearStr(const QString &digit, int currentYear = QDate::currentDate().year());
inline void GetYearStr(const QString &digit, QString &year) { year = GetYearStr(digit); }

// Reads an option symbol as the underlying code, the strike, a month letter
// and a year digit ("HSI" + "21000" + "L" + "6"). callPut keeps its value;
// strike, month and year start at 0. When the symbol is not empty and has
// at least two characters after the underlying code's length: A to L are
// the months 1 to 12 of a call (callPut 0), M to X the months of a put (1),
// any other letter is a put of month 0; the year is GetYearStr of the digit
// (0 when that is empty); the strike is the text before the letter as a
// number ("." decimal; 0 when it is none). The symbol is not checked to
// begin with the underlying code.
void SplitOptionSymbolDirectly(const QString &underlying, const QString &symbol, int &callPut, double &strike,
                               int &month, int &year, int currentYear = QDate::currentDate().year());

// The option's details from its static price data, each detail the data
// lacks taken from SplitOptionSymbolDirectly. callPut: -1 unknown, 0 call,
// 1 put; attribute 28 gives it (an option-type code, or a text starting "C"
// or "P" in either case), attribute 29 the expiry date (year and month),
// attribute 27 the strike. Without an item, the static item is asked from
// the price-feed subscription manager created last.
void GetOptionSymbolDetailInfo(const QString &underlying, const QString &symbol, int &callPut, TsubItem *staticItem,
                               double &strike, int &month, int &year,
                               int currentYear = QDate::currentDate().year());
