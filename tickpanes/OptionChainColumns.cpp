/*
 * Lays out the columns of an option chain in a TcolList and adjusts them in place. DefaultColumns
 * starts the list afresh, AddGreeks then widens it around the delta columns, and ShowVolatility
 * switches captions and greeks for the current underlyer. No column records its side: call and put
 * are told apart only by lying before or after the strike column, so that column has to stay
 * between them.
 */
#include "tickpanes/OptionChainColumns.h"

#include <QCoreApplication>

namespace optionchain {

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceOptionsFrame", text); }

} // namespace

void DefaultColumns(TcolList &cols, bool sequenceCol, bool enablePosCol)
{
    struct Def {
        int attr;
        const char *caption;
        int width;
    };
    // The mirrored call side below picks these entries by index, so a change of order or number
    // here needs the same change there.
    static const Def kSide[] = {
        {16, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Bid Size"), 3},
        {1, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Bid"), 9},
        {2, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Ask"), 9},
        {19, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Ask Size"), 3},
        {3, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Last"), 4},
        {kDeltaAttr, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Delta"), 4},
        {18, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "OpenInt"), 4},
        {kPosAttr, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Pos"), 3},
        {17, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Volume"), 3},
    };
    auto add = [&](const Def &d) {
        if (d.attr != kPosAttr || enablePosCol)
            cols.AddColumn(d.attr, Tr(d.caption), taRight, d.width, -1);
    };
    cols.clear();
    // With sequenceCol off the call side reads Volume, Pos, OpenInt, Delta, Last, Bid Size, Bid,
    // Ask, Ask Size; the put side after the strike runs from Bid Size to Volume.
    if (sequenceCol) {
        for (const Def &d : kSide)
            add(d);
    } else {
        // The call side mirrors the put side around the strike, except that
        // bid and ask keep their order.
        for (int i : {8, 7, 6, 5, 4, 0, 1, 2, 3})
            add(kSide[i]);
    }
    cols.AddColumn(kStrikeAttr, Tr("Strike"), taLeft, 9, -1);
    for (const Def &d : kSide)
        add(d);
}

// Existing greeks are not looked for, so call this once per layout; a second call would add
// another set.
void AddGreeks(TcolList &cols, bool sequenceCol)
{
    const int strike = cols.indexOf(QString::number(kStrikeAttr));
    int lastCallDelta = -1, lastPutDelta = -1;
    for (int c = 0; c < cols.getCount(); ++c)
        if (cols.getColInfo(c)->attr == kDeltaAttr)
            (c < strike ? lastCallDelta : lastPutDelta) = c;
    // The result is built in a second list, so the indices found above stay valid during the walk.
    TcolList fresh;
    auto greeks = [&] {
        for (auto [attr, caption] : {std::pair{515, "Vega"}, {517, "Theta"}, {516, "Gamma"}})
            fresh.AddColumn(attr, Tr(caption), taRight, 5, -1)->IsVisible = false;
    };
    for (int c = 0; c < cols.getCount(); ++c) {
        const Tcolinfo *col = cols.getColInfo(c);
        // The call greeks go before their delta in both layouts. The put greeks do so only in
        // sequence; mirrored, they follow it: Last, Delta, Vega, Theta, Gamma. A side without a
        // delta keeps -1 and gets none.
        const bool putBefore = c == lastPutDelta && sequenceCol;
        if (c == lastCallDelta || putBefore)
            greeks();
        Tcolinfo *copy = fresh.AddColumn(col->attr, col->showLabel, col->alignment, col->width, col->precision);
        copy->IsVisible = col->IsVisible;
        if (c == lastPutDelta && !sequenceCol)
            greeks();
    }
    cols.Assign(fresh);
}

void ShowVolatility(TcolList &cols, bool withVol, bool extraColumn)
{
    for (int c = 0; c < cols.getCount(); ++c) {
        Tcolinfo *col = cols.getColInfo(c);
        if (col->CustomColumn)
            continue;
        if (col->attr == 1)
            col->showLabel = withVol ? Tr("Bid (Vol)") : Tr("Bid");
        else if (col->attr == 2)
            col->showLabel = withVol ? Tr("Ask (Vol)") : Tr("Ask");
        else if (col->attr == 515 || col->attr == 516 || col->attr == 517)
            col->IsVisible = withVol && extraColumn;
    }
}

std::pair<int, int> PositionColumns(const TcolList &cols)
{
    int call = -1, put = -1;
    const int strike = cols.indexOf(QString::number(kStrikeAttr));
    // If a side has several position columns, the last one is returned.
    for (int c = 0; c < cols.getCount(); ++c)
        if (cols.getColInfo(c)->attr == kPosAttr)
            (c < strike ? call : put) = c;
    return {call, put};
}

} // namespace optionchain
