/*
 * Reads the offer out of a saved ini file and holds the rules applied to it. Read() only copies
 * strings and judges nothing, so callers have to pass the version to IsNewVersion() and the paths
 * to IsSafePath() before using them. MemoText() then builds the text shown to the user.
 */
#include "Source/Views/UpdateView/TUpdateDescription.h"

#include "Source/Views/UpdateView/TUpdateTexts.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Dots become commas so that the comma-text reader does the splitting: "5.2.10" gives 5, 2 and 10.
QStringList VersionParts(QString text)
{
    text.replace(u'.', u',');
    return platform::FromCommaText(text);
}

bool Number(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

} // namespace

TUpdateDescription TUpdateDescription::Read(const QString &fileName, int language)
{
    const platform::IniFile file(fileName);
    const QString section = QStringLiteral("Update");
    TUpdateDescription d;
    d.LatestVersion = file.ReadString(section, QStringLiteral("latestVersion"));
    d.SetupFile = file.ReadString(section, QStringLiteral("SetupFile"));
    // Any language number other than 2 and 3 falls back to the English key.
    const char *note = language == 3 ? "releaseNote_CHS" : language == 2 ? "releaseNote_CHT" : "releaseNote_EN";
    d.ReleaseNote = file.ReadString(section, QString::fromLatin1(note));
    return d;
}

bool TUpdateDescription::IsNewVersion(const QString &offered, const QString &installed)
{
    const QStringList mine = VersionParts(installed);
    const QStringList theirs = VersionParts(offered);
    for (qsizetype i = 0; i < theirs.size(); ++i) {
        qint64 offeredPart = 0;
        if (!Number(theirs[i], offeredPart))
            continue;
        if (i >= mine.size())
            return true;
        qint64 installedPart = 0;
        if (!Number(mine[i], installedPart))
            continue;
        if (offeredPart != installedPart)
            return offeredPart > installedPart;
    }
    return false;
}

QString TUpdateDescription::SizeLine(qint64 size)
{
    if (size <= 0)
        return QString();
    qint64 kb = size / 1024;
    const qint64 rest = size % 1024;
    // Ties go to the even number: 2560 bytes are 2 KB and 512 bytes, which stays 2, while 3584
    // bytes are 3 KB and 512 bytes and become 4.
    if (rest > 512 || (rest == 512 && kb % 2 != 0))
        ++kb;
    QString line = UpdateTexts::SizeOfFiles();
    line.replace(QStringLiteral("%s"), QString::number(kb) + QStringLiteral(" KB"));
    return line;
}

QString TUpdateDescription::MemoText(const QString &releaseNote, qint64 size)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString note = releaseNote.isEmpty() ? UpdateTexts::NewVersion()
                                               : UpdateTexts::ReleaseNote() + crlf + releaseNote;
    return note + crlf + crlf + SizeLine(size) + crlf + UpdateTexts::MayTakeMinutes();
}

// Steps are compared whole after trimming, so "a/ .. /b" is refused and "v1..2/setup" passes. An
// empty path passes too; the caller has to test for it.
bool TUpdateDescription::IsSafePath(const QString &path)
{
    static const QRegularExpression scheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    if (path.contains(scheme) || path.contains(QStringLiteral("//")))
        return false;
    const QStringList steps = path.split(separators);
    for (const QString &step : steps)
        if (step.trimmed() == QStringLiteral(".."))
            return false;
    return true;
}

bool TUpdateDescription::IsPlainProgramName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed != name || trimmed == QStringLiteral(".") || trimmed == QStringLiteral(".."))
        return false;
    if (trimmed.contains(u'/') || trimmed.contains(u'\\') || trimmed.contains(u':'))
        return false;
    for (const QChar c : trimmed)
        if (c.unicode() < 0x20)
            return false;
    // The check saves the server's reply as update.ini in the same folder, so that name is refused
    // in any letter case.
    return trimmed.compare(QStringLiteral("update.ini"), Qt::CaseInsensitive) != 0;
}

QString TUpdateDescription::InstalledVersion(const QString &fileName)
{
    return platform::IniFile(fileName).ReadString(QStringLiteral("Package"), QStringLiteral("version"));
}
