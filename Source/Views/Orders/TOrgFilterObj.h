#pragma once
// The user's own filter of an order book view, kept while filters from
// outside (the entry windows' account and symbol, another window's
// account) stand over it, so that it can be brought back: either a multi
// filter (its lines) or one field condition (key, value, comparison).
#include <QString>
#include <QStringList>

class TOrgFilterObj
{
public:
    void clearValue();

    bool IsMulti = false;
    // The multi filter's lines ("RAccount=A1~A2", ...).
    QStringList MultiFilter;
    QString FilterKey;
    QString FilterValue;
    // The comparison ("=", "<>"), or the multi filter's state.
    QString FilterState;
};
