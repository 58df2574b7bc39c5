// The order entry window and its base frame without a server: the submit
// flow's messages, identity and clear rule, the price item chain (symbol
// name, lot and maximum, fractions, the awaited ladder), the calculated
// result on the bus, the order types list and the window's checks.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/TFormChild.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// Each row builds a fresh world and calls DoSubmitOrder directly. A row refused for a missing
// account, symbol or quantity hands nothing over and keeps the entry. Once an order is handed
// over, ClearOrd "n" keeps the entry, ClearOrd "y" with EnhanceClear "n" clears it whatever the
// answer, and both "y" clears it only when the order was accepted.
TEST(OrderEntrySubmit, MessagesOrdersHandedAndClearing)
{
    struct Case {
        const char *what;
        const char *account, *symbol;
        int quantity;
        const char *clearOrd, *enhanceClear;
        // The answer the world gives to a handed order. It has no bearing on the first three rows,
        // which stop before an order is handed over.
        bool accept;
        QStringList boxes;
        int handed;
        bool cleared;
    };
    const Case cases[] = {
        {"no account", "", "HSIZ6", 10, "y", "n", true, {"11 Account not specified"}, 0, false},
        {"no symbol", "AC1", "", 10, "y", "n", true, {"9 Please specify symbol of security"}, 0, false},
        {"no quantity", "AC1", "HSIZ6", 0, "y", "n", true, {"8 Please specify Quantity"}, 0, false},
        {"sent, no clearing", "AC1", "HSIZ6", 10, "n", "n", true, {}, 1, false},
        {"sent, cleared", "AC1", "HSIZ6", 10, "y", "n", true, {}, 1, true},
        {"refused, cleared all the same", "AC1", "HSIZ6", 10, "y", "n", false, {}, 1, true},
        {"sent, cleared on success", "AC1", "HSIZ6", 10, "y", "y", true, {}, 1, true},
        {"refused, kept on failure", "AC1", "HSIZ6", 10, "y", "y", false, {}, 1, false},
        {"enhanced clearing alone", "AC1", "HSIZ6", 10, "n", "y", true, {}, 1, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode, {{"ClearOrd", k.clearOrd}, {"EnhanceClear", k.enhanceClear}});
        world.accept = k.accept;
        auto frame = world.OpenRecorded();
        Fill(*frame, k.account, k.symbol, k.quantity, 0);
        // A true result needs both a hand-over and an accepting answer. The three rows stopped by
        // a message have accept set to true, so accept alone would expect the wrong result there.
        EXPECT_EQ(frame->DoSubmitOrder(), k.accept && k.handed > 0);
        // The whole list is compared, so a second message after the first fails the row as well as
        // a missing one.
        EXPECT_EQ(world.boxes.shown, k.boxes);
        ASSERT_EQ(world.handed.size(), k.handed);
        // Cleared: no quantity, no side, no symbol.
        EXPECT_EQ(frame->DoGetQty() == 0 && frame->FSide == -1 && frame->DoGetSymbol().isEmpty(), k.cleared);
    }
}

// Sends two orders from one window, first through the close button and then through the open
// button, and reads back what was handed over. The popup id is the window's identity, a dash and a
// counter from 0, so the two orders carry 1234-0 and 1234-1.
TEST(OrderEntrySubmit, TheOrderAndItsIdentity)
{
    World world(cmAEMode);
    auto frame = world.OpenRecorded();
    EXPECT_EQ(frame->FIdentifyID, frame->GetHandleText());
    // The identity starts as the window's handle text, which is not a fixed value. Replacing it
    // lets the popup ids below be written out literally.
    frame->FIdentifyID = "1234";
    Fill(*frame, "AC1", "HSIZ6", 10, 1);
    frame->BtnCloseClick();
    Fill(*frame, "AC1", "5", 2000, 0);
    frame->BtnOpenClick();
    ASSERT_EQ(world.handed.size(), 2);
    const Handed &first = world.handed[0];
    EXPECT_EQ(first.account, "AC1");
    EXPECT_EQ(first.symbol, "HSIZ6");
    EXPECT_EQ(first.exch, "HKFE");
    EXPECT_EQ(first.side, 1);
    EXPECT_EQ(first.quantity, 10);
    // A market order without tolerance carries price 0 and flags 1. With tolerance the same order
    // type carries a limit price and flags 257.
    EXPECT_EQ(first.price, 0);
    EXPECT_EQ(first.flags, 1);
    // The close button sends 2 and the open button 1. The side is independent of this: here it is
    // 1 because Fill set it.
    EXPECT_EQ(first.openClose, 2);
    EXPECT_EQ(first.source, "I");
    EXPECT_EQ(first.original, "QTXEntry");
    EXPECT_EQ(first.popupId, "1234-0");
    // Nothing asked for a calculated result, so the order names no window to answer to, although
    // its popup id is still set.
    EXPECT_EQ(first.identifyId, "");
    EXPECT_EQ(first.closeMode, "");
    // A numeric code is padded to five digits.
    EXPECT_EQ(world.handed[1].symbol, "00005");
    EXPECT_EQ(world.handed[1].popupId, "1234-1");
    EXPECT_EQ(world.handed[1].openClose, 1);
}

