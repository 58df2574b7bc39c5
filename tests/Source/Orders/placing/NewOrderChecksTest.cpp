// The checks of a new order as the user meets them: what each shows, what it
// logs and whether the order goes out, through AddOrder and each check on its
// own without messages.
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Orders/TLastOrder.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace placingtest;

namespace {

// The OrderFlags bit that makes a test order an auction order. With it a buy at 99 raises no
// better price question although the ask is 45.50, and an exchange named in NonAOExchList refuses
// the order.
constexpr int kAuction = 0x200;

// One row is one AddOrder call. The settings go into the control when it is built, the preferences
// replace the quiet ones key by key, and the answers feed the box queue. Once the answers run out
// a box gets mrOk, so a row meant to be declined must say so.
struct CheckCase {
    const char *name;
    Settings settings;    // deployment
    Settings preferences; // on top of the quiet ones
    const char *symbol;
    int side;
    int quantity;
    double price;
    int flags40;
    QList<int> answers;
    QStringList shown; // every box, in order
    const char *log;   // a line that must be logged (empty: none asked)
    bool sent;
};

std::unique_ptr<TtolvOrder> OrderFor(const CheckCase &k)
{
    const QString symbol = QString::fromLatin1(k.symbol);
    const QString exchange = symbol == QLatin1String("HSIZ6") ? QStringLiteral("HKFE") : QStringLiteral("SEHK");
    auto order = NewOrder(symbol, exchange, k.side, k.quantity, k.price);
    order->OrderFlags = k.flags40;
    return order;
}

TEST(NewOrderChecks, AddOrderRunsEachCheckWithItsTextsAndLogs)
{
    // The question for a buy too far above the nominal price. With StockWarningPrice 2, a nominal
    // price of 45.40 and the 0.05 tick that the ladder gives between 20 and 100, the bound is
    // 45.40 + 2 x 0.05 = 45.50. So 45.60 is asked about and 45.50, on the bound, is not.
    const QString spreadUp = QStringLiteral("Order price deviation for [00005] is more than [2] of spread.Please press "
                                            "[Yes] to continue,press [Cancel] to cancel.");
    // The sell side counts down from the same price: 45.40 - 2 x 0.05 = 45.30, so 45.25 is asked
    // about. The wording differs from the buy text ("beyond" for "more than") and the boxes are
    // compared letter for letter, so the two can't share a string.
    const QString spreadDown = QStringLiteral("Order price deviation for [00005] is beyond [2] of spread.Please press "
                                              "[Yes] to continue,press [Cancel] to cancel.");
    // The future stands at 20000: 20300 is 1.5 % away and breaks a rate of 1, and with
    // WarningPrice 50 a buy at 20051 is refused while a sell at 19950, exactly 50 away, passes. A
    // template entry with the exact product type beats one with an empty type (8 against 3, so 5
    // lots pass); among empty ones the last counts. An entry that applies also switches off
    // MaxLotSize and WarningPrice, so 20 lots at 20100 go out against limits of 10 and 1.
    const CheckCase cases[] = {
        {"better price declined", {{"BETTERPRICE", "Y"}}, {}, "00005", 0, 100, 45.55, 0, {platform::mrCancel},
         {"Better price warning! Are you sure to place the order?"}, "Better price warning,user chose not send out",
         false},
        {"better price confirmed", {{"BETTERPRICE", "Y"}}, {}, "00005", 0, 100, 45.55, 0, {platform::mrOk},
         {"Better price warning! Are you sure to place the order?"}, "", true},
        {"a buy at the ask is no better price", {{"BETTERPRICE", "Y"}}, {}, "00005", 0, 100, 45.50, 0, {}, {}, "",
         true},
        {"a sell below the bid is", {{"BETTERPRICE", "Y"}}, {}, "00005", 1, 100, 45.40, 0, {platform::mrCancel},
         {"Better price warning! Are you sure to place the order?"}, "Better price warning", false},
        {"an auction order is never asked", {{"BETTERPRICE", "Y"}}, {}, "00005", 0, 100, 99, kAuction, {}, {}, "",
         true},
        {"template rate", {}, {{"LotSizePrice_Warning", "HSI,2,1,,"}}, "HSIZ6", 0, 1, 20300, 0, {},
         {"Order price deviation rate for [HSIZ6] is more than 1 %. Order is rejected."},
         "Order price deviation rate validate failed, order price deviation rate > DevRate", false},
        {"template deviation", {}, {{"LotSizePrice_Warning", "HSI,2,,100,"}}, "HSIZ6", 0, 1, 20200, 0, {},
         {"Order price deviation for [HSIZ6 ] is more than 100. Order is rejected."},
         "Order price deviation validate failed, order price deviation > Absolute", false},
        {"template maximum", {}, {{"LotSizePrice_Warning", "HSI,2,,,5"}}, "HSIZ6", 0, 6, 20001, 0, {},
         {"Order size for [HSIZ6] is over the max quantity 5, order is rejected."},
         "Order lots validate failed, order lots > max lots ", false},
        {"an applied template skips the limits",
         {},
         {{"LotSizePrice_Warning", "HSI,2,,,50"}, {"MaxLotSize", "10"}, {"WarningPrice", "1"}},
         "HSIZ6", 0, 20, 20100, 0, {}, {}, "", true},
        {"empty product type: the last one counts", {}, {{"LotSizePrice_Warning", "XXX,2,,,9;HSI,,,,3; HSI,,,,4 ;"}},
         "HSIZ6", 0, 5, 20001, 0, {}, {"Order size for [HSIZ6] is over the max quantity 4, order is rejected."},
         "order lots > max lots", false},
        {"the exact product type wins", {}, {{"LotSizePrice_Warning", "HSI,,,,3;HSI,2,,,8"}}, "HSIZ6", 0, 5, 20001, 0,
         {}, {}, "", true},
        {"no template for a stock", {}, {{"LotSizePrice_Warning", "000,,,,1"}}, "00005", 0, 5, 45.5, 0, {}, {}, "",
         true},
        {"maximum quantity", {}, {{"MaxLotSize", "10"}}, "HSIZ6", 0, 11, 20001, 0, {},
         {"Order size for [HSIZ6] is over the max quantity 10, order is rejected."},
         "Order Qty validate failed,order qty > MaxQty", false},
        {"stock maximum", {}, {{"StockMaxLotSize", "1000"}}, "00005", 0, 1001, 45.5, 0, {},
         {"Order size for [00005] is over the max quantity 1000, order is rejected."}, "order qty > MaxQty", false},
        {"warning size declined", {}, {{"WarningLotSize", "5"}}, "HSIZ6", 0, 6, 20001, 0, {platform::mrCancel},
         {"Order size for [HSIZ6] is more than 5,Press OK to confirm."},
         "Order Qty validate failed,order qty > WarningQty,user not send out", false},
        {"warning size confirmed", {}, {{"WarningLotSize", "5"}}, "HSIZ6", 0, 6, 20001, 0, {platform::mrOk},
         {"Order size for [HSIZ6] is more than 5,Press OK to confirm."}, "", true},
        {"futures price deviation", {}, {{"WarningPrice", "50"}}, "HSIZ6", 0, 1, 20051, 0, {},
         {"Order price deviation for [HSIZ6 ] is more than 50. Order is rejected."},
         "Order price validate failed, order price > Warning Pice", false},
        {"futures price within", {}, {{"WarningPrice", "50"}}, "HSIZ6", 1, 1, 19950, 0, {}, {}, "", true},
        {"stock spread buy declined", {}, {{"StockWarningPrice", "2"}}, "00005", 0, 100, 45.60, 0,
         {platform::mrCancel}, {spreadUp}, "stock Order price validate failed, order price > Warning Pice", false},
        {"stock spread buy confirmed", {}, {{"StockWarningPrice", "2"}}, "00005", 0, 100, 45.60, 0, {platform::mrYes},
         {spreadUp}, "stock Order price validate: order price > Warning Pice, choose to continue.", true},
        {"stock spread buy on the bound", {}, {{"StockWarningPrice", "2"}}, "00005", 0, 100, 45.50, 0, {}, {}, "",
         true},
        {"stock spread sell", {}, {{"StockWarningPrice", "2"}}, "00005", 1, 100, 45.25, 0, {platform::mrCancel},
         {spreadDown}, "stock Order price validate failed, order price < Warning Pice", false},
        {"auction order on a refusing exchange", {{"NonAOExchList", "SEHK,XSES"}}, {}, "00005", 0, 100, 45.5,
         kAuction, {}, {"exchange <SEHK> does not support AO order"}, "Market SEHK does not support AO order", false},
        {"limit order on that exchange", {{"NonAOExchList", "SEHK"}}, {}, "00005", 0, 100, 45.5, 0, {}, {}, "", true},
        {"place this order declined", {}, {{"ConfirmationPlaceOrd", "y"}}, "00005", 0, 100, 45.5, 0, {platform::mrNo},
         {"Place this order?\r\n00005 @ 100"}, "Order not confirmed", false},
        {"place this order confirmed", {}, {{"ConfirmationPlaceOrd", "y"}}, "HSIZ6", 1, 3, 20001, 0,
         {platform::mrYes}, {"Place this order?\r\nHSIZ6 @ 3"}, "", true},
    };
    // One price feed serves the whole table. It has to live as long as the controls made in the
    // loop, because they look prices up in the manager created last.
    Market market;
    market.Standard();
    for (const CheckCase &k : cases) {
        SCOPED_TRACE(k.name);
        Settings preferences = QuietPreferences();
        for (auto it = k.preferences.begin(); it != k.preferences.end(); ++it)
            preferences.insert(it.key(), it.value());
        // Made anew for each row: the destructor puts the earlier values back at the end of the
        // round, so a limit from one row can't refuse the order of the next.
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmDBMode, k.settings);
        Boxes boxes(c.control);
        boxes.answers = k.answers;
        testsupport::LogCapture log;
        auto order = OrderFor(k);
        EXPECT_EQ(c.control.AddOrder(nullptr, order.get()), k.sent);
        EXPECT_EQ(boxes.shown, k.shown);
        if (*k.log) {
            EXPECT_TRUE(log.Contains(QString::fromLatin1(k.log))) << log.Lines().join('\n').toStdString();
        }
        EXPECT_EQ(c.sent.size(), k.sent ? 1 : 0);
        // The session's user is expected on refused orders too, so AddOrder has to fill it in
        // whether or not a check stops the order.
        EXPECT_EQ(order->User, "alice");
    }
}

