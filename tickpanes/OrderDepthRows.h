#pragma once
// The rows of the order depth pane made from the two order lists of the
// order-depth item: one order per row, or in summary mode one row per price
// with its order count. The pane copies them into its grid.
#include "tickpanes/OrderDepthFormat.h"

#include <QString>
#include <functional>
#include <vector>

// The price cell's background.
enum class TDepthShade { Row, Own, Combo };

struct TOrderDepthSideCell {
    bool filled = false;
    QString qty;
    QString price;
    QString hint;                    // running total of the side's quantities
    int tone = 0;                    // against the reference: +1 up, -1 down, 0 equal
    bool toned = false;              // the price is coloured against the reference
    TDepthShade shade = TDepthShade::Row;
};

struct TOrderDepthRow {
    TOrderDepthSideCell bid;
    TOrderDepthSideCell ask;
};

struct TOrderDepthRowsInput {
    QString bidList; // attribute 416
    QString askList; // attribute 417
    bool summary = false;
    QString symbol;
    int precision = -1;
    int denominator = 0;
    int colorStyle = 0;
    double reference = 0;
    // Whether an order id is one of the host's own orders (none: no own orders).
    std::function<bool(const QString &id)> isOwn;
    // The pane's texts of earlier updates (none: every text made anew).
    TDepthTextCache *cache = nullptr;
};

// The data rows, the first being grid row 1. An entry whose quantity is not
// a whole number leaves its hint empty; in summary mode it is left out (and
// logged), the other entries still shown.
std::vector<TOrderDepthRow> BuildOrderDepthRows(const TOrderDepthRowsInput &in);
