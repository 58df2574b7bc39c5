// Column editing of the price list: the column commands through an
// injected column editor, header drags and the first-column rules, captions
// typed into the header row, and the language reload of the captions.
#include "platform/MessageSeam.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::MessageRequest;
using platform::ScopedMessageResponder;

namespace {

// Edits the price list's columns through menu commands, the header editor and header moves, then
// compares the column list with what the grid's model shows. The frame changes the given TcolList
// in place, so tests build one from attribute numbers, where -1 is the left-aligned symbol column,
// and read it back the same way. ColumnEditorScope and a message responder answer in place of
// dialogs, so that no test blocks. One item is filled directly, without a link, to give the first
// row data.
std::unique_ptr<TcolList> Columns(std::initializer_list<int> attrs)
{
    auto list = std::make_unique<TcolList>();
    for (int a : attrs)
        list->AddColumn(a, a == -1 ? QStringLiteral("Symbol") : QString::number(a), a == -1 ? taLeft : taRight, 0, -1);
    return list;
}

QList<int> Attrs(const TcolList &list)
{
    QList<int> attrs;
    for (int i = 0; i < list.getCount(); ++i)
        attrs << list.getColInfo(i)->attr;
    return attrs;
}

// Answers the column editor like a user who sets attribute and caption.
class ColumnEditorScope
{
public:
    ColumnEditorScope(int attr, const QString &caption, bool ok)
    {
        // The settings are copied into the function but the results go to this object, so the
        // scope must stay where it is while installed. Attribute 0 and a null caption mean leave
        // as it is; an empty caption that is not null would be written.
        m_saved = TmultiPriceFr::SetColumnEditor([=, this](Tcolinfo &c, const TQuoteAttrSource *sample,
                                                            bool attrEnabled, const QString &title, QWidget *) {
            titles << title;
            sampled << (sample != nullptr);
            if (sample)
                sampleIds << (sample->ids ? sample->ids() : QList<int>());
            attrEnabledSeen << attrEnabled;
            if (attr)
                c.attr = attr;
            if (!caption.isNull())
                c.showLabel = caption;
            return ok;
        });
    }
    // Puts the former editor back, so scopes can follow one another within a test.
    ~ColumnEditorScope() { TmultiPriceFr::SetColumnEditor(m_saved); }
    QStringList titles;
    QList<bool> sampled, attrEnabledSeen;
    QList<QList<int>> sampleIds;

private:
    TColumnEditor m_saved;
};

class PriceColumns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A manager without a link: items are made, nothing is sent.
        mgr = std::make_unique<TsubMgr>(nullptr);
        columns = Columns({-1, 3, 1, 2});
        frame = std::make_unique<TmultiPriceFr>();
        frame->setColList(columns.get());
        frame->setSymbol(0, "00005");
        // Hands the image straight to the item, in place of a feed. refreshAll then brings the
        // values into the grid.
        mgr->symbolOf("00005")->processCommand("image|00005|3|10|1|9|2|11|");
        frame->refreshAll();
    }
    void select(int row, int col) { frame->grid()->setCurrentIndex(frame->model()->index(row, col)); }

    // Members are destroyed in reverse order: the frame first, then the column list it points to,
    // then the manager that owns the items.
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TcolList> columns;
    std::unique_ptr<TmultiPriceFr> frame;
};