// Runs orders through AddOrder with just one of the two confirmation keys on. ConfirmationPlaceOrd
// governs ordinary orders and ConfirmationClosePosition those with the CloseMode option; where
// only the other kind's key is on, no question is expected.
TEST(NewOrderChecks, ThePlaceQuestionColoursBySideAndCloseOrdersAskUnderTheirOwnKey)
{
    Market market;
    market.Standard();
    struct Case {
        const char *placeOrd;
        const char *closePosition;
        bool closeMode;
        int side;
        bool asked;
    };
    const Case cases[] = {
        {"y", "n", false, 0, true}, {"y", "n", false, 1, true}, {"y", "n", true, 0, false},
        {"n", "y", true, 1, true},  {"n", "y", false, 0, false},
    };
    for (const Case &k : cases) {
        Settings preferences = QuietPreferences();
        preferences.insert("ConfirmationPlaceOrd", k.placeOrd);
        preferences.insert("ConfirmationClosePosition", k.closePosition);
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmDBMode);
        Boxes boxes(c.control);
        auto order = NewOrder("00005", "SEHK", k.side, 100, 45.5);
        if (k.closeMode) {
            ASSERT_TRUE(order->SetOption("CloseMode", "1"));
        }
        EXPECT_TRUE(c.control.AddOrder(nullptr, order.get()));
        ASSERT_EQ(boxes.shown.size(), k.asked ? 1 : 0) << k.placeOrd << k.closeMode;
        if (k.asked) {
            // A buy (side 0) gives kind 1 and a sell (side 1) gives kind 2. Message boxes and the
            // order confirmation box record -1, so this also proves that the question came through
            // the control's prompt.
            EXPECT_EQ(boxes.kinds[0], k.side + 1);
        }
    }
}

