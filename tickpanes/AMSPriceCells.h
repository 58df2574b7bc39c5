#pragma once
// What the cells of the quote page show, worked out from a price item
// without any window: the layouts' rows, the depth attributes of each level,
// the market kinds, the name line, counts, change, cumulative size hints,
// spread steps, the decimals a spread table implies, ticker lines and the
// link lists. The quote page (TAMSPriceFr) puts these into its grids.
#include <QString>
#include <QStringList>

class TAttrObject;
class tolvTickSize;

enum class TAMSPriceMode { Normal, Enhance1, Enhance2 };

// Rows of one layout (grid rows counted from 0).
struct TAMSLayout {
    int rows;          // rows of the left and right grid
    bool ticker;       // rows 1 to 5 are ticker rows
    int priceRow;      // "BID"/"ASK" and the best prices
    int sizeLabelRow;  // "BID SIZE"/"ASK SIZE" and the spread steps
    int depthRow;      // level 1; level n is depthRow + n - 1
    int levels;        // 5 or 10
    int queueRows;     // rows of the queue grid, its header included
    int queueDataRows; // brokers per queue column
};
const TAMSLayout &AMSLayoutOf(TAMSPriceMode mode);

// Attributes of depth level 1 to 10 on either side.
int AMSDepthSizeAttr(bool bid, int level);
int AMSDepthCountAttr(bool bid, int level);
int AMSDepthPriceAttr(bool bid, int level);

// How a market's depth columns read: order counts and broker queues
// ("SEHK" and the like), level prices ("HKFE" and the like) or neither.
enum class TAMSMarketKind { BySpread, ByField, Other };
TAMSMarketKind AMSMarketKindOf(const QString &market, const QStringList &bySpread, const QStringList &byField);

// Symbol, name and local-language name (936 names under simplified
// Chinese, else the 950 one); empty when name and local name are both empty.
QString AMSNameLine(const TAttrObject &item, int languageId);
// "(n)" of an order count; empty for an empty count or "0".
QString AMSCountText(const QString &raw);
// Last minus previous close, "+" when above it; empty without both.
QString AMSChangeText(const TAttrObject &item);
// A size as a number: "," dropped, 0 when it is not one.
double AMSSizeValue(const QString &raw);
// Hints of the size cells: entry n (level n + 1) is the sum of levels 1 to
// n + 1; entry 0 is empty (level 1 carries no hint).
QStringList AMSCumulativeHints(const QStringList &sizes);

// The steps one tick down and one tick up from the last price; both empty
// without a ladder or a last price.
struct TAMSSpreadSteps {
    QString down;
    QString up;
};
TAMSSpreadSteps AMSSpreadSteps(const tolvTickSize *ladder, const TAttrObject &item);
// Decimals of level prices taken from the tick at the last price: 0 without
// a ladder or a last price.
int AMSPrecisionFromSpread(const tolvTickSize *ladder, const TAttrObject &item);

// A trade line of the feed ("time quantity price"), cut as the trade
// ticker store and the quote page's ticker rows read it.
struct TAMSTradeLineParts {
    QString time;
    QString quantity;
    QString price;
    int timeWidth = 6; // 9 for a time with seconds: where a mark goes after it
};
TAMSTradeLineParts AMSSplitTradeLine(const QString &line);

// The entries of a link attribute: split at blanks (135, 136) or commas
// (3200), trimmed, empty ones dropped.
QStringList AMSLinkItems(const QString &text, QChar separator);

// A callable bull/bear contract: its name (attribute 10) has "#" third.
bool AMSIsCallableBullBear(const TAttrObject &item);
