// The nested wait every blocking request uses: how it ends, and that an
// object destroyed by a handler inside it ends it at once.
#include "tolvlib/tolvNestedWait.h"

#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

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

} // namespace

#include "NestedWaitTest.moc"