// Calls the check methods directly with messages off. Hard limits still refuse and log; limits
// that would merely ask the user let the order pass, as there is nobody to ask.
TEST(NewOrderChecks, WithoutMessagesTheChecksDecideSilently)
{
    Market market;
    market.Standard();
    struct Case {
        const char *name;
        const char *preference;
        const char *value;
        const char *symbol;
        int quantity;
        double price;
        std::function<bool(TOrderActionControl &, TtolvOrder *)> check;
        bool passes;
        const char *log;
    };
    const auto qty = [](TOrderActionControl &c, TtolvOrder *o) { return c.ValidateOrderQty(o, false); };
    const auto price = [](TOrderActionControl &c, TtolvOrder *o) { return c.ValidateOrderPrice(o, false); };
    const auto lots = [](TOrderActionControl &c, TtolvOrder *o) { return c.ValidateOrderLotSizePrice(o, false); };
    // The first two rows put the same 6 lots against 5: as a warning size it passes, as a maximum
    // it fails. Likewise the stock at 46, beyond its bound of 45.50, passes, while the future at
    // 20100, 100 from its price with 10 allowed, fails.
    const Case cases[] = {
        {"above the warning size", "WarningLotSize", "5", "HSIZ6", 6, 20001, qty, true, ""},
        {"above the maximum", "MaxLotSize", "5", "HSIZ6", 6, 20001, qty, false, "order qty > MaxQty"},
        {"beyond the spread", "StockWarningPrice", "2", "00005", 100, 46, price, true, ""},
        {"beyond the futures deviation", "WarningPrice", "10", "HSIZ6", 1, 20100, price, false,
         "order price > Warning Pice"},
        {"template refusal", "LotSizePrice_Warning", "HSI,2,,,1", "HSIZ6", 2, 20001, lots, false,
         "order lots > max lots"},
    };
    for (const Case &k : cases) {
        Settings preferences = QuietPreferences();
        preferences.insert(k.preference, k.value);
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmDBMode);
        Boxes boxes(c.control);
        testsupport::LogCapture log;
        auto order = NewOrder(k.symbol, "X", 0, k.quantity, k.price);
        EXPECT_EQ(k.check(c.control, order.get()), k.passes) << k.name;
        EXPECT_TRUE(boxes.shown.isEmpty()) << k.name;
        if (*k.log) {
            EXPECT_TRUE(log.Contains(k.log)) << k.name;
        }
    }
    // An auction order on a refusing exchange: refused and logged, not shown.
    actiontest::Control c(cmDBMode, {{"NonAOExchList", "SEHK"}});
    Boxes boxes(c.control);
    testsupport::LogCapture log;
    auto order = NewOrder("00005", "SEHK", 0, 100, 0);
    order->OrderFlags = kAuction;
    // The sense is opposite to the Validate methods above: true here means that the order is
    // refused.
    EXPECT_TRUE(c.control.NonAOExchChecking(order.get(), false));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(log.Contains("Market SEHK does not support AO order"));
}

