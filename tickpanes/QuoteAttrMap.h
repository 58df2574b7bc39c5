#pragma once
// attrMap: the one formatter of quote attributes in every price grid. It
// formats prices, sizes and changes and derives what the feed does not send
// (change, percentage change, warrant premium and gearing, market value).
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// What the formatter reads of a price item: its key, its attribute values
// as received (feed text in the system code page) and, for items of the
// subscription manager, their state (0 = nothing received yet; -1 for
// objects that are not price items).
struct TQuoteAttrSource {
    QString key;
    std::function<QByteArray(int id)> value;
    int state = -1;
};

// How the formatter finds the price item of an underlying symbol (and so
// subscribes it). Installed by whoever owns the subscriptions; without one
// the underlying reference price is 0.
using TUnderlyingLookup = std::function<std::optional<TQuoteAttrSource>(const QString &symbol)>;
void SetUnderlyingLookup(TUnderlyingLookup lookup);
// How the package finds the static price item of a symbol (names and other
// static data, without a live subscription). Without one there are none.
void SetStaticItemLookup(TUnderlyingLookup lookup);
std::optional<TQuoteAttrSource> StaticItemOf(const QString &symbol);

// The display text of an attribute. priceDecimals is used by price columns
// whose own decimals (colDecimals) are -1. Throws std::invalid_argument when
// a value it must compute with is not a number.
QString attrMap(const TQuoteAttrSource *item, int attr, int denominator, bool flag, int priceDecimals,
                int colDecimals);
// attrMap with the price list's default price decimals; never throws: a
// failure is logged (warning) and gives the empty text.
QString multiPriceAttrMap(const TQuoteAttrSource *item, int attr, int colDecimals, int denominator, bool flag);

// The reference price of an item: 0 while it trades not (status "0" or
// "-1") or has received nothing; else last, else the mid of bid and ask
// when both are positive, else the previous close.
double QuoteReferencePrice(const TQuoteAttrSource &item);
