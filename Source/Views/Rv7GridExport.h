#pragma once
// Grids printed as HTML: the account and position views and the monitors
// write their grid as an HTML table under a caption table (account, user,
// date and time) and show it in the user's browser.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QList>

class QAbstractItemModel;
class QTableView;

// Appends the model as an HTML table to lines, one element a line:
// "<table width=100% border=1 cellspacing=0>", then the header row (the
// horizontal header's texts in bold) and one row per model row, each cell
// "<td ALIGN no wrap>TEXT</td>", where ALIGN is "align=left", "align=right"
// or "align=center" from the cell's horizontal text alignment (empty when
// it has none). Texts are HTML-escaped. Every column in model order.
void ExportGridToHTMLTable(const QAbstractItemModel &grid, QStringList &lines);
// Only the model columns named, in the order named.
void ExportGridToHTMLTable(const QAbstractItemModel &grid, QStringList &lines, const QList<int> &columns);
// The same for what the view shows: its columns in their on-screen order,
// leaving out hidden ones and those of width 0, and its model's rows in the
// order the model gives them (a sorting proxy's order, when it has one).
void ExportGridToHTMLTable(const QTableView &grid, QStringList &lines);

// Appends a one-row caption table: "Account: %s" (when account is not
// empty), "User: %s" (when user is not empty), "Date: %s" (yyyy-mm-dd) and
// "Time: %s" (hh:mm:ss), each centred and bold, texts in the current
// language and HTML-escaped.
void AddTableCaption(QStringList &lines, const QString &account, const QString &user,
                     const QDateTime &now = QDateTime::currentDateTime());

// Saves lines as a new ".htm" file in the user's temporary folder (named
// after the program) and opens it in the default browser. The file is
// removed when the program ends (or at RemoveHTMLTempFiles). Returns the
// file's path; empty when it could not be written (nothing is opened then).
QString HTMLStringToBrowser(const QStringList &lines);
// Removes every file HTMLStringToBrowser has written so far.
void RemoveHTMLTempFiles();
