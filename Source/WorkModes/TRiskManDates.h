#pragma once
// What both work-mode risk models read the same way: the close-position
// parameter of a product ("D=2,I=3": a number of trading days per operator
// code), the product's last date as the price feed carries it ("yyyy/mm/dd")
// and the closing date as the record keeps it ("yyyy-mm-dd"). The formats
// are explicit: nothing depends on the process's date settings.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class TsubItem;

namespace TRiskManDates {

// The price item's attribute ids.
enum : int { TagExchange = 20, TagLastDate = 29, TagUnderlying = 141 };

// The days the parameter value gives the operator code: the first
// name=value pair of the comma list named so, when its value is a whole
// number that can be counted back (not the lowest int); nothing otherwise.
std::optional<int> ClosePosDays(const QString &parameter, const QString &operatorCode);

// "yyyy/mm/dd" (blanks around ignored); an invalid date for anything else.
QDate ReadLastDate(const QString &text);
// "yyyy-mm-dd"; empty for an invalid date.
QString WriteClosingDate(const QDate &date);
// A date column's value (a date, a date and time, or ISO text) as a date;
// invalid when it is none of these.
QDate DateOf(const QVariant &value);

// The product's static price item from the last price subscription manager,
// nullptr without one.
TsubItem *ProductItem(const QString &product);
// Whether an item has arrived: its attribute list is not empty.
bool HasData(const TsubItem *item);

// The operator code of the installed session ("" without one).
QString SessionOperatorCode();

} // namespace TRiskManDates
