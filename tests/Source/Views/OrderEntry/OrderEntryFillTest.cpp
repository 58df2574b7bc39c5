// The order entry window filled from outside: open parameters (the close
// modes of the position window), copied orders, amendments through the
// change-order form, and the saved layout data.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TPositionCloseActions.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/Orders/TRv7QTXChangeOrderForm.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// The full list, for tests where a lacking right must not change the outcome. The copy table also
// passes a shorter list, under which a bracket leaves the window on Market Order.
const QStringList kAllRights = {"OELO", "OEStop", "OETrailStop", "OETrace", "ORDClosePosition"};

QCheckBox *Box(QWidget &frame, const char *name)
{
    return Child<QCheckBox>(frame, name);
}

QRadioButton *Side(QWidget &frame, const char *name)
{
    return Child<QRadioButton>(frame, name);
}

// Plain QWidget access is enough for the enabled and hidden checks, so one loop can cover buttons,
// radio buttons and check boxes by name.
QWidget *Widget(QWidget &frame, const char *name)
{
    return Child<QWidget>(frame, name);
}

// Each row is one comma text handed to SetupParam. The window is then activated, deactivated and
// activated again before its fields are compared, so a row states what survives a return to the
// window and not just what the parameters set at first.
TEST(OrderEntryParams, CloseAndOpenModes)
{
    struct Case {
        const char *params;
        QStringList types; // empty: the default list
        const char *type;
        int side; // checked side, -1 none
        // The other side is sell when side is 0 and buy otherwise. The close rows expect it
        // disabled, so a close cannot be turned round by hand.
        bool otherSideEnabled;
        // Only BtnOpen varies between the rows; BtnClose is expected to be shown in each of them
        // and so has no column.
        bool openShown, locked;
        const char *caption;
        int closeMode, openMode;
        // A close with Qty=4 expects 4 although the symbol allows 1000. A close without Qty
        // expects the symbol's 1000, and a row without a symbol expects 0.
        int maxValue; // after activation
        int quantityWidth;
        const char *symbol;
    };
    // This list and the next differ only in their last entry, the type that belongs to the close
    // mode: Close Reverse for mode 3, Trail Close for mode 4.
    const QStringList reverse = {"Market Order", "Limit Order", "Stop Close", "Trail Stop", "Close Reverse"};
    const QStringList trail = {"Market Order", "Limit Order", "Stop Close", "Trail Stop", "Trail Close"};
    // In these texts OrderType chooses the side, not the type: 0 checks buy and 1 checks sell. The
    // type follows from CloseMode, so CloseMode=2 gives Stop Close. OpenClose=3 turns the caption
    // into Force Close. The fifth row quotes the whole pair, which keeps the comma inside the
    // symbol A,B. The last row shows the fallbacks: modes that are not numbers count as 0, and
    // OrderType=2 leaves buy checked.
    const Case cases[] = {
        {"Symbol=HSIZ6,Account=AC1,Qty=4,CloseMode=3,OrderType=1", reverse, "Close Reverse", 1, false, false, true,
         "Close Position", 3, 0, 4, 250, "HSIZ6"},
        {"Symbol=HSIZ6,Account=AC1,CloseMode=2,Qty=500,OrderType=0", {}, "Stop Close", 0, false, false, true,
         "Close Position", 2, 0, 500, 250, "HSIZ6"},
        {"Symbol=HSIZ6,Account=AC1,CloseMode=1,OpenClose=3,OrderType=1,Qty=2", {}, "Market Order", 1, false, false,
         true, "Force Close", 1, 0, 2, 250, "HSIZ6"},
        {"Symbol=HSIZ6,CloseMode=4,OrderType=0", trail, "Trail Close", 0, false, false, true, "Close Position", 4, 0,
         1000, 250, "HSIZ6"},
        {"\"Symbol=A,B\"", {}, "Market Order", 0, true, true, false, "", 0, 0, 1000, 180, "A,B"},
        {"Symbol=HSIZ6,OpenMode=2,OrderType=1", {}, "Market Order", 1, true, true, false, "", 0, 2, 1000, 180,
         "HSIZ6"},
        {"OpenMode=2,OrderType=0", {}, "Market Order", 0, true, true, false, "", 0, 2, 0, 180, ""},
        {"Symbol=HSIZ6,CloseMode=x,OpenMode=y,OrderType=2", {}, "Market Order", 0, true, true, false, "", 0, 0, 1000,
         180, "HSIZ6"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.params);
        // The symbol's own maximum is 1000: it comes again on each activation.
        World world(cmAEMode, {{"MaxLotSize", "1000"}});
        world.Entitle(kAllRights);
        // The row with the quoted text needs a market item under a symbol that itself contains a
        // comma.
        world.market.Item("A,B", {{1, "9"}, {2, "10"}, {20, "HKFE"}, {22, "2"}});
        auto frame = world.Open();
        QString caption;
        // The handler writes to a local by reference and is registered under the world's address,
        // the key that Clear needs at the end of the loop.
        frame->OnCaptionReset.Set(&world, [&](TFrameRv7Base *, const QString &text) { caption = text; });
        frame->SetupParam({QString::fromUtf8(k.params)});
        frame->ProcessActivateEvent(nullptr);
        frame->ProcessDeactivateEvent(nullptr);
        // The second activation is the point of the sequence: the symbol's maximum of 1000 arrives
        // again, and a close opened with Qty=4 must still have 4 as its limit afterwards.
        frame->ProcessActivateEvent(nullptr);
        EXPECT_EQ(frame->SymbolEdit->currentText(), k.symbol);
        EXPECT_EQ(frame->OrderType(), k.type);
        // An empty list in the row stands for what the static EntitledOrderTypes returns, which
        // makes the expectation follow the rights given above instead of a copied list.
        const QStringList types = k.types.isEmpty() ? TRv7QTXEntryFrm::EntitledOrderTypes() : k.types;
        EXPECT_EQ(frame->cbxOrderType->InternalNames(), types);
        QRadioButton *buy = Side(*frame, "rbBuy");
        QRadioButton *sell = Side(*frame, "rbSell");
        EXPECT_EQ(buy->isChecked(), k.side == 0);
        EXPECT_EQ(sell->isChecked(), k.side == 1);
        EXPECT_EQ(frame->FSide, k.side);
        EXPECT_EQ((k.side == 0 ? sell : buy)->isEnabled(), k.otherSideEnabled);
        // isHidden tells whether the button itself was hidden. isVisible would also be false
        // whenever the window is not on screen.
        EXPECT_EQ(!Widget(*frame, "BtnOpen")->isHidden(), k.openShown);
        EXPECT_FALSE(Widget(*frame, "BtnClose")->isHidden());
        // The casts give the braced list a single element type; without them the mixed widget
        // pointers would not compile. All six widgets follow the one locked flag.
        for (QWidget *w : {static_cast<QWidget *>(frame->edtAcct), static_cast<QWidget *>(frame->SymbolEdit),
                           static_cast<QWidget *>(frame->cbxOrderType), Widget(*frame, "chkAcct"),
                           Widget(*frame, "chkSymbol"), Widget(*frame, "cbType")})
            EXPECT_EQ(w->isEnabled(), !k.locked) << w->objectName().toStdString();
        EXPECT_EQ(caption, k.caption);
        EXPECT_EQ(frame->FCloseMode, k.closeMode);
        EXPECT_EQ(frame->FOpenMode, k.openMode);
        EXPECT_EQ(frame->edtQty->MaxValue, k.maxValue);
        EXPECT_EQ(frame->edtQty->width(), k.quantityWidth);
        // Locals go in reverse order, so caption is destroyed before the frame. Clearing the
        // handler first keeps a late caption change from writing to a dead string.
        frame->OnCaptionReset.Clear(&world);
    }
}

