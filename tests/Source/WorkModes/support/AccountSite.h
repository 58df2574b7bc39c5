#pragma once
// What the account-model tests add to the shared trading site: the
// simulator's test accounts, the users the login "alice" may access, the
// work mode, and the lines the client sent.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/brokersim/SimAccountBook.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace workmodetest {

// The client's work mode (the site starts in i-Mode; it puts the source
// back when it goes).
inline void SetWorkMode(int mode)
{
    SetRv7ConnectionModeSource([mode] { return mode; });
}

// The simulator's test accounts (SimAccountBook::Tests) and the users the
// login may access.
inline void UseTestAccounts(Site &site, const QStringList &accessible = {"bob", "carol"})
{
    site.sim.Accounts = brokersim::SimAccountBook::Tests();
    for (const QString &user : accessible)
        TUserProfile::GetInstance()->AddAccessableUser(user);
}

// The lines the client sent that start with prefix, in order.
inline QList<QByteArray> SentLines(const Site &site, const QByteArray &prefix)
{
    QList<QByteArray> out;
    for (const QByteArray &line : site.server.Lines())
        if (line.startsWith(prefix))
            out << line;
    return out;
}

} // namespace workmodetest
