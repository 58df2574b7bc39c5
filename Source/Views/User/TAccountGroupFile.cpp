/*
 * Turns custom account groups into text and back, and moves that text to and from disk. Load runs
 * the file's bytes through Parse, Save runs the groups through Format, and UserFileName gives the
 * path for the current login. The class keeps no state of its own. Read and write failures are
 * logged here, while telling the user is left to the caller.
 */
#include "Source/Views/User/TAccountGroupFile.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "platform/Locations.h"
#include "platform/ReplacementFile.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QHash>
#include <QSet>

QString TAccountGroupFile::UserFileName(const QString &documentFolder, const QString &loginId)
{
    return platform::PathJoin(documentFolder, QStringLiteral("AccoutGroupConf_") + TUserConfigMgr::FileNameSafe(loginId) +
                                                  QStringLiteral(".csv"));
}

QString TAccountGroupFile::UserFileName()
{
    // Without a session an empty login id is passed on, so a path still comes back.
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return UserFileName(TUserConfigMgr::GetInstance()->GetUserDocumentPath(), session ? session->GetLoginID() : QString());
}

TAccountGroupText TAccountGroupFile::Parse(const QByteArray &bytes)
{
    TAccountGroupText groups;
    QHash<QString, qsizetype> at;
    // Parallel to groups: at maps a name to its index in both lists, so the two must grow
    // together. For the lines a1,X then b2,Y then A1,X the third finds X at index 0 with A1
    // already in its set, which leaves X with A1 and Y with B2.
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
        // A group without accounts yields no line, so Parse will not bring it back.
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
    // Reached only after the open worked; a failed open leaves the caller's groups untouched.
    groups = Parse(file.readAll());
    return true;
}

bool TAccountGroupFile::Save(const TAccountGroupText &groups, const QString &fileName)
{
    if (groups.isEmpty())
        return true;
    platform::ReplacementFile file(fileName);
    // The chain stops at the first failure, so Commit runs only after a successful write.
    if (file.Open() && file.Write(Format(groups)) && file.Commit()) {
        if (!file.Warning().isEmpty())
            tolvLogMsg(QStringLiteral("Custom account group file saved, but ") + file.Warning(), tolvLogWarning);
        return true;
    }
    tolvLogMsg(QStringLiteral("Custom account group form save account group file failed: ") + file.ErrorString(),
               tolvLogError);
    return false;
}
