#pragma once
// What the update server's description file ("update.ini", section
// "Update") offers, and the rules the check reads it by: the version
// comparison, the size line and the text of the confirmation window, and
// which paths of the file the client follows at all.
//
// The paths of the file ("SetupFile", the release notes) are appended to the
// update server's address. A path that carries a scheme, "//" (another host)
// or a ".." step would lead the client elsewhere than the broker's update
// folder: such a path is refused.
#include <QString>

class TUpdateDescription
{
public:
    QString LatestVersion;
    QString SetupFile;
    // The release-note path of the language (1 English, 2 traditional
    // Chinese, 3 simplified Chinese).
    QString ReleaseNote;

    // Reads the saved description file.
    static TUpdateDescription Read(const QString &fileName, int language);

    // Whether the offered version is newer than the installed one: both are
    // split at "." (and blanks), parts compared as whole numbers from the
    // left; a part that is no number is skipped; an offered version with
    // more numbered parts than the installed one is newer.
    static bool IsNewVersion(const QString &offered, const QString &installed);
    // "The size of updating files is N KB!" for a size in bytes above 0
    // (kilobytes rounded to the nearest, halves to even); empty otherwise.
    static QString SizeLine(qint64 size);
    // The confirmation window's text: the release note (or the new-version
    // line), the size line and the duration warning, CR LF separated.
    static QString MemoText(const QString &releaseNote, qint64 size);
    // A path the client may append to the update server's address.
    static bool IsSafePath(const QString &path);
    // An updater name the client may start from the update folder: a plain
    // file name, not the description file.
    static bool IsPlainProgramName(const QString &name);
    // The installed package's version: "version" of section "Package" of
    // the file (".\installationinfo" in the current folder).
    static QString InstalledVersion(const QString &fileName = QStringLiteral("installationinfo"));
};
