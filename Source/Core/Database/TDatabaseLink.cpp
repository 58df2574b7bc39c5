/*
 * Keeps the borrowed database link and forwards connection requests to it; a dying link clears the
 * pointer only if it is the installed one.
 */
#include "Source/Core/Database/TDatabaseLink.h"

namespace {
TDatabaseLink *g_link = nullptr;
}

TDatabaseLink::~TDatabaseLink()
{
    if (g_link == this)
        g_link = nullptr;
}

TDatabaseLink *TDatabaseLink::GetInstance()
{
    return g_link;
}

void TDatabaseLink::SetInstance(TDatabaseLink *link)
{
    g_link = link;
}

QSqlDatabase TDatabaseLink::Database(const QString &alias)
{
    return g_link ? g_link->GetDatabase(alias) : QSqlDatabase();
}
