#pragma once
// How the core reaches the broker database. The order layer installs the
// database module as the process-wide link (DB-Mode); the core's readers ask
// it for a connection by alias and get an invalid QSqlDatabase when there is
// no link or the connection cannot be opened.
#include <QSqlDatabase>
#include <QString>

class TDatabaseLink
{
public:
    virtual ~TDatabaseLink();

    // An open connection for the alias (aliases ignore letter case), or an
    // invalid one.
    virtual QSqlDatabase GetDatabase(const QString &alias) = 0;

    // The installed link, nullptr while none is installed. The link is
    // borrowed: its owner uninstalls it before destroying it.
    static TDatabaseLink *GetInstance();
    static void SetInstance(TDatabaseLink *link);

    // GetInstance()->GetDatabase(alias), or an invalid connection without a
    // link.
    static QSqlDatabase Database(const QString &alias);
};