// Checks which template entries count for a symbol, by the flag that ValidateOrderLotSizePrice
// leaves in the control. The entries carry no limits, so the method's own result is true in each
// row and says nothing about a match.
TEST(NewOrderChecks, TheTemplateFlagTellsWhetherAnEntryApplied)
{
    Market market;
    market.Standard();
    struct Case {
        const char *text;
        const char *symbol;
        bool applied;
    };
    // HSIZ6 has 2 in field 22, so an HSI entry with type 2 applies and one with type 3 doesn't. An
    // entry with an empty type does apply, here even under the name MHI. The stock gets nothing
    // from the HSI entry, and blank entries between semicolons count for nothing.
    const Case cases[] = {
        {"HSI,2,,,", "HSIZ6", true},   {"HSI,3,,,", "HSIZ6", false}, {"HSI,3,,,;MHI,,,,", "HSIZ6", true},
        {"HSI,2,,,", "00005", false},  {"", "HSIZ6", false},         {" ; ;", "HSIZ6", false},
    };
    for (const Case &k : cases) {
        Settings preferences = QuietPreferences();
        preferences.insert("LotSizePrice_Warning", k.text);
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmDBMode);
        auto order = NewOrder(k.symbol, "X", 0, 1, 20001);
        EXPECT_TRUE(c.control.ValidateOrderLotSizePrice(order.get(), false));
        EXPECT_EQ(c.control.TemplateApplied(), k.applied) << k.text << " " << k.symbol;
    }
}

