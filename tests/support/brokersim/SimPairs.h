#pragma once
// Runs of tag and value pairs as the servers' lines carry them
// ("604|1000|606|800|").
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

namespace brokersim {

// A line's pairs by tag, after its first skip fields (the command words of
// "ORD|add|..." are 2).
inline QHash<QByteArray, QByteArray> PairsByTag(const QByteArray &line, qsizetype skip = 0)
{
    QHash<QByteArray, QByteArray> pairs;
    const QList<QByteArray> parts = line.split('|');
    for (qsizetype i = skip; i + 1 < parts.size(); i += 2)
        pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

// Where the value of a tag stands in a run of pairs: its first byte and
// its length; false when the tag is not there.
inline bool FindPair(const QByteArray &pairs, const QByteArray &tag, qsizetype &at, qsizetype &length)
{
    qsizetype pos = 0;
    while (pos < pairs.size()) {
        const qsizetype tagEnd = pairs.indexOf('|', pos);
        if (tagEnd < 0)
            return false;
        qsizetype valueEnd = pairs.indexOf('|', tagEnd + 1);
        if (valueEnd < 0)
            valueEnd = pairs.size();
        if (QByteArrayView(pairs).sliced(pos, tagEnd - pos) == tag) {
            at = tagEnd + 1;
            length = valueEnd - at;
            return true;
        }
        pos = valueEnd + 1;
    }
    return false;
}

// The pairs with the tag's value replaced, or the pair added at the end.
inline QByteArray WithPair(const QByteArray &pairs, const QByteArray &tag, const QByteArray &value)
{
    qsizetype at = 0, length = 0;
    if (FindPair(pairs, tag, at, length)) {
        QByteArray out = pairs;
        return out.replace(at, length, value);
    }
    return pairs + tag + '|' + value + '|';
}

// The value of a tag in a run of pairs; empty when it is not there.
inline QByteArray PairText(const QByteArray &pairs, const QByteArray &tag)
{
    qsizetype at = 0, length = 0;
    return FindPair(pairs, tag, at, length) ? pairs.mid(at, length) : QByteArray();
}

// A number as the servers write prices and amounts: up to nine decimals,
// without trailing zeros ("20000", "45.6", "20013.333333333").
inline QByteArray DecimalText(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 9);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

} // namespace brokersim
