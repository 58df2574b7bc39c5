// The price bar against a real subscription manager fed over loopback.
#include "tests/support/PriceFeed.h"

#include "jyxComponent/TColorCombobox.h"
#include "tickpanes/TpriceBr.h"
#include "tolvlib/TsubItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Puts the price bar on screen and checks its four labels and its symbol box against feed lines. A
// symbol can come from setSymbol, from the box or from the first entry of a list, and the labels
// then show the attributes chosen for the slots as updates arrive. Tests wait for the line to open
// before they send, because labels change with incoming data. The last tests cover a bar that is
// destroyed while subscribed and one that has no manager.
class PriceBar : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        bar = std::make_unique<TpriceBr>();
        bar->resize(600, 24);
        // isVisible is false for the labels of a bar that is not shown, and texts would then
        // report each of them as hidden.
        bar->show();
    }
    void TearDown() override
    {
        bar.reset();
        PriceFeed::TearDown();
    }
    QStringList texts()
    {
        QStringList t;
        // Slots count from 1, while the returned list counts from 0: `texts()[1]` is slot 2.
        for (int i = 1; i <= 4; ++i)
            t << (bar->label(i)->isVisible() ? bar->label(i)->text() : QStringLiteral("(hidden)"));
        return t;
    }
    // The vertical part is masked off so that the result compares equal to a plain AlignLeft or
    // AlignRight.
    Qt::Alignment alignment(int i) { return bar->label(i)->alignment() & Qt::AlignHorizontal_Mask; }

    std::unique_ptr<TpriceBr> bar;
};

const QByteArray kQuote = "image|00005|3|10.5|48|0.3|38|123456|33|77|10|HSBC HOLDINGS|";

TEST_F(PriceBar, DefaultSlotsShowLastChangeTurnoverAnd33)
{
    bar->setSymbol("5");
    // The padded symbol is in place at once, before the feed has answered, and its text is
    // selected so that typing replaces it.
    EXPECT_EQ(bar->symbol(), "00005");
    EXPECT_EQ(bar->itemBox()->currentText(), "00005");
    EXPECT_EQ(bar->itemBox()->lineEdit()->selectedText(), "00005");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", kQuote, 3, "10.5");
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "10.5");
    // The change arrives as 0.3 and is shown with a plus sign.
    EXPECT_EQ(shown[1], "+0.3");
    EXPECT_FALSE(shown[2].isEmpty());
    EXPECT_EQ(shown[3], "77");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(alignment(i), Qt::AlignRight) << i;
}

TEST_F(PriceBar, SlotsHideAndTextsAlignLeftExceptTheLast)
{
    bar->setSymbol("00005");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", kQuote, 3, "10.5");
    bar->setAttrs(2, -1);
    bar->setAttrs(1, 10);
    bar->setAttrs(4, 10);
    EXPECT_EQ(bar->getAttrs(2), -1);
    // There is no slot 5; an index out of range reads as -1, the same value that hides a slot.
    EXPECT_EQ(bar->getAttrs(5), -1);
    EXPECT_EQ(texts()[1], "+0.3"); // shows on the next update
    // Any update redraws the four slots. This one carries only attribute 3, yet it hides slot 2
    // and fills slots 1 and 4 with the name from the earlier image.
    Send("00005", "update|00005|3|10.6|", 3, "10.6");
    EXPECT_EQ(texts()[1], "(hidden)");
    EXPECT_EQ(texts()[0], "HSBC HOLDINGS");
    EXPECT_EQ(alignment(1), Qt::AlignLeft);
    EXPECT_EQ(texts()[3], "HSBC HOLDINGS");
    EXPECT_EQ(alignment(4), Qt::AlignRight);
    // A slot hidden by -1 comes back the same way, with the next update.
    bar->setAttrs(2, 3);
    Send("00005", "update|00005|3|10.7|", 3, "10.7");
    EXPECT_EQ(texts()[1], "10.7");
}

TEST_F(PriceBar, LabelsWidenToTheirTextAndNeverNarrow)
{
    bar->setAttrs(1, 10);
    bar->setSymbol("00005");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", "image|00005|10|A NAME FAR LONGER THAN EIGHTY PIXELS|", 10, "A NAME FAR LONGER THAN EIGHTY PIXELS");
    QLabel *l = bar->label(1);
    // Kept before the short text arrives: the width must stay, so the bar does not jump as texts
    // change length.
    const int wide = l->minimumWidth();
    EXPECT_GE(wide, l->fontMetrics().horizontalAdvance(l->text()));
    Send("00005", "update|00005|10|SHORT|", 10, "SHORT");
    EXPECT_EQ(l->text(), "SHORT");
    EXPECT_EQ(l->minimumWidth(), wide);
}

