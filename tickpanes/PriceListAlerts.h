#pragma once
// The price-alert check of a price list row, run on every update while the
// price-alert window exists and holds an alert for the symbol: a newly
// reached limit is prompted through that window, or the row is coloured.
#include <QString>

class TsubItem;

enum class TPriceListAlertColour { None, Low, High };

// The colour the row takes (None: leave it as it is).
TPriceListAlertColour CheckPriceListAlert(TsubItem *item, const QString &symbol);