// A close never sends more than the position it was opened for, however
// the field was typed.
TEST(OrderEntryParams, TheCloseQuantityStaysTheCap)
{
    // The symbol's own limit of 1000 lies above both 800 and 900, so only the position's quantity
    // of 5 can bring the values down.
    World world(cmAEMode, {{"MaxLotSize", "1000"}});
    world.Entitle(kAllRights);
    auto frame = world.OpenRecorded();
    frame->SetupParam({"Symbol=HSIZ6,Account=AC1,CloseMode=1,Qty=5,OrderType=1"});
    frame->ProcessActivateEvent(nullptr);
    // setText puts in the text as typing would, without going through SetValue. DoGetQty must
    // therefore apply the limit when it reads the field.
    frame->edtQty->setText("800");
    EXPECT_EQ(frame->DoGetQty(), 5);
    frame->edtQty->SetValue(900);
    EXPECT_EQ(frame->edtQty->GetValue(), 5);
    frame->BtnCloseClick();
    // ASSERT stops the test here, because indexing an empty list in the next lines would be
    // invalid.
    ASSERT_EQ(world.handed.size(), 1);
    EXPECT_EQ(world.handed[0].quantity, 5);
    EXPECT_EQ(world.handed[0].side, 1);
    // The order carries the close mode as text, while the window keeps it as a number in
    // FCloseMode.
    EXPECT_EQ(world.handed[0].closeMode, "1");
}

// Checks both ends of one text: EntryParams writes it from a closing order and SetupParam reads it
// back. A key renamed on one side only shows up here as a missing field or a wrong type.
TEST(OrderEntryParams, WhatThePositionWindowSends)
{
    struct Case {
        int closeMode;
        const char *type;
    };
    const Case cases[] = {{TPositionCloseActions::kCloseModeStop, "Stop Close"},
                          {TPositionCloseActions::kCloseModeReverse, "Close Reverse"},
                          {TPositionCloseActions::kCloseModeTrailStop, "Trail Close"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.closeMode);
        World world(cmAEMode);
        world.Entitle(kAllRights);
        TtolvOrder close;
        close.Symbol = "HSIZ6";
        close.Account = "AC1";
        close.Side = 1;
        close.Quantity = 3;
        auto frame = world.Open();
        frame->SetupParam({TPositionCloseActions::EntryParams(close, k.closeMode)});
        EXPECT_EQ(frame->FCloseMode, k.closeMode);
        EXPECT_EQ(frame->OrderType(), k.type);
        EXPECT_EQ(frame->DoGetSymbol(), "HSIZ6");
        EXPECT_EQ(frame->DoGetAccount(), "AC1");
        EXPECT_EQ(frame->DoGetQty(), 3);
        // The window is not activated in this test, so the limit of 3 has to be in place as soon
        // as SetupParam returns.
        EXPECT_EQ(frame->edtQty->MaxValue, 3);
        EXPECT_TRUE(Side(*frame, "rbSell")->isChecked());
        EXPECT_FALSE(Side(*frame, "rbBuy")->isEnabled());
    }
}

