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
    int KeyId;
    int SymbolRank;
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

} // namespace

std::vector<TPositionMonRow> TPositionMonRows::Build(const TPortfolioClass &portfolio, const TInputs &in)
{
    using namespace PositionMonColumns;
    const int count = portfolio.Positions.Count();
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    // Sort keys (price item value 142) repeat across many symbols: each
    // distinct one gets an id here and its rank once they are all known.
    QHash<QString, int> keyIds;
    static const QString kNoKey;
    bool unranked = false;
    size_t rowCount = 0;
    // Few exchanges serve many symbols: the market list is searched once
    // for each.
    std::vector<std::pair<QString, bool>> netsOff;
    const auto netting = [&](const QString &exchange) {
        for (const auto &[known, nets] : netsOff)
            if (known == exchange)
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
        Entry entry{position, item, 0, -1, {PositionMonValues::sdNet, PositionMonValues::sdNet}, 0};
        const QString *exchange = item ? item->findValue(kExchange) : nullptr;
        if (item && netting(exchange ? *exchange : kNoKey)) {
            entry.Sides[entry.SideCount++] = PositionMonValues::sdNet;
        } else {
            if (SideVisible(*position, PositionMonValues::sdLong, in.HideZeroTotalQty))
                entry.Sides[entry.SideCount++] = PositionMonValues::sdLong;
            if (SideVisible(*position, PositionMonValues::sdShort, in.HideZeroTotalQty))
                entry.Sides[entry.SideCount++] = PositionMonValues::sdShort;
        }
        if (entry.SideCount == 0)
            continue;
        const QString *sortKey = item ? item->findValue(kSortKey) : nullptr;
        const QString &key = sortKey ? *sortKey : kNoKey;
        auto id = keyIds.constFind(key);
        if (id == keyIds.cend())
            id = keyIds.insert(key, int(keyIds.size()));
        entry.KeyId = *id;
        if (const auto ranked = m_ranks.constFind(position); ranked != m_ranks.cend() &&
            (ranked->Symbol.isSharedWith(position->Symbol) || ranked->Symbol == position->Symbol))
            entry.SymbolRank = ranked->Rank;
        else
            unranked = true;
        if (in.Shown)
            in.Shown(*position, item);
        rowCount += size_t(entry.SideCount);
        entries.push_back(entry);
    }

    if (unranked) {
        // A symbol not seen before: the shown symbols are ranked again, once.
        ++m_rankings;
        std::vector<int> bySymbol(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            bySymbol[i] = int(i);
        std::sort(bySymbol.begin(), bySymbol.end(), [&entries](int a, int b) {
            return QString::compare(entries[size_t(a)].Position->Symbol, entries[size_t(b)].Position->Symbol) < 0;
        });
        m_ranks.clear();
        m_ranks.reserve(qsizetype(entries.size()));
        for (size_t r = 0; r < bySymbol.size(); ++r) {
            Entry &entry = entries[size_t(bySymbol[r])];
            entry.SymbolRank = int(r);
            m_ranks.insert(entry.Position, TRanked{entry.Position->Symbol, int(r)});
        }
    }
    std::vector<int> keyRank(size_t(keyIds.size()));
    {
        std::vector<std::pair<QString, int>> keys;
        keys.reserve(size_t(keyIds.size()));
        for (auto it = keyIds.cbegin(); it != keyIds.cend(); ++it)
            keys.emplace_back(it.key(), it.value());
        std::sort(keys.begin(), keys.end(),
                  [](const auto &a, const auto &b) { return QString::compare(a.first, b.first) < 0; });
        for (size_t r = 0; r < keys.size(); ++r)
            keyRank[size_t(keys[r].second)] = int(r);
    }
    // Sort key first, then symbol: both as ranks, with the entry's place,
    // in one number, so the sort moves and compares plain integers.
    std::vector<int> order;
    order.reserve(entries.size());
    constexpr int kPlaceBits = 20, kSymbolBits = 24;
    if (entries.size() < (size_t(1) << kPlaceBits) && size_t(m_ranks.size()) < (size_t(1) << kSymbolBits) &&
        keyRank.size() < (size_t(1) << (64 - kPlaceBits - kSymbolBits))) {
        std::vector<quint64> packed;
        packed.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            packed.push_back(quint64(keyRank[size_t(entries[i].KeyId)]) << (kPlaceBits + kSymbolBits) |
                             quint64(entries[i].SymbolRank) << kPlaceBits | quint64(i));
        std::sort(packed.begin(), packed.end());
        for (const quint64 p : packed)
            order.push_back(int(p & ((quint64(1) << kPlaceBits) - 1)));
    } else {
        std::vector<std::pair<quint64, int>> pairs;
        pairs.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            pairs.emplace_back(quint64(keyRank[size_t(entries[i].KeyId)]) << 32 | quint32(entries[i].SymbolRank),
                               int(i));
        std::sort(pairs.begin(), pairs.end());
        for (const auto &pair : pairs)
            order.push_back(pair.second);
    }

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
