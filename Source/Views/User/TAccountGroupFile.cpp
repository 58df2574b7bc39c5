#include "Source/Views/User/TAccountGroupFile.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "platform/Locations.h"
#include "platform/ReplacementFile.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

QString TAccountGroupFile::UserFileName(const QString &documentFolder, const QString &loginId)
{
    return platform::PathJoin(documentFolder, QStringLiteral("AccoutGroupConf_") + TUserConfigMgr::FileNameSafe(loginId) +
                                                  QStringLiteral(".csv"));
}

QString TAccountGroupFile::UserFileName()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return UserFileName(TUserConfigMgr::GetInstance()->GetUserDocumentPath(), session ? session->GetLoginID() : QString());
}

TAccountGroupText TAccountGroupFile::Parse(const QByteArray &bytes)
{
    TAccountGroupText groups;
    QHash<QString, qsizetype> at;
    QList<QSet<QString>> members;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = platform::ToUnicode(raw).trimmed();
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0)
            continue;
        const QString account = line.left(comma).trimmed().toUpper();
        const QString name = line.mid(comma + 1);
        if (account.isEmpty() || name.isEmpty())
            continue;
        auto found = at.constFind(name);
        if (found == at.cend()) {
            found = at.insert(name, groups.size());
            groups.append(TAccountGroupEntry{name, {}});
            members.append(QSet<QString>{});
        }
        if (members[*found].contains(account))
            continue;
        members[*found].insert(account);
        groups[*found].AccountIds.append(account);
    }
    return groups;
}

QByteArray TAccountGroupFile::Format(const TAccountGroupText &groups)
{
    QByteArray bytes;
    for (const TAccountGroupEntry &group : groups) {
        const QByteArray name = platform::FromUnicode(group.Name);
        for (const QString &account : group.AccountIds)
            bytes += platform::FromUnicode(account) + ',' + name + '\n';
    }
    return bytes;
}

bool TAccountGroupFile::Load(const QString &fileName, TAccountGroupText &groups)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        tolvLogMsg(QStringLiteral("Custom account group form load account group file failed: ") + file.errorString(),
                   tolvLogError);
        return false;
    }
    groups = Parse(file.readAll());
    return true;
}

bool TAccountGroupFile::Save(const TAccountGroupText &groups, const QString &fileName)
{
    if (groups.isEmpty())
        return true;
    const QByteArray bytes = Format(groups);
    // A whole new file beside the old one, checked on disk (a short write
    // on a full disk is not always reported as an error), then put in the
    // old one's place in one rename.
    errno = 0;
    QTemporaryFile fresh(platform::NameBeside(fileName, QStringLiteral(".XXXXXX.new")));
    bool written = fresh.open() && fresh.write(bytes) == bytes.size() && fresh.flush();
    if (written) {
        fresh.close();
        written = fresh.error() == QFileDevice::NoError && QFileInfo(fresh.fileName()).size() == bytes.size() &&
                  std::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(fileName).constData()) == 0;
    }
    if (!written) {
        const int code = errno;
        const QString reason = fresh.error() != QFileDevice::NoError ? fresh.errorString()
                               : code != 0                           ? QString::fromLocal8Bit(std::strerror(code))
                                                                     : QStringLiteral("the file was not written whole");
        tolvLogMsg(QStringLiteral("Custom account group form save account group file failed: ") + reason, tolvLogError);
        return false;
    }
    fresh.setAutoRemove(false);
    return true;
}
