// The quote page's broker queues, price clicks, colours, fonts and sizing,
// and its host window.
#include "tests/tickpanes/quotepage/QuotePageFixture.h"
#include "tests/support/WorkingFolder.h"

#include "platform/Colors.h"
#include "platform/FontSeam.h"
#include "tickpanes/TAMSPrice.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/tolvBroker.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// A stock quote without the broker fields 120 and 121, so that each test can append the queue it
// needs.
const char *const kStock = "0|00005|10|HSBC|20|SEHK|22|1|5|1|3|61.5|31|60.75|133|60.9|37|61.8|32|60.6|"
                           "1|61.45|2|61.5|16|1,200|19|3,400|51|2,000|61|1,000|52|800|62|500|55|3|65|12|";

TEST(AMSBrokerToken, TheTokenRule)
{
    // Plain digits are filled up to four places and longer numbers are kept. A leading plus is
    // dropped before the filling, so "+12" gives "0012". A token ending in s is a separator and
    // stays as it is; a leading B is dropped and also marks a separator, although digits remain.
    // Other text passes unchanged.
    struct Case {
        const char *token, *shown;
        bool separator;
    } cases[] = {
        {"123", "0123", false}, {"4567", "4567", false}, {"12345", "12345", false}, {"3s", "3s", true},
        {"s", "s", true},       {"B1234", "1234", true}, {"+12", "0012", false},    {"AB", "AB", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        // The flag starts out as the opposite of what is expected, so a call that did not write it
        // would fail the check.
        bool separator = !c.separator;
        EXPECT_EQ(TAMSPriceFr::brokerToken(QString::fromLatin1(c.token), &separator), QString::fromLatin1(c.shown))
            << c.token;
        EXPECT_EQ(separator, c.separator) << c.token;
    }
}

// The broker map lives outside the page and would carry over from one test to the next. It is
// emptied before and after each test, because a name left in it would replace the plain ids
// expected in cells and hints.
class Queue : public QuotePage
{
protected:
    void SetUp() override
    {
        QuotePage::SetUp();
        ClearBrokerMap();
    }
    void TearDown() override
    {
        ClearBrokerMap();
        QuotePage::TearDown();
    }
    // Collects the filled cells of the bid side in the order in which the queue fills them: down
    // rows 1 to 10 of a column, then on to the next of columns 0 to 3. Empty cells are skipped, so
    // the size of the list is the number of tokens shown.
    QStringList BidCells()
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            for (int r = 1; r <= 10; ++r)
                if (!queue(c, r).isEmpty())
                    cells << queue(c, r);
        return cells;
    }
};

TEST_F(Queue, TokensFillTheirCells)
{
    // A token "0" leaves its cell empty but keeps its place, so "3s" stands in row 3 and "B1234"
    // in row 4.
    Show("00005", QByteArray(kStock) + "120|123,0,3s,B1234|121|4321,0005|");
    EXPECT_EQ(queue(0, 0), "BUY");
    EXPECT_EQ(queue(4, 0), "SELL");
    EXPECT_EQ(queue(0, 1), "0123");
    EXPECT_EQ(queue(0, 2), "");
    EXPECT_EQ(queue(0, 3), "3s");
    EXPECT_EQ(queue(0, 4), "1234");
    const QColor buyHeader = page->queueGrid()->cellColor(0, 0);
    EXPECT_EQ(page->queueGrid()->cellColor(0, 3), buyHeader); // separators take the header's colour
    // This cell shows four digits like a broker, but its token began with B and counts as a
    // separator.
    EXPECT_EQ(page->queueGrid()->cellColor(0, 4), buyHeader);
    EXPECT_NE(page->queueGrid()->cellColor(0, 1), buyHeader);
    EXPECT_EQ(queue(4, 1), "4321");
    EXPECT_EQ(queue(4, 2), "0005");
    // Without a broker map the hint is the id itself.
    EXPECT_EQ(queueHint(0, 1), "0123");
    // A new quote empties the queue first.
    Update("00005", "120|77|121||", "a");
    // The new queue has a single token, so the old separator in row 3 must be gone. The ask side
    // was sent empty and is cleared as well.
    EXPECT_EQ(queue(0, 1), "0077");
    EXPECT_EQ(queue(0, 3), "");
    EXPECT_EQ(queue(4, 1), "");
}