// The order names its window only when FCalculate and FNeedCalc are both set and at least one of
// FEnhanceClear, FCloseMode above 0 or FOpenMode above 0 gives the window something to do with the
// result. The fifth and sixth rows switch off one of the first two flags while all the others are
// on, which shows that neither can be left out.
TEST(OrderEntrySubmit, IdentifyIdWhenACalculatedResultMustComeBack)
{
    struct Case {
        bool calculate, needCalc, enhanceClear;
        int closeMode, openMode;
        bool named;
    };
    const Case cases[] = {
        {true, true, true, 0, 0, true},    {true, true, false, 1, 0, true},   {true, true, false, 0, 2, true},
        {true, true, false, 0, 0, false},  {false, true, true, 1, 1, false},  {true, false, true, 1, 1, false},
        {false, false, false, 0, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.calculate << k.needCalc << k.enhanceClear << k.closeMode << k.openMode);
        World world(cmAEMode);
        auto frame = world.OpenRecorded();
        Fill(*frame, "AC1", "HSIZ6", 10, 0);
        // The fields are set on the frame itself, so each combination is reached without going
        // through preferences.
        frame->FCalculate = k.calculate;
        frame->FNeedCalc = k.needCalc;
        frame->FEnhanceClear = k.enhanceClear;
        frame->FCloseMode = k.closeMode;
        frame->FOpenMode = k.openMode;
        frame->BtnOpenClick();
        ASSERT_EQ(world.handed.size(), 1);
        // The handle text is also the initial FIdentifyID, the value a calculated result must
        // carry to be taken by this window.
        EXPECT_EQ(world.handed[0].identifyId, k.named ? frame->GetHandleText() : QString());
        // The close mode travels independently of the identify id. The row with FCalculate off and
        // close mode 1 sends "1" with an empty identify id, and mode 0 is sent as an empty text,
        // not as "0".
        EXPECT_EQ(world.handed[0].closeMode, k.closeMode > 0 ? QString::number(k.closeMode) : QString());
    }
}

// Field 10 and field 21 of the price item hold two names for one symbol. "E" takes field 10, while
// "T" and "S" take field 21 even with Language "1". Lower-case "t" leaves the choice to Language,
// so "1" gives field 10 and "4" gives field 21. The setting is therefore case-sensitive.
TEST(OrderEntryBase, SymbolNameByLanguage)
{
    struct Case {
        const char *nameLanguage, *language;
        const char *expected;
    };
    const Case cases[] = {
        {"E", "3", "HSI FUTURES"},      {"t", "1", "HSI FUTURES"},  {"t", "4", "HSI DEC26"},
        {"", "1", "HSI FUTURES"},       {"T", "1", "HSI DEC26"},    {"S", "1", "HSI DEC26"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.nameLanguage << "/" << k.language);
        World world(cmAEMode, {{"SymbolNameLanguage", k.nameLanguage}, {"Language", k.language}});
        world.market.Item("HSIZ6", {{10, "HSI FUTURES"}, {21, "HSI DEC26"}});
        auto frame = world.Open();
        Fill(*frame, "AC1", "HSIZ6", 1, 0);
        EXPECT_EQ(Child<QLabel>(*frame, "lblSymbolName")->text(), k.expected);
    }
}