TEST(NewOrderChecks, MarksOfTheAddLine)
{
    Market market;
    market.Standard();
    // The exchange is in lower case and CAD has blanks around it, yet the symbol must become
    // CAD270317: the trimmed code followed by the date as yymmdd.
    market.Item("CAD3M", {{20, "lme"}, {29, "2027/03/17"}, {141, " CAD "}});
    ScopedPreferences scoped(QuietPreferences());
    actiontest::Control c(cmDBMode, {{"DESK", "D9"},
                                     {"DoOrdRequest", "Y"},
                                     {"CoverShortSell", "N"},
                                     {"NeedComplianceCheck", "Y"}});
    auto order = NewOrder("CAD3M", "LME", 0, 2, 9000);
    // Both bits are expected to be gone after the checks, with 0x400 alone in their place. The
    // path without checks leaves 0x800 as it is.
    order->OrderFlags2 = 0x800 | 0x1000;
    order->ShortSellType = 3;
    ASSERT_TRUE(c.control.AddOrder(nullptr, order.get()));
    const auto sent = SentOrders(c);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(c.sent[0].line.startsWith("add|"));
    EXPECT_EQ(sent[0]->Symbol, "CAD270317");
    EXPECT_EQ(sent[0]->Text488, "D9");
    EXPECT_EQ(sent[0]->OrderFlags2, 0x400);
    EXPECT_EQ(sent[0]->ShortSellType, 0);
    EXPECT_EQ(sent[0]->OrderFlags3 & 0x100, 0x100);
    EXPECT_EQ(sent[0]->User, "alice");

    // Without checks: the same marks but no request flags, no last order.
    auto plain = NewOrder("00005", "SEHK", 0, 2, 45.5);
    plain->OrderFlags2 = 0x800;
    ASSERT_TRUE(c.control.AddOrderNoCheck(nullptr, plain.get()));
    const auto both = SentOrders(c);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1]->OrderFlags2, 0x800);
    EXPECT_EQ(both[1]->Text488, "D9");
    ASSERT_NE(c.control.LastOrder(), nullptr);
    // Still the first order, and under the symbol as entered: the conversion to CAD270317 shows in
    // the line that was sent but not in the last order.
    EXPECT_EQ(c.control.LastOrder()->Symbol, "CAD3M");
}

