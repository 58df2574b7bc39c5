// The split of a futures order that would close a whole position and open
// a new one: the question, the two lines (close part first) carrying the
// same marks, and the cases that never ask.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"

#include <gtest/gtest.h>

using namespace placingtest;

namespace {

// An empty list of lines means that nothing may be sent. The order of the lines counts, as they
// are compared by index.
struct SplitCase {
    const char *name;
    const char *disableSplit;
    int position; // long positive
    int side;
    int quantity;
    int openClose;
    int status;
    QList<int> answers;
    bool asked;
    bool result;
    QList<std::pair<int, int>> lines; // quantity, tag 12 of each line sent
};

TEST(FuturesSplit, TheQuestionAndTheLinesItGives)
{
    // One text serves the long and the short position. An order of 15 against 10 closes the 10 and
    // opens the remaining 15 - 10 = 5.
    const QString question = QStringLiteral("Split order into 5 Open and 10 Close?");
    // A split needs all of these at once: the setting "N" in either case, a side against the
    // position, a quantity above it, and neither an open/close mark nor status 5. The cases that
    // never ask change one condition each. At a quantity of 10 the order just closes the position,
    // so there is nothing to open. Answering no sends the order whole, while cancel sends nothing
    // and returns false.
    const SplitCase cases[] = {
        {"yes: close 10, then open 5", "N", 10, 1, 15, 0, 0, {platform::mrYes}, true, true, {{10, 2}, {5, 1}}},
        {"no: as entered", "N", 10, 1, 15, 0, 0, {platform::mrNo}, true, true, {{15, 0}}},
        {"cancel: nothing", "N", 10, 1, 15, 0, 0, {platform::mrCancel}, true, false, {}},
        {"a short position and a buy", "n", -10, 0, 15, 0, 0, {platform::mrYes}, true, true, {{10, 2}, {5, 1}}},
        {"an empty setting never asks", "", 10, 1, 15, 0, 0, {}, false, true, {{15, 0}}},
        {"any other setting never asks", "Y", 10, 1, 15, 0, 0, {}, false, true, {{15, 0}}},
        {"no more than the position", "N", 10, 1, 10, 0, 0, {}, false, true, {{10, 0}}},
        {"the same side as the position", "N", 10, 0, 15, 0, 0, {}, false, true, {{15, 0}}},
        {"an open order", "N", 10, 1, 15, 1, 0, {}, false, true, {{15, 1}}},
        {"a close order", "N", 10, 1, 15, 2, 0, {}, false, true, {{15, 2}}},
        {"status 5", "N", 10, 1, 15, 0, 5, {}, false, true, {{15, 0}}},
    };
    Market market;
    market.Standard();
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    for (const SplitCase &k : cases) {
        SCOPED_TRACE(k.name);
        ScopedPreferences scoped(QuietPreferences());
        Positions positions("AC1", {{"HSIZ6", k.position}});
        actiontest::Control c(cmDBMode, {{"DisableSplitOpenCloseOrder", k.disableSplit},
                                         {"DESK", "D1"},
                                         {"DoOrdRequest", "Y"}});
        Boxes boxes(c.control);
        boxes.answers = k.answers;
        // A master login placing for a client's work order: every mark there is.
        profile->LoginType = 9;
        profile->AppendWorkOrderMacIP = true;
        auto order = NewOrder("HSIZ6", "HKFE", k.side, k.quantity, 20001);
        order->OpenClose = k.openClose;
        order->Status = k.status;
        order->OrderFlags2 = 0x1 | 0x800;
        EXPECT_EQ(c.control.AddOrder(nullptr, order.get()), k.result);
        // The profile is shared by the whole program, so the login is put back right after the
        // call. It has to happen before the ASSERT below, which leaves the test on failure and
        // would let the master login leak into later tests.
        profile->LoginType = 0;
        profile->AppendWorkOrderMacIP = false;
        EXPECT_EQ(boxes.shown, k.asked ? QStringList{question} : QStringList{});
        const auto sent = SentOrders(c);
        ASSERT_EQ(sent.size(), k.lines.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i]->Quantity, k.lines[i].first) << i;
            EXPECT_EQ(sent[i]->OpenClose, k.lines[i].second) << i;
            // Both halves leave with the same marks.
            EXPECT_EQ(sent[i]->Text488, "D1") << i;
            // The order went in with 0x800 and comes out with 0x400 in its place, while 0x1 is
            // kept. This holds for unsplit orders too.
            EXPECT_EQ(sent[i]->OrderFlags2, 0x1 | 0x400) << i;
            EXPECT_EQ(sent[i]->OptionValue("Master"), "alice") << i;
            EXPECT_EQ(sent[i]->OptionValue("FM"), "alice") << i;
            // Exactly one entry for each mark. Adding the marks both before the split and again to
            // each half would give two.
            EXPECT_EQ(sent[i]->OptionList.filter("IP=").size(), 1) << i;
            EXPECT_EQ(sent[i]->OptionList.filter("MAC=").size(), 1) << i;
            EXPECT_EQ(sent[i]->Symbol, "HSIZ6") << i;
            EXPECT_EQ(sent[i]->Side, k.side) << i;
        }
    }
}

TEST(FuturesSplit, AnOpenPartIsNeverSentWithoutItsClosePart)
{
    Market market;
    market.Standard();
    ScopedPreferences scoped(QuietPreferences());
    Positions positions("AC1", {{"HSIZ6", 10}});
    actiontest::Control c(cmDBMode, {{"DisableSplitOpenCloseOrder", "N"}});
    // The sender refuses each line but still records it, so the list below shows what was
    // attempted.
    c.accept = false;
    Boxes boxes(c.control);
    boxes.answers = {platform::mrYes};
    auto order = NewOrder("HSIZ6", "HKFE", 1, 15, 20001);
    EXPECT_FALSE(c.control.AddOrder(nullptr, order.get()));
    // One attempt, and it is the close part of 10. Sending the open 5 after that failure would add
    // a new position while the old one still stands, so the first refusal ends the order.
    ASSERT_EQ(c.sent.size(), 1);
    EXPECT_EQ(SentOrders(c)[0]->OpenClose, 2);
}

TEST(FuturesSplit, QueryPositionReadsTheAccountsPortfolio)
{
    Positions positions("AC1", {{"HSIZ6", 7}, {"MHIZ6", -3}});
    actiontest::Control c(cmDBMode);
    EXPECT_EQ(c.control.QueryPosition("AC1", "HSIZ6"), 7);
    EXPECT_EQ(c.control.QueryPosition("AC1", "MHIZ6"), -3);
    // 0 is the answer for a symbol that is not held and for an account that is not known, so a
    // caller cannot tell the two apart. Short positions come back negative, which the split relies
    // on to see which side closes.
    EXPECT_EQ(c.control.QueryPosition("AC1", "00005"), 0);
    EXPECT_EQ(c.control.QueryPosition("AC9", "HSIZ6"), 0);
}

} // namespace
