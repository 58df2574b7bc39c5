// A grid printed as HTML: compared with a golden page, read back by a real
// HTML parser, and handed to the browser through a temporary file.
#include "Source/Views/Rv7GridExport.h"

#include "platform/FormatSettings.h"
#include "platform/ShellSeam.h"

#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Symbol (left), quantity (right), note (centred), and an internal column
// the view hides.
std::unique_ptr<QStandardItemModel> OrderModel()
{
    // The cells contain angle brackets, an ampersand and quotes, so a missing escape shows up in
    // the exported page. The fourth header gets no alignment, which the export has to cope with.
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Qty"), QStringLiteral("Note <b>"),
                                      QStringLiteral("Internal")});
    model->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft);
    model->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    const QStringList rows[] = {
        {QStringLiteral("0005"), QStringLiteral("1,000"), QStringLiteral("a<b & c"), QStringLiteral("x1")},
        {QStringLiteral("HSBC \"A\""), QStringLiteral("200"), QString(), QStringLiteral("x2")},
    };
    for (const QStringList &row : rows) {
        // The items are created bare and belong to the model once appendRow has taken them.
        QList<QStandardItem *> items;
        for (const QString &text : row)
            items << new QStandardItem(text);
        items[0]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        items[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[2]->setTextAlignment(Qt::AlignHCenter);
        model->appendRow(items);
    }
    // A cell without an alignment of its own.
    model->item(1, 2)->setData(QVariant(), Qt::TextAlignmentRole);
    return model;
}

