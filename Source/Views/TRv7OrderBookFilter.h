#pragma once
// The filter an order book view offers the main window, which opens an
// order book for the order ticket's account and filters it. The order book
// implements it; the main window finds it on the view it opened.
#include <QString>

class TRv7OrderBookFilter
{
public:
    virtual ~TRv7OrderBookFilter() = default;
    // One filter line: field, value and kind (1: equals).
    virtual void setFilterFields(const QString &field, const QString &value, int kind) = 0;
};
