// Column widths kept as comma text, for the plain grid and the tree grid.
#include "Source/Views/Rv7ColumnWidths.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Checks that column widths are written as comma text and read back, with one pair of functions
// for the table view and another for the tree view. Grid gives either view three columns of
// different widths, 50, 51 and 52, so a column left untouched can be recognised. The tree's last
// column must not stretch, or its width would follow the view. The model is declared before the
// view and therefore outlives it.
template <typename View>
struct Grid {
    QStandardItemModel model{2, 3};
    View view;
    Grid()
    {
        view.setModel(&model);
        if constexpr (std::is_same_v<View, QTreeView>)
            view.header()->setStretchLastSection(false);
        for (int c = 0; c < 3; ++c)
            view.setColumnWidth(c, 50 + c);
    }
    QList<int> Widths() const { return {view.columnWidth(0), view.columnWidth(1), view.columnWidth(2)}; }
};

TEST(ColumnWidthsTest, WidthsAsCommaTextHiddenOnesAsZero)
{
    Grid<QTableView> grid;
    // A hidden column is written as 0, which keeps the count of items equal to the count of
    // columns.
    grid.view.setColumnHidden(1, true);
    QString text;
    EXPECT_TRUE(ColWidthToString(grid.view, text));
    EXPECT_EQ(text, QStringLiteral("50,0,52"));
    Grid<QTreeView> tree;
    EXPECT_TRUE(ColWidthToStringEx(tree.view, text));
    EXPECT_EQ(text, QStringLiteral("50,51,52"));
}

TEST(ColumnWidthsTest, PlainGridTakesWidthsOfAtLeastOne)
{
    struct Case {
        const char *text;
        bool ok;
        QList<int> widths;
    };
    // Items below 1 or not numeric leave their column as it was, so "80,0,120" keeps 51 in the
    // middle. A wrong count changes nothing at all.
    const Case cases[] = {
        {"80,0,120", true, {80, 51, 120}},
        {"80,x,-4", true, {80, 51, 52}},
        {"81, 82 ,83", true, {81, 82, 83}},
        {"80,90", false, {50, 51, 52}},
        {"80,90,100,110", false, {50, 51, 52}},
        {"", false, {50, 51, 52}},
    };
    for (const Case &c : cases) {
        Grid<QTableView> grid;
        // Starts with old text to prove that success clears it.
        QString error = QStringLiteral("stale");
        EXPECT_EQ(ColWidthFromString(grid.view, QString::fromLatin1(c.text), error), c.ok) << c.text;
        EXPECT_EQ(error, c.ok ? QString() : QStringLiteral("The count of columns is not the same.")) << c.text;
        EXPECT_EQ(grid.Widths(), c.widths) << c.text;
    }
}

TEST(ColumnWidthsTest, TreeGridStopsAtTheFirstItemThatIsNoNumber)
{
    Grid<QTreeView> tree;
    QString error;
    EXPECT_FALSE(ColWidthFromStringEx(tree.view, QStringLiteral("70,abc,90"), error));
    EXPECT_EQ(error, QStringLiteral("'abc' is not a valid integer value"));
    // 70 was applied before the bad item stopped the reading; the columns from there on keep their
    // widths.
    EXPECT_EQ(tree.Widths(), (QList<int>{70, 51, 52}));

    EXPECT_FALSE(ColWidthFromStringEx(tree.view, QStringLiteral("70,80"), error));
    EXPECT_EQ(error, QStringLiteral("The count of columns is not the same."));

    EXPECT_TRUE(ColWidthFromStringEx(tree.view, QStringLiteral("71,81,91"), error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(tree.Widths(), (QList<int>{71, 81, 91}));
}

} // namespace
