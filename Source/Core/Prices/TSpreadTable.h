#pragma once
// A product's price tick ladder as the order side uses it: bands of (upper
// limit, tick) in ascending order of upper limit; inside a band a price must
// be a whole number of ticks away from the band's upper limit. Order actions,
// the order entry price edit and the product pages step, check and widen
// prices with it.
//
// The feed's own ladder class (tolvTickSize) serves the price screens with a
// different tolerance and no grid alignment; the order side keeps these rules
// so that a stepped order price always lands on the exchange's grid.
#include "tolvlib/tolvTickSize.h"

#include <QString>

#include <optional>
#include <vector>

// One band of a ladder: the highest price of the band and its price step.
using TSpreadBand = tolvTickSize::Band;

class TSpreadCollection;

class TSpreadTable
{
public:
    // Every price above the top band's limit still belongs to the top band.
    static constexpr double kTopLimit = 10000000.0;
    // Tolerance of every band and grid comparison.
    static constexpr double kTolerance = 1e-6;

    // ladderText: "upper,tick,upper,tick,..." with "." as the decimal
    // separator; a trailing odd field is ignored. A value that does not read
    // as a number counts as 0 and sets HasParseError(); the table is still
    // built and used.
    TSpreadTable(const QString &tableId, const QString &ladderText);

    const QString &TableId() const { return m_tableId; }
    const std::vector<TSpreadBand> &Bands() const { return m_bands; }
    int BandCount() const { return int(m_bands.size()); }
    bool HasParseError() const { return m_hasParseError; }
    // The text the bands were read from.
    const QString &LadderText() const { return m_ladderText; }

    // Band holding the price: the first whose upper limit is not more than
    // the tolerance below it, else the top band; -1 without bands.
    int SearchPriceIndex(double price) const;
    // The tick of the price's band; 1.0 without bands.
    double GetDownSpread(double price) const;
    // As GetDownSpread, except that a price exactly on its band's upper limit
    // steps up with the next band's tick (the top band keeps its own).
    double GetUpSpread(double price) const;
    // The price lies on its band's grid. A table without bands accepts every
    // price.
    bool ValidatePrice(double price) const;

    // The price step ticks above (step > 0) or below (step < 0) price; an
    // off-grid price first moves to the neighbouring grid point. Stepping
    // down stops at the lowest price above zero on the bottom band's grid:
    // an order price of zero or less is never offered. A table without
    // bands, or a price that is not a finite number, answers the price
    // unchanged.
    double GetNextPrice(double price, int step) const;
    // The same answer, walked band by band in one pass.
    double GetNextPriceFast(double price, int step) const;

private:
    friend class TSpreadCollection; // applies later changes of the ladder in place

    void Parse(const QString &ladderText);
    // Band by band; nullopt when a band on the way has no usable tick.
    std::optional<double> FastStep(double price, long long step) const;
    // One tick at a time. Never calls FastStep, so a failing fast walk can
    // not recurse; stops where a band's tick cannot move the price.
    double Stepwise(double price, long long step) const;
    double Step(double price, int step) const;
    // The lowest price above zero on the bottom band's grid, if it has one.
    std::optional<double> LowestPrice() const;

    QString m_tableId;
    QString m_ladderText;
    std::vector<TSpreadBand> m_bands;
    bool m_hasParseError = false;
};