TEST_F(PriceColumns, EditModeShowsTheColumnCommands)
{
    QList<bool> modes;
    QObject host;
    frame->OnEditModeChange.Set(&host, [&](QObject *, bool on) { modes << on; });
    EXPECT_FALSE(frame->menuAction(TmultiPriceFr::miAddColumn)->isVisible());
    frame->menuAction(TmultiPriceFr::miEdit)->trigger();
    EXPECT_TRUE(frame->isEditMode());
    // The three commands share the visibility of edit mode, so a command added to this group
    // belongs in the loop.
    for (auto m : {TmultiPriceFr::miAddColumn, TmultiPriceFr::miChangeColumn, TmultiPriceFr::miRemoveColumn})
        EXPECT_TRUE(frame->menuAction(m)->isVisible());
    // A caption typed into the header row.
    frame->grid()->editHeader(1);
    ASSERT_NE(frame->grid()->headerEditor(), nullptr);
    frame->grid()->headerEditor()->setText("Nominal");
    // Return commits the text; both the column list and the model's header must then show it.
    QTest::keyClick(frame->grid()->headerEditor(), Qt::Key_Return);
    EXPECT_EQ(columns->getColInfo(1)->showLabel, "Nominal");
    EXPECT_EQ(frame->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nominal");
    frame->menuAction(TmultiPriceFr::miEdit)->trigger();
    EXPECT_FALSE(frame->isEditMode());
    EXPECT_FALSE(frame->menuAction(TmultiPriceFr::miAddColumn)->isVisible());
    // One notification per toggle, carrying the new state.
    EXPECT_EQ(modes, (QList<bool>{true, false}));
}

struct AddCase {
    const char *name;
    int row, col;
    bool addToFirst;
    bool ok;
    QList<int> attrs;
    // Null when the editor should open; otherwise the message expected in its place.
    const char *warning;
};

TEST_F(PriceColumns, AddColumn)
{
    // The new column goes in at the current index and pushes that column right: index 2 in {-1, 3,
    // 1, 2} puts 17 before 1. With AddtoFirstCol, index 0 inserts at 1, so the symbol column stays
    // in front.
    const AddCase cases[] = {
        {"at the current column", 0, 2, false, true, {-1, 3, 17, 1, 2}, nullptr},
        {"before the first", 0, 0, false, true, {17, -1, 3, 1, 2}, nullptr},
        {"after the first with AddtoFirstCol", 0, 0, true, true, {-1, 17, 3, 1, 2}, nullptr},
        {"cancelled", 0, 2, false, false, {-1, 3, 1, 2}, nullptr},
        {"row without data", 1, 2, false, true, {-1, 3, 1, 2}, "Please select a row with data to add column"},
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The command changes the list in place, so each case starts from a new one.
        columns = Columns({-1, 3, 1, 2});
        frame->setColList(columns.get());
        // Only row 0 has a symbol; the extra rows give the last case an empty row to select.
        frame->setRowCount(3);
        frame->AddtoFirstCol = c.addToFirst;
        select(c.row, c.col);
        ColumnEditorScope editor(17, "Volume", c.ok);
        QStringList warnings;
        // Catches the message and answers it, so no dialog waits for a user.
        ScopedMessageResponder answer([&](MessageRequest &r) {
            warnings << r.text;
            return int(platform::mrOk);
        });
        frame->runMenu(TmultiPriceFr::miAddColumn);
        EXPECT_EQ(Attrs(*columns), c.attrs);
        EXPECT_EQ(frame->model()->columnCount(), c.attrs.size());
        if (c.warning) {
            EXPECT_EQ(warnings, QStringList{c.warning});
            // The row is checked before the editor opens, so the user is not asked for a column
            // that would be refused.
            EXPECT_TRUE(editor.titles.isEmpty());
        } else {
            EXPECT_EQ(editor.titles, QStringList{"Add Column"});
            EXPECT_EQ(editor.sampled, QList<bool>{true});
            // The attribute box lists the row item's attributes in the
            // item's order (by id text), the list's tick records included.
            EXPECT_EQ(editor.sampleIds, (QList<QList<int>>{{1, 2, 2003, 3, 50}}));
        }
        // The cancelled and the refused case have no 17 in the list, and indexOf would give -1.
        if (c.ok && !c.warning) {
            const int at = int(c.attrs.indexOf(17));
            EXPECT_TRUE(columns->getColInfo(at)->CustomColumn);
            EXPECT_EQ(frame->model()->headerData(at, Qt::Horizontal, Qt::DisplayRole).toString(), "Volume");
        }
    }
}

TEST_F(PriceColumns, ChangeColumn)
{
    select(0, 1);
    {
        // Attribute 0 keeps the old attribute, so the caption alone makes the column custom. The
        // block ends the scope before the next editor is installed.
        ColumnEditorScope editor(0, "Nominal", true);
        frame->runMenu(TmultiPriceFr::miChangeColumn);
        EXPECT_EQ(editor.attrEnabledSeen, QList<bool>{true});
    }
    EXPECT_EQ(columns->getColInfo(1)->showLabel, "Nominal");
    EXPECT_TRUE(columns->getColInfo(1)->CustomColumn);
    EXPECT_EQ(frame->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nominal");
    // Same caption and attribute: not custom; the symbol column's attribute stays locked.
    select(0, 0);
    {
        ColumnEditorScope editor(0, QString(), true);
        frame->runMenu(TmultiPriceFr::miChangeColumn);
        EXPECT_EQ(editor.attrEnabledSeen, QList<bool>{false});
    }
    // Confirming without a change must not mark the column custom, because custom captions are
    // skipped by the language reload.
    EXPECT_FALSE(columns->getColInfo(0)->CustomColumn);
}

TEST_F(PriceColumns, RemoveColumn)
{
    QStringList warnings;
    ScopedMessageResponder answer([&](MessageRequest &r) {
        warnings << r.text;
        return int(platform::mrOk);
    });
    select(0, 0);
    frame->runMenu(TmultiPriceFr::miRemoveColumn);
    // The symbol column is refused although three others remain.
    EXPECT_EQ(warnings, QStringList{"Cannot delete column"});
    select(0, 2);
    frame->runMenu(TmultiPriceFr::miRemoveColumn);
    // Index 2 held attribute 1; the columns behind it move up.
    EXPECT_EQ(Attrs(*columns), (QList<int>{-1, 3, 2}));
    EXPECT_EQ(frame->model()->columnCount(), 3);
    // The only column left stays.
    auto single = Columns({3});
    frame->setColList(single.get());
    select(0, 0);
    frame->runMenu(TmultiPriceFr::miRemoveColumn);
    EXPECT_EQ(single->getCount(), 1);
    // The second warning comes from the single column. The successful removal in between gave
    // none.
    EXPECT_EQ(warnings.size(), 2);
}

struct MoveCase {
    const char *name;
    bool moveFirstCol;
    // Positions in the header. They match list indexes because the grid is in list order before
    // each move.
    int from, to;
    QList<int> attrs;
};

TEST_F(PriceColumns, HeaderDragsMoveTheColumnList)
{
    // Moving 1 to 3 takes attribute 3 out of {-1, 3, 1, 2} and puts it last. With the first column
    // pinned, a drop at 0 lands at 1, giving {-1, 1, 3, 2}, and dragging column 0 away leaves the
    // list as it was.
    const MoveCase cases[] = {
        {"plain move", false, 1, 3, {-1, 1, 2, 3}},
        {"to the front", false, 2, 0, {1, -1, 3, 2}},
        {"pinned: dropped at the front goes second", true, 2, 0, {-1, 1, 3, 2}},
        {"pinned: the first column stays", true, 0, 2, {-1, 3, 1, 2}},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        columns = Columns({-1, 3, 1, 2});
        frame->setColList(columns.get());
        frame->MoveFirstCol = c.moveFirstCol;
        int moved = 0;
        QObject host;
        // Set again in each round, since the counter and its host live for one round only.
        frame->OnColMoved.Set(&host, [&](QObject *) { ++moved; });
        // Moves the section as a drag would, through the header's own move signal.
        frame->grid()->horizontalHeader()->moveSection(c.from, c.to);
        EXPECT_EQ(Attrs(*columns), c.attrs);
        // One notification is expected even where the pinned column goes back and the list does
        // not change.
        EXPECT_EQ(moved, 1);
        // The grid is rebuilt in list order: visual order is logical order.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frame->grid()->horizontalHeader()->logicalIndex(i), i);
        const int symbolCol = int(c.attrs.indexOf(-1));
        // The cells must move with their columns: the symbol text is looked up where -1 ended up,
        // and the last price where 3 did.
        EXPECT_EQ(frame->model()->data(frame->model()->index(0, symbolCol)).toString(), "00005");
        const int lastCol = int(c.attrs.indexOf(3));
        EXPECT_FALSE(frame->model()->data(frame->model()->index(0, lastCol)).toString().isEmpty());
    }
}

TEST_F(PriceColumns, LanguageReloadKeepsCustomCaptions)
{
    auto list = Columns({-1, 36, 3});
    list->getColInfo(2)->CustomColumn = true;
    list->getColInfo(2)->showLabel = "My last";
    // The language is a global shared with other tests. The checks below are EXPECTs, which carry
    // on after a failure, so the line that restores it is still reached.
    const int saved = CurrentLangID;
    CurrentLangID = 3;
    frame->loadColList(list.get());
    // The reload swaps the attribute as well as the caption: 36 becomes 505 under language 3.
    EXPECT_EQ(list->getColInfo(1)->attr, 505);
    EXPECT_EQ(list->getColInfo(2)->showLabel, "My last");
    EXPECT_EQ(list->getColInfo(0)->showLabel, "Symbol");
    CurrentLangID = 1;
    // Null reloads the list the frame already has. The attribute goes from 505 to 21, so the swap
    // works from another language's attribute too.
    frame->loadColList(nullptr);
    EXPECT_EQ(list->getColInfo(1)->attr, 21);
    CurrentLangID = saved;
}

TEST_F(PriceColumns, DefaultColumnList)
{
    TcolList *list = TmultiPriceFr::DefaultColList();
    ASSERT_NE(list, nullptr);
    // Only the first seven columns are fixed here; the list may go on behind them.
    EXPECT_EQ(Attrs(*list).mid(0, 7), (QList<int>{-1, 36, 16, 1, 2, 19, 3}));
    EXPECT_EQ(list->getColInfo(0)->showLabel, "Symbol");
    EXPECT_EQ(list->getColInfo(0)->alignment, taLeft);
    EXPECT_EQ(list->getColInfo(2)->alignment, taRight);
    TmultiPriceFr other;
    // A new frame uses this very object, not a copy, until setColList gives it another. Column
    // edits made in such a frame therefore change the default list itself.
    EXPECT_EQ(other.getColList(), list);
    EXPECT_EQ(other.model()->columnCount(), list->getCount());
    EXPECT_EQ(other.getRowCount(), 2);
}

} // namespace