// Product type "1" takes its maximum from StockMaxLotSize, types "2" and "3" from MaxLotSize. A
// type that is no number, such as "x", ends up with the stock maximum of 8000. A lot that is empty
// or no number becomes 1, so the quantity field never gets a lot of 0 from these rows.
TEST(OrderEntryBase, LotSizeAndMaximumByProductType)
{
    struct Case {
        const char *productType, *lot;
        int lotSize, maximum;
    };
    const Case cases[] = {{"1", "500", 500, 8000}, {"2", "", 1, 300}, {"3", "2", 2, 300}, {"x", "y", 1, 8000}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.productType);
        World world(cmAEMode, {{"StockMaxLotSize", "8000"}, {"MaxLotSize", "300"}});
        // Field 22 carries the product type and field 24 the lot size, both as text that the frame
        // has to parse.
        world.market.Item("ZZZ", {{1, "9"}, {2, "10"}, {20, "SEHK"}, {22, k.productType}, {24, k.lot}});
        auto frame = world.Open();
        Fill(*frame, "AC1", "ZZZ", 1, 0);
        EXPECT_EQ(frame->edtQty->LotSize(), k.lotSize);
        EXPECT_EQ(frame->FMaxQty, k.maximum);
    }
}

// Field 1500 of the item decides whether prices are fractional at all, and BondPriceDenominator
// only which denominator is used. With attribute "32" a preference of -1 gives 32 and a preference
// of 16 overrides it. With an empty or non-numeric attribute the denominator stays 0 even when the
// preference says 16.
TEST(OrderEntryBase, FractionalPrices)
{
    struct Case {
        const char *denominator, *attribute;
        bool bond;
        int used;
    };
    const Case cases[] = {{"-1", "32", true, 32}, {"16", "32", true, 16}, {"-1", "", false, 0}, {"16", "x", false, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.denominator << "/" << k.attribute);
        World world(cmAEMode, {{"BondPriceDenominator", k.denominator}});
        world.market.Item("BOND", {{1, "99"}, {2, "100"}, {20, "CBOT"}, {1500, k.attribute}});
        auto frame = world.Open();
        Fill(*frame, "AC1", "BOND", 1, 0);
        EXPECT_EQ(frame->FIsBondPrice, k.bond);
        EXPECT_EQ(frame->FPriceDenominator, k.used);
    }
}

// Field 73 names the ladder an item needs. While that ladder has not arrived the frame keeps its
// name as awaited, ignores other ladders, takes the first one whose name matches and then stops
// waiting.
TEST(OrderEntryBase, OnlyTheAwaitedLadderIsTaken)
{
    World world(cmAEMode);
    world.market.Item("LADSYM", {{1, "9"}, {2, "10"}, {20, "SEHK"}, {73, "LADWAIT"}});
    auto frame = world.Open();
    Fill(*frame, "AC1", "LADSYM", 1, 0);
    EXPECT_EQ(frame->FSpreadTable, nullptr);
    EXPECT_EQ(frame->AwaitedLadder(), "LADWAIT");
    // Both ladders live on the stack and are declared after the frame, so they are destroyed
    // before it. The pointers the frame takes must be dropped before the test ends.
    TSpreadTable other(QStringLiteral("LADOTHER"), QStringLiteral("100,0.5"));
    TSpreadTable awaited(QStringLiteral("LADWAIT"), QStringLiteral("100,0.01"));
    TSpreadCollection::GetInstance()->FireSpread(&other);
    EXPECT_EQ(frame->FSpreadTable, nullptr) << "another symbol's ladder";
    TSpreadCollection::GetInstance()->FireSpread(&awaited);
    // The frame and its tick field point at the very object that was fired, not at a copy.
    EXPECT_EQ(frame->FSpreadTable, &awaited);
    EXPECT_EQ(frame->edtTick->Spread(), &awaited);
    EXPECT_TRUE(frame->AwaitedLadder().isEmpty());
    // Emptying the pointer makes a second adoption visible: the same ladder is fired again and
    // must not be picked up, because no name is awaited any more.
    frame->FSpreadTable = nullptr;
    TSpreadCollection::GetInstance()->FireSpread(&awaited);
    EXPECT_EQ(frame->FSpreadTable, nullptr) << "the wait is over";
    // Detaches the tick field and the four price fields from the stack ladder, which would
    // otherwise dangle while the frame is being destroyed.
    frame->edtTick->SetSpread(nullptr);
    for (TPriceEntryEdit *edit : {frame->edtprice, frame->edtGain, frame->edtLoss, frame->edtTrailStep})
        edit->SetSpread(nullptr);
}

