// The smaller commands on one order: the odd-lot slice of a work order
// (lot sizes from the static price data of a loopback price feed), the
// change-down check and command, trade moves, the order book's edited line
// and the remaining quantity before a change.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tests/Source/Orders/dispatch/DispatchWorld.h"
#include "tests/support/PriceFeed.h"

#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

// Lots go in through the server and item manager of the price feed fixture, while each case builds
// a World of its own. Lots therefore last for the whole test, and orders for one case only.
class WorkOrders : public testsupport::PriceFeed
{
protected:
    // The item is fetched before the image is sent, so that the wait has something to watch, and
    // the lot counts as set once field 24 reads back as the same text. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    void StaticLot(const QString &symbol, const QString &lot)
    {
        TsubItem *item = mgr->SymbolOfStatic(symbol);
        server.Send(("image|" + symbol + "_STATICIMAGE|24|" + lot + "|").toUtf8());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(24) == lot; })) << symbol.toStdString();
    }
};

TEST_F(WorkOrders, TheOddLotOfAWorkOrderIsOfferedAsASlice)
{
    struct Case {
        const char *symbol;
        const char *lot; // nullptr: no static data
        int quantity;
        bool parent;     // out in child work orders, else filled and queued
        int slice;       // 0: none offered
    };
    // Every case has 1000 already out or filled and queued, and the slice is what is left over
    // modulo the lot. With 1050 and a lot of 100, 50 is left and 50 is offered; with 1300, 300 is
    // three whole lots and nothing is offered; with a lot of 30, 50 leaves 20. A quantity below
    // 1000, or a lot that is absent, zero or not a number, offers none.
    const Case cases[] = {
        {"00005", "100", 1050, false, 50},
        {"00005", "100", 1050, true, 50},
        {"00005", "100", 1300, false, 0},
        {"00005", "100", 1000, false, 0},
        {"00005", "100", 950, false, 0},
        {"00006", "abc", 1050, false, 0},
        {"00007", "0", 1050, false, 0},
        {"00008", nullptr, 1050, false, 0},
        {"00009", "30", 1050, true, 20},
    };
    // A symbol already known to the manager is not sent again, since 00005 stands in several
    // cases. The null lot is passed over so that 00008 stays without static data.
    for (const Case &k : cases)
        if (k.lot && !mgr->FindItem(QString::fromLatin1(k.symbol)))
            StaticLot(QString::fromLatin1(k.symbol), QString::fromLatin1(k.lot));
    for (const Case &k : cases) {
        World w;
        TtolvOrder *o = w.Add("W1", 1, 0x1 | (k.parent ? 0x10000000 : 0));
        o->Symbol = QString::fromLatin1(k.symbol);
        o->Quantity = k.quantity;
        if (k.parent) {
            for (const char *number : {"C1", "C2"}) {
                // Two children of 500, tied to W1 through BasketID, make up the same 1000 that the
                // other branch reaches with 400 filled and 600 queued.
                auto child = actiontest::MakeOrder(number, "AC1", 0, 500);
                child->Status = 1;
                child->OrderFlags2 = 0x20000000;
                child->BasketID = "W1";
                w.store.AddOrder(std::move(child));
            }
        } else {
            o->FillQty = 400;
            o->QueueQty = 600;
        }
        // The result is not clamped at zero: a quantity of 950 gives -50.
        ASSERT_EQ(TOrderActionControl::GetWorkOrderSilceQty(o), k.quantity - 1000) << k.symbol;
        TtolvOrder *seen = nullptr;
        // The slice must repeat the work order's fields and flags, with 0x4000000 added and the
        // odd lot as its quantity. The pointer kept in seen is only compared with null later, so
        // nothing depends on the slice outliving the call.
        w.control->OnSliceWorkOrder.Set(&w, [&](void *sender, TtolvOrder *slice) {
            EXPECT_EQ(sender, w.control.get());
            EXPECT_EQ(slice->TolvOrderNo, "W1");
            EXPECT_EQ(slice->Symbol, QString::fromLatin1(k.symbol));
            EXPECT_EQ(slice->Side, 0);
            EXPECT_EQ(slice->Price, 45.5);
            EXPECT_EQ(slice->Quantity, k.slice);
            EXPECT_EQ(slice->OrderFlags2, o->OrderFlags2 | 0x4000000);
            EXPECT_EQ(slice->Exch, "SEHK");
            EXPECT_EQ(slice->Account, "AC1");
            seen = slice;
            return true;
        });
        EXPECT_EQ(w.control->WorkOddLot(o), k.slice > 0) << k.symbol << ' ' << k.quantity;
        EXPECT_EQ(seen != nullptr, k.slice > 0) << k.symbol << ' ' << k.quantity;
        // Offering a slice goes to the handler alone; no line is sent for it.
        EXPECT_TRUE(w.lines.isEmpty());
        // Code 69 is offered while a slice quantity is left, and slices.
        if (k.quantity > 1000) {
            // Cleared so that the direct call above cannot satisfy the check below. The action
            // returns true even for 1300, where no slice results.
            seen = nullptr;
            EXPECT_TRUE(w.control->OnActionTaken(nullptr, "W1", 69));
            EXPECT_EQ(seen != nullptr, k.slice > 0) << k.symbol;
        }
    }
}