TEST_F(PriceBar, TypedAndPickedSymbols)
{
    bar->itemBox()->addItems({"00011", "00700"});
    bar->itemBox()->lineEdit()->setText("388");
    QTest::keyClick(bar->itemBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(bar->symbol(), "00388");
    EXPECT_TRUE(Opened("00388"));
    // Stands for a pick from the list without opening it. Index 1 is still 00700, so the typed
    // symbol was not put in front of the entries.
    emit bar->itemBox()->activated(1);
    EXPECT_EQ(bar->symbol(), "00700");
    EXPECT_TRUE(Opened("00700"));
    // The previous item's callback went with it.
    EXPECT_EQ(mgr->symbolOf("00388")->CallbackCount(), 0);
}

TEST_F(PriceBar, AListStillLoadingSelectsItsFirstSymbol)
{
    bar->setSymbol("00005");
    bar->setListSymbol("HOT");
    ASSERT_GE(server.WaitForLine("open|HOT_GROUP|HOT|mode|image|"), 0);
    // Choosing a list does not touch the symbol until its entries are there.
    EXPECT_EQ(bar->symbol(), "00005");
    server.Send("image|HOT_GROUP|1400|00700|1401|00011|1420|HOT2|");
    // The list arrives as two images. The count of 3, with 00388 at index 2, shows that the second
    // one is appended and not put in place of the first.
    server.Send("image|HOT_GROUP|1400|00388|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return bar->symbol() == "00700"; })) << server.Transcript().toStdString();
    EXPECT_EQ(bar->itemBox()->count(), 3);
    EXPECT_EQ(bar->itemBox()->itemText(2), "00388");
    EXPECT_EQ(bar->listSymbol(), "HOT");

    // A list already complete is taken at once.
    bar->setSymbol("00005");
    bar->setListSymbol("HOT");
    // Checked without a wait: the same list name set again selects the first entry within the
    // call.
    EXPECT_EQ(bar->symbol(), "00700");
}

TEST_F(PriceBar, AnEmptyListLeavesTheSymbol)
{
    bar->setSymbol("00005");
    bar->setListSymbol("NONE");
    ASSERT_GE(server.WaitForLine("open|NONE_GROUP|NONE|mode|image|"), 0);
    server.Send("image|NONE_GROUP|");
    // Nothing changes on the bar, so the list's own state is the sign that the empty image has
    // been taken.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return mgr->listOf("NONE", false)->State == 1; }));
    EXPECT_EQ(bar->symbol(), "00005");
    EXPECT_EQ(bar->itemBox()->count(), 0);
    EXPECT_EQ(bar->itemBox()->currentText(), "00005");
}

TEST_F(PriceBar, HiddenSymbolBoxKeepsUpdating)
{
    bar->setShowSymbol(false);
    EXPECT_FALSE(bar->itemBox()->isVisible());
    bar->setSymbol("00005");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", kQuote, 3, "10.5");
    EXPECT_EQ(texts()[0], "10.5");
}

TEST_F(PriceBar, ADestroyedBarIsNeverCalled)
{
    bar->setSymbol("00005");
    bar->setListSymbol("LATER");
    ASSERT_TRUE(Opened("00005"));
    ASSERT_GE(server.WaitForLine("open|LATER_GROUP|LATER|mode|image|"), 0);
    TsubItem *item = mgr->symbolOf("00005");
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {}); // keeps it open
    bar.reset();
    // The one callback left is the test's own.
    EXPECT_EQ(item->CallbackCount(), 1);
    EXPECT_EQ(mgr->listOf("LATER", false)->CallbackCount(), 0);
    // Both lines would reach the deleted bar if either callback had stayed behind.
    server.Send("image|LATER_GROUP|1400|00001|");
    Send("00005", kQuote, 3, "10.5"); // after the list's page, on the same line
    item->DeleteAllOnData(this);
}

TEST_F(PriceBar, WithoutAFeedOnlyTheBoxChanges)
{
    mgr.reset();
    bar->setSymbol("5");
    // The symbol is still padded without a manager, but there is no item to attach to.
    EXPECT_EQ(bar->itemBox()->currentText(), "00005");
    EXPECT_EQ(bar->item(), nullptr);
    bar->setListSymbol("HOT");
    EXPECT_EQ(bar->listSymbol(), "HOT");
}

} // namespace
