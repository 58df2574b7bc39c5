#pragma once
// The price precision of an option chain: what the host's spread table
// gives for the spread of the chain's first option (attribute 73 of its
// static record), once that record has its image.
#include "tickpanes/BorrowedSub.h"
#include "tolvlib/TsubCallbacks.h"

#include <QObject>
#include <QString>
#include <functional>

class TsubItem;
class TsubList;

class TOptionChainPrecision
{
public:
    using BySpread = std::function<int(const QString &spreadID)>;
    // bySpread is the host's table (unset: the precision stays as it is) and
    // must outlive this; changed runs whenever a spread has been looked up.
    // The callback on the static record is registered with owner under key.
    TOptionChainPrecision(QObject *owner, tolvHandlerKey key, const BySpread &bySpread, std::function<void()> changed);
    ~TOptionChainPrecision();
    TOptionChainPrecision(const TOptionChainPrecision &) = delete;
    TOptionChainPrecision &operator=(const TOptionChainPrecision &) = delete;

    // Looks up the spread of the list's first member.
    void take(const TsubList *options);
    void drop();
    // The spread's precision (-1: none yet), else the set one.
    int spread() const { return m_spread; }
    int precision(int iniPrecision) const { return m_spread >= 0 ? m_spread : iniPrecision; }

private:
    void apply(TsubItem *item);

    QObject *m_owner;
    tolvHandlerKey m_key;
    const BySpread &m_bySpread;
    std::function<void()> m_changed;
    int m_spread = -1;
    TBorrowedSub<TsubItem> m_item;
};
