// The screen lock's gate: work kept while it is closed runs once the last
// hold is given back, from the event loop, in the order kept; work whose
// owner went is dropped; a gate closed again by a piece of the work keeps
// the rest.
#include "Source/Core/Events/TScreenLockGate.h"
#include "tests/support/EventLoop.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct GateCase {
    const char *name;
    int holds;          // holds out while the work is kept
    int givenBackFirst; // of them, given back before the last (the gate stays closed)
};

class ScreenLockGate : public ::testing::TestWithParam<GateCase>
{
protected:
    void TearDown() override
    {
        // Nothing a failed case kept is left for the next one.
        testsupport::Pump(5);
        EXPECT_FALSE(TScreenLockGate::IsClosed());
    }
};

} // namespace

TEST_P(ScreenLockGate, KeptWorkRunsInOrderOnceTheLastHoldIsGivenBack)
{
    const GateCase &c = GetParam();
    QObject owner;
    auto gone = std::make_unique<QObject>();
    QStringList ran;
    std::vector<TScreenLockGate::Hold> holds;
    for (int i = 0; i < c.holds; ++i)
        holds.push_back(TScreenLockGate::Close());
    EXPECT_TRUE(TScreenLockGate::IsClosed());
    TScreenLockGate::Keep(&owner, [&] { ran << QStringLiteral("first"); });
    TScreenLockGate::Keep(gone.get(), [&] { ran << QStringLiteral("of an owner gone"); });
    TScreenLockGate::Keep(&owner, [&] { ran << QStringLiteral("second"); });
    gone.reset();
    EXPECT_EQ(TScreenLockGate::Kept(), 3);
    for (int i = 0; i < c.givenBackFirst; ++i)
        holds[std::size_t(i)].Release();
    testsupport::Pump(20);
    EXPECT_TRUE(TScreenLockGate::IsClosed());
    EXPECT_TRUE(ran.isEmpty()) << "ran while a hold was out";
    // A hold moved on is still one hold.
    TScreenLockGate::Hold moved = std::move(holds.back());
    holds.back().Release();
    EXPECT_TRUE(TScreenLockGate::IsClosed());
    holds.clear();
    moved.Release();
    EXPECT_FALSE(TScreenLockGate::IsClosed());
    // Not inside the frame that gave the last hold back: from the event loop.
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return TScreenLockGate::Kept() == 0; }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ScreenLockGate,
    ::testing::Values(GateCase{"OneHold", 1, 0}, GateCase{"TwoHoldsGivenBackInTurn", 2, 1},
                      GateCase{"ThreeHolds", 3, 2}),
    [](const ::testing::TestParamInfo<GateCase> &info) { return std::string(info.param.name); });

// A piece of kept work locks again (a lock inside its box's loop): what is
// left waits for that lock's end, and then runs in its order.
TEST(ScreenLockGateAgain, AGateClosedByKeptWorkKeepsTheRest)
{
    QObject owner;
    QStringList ran;
    std::optional<TScreenLockGate::Hold> second;
    {
        const TScreenLockGate::Hold first = TScreenLockGate::Close();
        TScreenLockGate::Keep(&owner, [&] {
            ran << QStringLiteral("locks again");
            second = TScreenLockGate::Close();
        });
        TScreenLockGate::Keep(&owner, [&] { ran << QStringLiteral("after the second lock"); });
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !ran.isEmpty(); }));
    testsupport::Pump(20);
    EXPECT_EQ(ran, QStringList{QStringLiteral("locks again")});
    EXPECT_EQ(TScreenLockGate::Kept(), 1);
    second.reset();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return TScreenLockGate::Kept() == 0; }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("locks again"), QStringLiteral("after the second lock")}));

    // Kept while open: it still waits for the event loop.
    TScreenLockGate::Keep(&owner, [&] { ran << QStringLiteral("open"); });
    EXPECT_EQ(ran.size(), 2);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ran.size() == 3; }));
}

// What comes while the gate is closed, or while work kept before it still
// waits to run after the unlock, must queue behind that work; only once
// all of it has run may it go at once.
TEST(ScreenLockGateOrder, WhatComesWaitsUntilTheKeptWorkHasRun)
{
    QObject owner;
    EXPECT_FALSE(TScreenLockGate::MustWait());
    std::optional<TScreenLockGate::Hold> hold = TScreenLockGate::Close();
    EXPECT_TRUE(TScreenLockGate::MustWait());
    QStringList ran;
    TScreenLockGate::Keep(&owner, [&] { ran << QStringLiteral("kept"); });
    hold.reset();
    EXPECT_FALSE(TScreenLockGate::IsClosed());
    EXPECT_TRUE(TScreenLockGate::MustWait()) << "open, but the kept work has not run yet";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !ran.isEmpty(); }));
    EXPECT_FALSE(TScreenLockGate::MustWait());
}
