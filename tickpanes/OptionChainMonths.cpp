/*
 * Groups option symbols by month and turns the month shown into sorted row keys. add files each
 * member under its month, show selects a month and derives the rows, and rowOf looks a record up
 * among them. The rows are a snapshot: a strike added later gets its row at the next show.
 */
#include "tickpanes/OptionChainMonths.h"

#include "tickpanes/QuoteAttrFormat.h"

QString TOptionChainMonths::add(const QString &underlyer, const QString &member, const QString &comboSplit,
                                const QString &ymSplit)
{
    if (!comboSplit.isEmpty() && member.contains(comboSplit))
        return QString();
    bool isCall = false;
    int year = 0, month = 0;
    double strike = 0;
    ProcessGetOptionSymbol(underlyer, member, isCall, year, month, strike);
    if (year == 0)
        return QString();
    const QString key = MonthKey(year, month, ymSplit);
    TOptionMonthRecords *records = monthOf(key);
    if (!records) {
        // A new month can move the vector's elements, so pointers from an earlier monthOf or show
        // must not be kept across add.
        m_months.emplace_back(key, TOptionMonthRecords());
        records = &m_months.back().second;
    }
    // A repeated member keeps its first record.
    if (!records->count(member))
        records->emplace(member, TOptionData{member, isCall ? QStringLiteral("CALL") : QStringLiteral("PUT"), year,
                                             month, strike});
    return key;
}

void TOptionChainMonths::clear()
{
    m_months.clear();
    m_shown.clear();
    m_rowKeys.clear();
}

TOptionMonthRecords *TOptionChainMonths::monthOf(const QString &key)
{
    for (auto &[k, records] : m_months)
        if (k == key)
            return &records;
    return nullptr;
}

const TOptionMonthRecords *TOptionChainMonths::monthOf(const QString &key) const
{
    return const_cast<TOptionChainMonths *>(this)->monthOf(key);
}

const TOptionMonthRecords *TOptionChainMonths::show(const QString &month)
{
    m_shown = month;
    m_rowKeys.clear();
    const TOptionMonthRecords *records = monthOf(month);
    if (!records || records->empty())
        return nullptr;
    for (const auto &[symbol, record] : *records) {
        const QString key = StrikeKey(record);
        if (!m_rowKeys.contains(key))
            m_rowKeys << key;
    }
    m_rowKeys.sort();
    return records;
}

QString TOptionChainMonths::StrikeKey(const TOptionData &r)
{
    // Strike 52.5 of March 2024 gives "202403    52.500"; the padding spaces sort before digits,
    // so it precedes strike 100. Strikes equal to three decimals share a key.
    return QString::asprintf("%04d%02d%10.3f", r.year, r.month, r.strike);
}

QString TOptionChainMonths::MonthKey(int year, int month, const QString &ymSplit)
{
    return QString::asprintf("%04d", year) + ymSplit + QString::asprintf("%02d", month);
}
