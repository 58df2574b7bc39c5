/*
 * Turns the section widths of a table or tree view into comma-joined text and applies such text
 * again. Items go by logical column index, so columns the user has moved still match. Both loaders
 * check the item count before touching the grid, then differ in how they treat an item they cannot
 * use.
 */
#include "Source/Views/Rv7ColumnWidths.h"

#include "platform/CommaText.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTreeView>

namespace {

// Only marked for translation here; the lookup happens when the error is reported, in the language
// then in force.
const char *const kCountMismatch = QT_TRANSLATE_NOOP("Rv7ColumnWidths", "The count of columns is not the same.");

QString WidthsOf(const QHeaderView &header)
{
    QStringList widths;
    for (int c = 0; c < header.count(); ++c)
        widths << QString::number(header.isSectionHidden(c) ? 0 : header.sectionSize(c));
    return widths.join(u',');
}

} // namespace

bool ColWidthToString(const QTableView &grid, QString &text)
{
    text = WidthsOf(*grid.horizontalHeader());
    return true;
}

bool ColWidthFromString(QTableView &grid, const QString &text, QString &errorText)
{
    errorText.clear();
    const QStringList items = platform::FromCommaText(text);
    if (items.size() != grid.horizontalHeader()->count()) {
        errorText = QCoreApplication::translate("Rv7ColumnWidths", kCountMismatch);
        return false;
    }
    for (int c = 0; c < items.size(); ++c) {
        int width = 0;
        // The 0 saved for a hidden column fails this test: "80,0,120" sets the first and third
        // columns and leaves the second alone.
        if (platform::ParseDelphiInt(items[c], width) && width >= 1)
            grid.setColumnWidth(c, width);
    }
    return true;
}

bool ColWidthToStringEx(const QTreeView &treeGrid, QString &text)
{
    text = WidthsOf(*treeGrid.header());
    return true;
}

bool ColWidthFromStringEx(QTreeView &treeGrid, const QString &text, QString &errorText)
{
    errorText.clear();
    const QStringList items = platform::FromCommaText(text);
    if (items.size() != treeGrid.header()->count()) {
        errorText = QCoreApplication::translate("Rv7ColumnWidths", kCountMismatch);
        return false;
    }
    for (int c = 0; c < items.size(); ++c) {
        int width = 0;
        if (!platform::ParseDelphiInt(items[c], width)) {
            errorText = QStringLiteral("'%1' is not a valid integer value").arg(items[c]);
            return false;
        }
        // No lower bound here, unlike the table version: a saved 0 is passed on as a width.
        treeGrid.setColumnWidth(c, width);
    }
    return true;
}