QStringList ExportedPage(const QString &account, const QString &user)
{
    // Fixes the date and time formats while the page is built, so the caption does not depend on
    // the machine's settings.
    platform::ScopedFormatSettings formats(platform::DefaultFormatSettings());
    // Declared before the view, so the model is still there when the view is destroyed.
    auto model = OrderModel();
    QTableView view;
    view.setModel(model.get());
    view.setColumnHidden(3, true);
    QStringList lines;
    // Both calls append to the same list, so the caption table comes before the grid.
    AddTableCaption(lines, account, user, QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
    ExportGridToHTMLTable(view, lines);
    return lines;
}

QString Golden(const char *name)
{
    // ZORVAL_GOLDEN_DIR has to be a string literal, since it is joined to the slash at compile
    // time. A file that cannot be opened fails the check below and then reads as empty.
    QFile file(QStringLiteral(ZORVAL_GOLDEN_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

QList<QTextTable *> Tables(QTextDocument &doc)
{
    // Looks only at direct children of the root frame, so a table nested in a cell would not be
    // counted.
    QList<QTextTable *> tables;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables << table;
    return tables;
}

QString CellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    // Selects from the first to the last position in the cell and returns the selection as plain
    // text, that is, after the parser has resolved the entities.
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(GridExportTest, PageMatchesTheGoldenFile)
{
    const QStringList lines = ExportedPage(QStringLiteral("ACC<1>"), QStringLiteral("tom & jerry"));
    // The join leaves no line end after the last line, so one is added to match the file.
    EXPECT_EQ(lines.join(u'\n') + u'\n', Golden("grid_export.htm"));
}

TEST(GridExportTest, AnHtmlParserReadsEveryCellAsWritten)
{
    const QStringList lines = ExportedPage(QStringLiteral("ACC<1>"), QStringLiteral("tom & jerry"));
    QTextDocument doc;
    // An unescaped "<1>" in the account would be taken for a tag here and vanish from the cell
    // text.
    doc.setHtml(lines.join(u'\n'));
    const QList<QTextTable *> tables = Tables(doc);
    ASSERT_EQ(tables.size(), 2);

    QTextTable *caption = tables[0];
    ASSERT_EQ(caption->rows(), 1);
    ASSERT_EQ(caption->columns(), 4);
    EXPECT_EQ(CellText(caption, 0, 0), QStringLiteral("Account: ACC<1>"));
    EXPECT_EQ(CellText(caption, 0, 1), QStringLiteral("User: tom & jerry"));
    EXPECT_EQ(CellText(caption, 0, 2), QStringLiteral("Date: 2026-12-13"));
    EXPECT_EQ(CellText(caption, 0, 3), QStringLiteral("Time: 09:05:07"));

    QTextTable *grid = tables[1];
    // One header row and two orders.
    ASSERT_EQ(grid->rows(), 3);
    ASSERT_EQ(grid->columns(), 3); // the hidden column is in no row
    const QStringList expected[] = {
        {QStringLiteral("Symbol"), QStringLiteral("Qty"), QStringLiteral("Note <b>")},
        {QStringLiteral("0005"), QStringLiteral("1,000"), QStringLiteral("a<b & c")},
        {QStringLiteral("HSBC \"A\""), QStringLiteral("200"), QString()},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(CellText(grid, r, c), expected[r][c]) << r << "," << c;
}

TEST(GridExportTest, CaptionWithoutAccountAndUserHasOnlyDateAndTime)
{
    platform::ScopedFormatSettings formats(platform::DefaultFormatSettings());
    QStringList lines;
    // Empty account and user drop their cells entirely, leaving two of the caption's four.
    AddTableCaption(lines, QString(), QString(), QDateTime(QDate(2027, 1, 2), QTime(23, 59, 0)));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("<table width=100% border=1 cellspacing=0>"),
                         QStringLiteral("<tr>"),
                         QStringLiteral("<td align=center no wrap><b>Date: 2027-01-02</b></td>"),
                         QStringLiteral("<td align=center no wrap><b>Time: 23:59:00</b></td>"),
                         QStringLiteral("</tr>"),
                         QStringLiteral("</table>"),
                     }));
}

TEST(GridExportTest, ColumnsAsTheViewShowsThem)
{
    auto model = OrderModel();
    QTableView view;
    view.setModel(model.get());
    view.setColumnWidth(1, 0);                 // width 0: left out like a hidden column
    // The export follows the order on screen: Internal moves to the front, then come Symbol and
    // Note, with Qty left out for its zero width.
    view.horizontalHeader()->moveSection(3, 0); // dragged to the front
    QStringList lines;
    ExportGridToHTMLTable(view, lines);
    // Skips the opening table and row lines; the next three are the header cells.
    const QStringList header = lines.mid(2, 3);
    EXPECT_EQ(header, (QStringList{
                          QStringLiteral("<td  no wrap><b>Internal</b></td>"),
                          QStringLiteral("<td align=left no wrap><b>Symbol</b></td>"),
                          QStringLiteral("<td align=center no wrap><b>Note &lt;b&gt;</b></td>"),
                      }));
    // Three visible columns in three rows, header included. The model alone gives three rows of
    // four, hence 12 below.
    EXPECT_EQ(lines.filter(QStringLiteral("<td")).size(), 9);

    // The model alone: every column in model order.
    QStringList all;
    ExportGridToHTMLTable(*model, all);
    EXPECT_EQ(all.filter(QStringLiteral("<td")).size(), 12);
    EXPECT_EQ(all[2], QStringLiteral("<td align=left no wrap><b>Symbol</b></td>"));
}

TEST(HtmlToBrowserTest, WritesATemporaryPageOpensItAndRemovesItLater)
{
    QList<QUrl> opened;
    // Catches the request to open a page, so no browser starts. Returning true reports that
    // opening worked.
    platform::ScopedShellOpenResponder responder([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const QStringList lines = {QStringLiteral("<table>"), QStringLiteral("<tr><td>\u4E2D</td></tr>"),
                               QStringLiteral("</table>")};
    const QString path = HTMLStringToBrowser(lines);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".htm")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().scheme(), QStringLiteral("file"));
    EXPECT_EQ(opened.front().toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page starts with a UTF-8 byte order mark and each line ends in CR LF, the last one too.
    // The Chinese character takes three bytes.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF<table>\r\n<tr><td>\xE4\xB8\xAD</td></tr>\r\n</table>\r\n"));
    // Closed before the removal below, because some platforms refuse to delete an open file.
    file.close();

    const QString second = HTMLStringToBrowser(lines);
    // A second page gets a file of its own, so it does not overwrite one the browser may still be
    // reading.
    EXPECT_NE(second, path);
    // One call removes both pages, not just the latest.
    RemoveHTMLTempFiles();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(second));
}

TEST(HtmlToBrowserTest, NothingOpensWhenThePageCannotBeWritten)
{
    QTemporaryDir dir;
    // Null when the variable was not set, which differs from set but empty. The restore at the end
    // relies on that difference.
    const QByteArray saved = qgetenv("TMPDIR");
    // Points at a directory that does not exist, so the temporary file cannot be created.
    qputenv("TMPDIR", (dir.path() + QStringLiteral("/missing")).toLocal8Bit());
    int opened = 0;
    platform::ScopedShellOpenResponder responder([&](const QUrl &) { return ++opened > 0; });
    // Failure is reported as an empty path, and the shell must not be asked to open anything.
    EXPECT_EQ(HTMLStringToBrowser({QStringLiteral("<p>x</p>")}), QString());
    EXPECT_EQ(opened, 0);
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // broken path.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
}

} // namespace
