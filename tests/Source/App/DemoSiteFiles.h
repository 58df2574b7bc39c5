#pragma once
// The demo site's own files (its scripts, user table, schemes and installed
// desktop), as scripts/run hands them to the simulator and the program. A
// test program that reads them defines ZORVAL_DEMO_DIR as the demo's folder.
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7TestingSessionModel.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

#ifndef ZORVAL_DEMO_DIR
#error "ZORVAL_DEMO_DIR names the demo site's folder"
#endif

namespace apptest {

inline QByteArray DemoFile(const char *name)
{
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The login's rights as the demo's user table gives them
// (id|password|entitlements|...); empty for a user it does not list.
inline QStringList DemoRightsOf(const QByteArray &user)
{
    for (const QByteArray &line : DemoFile("users.txt").split('\n'))
        if (line.startsWith(user + '|'))
            return QString::fromLatin1(line.split('|').value(2)).split(u',', Qt::SkipEmptyParts);
    return {};
}

// The session holds exactly the given rights, instead of any held before.
inline void GrantRights(TRv7TestingSessionModel &session, const QStringList &rights)
{
    session.EntitlementTable().Clear();
    for (const QString &right : rights)
        session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
}

} // namespace apptest
