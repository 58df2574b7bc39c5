#include "tickpanes/OrderDepthEntry.h"

QString OrderDepthKey(const QString &symbol) { return QStringLiteral("ORDERDEPTH_HKFE_") + symbol; }

std::optional<qint64> ReadWholeNumber(QStringView text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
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
        entry.OrderID = fields[0].toString();
        entry.Qty = fields[1].toString();
        entry.Price = fields[2].toString();
        entry.OrderType = 0;
        if (count == 4) {
            bool ok = false;
            const int type = fields[3].trimmed().toInt(&ok);
            entry.OrderType = ok ? type : 0;
        }
        return true;
    }
    return false;
}