// A window opened with a close or open mode has one purpose, so DoClearOrder asks its owner to
// close it and leaves the symbol in place. A window opened with only a symbol stays open and is
// emptied.
TEST(OrderEntryParams, AClosingWindowClosesWhenCleared)
{
    World world(cmAEMode);
    for (const char *params : {"Symbol=HSIZ6,CloseMode=1,OrderType=0", "Symbol=HSIZ6,OpenMode=1,OrderType=0",
                               "Symbol=HSIZ6"}) {
        SCOPED_TRACE(params);
        auto frame = world.Open();
        int closed = 0;
        frame->OnFrameClose.Set(&world, [&](TFrameRv7Base *) { ++closed; });
        frame->SetupParam({params});
        frame->DoClearOrder();
        // The word Mode occurs in both CloseMode and OpenMode and not in the third text, so it
        // separates the two kinds of window.
        const bool closing = QString::fromLatin1(params).contains("Mode");
        EXPECT_EQ(closed, closing ? 1 : 0);
        EXPECT_EQ(frame->DoGetSymbol().isEmpty(), !closing);
        frame->OnFrameClose.Clear(&world);
    }
}

// --- copied orders

std::unique_ptr<TtolvOrder> Copied(const char *symbol, int side, int quantity, double price)
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = "C1";
    o->Symbol = symbol;
    o->Account = "AC1";
    o->Side = side;
    o->Quantity = quantity;
    o->Price = price;
    // EXPECT is needed here because ASSERT returns without a value, which does not compile in a
    // function that returns an order.
    EXPECT_TRUE(o->SetOption("CopyStyle", "FullCopy"));
    return o;
}

// Builds one leg of a group. The side is not set here, so callers that depend on it assign it
// themselves. In flags3 the tests use 0x80000 for a gain leg, 0x100000 for a loss leg and
// 0x500000, which is 0x400000 plus the loss bit, for a trailing loss leg.
std::unique_ptr<TtolvOrder> Member(const char *number, qint32 flags3, double price, const char *text, int status = 1)
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = number;
    o->Symbol = "REF";
    o->Account = "AC1";
    o->OrderFlags3 = flags3;
    o->Price = price;
    o->AlgoCommand = text;
    o->Status = status;
    o->Grouped = true;
    return o;
}

