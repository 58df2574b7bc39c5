#pragma once
// What the alerter's two windows show. The alerter fills them from a copy of
// the order when the order event arrives, so a window opened later shows the
// order as it was then, whatever the store has merged meanwhile.
#include "platform/Colors.h"

#include <QString>

// The completed-order window (not modal).
struct TOrderCompletedRequest
{
    QString orderNo;
    // "  Pop Up Order " + number + " Complete Message".
    QString caption;
    // The local time the completion was seen, "hh:mm:ss".
    QString time;
    // The order's side, quantity, price, fill quantity and fill price as
    // the order book shows them.
    QString side, quantity, price, fillQuantity, fillPrice;
    // The fills by price: one "price @ quantity" line each.
    QString tradeSummary;
    // The scheme's buy or sell row background.
    bool buySide = true;
    platform::TColor color = 0;
    // Where the window opens (the user's stored place), else centred.
    int left = -1;
    int top = -1;
};

// The order-error window (modal).
struct TOrderErrorRequest
{
    QString orderNo;
    // "Order Error:" for a rejected order, else the order's number.
    QString caption;
    bool rejected = false;
    QString account, symbol, side, quantity, price, status;
    // The order's error text.
    QString text;
    platform::TColor back = 0;
    platform::TColor font = 0;
    platform::TColor captionFont = 0;
};

// The answer of an error window that offers no choice for the order: the
// window as the alerter opens it shows only its Cancel button.
constexpr int kOrderErrorNoChoice = -1;