TEST_F(Queue, TokensBeyondTheCapacityAreNotShown)
{
    // A side has 4 columns of 10 rows, which is 40 cells. The 45 tokens are more than fit, and
    // token 40 lands in the last cell, column 3 of row 10.
    QStringList tokens;
    for (int i = 1; i <= 45; ++i)
        tokens << QString::number(i);
    Show("00005", QByteArray(kStock) + "120|" + tokens.join(u',').toUtf8() + "|");
    const QStringList cells = BidCells();
    EXPECT_EQ(cells.size(), 40);
    EXPECT_EQ(queue(3, 10), "0040");
    EXPECT_FALSE(cells.contains("0041"));
    EXPECT_EQ(queue(4, 1), ""); // the ask side stays its own
}

TEST_F(Queue, BrokerNamesHalveTheCapacityAndWidenTheColumns)
{
    tolvBrokerHttp loader;
    // Names are listed under ids ending in 0 and also serve ids that differ in the last digit: 123
    // finds the entry 120, and 4321 finds 4320.
    loader.processBroker("120|MORGAN ASIA\n4320|CHINA SECS\n");
    QStringList tokens;
    // 25 tokens lie between the two capacities: all fit into the 40 cells used for ids, but not
    // into the 20 used for names. The second token, 9999, has no entry in the map.
    for (int i = 0; i < 25; ++i)
        tokens << (i == 0 ? "123" : i == 1 ? "9999" : QString::number(4320 + i % 10));
    Show("00005", QByteArray(kStock) + "120|" + tokens.join(u',').toUtf8() + "|121|4321|");
    EXPECT_EQ(queue(0, 1), "0123");
    EXPECT_EQ(queueHint(0, 1), "MORGAN ASIA");
    // The width is noted while ids are shown, to compare it with the name view and with the return
    // from it.
    const int narrow = page->queueGrid()->colWidth(0);

    page->setShowBrokerName(true);
    EXPECT_TRUE(page->brokerNameAction()->isChecked());
    EXPECT_EQ(page->queueGrid()->colCount(), 6);
    // Cell and hint change places: the name is now in the cell and the id in the hint.
    EXPECT_EQ(queue(0, 1), "MORGAN ASIA");
    EXPECT_EQ(queueHint(0, 1), "0123");
    // An unknown broker shows its four-digit id, in the cell and in the hint.
    EXPECT_EQ(queue(0, 2), "9999");
    EXPECT_EQ(queueHint(0, 2), "9999");
    // Twenty cells a side: columns 0 and 1; the ask side still starts in column 4.
    EXPECT_EQ(BidCells().size(), 20);
    EXPECT_EQ(queue(4, 1), "CHINA SECS");
    // An unused column is kept with no width instead of being removed, which lets the ask side
    // keep its column numbers.
    EXPECT_EQ(page->queueGrid()->colWidth(2), 0);
    const QFontMetrics fm(page->queueGrid()->font());
    EXPECT_GT(page->queueGrid()->colWidth(0), narrow);
    EXPECT_GE(page->queueGrid()->colWidth(0), fm.horizontalAdvance("88888888"));
    EXPECT_EQ(page->queueGrid()->cellAlignment(0, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    page->setShowBrokerName(false);
    EXPECT_EQ(page->queueGrid()->colCount(), 8);
    EXPECT_EQ(page->queueGrid()->colWidth(0), narrow);
    // All 25 tokens are back without a new quote, so the five that did not fit beside the names
    // were merely not drawn.
    EXPECT_EQ(BidCells().size(), 25);
}

TEST_F(Queue, SpecialBrokers)
{
    // Two brokers with a single colour: none is special and the colours go.
    page->setSpecialBroker("123,B4321");
    page->setSpecialBrokerColor("clRed");
    // The ids are brought into the form the queue shows: 123 is filled up to 0123 and the B is
    // dropped.
    EXPECT_EQ(page->SpecialBroker(), "0123,4321");
    EXPECT_EQ(page->SpecialBrokerColor(), "");
    Show("00005", QByteArray(kStock) + "120|123,4321,77|");
    EXPECT_TRUE(page->queueState().empty());
    EXPECT_FALSE(page->queueGrid()->cellFont(0, 1).bold());

    // With two colours (the second a group of two ids) both are drawn bold in their colours.
    page->setSpecialBroker("123,\"4321,77\"");
    page->setSpecialBrokerColor("clRed,$00FF0000");
    EXPECT_EQ(page->SpecialBrokerColor(), "clRed,$00FF0000");
    // Only the ask side is sent. The bid tokens remain on the item and are drawn again, now with
    // the colours.
    Update("00005", "121|5|", "a");
    // One entry for each special cell: 123, 4321 and 77 on the bid side. The ask token 5 is not
    // listed and adds none.
    ASSERT_EQ(page->queueState().size(), 3u);
    EXPECT_TRUE(page->queueGrid()->cellFont(0, 1).bold());
    EXPECT_EQ(page->queueGrid()->cellTextColor(0, 1), platform::ToQColor(platform::clRed));
    // The colour number has blue in its high byte and red in its low one, so $00FF0000 is blue.
    EXPECT_EQ(page->queueGrid()->cellTextColor(0, 2), platform::ToQColor(platform::clBlue));
    EXPECT_EQ(page->queueGrid()->cellTextColor(0, 3), platform::ToQColor(platform::clBlue));
    EXPECT_FALSE(page->queueGrid()->cellFont(4, 1).bold());
    // A font change reaches the special cells.
    const qreal size = page->queueGrid()->cellFont(0, 1).pointSizeF();
    QFont bigger = page->TextFont();
    bigger.setPointSizeF(bigger.pointSizeF() + 3);
    page->setTextFont(bigger);
    EXPECT_DOUBLE_EQ(page->queueGrid()->cellFont(0, 1).pointSizeF(), size + 3);
}

// --- clicks -----------------------------------------------------------------

struct Click {
    // The field number of the latest dispatch. The count beside it tells a missing dispatch from a
    // repeated one.
    int attr = 0;
    int count = 0;
};

class Clicks : public Queue
{
protected:
    void SetUp() override
    {
        Queue::SetUp();
        // The listener captures this fixture, so it has to be taken off again, under the same name
        // and owner, before the fixture goes away.
        defaultSelection().AddOnSelect("quote page test", this, [this](TsubItem *, int attr, bool show) {
            seen.attr = attr;
            ++seen.count;
            EXPECT_FALSE(show);
        });
    }
    void TearDown() override
    {
        // Removed ahead of the base class teardown, in the reverse order of the setup.
        defaultSelection().DeleteOnSelect("quote page test", this);
        Queue::TearDown();
    }
    // Clicks the middle of a cell (or a point in it) of a price grid.
    void ClickCell(TStringAlignGrid *grid, int col, int row, bool twice = false, int dx = 0)
    {
        const QRect r = grid->cellRect(col, row);
        // An offset of 0 stands for the middle of the cell; any other value is counted in pixels
        // from its left edge.
        const QPoint p = dx ? QPoint(r.left() + dx, r.center().y()) : r.center();
        // Cell rectangles are in viewport coordinates, and it is the viewport that receives the
        // mouse events of a scrolling view.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        // A user's double click begins with a plain click, so the double click is sent after the
        // first click and not in its place.
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    }
    Click seen;
};

TEST_F(Clicks, TheClickTableOfTheLayouts)
{
    // The field behind a cell depends on the layout, the market and the column. At the third depth
    // level of Normal, column 3 stands for the count 67 on SEHK, whereas column 1 stands for the
    // price 82 on HKFE. Caption rows, ticker rows and the change row stand for no field.
    struct Case {
        TAMSPriceMode mode;
        const char *market;
        bool right;
        int col, row;
        int attr; // 0: nothing dispatched
    } cases[] = {
        {TAMSPriceMode::Normal, "SEHK", true, 0, 10, 52},
        {TAMSPriceMode::Normal, "SEHK", true, 1, 6, 1},
        {TAMSPriceMode::Normal, "SEHK", true, 3, 10, 67},
        {TAMSPriceMode::Normal, "HKFE", true, 1, 10, 82},
        {TAMSPriceMode::Normal, "HKFE", true, 3, 8, 2},
        {TAMSPriceMode::Normal, "SEHK", true, 0, 7, 0},   // the size-label row
        {TAMSPriceMode::Normal, "SEHK", true, 1, 2, 0},   // a ticker row
        {TAMSPriceMode::Normal, "SEHK", false, 1, 0, 133},
        {TAMSPriceMode::Normal, "SEHK", false, 1, 6, 3},
        {TAMSPriceMode::Normal, "SEHK", false, 1, 4, 0},  // change: no entry
        {TAMSPriceMode::Enhance1, "SEHK", true, 0, 14, 3156},
        {TAMSPriceMode::Enhance1, "HKFE", true, 3, 17, 3194},
        {TAMSPriceMode::Enhance2, "SEHK", true, 3, 8, 3146},
        {TAMSPriceMode::Enhance2, "SEHK", true, 1, 1, 1},
        {TAMSPriceMode::Enhance2, "HKFE", true, 1, 3, 1},
    };
    page->show();
    for (const Case &c : cases) {
        page->setAMSPriceMode(c.mode);
        // The page is given its full size after each change of layout, so that even row 17 of
        // Enhance1 lies inside the viewport and can be clicked.
        page->resize(page->naturalSize());
        const QString symbol = QString::fromLatin1(c.market) == "HKFE" ? "HSIZ4" : "00005";
        // A new quote is sent just when the market changes. It carries hardly any values, and most
        // of the clicked cells are empty: the field is found from the position of the cell, not
        // from its text.
        if (page->symbol() != symbol)
            Show(symbol, "0|" + symbol.toUtf8() + "|20|" + c.market + "|3|1|");
        seen = Click();
        ClickCell(c.right ? page->rightGrid() : page->leftGrid(), c.col, c.row);
        EXPECT_EQ(seen.attr, c.attr) << int(c.mode) << " " << c.market << " " << c.col << "," << c.row;
        // The exact count also catches a click dispatched twice, which the field number alone
        // would not show.
        EXPECT_EQ(seen.count, c.attr ? 1 : 0);
    }
}

TEST_F(Clicks, CaptionColumnAndDoubleClickMode)
{
    page->show();
    page->resize(page->naturalSize());
    Show("00005", QByteArray(kStock));
    // The "Open" row's caption is no value.
    ClickCell(page->leftGrid(), 0, 0);
    EXPECT_EQ(seen.count, 0);
    ClickCell(page->leftGrid(), 1, 0);
    EXPECT_EQ(seen.attr, 133);

    page->setDoubleClickCopy(true);
    seen = Click();
    // In this mode a single click dispatches nothing. The double click below includes a plain
    // click as well, and the count of 1 shows that the plain one was passed over again.
    ClickCell(page->rightGrid(), 0, 8);
    EXPECT_EQ(seen.count, 0);
    ClickCell(page->rightGrid(), 0, 8, true);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.attr, 16);
}

TEST_F(Clicks, NothingWithoutAnItem)
{
    page->show();
    // In the table above this cell gives field 1. Here no symbol is set, so there is no item to
    // hand to a listener, and the click must not stay armed for later either.
    ClickCell(page->rightGrid(), 1, 6);
    EXPECT_EQ(seen.count, 0);
    EXPECT_FALSE(page->clickArmed());
}

// --- colours, fonts and sizing ---------------------------------------------

TEST_F(QuotePage, ColourSchemesFromTheProfile)
{
    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolvProfile.ini",
                          "[DefaultColor]\r\ncoLabelBground=clYellow\r\ncoLabelFground=clBlack\r\ncoBuyColorBground=clLime\r\n"
                          "coSellColorLabel=$00112233\r\ncoFground=clMaroon\r\n"
                          "[Plain]\r\ncoBuyColorFground=clGreen\r\n"));
    // The quote is shown first, so the scheme has to recolour cells that are already filled.
    Show("00005", QByteArray(kStock));
    page->setColorScheme("");
    EXPECT_EQ(page->ColorScheme(), "");
    EXPECT_EQ(page->LabelColor(), platform::clYellow);
    EXPECT_EQ(page->LabelTextColor(), platform::clBlack);
    EXPECT_EQ(page->BuyColor(), platform::clLime);
    // A number after the dollar sign is hexadecimal and is kept as written; the grids get it
    // converted through ToQColor.
    EXPECT_EQ(page->SellLabelColor(), 0x00112233u);
    EXPECT_EQ(page->leftGrid()->cellColor(0, 2), platform::ToQColor(platform::clYellow));
    EXPECT_EQ(page->rightGrid()->cellColor(0, 8), platform::ToQColor(platform::clLime));
    EXPECT_EQ(page->queueGrid()->cellColor(4, 0), platform::ToQColor(0x00112233));
    EXPECT_EQ(page->leftGrid()->cellTextColor(1, 6), platform::ToQColor(platform::clMaroon));
    // A scheme without the label keys resets them, however they were set.
    page->setColorScheme("Plain");
    // What a scheme gives can depend on the one before it: the label colours go back to the window
    // colours, but the lime buy background is still the one from the scheme applied first.
    EXPECT_EQ(page->LabelColor(), platform::clWindow);
    EXPECT_EQ(page->LabelTextColor(), platform::clWindowText);
    EXPECT_EQ(page->BuyColor(), platform::clLime); // a missing key leaves the colour
    EXPECT_EQ(page->BuyTextColor(), platform::clGreen);
    EXPECT_EQ(page->rightGrid()->cellTextColor(1, 8), platform::ToQColor(platform::clGreen));
}

