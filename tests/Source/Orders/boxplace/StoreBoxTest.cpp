// A message box asked for inside an order store's notification is
// reported (the test programs' fault responder fails the test that does
// it), answered at once as refused and opened after the notification; the
// store's fires carry the handler mark and leave it as they found it.
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "platform/BoxPlace.h"
#include "platform/HandlerMark.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tickpanes/RV7Dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StoreBox, ABoxAskedInsideAStoreFireIsReportedAndDeferred)
{
    TTOLVOrderList store;
    QStringList shown;
    bool inside = false;
    QStringList shownInside;
    platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
        (inside ? shownInside : shown) << r.text;
        return int(platform::mrYes);
    });
    int answer = -1;
    int depthInside = -1;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        store.Listen(
            &store, TStoreKinds::All(),
            [&](const TOrderStoreChange &) {
                depthInside = platform::HandlerMark::Depth();
                inside = true;
                answer = RV7MessageDlg(QStringLiteral("Go on?"), TMsgDlgType::Confirmation,
                                       platform::mbYes | platform::mbNo, 0);
                inside = false;
            });
        TtolvOrder order;
        order.TolvOrderNo = QStringLiteral("N1");
        store.FireEvent(&order);
        store.StopListening(&store);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return platform::DeferredMessageCount() == 0; }));
    }
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(platform::HandlerMark::Depth(), 0);
    ASSERT_EQ(results.size(), 1);
    const std::string failure = results.GetTestPartResult(0).message();
    EXPECT_NE(failure.find("Message box asked for inside a line, price or store handler"), std::string::npos) << failure;
    EXPECT_NE(failure.find("StoreBoxTest.cpp"), std::string::npos) << failure;
    EXPECT_EQ(answer, int(platform::mrNo));
    EXPECT_TRUE(shownInside.isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Go on?")});
}

} // namespace
