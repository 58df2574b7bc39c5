/*
 * Checks the process-wide symbol history, which merges batches of symbols into one list and tells
 * its listeners about additions. The list and its notifier outlive a single test, so the fixture
 * clears the history before and after each one, and drops the test's callback.
 */
#include "Source/Core/Prices/SymbolHistoryList.h"

#include <gtest/gtest.h>

namespace {

class SymbolHistoryListTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearSymbolHistory(); }
    void TearDown() override
    {
        // The callback is registered under the fixture's address and captures locals of the test
        // body by reference, so it must be gone before a later change could call it.
        SymbolHistoryNotifier().RemoveCallback(this);
        ClearSymbolHistory();
    }
};

TEST_F(SymbolHistoryListTest, EachBatchIsSortedAndOnlyNewSymbolsAreAppended)
{
    int fires = 0;
    const QStringList *fired = nullptr;
    SymbolHistoryNotifier().RegisterCallback(
        [&](void *data, void *) {
            ++fires;
            fired = static_cast<const QStringList *>(data);
        },
        this);

    // The blanks around 00001 are trimmed and the empty entry is dropped, so four inputs count as
    // three additions.
    EXPECT_EQ(AddToSymbolHistory({"00700", "00005", " 00001 ", ""}), 3);
    EXPECT_EQ(SymbolHistoryList(), QStringList({"00001", "00005", "00700"}));
    EXPECT_EQ(fires, 1);
    // Listeners receive the address of the shared list itself, not a copy or just the new symbols.
    EXPECT_EQ(fired, &SymbolHistoryList());

    // A later batch goes after the earlier one, sorted in itself; known symbols are skipped.
    EXPECT_EQ(AddToSymbolHistory({"HSIZ6", "00005", "00388", "00388"}), 2);
    EXPECT_EQ(SymbolHistoryList(), QStringList({"00001", "00005", "00700", "00388", "HSIZ6"}));
    EXPECT_EQ(fires, 2);

    // Nothing new: no fire.
    EXPECT_EQ(AddToSymbolHistory({"00700"}), 0);
    EXPECT_EQ(fires, 2);
}

} // namespace
