// The program's own event loop marked: every loop that runs above it is a
// frame for as long as it is on the stack, already told to quit or not;
// without the mark nothing is counted that way.
#include "tolvlib/tolvOpenLoop.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

int Frames()
{
    return tolvOpenLoop::FramesAboveMainLoop();
}

TEST(OpenLoop, WithoutAMarkedMainLoopNoFrameIsCounted)
{
    int inLoop = -1;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        inLoop = Frames();
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(inLoop, 0);
    EXPECT_EQ(Frames(), 0);
}

TEST(OpenLoop, LoopsAboveTheMarkedMainLoopCountUntilTheyReturn)
{
    int atMain = -1, inFrame = -1, quitButOnTheStack = -1, twoDeep = -1, returned = -1, afterMark = -1;
    {
        const tolvMainLoopMark mark;
        EXPECT_EQ(Frames(), 0) << "before the main loop runs";
        QEventLoop main;
        QTimer::singleShot(0, &main, [&] {
            atMain = Frames();
            QEventLoop frame;
            QTimer::singleShot(0, &frame, [&] {
                inFrame = Frames();
                // Answered: its exec returns only once this handler has.
                frame.quit();
                quitButOnTheStack = Frames();
                QEventLoop inner;
                QTimer::singleShot(0, &inner, [&] {
                    twoDeep = Frames();
                    inner.quit();
                });
                inner.exec();
            });
            frame.exec();
            returned = Frames();
            main.quit();
        });
        main.exec();
    }
    QEventLoop after;
    QTimer::singleShot(0, &after, [&] {
        afterMark = Frames();
        after.quit();
    });
    after.exec();
    EXPECT_EQ(atMain, 0);
    EXPECT_EQ(inFrame, 1);
    EXPECT_EQ(quitButOnTheStack, 1);
    EXPECT_EQ(twoDeep, 2);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(afterMark, 0) << "the mark ended with its scope";
}

} // namespace
