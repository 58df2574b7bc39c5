#pragma once
// attrMap: the one formatter of quote attributes in every price grid. It
// formats prices, sizes and changes and derives what the feed does not send
// (change, percentage change, warrant premium and gearing, market value).
#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

// What the formatter reads of a price item: its key, its attribute values
// as received (feed text in the system code page) and, for items of the
// subscription manager, their state (0 = nothing received yet; -1 for
// objects that are not price items).
struct TQuoteAttrSource {
    QString key;
    std::function<QByteArray(int id)> value;
    int state = -1;
    // The item's attribute ids in its own order, where the item can tell.
    std::function<QList<int>()> ids = {};
    // Where the item keeps its values decoded: a value as text, read in
    // place of decoding value(id) (the formatter reads several a cell).
    std::function<QString(int id)> text = {};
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
bool HasUnderlyingLookup();
bool HasStaticItemLookup();

// The display text of an attribute. priceDecimals is used by price columns
// whose own decimals (colDecimals) are -1. Throws std::invalid_argument when
// a value it must compute with is not a number.
QString attrMap(const TQuoteAttrSource *item, int attr, int denominator, bool flag, int priceDecimals,
                int colDecimals);
// attrMap with the price list's default price decimals; never throws: a
// failure is logged (warning) and gives the empty text.
QString multiPriceAttrMap(const TQuoteAttrSource *item, int attr, int colDecimals, int denominator, bool flag);

// Whether attrMap shows the attribute as a price (decimals, denominator,
// bond fractions).
bool IsPriceAttr(int attr);

// The reference price of an item: 0 while it trades not (status "0" or
// "-1") or has received nothing; else last, else the mid of bid and ask
// when both are positive, else the previous close.
double QuoteReferencePrice(const TQuoteAttrSource &item);

// The view of any attribute object (such as a price item) with getValue(id)
// and a key: item.Key and getValue may be text or bytes, and an item with a
// State is a price item. The view borrows the item for the time of a call.
namespace quoteattr_detail {
inline QString KeyText(const QString &key) { return key; }
inline QString KeyText(const QByteArray &key) { return platform::ToUnicode(key, -1); }
inline QByteArray ValueBytes(const QByteArray &v) { return v; }
inline QByteArray ValueBytes(const QString &v) { return platform::FromUnicode(v, -1); }
} // namespace quoteattr_detail

template <class Item>
    requires requires(Item &i) { i.getValue(0); i.Key; }
TQuoteAttrSource QuoteAttrSourceOf(Item &item)
{
    TQuoteAttrSource s;
    s.key = quoteattr_detail::KeyText(item.Key);
    Item *p = &item;
    s.value = [p](int id) { return quoteattr_detail::ValueBytes(p->getValue(id)); };
    if constexpr (requires { item.State; })
        s.state = int(item.State);
    return s;
}

template <class Item>
    requires requires(Item &i) { i.getValue(0); i.Key; }
QString attrMap(Item *item, int attr, int denominator, bool flag, int priceDecimals, int colDecimals)
{
    if (!item)
        return QString();
    const TQuoteAttrSource s = QuoteAttrSourceOf(*item);
    return attrMap(&s, attr, denominator, flag, priceDecimals, colDecimals);
}

template <class Item>
    requires requires(Item &i) { i.getValue(0); i.Key; }
QString multiPriceAttrMap(Item *item, int attr, int colDecimals, int denominator, bool flag)
{
    if (!item)
        return QString();
    const TQuoteAttrSource s = QuoteAttrSourceOf(*item);
    return multiPriceAttrMap(&s, attr, colDecimals, denominator, flag);
}
