// The state and account-kind gate of the filter: which status bit a row
// counts under, the approval filter, and client and member accounts.
#include "Source/Orders/TFilterControl.h"
#include "tests/Source/Orders/filter/FilterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace filtertest;

// One row: the state codes to choose, the change made to the default order, whether the approval
// filter is on, and the expected answer. No field condition is set, so the gate alone decides.
struct GateCase {
    const char *name;
    const char *codes; // a bare code list
    OrderSetup order;
    bool approvalFilter;
    bool shown;
};

TEST(FilterGate, Orders)
{
    // Makes one client account and one member account known. Orders that keep the default account
    // NOBODY are unknown to the model and pass even if neither CLIENT nor MEMBER is chosen.
    AccountBook accounts;
    accounts.Add("CL1", 0);
    accounts.Add("MB1", 2, "U1");
    // Filled 30 of 100 and then cancelled: it counts under PARTCANC and not under CANC. Two rows
    // call this setup and add ProgressFlags 0x1, which moves the order to CONF and out of
    // PARTCANC.
    const auto cancelledWithFill = [](TtolvOrder &o) {
        o.Status = 4;
        o.FillQty = 30;
    };
    // Only the progress flag is set; the status stays 1. The rows below show that such an order is
    // accepted through DONE or COMP, and that MEMBER alone does not bring it in.
    const auto done = [](TtolvOrder &o) { o.ProgressFlags = 0x8; };
    // For approval the queued quantity is compared with the order's 100: 40 queued waits for
    // approval, 100 queued does not. The approval filter adds to the status and does not replace
    // it, so the order with 40 queued is also found under QUEU.
    const GateCase cases[] = {
        {"pending", "PEND", {}, false, true},
        {"pending, Pend not chosen", "COMP", {}, false, false},
        {"cancelled with a fill under PartCanc", "PARTCANC", cancelledWithFill, false, true},
        {"cancelled with a fill under Canc", "CANC", cancelledWithFill, false, false},
        {"cancelled without a fill under Canc", "CANC", [](TtolvOrder &o) { o.Status = 4; }, false, true},
        {"cancelled with a fill, confirmed, counts as confirmed", "CONF",
         [&](TtolvOrder &o) {
             cancelledWithFill(o);
             o.ProgressFlags = 0x1;
         },
         false, true},
        {"cancelled with a fill, confirmed, not part-cancelled", "PARTCANC",
         [&](TtolvOrder &o) {
             cancelledWithFill(o);
             o.ProgressFlags = 0x1;
         },
         false, false},
        {"rejected with a fill", "PARTREJE",
         [](TtolvOrder &o) {
             o.Status = -1;
             o.FillQty = 1;
         },
         false, true},
        {"rejected", "REJE", [](TtolvOrder &o) { o.Status = -1; }, false, true},
        {"three low instruction bits", "ALLOC", [](TtolvOrder &o) { o.OrderFlags = 7; }, false, true},
        {"three low instruction bits of a work child", "ALLOC",
         [](TtolvOrder &o) {
             o.OrderFlags = 7;
             o.OrderFlags2 = 0x20000000;
         },
         false, false},
        {"inactive waits for approval", "APPR", [](TtolvOrder &o) { o.Status = 5; }, true, true},
        {"inactive, approval filter off", "APPR", [](TtolvOrder &o) { o.Status = 5; }, false, false},
        {"part queued waits for approval", "APPR", [](TtolvOrder &o) { o.QueueQty = 40; }, true, true},
        {"whole quantity queued", "APPR", [](TtolvOrder &o) { o.QueueQty = 100; }, true, false},
        {"part queued work order", "APPR",
         [](TtolvOrder &o) {
             o.QueueQty = 40;
             o.OrderFlags2 = 0x1;
         },
         true, false},
        {"approval filter keeps the status bit", "QUEU", [](TtolvOrder &o) { o.QueueQty = 40; }, true, true},
        {"client account, Client chosen", "PEND,CLIENT", [](TtolvOrder &o) { o.Account = "CL1"; }, false, true},
        {"client account, Client not chosen", "PEND,MEMBER", [](TtolvOrder &o) { o.Account = "CL1"; }, false, false},
        {"member account, Member chosen", "PEND,MEMBER", [](TtolvOrder &o) { o.Account = "MB1"; }, false, true},
        {"member account, Member not chosen", "PEND,CLIENT", [](TtolvOrder &o) { o.Account = "MB1"; }, false, false},
        {"unknown account, neither chosen", "PEND", {}, false, true},
        {"done, Member off and Comp on", "COMP,CLIENT", done, false, true},
        {"done, Comp off and Member on", "PEND,MEMBER,CLIENT", done, false, false},
        {"done, Done chosen", "DONE", done, false, true},
        {"done, Member alone", "MEMBER", done, false, false},
        {"the new view's states show done orders", "", done, false, true},
    };
    for (const GateCase &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterControl f;
        // An empty code list means the states of a newly made filter. Reading "" would not do,
        // because it leaves a filter with no state chosen.
        if (*c.codes)
            f.fromString(QString::fromLatin1(c.codes));
        // Set in each row, also to false, so no row depends on the value a new filter starts with.
        f.SetApprFilter(c.approvalFilter);
        const auto order = Order(c.order);
        EXPECT_EQ(f.isVisible(order.get()), c.shown);
    }
}