// A result is acted on only if its flag is set and its text equals the window's FIdentifyID. With
// FCloseMode 1 the window then asks to be closed and keeps its entry; with 0 it stays open and
// clears the entry. A failed result or one for another window changes nothing.
TEST(OrderEntryBase, ACalculatedResultClosesOrClears)
{
    struct Case {
        const char *what;
        int closeMode;
        bool flag, sameId;
        bool closed, cleared;
    };
    const Case cases[] = {
        {"close mode: closed", 1, true, true, true, false},
        {"plain: cleared", 0, true, true, false, true},
        {"failed result", 1, false, true, false, false},
        {"another window's result", 0, true, false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode, {{"ClearOrd", "y"}});
        auto frame = world.Open();
        Fill(*frame, "AC1", "HSIZ6", 10, 0);
        frame->FCloseMode = k.closeMode;
        int closed = 0;
        // Closing is only a request through this event. The test counts it and still owns the
        // frame, so the quantity can be read afterwards.
        frame->OnFrameClose.Set(&world, [&](TFrameRv7Base *) { ++closed; });
        TDispatchItem item;
        item.Flag = k.flag;
        item.Text = k.sameId ? frame->FIdentifyID : QStringLiteral("1");
        // The bus fires only accepted results; the handler checks the flag
        // of what it is given all the same.
        TRv7EventMgr::GetInstance()->FireChannelizedEvent(QStringLiteral("CID_ADDORDAFTERCALCRESULT"), &item);
        EXPECT_EQ(closed, k.closed ? 1 : 0);
        EXPECT_EQ(frame->DoGetQty() == 0, k.cleared);
    }
}

// The box tells internal names from shown ones: "Trace" is shown as "Trace Order" but read back as
// "Trace". Unknown names such as "Foo" are dropped, and a freshly filled box has no selection, so
// its order type is empty.
TEST(OrderEntryTypes, TheListKeepsKnownNamesAndSelectsNone)
{
    TRV7OrderTypesComboBox box;
    box.InitUI(QStringList{"Market Order", "Foo", "Trace"});
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "Market Order");
    EXPECT_EQ(box.itemText(1), "Trace Order");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.GetOrderType(), "");
    EXPECT_TRUE(box.SetOrderType("Trace"));
    // "Limit Order" is not in this list, so the call returns false and the earlier selection
    // stays.
    EXPECT_FALSE(box.SetOrderType("Limit Order"));
    EXPECT_EQ(box.GetOrderType(), "Trace");
    // The selected "Trace" is not in the new list, and the box lands on the first entry. This
    // differs from the first fill, which left nothing selected.
    box.InitUI(QStringList{"DayOrder", "Close Reverse", "Adjust Position"});
    EXPECT_EQ(box.GetOrderType(), "DayOrder");
    EXPECT_EQ(box.itemText(1), "Close&Reverse");
    EXPECT_EQ(box.itemText(2), "Position Adjustment");
    // No list at all leaves the three entries in place, whereas the empty list below leaves no
    // order type to read.
    box.InitUI(std::nullopt);
    EXPECT_EQ(box.count(), 3);
    box.InitUI(QStringList{});
    EXPECT_EQ(box.GetOrderType(), "");
    EXPECT_EQ(TRV7OrderTypesComboBox::KnownTypes().size(), 9);
}

