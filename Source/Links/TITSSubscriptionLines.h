#pragma once
// The subscription lines of the trading server's data service: an item or a
// list is opened under a topic ("DDS|open|<item>|<topic>|mode|both|",
// "DDS|list|<topic>|<topic>|mode|<mode>|") and closed by its topic
// ("DDS|close|<topic>|"). With the ADDS service the first field reads ADDS.
// The texts are used as given. Nothing here sends.
#include <QString>

class TITSSubscriptionLines
{
public:
    // An item opened under a topic of its own name, or under another.
    static QString Open(const QString &topic);
    static QString Open(const QString &item, const QString &topic);
    // A list; mode "both" (image and updates) or "image" (once).
    static QString List(const QString &topic, const QString &mode = QStringLiteral("both"));
    static QString Close(const QString &topic);
    // The line for the ADDS service when adds is set.
    static QString Adds(const QString &line, bool adds);
};
