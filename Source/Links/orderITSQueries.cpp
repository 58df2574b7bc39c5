// The named one-off queries of the trading server and their replies.
#include "Source/Links/orderITS.h"

#include "tolvlib/tolvLog.h"

bool orderITS::IsLastMessage(const QByteArray &progress)
{
    const qsizetype slash = progress.indexOf('/');
    if (slash < 0)
        return progress.isEmpty();
    return progress.left(slash).compare(progress.mid(slash + 1), Qt::CaseInsensitive) == 0;
}

void orderITS::ProcessCustomQuery(const QByteArray &reply, const QByteArray &progress)
{
    (void)reply;
    (void)progress;
}
