// The quote page's layouts and quote cells, live from a fake price feed.
#include "tests/tickpanes/quotepage/QuotePageFixture.h"

#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "platform/Colors.h"
#include "tickpanes/AMSTickSizeCache.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TTradeInfoManager.h"
#include "tickpanes/TdetailFr.h"
#include "tolvlib/TCustomNotifier.h"

#include <QDir>
#include <QAction>
#include <QLabel>
#include <QTest>

using testsupport::WaitUntil;

namespace {

// Field numbers and values alternate, each closed by a bar. The values are picked for the cells
// they produce: field 3 less field 31 is 61.5 - 60.75 = 0.75, and of the depth counts 56 is "0"
// and 66 is empty so that both give blank cells. Fields that a test needs absent, such as 5, 73,
// 120 and 131, are left out and appended where wanted.
const char *const kDay = "0|00005|10|HSBC HOLDINGS|20|SEHK|22|1|5|1|23|HKD|24|400|"
                                "3|61.5|31|60.75|133|60.9|37|61.8|32|60.6|17|12345678|38|758000000|130|1.23|"
                                "1|61.45|2|61.5|16|1,200|19|3,400|51|2,000|61|1,000|52|800|62|500|"
                                "55|3|65|12|56|0|66||57|7|67|2|";

TEST_F(QuotePage, ShortNumberIsShownAndSubscribedPadded)
{
    QStringList changed;
    QObject host;
    // Each call is recorded as old->new, so the first symbol, which replaces an empty one, must
    // read "->00005": the listener gets the padded form, not the "5" that was typed.
    page->OnSymbolChanged.Set(&host, [&](QString o, QString n) { changed << o + "->" + n; });
    int changes = 0;
    page->OnSymbolChange.Set(&host, [&](QObject *) { ++changes; });
    page->setSymbol("5");
    EXPECT_EQ(page->symbol(), "00005");
    EXPECT_EQ(page->symbolEdit()->text(), "00005");
    EXPECT_TRUE(Opened("00005"));
    EXPECT_EQ(changed, QStringList{"->00005"});
    EXPECT_EQ(changes, 1);
    // An empty symbol leaves the page as it is and subscribes nothing.
    const int lines = server.LineCount();
    page->setSymbol("");
    // The count was taken just before the call, so a request sent for the empty symbol would show
    // up here as a difference.
    EXPECT_EQ(server.LineCount(), lines);
}

TEST_F(QuotePage, EnterInTheSymbolEditOpensTheSymbol)
{
    page->show();
    page->symbolEdit()->setFocus();
    page->symbolEdit()->setText("700");
    QTest::keyClick(page->symbolEdit(), Qt::Key_Return);
    // The symbol is read without waiting, because the page takes it over while the key event is
    // being handled. It is padded on this path just as it is through setSymbol.
    EXPECT_EQ(page->symbol(), "00700");
    EXPECT_TRUE(Opened("00700"));
    // The padded text is left selected, so the next symbol typed replaces it instead of being
    // added to it.
    EXPECT_EQ(page->symbolEdit()->selectedText(), "00700");
}

TEST_F(QuotePage, TextsFollowTheLanguage)
{
    Show("00005", QByteArray(kDay));
    page->show();
    TPropertySetting::ChangeLanguage(2);
    // The caption is polled, so the test also holds when the page relabels itself a little after
    // the language call. Once this cell has changed, the other texts are expected to have changed
    // with it.
    EXPECT_TRUE(WaitUntil([&] { return right(0, 6) == QString::fromUtf8("買入"); }));
    EXPECT_EQ(left(0, 1), QString::fromUtf8("最高"));
    EXPECT_EQ(page->detailAction()->text(), QString::fromUtf8("詳細資料"));
    // The language is set by a static call, not on this page, so it has to be put back: the other
    // tests compare with the English captions.
    TPropertySetting::ChangeLanguage(1);
    EXPECT_TRUE(WaitUntil([&] { return right(0, 6) == "BID"; }));
}

TEST_F(QuotePage, DayFiguresAndTheNameLine)
{
    Show("00005", QByteArray(kDay));
    EXPECT_EQ(page->nameLabel()->text(), "00005 HSBC HOLDINGS ");
    EXPECT_EQ(page->windowTitle(), page->nameLabel()->text());
    EXPECT_EQ(left(0, 0), "Open");
    // Prices in these rows are filled up with blanks to two decimals, which lines up "60.9 " with
    // "60.75". The nominal price in row 6 is shown without such filling.
    EXPECT_EQ(left(1, 0), "60.9 ");
    EXPECT_EQ(left(1, 1), "61.8 ");
    EXPECT_EQ(left(1, 3), "60.75");
    EXPECT_EQ(left(1, 4), "+0.75");
    EXPECT_EQ(left(0, 6), "Nominal");
    EXPECT_EQ(left(1, 6), "61.5");
    // Field 17 is 12345678, which is 12.345678 million and is rounded to three decimals.
    EXPECT_EQ(left(1, 7), "12.346M");
    EXPECT_EQ(left(1, 9), "400");
    EXPECT_EQ(left(1, 10), "HKD");
    // No 52-week figures, no open: their rows are empty.
    EXPECT_EQ(left(0, 11), "");
    EXPECT_EQ(left(1, 11), "");
    // An empty value clears field 133, while fields not named in the update keep what they had.
    // This is why the prices and depth checked further down still come from the first quote.
    Update("00005", "133||131|70.2|", "a");
    EXPECT_EQ(left(0, 0), "");
    EXPECT_EQ(left(1, 0), "");
    EXPECT_EQ(left(0, 11), "52w High");
    EXPECT_EQ(left(1, 11), "70.2 ");
    // Best prices and the depth of an "SEHK" stock: counts in parentheses.
    EXPECT_EQ(right(0, 6), "BID");
    EXPECT_EQ(right(1, 6), "61.45");
    EXPECT_EQ(right(3, 6), "61.5");
    EXPECT_EQ(right(0, 7), "BID SIZE");
    EXPECT_EQ(right(0, 8), "1,200");
    EXPECT_EQ(right(1, 8), "(3)");
    EXPECT_EQ(right(3, 8), "(12)");
    EXPECT_EQ(right(1, 9), "");  // a count "0"
    EXPECT_EQ(right(3, 9), "");  // an empty count
    // The third level keeps its own row although the count above it is blank; blank counts do not
    // pull later ones up.
    EXPECT_EQ(right(1, 10), "(7)");
}

TEST_F(QuotePage, ChangeRowAgainstTheClose)
{
    // The change is field 3 less field 31: 61.5 - 60.75 gives "+0.75" and 60.5 - 60.75 gives
    // "-0.25". Equal prices give a 0 without a sign, with three blanks where the point and two
    // decimals would be. With no close there is nothing to compare with, and the cell is empty.
    struct Case {
        const char *pairs;
        const char *change;
    } cases[] = {
        {"3|61.5|31|60.75|", "+0.75"},
        {"3|60.75|31|60.75|", "0   "},
        {"3|60.5|31|60.75|", "-0.25"},
        {"3|60.5|31||", ""},
    };
    // All cases update this one item. The last case therefore has to send field 31 empty; if it
    // left the field out, the 60.75 of the case before would still be there and give a change.
    Show("00005", QByteArray(kDay));
    int n = 0;
    for (const Case &c : cases) {
        Update("00005", c.pairs, QString::number(++n));
        EXPECT_EQ(left(1, 4), QString::fromLatin1(c.change)) << c.pairs;
    }
}

TEST_F(QuotePage, StatusNamesRowSixAndPaintsTheCaptionColumn)
{
    const QColor label = platform::ToQColor(page->LabelColor());
    const QColor red = platform::ToQColor(platform::clRed);
    Show("00005", QByteArray(kDay));
    // The quote has no field 5 yet, and the caption column then has the plain label colour.
    EXPECT_EQ(page->leftGrid()->cellColor(0, 3), label);
    // Of these values, 2 alone renames row 6, while -1 and 0 turn the caption column red. The 1
    // comes last so that the column is also seen to go back from red to the label colour.
    struct Case {
        const char *status;
        const char *caption;
        bool red;
    } cases[] = {{"2", "Day Close", false}, {"-1", "Nominal", true}, {"0", "Nominal", true}, {"1", "Nominal", false}};
    int n = 0;
    for (const Case &c : cases) {
        Update("00005", QByteArray("5|") + c.status + "|", QString::number(++n));
        EXPECT_EQ(left(0, 6), QString::fromLatin1(c.caption)) << c.status;
        EXPECT_EQ(page->leftGrid()->cellColor(0, 3), c.red ? red : label) << c.status;
    }
    // An item in error: red, and its error text in the first free line.
    server.Send("error|00005|25|No such symbol|39|7|");
    // The error line travels through the feed, so the item's state is awaited first. The page is
    // then checked with no further wait, which means it must have been repainted as part of the
    // same change.
    ASSERT_TRUE(WaitUntil([&] { return page->item()->State == -2; }));
    EXPECT_EQ(page->leftGrid()->cellColor(0, 0), red);
    EXPECT_EQ(page->freeLabel1()->text(), "No such symbol");
}

TEST_F(QuotePage, FreeLinesFallBackToTheMessageText)
{
    Show("00005", QByteArray(kDay) + "25|Trading halted|");
    EXPECT_EQ(page->freeLabel1()->text(), "Trading halted");
    EXPECT_EQ(page->freeLabel2()->text(), "");
    Update("00005", "200|Line one|201|Line two|", "a");
    EXPECT_EQ(page->freeLabel1()->text(), "Line one");
    EXPECT_EQ(page->freeLabel2()->text(), "Line two");
    // Field 25 still holds the halt message at this point, and field 201 still holds its line.
    // Emptying field 200 must leave the first line blank and not bring the old message back.
    Update("00005", "200||", "b");
    EXPECT_EQ(page->freeLabel1()->text(), "");
}

TEST_F(QuotePage, FuturesShowLevelPricesAndNoQueue)
{
    // The broker fields 120 and 121 are sent on purpose, to show that they are ignored for this
    // market. Levels one and two have prices (1 and 81, 2 and 91), and level three has none.
    Show("HSIZ4", "0|HSIZ4|10|HSI DEC4|20|HKFE|3|20105|1|20100|2|20106|16|5|19|8|51|3|61|2|"
                  "81|20099|91|20107|55|4|65|6|120|1234,5678|121|4321|");
    // Rows 8 and 9 hold the prices of the levels here, where an "SEHK" stock has its order counts.
    // They are shown with thousands separators.
    EXPECT_EQ(right(1, 8), "20,100");
    EXPECT_EQ(right(3, 8), "20,106");
    EXPECT_EQ(right(1, 9), "20,099");
    EXPECT_EQ(right(3, 9), "20,107");
    EXPECT_EQ(right(1, 10), ""); // no price for level 3
    // Row 0 is left out because it is the header row of the queue.
    for (int r = 1; r < page->queueGrid()->rowCount(); ++r)
        for (int c = 0; c < page->queueGrid()->colCount(); ++c)
            EXPECT_EQ(queue(c, r), "") << c << "," << r;
}

TEST_F(QuotePage, OtherListedMarketsTakeTheirDecimalsFromTheSpreadTable)
{
    // An entry containing a blank is quoted, and the list must read back exactly as it was set,
    // quotes included.
    page->setMktListForPriceByField("SGX,\"MY MKT\"");
    EXPECT_EQ(page->MktListForPriceByField(), "SGX,\"MY MKT\"");
    // The table is stored under the code that field 73 of the quote names, and before the quote
    // arrives. It holds pairs of upper limit and step: prices near 50 lie below 100, so their step
    // is 0.05 and they get two decimals. Thus 50 becomes "50   " and 50.2 becomes "50.2 ".
    TAMSTickSizeCache::GetInstance().Store("SGXT", "100,0.05,1000,0.5");
    Show("SGXA", "0|SGXA|20|SGX|73|SGXT|3|50.1|1|50.05|2|50.15|81|50|91|50.2|");
    EXPECT_EQ(right(1, 8), "50.05");
    EXPECT_EQ(right(1, 9), "50   ");
    EXPECT_EQ(right(3, 9), "50.2 ");
}

TEST_F(QuotePage, SizesCarryCumulativeHints)
{
    Show("00005", QByteArray(kDay));
    // The best level has no hint, as its sum would equal the size already shown. Below it the
    // sizes add up: 1,200 + 2,000 = 3,200, then + 800 = 4,000 on the bid side; 3,400 + 1,000 =
    // 4,400, then + 500 = 4,900 on the ask side.
    EXPECT_EQ(rightHint(0, 8), "");
    EXPECT_EQ(rightHint(0, 9), "3,200");
    EXPECT_EQ(rightHint(0, 10), "4,000");
    EXPECT_EQ(rightHint(2, 9), "4,400");
    EXPECT_EQ(rightHint(2, 10), "4,900");
    // No size was sent for this level, so the sum stays at the last value reached.
    EXPECT_EQ(rightHint(2, 12), "4,900");
}

TEST_F(QuotePage, TickerRowsFromTheTradeLines)
{
    // Fields 110 to 114 feed rows 1 to 5, and each line is split at its blanks into time, size and
    // price. The size stays as it was sent, so "1000" gets no separator, while the price is filled
    // up to two decimals. Field 111 is missing, which leaves row 2 empty.
    Show("00005", QByteArray(kDay) + "110|09:30 1000 61.2|114|09:31:05 2,000 61.5|");
    EXPECT_EQ(right(1, 1), "09:30 ");
    EXPECT_EQ(right(2, 1), "1000");
    EXPECT_EQ(right(3, 1), "61.2 ");
    EXPECT_EQ(right(1, 5), "09:31:05 ");
    EXPECT_EQ(right(3, 5), "61.5 ");
    EXPECT_EQ(right(1, 2), "");
}

TEST_F(QuotePage, LinkBoxesAndTheirPlaces)
{
    page->resize(700, 300);
    Show("00005", QByteArray(kDay) + "135|12345 23456|136|00011|3200|ABC,DEF|");
    TColorCombobox *warrant = page->warrantBox(), *related = page->relatedBox(), *lp = page->providerBox();
    // isVisibleTo tells whether the box would show if the page did, so the check does not depend
    // on the page being on screen.
    EXPECT_TRUE(warrant->isVisibleTo(page.get()));
    // The box shows a caption and not its first entry: the two codes of field 135 are in the list,
    // yet the text is "Warrant".
    EXPECT_EQ(warrant->currentText(), "Warrant");
    EXPECT_EQ(warrant->count(), 2);
    EXPECT_EQ(related->currentText(), "Related");
    EXPECT_EQ(lp->currentText(), "Liquidity Provider");
    // The places are counted from the related box leftwards, with a gap of 3 pixels: warrants next
    // to it, then providers.
    EXPECT_EQ(warrant->x(), related->x() - warrant->width() - 3);
    EXPECT_EQ(lp->x(), warrant->x() - lp->width() - 3);
    // Without warrants the provider box moves next to the related box.
    Update("00005", "135||", "a");
    EXPECT_FALSE(warrant->isVisibleTo(page.get()));
    EXPECT_EQ(lp->x(), related->x() - lp->width() - 3);
    // Choosing a related symbol opens it.
    emit related->activated(0);
    // Index 0 is the one code in field 136. The page has switched by the time the signal returns;
    // the request to the feed is checked separately.
    EXPECT_EQ(page->symbol(), "00011");
    EXPECT_TRUE(Opened("00011"));
}

TEST_F(QuotePage, ALadderArrivingLaterFillsTheSteps)
{
    // Field 73 names a ladder that is not cached yet, so the step cells start empty and the page
    // asks the feed for the ladder as it would for a symbol.
    Show("00005", QByteArray(kDay) + "73|QPLAD|");
    EXPECT_EQ(right(1, 7), "");
    EXPECT_EQ(right(3, 7), "");
    ASSERT_TRUE(Opened("QPLAD"));
    const int lines = server.LineCount();
    // The ladder comes in field 73 of its own item, as pairs of upper limit and step. Both 61.45
    // and 61.5 lie above 20 and within 100, so both sides show 0.05.
    server.Send("image|QPLAD|73|0.25,0.001,0.5,0.005,10,0.01,20,0.02,100,0.05|");
    ASSERT_TRUE(WaitUntil([&] { return right(1, 7) == "0.05"; }));
    EXPECT_EQ(right(3, 7), "0.05");
    // A second page finds the ladder cached.
    TAMSPriceFr other;
    other.setSymbol("00005");
    // The cell is read at once and the line count must not have moved: neither the quote nor the
    // ladder is requested again for the second page.
    EXPECT_EQ(other.rightGrid()->cells(3, 7), "0.05");
    EXPECT_EQ(server.LineCount(), lines);
}

TEST_F(QuotePage, MarkedTradesFromTheTickerStore)
{
    TTradeInfoManager *store = TTradeInfoManager::GetInstance();
    TAMSPriceFr *p = page.get();
    // The page does not register itself here; the test does it, with the page as owner. The raw
    // pointer is captured because the unique pointer is reset later, and by then the registration
    // has to be gone.
    TCustomNotifier::GetInstance()->RegisterCallback(p, [p](void *d, void *c) { p->HandleTradeInfoUpdate(d, c); });
    QObject host;
    // This has to be connected before the symbol is shown. The store learns from it which symbol
    // to follow, and without it would have no baseline for the trades.
    page->OnSymbolChanged.Set(&host, [store](QString o, QString n) { store->HandleSymbolChanged(o, n); });
    page->setShowBSInTradeRecord(true);
    const QByteArray trades = "110|09:30 100 61.2|111|09:30 200 61.25|112|09:31 300 61.3|113|09:31 400 61.4|"
                              "114|09:31 500 61.45|";
    Show("00005", QByteArray(kDay) + trades);
    // The first lines are the store's baseline, shown raw.
    EXPECT_EQ(right(2, 5), "500");
    // A new trade at the ask: the marked line comes last; the quote itself
    // no longer clears the ticker rows.
    Update("00005", "110|09:30 200 61.25|111|09:31 300 61.3|112|09:31 400 61.4|113|09:31 500 61.45|"
                    "114|09:32 600 61.5|", "a");
    // Compared with the baseline the lines have moved up by one: the trade of 100 has dropped out
    // and the one of 600 is new. Its price of 61.5 equals the ask in field 2, hence the A after
    // the time.
    EXPECT_EQ(right(1, 5).trimmed(), "09:32A");
    EXPECT_EQ(right(2, 5), "600");
    EXPECT_EQ(right(3, 5), "61.5 ");
    EXPECT_EQ(right(2, 4), "500");
    // Another symbol's record is not ours.
    TTradeRecord other{"00700", {"", "", "", "", "10:00B 1 300"}};
    page->HandleTradeInfoUpdate(&other, p);
    EXPECT_EQ(right(2, 5), "600");
    // Re-laying the page shows the store's lines again.
    page->setAMSPriceMode(TAMSPriceMode::Enhance1);
    EXPECT_EQ(right(2, 5), "600");
    // A destroyed page is not called.
    page.reset();
    EXPECT_EQ(TCustomNotifier::GetInstance()->Count(), 0);
    // The store is a shared instance that outlives the test, so the symbol's lines are removed
    // from it.
    store->DeleteSymbol("00005");
}

class QuotePageEnhance2 : public QuotePage
{
    // With this the page is already in the Enhance2 layout when the test body starts, without a
    // call to setAMSPriceMode.
    TAMSPriceMode mode() const override { return TAMSPriceMode::Enhance2; }
};

TEST_F(QuotePageEnhance2, NeverShowsTickerRows)
{
    EXPECT_EQ(page->rightGrid()->rowCount(), 13);
    EXPECT_EQ(page->queueGrid()->rowCount(), 11);
    // Marked trades are switched on and raw trade lines are sent as well, so both ways of filling
    // ticker rows are tried. Rows 1 to 3 must still hold prices and sizes.
    page->setShowBSInTradeRecord(true);
    Show("00005", QByteArray(kDay) + "110|09:30 1000 61.2|114|09:31 2000 61.5|3155|9|");
    EXPECT_EQ(right(0, 1), "BID");
    EXPECT_EQ(right(1, 1), "61.45");
    EXPECT_EQ(right(0, 2), "BID SIZE");
    EXPECT_EQ(right(0, 3), "1,200");
    EXPECT_EQ(right(1, 3), "(3)");
    EXPECT_EQ(right(0, 8), "9");
    // Column 1 is where the other layouts put the trade time, and "09:3" matches both times that
    // were sent.
    for (int r = 0; r < 13; ++r)
        EXPECT_FALSE(right(1, r).contains("09:3")) << r;
}

TEST_F(QuotePage, LayoutsSetTheirRows)
{
    struct Case {
        TAMSPriceMode mode;
        int rows, queueRows, priceRow;
    } cases[] = {{TAMSPriceMode::Enhance1, 18, 16, 6}, {TAMSPriceMode::Enhance2, 13, 11, 1},
                 {TAMSPriceMode::Normal, 13, 11, 6}};
    Show("00005", QByteArray(kDay));
    for (const Case &c : cases) {
        page->setAMSPriceMode(c.mode);
        EXPECT_EQ(page->rightGrid()->rowCount(), c.rows);
        EXPECT_EQ(page->leftGrid()->rowCount(), c.rows);
        EXPECT_EQ(page->queueGrid()->rowCount(), c.queueRows);
        // Re-applying the layout shows the quote again at once.
        EXPECT_EQ(right(1, c.priceRow), "61.45");
    }
}

TEST_F(QuotePage, DestroyedPageIsNotCalled)
{
    // Field 73 makes the page wait for a ladder too, so it is registered on two items when it is
    // destroyed.
    Show("00005", QByteArray(kDay) + "73|QPGONE|");
    page.reset();
    server.Send("update|00005|3|62|");
    server.Send("image|QPGONE|73|1,0.01|");
    TsubItem *item = mgr->symbolOf("00005");
    // With the page gone, the item itself is polled. Its new value shows that the update was
    // delivered and that nothing broke on the way.
    ASSERT_TRUE(WaitUntil([&] { return item->getValue(3) == "62"; }));
    EXPECT_EQ(item->CallbackCount(), 0);
    EXPECT_EQ(mgr->symbolOf("QPGONE")->CallbackCount(), 0);
}

TEST_F(QuotePage, DetailWindowOfAWarrantOrContract)
{
    // Field 22 decides about the detail action: with the 1 of this quote it is enabled, with 2 it
    // is disabled and hidden, and with 4 it is enabled again.
    Show("00005", QByteArray(kDay));
    EXPECT_TRUE(page->detailAction()->isEnabled());
    Update("00005", "22|2|", "a");
    EXPECT_FALSE(page->detailAction()->isEnabled());
    EXPECT_FALSE(page->detailAction()->isVisible());

    Show("61234", "0|61234|10|HS#HSI RN2412A|22|4|26|HSI|27|20000|172|19800|");
    ASSERT_TRUE(page->detailAction()->isEnabled());
    page->detailAction()->trigger();
    QWidget *window = page->detailWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "61234 Detail");
    auto *detail = window->findChild<TdetailFr *>();
    ASSERT_NE(detail, nullptr);
    // The window works on the page's own item and not on a copy, so both see the same values.
    EXPECT_EQ(detail->data(), page->item());
    // The contract's list, with its category taken from the name.
    EXPECT_EQ(detail->grid()->rowCount(), 11);
    EXPECT_EQ(detail->grid()->cells(0, 3), "Call Price");
    // The quote line did not contain field 3000; the value is added to the item on this side.
    EXPECT_EQ(page->item()->getValue(3000), "N");
    EXPECT_EQ(detail->grid()->cells(1, 5).trimmed(), "N");

