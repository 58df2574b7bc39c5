#pragma once
// The tick ladders of the quote pages, by spread table id. Every quote page
// of the process reads the same ladders: a spread table arrives once and
// serves all of them, and a ladder once cached is kept for the life of the
// process (spread tables do not change during a session).
#include "tolvlib/tolvTickSize.h"

#include <QHash>
#include <QString>
#include <memory>

class TAMSTickSizeCache
{
public:
    static TAMSTickSizeCache &GetInstance();

    // nullptr while the table has not arrived.
    const tolvTickSize *Find(const QString &spreadTableId) const;
    // Reads a spread table's attribute 73 ("upper,tick,upper,tick,..."),
    // pairs taken in order, and caches it under the id, replacing any
    // ladder there. Nothing happens for an empty text; returns the ladder
    // cached (nullptr then).
    const tolvTickSize *Store(const QString &spreadTableId, const QString &bands);
    int Count() const { return int(m_ladders.size()); }

    // A ladder from a spread table's attribute 73.
    static tolvTickSize Parse(const QString &bands);

private:
    TAMSTickSizeCache() = default;
    QHash<QString, std::shared_ptr<const tolvTickSize>> m_ladders;
};
