#pragma once
// What the full order depth pane draws: both sides' order depth trees built
// from the order lists, and the cells of the rows of a display mode (order
// depth, basic, distribution, full) keyed by the pane's own column ids.
#include "tickpanes/OrderDepthFormat.h"
#include "tickpanes/TOrderDepthInfo.h"

#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The pane's column ids.
enum TEnhanceDepthCol {
    edBidQty = 0,
    edBidPrice = 1,
    edAskQty = 2,
    edAskPrice = 3,
    edBidSum = 4,
    edBidAvg = 5,
    edAskSum = 6,
    edAskAvg = 7,
    edBidSmall = 8,
    edBidMid = 9,
    edBidLarge = 10,
    edAskSmall = 11,
    edAskMid = 12,
    edAskLarge = 13,
    edDivider = 14,
    edColumnCount = 15
};

// The columns of a display mode (0 to 3), left to right.
const std::vector<int> &EnhanceDepthModeColumns(int mode);
// The caption of a column.
QString EnhanceDepthCaption(int col);

struct TEnhanceDepthBook {
    TOrderDepthInfo bid;
    TOrderDepthInfo ask;
    QSet<QString> ownBidPrices;
    QSet<QString> ownAskPrices;
};

// Fills the book from the bid (416) and ask (417) lists, taking entries of
// the two sides in turns. An entry whose quantity is not a whole number is
// left out with a log line naming the symbol.
void BuildEnhanceDepthBook(TEnhanceDepthBook &book, const QString &bidList, const QString &askList,
                           const std::function<bool(const QString &id)> &isOwn, const QString &symbol);

struct TEnhanceDepthCell {
    QString text;
    bool highlight = false; // a smallest size class of its price
    bool own = false;       // a price where one of the host's orders rests
    bool toned = false;     // coloured against the reference price
    int tone = 0;
};

struct TEnhanceDepthRow {
    std::array<TEnhanceDepthCell, edColumnCount> cells;
};

struct TEnhanceDepthStyle {
    QString symbol;
    int precision = -1;
    int denominator = 0;
    int colorStyle = 0;
    double reference = 0;
    // The pane's texts of earlier updates (none: every text made anew).
    TDepthTextCache *cache = nullptr;
};

// The data rows of the mode; row 0 is grid row 1.
std::vector<TEnhanceDepthRow> BuildEnhanceDepthRows(const TEnhanceDepthBook &book, int mode,
                                                    const TEnhanceDepthStyle &style);