    // A warrant's name has no "#": the warrant list.
    Show("12345", "0|12345|10|HSBC WARRANT|22|4|");
    page->detailAction()->trigger();
    // The frame is looked up again after the second trigger, without assuming that the earlier one
    // is still in use.
    detail = page->detailWindow()->findChild<TdetailFr *>();
    EXPECT_EQ(detail->grid()->rowCount(), 9);
    // A page destroyed with its window open takes the window along.
    page.reset();
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class QuotePageScreens : public QuotePage
{
};

TEST_F(QuotePageScreens, ThreeLayoutsWithLiveData)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    Show("00005", QByteArray(kDay) + "110|09:30 1000 61.2|111|09:30 400 61.25|112|09:31 2000 61.4|113|09:31 600 61.45|"
                                     "114|09:31 2000 61.5|120|1234,s,4321,0,5678|121|8765,2468|73|QPSCR|"
                                     "3155|100|3165|200|53|300|63|300|54|120|64|80|58|1|68|4|59|2|69|3|"
                                     "131|70.2|132|50.1|200|Stock connect|136|00011|");
    server.Send("image|QPSCR|73|0.25,0.001,0.5,0.005,10,0.01,20,0.02,100,0.05|");
    // The ladder arrives after the quote, so the pictures wait until the step cells are filled.
    ASSERT_TRUE(WaitUntil([&] { return right(3, 7) == "0.05"; }));
    const struct {
        TAMSPriceMode mode;
        const char *file;
    } layouts[] = {{TAMSPriceMode::Normal, "TAMSPriceFr_Normal.png"},
                   {TAMSPriceMode::Enhance1, "TAMSPriceFr_Enhance1.png"},
                   {TAMSPriceMode::Enhance2, "TAMSPriceFr_Enhance2.png"}};
    for (const auto &l : layouts) {
        page->setAMSPriceMode(l.mode);
        // The natural size depends on the layout, so the mode has to be set first. Events are then
        // run for a moment so that resizing and painting are done before the picture is taken.
        page->resize(page->naturalSize());
        page->show();
        testsupport::Pump(20);
        EXPECT_TRUE(page->grab().save(dir + "/" + l.file));
    }
}

} // namespace
