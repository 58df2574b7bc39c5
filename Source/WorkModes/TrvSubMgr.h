#pragma once
// The subscription manager of a data-distribution line in DB-Mode: a plain
// manager that can also close a list subscription by its name, so that a
// model that stops following a list tells the server at once instead of
// leaving it open until the list is freed. The main window makes one per
// data-distribution line of each server instance and registers it with
// the message sender under the line's feed key.
#include "tolvlib/TsubMgr.h"

class TrvSubMgr : public TsubMgr
{
public:
    explicit TrvSubMgr(tolvServiceClient *client, QObject *parent = nullptr);

    // Closes the list subscription of that name: when the manager holds it,
    // "close|" + the handle prefix + "#" + name + "|" goes to the line (the
    // request a closing list object sends), the list's rows are dropped and
    // it is marked closed, so that asking for it again opens it anew.
    // Nothing for an empty name or a name the manager holds no list of.
    // Whether a request was made.
    bool CloseListDataSymbol(const QString &name);
};
