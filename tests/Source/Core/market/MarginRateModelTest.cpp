// Margin rates by account group, as the model follows them from the feed:
// the symbol's item names its margin item, whose rate list the model reads
// when it arrives, announcing each list to its listeners.
#include "Source/Core/Prices/TMarginRateModel.h"
#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "tests/Source/Core/market/MarketFeed.h"

#include <gtest/gtest.h>

namespace {

class MarginRateModelTest : public markettest::MarketFeed
{
protected:
    void SetUp() override
    {
        MarketFeed::SetUp();
        TMarginRateModel::SetInstance(nullptr);
        model = TMarginRateModel::GetInstance();
        model->RegisterCallback(
            [this](void *data, void *) { heard << static_cast<TSymbolGroupRate *>(data)->Symbol(); }, this);
    }
    void TearDown() override
    {
        TMarginRateModel::SetInstance(nullptr);
        MarketFeed::TearDown();
    }
    // The rate found for the group, or -1 for none.
    double Rate(const QString &symbol, const QString &group)
    {
        const TSymbolGroupRateData *data = model->GetSymbolMarginRate(symbol, group);
        return data ? data->Rate : -1;
    }

    // Opens the symbol's item and keeps it open, as another view would, and
    // feeds it its image.
    void Held(const QString &symbol, const QByteArray &image)
    {
        mgr->symbolOf(symbol)->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        ASSERT_TRUE(Opened(symbol));
        Feed(symbol, image);
    }

    TMarginRateModel *model = nullptr;
    QStringList heard;
};

TEST_F(MarginRateModelTest, ItemsWithTheirImagesAnswerTheFirstAsk)
{
    Held("MRGA", "image|MRGA|0|MRGA|25|DEFAULT:0.05,VIP:0.02|");
    Held("HSIA", "image|HSIA|0|HSIA|3323|MRGA|");
    EXPECT_DOUBLE_EQ(Rate("HSIA", "vip"), 0.02);
    EXPECT_DOUBLE_EQ(Rate("HSIA", "Other"), 0.05);
    EXPECT_DOUBLE_EQ(Rate("HSIA", ""), 0.05);
    EXPECT_TRUE(heard.isEmpty()) << "rates read while the record is made are not announced";
}

TEST_F(MarginRateModelTest, RatesArrivingLaterAreAnnounced)
{
    EXPECT_DOUBLE_EQ(Rate("HSIB", "VIP"), -1);
    ASSERT_TRUE(Opened("HSIB"));
    Feed("HSIB", "image|HSIB|0|HSIB|3323|MRGB|");
    ASSERT_TRUE(Opened("MRGB"));
    Feed("MRGB", "image|MRGB|0|MRGB|25|VIP:0.02|");
    EXPECT_EQ(heard, QStringList{"HSIB"});
    EXPECT_DOUBLE_EQ(Rate("HSIB", "vip"), 0.02);
    EXPECT_DOUBLE_EQ(Rate("HSIB", "OTHER"), -1) << "no DEFAULT entry: no rate for other groups";
    // A new list replaces the old one whole; an empty one changes nothing.
    Feed("MRGB", "update|MRGB|0|MRGB|25|DEFAULT:0.1|");
    EXPECT_DOUBLE_EQ(Rate("HSIB", "VIP"), 0.1);
    Feed("MRGB", "update|MRGB|0|MRGB|25||");
    EXPECT_DOUBLE_EQ(Rate("HSIB", "VIP"), 0.1);
    EXPECT_EQ(heard.size(), 2);
}

TEST_F(MarginRateModelTest, AListenerGoneHearsNothing)
{
    Held("HSIC", "image|HSIC|0|HSIC|3323|MRGC|");
    EXPECT_DOUBLE_EQ(Rate("HSIC", "VIP"), -1);
    model->RemoveCallback(this);
    ASSERT_TRUE(Opened("MRGC"));
    Feed("MRGC", "image|MRGC|0|MRGC|25|VIP:0.02|");
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_DOUBLE_EQ(Rate("HSIC", "VIP"), 0.02);
}

// A record outlives the manager of its items: asked again under a new
// manager it follows the new items, and freeing it touches nothing gone.
TEST_F(MarginRateModelTest, ARecordOfAnEarlierManagerIsReplaced)
{
    Held("MRGD", "image|MRGD|0|MRGD|25|DEFAULT:0.05|");
    Held("HSID", "image|HSID|0|HSID|3323|MRGD|");
    EXPECT_DOUBLE_EQ(Rate("HSID", "X"), 0.05);
    mgr.reset();
    mgr = std::make_unique<TsubMgr>(client.get());
    const int from = server.LineCount();
    EXPECT_DOUBLE_EQ(Rate("HSID", "X"), -1);
    ASSERT_TRUE(Opened("HSID", from));
    Feed("HSID", "image|HSID|0|HSID|3323|MRGD|");
    ASSERT_TRUE(Opened("MRGD", from));
    Feed("MRGD", "image|MRGD|0|MRGD|25|DEFAULT:0.07|");
    EXPECT_DOUBLE_EQ(Rate("HSID", "X"), 0.07);
    EXPECT_EQ(heard, QStringList{"HSID"});
}

} // namespace
