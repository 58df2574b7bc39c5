#pragma once
// How quote attributes are shown: the one formatter of every price grid
// (attrMap), the captions of attribute columns by language, the parsing of
// option and futures codes and the sort orders of derivative symbol lists,
// and small text helpers for colours and column widths.
#include <QString>
#include <QStringList>

class QHeaderView;
class TAttrObject;
class TcolList;

// Caption of an attribute column in the current language; the given caption
// for attributes without one of their own.
QString getResourceStr(const QString &caption, int attr);
// Replaces every caption of the list through getResourceStr; returns the list.
TcolList *LibLoadCollist(TcolList *list);
// The attribute of the name column in the current language: 505 (simplified
// Chinese) or 36.
int NameColumnAttr();
// "Jan" to "Dec" in the current language (month 1 to 12); empty otherwise.
QString MonthShortName(int month);

// The year a one-digit year code stands for: the first year from the
// current one on whose last digit it is. Empty or not a digit gives 0.
int YearOfDigit(const QString &digit, int currentYear = 0);

// "<underlying><strike><month letter><year digit>": A-L calls, M-X puts.
void ProcessGetOptionSymbol(const QString &underlying, const QString &code, bool &isCall, int &year, int &month,
                            double &strike, int currentYear = 0);
// "<underlying><month letter><year digit>" with the futures month letters F G H J K M N Q U V X Z.
void ProcessGetFutureSymbol(const QString &underlying, const QString &code, int &year, int &month,
                            int currentYear = 0);

// Sort orders of derivative symbol lists (-1, 0, 1): by maturity and strike,
// or by text; symbols with "/" after those without.
int StringListCompare(const QStringList &list, int i, int j);
int StringListCompareByStr(const QStringList &list, int i, int j);

// The display source of a ticker code: section "TickerMap" of
// ".\tolvProfile.ini", or the code itself.
QString GetTickerSource(const QString &code);

// "$%0.8x" of a colour value.
QString LibColToStr(int colour);
// Appends the pieces of text between separators, and the rest after the last one.
void LibSplitStrToList(const QString &text, const QString &separator, QStringList &list);
// Column widths of a grid as comma text, and back (shown columns, positive
// whole numbers only; false with a message when the counts differ).
QString LibColWidthToString(const QHeaderView &header);
bool LibColWidthFromString(QHeaderView &header, const QString &text, QString &message);
