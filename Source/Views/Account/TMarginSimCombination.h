#pragma once
// How the margin simulation splits a combination (spread) order into the
// orders of its legs. The legs come from the product's price item, attribute
// 544 (leg symbols) and 543 (leg ratios), ":"-separated; a negative ratio
// trades its leg on the other side. A product whose item does not name its
// legs usably is split at "/" instead: "XYZH4/M4" is XYZH4 on the other side
// and XYZM4 on the order's side. Pure functions, so the tests and the fuzz
// target reach them without a feed.
#include <QList>
#include <QString>

struct TCombinationLeg {
    QString Symbol;
    // The leg's quantity is this many times the order's.
    qint64 Multiplier = 1;
    // The leg trades on the side opposite the order's.
    bool Opposite = false;

    bool operator==(const TCombinationLeg &other) const = default;
};

namespace marginsim {

// Whether the symbol is a combination: with the item's data by its leg count
// (attribute 542: 2 or more; empty falls back to "/"), without by "/".
bool IsCombineSymbol(const QString &symbol, bool hasData, const QString &legCount542);

// The legs that attributes 544 and 543 name; none when there is no leg, the
// counts differ, or a ratio is not a non-zero integer.
QList<TCombinationLeg> LegsFromAttributes(const QString &legs544, const QString &ratios543);

// The two legs of the "/" rule; none when the symbol has no "/".
QList<TCombinationLeg> LegsFromSlash(const QString &symbol);

// The attributes' legs when usable (only with the item's data), else the
// "/" rule's; none when neither gives any.
QList<TCombinationLeg> CombinationLegs(const QString &symbol, bool hasData, const QString &legs544,
                                       const QString &ratios543);

} // namespace marginsim
