/*
 * Reads and writes alert condition files without losing lines the monitor does not show. Parse
 * keeps each line's raw bytes beside its column id; Load turns the shown ones into records, and
 * Format puts the current conditions ahead of the hidden old lines. Save ties these together: read
 * the old file, set a damaged one aside, then write the merged bytes.
 */
#include "Source/Views/Account/TMonitorAlertFile.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

bool WriteWhole(const QString &fileName, const QByteArray &bytes, QString &error)
{
    QSaveFile out(fileName);
    // QSaveFile writes to a temporary file and replaces the target at commit. After a failed or
    // short write commit is not reached, so the target is untouched.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    error = out.errorString();
    return false;
}

} // namespace

QString TMonitorAlertFile::UserFileName(const QString &documentFolder, const QString &loginId, bool memberLevel)
{
    return platform::PathJoin(documentFolder, TUserConfigMgr::FileNameSafe(loginId) + u'_' +
                                                  (memberLevel ? QStringLiteral("MemberAlert.alt")
                                                               : QStringLiteral("AccountAlert.alt")));
}

QString TMonitorAlertFile::UserFileName(bool memberLevel)
{
    // The session may be null; the login id is then passed as an empty text.
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return UserFileName(TUserConfigMgr::GetInstance()->GetUserDocumentPath(), session ? session->GetLoginID() : QString(),
                        memberLevel);
}

bool TMonitorAlertFile::TContent::Damaged() const
{
    if (Unreadable)
        return true;
    for (const TLine &line : Lines)
        if (line.FieldId < 0)
            return true;
    return false;
}

TMonitorAlertFile::TContent TMonitorAlertFile::Parse(const QByteArray &bytes)
{
    TContent content;
    content.Exists = true;
    for (QByteArray raw : bytes.split('\n')) {
        // Lines ended by LF alone are accepted too, since only a trailing CR is removed.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // The piece after the last line end is empty; without this skip it would have no column id
        // and make every well-formed file count as damaged.
        if (raw.trimmed().isEmpty())
            continue;
        // A fresh record for each line, so an id cannot carry over from the line before and hide
        // that this one has none.
        TMMAlertDetailRecord record;
        record.FromString(platform::ToUnicode(raw));
        content.Lines.append({raw, record.AlertFieldID});
    }
    return content;
}

TMonitorAlertFile::TContent TMonitorAlertFile::Read(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file gives Exists false and no lines, which Save treats as nothing to preserve.
    // Something that exists but is no regular file, such as a folder, counts as unreadable.
    if (!info.exists())
        return {};
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        tolvLogMsg(QStringLiteral("Monitor alert file cannot be read: ") + fileName, tolvLogError);
        TContent content;
        content.Exists = true;
        content.Unreadable = true;
        return content;
    }
    return Parse(file.readAll());
}

// Adds to info without clearing it, so a record already held there wins over a line with the same
// id.
void TMonitorAlertFile::Load(const TContent &content, const TShown &shown, TMMAlertInfo &info)
{
    for (const TLine &line : content.Lines) {
        if (line.FieldId < 0 || !shown(line.FieldId))
            continue;
        auto record = std::make_unique<TMMAlertDetailRecord>();
        record->FromString(platform::ToUnicode(line.Raw));
        info.Add(std::move(record));
    }
}

QByteArray TMonitorAlertFile::Format(const TMMAlertInfo &info, const TContent &old, const TShown &shown)
{
    QByteArray bytes;
    QSet<int> written;
    for (int i = 0; i < info.Count(); ++i) {
        const TMMAlertDetailRecord *record = info.At(i);
        const QString line = record->ToString();
        if (line.isEmpty())
            continue;
        bytes += platform::FromUnicode(line) + "\r\n";
        written.insert(record->AlertFieldID);
    }
    // Old lines for shown columns are left out, which is how a removed condition disappears from
    // the file. With only 446 shown, an old file holding 446 and 604 keeps its 604 line; if info
    // holds 604 itself, the old line gives way.
    for (const TLine &line : old.Lines)
        if (line.FieldId >= 0 && !shown(line.FieldId) && !written.contains(line.FieldId))
            bytes += line.Raw + "\r\n";
    return bytes;
}

bool TMonitorAlertFile::Save(const QString &fileName, const TMMAlertInfo &info, const TShown &shown)
{
    const TContent old = Read(fileName);
    QString error;
    if (old.Exists && old.Damaged()) {
        // What could not be read is kept for the user, not replaced.
        const QString kept = fileName + QStringLiteral(".damaged");
        // QFile::copy does not overwrite, so an earlier kept file has to go first; only the latest
        // damaged file is held.
        QFile::remove(kept);
        if (!QFile::copy(fileName, kept)) {
            tolvLogMsg(QStringLiteral("Monitor alert file not saved: the damaged file cannot be kept as ") + kept,
                       tolvLogError);
            // Stops before the write, because going on would replace the only copy of the damaged
            // content.
            return false;
        }
    }
    if (WriteWhole(fileName, Format(info, old, shown), error))
        return true;
    tolvLogMsg(QStringLiteral("Monitor alert file not saved: ") + error, tolvLogError);
    return false;
}
