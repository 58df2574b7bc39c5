#include "Source/WorkModes/TrvSubMgr.h"

#include "platform/CodePage.h"

TrvSubMgr::TrvSubMgr(tolvServiceClient *client, QObject *parent) : TsubMgr(client, parent) {}

bool TrvSubMgr::CloseListDataSymbol(const QString &name)
{
    if (name.isEmpty())
        return false;
    TsubList *list = FindList(ListPrefix + name);
    if (!list)
        return false;
    const QString handle = handlePrefix() + ListPrefix + name;
    // The line is made here, so the key gets the check every request line
    // of the manager gets: a "|" or a line break would add fields or lines.
    if (!IsFeedKeySafe(handle))
        return false;
    sendDDSMessage("close|" + platform::FromUnicode(handle) + '|', nullptr, false);
    list->Clear();
    list->State = 0;
    list->Closed = true;
    list->Requested = false;
    return true;
}
