/*
 * Works out the leg orders of a combination, preferring the item's attributes and falling back to
 * the text around "/". CombinationLegs picks the source, and each source yields either usable legs
 * or an empty list, which is the signal to try the next. IsCombineSymbol is a separate question
 * that CombinationLegs does not ask.
 */
#include "Source/Views/Account/TMarginSimCombination.h"

#include <QStringList>

#include <cstdlib>

namespace marginsim {

namespace {

// The entries of a ":"-separated attribute; an empty text has none.
QStringList Entries(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString list = text;
    // Commas separate as well as colons. Empty entries are kept, so "A::B" has three and each
    // symbol still lines up with its ratio.
    list.replace(u':', u',');
    QStringList entries = list.split(u',');
    for (QString &entry : entries)
        entry = entry.trimmed();
    return entries;
}

} // namespace

bool IsCombineSymbol(const QString &symbol, bool hasData, const QString &legCount542)
{
    if (!hasData)
        return symbol.contains(u'/');
    const QString count = legCount542.trimmed();
    if (count.isEmpty())
        return symbol.contains(u'/');
    bool ok = false;
    const int legs = count.toInt(&ok);
    // Once a count is given, "/" no longer matters: a count of 1, or one that is not a number,
    // answers false even for a symbol containing "/".
    return ok && legs >= 2;
}

QList<TCombinationLeg> LegsFromAttributes(const QString &legs544, const QString &ratios543)
{
    const QStringList legs = Entries(legs544);
    QList<int> ratios;
    for (const QString &entry : Entries(ratios543)) {
        bool ok = false;
        const int ratio = entry.toInt(&ok);
        if (!ok || ratio == 0) {
            // One bad ratio voids them all; the empty list then fails the size check below and no
            // legs are returned.
            ratios.clear();
            break;
        }
        ratios << ratio;
    }
    QList<TCombinationLeg> out;
    if (legs.isEmpty() || legs.size() != ratios.size())
        return out;
    for (qsizetype i = 0; i < legs.size(); ++i) {
        // Skipped only after pairing, so the other legs keep their own ratios: "A::B" with
        // "1:2:-1" gives A once and B once on the opposite side.
        if (legs[i].isEmpty())
            continue;
        // Widened before the absolute value is taken, because the lowest int has no positive
        // counterpart in int.
        out << TCombinationLeg{legs[i], std::llabs(qint64(ratios[i])), ratios[i] < 0};
    }
    return out;
}

QList<TCombinationLeg> LegsFromSlash(const QString &symbol)
{
    const qsizetype slash = symbol.indexOf(u'/');
    if (slash < 0)
        return {};
    const QString first = symbol.left(slash);
    const QString after = symbol.mid(slash + 1);
    // The second leg keeps as much of the first as its own suffix replaces.
    const qsizetype kept = std::max<qsizetype>(0, slash - after.size());
    const QString second = symbol.left(kept) + after;
    QList<TCombinationLeg> out;
    // A leg without a symbol would be an order for nothing.
    if (!first.isEmpty())
        out << TCombinationLeg{first, 1, true};
    if (!second.isEmpty())
        out << TCombinationLeg{second, 1, false};
    return out;
}

QList<TCombinationLeg> CombinationLegs(const QString &symbol, bool hasData, const QString &legs544,
                                       const QString &ratios543)
{
    if (hasData) {
        QList<TCombinationLeg> legs = LegsFromAttributes(legs544, ratios543);
        if (!legs.isEmpty())
            return legs;
    }
    return LegsFromSlash(symbol);
}

} // namespace marginsim
