#pragma once
// The columns the position monitor can show: the "FPVColumn" keywords, the
// attribute each shows, its caption in the current language and its
// alignment. A keyword list ("qty,SYMBOL,foo,Qty") becomes a column list
// in the order given; unknown words are skipped, a repeated word repeats
// its column. Layouts keep attribute ids, never captions, so that a layout
// saved in one language shows the other language's captions when read.
#include "tickpanes/TcolList.h"

#include <QString>
#include <QStringList>

namespace PositionMonColumns {

// Attribute ids of the computed columns (1600 and up) and of the price
// attributes the monitor shows.
enum : int {
    kSymbol = 0,
    kBid = 1,
    kAsk = 2,
    kNominal = 3,
    kExchange = 20,
    kName = 21,
    kProductType = 22,
    kCurrency = 23,
    kPrevClose = 31,
    kChineseName950 = 36,
    kAvgPrice = 115,
    kSortKey = 142,
    kLongQty = 16,
    kShortQty = 19,
    kContractSize = 504,
    kChineseName936 = 505,
    kPL = 607,
    kLongShort = 1600,
    kInitialQty = 1601,
    kAvailableQty = 1602,
    kPendingOpenQty = 1603,
    kPendingCloseQty = 1604,
    kOpenQty = 1605,
    kCloseQty = 1606,
    kPrincipalType = 1607,
    kQty = 1608,
    kTodayQty = 1609,
    kLastQty = 1610,
    kAvgLong = 1611,
    kAvgShort = 1612,
    kRealPL = 1613,
    kBasePL = 1614,
    kBaseRealPL = 1645,
    kUnrealizedPL = 1646,
    kTotalPL = 1647,
    kClosingDate = 1648,
    kBidAsk = 1649,
    kClosingQty = 1650,
};

// The window kind the column chooser and the log lines name.
inline QString WindowKind() { return QStringLiteral("Position Mon"); }

// The default keyword list, in order.
QStringList GetDefaultColList();
// Every known keyword, in table order.
QStringList AllKeywords();

// The attribute of a keyword (case-insensitive); -1 when unknown. The
// Chinese-name column shows code page 936 text when "Language" is 3.
int AttrOfKeyword(const QString &keyword, bool simplifiedChinese);
// The keyword of an attribute (36 and 505 both give "CN_NAME"); empty
// when no column shows it.
QString KeywordOfAttr(int attr);
// The caption of an attribute in the current language; empty when no
// column shows it.
QString CaptionOfAttr(int attr);

// Builds the columns from a keyword list; an empty (or blank) list gives
// the default columns.
void SetTotalColumnList(const QString &keywords, bool simplifiedChinese, TcolList &out);

// The shown columns as a layout keeps them: copies whose caption is their
// attribute id.
TcolList LayoutColumns(const TcolList &shown);
// A column list read from a layout, made fit to show, last to first: a
// column of an attribute the monitor may not show (in `total`) or has no
// caption for is dropped, every other one takes its attribute's caption in
// the current language. Either Chinese-name column stands for the one this
// language shows.
void RestoreLayoutColumns(TcolList &read, const TcolList &total);
// The columns a user chose by caption, in the order chosen: for each
// caption every column of `total` bearing it.
TcolList ColumnsOfCaptions(const QStringList &captions, const TcolList &total);

} // namespace PositionMonColumns
