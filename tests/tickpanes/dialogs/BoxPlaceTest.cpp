// A message box asked for inside a line handler or a price dispatch (or
// anywhere the handler mark is set) is reported (the test programs' fault
// responder fails the test that does it), answered at once as refused and
// opened from the event loop after the handler; asked from the event loop
// it opens at once. Boxes deferred under one key open once with a count.
#include "platform/BoxPlace.h"
#include "platform/HandlerMark.h"
#include "platform/MessageSeam.h"
#include "tests/support/PriceFeed.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"

#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class BoxPlace : public testsupport::PriceFeed
{
public:
    // The cases below reach the feed through the fixture.
    using testsupport::PriceFeed::client;
    using testsupport::PriceFeed::mgr;
    using testsupport::PriceFeed::server;

protected:
    struct Outcome {
        std::vector<std::string> failures;
        int answer = -1;
        QStringList shownInside; // boxes shown while the handler ran
        QStringList shown;       // every box shown, once the event loop ran
    };

    // Runs start (which arranges for ask to run somewhere) until ask has
    // run and the event loop has had its turn.
    Outcome Run(const std::function<void(const std::function<void()> &)> &start)
    {
        Outcome out;
        bool inside = false;
        platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
            (inside ? out.shownInside : out.shown) << r.text;
            return int(platform::mrYes);
        });
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            bool ran = false;
            start([&] {
                inside = true;
                out.answer = RV7MessageDlg(QStringLiteral("Go on?"), TMsgDlgType::Confirmation,
                                           platform::mbYes | platform::mbNo, 0);
                inside = false;
                ran = true;
            });
            EXPECT_TRUE(testsupport::WaitUntil([&] { return ran; }));
            EXPECT_TRUE(testsupport::WaitUntil([&] { return platform::DeferredMessageCount() == 0; }));
            testsupport::Pump(5);
        }
        for (int i = 0; i < results.size(); ++i)
            out.failures.push_back(results.GetTestPartResult(i).message());
        out.shown = out.shownInside + out.shown;
        return out;
    }
};

TEST_F(BoxPlace, InsideAHandlerReportedAndDeferredFromTheEventLoopShown)
{
    struct Case {
        const char *place;
        std::function<void(BoxPlace &, const std::function<void()> &)> start;
        bool inHandler;
    };
    const Case cases[] = {
        {"a price item's callback",
         [](BoxPlace &t, const std::function<void()> &ask) {
             TsubItem *item = t.mgr->symbolOf(QStringLiteral("AAA"));
             item->AddOnData(static_cast<const void *>(&t), [ask, item, &t](TsubItem *) {
                 item->DeleteAllOnData(&t);
                 ask();
             });
             t.server.Send("image|AAA|3|1.5|");
         },
         true},
        // After the price case: the handler set here takes the link from the
        // price manager.
        {"a line link's message handler",
         [](BoxPlace &t, const std::function<void()> &ask) {
             t.client->OnMessage.Set(static_cast<const void *>(&t), [ask](QObject *, const QByteArray &) { ask(); });
             t.server.Send("hello|");
         },
         true},
        {"a dispatch marked by hand",
         [](BoxPlace &, const std::function<void()> &ask) {
             const platform::HandlerMark dispatch;
             ask();
         },
         true},
        {"a timer of the event loop",
         [](BoxPlace &, const std::function<void()> &ask) { QTimer::singleShot(1, ask); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        const Outcome out = Run([&](const std::function<void()> &ask) { c.start(*this, ask); });
        EXPECT_EQ(out.shown, QStringList{QStringLiteral("Go on?")});
        if (c.inHandler) {
            ASSERT_EQ(out.failures.size(), 1u);
            EXPECT_NE(out.failures[0].find("Message box asked for inside a line, price or store handler"),
                      std::string::npos)
                << out.failures[0];
            // The caller is named, not the box routines.
            EXPECT_NE(out.failures[0].find("BoxPlaceTest.cpp"), std::string::npos) << out.failures[0];
            EXPECT_TRUE(out.shownInside.isEmpty());
            EXPECT_EQ(out.answer, int(platform::mrNo)) << "refused, not the later answer";
        } else {
            EXPECT_TRUE(out.failures.empty());
            EXPECT_EQ(out.answer, int(platform::mrYes));
        }
        EXPECT_EQ(platform::HandlerMark::Depth(), 0);
    }
}

// Boxes deferred with one key while they wait open once, with the count.
TEST(DeferredBoxes, OneKeyWaitingOpensOnceWithTheCount)
{
    QStringList shown;
    platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
        shown << r.text;
        return int(platform::mrOk);
    });
    platform::MessageRequest box;
    box.text = QStringLiteral("Not placed");
    for (int i = 0; i < 4; ++i)
        platform::DeferMessageRequest(box, QStringLiteral("k"));
    platform::MessageRequest other;
    other.text = QStringLiteral("Other");
    platform::DeferMessageRequest(other);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(platform::DeferredMessageCount(), 2);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return platform::DeferredMessageCount() == 0; }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Not placed\n\n(4 times)"), QStringLiteral("Other")}));
}

} // namespace
