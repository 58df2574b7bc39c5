/*
 * Reads the lot-size template text into entries that keep their fields as text, and finds the
 * entry that applies to an order. Numbers are made only when a limit is asked for, so a message
 * can still show a limit as it was typed.
 */
#include "Source/Orders/TLotSizeTemplate.h"

#include "platform/IniFile.h"
#include "platform/NumberParse.h"

#include <cmath>

namespace {

// Below this a rate or a deviation counts as none.
constexpr double kNoLimit = 1e-6;

std::optional<double> Limit(const QString &text)
{
    double value = 0;
    if (!platform::TryParseDouble(QStringView(text), value) || std::fabs(value) <= kNoLimit)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> TLotSizeTemplateEntry::Rate() const
{
    return Limit(rate);
}

std::optional<double> TLotSizeTemplateEntry::Deviation() const
{
    return Limit(deviation);
}

std::optional<int> TLotSizeTemplateEntry::MaxQty() const
{
    int value = 0;
    if (!platform::ParseDelphiInt(maxQty.trimmed(), value) || value == 0)
        return std::nullopt;
    return value;
}

// Fields past the end of an entry read as empty: "ABC,F,2,,10; ;" gives one entry with rate 2, no
// deviation limit and a maximum of 10. Pointers got from Find end here.
void TLotSizeTemplate::Parse(const QString &text)
{
    m_entries.clear();
    for (const QString &raw : text.split(QLatin1Char(';'))) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const QStringList fields = entry.split(QLatin1Char(','));
        const auto field = [&](int i) { return fields.value(i).trimmed(); };
        m_entries.push_back({field(0), field(1), field(2), field(3), field(4)});
    }
}

const TLotSizeTemplateEntry *TLotSizeTemplate::Find(const QString &series, const QString &productType) const
{
    for (const TLotSizeTemplateEntry &entry : m_entries)
        if (entry.seriesKey.contains(series) && entry.productType == productType)
            return &entry;
    // The fallback does not look at the series key, and a later entry overrides an earlier one.
    const TLotSizeTemplateEntry *fallback = nullptr;
    for (const TLotSizeTemplateEntry &entry : m_entries)
        if (entry.productType.isEmpty())
            fallback = &entry;
    return fallback;
}
