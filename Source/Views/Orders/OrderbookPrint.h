#pragma once
// The order book's two table writers: a grid as an HTML page or as comma-
// separated text, each line an entry of a list the caller saves. They read
// a description of the grid (columns, colours, lines, rows in display
// order), so that any grid of the tree kind, or a test, can supply one.
//
// Cell texts carry the grid's display markup (a leading colour tag). The
// writers drop that tag; the HTML writer escapes what is left, so a remark
// that looks like markup shows as typed and cannot change the page.
#include "platform/Colors.h"

#include <QStringList>
#include <QVector>

#include <functional>

struct TOrderbookPrintColumn {
    int Width = 0; // pixels
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

struct TOrderbookPrintRow {
    int Level = 0;
    // Inside a collapsed parent or hidden: written nowhere.
    bool Visible = true;
    // Shown in the structure column.
    QString Text;
    // By data position; display column c shows cell DataPosition[c].
    QStringList Cells;
};

struct TOrderbookPrintGrid {
    QVector<TOrderbookPrintColumn> Columns;
    // The data position of each display column (empty: the same).
    QVector<int> DataPosition;
    int HeaderRows = 1;
    int FixedColumns = 0;
    int StructureColumn = 0;
    QString FontName;
    int FontSize = 8;
    platform::TColor Color = platform::clWindow;
    platform::TColor FixedColor = platform::clBtnFace;
    int LineWidth = 1;
    bool FixedVertLine = true;
    bool FixedHorzLine = true;
    bool VertLine = true;
    bool HorzLine = true;
    bool HeaderUsesFixedColor = false;
    bool FixedColumnsUseFixedColor = false;
    QVector<TOrderbookPrintRow> Rows;
    // The grid's cell-text callback: (display column, row index), when the
    // grid has one.
    std::function<QString(int column, int row)> CellText;
};

// " Style=\"...\">" with the border lines the flags ask, empty with none.
QString GetStyleStr(bool vertLine, bool horzLine, platform::TColor color, int lineWidth);
// "#rrggbb", lower-case, system colours resolved.
QString GetHC(platform::TColor color);
// Percent widths: whole parts of each column's share, the last column the
// rest; equal shares when every width is 0.
QVector<int> PercentWidths(const QVector<TOrderbookPrintColumn> &columns);
// A cell's text without the grid's leading colour or font tag.
QString DropDisplayTag(const QString &text);

void ExporttoHTML(const TOrderbookPrintGrid &grid, QStringList &lines, int cellSpacing, int cellPadding, bool styles,
                  bool percentWidths);
// Always true.
bool ExporttoCSV(const TOrderbookPrintGrid &grid, QStringList &lines);