TEST(ChangeDown, CodesSendTheDirection)
{
    struct Case {
        int code;
        const char *desk;
        const char *line;
    };
    // Code 76 sends 1 after tag 5 and code 77 sends -1. A DESK setting puts 488 and its value
    // ahead of the closing 191 pair, and an empty one leaves the pair out.
    const Case cases[] = {
        {76, "", "completeManualChange|6|P1|5|1|13|alice|33|09:30:15|400|I|191|S1|"},
        {77, "", "completeManualChange|6|P1|5|-1|13|alice|33|09:30:15|400|I|191|S1|"},
        {77, "D1", "completeManualChange|6|P1|5|-1|13|alice|33|09:30:15|400|I|488|D1|191|S1|"},
    };
    for (const Case &k : cases) {
        World w(kAllRights, {{"DESK", QString::fromLatin1(k.desk)}});
        TtolvOrder *parent = w.Add("P1", 1, 0x40000000 | 0x10000000);
        // The child's quantity is set against this option: equal to its 500 for code 76, and above
        // it, at 600, for code 77.
        ASSERT_TRUE(parent->SetOption("xq", "500"));
        auto child = actiontest::MakeOrder("C1", "AC1", 0, k.code == 76 ? 500 : 600);
        child->Status = 1;
        child->OrderFlags2 = 0x20000000;
        child->BasketID = "P1";
        w.store.AddOrder(std::move(child));
        EXPECT_TRUE(w.control->OnActionTaken(nullptr, "P1", k.code));
        EXPECT_EQ(w.lines, QStringList{QString::fromLatin1(k.line)});
        // The order's own status is the server's to change.
        EXPECT_EQ(parent->Status, 1);
    }
    World w;
    TtolvOrder *o = w.Add("N1", 1);
    // Called directly with 5, which is neither 76 nor 77, the command still goes out, with 0 as
    // its direction.
    EXPECT_TRUE(w.control->ChangeDownOrder(nullptr, o, 5));
    EXPECT_EQ(w.lines, QStringList{"completeManualChange|6|N1|5|0|13|alice|33|09:30:15|400|I|191|S1|"});
}

TEST(ChangeDown, ADealersWorkOrderIsNotChangedBelowItsQuantityOut)
{
    struct Case {
        const char *name;
        const char *source;
        qint32 flags489;
        int changedTo;
        bool warn;
        bool passes;
    };
    // The two children of 300 put 600 out, so 500 is refused and exactly 600 passes. The limit
    // holds only where the source is D and the 0x10000000 flag is set; changing either one lets
    // 500 through.
    const Case cases[] = {
        {"below, warned", "D", 0x10000000, 500, true, false},
        {"below, not warned", "D", 0x10000000, 500, false, false},
        {"at the quantity out", "D", 0x10000000, 600, true, true},
        {"above", "D", 0x10000000, 700, true, true},
        {"entered by the client", "I", 0x10000000, 500, true, true},
        {"not a parent", "D", 0x1, 500, true, true},
    };
    for (const Case &k : cases) {
        // The setting decides only whether the message box appears; with N the change to 500 is
        // still refused, silently.
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ConfirmationChangeOrd", k.warn ? "Y" : "N");
        World w;
        TtolvOrder *stored = w.Add("P1", 1, k.flags489);
        stored->OrderSource = QString::fromLatin1(k.source);
        for (const char *number : {"C1", "C2"}) {
            auto child = actiontest::MakeOrder(number, "AC1", 0, 300);
            child->Status = 2;
            child->OrderFlags2 = 0x20000000;
            child->BasketID = "P1";
            w.store.AddOrder(std::move(child));
        }
        // This order shares just its number with the stored one, which alone was given the source,
        // flags and children that the check depends on.
        auto changed = actiontest::MakeOrder("P1", "AC1", 0, k.changedTo);
        EXPECT_EQ(w.control->ChangeDownChecking(changed.get()), k.passes) << k.name;
        if (!k.passes && k.warn) {
            ASSERT_EQ(w.boxes.size(), 1) << k.name;
            EXPECT_EQ(w.boxes[0].text, "Change failed,minimum quantity:600");
            EXPECT_EQ(w.boxes[0].type, platform::MsgDlgType::Warning);
        } else {
            EXPECT_TRUE(w.boxes.isEmpty()) << k.name;
        }
    }
    // The configuration manager is a singleton that outlives the test, so the last case's Y is
    // blanked for whatever runs next.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ConfirmationChangeOrd", "");
    // An order the store does not hold passes.
    World w;
    auto unknown = actiontest::MakeOrder("P9", "AC1", 0, 1);
    EXPECT_TRUE(w.control->ChangeDownChecking(unknown.get()));
}

