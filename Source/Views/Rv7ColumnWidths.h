#pragma once
// A grid's column widths as comma text ("80,0,120"), so that views can keep
// their layout between runs. The plain grid is a table view, the tree grid a
// tree view with one header section per column.
#include <QString>

class QTableView;
class QTreeView;

// The width of every column, hidden ones too (as 0). Always true.
bool ColWidthToString(const QTableView &grid, QString &text);
// Refused with "The count of columns is not the same." (false, nothing
// changes) when the text holds another number of items than the grid has
// columns. Otherwise each item that is an integer of at least 1 becomes
// its column's width; other items leave their column as it is.
bool ColWidthFromString(QTableView &grid, const QString &text, QString &errorText);

bool ColWidthToStringEx(const QTreeView &treeGrid, QString &text);
// The same count check; then each item is set as its column's width in
// order. An item that is not an integer stops there: errorText is the
// conversion error ("'x' is not a valid integer value") and the answer is
// false; widths set before it stay.
bool ColWidthFromStringEx(QTreeView &treeGrid, const QString &text, QString &errorText);
