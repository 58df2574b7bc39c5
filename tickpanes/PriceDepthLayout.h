#pragma once
// What the price depth pane shows where: the cells of its two layouts with
// their quote attributes, the click map, the ticker line's fields and the
// font size that fits the pane's height.
#include <QString>
#include <QStringList>
#include <vector>

enum TFrameDimension { fdHorizontal, fdVertical };
enum TShowOrderSwitch { sosOn, sosOff };

// One data cell of the depth grid.
struct TPriceDepthCell {
    int row;
    int col;
    int attr;
    bool price; // a price (else a quantity)
    bool bid;   // bid side (else ask)
};

struct TPriceDepthLayout {
    int rows;
    int cols;
    // Captions of the header row and of column 0.
    std::vector<std::pair<std::pair<int, int>, QString>> captions;
    std::vector<TPriceDepthCell> cells;
};

const TPriceDepthLayout &PriceDepthLayout(TFrameDimension dimension);

// The quote attribute behind a clicked cell; 0 for a cell that maps to none.
int PriceDepthClickAttr(TFrameDimension dimension, int col, int row);

// Points of the depth grid's font for a pane of that height and row count.
int PriceDepthFontSize(int height, int rows);

// The five fields of a ticker line (time, quantity, price, -, source):
// blanks and runs of blanks separate them; missing fields are empty.
QStringList SplitTickerLine(const QString &line);

// +1 above the reference by more than the tolerance, -1 below, else 0.
int CompareToReference(double price, double reference, double tolerance);
