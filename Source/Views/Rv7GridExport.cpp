/*
 * Renders a grid as lines of an HTML table and shows finished lines in the browser through a
 * temporary file. The exporters all end in the one that takes a column order: the plain model form
 * passes every column, the view form the visible ones as they stand on screen. Lines are appended
 * to the caller's list, so a caption table can be put ahead of the grid's. Each file written is
 * noted in a process-wide list, which is emptied on request or when the program ends.
 */
#include "Source/Views/Rv7GridExport.h"

#include "platform/DateTimeFormat.h"
#include "platform/ShellSeam.h"
#include "tolvlib/tolvLog.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>

#include <utility>

namespace {

const QString kTableOpen = QStringLiteral("<table width=100% border=1 cellspacing=0>");

QString AlignAttribute(const QVariant &alignment)
{
    if (!alignment.isValid())
        return {};
    // A model may return the alignment as the flag type or as a plain integer; both are accepted.
    const int flags = alignment.metaType() == QMetaType::fromType<Qt::Alignment>()
        ? int(alignment.value<Qt::Alignment>())
        : alignment.toInt();
    // AlignAbsolute lies inside the horizontal mask and has to be taken out, or right-aligned
    // absolute (0x12) would match no case below instead of AlignRight (0x2). Vertical flags drop
    // out with the mask.
    const int horizontal = flags & int(Qt::AlignHorizontal_Mask) & ~int(Qt::AlignAbsolute);
    switch (horizontal) {
    case Qt::AlignLeft: return QStringLiteral("align=left");
    case Qt::AlignRight: return QStringLiteral("align=right");
    case Qt::AlignHCenter: return QStringLiteral("align=center");
    default: return {};
    }
}

QString HeaderCell(const QString &align, const QString &text)
{
    // Both values go into one arg call, so a "%1" inside the cell's text is not taken for a
    // placeholder. Escaping keeps "<" and "&" in the data from being read as markup.
    return QStringLiteral("<td %1 no wrap><b>%2</b></td>").arg(align, text.toHtmlEscaped());
}

QString Cell(const QString &align, const QString &text)
{
    return QStringLiteral("<td %1 no wrap>%2</td>").arg(align, text.toHtmlEscaped());
}

// The resource texts carry one "%s" for the value.
QString WithValue(const char *source, const QString &value)
{
    QString text = QCoreApplication::translate("Rv7GridExport", source);
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    // A translation without "%s" is shown as it is, without the value.
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// Files handed to the browser stay until the program ends: the browser
// reads them some time after it was asked to open them.
class TempFileList
{
public:
    static TempFileList &Instance()
    {
        // Destroyed at normal program exit, which is what removes the files still listed.
        static TempFileList list;
        return list;
    }
    ~TempFileList() { RemoveAll(); }
    void Add(const QString &path) { m_paths << path; }
    void RemoveAll()
    {
        // The result of the removal is not looked at, and the list is cleared either way, so a
        // file that could not be deleted is not tried again.
        for (const QString &path : std::as_const(m_paths))
            QFile::remove(path);
        m_paths.clear();
    }

private:
    QStringList m_paths;
};

} // namespace

void ExportGridToHTMLTable(const QAbstractItemModel &grid, QStringList &lines)
{
    QList<int> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns << c;
    ExportGridToHTMLTable(grid, lines, columns);
}

// The order holds model column numbers. Header and rows walk the same list, which keeps the cells
// under their titles.
void ExportGridToHTMLTable(const QAbstractItemModel &grid, QStringList &lines, const QList<int> &order)
{
    lines << kTableOpen << QStringLiteral("<tr>");
    for (int c : order)
        lines << HeaderCell(AlignAttribute(grid.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)),
                            grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines << QStringLiteral("</tr>");
    const int rows = grid.rowCount();
    for (int r = 0; r < rows; ++r) {
        lines << QStringLiteral("<tr>");
        for (int c : order) {
            const QModelIndex index = grid.index(r, c);
            lines << Cell(AlignAttribute(grid.data(index, Qt::TextAlignmentRole)),
                          grid.data(index, Qt::DisplayRole).toString());
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
}

void ExportGridToHTMLTable(const QTableView &grid, QStringList &lines)
{
    // Without a model nothing is appended, not even an empty table.
    if (!grid.model())
        return;
    const QHeaderView &header = *grid.horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        // Visual positions are mapped to model columns: with the third column dragged to the
        // front, the order becomes 2, 0, 1.
        const int c = header.logicalIndex(visual);
        if (c >= 0 && !header.isSectionHidden(c) && header.sectionSize(c) > 0)
            columns << c;
    }
    ExportGridToHTMLTable(*grid.model(), lines, columns);
}

// Writes a one-row table of its own. An empty account or user gets no cell; date and time come
// from the same moment, so they cannot straddle midnight.
void AddTableCaption(QStringList &lines, const QString &account, const QString &user, const QDateTime &now)
{
    const QString center = QStringLiteral("align=center");
    lines << kTableOpen << QStringLiteral("<tr>");
    if (!account.isEmpty())
        lines << HeaderCell(center, WithValue(QT_TRANSLATE_NOOP("Rv7GridExport", "Account: %s"), account));
    if (!user.isEmpty())
        lines << HeaderCell(center, WithValue(QT_TRANSLATE_NOOP("Rv7GridExport", "User: %s"), user));
    lines << HeaderCell(center, WithValue(QT_TRANSLATE_NOOP("Rv7GridExport", "Date: %s"),
                                          platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), now)));
    lines << HeaderCell(center, WithValue(QT_TRANSLATE_NOOP("Rv7GridExport", "Time: %s"),
                                          platform::FormatDateTime(QStringLiteral("hh:mm:ss"), now)));
    lines << QStringLiteral("</tr>") << QStringLiteral("</table>");
}

QString HTMLStringToBrowser(const QStringList &lines)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // A temporary folder that does not exist would make the name relative to
    // the current folder: write nowhere rather than there.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        tolvLogMsg(QStringLiteral("No temporary folder to write the page to"), tolvLogError);
        return {};
    }
    // Qt replaces the XXXXXX with characters that make the name unique, so pages opened earlier
    // are not overwritten.
    QTemporaryFile file(QDir(folder).filePath(program + QStringLiteral("XXXXXX.htm")));
    // Otherwise the file would vanish when this function returns, possibly before the browser has
    // read it.
    file.setAutoRemove(false);
    if (!file.open()) {
        tolvLogMsg(QStringLiteral("Cannot write the temporary file ") + file.fileTemplate() + QStringLiteral(": ")
                       + file.errorString(),
                   tolvLogError);
        return {};
    }
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    // Listed before anything is written, so that a file left behind by a failed write is cleaned
    // up too.
    TempFileList::Instance().Add(path);
    // UTF-8 with its byte-order mark, so that every browser reads names in
    // any language right.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    // Writing goes through a buffer, so an error such as a full disk may appear only at the flush;
    // both are checked before the browser is called.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        tolvLogMsg(QStringLiteral("Cannot write the temporary file ") + path + QStringLiteral(": ") + file.errorString(),
                   tolvLogError);
        return {};
    }
    // Closed first, so that the browser does not meet a file this program still holds open.
    file.close();
    platform::ShellOpen(QUrl::fromLocalFile(path));
    return path;
}

// Pages still open in a browser can no longer be reloaded after this; pages written later are
// listed afresh.
void RemoveHTMLTempFiles()
{
    TempFileList::Instance().RemoveAll();
}