TEST(TradeMove, GoesUnderTheStoredOrdersUser)
{
    World w;
    w.Add("N1", 2)->User = "bob";
    EXPECT_TRUE(w.control->TradeMovement("TRD7", "N1"));
    // Tag 13 carries bob, the stored order's user, where the other commands in these tests carry
    // alice.
    EXPECT_EQ(w.lines, QStringList{"trdMove|15|TRD7|6|N1|13|bob|191|S1|"});
    // An order the store does not hold: nothing to file it under.
    w.lines.clear();
    EXPECT_FALSE(w.control->TradeMovement("TRD7", "N9"));
    EXPECT_TRUE(w.lines.isEmpty());
    EXPECT_TRUE(w.log.Contains("Trade TRD7 not moved: order N9 is not in the order list"));
    // A reference that would split the line.
    EXPECT_FALSE(w.control->TradeMovement("TRD7|5|4", "N1"));
    EXPECT_TRUE(w.lines.isEmpty());
}

TEST(EditedLine, OnlyOneOrderCommandLineGoesOut)
{
    struct Case {
        const char *line;
        bool sent;
    };
    // The command word must match whole, so cancelAll fails although it begins with cancel, and a
    // direct line needs both an exchange and an accepted command. A line break is refused because
    // a second command could follow it; an escaped comma is fine.
    const Case cases[] = {
        {"schange|6|N1|188|hello&#44;world|", true},
        {"schange|6|N1|485|InvestorID|486|INV 7|", true},
        {"cancel|6|N1|", true},
        {"direct|SEHK|cancel|7|E1|", true},
        {"direct|SEHK|orderdepth|0|5|", true},
        {"schange|6|N1|188|a\r\ncancel|6|N2|", false},
        {"schange|6|N1|188|a\ncancel|6|N2|", false},
        {"ORD|cancel|6|N1|", false},
        {"cancelAll|6|N1|", false},
        {"BANK|10|AC1|", false},
        {"direct||cancel|7|E1|", false},
        {"direct|SEHK|activate|7|E1|", false},
        {"", false},
    };
    for (const Case &k : cases) {
        World w;
        const QString line = QString::fromLatin1(k.line);
        EXPECT_EQ(w.control->EdtMsg(nullptr, line), k.sent) << k.line;
        if (k.sent) {
            ASSERT_EQ(w.lines.size(), 1) << k.line;
            // The text goes out unaltered, with only the 191 pair appended.
            EXPECT_EQ(w.lines[0], line + "191|S1|");
        } else {
            EXPECT_TRUE(w.lines.isEmpty()) << k.line;
            EXPECT_TRUE(w.log.Contains("Edited line refused")) << k.line;
        }
    }
}

TEST(RemainingBeforeChange, IsTheStoredOrders)
{
    World w;
    // N1 and N2 differ only in status, yet N1 has 700 remaining and N2, at status 4, has 0.
    w.Add("N1", 2, 0, 300);
    w.Add("N2", 4, 0, 300);
    // The quantity of 5 is a decoy: an answer of 700 can only come from the stored order, found by
    // number. A number the store does not hold gives 0.
    auto asked = actiontest::MakeOrder("N1", "AC1", 0, 5);
    EXPECT_EQ(w.control->getRemainQtyB4Changing(asked.get()), 700);
    asked->TolvOrderNo = "N2";
    EXPECT_EQ(w.control->getRemainQtyB4Changing(asked.get()), 0);
    asked->TolvOrderNo = "N9";
    EXPECT_EQ(w.control->getRemainQtyB4Changing(asked.get()), 0);
}

} // namespace