// The order is filled 100 of 100 but keeps status 2 and carries the flag 0x800000 in OrderFlags2.
// It counts as completed only after SetOpenEndShowComp(true).
TEST(FilterGate, OpenEndOrderFilledCountsAsCompletedWhenAsked)
{
    const auto order = Order([](TtolvOrder &o) {
        o.Status = 2;
        o.FillQty = 100;
        o.OrderFlags2 = 0x800000;
    });
    TFilterControl f;
    f.fromString("COMP");
    EXPECT_FALSE(f.isVisible(order.get()));
    // The same filter and the same order are asked again, so the change of answer comes from this
    // switch alone, without reading the codes anew.
    f.SetOpenEndShowComp(true);
    EXPECT_TRUE(f.isVisible(order.get()));
}

// Exchange orders part cancelled from part-cancelled as orders do, but their account kind is not
// asked. MB1 is a member account and passes with PEND alone, without MEMBER among the codes.
TEST(FilterGate, ExchangeOrdersAndTrades)
{
    AccountBook accounts;
    accounts.Add("MB1", 2, "U1");
    struct Case {
        const char *name;
        const char *codes;
        ExchSetup exch;
        bool shown;
    };
    // Filled 10 of 100 before the cancel. The case without a fill has the same status 4, so the
    // fill alone moves the row from CANC to PARTCANC.
    const auto cancelledAfterFill = [](TexchOrder &x) {
        x.Status = 4;
        x.FillQty = 10;
    };
    const Case cases[] = {
        {"cancelled after a fill, PartCanc", "PARTCANC", cancelledAfterFill, true},
        {"cancelled after a fill, Canc", "CANC", cancelledAfterFill, false},
        {"cancelled without fill, Canc", "CANC", [](TexchOrder &x) { x.Status = 4; }, true},
        {"pending", "PEND", {}, true},
        {"no account kind for exchange orders", "PEND", [](TexchOrder &x) { x.Account = "MB1"; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterControl f;
        f.fromString(QString::fromLatin1(c.codes));
        const auto x = ExchOrder(c.exch);
        EXPECT_EQ(f.isVisible(x.get()), c.shown);
    }

    TFilterControl f;
    f.fromString("COMP");
    // The default trade has status 3. It counts as completed, and no setup is needed.
    const auto done = Trade();
    EXPECT_TRUE(f.isVisible(done.get()));
    // Reading a new code list replaces the states and does not add to them. If COMP were still
    // chosen, the trade would be shown.
    f.fromString("PEND");
    EXPECT_FALSE(f.isVisible(done.get()));
    // A null record is answered with false. The cast names the record type, since a plain nullptr
    // does not say which kind of row is meant.
    EXPECT_FALSE(f.isVisible(static_cast<const TPublishedRecord *>(nullptr)));
}

} // namespace