// Each row builds an order, copies it into a fresh window and compares the fields the copy can
// reach. Symbol and side are checked for every row outside the table, even for a type that is not
// taken over.
TEST(OrderEntryCopy, WhatACopyFills)
{
    struct Result {
        // A row lists values only up to the last one it cares about. The rest stay zero or off and
        // are still compared, so a copy that fills too much fails as well.
        QString type;
        double price = 0, gain = 0, loss = 0, trail = 0, tolerance = 0;
        bool gainOn = false, lossOn = false, percent = false, toleranceOn = false;
    };
    struct Case {
        const char *what;
        QStringList rights;
        // The vector is filled by reference and belongs to the loop, so the legs live on after
        // make returns while the group head holds only raw pointers to them.
        std::function<std::unique_ptr<TtolvOrder>(std::vector<std::unique_ptr<TtolvOrder>> &)> make;
        Result expected;
    };
    // Call this after the members are in place: it links just the legs found in the vector at that
    // moment. The head has price 0, so a price seen in the window comes from a leg.
    const auto group = [](std::vector<std::unique_ptr<TtolvOrder>> &members, const char *text) {
        auto head = Copied("REF", 0, 3, 0);
        head->GroupMark = true;
        head->AlgoCommand = text;
        for (auto &m : members)
            head->AddGroupSubOrder(m.get());
        return head;
    };
    const Case cases[] = {
        {"a main leg and a trailing loss leg one after the other", kAllRights,
         [&](auto &members) {
             // The main leg supplies the entry price of 99, and the second leg in sequence
             // supplies the closing part.
             members.push_back(Member("M", 0, 99, "OAO:OAOGroup=G1,SEQ=1"));
             // The leg's own price is 0, so the loss of 98.5 can only come from STOPLOSS in the
             // text. TRAIL fills the step with 0.4, IsPercent checks the percentage box, and TOLER
             // sets 0.3 and checks its box.
             members.push_back(Member("L", 0x500000, 0,
                                      "OAO:OAOGroup=G1,SEQ=2;TRAILSTOP:STOPLOSS=98.5,TRAIL=0.4,IsPercent=True,"
                                      "TOLER=0.3"));
             return group(members, "OAO:OAOGroup=G1,SEQ=1");
         },
         {"Trail Stop", 99, 0, 98.5, 0.4, 0.3, false, true, true, true}},
        {"a bracket without one-after-other, no right to close", {"OELO", "OEStop"},
         [&](auto &members) {
             // The same legs as in the next row but with fewer rights: the window stays on Market
             // Order, and neither the gain nor the loss box is filled.
             members.push_back(Member("GN", 0x80000, 101, "OCO:OCOGroup=G2"));
             members.push_back(Member("LS", 0x100000, 99, "OCO:OCOGroup=G2"));
             return group(members, "OCO:OCOGroup=G2");
         },
         {"Market Order"}},
        {"a bracket without one-after-other", kAllRights,
         [&](auto &members) {
             // There is no entry leg, so the price field stays 0. The two legs land in the gain
             // field as 101 and in the loss field as 99, under Stop Close.
             members.push_back(Member("GN", 0x80000, 101, "OCO:OCOGroup=G2"));
             members.push_back(Member("LS", 0x100000, 99, "OCO:OCOGroup=G2"));
             return group(members, "OCO:OCOGroup=G2");
         },
         {"Stop Close", 0, 101, 99, 0, 0, true, true}},
        {"a lone gain leg", kAllRights,
         [](auto &) {
             // The order's price of 101.5 goes to the gain field and not to the price field,
             // because the flag marks it as a gain leg.
             auto o = Copied("REF", 1, 2, 101.5);
             o->OrderFlags3 = 0x80000;
             return o;
         },
         {"Stop Close", 0, 101.5, 0, 0, 0, true}},
        {"a lone trailing loss leg", kAllRights,
         [](auto &) {
             auto o = Copied("REF", 1, 2, 0);
             o->OrderFlags3 = 0x500000;
             o->AlgoCommand = "TRAILSTOP:STOPLOSS=97,TRAIL=0.5,IsPercent=False,TOLER=0.2";
             return o;
         },
         {"Trail Close", 0, 0, 97, 0.5, 0.2, false, true}},
        {"a trace order", kAllRights,
         [](auto &) {
             auto o = Copied("REF", 0, 2, 0);
             o->OrderFlags3 = 0x1000000;
             // TRIGGER ends up in the price field as 100.7, and TOLER fills the tolerance and
             // checks its box. ACTMODE and EXEPRICE are not compared by this table.
             o->AlgoCommand = "TRACE:ACTMODE=UP,TRIGGER=100.7,EXEPRICE=ASK,TOLER=0.4";
             return o;
         },
         {"Trace", 100.7, 0, 0, 0, 0.4, false, false, false, true}},
        {"a market order", kAllRights,
         [](auto &) {
             auto o = Copied("REF", 0, 2, 0);
             // The flag makes this a market order. The limit row below leaves OrderFlags alone and
             // is told apart by that.
             o->OrderFlags = 0x101;
             return o;
         },
         {"Market Order"}},
        {"a limit order", kAllRights, [](auto &) { return Copied("REF", 0, 2, 99.6); }, {"Limit Order", 99.6}},
        {"a type that is not copied", kAllRights,
         [](auto &) {
             // The order has a price of 99.6, yet the row expects 0 in the price field: with this
             // type neither the type nor the price is taken over.
             auto o = Copied("REF", 0, 2, 99.6);
             o->OrderFlags = 0x40000;
             return o;
         },
         {"Trace"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        world.Entitle(k.rights);
        world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
        auto frame = world.Open();
        // The row for a type that is not copied starts on Trace, so that keeping the old type can
        // be told from falling back to Market Order. The choice hangs on the row's description, so
        // rewording that text changes the test.
        frame->SetOrderType(QString(k.what).contains("not copied") ? "Trace" : "Market Order");
        // Declared before the order so that it is destroyed after it; the group head points into
        // these legs.
        std::vector<std::unique_ptr<TtolvOrder>> members;
        auto order = k.make(members);
        frame->DoCopyOrder(order.get());
        const Result &e = k.expected;
        EXPECT_EQ(frame->OrderType(), e.type);
        EXPECT_DOUBLE_EQ(frame->edtprice->GetValue(), e.price);
        EXPECT_EQ(Box(*frame, "cbGain")->isChecked(), e.gainOn);
        EXPECT_EQ(Box(*frame, "cbLoss")->isChecked(), e.lossOn);
        EXPECT_DOUBLE_EQ(frame->edtGain->GetValue(), e.gain);
        EXPECT_DOUBLE_EQ(frame->edtLoss->GetValue(), e.loss);
        EXPECT_DOUBLE_EQ(frame->edtTrailStep->GetValue(), e.trail);
        EXPECT_EQ(Box(*frame, "cbPercentage")->isChecked(), e.percent);
        EXPECT_EQ(Box(*frame, "cbMaxTick")->isChecked(), e.toleranceOn);
        EXPECT_DOUBLE_EQ(frame->edtTick->GetValue(), e.tolerance);
        EXPECT_EQ(frame->DoGetSymbol(), "REF");
        EXPECT_EQ(frame->FSide, order->Side);
    }
}

// Here the question is whether a window accepts a copy and what it keeps. Each setUp changes the
// window, the order or both just before DoCopyOrder runs.
TEST(OrderEntryCopy, WhoTakesACopy)
{
    struct Case {
        const char *what;
        std::function<void(TRv7QTXEntryFrm &, TtolvOrder &)> setUp;
        const char *symbol, *account;
        int quantity;
        const char *type;
    };
    const Case cases[] = {
        {"not to be copied (490 = 1)", [](TRv7QTXEntryFrm &, TtolvOrder &o) { o.OrderFlags3 = 1; }, "", "", 0,
         "Market Order"},
        {"from the order book: cleared first",
         [](TRv7QTXEntryFrm &f, TtolvOrder &o) {
             // The window is filled first so that clearing can be seen: AC2, the quantity 7 and
             // Limit Order all have to go. The order then brings no account and no quantity, which
             // leaves an empty account and a quantity of 1.
             Fill(f, "AC2", "HSIZ6", 7, 1);
             f.SetOrderType("Limit Order");
             // A failed ASSERT leaves only this lambda. The rest of the set-up is skipped and the
             // copy still runs.
             ASSERT_TRUE(o.SetOption("CopySource", "OrderBook"));
             o.Quantity = 0;
             o.Account.clear();
         },
         "00005", "", 1, "Market Order"},
        {"not cleared otherwise",
         [](TRv7QTXEntryFrm &f, TtolvOrder &o) {
             // The same start and the same order as in the row above, but without the CopySource
             // option. The symbol is replaced, while an empty account and a zero quantity do not
             // overwrite AC2 and 7, and the type stays too.
             Fill(f, "AC2", "HSIZ6", 7, 1);
             f.SetOrderType("Limit Order");
             o.Quantity = 0;
             o.Account.clear();
         },
         "00005", "AC2", 7, "Limit Order"},
        {"a hedge window keeps its account", [](TRv7QTXEntryFrm &f, TtolvOrder &) { f.FHedgeEntry = true; }, "00005",
         "", 4, "Market Order"},
        {"a closing window takes nothing",
         [](TRv7QTXEntryFrm &f, TtolvOrder &) { f.SetupParam({"CloseMode=1"}); }, "", "", 0, "Market Order"},
        {"a fixed quantity stays",
         [](TRv7QTXEntryFrm &f, TtolvOrder &) {
             // The fixed 9 must win over the order's 4, while symbol and account are still taken.
             f.edtQty->SetValue(9);
             Box(f, "cbQty")->setChecked(true);
         },
         "00005", "AC1", 9, "Market Order"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        world.Entitle(kAllRights);
        auto frame = world.Open();
        TtolvOrder order;
        order.Symbol = "00005";
        order.Account = "AC1";
        order.Side = 0;
        order.Quantity = 4;
        k.setUp(*frame, order);
        frame->DoCopyOrder(&order);
        EXPECT_EQ(frame->SymbolEdit->currentText(), k.symbol);
        EXPECT_EQ(frame->edtAcct->text(), k.account);
        EXPECT_EQ(frame->edtQty->GetValue(), k.quantity);
        EXPECT_EQ(frame->OrderType(), k.type);
    }
}

// With CopyToLastEntry set to y, a copy sent over the event bus reaches one window; with n it
// reaches both.
TEST(OrderEntryCopy, OnlyTheLastActiveWindowWhenAsked)
{
    for (const char *toLast : {"y", "n"}) {
        SCOPED_TRACE(toLast);
        World world(cmAEMode, {{"CopyToLastEntry", toLast}});
        auto first = world.Open();
        auto second = world.Open();
        // The windows are activated in the opposite order to their opening. The first one opened
        // is the last one active, so a rule based on opening order would fail here.
        second->ProcessActivateEvent(nullptr);
        first->ProcessActivateEvent(nullptr);
        TtolvOrder order;
        order.Symbol = "00005";
        order.Side = 1;
        order.Quantity = 3;
        TRv7EventMgr::GetInstance()->DispatchCopyOrder(nullptr, &order);
        EXPECT_EQ(first->DoGetSymbol(), "00005");
        EXPECT_EQ(second->DoGetSymbol().isEmpty(), QString(toLast) == "y");
    }
}

// Instructions are separated by semicolons and their settings by commas. The settings of all
// instructions end up in one flat map, as unconverted text, and the word before the colon is
// dropped, so OAO is not a key.
TEST(OrderEntryCopy, InstructionTexts)
{
    const auto v = TRv7QTXEntryFrm::InstructionValues(
        "OAO:OAOGroup=G1,SEQ=1;OCO:OCOGroup=G2;TRAILSTOP:STOPGAIN=12.5,TRAIL=0.5,IsPercent=True,TOLER=0.2");
    EXPECT_EQ(v.value("OAOGroup"), "G1");
    EXPECT_EQ(v.value("SEQ"), "1");
    EXPECT_EQ(v.value("OCOGroup"), "G2");
    EXPECT_EQ(v.value("STOPGAIN"), "12.5");
    EXPECT_EQ(v.value("TRAIL"), "0.5");
    EXPECT_EQ(v.value("IsPercent"), "True");
    EXPECT_EQ(v.value("TOLER"), "0.2");
    EXPECT_FALSE(v.contains("OAO"));
    EXPECT_TRUE(TRv7QTXEntryFrm::InstructionValues("").isEmpty());
}

// --- amending

// The registry's "QTXEntry", which the change form clones.
void RegisterEntry()
{
    // The registry is a singleton that outlives a single test, so the entry is looked up first and
    // registered just once however many tests ask for it.
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    if (!registry->GetFunctionByName("QTXEntry"))
        registry->RegisterFrame(5, std::make_unique<TRv7QTXEntryFrm>());
}

// A world with an order store behind the main control, which the change form needs for sending an
// amendment. It turns off the confirmation question unless a test passes settings of its own.
struct AmendWorld : World {
    TTOLVOrderList store;
    // Passed settings replace the default instead of adding to it. A test that sets something else
    // and wants no question has to repeat ConfirmationChangeOrd=n.
    explicit AmendWorld(Settings extra = {{"ConfirmationChangeOrd", "n"}}) : World(cmAEMode, std::move(extra))
    {
        RegisterEntry();
        Entitle(kAllRights);
        market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
        c.control.OrderList = &store;
    }
    // The store is a member and is destroyed before the World base. Without this reset the control
    // would hold a dangling pointer while the base is torn down.
    ~AmendWorld() { c.control.OrderList = nullptr; }
    // The store takes ownership, and the pointer that comes back is good only while the store
    // keeps the order.
    TtolvOrder *Stored(std::unique_ptr<TtolvOrder> order) { return store.AddOrder(std::move(order)); }
    QStringList Lines() const
    {
        QStringList lines;
        for (const auto &s : c.sent)
            lines << QString::fromLatin1(s.line);
        return lines;
    }
};

// A buy of 3 at 99.8 with status 1, the starting point for the amendments. Bracket uses it as the
// group head as well, so its price and quantity also appear in the group expectations.
std::unique_ptr<TtolvOrder> PendingLimit(const char *number)
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = number;
    o->Symbol = "REF";
    o->Account = "AC1";
    o->Side = 0;
    o->Quantity = 3;
    o->Price = 99.8;
    o->OpenClose = 1;
    o->Status = 1;
    o->Exch = "HKFE";
    return o;
}

// Both buttons and the submit action must lead to the same result: one change line for A123 and no
// new order.
TEST(OrderEntryAmend, APlainLimitOrder)
{
    for (const char *button : {"BtnOpen", "BtnClose", "key"}) {
        SCOPED_TRACE(button);
        AmendWorld world;
        const TtolvOrder *stored = world.Stored(PendingLimit("A123"));
        TRv7QTXChangeOrderForm form;
        // Set in the tests that read the dialog result after submitting.
        form.Modal = true;
        ASSERT_TRUE(form.CopyChangeOrder(*stored));
        EXPECT_EQ(form.windowTitle(), "Change Order(A123)");
        TRv7QTXEntryFrm &entry = *form.EntryFrame();
        EXPECT_TRUE(entry.FChangeMode);
        EXPECT_EQ(entry.OrderType(), "Limit Order");
        EXPECT_DOUBLE_EQ(entry.edtprice->GetValue(), 99.8);
        EXPECT_EQ(entry.edtQty->GetValue(), 3);
        EXPECT_TRUE(Side(entry, "rbBuy")->isChecked());
        for (const char *locked : {"rbBuy", "rbSell", "cbGain", "cbLoss", "cbType"})
            EXPECT_FALSE(Widget(entry, locked)->isEnabled()) << locked;
        EXPECT_FALSE(entry.SymbolEdit->isEnabled());
        EXPECT_FALSE(entry.edtAcct->isEnabled());
        EXPECT_FALSE(Widget(entry, "BtnOpen")->isHidden());
        EXPECT_TRUE(Widget(entry, "BtnClose")->isHidden());
        entry.edtprice->SetValue(99.5);
        entry.edtQty->SetValue(5);
        if (QString(button) == "key")
            form.SubmitAction()->trigger();
        else
            Child<QAbstractButton>(entry, button)->click();
        // The message boxes are added to the failure text, because a refused check would otherwise
        // show up only as a missing line.
        ASSERT_EQ(world.Lines().size(), 1) << world.boxes.shown.join('\n');
        const QString line = world.Lines().first();
        EXPECT_TRUE(line.startsWith("ORD|change|6|A123|")) << line;
        EXPECT_TRUE(line.contains("|3|99.5")) << line;
        // The closing bar matters: without it a quantity of 50 would match as well. The price test
        // above has no such bar and would accept further digits.
        EXPECT_TRUE(line.contains("|4|5|")) << line;
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(world.handed.isEmpty());
    }
}

TEST(OrderEntryAmend, ADeclinedOrRefusedChangeKeepsTheForm)
{
    // Walks one form through a declined question, a refused send and a successful send, without
    // filling it again in between. The edited price must survive the failures for the last submit
    // to make sense.
    AmendWorld world({{"ConfirmationChangeOrd", "y"}});
    const TtolvOrder *stored = world.Stored(PendingLimit("A7"));
    TRv7QTXChangeOrderForm form;
    form.Modal = true;
    ASSERT_TRUE(form.CopyChangeOrder(*stored));
    TRv7QTXEntryFrm &entry = *form.EntryFrame();
    entry.edtprice->SetValue(99.5);
    // One answer is queued for the first submit. The later submits queue none.
    world.boxes.answers << platform::mrNo;
    EXPECT_FALSE(form.HandleSubmitChangeOrder());
    // Rejected is also the result a dialog starts with, so this shows that the form was not
    // accepted.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(entry.edtprice->GetValue(), 99.5) << "the edits stay";
    EXPECT_TRUE(world.Lines().isEmpty());
    // Refused by the sender.
    world.c.accept = false;
    EXPECT_FALSE(form.HandleSubmitChangeOrder());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    world.c.accept = true;
    EXPECT_TRUE(form.HandleSubmitChangeOrder());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A price the window's checks refuse never reaches the order actions.
    TRv7QTXChangeOrderForm second;
    ASSERT_TRUE(second.CopyChangeOrder(*stored));
    second.EntryFrame()->edtprice->SetValue(100.4);
    // Counted now because the accepted change above has already left its line; only a new one
    // would be an error.
    const qsizetype sent = world.Lines().size();
    EXPECT_FALSE(second.HandleSubmitChangeOrder());
    EXPECT_EQ(world.Lines().size(), sent);
    EXPECT_EQ(world.boxes.shown.last(), "Price invalid");
}

// A bracket after an entry: the group and its legs as the store keeps them.
struct Bracket {
    // The head keeps raw pointers to the legs, and both are owned here, so the Bracket has to
    // outlive any form that reads the group.
    std::unique_ptr<TtolvOrder> head = PendingLimit("G9");
    std::vector<std::unique_ptr<TtolvOrder>> legs;
    Bracket(int gainStatus, int lossStatus)
    {
        head->GroupMark = true;
        head->OAOMark = true;
        head->AlgoCommand = "OAO:OAOGroup=G9,SEQ=1";
        // The entry leg comes first in the sequence. The gain and loss legs share the second place
        // and a common OCOGroup, and their statuses come from the caller: 1 for working, 3 for
        // traded.
        legs.push_back(Member("E9", 0, 99, "OAO:OAOGroup=G9,SEQ=1", 2));
        legs.push_back(Member("W9", 0x80000, 101, "OAO:OAOGroup=G9,SEQ=2;OCO:OCOGroup=H9", gainStatus));
        legs.push_back(Member("L9", 0x100000, 99.2, "OAO:OAOGroup=G9,SEQ=2;OCO:OCOGroup=H9", lossStatus));
        for (auto &leg : legs) {
            // Legs with a flag in OrderFlags3 close the position and get the side opposite to the
            // head's buy; the entry leg has no flag and stays a buy.
            leg->Side = leg->OrderFlags3 ? 1 : 0;
            head->AddGroupSubOrder(leg.get());
        }
    }
};

// Loads a group into the form, edits the closing legs and reads the result with GetChangeOrder.
// Entry price and quantity are locked, so only the prices of working legs can change.
TEST(OrderEntryAmend, AGroupAndItsLegs)
{
    struct Case {
        const char *what;
        int gainStatus;
        bool gainOn, gainLocked;
        double newGain, newLoss;
        double stop41, price42;
    };
    // With both legs working, the new 101.5 and 98.5 are returned. With the gain leg traded, its
    // field is locked and its box is off, so the gain comes back as 0 while the loss still changes
    // to 98.5.
    const Case cases[] = {
        {"both legs working", 1, true, false, 101.5, 98.5, 101.5, 98.5},
        {"the gain leg traded", 3, false, true, 0, 98.5, 0, 98.5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        AmendWorld world;
        Bracket bracket(k.gainStatus, 1);
        TRv7QTXChangeOrderForm form;
        ASSERT_TRUE(form.CopyChangeOrder(*bracket.head));
        TRv7QTXEntryFrm &entry = *form.EntryFrame();
        EXPECT_TRUE(entry.FStopGroupChange);
        EXPECT_EQ(entry.OrderType(), "Limit Order");
        // The window shows the entry leg's 99, not the 99.8 of the group head.
        EXPECT_DOUBLE_EQ(entry.edtprice->GetValue(), 99);
        EXPECT_FALSE(entry.edtprice->isEnabled());
        EXPECT_FALSE(entry.edtQty->isEnabled());
        EXPECT_EQ(Box(entry, "cbGain")->isChecked(), k.gainOn);
        EXPECT_FALSE(Box(entry, "cbGain")->isEnabled());
        EXPECT_EQ(entry.edtGain->isEnabled(), !k.gainLocked);
        EXPECT_TRUE(Box(entry, "cbLoss")->isChecked());
        EXPECT_TRUE(entry.edtLoss->isEnabled());
        EXPECT_EQ(entry.FChangeHadGain, !k.gainLocked);
        EXPECT_TRUE(entry.FChangeHadLoss);
        EXPECT_EQ(entry.FSide, 1) << "the legs' side";
        // A locked field is left alone; the row's newGain of 0 is just a filler there.
        if (!k.gainLocked)
            entry.edtGain->SetValue(k.newGain);
        entry.edtLoss->SetValue(k.newLoss);
        TtolvOrder copy;
        copy.assign(*bracket.head);
        ASSERT_TRUE(entry.GetChangeOrder(copy)) << world.boxes.shown.join('\n');
        // The gain price is returned in StopPrice and the loss price in AvgPrice. Swapping them
        // would exchange the two legs' prices without touching anything else.
        EXPECT_DOUBLE_EQ(double(copy.StopPrice), k.stop41);
        EXPECT_DOUBLE_EQ(double(copy.AvgPrice), k.price42);
        EXPECT_DOUBLE_EQ(double(copy.Price), 99.8) << "the group's own price stays";
        EXPECT_EQ(copy.Quantity, 3);
    }
}

// A leg amended without its group has no head to carry two prices. The edited gain price therefore
// comes back as the order's own Price, here 101.6 in place of 101.
TEST(OrderEntryAmend, ALoneLegChangesItsPrice)
{
    AmendWorld world;
    auto leg = Member("W5", 0x80000, 101, "");
    leg->Side = 1;
    leg->Quantity = 2;
    TRv7QTXChangeOrderForm form;
    ASSERT_TRUE(form.CopyChangeOrder(*leg));
    TRv7QTXEntryFrm &entry = *form.EntryFrame();
    EXPECT_EQ(entry.OrderType(), "Stop Close");
    EXPECT_TRUE(Box(entry, "cbGain")->isChecked());
    EXPECT_FALSE(entry.edtLoss->isEnabled());
    EXPECT_TRUE(Widget(entry, "BtnOpen")->isHidden());
    entry.edtGain->SetValue(101.6);
    TtolvOrder copy;
    copy.assign(*leg);
    ASSERT_TRUE(entry.GetChangeOrder(copy)) << world.boxes.shown.join('\n');
    EXPECT_DOUBLE_EQ(double(copy.Price), 101.6);
    EXPECT_EQ(copy.Quantity, 2);
}

// The forms share one slot in the global selection for the submit action. Activating a form puts
// its action there, and only the form whose action is in the slot may empty it.
TEST(OrderEntryAmend, TheSubmitKeyReachesTheActiveFormOnly)
{
    AmendWorld world;
    const TtolvOrder *a = world.Stored(PendingLimit("A1"));
    const TtolvOrder *b = world.Stored(PendingLimit("B1"));
    // Held by pointer so that it can be destroyed in the middle of the test while the second form
    // lives on.
    auto first = std::make_unique<TRv7QTXChangeOrderForm>();
    TRv7QTXChangeOrderForm second;
    ASSERT_TRUE(first->CopyChangeOrder(*a));
    ASSERT_TRUE(second.CopyChangeOrder(*b));
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    first->FormActivate();
    EXPECT_EQ(selection->GetPointerValue(TRv7QTXChangeOrderForm::kSubmitPointer), first->SubmitAction());
    // The second form is activated before the first is deactivated. A form that emptied the slot
    // without looking would wipe out the action just placed there.
    second.FormActivate();
    first->FormDeactivate();
    EXPECT_EQ(selection->GetPointerValue(TRv7QTXChangeOrderForm::kSubmitPointer), second.SubmitAction())
        << "deactivating another form leaves the shared action";
    // Triggers whatever the slot holds, as the key would. The line for B1 and the count of one
    // show that the first form did not submit too.
    qobject_cast<QAction *>(selection->GetPointerValue(TRv7QTXChangeOrderForm::kSubmitPointer))->trigger();
    ASSERT_EQ(world.Lines().size(), 1);
    EXPECT_TRUE(world.Lines().first().startsWith("ORD|change|6|B1|"));
    EXPECT_EQ(second.SubmitAction()->GetTag(), 1400);
    EXPECT_EQ(second.SubmitAction()->GetName(), "btnSubmit");
    // Destroying an inactive form must leave the slot alone in the same way.
    first.reset();
    EXPECT_EQ(selection->GetPointerValue(TRv7QTXChangeOrderForm::kSubmitPointer), second.SubmitAction());
    second.FormDeactivate();
    EXPECT_EQ(selection->GetPointerValue(TRv7QTXChangeOrderForm::kSubmitPointer), nullptr);
}

// --- layout data

TEST(OrderEntryLayout, RoundTripAsBytes)
{
    World world(cmAEMode);
    world.Entitle(kAllRights);
    auto frame = world.Open();
    // A window with no fixed field saves nothing at all, rather than a list of empty entries.
    EXPECT_TRUE(frame->GetLayoutData().isEmpty()) << "nothing fixed, nothing saved";
    Fill(*frame, "AC1", "HSIZ6", 12, 0);
    frame->SetOrderType("Limit Order");
    // The value of a field is saved together with its fix mark, so each of the four boxes is
    // checked. The side from Fill does not appear in the saved text.
    for (const char *box : {"chkSymbol", "cbType", "chkAcct", "cbQty"})
        Box(*frame, box)->setChecked(true);
    const QByteArray bytes = frame->GetLayoutData();
    // OrderType is quoted as a whole pair because its value contains a space. The order of the
    // entries is part of the expectation, since the bytes are compared directly.
    const QString text = "Symbol=HSIZ6,FixSymbol=y,\"OrderType=Limit Order\",FixOrderType=y,Account=AC1,"
                         "FixAccount=y,Qty=12,FixQty=y";
    EXPECT_EQ(bytes, GetBytes(text));
    ASSERT_GE(bytes.size(), 2);
    // A zero byte after S shows two bytes per character with the low byte first, so the data is
    // not plain single-byte text.
    EXPECT_EQ(bytes.at(0), 'S');
    EXPECT_EQ(bytes.at(1), '\0');
    auto restored = world.Open();
    restored->SetLayoutData(bytes);
    EXPECT_EQ(restored->DoGetSymbol(), "HSIZ6");
    EXPECT_EQ(restored->OrderType(), "Limit Order");
    EXPECT_EQ(restored->DoGetAccount(), "AC1");
    EXPECT_EQ(restored->DoGetQty(), 12);
    for (const char *box : {"chkSymbol", "cbType", "chkAcct", "cbQty"})
        EXPECT_TRUE(Box(*restored, box)->isChecked()) << box;
    // Saving the restored window must give the same bytes, which catches a value that is read but
    // written differently.
    EXPECT_EQ(restored->GetLayoutData(), bytes);
}

// Restores a saved text into a window whose symbol list holds one entry. Bad or missing parts must
// not stop the rest: the symbol falls back to that entry, and an unknown account leaves the field
// empty and not fixed.
TEST(OrderEntryLayout, WhatARestoreTakes)
{
    struct Case {
        const char *what, *text;
        const char *symbol, *account;
        bool accountFixed;
    };
    const Case cases[] = {
        {"an empty list takes the first history symbol", "", "00005", "", false},
        {"an unknown account is refused", "Account=ZZ9,FixAccount=y", "00005", "", false},
        {"a known account is taken and fixed", "Account=AC2,FixAccount=y,Symbol=HSIZ6", "HSIZ6", "AC2", true},
        {"a fixed symbol with no text takes the history", "FixSymbol=y,Qty=x", "00005", "", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        auto frame = world.Open();
        frame->SymbolEdit->addItem("00005");
        // Adding the first item to an empty combo box selects it. Selection and text are cleared
        // so that 00005 can only come from the restore.
        frame->SymbolEdit->setCurrentIndex(-1);
        frame->SymbolEdit->setEditText(QString());
        frame->SetLayoutData(GetBytes(QString::fromLatin1(k.text)));
        EXPECT_EQ(frame->SymbolEdit->currentText(), k.symbol);
        EXPECT_EQ(frame->edtAcct->text(), k.account);
        EXPECT_EQ(Box(*frame, "chkAcct")->isChecked(), k.accountFixed);
        // The window keeps the bytes as they came in, even when a part such as the account ZZ9 was
        // refused.
        EXPECT_EQ(frame->LayoutData, GetBytes(QString::fromLatin1(k.text)));
    }
}

// --- pictures of the change form

TEST(ChangeOrderScreens, APlainOrderAndAStopGroup)
{
    SetScheme();
    AmendWorld world;
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    // mkpath also succeeds when the directory is already there, so repeated runs work.
    ASSERT_TRUE(QDir().mkpath(dir));
    const TtolvOrder *plain = world.Stored(PendingLimit("A123"));
    Bracket bracket(1, 1);
    struct Shot {
        const TtolvOrder *order;
        const char *file;
    };
    for (const Shot &shot : {Shot{plain, "change_order_plain"}, Shot{bracket.head.get(), "change_order_stop_group"}}) {
        SCOPED_TRACE(shot.file);
        TRv7QTXChangeOrderForm form;
        ASSERT_TRUE(form.CopyChangeOrder(*shot.order));
        form.EntryFrame()->ProcessActivateEvent(nullptr);
        form.show();
        // Lets pending layout and paint events run before the form is grabbed.
        testsupport::Pump(30);
        EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(shot.file))));
        form.hide();
    }
}

} // namespace
