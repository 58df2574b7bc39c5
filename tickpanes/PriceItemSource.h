#pragma once
// What the price list's formatter, alerts and column editor read of a row's
// price item: its values as the feed sent them, the row's symbol standing
// in for an empty attribute 0.
#include "tickpanes/QuoteAttrMap.h"

#include <vector>

class TsubItem;

TQuoteAttrSource PriceItemSource(TsubItem *item, const QString &symbol);
// The same with the values of ids read from values (same order) instead:
// what the item held when they were taken; other ids from the item.
TQuoteAttrSource PriceKeptSource(TsubItem *item, const QString &symbol, const std::vector<int> &ids,
                                 const std::vector<QString> &values);
// The same, also listing the item's attribute ids in its own order (the
// column editor's attribute box).
TQuoteAttrSource PriceItemSample(TsubItem *item, const QString &symbol);
