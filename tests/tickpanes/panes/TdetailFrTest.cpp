// The attribute detail list against a real subscription manager fed over loopback.
#include "tests/support/PriceFeed.h"

#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TdetailFr.h"
#include "tolvlib/TsubItem.h"

#include <memory>

namespace {

// Shows an item's attributes as rows of caption and value and checks how they follow the feed. The
// column list decides which rows exist and in what order, the item supplies the values, and either
// can be replaced on its own. SetUp delivers a first image before each test, so a test starts with
// known values and sends single updates from there. Callback counts on the item show whether the
// frame is attached.
class DetailList : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        four.AddColumn(3, "Last", taRight, 0, -1);
        four.AddColumn(1, "Bid", taRight, 0, -1);
        four.AddColumn(2, "Ask", taRight, 0, -1);
        four.AddColumn(17, "Volume", taRight, 0, -1);
        two.AddColumn(2, "Ask", taRight, 0, -1);
        two.AddColumn(3, "Last", taRight, 0, -1);
        frame = std::make_unique<TdetailFr>();
        item = mgr->symbolOf("00005");
        // A line nobody listens to closes the subscription: the host listens too.
        item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        ASSERT_TRUE(Opened("00005"));
        Send("00005", "image|00005|3|10.0|1|9.9|2|10.1|17|1000|", 3, "10.0");
    }
    void TearDown() override
    {
        // The frame goes while the manager and its item still exist, so that it can take its
        // callback back.
        frame.reset();
        PriceFeed::TearDown();
    }
    std::vector<QString> column(int col)
    {
        std::vector<QString> texts;
        // Reads as many rows as the grid has, so the comparison also checks the row count.
        for (int r = 0; r < frame->grid()->rowCount(); ++r)
            texts.push_back(frame->grid()->cells(col, r));
        return texts;
    }

    // The frame is given the address of these lists, so they must stay in place while it uses
    // them.
    TcolList four, two;
    std::unique_ptr<TdetailFr> frame;
    TsubItem *item = nullptr;
};

using Texts = std::vector<QString>;

TEST_F(DetailList, RowsFollowTheColumnListAndValuesTheItem)
{
    frame->setColList(&four);
    EXPECT_EQ(column(0), (Texts{"Last", "Bid", "Ask", "Volume"}));
    // Without an item the rows already exist, with captions only.
    EXPECT_EQ(column(1), (Texts{"", "", "", ""}));
    EXPECT_EQ(frame->width(), frame->grid()->fullWidth());
    EXPECT_EQ(frame->height(), frame->grid()->fullHeight());
    EXPECT_EQ(frame->grid()->rowHeight(0), 28); // 16 pixels x 1.75

    frame->setData(item);
    EXPECT_EQ(frame->windowTitle(), "00005 Detail");
    // Values are formatted for display: 10.0 loses its trailing zero and 1000 gains a separator.
    // Their order is that of the list, not of the image.
    EXPECT_EQ(column(1), (Texts{"10", "9.9", "10.1", "1,000"}));
    EXPECT_EQ(frame->grid()->cellAlignment(1, 0), Qt::AlignRight);

    Send("00005", "update|00005|3|10.2|", 3, "10.2");
    EXPECT_EQ(frame->grid()->cells(1, 0), "10.2");

    // A shorter list shrinks the grid and refreshes at once.
    frame->setColList(&two);
    EXPECT_EQ(column(0), (Texts{"Ask", "Last"}));
    EXPECT_EQ(column(1), (Texts{"10.1", "10.2"}));
    EXPECT_EQ(frame->height(), frame->grid()->fullHeight());
}

TEST_F(DetailList, NoItemTakesTheCallbackBackAndLeavesTheRows)
{
    frame->setColList(&two);
    const int before = item->CallbackCount();
    // The count rises by one for the frame, on top of the fixture's own callback.
    frame->setData(item);
    EXPECT_EQ(item->CallbackCount(), before + 1);
    frame->setData(item); // the same item again: still one registration
    EXPECT_EQ(item->CallbackCount(), before + 1);
    frame->setData(nullptr);
    EXPECT_EQ(item->CallbackCount(), before);
    Send("00005", "update|00005|2|10.3|", 2, "10.3");
    // The item now holds 10.3, but the detached frame keeps the 10.1 it showed last.
    EXPECT_EQ(column(1), (Texts{"10.1", "10"}));
}

TEST_F(DetailList, WithoutAutoUpdateValuesChangeOnlyWhenRefreshed)
{
    // Switched off before setData, so the frame fills its rows once and then ignores the item
    // until refreshData.
    frame->setAutoUpdate(false);
    frame->setColList(&two);
    frame->setData(item);
    EXPECT_EQ(column(1), (Texts{"10.1", "10"}));
    Send("00005", "update|00005|2|10.4|", 2, "10.4");
    EXPECT_EQ(column(1), (Texts{"10.1", "10"}));
    frame->refreshData();
    EXPECT_EQ(column(1), (Texts{"10.4", "10"}));

    // On again: it follows the item; off again keeps following.
    frame->setAutoUpdate(true);
    // Switching off does not detach a frame that already follows, hence the 10.5 below.
    frame->setAutoUpdate(false);
    Send("00005", "update|00005|2|10.5|", 2, "10.5");
    EXPECT_EQ(frame->grid()->cells(1, 0), "10.5");
}

TEST_F(DetailList, ADestroyedFrameIsNeverCalled)
{
    frame->setColList(&two);
    const int before = item->CallbackCount();
    frame->setData(item);
    frame.reset();
    EXPECT_EQ(item->CallbackCount(), before);
    // The fixture's callback keeps the line open, so a callback left behind by the frame would run
    // here on a deleted object.
    Send("00005", "update|00005|2|10.6|", 2, "10.6");
}

TEST_F(DetailList, AFrameOutlivingItsManagerLetsGo)
{
    frame->setColList(&two);
    frame->setData(item);
    mgr.reset();
    // The frame forgets the item when the manager goes, so the calls below run without one.
    EXPECT_EQ(frame->data(), nullptr);
    frame->refreshData();
    frame->setData(nullptr);
    frame.reset();
}

} // namespace