TEST_F(QuotePage, FontChoices)
{
    Show("00005", QByteArray(kStock));
    // The rows are taken from the layout table, so the test does not repeat their numbers for this
    // layout.
    const TAMSLayout &l = AMSLayoutOf(TAMSPriceMode::Normal);
    // The styled sizes are noted before any change; everything below is measured as a difference
    // from them.
    const qreal price = page->rightGrid()->cellFont(1, l.priceRow).pointSizeF();
    const qreal sizeLabel = page->rightGrid()->cellFont(0, l.sizeLabelRow).pointSizeF();
    QFont chosen = page->TextFont();
    chosen.setFamily("DejaVu Serif");
    {
        // The same size: no styled font grows, rows and columns follow the new face.
        platform::ScopedFontResponder answer([&](platform::FontRequest &r) {
            // The request arrives filled with the page's current font, which is what a font dialog
            // would open with. Returning true stands for the user's OK, and the answer applies
            // inside this block alone.
            EXPECT_EQ(r.font, page->TextFont());
            r.font = chosen;
            return true;
        });
        page->fontAction()->trigger();
    }
    EXPECT_EQ(page->TextFont().family(), chosen.family());
    EXPECT_DOUBLE_EQ(page->rightGrid()->cellFont(1, l.priceRow).pointSizeF(), price);
    EXPECT_DOUBLE_EQ(page->rightGrid()->cellFont(0, l.sizeLabelRow).pointSizeF(), sizeLabel);
    // An ordinary row is the height of the text font plus 2. The price row, checked below, has its
    // own larger font and takes that font's height with nothing added.
    EXPECT_EQ(page->rightGrid()->defaultRowHeight(), QFontMetrics(chosen).height() + 2);
    EXPECT_EQ(page->rightGrid()->cellFont(0, 9).family(), chosen.family());
    EXPECT_EQ(page->rightGrid()->rowHeight(l.priceRow),
              QFontMetrics(page->rightGrid()->cellFont(1, l.priceRow)).height());

    // Two points larger: every styled font grows by two.
    chosen.setPointSizeF(chosen.pointSizeF() + 2);
    page->setTextFont(chosen);
    EXPECT_DOUBLE_EQ(page->rightGrid()->cellFont(1, l.priceRow).pointSizeF(), price + 2);
    EXPECT_DOUBLE_EQ(page->rightGrid()->cellFont(0, l.sizeLabelRow).pointSizeF(), sizeLabel + 2);
    // A layout applied later keeps the difference.
    page->setAMSPriceMode(TAMSPriceMode::Enhance2);
    // The price row is row 1 in this layout. The page keeps the difference in size and adds it to
    // the fonts the new layout brings, so switching layouts does not undo the user's choice.
    EXPECT_DOUBLE_EQ(page->rightGrid()->cellFont(1, 1).pointSizeF(), price + 2);
}

