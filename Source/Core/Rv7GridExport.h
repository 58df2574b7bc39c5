#pragma once
// Grids printed as HTML: the account and position views and the monitors
// write their grid as an HTML table under a caption table (account, user,
// date and time) and show it in the user's browser.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QTableView;

// Appends the model as an HTML table to lines, one element a line:
// "<table width=100% border=1 cellspacing=0>", then the header row (the
// horizontal header's texts in bold) and one row per model row, each cell
// "<td ALIGN no wrap>TEXT</td>", where ALIGN is "align=left", "align=right"
// or "align=center" from the cell's horizontal text alignment (empty when
// it has none). Texts are HTML-escaped. Columns for which columnShown
// answers false are left out of every row (all are shown without it).
void ExportGridToHTMLTable(const QAbstractItemModel &grid, QStringList &lines,
                           const std::function<bool(int column)> &columnShown = nullptr);
// The same for the view's model, leaving out the view's hidden columns and
// those of width 0.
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
