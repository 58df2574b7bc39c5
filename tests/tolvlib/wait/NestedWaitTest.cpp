// The nested wait every blocking request uses: how it ends, that an
// object destroyed by a handler inside it ends it at once, and that one
// started inside a line handler is reported.
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvNestedWait.h"

#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <memory>

namespace {

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void done();
};

TEST(NestedWait, EndsBySignalByQuitOrByTimeOut)
{
    Emitter e;
    {
        tolvNestedWait wait(5000);
        wait.QuitOn(&e, &Emitter::done);
        QTimer::singleShot(10, &e, [&] { emit e.done(); });
        EXPECT_EQ(wait.Run(), tolvNestedWait::Ended);
    }
    {
        tolvNestedWait wait(5000);
        QTimer::singleShot(10, &e, [&] { wait.Quit(); });
        EXPECT_EQ(wait.Run(), tolvNestedWait::Ended);
    }
    {
        tolvNestedWait wait(20);
        wait.QuitOn(&e, &Emitter::done);
        EXPECT_EQ(wait.Run(), tolvNestedWait::TimedOut);
    }
    {
        tolvNestedWait wait(-5); // a negative time-out is no time at all
        EXPECT_EQ(wait.Run(), tolvNestedWait::TimedOut);
    }
    {
        tolvNestedWait wait(5000);
        wait.Quit(); // answered before the wait began
        EXPECT_EQ(wait.Run(), tolvNestedWait::Ended);
    }
}

TEST(NestedWait, AGuardedObjectDestroyedInsideTheWaitEndsItAsGone)
{
    auto owner = std::make_unique<QObject>();
    tolvNestedWait wait(5000);
    wait.Guard(owner.get());
    QTimer::singleShot(10, [&] { owner.reset(); });
    EXPECT_EQ(wait.Run(), tolvNestedWait::Gone);
    EXPECT_EQ(owner, nullptr);

    tolvNestedWait none(5000);
    none.Guard(nullptr); // nothing to wait for
    EXPECT_EQ(none.Run(), tolvNestedWait::Gone);
}

TEST(NestedWait, DepthCountsTheWaitsRunningInsideEachOther)
{
    EXPECT_EQ(tolvNestedWait::Depth(), 0);
    int innerDepth = -1, outerDepthAfterInner = -1;
    tolvNestedWait outer(5000);
    QTimer::singleShot(5, [&] {
        tolvNestedWait inner(5000);
        QTimer::singleShot(5, [&] {
            innerDepth = tolvNestedWait::Depth();
            inner.Quit();
        });
        inner.Run();
        outerDepthAfterInner = tolvNestedWait::Depth();
        outer.Quit();
    });
    EXPECT_EQ(outer.Run(), tolvNestedWait::Ended);
    EXPECT_EQ(innerDepth, 2);
    EXPECT_EQ(outerDepthAfterInner, 1);
    EXPECT_EQ(tolvNestedWait::Depth(), 0);
}

// A wait started inside a line handler holds every later line of that link:
// the test programs' fault responder fails the test that does it. Each case
// runs a short wait from one place and counts the failures it caused.
class NestedWaitPlace : public testsupport::PriceFeed
{
public:
    // The cases below reach the feed through the fixture.
    using testsupport::PriceFeed::client;
    using testsupport::PriceFeed::mgr;
    using testsupport::PriceFeed::server;

protected:
    // Runs start (which arranges for a wait to run somewhere) until the wait
    // has run; returns the failures reported meanwhile.
    std::vector<std::string> FailuresOf(const std::function<void(const std::function<void()> &)> &start)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            bool ran = false;
            start([&] {
                tolvNestedWait wait(1);
                wait.Run();
                ran = true;
            });
            EXPECT_TRUE(testsupport::WaitUntil([&] { return ran; }));
        }
        std::vector<std::string> failures;
        for (int i = 0; i < results.size(); ++i)
            failures.push_back(results.GetTestPartResult(i).message());
        return failures;
    }
};

TEST_F(NestedWaitPlace, InsideALineHandlerItIsReportedFromTheEventLoopItIsNot)
{
    struct Case {
        const char *place;
        std::function<void(NestedWaitPlace &, const std::function<void()> &)> start;
        bool reported;
    };
    const Case cases[] = {
        {"a price item's callback, inside the price link's dispatch",
         [](NestedWaitPlace &t, const std::function<void()> &wait) {
             TsubItem *item = t.mgr->symbolOf(QStringLiteral("AAA"));
             item->AddOnData(static_cast<const void *>(&t), [wait, item, &t](TsubItem *) {
                 item->DeleteAllOnData(&t);
                 wait();
             });
             t.server.Send("image|AAA|3|1.5|");
         },
         true},
        {"a line link's own message handler",
         [](NestedWaitPlace &t, const std::function<void()> &wait) {
             t.client->OnMessage.Set(static_cast<const void *>(&t), [wait](QObject *, const QByteArray &) { wait(); });
             t.server.Send("hello|");
         },
         true},
        {"a line marked by hand", [](NestedWaitPlace &, const std::function<void()> &wait) {
             tolvLineDispatch dispatch;
             wait();
         },
         true},
        {"a timer of the event loop",
         [](NestedWaitPlace &, const std::function<void()> &wait) { QTimer::singleShot(1, wait); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        const std::vector<std::string> failures = FailuresOf([&](const std::function<void()> &wait) { c.start(*this, wait); });
        if (c.reported) {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("Nested wait started inside a line handler"), std::string::npos) << failures[0];
            // The caller is named.
            EXPECT_NE(failures[0].find("NestedWaitTest.cpp"), std::string::npos) << failures[0];
        } else {
            EXPECT_TRUE(failures.empty());
        }
        EXPECT_EQ(tolvLineDispatch::Depth(), 0);
    }
}

} // namespace

#include "NestedWaitTest.moc"
