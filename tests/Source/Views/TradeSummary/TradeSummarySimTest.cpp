// The trade summary over the i-Mode order list against the simulated
// trading server: the account's fills show as the server reports them, and
// the server completing an order of the account sums the view again, where
// a partial fill does not.
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "Source/Views/Account/TTradeSummaryModel.h"
#include "Source/WorkModes/TiTOLVOrderList.h"
#include "tests/Source/WorkModes/orderlists/OrderListSite.h"

#include <gtest/gtest.h>

namespace {

using testsupport::WaitUntil;

QStringList Rows(const TRv7TradeSummaryFrm &frame)
{
    QStringList rows;
    const TTradeSummaryModel *model = frame.Model();
    for (int row = 0; row < model->DataRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->CellText(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

TEST(TradeSummaryAtSim, TheServerCompletingAnOrderOfTheAccountSumsAgain)
{
    orderlisttest::OrderSite site;
    site.OwnAccount("alice");
    site.book.Add("ORD|add|13|alice|10|alice|0|HSIZ6|11|0|4|5|3|20000|20|HKEX|12|1|");
    site.book.Fill("SIM000001", 2);
    site.book.Add("ORD|add|13|alice|10|alice|0|700|11|1|4|1000|3|380|20|HKEX|12|2|");
    TiTOLVOrderList list(orderlisttest::Settings({}), &site.its);
    TTOLVOrderBaseList::SetInstance(&list);
    TTOLVOrderList::setInstance(&list);
    list.recoverFromNetwork();
    site.its.subscribeOrderByUser("alice");
    ASSERT_TRUE(site.Start());
    ASSERT_TRUE(WaitUntil([&] { return list.getOrderCount() == 2; }));

    TGlobalSelection::GetInstance()->setValue(TRv7TradeSummaryFrm::kAccountKey, "alice");
    {
        TRv7TradeSummaryFrm prototype;
        std::unique_ptr<TRv7TradeSummaryFrm> frame(static_cast<TRv7TradeSummaryFrm *>(prototype.Clone()));
        frame->show();
        EXPECT_EQ(Rows(*frame), QStringList{"HSIZ6|2|||"});
        int before = frame->PrintCount();

        // A partial fill is counted at the next sum, but is none itself.
        ASSERT_TRUE(site.book.Fill("SIM000002", 300));
        ASSERT_TRUE(WaitUntil([&] { return list.getOrderByOrderNum("SIM000002")->FillQty == 300; }));
        testsupport::Pump(50);
        EXPECT_EQ(frame->PrintCount(), before);
        EXPECT_EQ(Rows(*frame), QStringList{"HSIZ6|2|||"});

        // The server completes the first order: the view sums both.
        ASSERT_TRUE(site.book.Fill("SIM000001"));
        ASSERT_TRUE(WaitUntil([&] { return Rows(*frame) == QStringList{"HSIZ6|5|||", "700||300||"}; }))
            << Rows(*frame).join(u' ').toStdString();
        EXPECT_GE(frame->PrintCount(), before + 1);
        // The completion's lines may come in more than one read on a busy
        // machine, each summing again: a new working order placed after
        // them, once in the list, says the whole completion was taken in.
        ASSERT_FALSE(site.book.Add("ORD|add|13|alice|10|alice|0|700|11|0|4|100|3|370|20|HKEX|12|1|").isEmpty());
        ASSERT_TRUE(WaitUntil([&] { return list.getOrderCount() == 3 && !frame->RefreshPending(); }));
        before = frame->PrintCount();
        testsupport::Pump(50);
        EXPECT_EQ(frame->PrintCount(), before) << "nothing more to sum";
        EXPECT_EQ(Rows(*frame), (QStringList{"HSIZ6|5|||", "700||300||"}));
    }
    TGlobalSelection::GetInstance()->setValue(TRv7TradeSummaryFrm::kAccountKey, QString());
    TTOLVOrderList::setInstance(nullptr);
    TTOLVOrderBaseList::SetInstance(nullptr);
}

} // namespace
