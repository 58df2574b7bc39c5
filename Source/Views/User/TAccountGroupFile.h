#pragma once
// The user's custom account groups on disk: one line per membership,
// "<account>,<group>", group by group, each group's accounts in its order;
// text in the system code page. Lines are written ending in LF; files with
// CR LF line ends (as older versions wrote them) read the same.
//
// In memory the groups travel as (name, account ids) pairs, not as the
// "name=ids" text the file once travelled as, so that a group name holding
// "=" or "," stays one name. Main thread only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TAccountGroupEntry {
    QString Name;
    QStringList AccountIds;
    bool operator==(const TAccountGroupEntry &other) const = default;
};
using TAccountGroupText = QList<TAccountGroupEntry>;

class TAccountGroupFile
{
public:
    // The login's own file: the user document folder +
    // "AccoutGroupConf_" + the login id (no folder separator) + ".csv".
    static QString UserFileName();
    static QString UserFileName(const QString &documentFolder, const QString &loginId);

    // Each line trimmed, split at its first ",": before it the account id
    // (trimmed, upper-cased), after it the group name as it stands; lines
    // where either is empty are skipped, a repeated account of a group is
    // dropped, and groups keep the order their names first appear in.
    static TAccountGroupText Parse(const QByteArray &bytes);
    static QByteArray Format(const TAccountGroupText &groups);

    // False (and a log line) when the file cannot be read.
    static bool Load(const QString &fileName, TAccountGroupText &groups);
    // Nothing to write is a success that leaves the file alone. The new
    // content replaces the old file in one step: a failed write leaves the
    // old file whole. The file keeps the old one's permissions (a new one:
    // 0666 less the umask). False (and a log line) on failure.
    static bool Save(const TAccountGroupText &groups, const QString &fileName);
};
