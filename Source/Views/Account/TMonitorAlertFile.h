#pragma once
// The alert files of the fund monitors: one condition line per record
// (TMMAlertDetailRecord::ToString), single-byte text in the system code
// page, lines ended by CR LF. The monitor's own file is the user document
// folder + the login id (no folder separator) + "_MemberAlert.alt" for
// member-level monitors or "_AccountAlert.alt" for client-level ones; the
// alert dialog also saves and loads files the user picks.
//
// A file is never simply overwritten. Saving reads the old file first: when
// it cannot be read or holds a line that names no column, it is kept beside
// the new one as "<name>.damaged"; its lines for columns the monitor does
// not show (which the dialog leaves out when it loads) follow the saved
// conditions unchanged. The new content replaces the old file in one step,
// so a failed write leaves the old file whole. Main thread only.
#include "Source/Views/Account/TMMAlertDetailRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TMonitorAlertFile
{
public:
    // Whether a column of that attribute is shown.
    using TShown = std::function<bool(int fieldId)>;

    // The login's own file for the level (member when true).
    static QString UserFileName(bool memberLevel);
    static QString UserFileName(const QString &documentFolder, const QString &loginId, bool memberLevel);

    // One line of a file, as read.
    struct TLine {
        QByteArray Raw;
        // -1 for a line that names no column.
        int FieldId = -1;
    };
    struct TContent {
        bool Exists = false;
        // The file exists and could not be read.
        bool Unreadable = false;
        // Non-empty lines, in file order.
        QList<TLine> Lines;
        // A line names no column, or the file could not be read.
        bool Damaged() const;
    };
    static TContent Read(const QString &fileName);
    static TContent Parse(const QByteArray &bytes);

    // The records of the lines whose column is shown, the first of each id.
    static void Load(const TContent &content, const TShown &shown, TMMAlertInfo &info);

    // The conditions' lines followed by the old file's lines for columns not
    // shown (and not among the conditions). False (and a log line) when the
    // file could not be written; the old one then stays as it was.
    static bool Save(const QString &fileName, const TMMAlertInfo &info, const TShown &shown);
    static QByteArray Format(const TMMAlertInfo &info, const TContent &old, const TShown &shown);
};