TEST_F(QuotePage, ColumnsFitTheirTexts)
{
    // A twelve-digit volume is added so that the value column has a long figure to deal with.
    Show("00005", QByteArray(kStock) + "17|123456789012|");
    page->resizeColumns();
    const QFontMetrics fm(page->leftGrid()->font());
    EXPECT_GE(page->leftGrid()->colWidth(0), fm.horizontalAdvance("888888"));
    EXPECT_GE(page->leftGrid()->colWidth(1), fm.horizontalAdvance("8888888"));
    // The bid and ask halves share their widths, so a wide text on one side widens the other too.
    EXPECT_EQ(page->rightGrid()->colWidth(0), page->rightGrid()->colWidth(2));
    EXPECT_EQ(page->rightGrid()->colWidth(1), page->rightGrid()->colWidth(3));
    const QSize natural = page->naturalSize();
    // The queue is counted as 8 equal columns, each with one extra pixel for its grid line, next
    // to the full widths of the other two grids.
    EXPECT_EQ(natural.width(), page->leftGrid()->width() + page->rightGrid()->width()
                                   + (page->queueGrid()->colWidth(0) + 1) * 8);
}

TEST_F(QuotePage, AutomaticFontScalingFollowsTheHeight)
{
    page->setAutoSizeFont(true);
    Show("00005", QByteArray(kStock));
    page->show();
    // The heights rise and then fall, so the font has to shrink again as well as grow.
    for (int height : {260, 400, 600, 300, 240}) {
        page->resize(page->width(), height);
        Pump(1);
        // The height left for one row, rounded down by the integer division. If the two panels
        // took 60 pixels together, a page of 400 would give (400 - 60 - 4) / 12 = 28.
        const int target = (page->height() - page->bottomPanel()->height() - page->topPanel()->height() - 4) / 12;
        const int row = QFontMetrics(page->TextFont()).height() + 2;
        EXPECT_LE(row, target) << height;
        // One point more would not fit (or stops growing the row).
        QFont bigger = page->TextFont();
        bigger.setPointSizeF(bigger.pointSizeF() + 1);
        // The second condition covers fonts for which one point more gives the same pixel height.
        // Growing such a font gains nothing, so stopping there is right too.
        EXPECT_TRUE(QFontMetrics(bigger).height() + 2 > target || QFontMetrics(bigger).height() + 2 == row) << height;
        // Stable: the same size again changes nothing.
        const QFont before = page->TextFont();
        // One pixel more and back again may cross the limit for a larger font. Coming back must
        // give the same font, or repeated resizing would make the text drift.
        page->resize(page->width(), height + 1);
        page->resize(page->width(), height);
        EXPECT_EQ(page->TextFont(), before) << height;
    }
}

