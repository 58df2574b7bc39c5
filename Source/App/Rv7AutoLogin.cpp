/*
 * Fetches the credentials for a start without a user from a small file. The environment only
 * supplies the path; the checks, the parsing and the error text all come from the function that
 * takes a file name.
 */
#include "Source/App/Rv7AutoLogin.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

bool ReadRv7AutoLogin(Rv7AutoLogin &login, QString *error)
{
    const QString fileName = qEnvironmentVariable(kAutoLoginVariable);
    if (fileName.isEmpty())
        return false;
    // The result is dropped: callers tell failure by the error text, or by an empty login if they
    // passed no error.
    ReadRv7AutoLoginFile(fileName, login, error);
    return true;
}

bool ReadRv7AutoLoginFile(const QString &fileName, Rv7AutoLogin &login, QString *error)
{
    auto fail = [&](const QString &why) {
        // A file with an id but no password must not leave a half-filled login.
        login = Rv7AutoLogin();
        if (error)
            *error = fileName + QStringLiteral(": ") + why;
        return false;
    };
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("not a file"));
    if (info.ownerId() != uint(::geteuid()))
        return fail(QStringLiteral("not owned by this user"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    // Mode 0640 leaves ReadGroup set and is refused; 0600 leaves nothing.
    if (info.permissions() & others)
        return fail(QStringLiteral("others may read or write it (chmod 600)"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot be read"));
    const QList<QByteArray> lines = file.read(4096).split('\n');
    auto line = [&](int i) {
        QByteArray text = i < lines.size() ? lines.at(i) : QByteArray();
        if (text.endsWith('\r'))
            text.chop(1);
        return QString::fromUtf8(text);
    };
    login.LoginID = line(0).trimmed();
    // Not trimmed, unlike the id: spaces count as part of the password.
    login.Password = line(1);
    if (login.LoginID.isEmpty() || login.Password.isEmpty())
        return fail(QStringLiteral("the first line is the login id, the second the password"));
    if (error)
        error->clear();
    return true;
}
