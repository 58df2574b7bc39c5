#include "tickpanes/OrderDepthEntry.h"

#include <climits>

QString OrderDepthKey(const QString &symbol) { return QStringLiteral("ORDERDEPTH_HKFE_") + symbol; }

std::optional<qint64> ReadWholeNumber(QStringView text)
{
    text = text.trimmed();
    // Nearly every quantity is a few plain digits: read those in line.
    const qsizetype n = text.size();
    if (n > 0 && n <= 9) {
        qint64 v = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const unsigned d = unsigned(text[i].unicode()) - unsigned(u'0');
            if (d > 9)
                break;
            v = v * 10 + qint64(d);
        }
        if (i == n)
            return v;
    }
    // The feed's quantities are integers: a text beyond that range is not
    // one. So no sum of a list's quantities (kept in 64 bits) can overflow.
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return v;
}

std::optional<qint64> TOrderDepthEntry::WholeQty() const { return ReadWholeNumber(Qty); }

bool TOrderDepthReader::Next(TOrderDepthEntry &entry)
{
    while (m_pos < m_text.size()) {
        qsizetype end = m_text.indexOf(u',', m_pos);
        if (end < 0)
            end = m_text.size();
        const QStringView item = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        QStringView fields[4];
        int count = 0;
        qsizetype from = 0;
        while (count < 4) {
            const qsizetype colon = item.indexOf(u':', from);
            fields[count++] = item.mid(from, colon < 0 ? item.size() - from : colon - from);
            if (colon < 0)
                break;
            from = colon + 1;
        }
        if (count < 3)
            continue;
        if (m_views) {
            entry.OrderID = QString::fromRawData(fields[0].data(), fields[0].size());
            entry.Qty = QString::fromRawData(fields[1].data(), fields[1].size());
            entry.Price = QString::fromRawData(fields[2].data(), fields[2].size());
        } else {
            entry.OrderID = fields[0].toString();
            if (entry.Qty != fields[1])
                entry.Qty = fields[1].toString();
            // The price is mostly the last one again: compare before copying.
            if (entry.Price != fields[2])
                entry.Price = fields[2].toString();
        }
        entry.OrderType = 0;
        if (count == 4) {
            const std::optional<qint64> type = ReadWholeNumber(fields[3]);
            entry.OrderType = type && *type >= INT_MIN && *type <= INT_MAX ? int(*type) : 0;
        }
        return true;
    }
    return false;
}
