#pragma once
// What the market price window remembers of a product group dropped on its
// pages: the group's drop key and the pages that received it, so that the
// group's current symbols go to those pages again when the window is
// restored.
//
// Drop keys are the underlyer and the group joined by "/": U/0 the
// underlying, U/1 futures, U/2 future spreads, U/3/<yyyy-mm>/Call and
// U/3/<yyyy-mm>/Put the calls and puts of an expiry month, U/4 option
// spreads.
#include <QString>
#include <QStringList>

class TDropInfoData
{
public:
    explicit TDropInfoData(const QString &dropKey = QString())
        : DropKey(dropKey)
    {
    }

    // Adds the page index (as decimal text) unless it is there already.
    void AddTabIndex(int index);

    QString DropKey;
    // Page indexes as decimal text, each once.
    QStringList TabIndexes;
};
