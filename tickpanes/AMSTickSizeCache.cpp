/*
 * Parses the band text of a spread table into a tick ladder and keeps one ladder per table id in a
 * process-wide hash, from which Find hands out plain pointers to what Store put there.
 */
#include "tickpanes/AMSTickSizeCache.h"

#include "platform/NumberParse.h"

TAMSTickSizeCache &TAMSTickSizeCache::GetInstance()
{
    static TAMSTickSizeCache cache;
    return cache;
}

const tolvTickSize *TAMSTickSizeCache::Find(const QString &spreadTableId) const
{
    const auto it = m_ladders.constFind(spreadTableId);
    return it == m_ladders.constEnd() ? nullptr : it->get();
}

tolvTickSize TAMSTickSizeCache::Parse(const QString &bands)
{
    tolvTickSize ladder;
    const QStringList numbers = bands.split(u',');
    // The step of two drops an upper bound left without a tick: "10,0.01,20" gives one band. A
    // pair with an unreadable number is skipped by itself.
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
        double upper = 0, tick = 0;
        if (platform::TryParseDouble(QStringView(numbers[i]).trimmed(), upper)
            && platform::TryParseDouble(QStringView(numbers[i + 1]).trimmed(), tick))
            ladder.AddBand(upper, tick);
    }
    return ladder;
}

const tolvTickSize *TAMSTickSizeCache::Store(const QString &spreadTableId, const QString &bands)
{
    if (bands.trimmed().isEmpty())
        return nullptr;
    auto ladder = std::make_shared<const tolvTickSize>(Parse(bands));
    const tolvTickSize *p = ladder.get();
    m_ladders.insert(spreadTableId, std::move(ladder));
    return p;
}
