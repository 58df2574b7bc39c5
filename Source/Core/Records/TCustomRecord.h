#pragma once
// The plain entry of the program's id tables (entitlements, accessible
// users, the order store's users): an id, an object the table's user may
// hang on it and a flag word whose bits the table's user gives a meaning
// (the AE-Mode order list marks a user whose orders it subscribed, the
// account-group model with 4 a user whose groups it requested).
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

class TCustomRecord
{
public:
    explicit TCustomRecord(const QString &id = QString()) : Id(id) {}

    QString Id;
    // Borrowed; nullptr at creation.
    void *Data = nullptr;
    // 0 at creation.
    qint32 Flags = 0;
};

// Id → record, owned, in insertion order.
using TCustomRecordTable = TOwnedElHashList<TCustomRecord>;
