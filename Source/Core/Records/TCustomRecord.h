#pragma once
// The plain entry of the program's id tables (entitlements, accessible
// users): an id and an object the table's user may hang on it.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

class TCustomRecord
{
public:
    explicit TCustomRecord(const QString &id = QString()) : Id(id) {}

    QString Id;
    // Borrowed; nullptr at creation.
    void *Data = nullptr;
};

// Id → record, owned, in insertion order.
using TCustomRecordTable = TOwnedElHashList<TCustomRecord>;