TEST(NewOrderChecks, EachMarkOnlyWhereItApplies)
{
    Market market;
    market.Standard();
    market.Item("CAD3M", {{20, "LME"}, {29, "2027/03/17"}, {141, "CAD"}});
    // The date has its day first and isn't converted. Field 141 is missing too, but PBX3M below
    // has none either and still becomes PBX271201, so the date is what stops this one.
    market.Item("ZNC3M", {{20, "LME"}, {29, "17/03/2027"}});
    market.Item("ALU3M", {{20, "SHFE"}, {29, "2027/03/17"}});
    market.Item("NIC3M", {{20, "LME"}, {141, "NI"}});
    market.Item("PBX3M", {{20, "LME"}, {29, "2027/12/01"}});
    struct Case {
        const char *symbol;
        const char *converted;
    };
    const Case symbols[] = {
        {"CAD3M", "CAD270317"}, {"ZNC3M", "ZNC3M"}, {"ALU3M", "ALU3M"},
        {"NIC3M", "NIC3M"},     {"PBX3M", "PBX271201"}, {"00005", "00005"},
    };
    actiontest::Control c(cmDBMode);
    for (const Case &k : symbols) {
        // The order says LME in every row, yet ALU3M keeps its symbol because its item says SHFE:
        // the item's exchange decides, not the order's.
        auto order = NewOrder(k.symbol, "LME", 0, 1, 1);
        c.control.Convert3Msymbol(order.get());
        EXPECT_EQ(order->Symbol, k.converted);
    }
    struct CoverCase {
        const char *coverShortSell;
        int side;
        int shortSell;
        int expected;
    };
    // Three things must meet for the type to be cleared: the setting N, a buy and the value 3.
    // Each later row changes one of them and expects the type untouched; an empty setting acts
    // like Y.
    const CoverCase covers[] = {{"N", 0, 3, 0}, {"N", 1, 3, 3}, {"N", 0, 2, 2}, {"Y", 0, 3, 3}, {"", 0, 3, 3}};
    for (const CoverCase &k : covers) {
        actiontest::Control control(cmDBMode, {{"CoverShortSell", k.coverShortSell}});
        auto order = NewOrder("00005", "SEHK", k.side, 1, 1);
        order->ShortSellType = k.shortSell;
        control.control.coverBuyOrderSS(order.get());
        EXPECT_EQ(order->ShortSellType, k.expected) << k.coverShortSell << k.side << k.shortSell;
    }
    for (const char *compliance : {"Y", "N", ""}) {
        actiontest::Control control(cmDBMode, {{"NeedComplianceCheck", compliance}});
        auto order = NewOrder("00005", "SEHK", 0, 1, 1);
        // A bit is set beforehand to show that the mark is added and not assigned: 0x1 becomes
        // 0x101 with Y and stays 0x1 otherwise.
        order->OrderFlags3 = 0x1;
        control.control.AddComplianceCheckInstruct(order.get());
        EXPECT_EQ(order->OrderFlags3, *compliance == 'Y' ? 0x101 : 0x1) << compliance;
    }
}

TEST(NewOrderChecks, TheLastOrderIsPublishedForTheOrderBook)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("OrderBookAutoFocus", "y");
    preferences.insert("DefaultOrdFixPrice", "y");
    ScopedPreferences scoped(preferences);
    actiontest::Control c(cmDBMode);
    auto order = NewOrder("00005", "SEHK", 1, 300, 45.5);
    ASSERT_TRUE(c.control.AddOrder(nullptr, order.get()));
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    auto *published = qobject_cast<TLastOrder *>(selection->GetPointerValue(12000));
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(selection->GetPointerValue(12001), published);
    EXPECT_EQ(published->Order.Quantity, 300);
    EXPECT_EQ(published->Order.OrderFlags & 0x4000000, 0x4000000);
    // The next order reuses the record.
    auto next = NewOrder("HSIZ6", "HKFE", 0, 1, 20001);
    // With 0x400 the order doesn't get the bit 0x4000000 that the first one got, which shows that
    // the reused record loses its old flags.
    next->OrderFlags = 0x400;
    ASSERT_TRUE(c.control.AddOrder(nullptr, next.get()));
    EXPECT_EQ(published->Order.Symbol, "HSIZ6");
    EXPECT_EQ(published->Order.OrderFlags & 0x4000000, 0);
    // The selection is a singleton that outlives the test; without this, later tests could find
    // the record of this one.
    selection->RemovePointerValue(12000);
    selection->RemovePointerValue(12001);
}

// Covers two ways for a placement to fail without any check refusing it: the sender turns the line
// down, or there is no order at all.
TEST(NewOrderChecks, AnOrderThatCannotBeSentIsReportedNotSent)
{
    Market market;
    market.Standard();
    ScopedPreferences scoped(QuietPreferences());
    actiontest::Control c(cmDBMode);
    c.accept = false;
    auto order = NewOrder("00005", "SEHK", 0, 100, 45.5);
    EXPECT_FALSE(c.control.AddOrder(nullptr, order.get()));
    EXPECT_FALSE(c.control.AddOrderNoCheck(nullptr, order.get()));
    EXPECT_FALSE(c.control.AddOrder(nullptr, nullptr));
    EXPECT_FALSE(c.control.AddOrderNoCheck(nullptr, nullptr));
}

} // namespace
