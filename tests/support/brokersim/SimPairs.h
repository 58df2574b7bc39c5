#pragma once
// Runs of tag and value pairs as the servers' lines carry them
// ("604|1000|606|800|").
#include <QByteArray>
#include <QList>

namespace brokersim {

// The pairs with the tag's value replaced, or the pair added at the end.
inline QByteArray WithPair(const QByteArray &pairs, const QByteArray &tag, const QByteArray &value)
{
    QList<QByteArray> parts = pairs.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (parts[i] == tag) {
            parts[i + 1] = value;
            return parts.join('|');
        }
    return pairs + tag + '|' + value + '|';
}

} // namespace brokersim