// --- host window ------------------------------------------------------------

TEST_F(QuotePage, HostWindowActionsExcludeEachOther)
{
    // Created with new because closing the window deletes it; the QPointer turns null when that
    // happens and is used for the last check.
    auto *form = new TAMSPrice;
    QPointer<TAMSPrice> alive(form);
    EXPECT_EQ(form->windowTitle(), "Stock Price");
    const QList<QAction *> actions = form->page()->popupMenu()->actions();
    ASSERT_GE(actions.size(), 3);
    // The window puts its two actions ahead of the page's own in the page's menu.
    EXPECT_EQ(actions[0], form->autoResizeAction());
    EXPECT_EQ(actions[1], form->fontWithWindowAction());
    EXPECT_FALSE(form->page()->autoSizeFont());
    form->show();

    form->fontWithWindowAction()->trigger();
    EXPECT_TRUE(form->page()->autoSizeFont());
    // One mode sizes the window from the text, the other sizes the text from the window, so
    // switching one on has to switch the other off.
    form->autoResizeAction()->trigger();
    EXPECT_TRUE(form->autoResizeAction()->isChecked());
    EXPECT_FALSE(form->fontWithWindowAction()->isChecked());
    EXPECT_FALSE(form->page()->autoSizeFont());
    EXPECT_EQ(form->size(), form->page()->naturalSize());
    form->fontWithWindowAction()->trigger();
    EXPECT_FALSE(form->autoResizeAction()->isChecked());
    EXPECT_TRUE(form->page()->autoSizeFont());
    // Two triggers in a row: the first switches the mode on and the second off again, leaving
    // neither mode active.
    form->autoResizeAction()->trigger();
    form->autoResizeAction()->trigger();
    EXPECT_FALSE(form->autoResizeAction()->isChecked());

    // Sized to the page, the window follows the page when its text grows.
    form->autoResizeAction()->trigger();
    const QSize before = form->size();
    QFont bigger = form->page()->TextFont();
    bigger.setPointSizeF(bigger.pointSizeF() + 4);
    form->page()->setTextFont(bigger);
    // The window has followed within the setTextFont call, as its size is compared without running
    // events in between.
    EXPECT_EQ(form->size(), form->page()->naturalSize());
    EXPECT_GT(form->width(), before.width());
    EXPECT_GT(form->height(), before.height());
    form->autoResizeAction()->trigger();

    form->page()->setSymbol("5");
    EXPECT_EQ(form->windowTitle(), "00005");
    form->close();
    // The deletion happens once events are processed after the close, so it is awaited.
    EXPECT_TRUE(WaitUntil([&] { return alive.isNull(); }));
}

class QuotePageHostScreens : public QuotePage
{
};

TEST_F(QuotePageHostScreens, HostWindow)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    TAMSPrice form;
    // This window is on the stack, so deleting it on close must be switched off; otherwise it
    // would be destroyed twice.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.page()->setSymbol("00005");
    ASSERT_TRUE(Opened("00005"));
    // The window has a page of its own, so the quote goes out as a full image line once the feed
    // has seen the request. The line ends with field 9999 set to x, and the same pair is handed to
    // Send.
    Send("00005", "image|00005|" + QByteArray(kStock) + "120|1234,s,4321|121|8765|9999|x|", 9999, "x");
    form.show();
    Pump(20);
    // A failed save, for instance into a folder that cannot be written, fails the test instead of
    // silently leaving no picture.
    EXPECT_TRUE(form.grab().save(dir + "/TAMSPrice.png"));
}

} // namespace
