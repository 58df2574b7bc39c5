/*
 * Builds the subscription lines by plain concatenation. The texts go in unescaped, so a pipe
 * inside one would shift the fields behind it.
 */
#include "Source/Links/TITSSubscriptionLines.h"

QString TITSSubscriptionLines::Open(const QString &topic)
{
    return Open(topic, topic);
}

QString TITSSubscriptionLines::Open(const QString &item, const QString &topic)
{
    return QStringLiteral("DDS|open|") + item + u'|' + topic + QStringLiteral("|mode|both|");
}

QString TITSSubscriptionLines::List(const QString &topic, const QString &mode)
{
    return QStringLiteral("DDS|list|") + topic + u'|' + topic + QStringLiteral("|mode|") + mode + u'|';
}

QString TITSSubscriptionLines::Close(const QString &topic)
{
    return QStringLiteral("DDS|close|") + topic + u'|';
}

QString TITSSubscriptionLines::Adds(const QString &line, bool adds)
{
    // "DDS|close|X|" becomes "ADDS|close|X|", so the line must begin with its DDS field.
    return adds ? QStringLiteral("A") + line : line;
}