// "Market Order" is offered in every row, even without rights. "Stop Close" needs OEStop together
// with ORDClosePosition, and "Trail Close" needs OETrailStop together with ORDClosePosition, while
// "Trail Stop" needs OETrailStop alone. The comparison also fixes the order of the entries.
TEST(OrderEntryTypes, OfferedByEntitlement)
{
    struct Case {
        QStringList rights;
        QStringList types;
    };
    const Case cases[] = {
        {{}, {"Market Order"}},
        {{"OELO"}, {"Market Order", "Limit Order"}},
        {{"OEStop"}, {"Market Order"}},
        {{"OEStop", "ORDClosePosition"}, {"Market Order", "Stop Close"}},
        {{"OETrailStop"}, {"Market Order", "Trail Stop"}},
        {{"OETrailStop", "ORDClosePosition"}, {"Market Order", "Trail Stop", "Trail Close"}},
        {{"OELO", "OEStop", "OETrailStop", "OETrace", "ORDClosePosition"},
         {"Market Order", "Limit Order", "Stop Close", "Trail Stop", "Trail Close", "Trace"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.rights.join(','));
        World world(cmAEMode);
        world.Entitle(k.rights);
        auto frame = world.Open();
        EXPECT_EQ(frame->cbxOrderType->InternalNames(), k.types);
        // The box itself starts without a selection; it is the window that chooses the market type
        // on opening.
        EXPECT_EQ(frame->OrderType(), "Market Order");
    }
}

// Each row spoils one condition and sends the order through the open button. The last row leaves
// all of them in order and must hand over exactly one order, with an empty box text standing for
// no message.
TEST(OrderEntryChecks, SideAccountAndSymbol)
{
    struct Case {
        const char *what;
        // Side -1 means none chosen. Of the statuses used here 2 passes, 0 is inactive and -1 is
        // cancelled; account type 3 is refused whatever the status.
        int side, accountType, status;
        const char *account, *symbol;
        const char *box;
    };
    const Case cases[] = {
        {"no side", -1, 0, 2, "AC1", "HSIZ6", "Please select buy/sell"},
        {"unknown account", 0, 0, 2, "NOPE", "HSIZ6", "Account Invalid."},
        {"member trading account", 0, 3, 2, "AC1", "HSIZ6", "This account can not place order here"},
        {"inactive", 1, 0, 0, "AC1", "HSIZ6", "Account status is inactive, Can not place order"},
        {"cancelled", 0, 0, -1, "AC1", "HSIZ6", "Account status is cancelled, Can not place order"},
        {"no image yet", 0, 0, 2, "AC1", "NEWSYM", "Symbol is not ready"},
        {"passes", 0, 0, 2, "AC1", "HSIZ6", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        // The symbol is known to the market but has no data yet, which is a different case from an
        // empty symbol.
        world.market.Item("NEWSYM", {}, 0);
        // The record belongs to the world's login and is changed before the frame is filled, so
        // the checks see the row's type and status.
        TAccount *account = world.c.login.accounts.GetAccountInfo("AC1");
        account->AcctType = k.accountType;
        account->Value14 = k.status;
        auto frame = world.OpenRecorded();
        Fill(*frame, k.account, k.symbol, 10, k.side);
        frame->BtnOpenClick();
        EXPECT_EQ(world.boxes.shown, *k.box ? QStringList{k.box} : QStringList{});
        EXPECT_EQ(world.handed.size(), *k.box ? 0 : 1);
    }
}

// With tolerance a buy is priced at the ask plus the tick, 20014 + 50 = 20064, and a sell at the
// bid minus the tick, 20012 - 0.5 = 20011.5. A quote of "0" or an empty one on the needed side
// stops the order, as does a negative result such as 20 - 50 = -30. Without tolerance the quotes
// are not needed and the price is 0.
TEST(OrderEntryChecks, TheToleranceBoxPricesFromTheSide)
{
    struct Case {
        const char *what;
        int side;
        const char *bid, *ask;
        bool tolerance;
        double tick;
        const char *box;
        double price;
        // Tolerance adds 256 to the market order's 1, giving 257. Rows that expect a message never
        // reach the price and flags checks, so their values there are unused.
        int flags;
    };
    const Case cases[] = {
        {"buy, no tolerance", 0, "20012", "20014", false, 0, "", 0, 1},
        {"buy at ask + 50", 0, "20012", "20014", true, 50, "", 20064, 257},
        {"sell at bid - 0.5", 1, "20012", "20014", true, 0.5, "", 20011.5, 257},
        {"sell without a bid", 1, "0", "20014", true, 50, "Symbol is not ready", 0, 0},
        {"buy without an ask", 0, "20012", "", true, 50, "Symbol is not ready", 0, 0},
        {"sell below 0", 1, "20", "21", true, 50, "Price invalid", 0, 0},
        {"sell without a bid, no tolerance", 1, "0", "20014", false, 0, "", 0, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        world.market.Item("HSIZ6", {{1, k.bid}, {2, k.ask}});
        auto frame = world.OpenRecorded();
        Fill(*frame, "AC1", "HSIZ6", 10, k.side);
        auto *box = Child<QCheckBox>(*frame, "cbMaxTick");
        box->setChecked(k.tolerance);
        EXPECT_EQ(frame->edtTick->isEnabled(), k.tolerance);
        // Ticking the box enables the field and fills in 50; unticked, the field reads 0. The
        // row's own tick is therefore set only after the box, and only when it is ticked.
        EXPECT_EQ(frame->edtTick->GetValue(), k.tolerance ? 50 : 0);
        if (k.tolerance)
            frame->edtTick->SetValue(k.tick);
        frame->BtnOpenClick();
        EXPECT_EQ(world.boxes.shown, *k.box ? QStringList{k.box} : QStringList{});
        if (*k.box) {
            EXPECT_TRUE(world.handed.isEmpty());
            continue;
        }
        ASSERT_EQ(world.handed.size(), 1);
        EXPECT_DOUBLE_EQ(world.handed[0].price, k.price);
        EXPECT_EQ(world.handed[0].flags, k.flags);
    }
}

// Covers the fixed identity of the window, its dependence on the OE right, the layout for market
// orders and what activation publishes. Visibility is asked again after the right is granted, so
// it follows the current entitlements of an already open window.
TEST(OrderEntryWindow, IdentityAndMarketFace)
{
    World world(cmAEMode);
    auto frame = world.Open();
    EXPECT_EQ(frame->GetFrameName(), "QTXEntry");
    EXPECT_EQ(frame->GetFrameCategory(), 5);
    EXPECT_EQ(frame->GetFrameMenuItemIndex(), 29);
    EXPECT_EQ(frame->GetMenuCaption(), "QTX Entry");
    EXPECT_EQ(frame->GetRequireEntitlement(), "OE");
    EXPECT_TRUE(frame->GetIsLoop());
    EXPECT_FALSE(frame->GetIsSingleInstance());
    EXPECT_EQ(TRv7QTXEntryFrm::DefaultHeight(), 490);
    EXPECT_EQ(frame->GetDefaultSize(), QRect(0, 0, 360, 490));
    EXPECT_FALSE(frame->GetIsVisible());
    world.Entitle({"OE"});
    EXPECT_TRUE(frame->GetIsVisible());
    // The market face: the tolerance row and the buttons, no price rows.
    QList<QRect> asked;
    // The window does not resize itself here but asks through this event. The market layout asks
    // for a height of 380 instead of the default 490.
    frame->OnSizeRequest.Set(&world, [&](TFrameRv7Base *, const QRect &r) { asked << r; });
    frame->SetOrderType("Market Order");
    EXPECT_EQ(asked.value(0), QRect(0, 0, 360, 380));
    // isVisibleTo answers for the layout inside the frame, whether or not the frame itself is on
    // screen.
    EXPECT_FALSE(frame->edtprice->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->edtTick->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->edtGain->isVisibleTo(frame.get()));
    EXPECT_EQ(Child<QWidget>(*frame, "gbAction")->height(), 144);
    EXPECT_EQ(frame->edtTick->x(), Child<QWidget>(*frame, "cbMaxTick")->x() + Child<QWidget>(*frame, "cbMaxTick")->width() + 1);
    // Activation publishes the window and, with the preference, its account.
    {
        // The preference holds only within this block. The account is filled in before activation
        // because that is the moment it is published, under key 4001, next to the frame pointer
        // under 10000.
        ScopedPreferences filter({{"AutoFilterByAcct", "y"}});
        Fill(*frame, "AC1", "HSIZ6", 1, 0);
        frame->ProcessActivateEvent(nullptr);
        EXPECT_EQ(TGlobalSelection::GetInstance()->GetPointerValue(10000), frame.get());
        EXPECT_EQ(TGlobalSelection::GetInstance()->getValue(4001), "AC1");
    }
    // The handler refers to the local list, which is destroyed before the frame, so it must be
    // removed first.
    frame->OnSizeRequest.Clear(&world);
}

// A show event goes over the bus to every window, so the frame must pick out its own form. The
// first such event puts the type back to "Market Order", unless FCloseMode is set or a desktop is
// loading; later ones leave the type alone.
TEST(OrderEntryWindow, OnlyTheFirstShowOfItsOwnFormResetsTheType)
{
    struct Case {
        const char *what;
        int closeMode;
        bool loading;
        const char *typeAfter;
    };
    const Case cases[] = {
        {"plain", 0, false, "Market Order"},
        {"close mode", 1, false, "Limit Order"},
        {"a desktop loading", 0, true, "Limit Order"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        // Without this right "Limit Order" would not be on the list, and the test could not tell a
        // reset from the default.
        world.Entitle({"OELO"});
        TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
        // Counted before any frame exists, so the last check can show that destroying both forms
        // removes the subscriptions of their frames too.
        const int before = bus->ChannelCallbackCount(QStringLiteral("CID_FORMSHOWN"));
        TRv7QTXEntryFrm *frame = world.Open().release();
        std::unique_ptr<TFormChild> form(new TFormChild(nullptr, false, frame));
        TRv7QTXEntryFrm *otherFrame = world.Open().release();
        std::unique_ptr<TFormChild> other(new TFormChild(nullptr, false, otherFrame));
        frame->FCloseMode = k.closeMode;
        // This flag sits in a singleton and outlives the row, which is why it is switched off
        // again right after the show.
        TRv7ApplicationProfile::GetInstance()->DesktopLoading = k.loading;
        frame->SetOrderType("Limit Order");
        // A show without a form must be ignored too, and neither this nor the other form's show
        // may use up the first show.
        bus->DispatchOnFormShown(nullptr);
        bus->DispatchOnFormShown(other.get());
        EXPECT_EQ(frame->OrderType(), "Limit Order") << "another window's show";
        bus->DispatchOnFormShown(form.get());
        TRv7ApplicationProfile::GetInstance()->DesktopLoading = false;
        EXPECT_EQ(frame->OrderType(), k.typeAfter);
        // Chosen anew so that a second reset would show. In the close mode and loading rows this
        // also proves that the skipped first show is not made up for later.
        frame->SetOrderType("Limit Order");
        bus->DispatchOnFormShown(form.get());
        EXPECT_EQ(frame->OrderType(), "Limit Order") << "only the first show";
        other.reset();
        form.reset();
        EXPECT_EQ(bus->ChannelCallbackCount(QStringLiteral("CID_FORMSHOWN")), before);
    }
}

// The reference text holds a comparison sign and thousands separators, so "<=20,011" becomes 20011
// in the price field. The gain bound is taken only while its check box is on, and a text that is
// no number leaves the target at 0.
TEST(OrderEntryWindow, ADoubleClickTakesTheReferencePrice)
{
    struct Case {
        const char *what;
        const char *text;
        bool gainOn;
        const char *field;
        double expected;
    };
    const Case cases[] = {
        {"price bound", "<=20,011", false, "ePrice", 20011},
        {"gain bound, box on", ">=19,995.5", true, "eGain", 19995.5},
        {"gain bound, box off", ">=19,995.5", false, "eGain", 0},
        {"not a number", "<=abc", false, "ePrice", 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmAEMode);
        world.Entitle({"OELO", "OEStop"});
        auto frame = world.Open();
        frame->SetOrderType("Limit Order");
        Child<QCheckBox>(*frame, "cbGain")->setChecked(k.gainOn);
        auto *text = Child<QLineEdit>(*frame, k.field);
        text->setText(k.text);
        QTest::mouseDClick(text, Qt::LeftButton);
        // The double-clicked field only shows the bound; the value lands in the matching entry
        // field, chosen here by the row's field name.
        const TPriceEntryEdit *target = QLatin1String(k.field) == QLatin1String("eGain") ? frame->edtGain : frame->edtprice;
        EXPECT_DOUBLE_EQ(target->GetValue(), k.expected);
    }
}

} // namespace
