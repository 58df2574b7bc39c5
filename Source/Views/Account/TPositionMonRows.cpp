#include "Source/Views/Account/TPositionMonRows.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Views/Account/TPositionMonColumns.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <algorithm>

using PositionMonValues::TSide;

namespace {

struct Entry {
    TPositionDataClass *Position;
    TsubItem *Item;
    const QString *SortKey; // nullptr: the item has none
    int Rank;
    TSide Sides[2];
    int SideCount;
};

bool SideVisible(const TPositionDataClass &p, TSide side, bool hideZero)
{
    using namespace PositionMonValues;
    const qint64 current = CurrentQty(p, side);
    if (InitialQty(p, side) == 0 && current == 0 && OpenedQty(p, side) == 0)
        return false;
    return !(hideZero && current == 0);
}

// Exchange codes are a few characters: compared in line.
bool SameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    const QChar *x = a.constData(), *y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

} // namespace

std::vector<TPositionMonRow> TPositionMonRows::Build(const TPortfolioClass &portfolio, const TInputs &in)
{
    using namespace PositionMonColumns;
    const int count = portfolio.Positions.Count();
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    static const QString kNoText;
    bool unranked = false;
    size_t rowCount = 0;
    // Few exchanges serve many symbols: the market list is searched once
    // for each.
    std::vector<std::pair<QString, bool>> netsOff;
    const auto netting = [&](const QString &exchange) {
        for (const auto &[known, nets] : netsOff)
            if (SameText(known, exchange))
                return nets;
        const bool nets = !in.NonNetOffMarkets.contains(exchange);
        netsOff.emplace_back(exchange, nets);
        return nets;
    };
    for (int i = 0; i < count; ++i) {
        TPositionDataClass *position = portfolio.Positions.GetByIndex(i);
        if (!position)
            continue;
        TsubItem *item = in.Prices ? in.Prices->symbolOf(position->Symbol) : nullptr;
        Entry entry{position, item, nullptr, -1, {PositionMonValues::sdNet, PositionMonValues::sdNet}, 0};
        const QString *exchange = item ? item->findValue(kExchange) : nullptr;
        if (item && netting(exchange ? *exchange : kNoText)) {
            entry.Sides[entry.SideCount++] = PositionMonValues::sdNet;
        } else {
            if (SideVisible(*position, PositionMonValues::sdLong, in.HideZeroTotalQty))
                entry.Sides[entry.SideCount++] = PositionMonValues::sdLong;
            if (SideVisible(*position, PositionMonValues::sdShort, in.HideZeroTotalQty))
                entry.Sides[entry.SideCount++] = PositionMonValues::sdShort;
        }
        if (entry.SideCount == 0)
            continue;
        entry.SortKey = item ? item->findValue(kSortKey) : nullptr;
        // The place kept from the last ranking holds while the symbol and
        // the sort key are the texts then ranked (a changed value is a new
        // text: the item never writes into one it shares).
        if (const auto ranked = m_ranks.constFind(position); ranked != m_ranks.cend() &&
            (ranked->Symbol.isSharedWith(position->Symbol) || ranked->Symbol == position->Symbol) &&
            (entry.SortKey ? ranked->Key.isSharedWith(*entry.SortKey) : ranked->Key.isNull()))
            entry.Rank = ranked->Rank;
        else
            unranked = true;
        if (in.Shown)
            in.Shown(*position, item);
        rowCount += size_t(entry.SideCount);
        entries.push_back(entry);
    }

    if (unranked) {
        // A symbol or a sort key not ranked before: the shown positions are
        // ranked again, once, by sort key and then symbol. Sort keys repeat
        // across many symbols, so each distinct one is ranked first and the
        // texts compared are mostly the symbols'.
        ++m_rankings;
        QHash<QString, int> keyRank;
        for (const Entry &entry : entries)
            keyRank.insert(entry.SortKey ? *entry.SortKey : kNoText, 0);
        QStringList keys = keyRank.keys();
        std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
        for (int r = 0; r < keys.size(); ++r)
            keyRank[keys[r]] = r;
        std::vector<std::pair<int, int>> byKey; // (key rank, entry)
        byKey.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            byKey.emplace_back(keyRank.value(entries[i].SortKey ? *entries[i].SortKey : kNoText), int(i));
        std::sort(byKey.begin(), byKey.end(), [&entries](const auto &a, const auto &b) {
            if (a.first != b.first)
                return a.first < b.first;
            return QString::compare(entries[size_t(a.second)].Position->Symbol,
                                    entries[size_t(b.second)].Position->Symbol) < 0;
        });
        m_ranks.clear();
        m_ranks.reserve(qsizetype(entries.size()));
        for (size_t r = 0; r < byKey.size(); ++r) {
            Entry &entry = entries[size_t(byKey[r].second)];
            entry.Rank = int(r);
            m_ranks.insert(entry.Position,
                           TRanked{entry.Position->Symbol, entry.SortKey ? *entry.SortKey : QString(), int(r)});
        }
    }
    // The places as plain integers, with the entry in the low bits.
    std::vector<int> order;
    order.reserve(entries.size());
    constexpr int kEntryBits = 32;
    std::vector<quint64> packed;
    packed.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        packed.push_back(quint64(quint32(entries[i].Rank)) << kEntryBits | quint64(i));
    std::sort(packed.begin(), packed.end());
    for (const quint64 p : packed)
        order.push_back(int(p & 0xffffffffu));

    // The rows of one position sort together (same sort key and symbol),
    // long before net before short as their keys' last letters order; so
    // each position gives its rows in that order.
    std::vector<TPositionMonRow> rows;
    rows.reserve(rowCount);
    for (const int index : order) {
        const Entry &entry = entries[size_t(index)];
        const TWorkingCloseIndex::Sums *working = nullptr;
        if (in.Pending)
            if (const auto found = in.Pending->constFind(entry.Position->Symbol); found != in.Pending->cend())
                working = &*found;
        for (int s = 0; s < entry.SideCount; ++s) {
            TPositionMonRow row;
            row.Position = entry.Position;
            row.Item = entry.Item;
            row.Side = entry.Sides[s];
            if (row.Side != PositionMonValues::sdNet) {
                // A sell closes the long side, a buy the short side.
                const qint64 against =
                    !working ? 0 : row.Side == PositionMonValues::sdLong ? working->Sell : working->Buy;
                row.AvailableClose =
                    std::max<qint64>(0, PositionMonValues::CurrentQty(*entry.Position, row.Side) - against);
            }
            rows.push_back(row);
        }
    }
    return rows;
}
