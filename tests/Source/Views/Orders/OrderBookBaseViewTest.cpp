// What every order book view shares: group-row texts, account names, the
// pending state, debit and credit per currency with their price waits,
// the secondary sort, the formatter settings and the hooks.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Prices/TFormatter.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"

namespace orderbooktest {
namespace {

using BaseViewTest = OrderBookTest;

// The cases run in order against one view, so each expected list is what has piled up so far. A9
// has no account record and is queued at its first lookup; the second lookup must not add it
// again. ACC2, added with false, shows its name and still joins the list. The RSymbol row leaves
// the list as it was.
TEST_F(BaseViewTest, GroupRowTexts)
{
    AddAccount("ACC1", "CHAN TAI MAN");
    AddAccount("ACC2", "LEE SIU LUNG", false);
    TOrderBookFlyTreeView &view = View({"RUser", "RAccount"});
    // The list is an optional: giving it an empty list turns queueing on, and the dereference in
    // the loop below needs it to hold a value.
    view.PendingAcctNameList = QStringList();
    const struct {
        const char *account;
        const char *field;
        const char *text;
        QStringList pending;
    } cases[] = {
        {"ACC1", "RUser", "User - U1 ", {}},
        {"ACC1", "RAccount", "#ACC1 CHAN TAI MAN", {}},
        {"A9", "RAccount", "#A9- No Account Info Available", {"A9"}},
        {"A9", "RAccount", "#A9- No Account Info Available", {"A9"}},
        {"ACC2", "RAccount", "#ACC2 LEE SIU LUNG", {"A9", "ACC2"}},
        {"ACC2", "RAccount", "#ACC2 LEE SIU LUNG", {"A9", "ACC2"}},
        {"ACC1", "RSymbol", "00005", {"A9", "ACC2"}},
    };
    for (const auto &c : cases) {
        auto order = Order("1", c.account, "U1");
        EXPECT_EQ(view.getRowTag(order.get(), c.field), c.text) << c.account << c.field;
        EXPECT_EQ(*view.PendingAcctNameList, c.pending) << c.account << c.field;
    }
}

TEST_F(BaseViewTest, WithoutAWaitingListNothingIsQueued)
{
    // Only an AE-Mode view waits on account names.
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    TOrderBookFlyTreeView &view = View();
    auto order = Order("1", "A9", "U1");
    EXPECT_EQ(view.getRowTag(order.get(), "RAccount"), "#A9- No Account Info Available");
    // The unknown account still gets its fallback text, but the lookup must not create the list by
    // itself.
    EXPECT_FALSE(view.PendingAcctNameList.has_value());
}

// getAcctName gives the bare name, and an empty text for the unknown A9 or for RUser. Unlike
// getRowTag it does not queue A9, so after the four calls only ACC2 is waiting.
TEST_F(BaseViewTest, AccountNames)
{
    AddAccount("ACC1", "CHAN TAI MAN");
    AddAccount("ACC2", "LEE SIU LUNG", false);
    TOrderBookFlyTreeView &view = View();
    view.PendingAcctNameList = QStringList();
    EXPECT_EQ(view.getAcctName(Order("1", "ACC1", "U1").get(), "RAccount"), "CHAN TAI MAN");
    EXPECT_EQ(view.getAcctName(Order("1", "ACC2", "U1").get(), "RAccount"), "LEE SIU LUNG");
    EXPECT_EQ(view.getAcctName(Order("1", "A9", "U1").get(), "RAccount"), "");
    EXPECT_EQ(view.getAcctName(Order("1", "ACC1", "U1").get(), "RUser"), "");
    EXPECT_EQ(*view.PendingAcctNameList, QStringList({"ACC2"}));
}

// The two calls differ in Quantity alone: with the fixture's other values, 5 counts as a pending
// cancel and 6 gives an empty text.
TEST_F(BaseViewTest, PendingStatus)
{
    TOrderBookFlyTreeView &view = View();
    auto order = Order("1", "ACC1", "U1");
    order->Quantity = 5;
    EXPECT_EQ(view.getPendingStatus(order.get(), "RQty"), "Pending Canc");
    order->Quantity = 6;
    EXPECT_EQ(view.getPendingStatus(order.get(), "RQty"), "");
}

TEST_F(BaseViewTest, SecondarySortField)
{
    TOrderBookFlyTreeView &view = View();
    const struct {
        const char *code;
        const char *field;
    } cases[] = {{"s", "SYMBOL"}, {"S", "SYMBOL"}, {"o", "ORDER_NO"}, {"R", "SOURCE"},
                 {"a", "ACCOUNT"}, {"X", ""},     {"", ""},         {"SS", ""}};
    for (const auto &c : cases) {
        // Seeding a stale value before each code proves that an unknown code clears the field
        // instead of leaving it. "SS" shows that the whole code is matched, not just its first
        // letter.
        view.SecondarySortField = "stale";
        view.SetSecondarySortField(c.code);
        EXPECT_EQ(view.SecondarySortField, c.field) << c.code;
    }
}

// Three queries for one symbol without price data must share a single callback on its price item
// and a single currency entry, however often the cells are asked for.
TEST_F(BaseViewTest, DebitWaitsOnceForPriceData)
{
    auto order = Order("1", "ACC1", "U1", "00700");
    {
        TOrderBookFlyTreeView &view = View();
        EXPECT_EQ(view.getDebitOrCredit(order.get(), "RDebit"), "");
        EXPECT_EQ(view.getDebitOrCredit(order.get(), "RCredit"), "");
        EXPECT_EQ(view.getDebitOrCreditData(order.get(), "RDebit"), 0);
        TsubItem *item = prices.FindItem("00700");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->CallbackCount(), 1);
        EXPECT_EQ(view.WaitingPriceItemCount(), 1);
        EXPECT_EQ(view.CurrencyStatCount(), 1);
    }
    // Leaving the block only ended the reference; the view itself lives until this list is
    // cleared. Its callback has to go with it, because the price item stays and would otherwise
    // call into a destroyed view.
    views.clear();
    EXPECT_EQ(prices.FindItem("00700")->CallbackCount(), 0);
}

TEST_F(BaseViewTest, DebitWithPriceDataTakesTheOrder)
{
    TsubItem *item = prices.symbolOf("00005");
    item->processCommand("image|00005|23|HKD|");
    // The item has its image and state before the view first asks, so neither query needs to
    // register a wait.
    item->State = 1;
    auto buy = Order("1", "ACC1", "U1");
    buy->Side = 0;
    auto usd = Order("2", "ACC1", "U1");
    usd->Currency = "USD";
    TOrderBookFlyTreeView &view = View();
    view.getDebitOrCredit(buy.get(), "RDebit");
    view.getDebitOrCredit(usd.get(), "RCredit");
    EXPECT_EQ(view.getDebitOrCredit(buy.get(), "RSymbol"), "");
    EXPECT_EQ(item->CallbackCount(), 0);
    EXPECT_EQ(view.WaitingPriceItemCount(), 0);
    // The second order's USD opens an entry beside the first order's currency; the RSymbol query
    // adds none.
    EXPECT_EQ(view.CurrencyStatCount(), 2);
}

TEST_F(BaseViewTest, FormatterSettingsAndFormType)
{
    TOrderBookFlyTreeView &view = View();
    view.setfill_precision(3);
    view.SetFPMode(2);
    EXPECT_EQ(view.Formatter()->FillPrecision, 3);
    EXPECT_EQ(view.Formatter()->FillPriceMode, 2);
    EXPECT_EQ(view.FillPriceMode, 2);
    const QStringList columns = view.getColumnHeader();
    view.SetFormType(ftStore);
    EXPECT_EQ(view.FormType(), ftStore);
    // Changing the form type must leave the column header as it was.
    EXPECT_EQ(view.getColumnHeader(), columns);
}

TEST_F(BaseViewTest, GroupListsAreTheViewsOwn)
{
    QStringList groups{"RUser", "RAccount"};
    TOrderBookFlyTreeView &tree = View(groups);
    // Emptying the caller's list after the view is built shows that the view keeps its own copy.
    // Two groups make a tree view, while the single group further down makes a grid.
    groups.clear();
    EXPECT_EQ(tree.getGroupList(), QStringList({"RUser", "RAccount"}));
    EXPECT_EQ(tree.ViewType, vTree);
    EXPECT_EQ(tree.getDefaultGroupList(), QStringList({"RUser", "RAccount"}));
    // Comparing addresses checks that each call returns the same list object, not a fresh copy.
    EXPECT_EQ(&tree.getDefaultGroupList(), &tree.getDefaultGroupList());
    TOrderBookFlyTreeView &single = View({"RUser"});
    EXPECT_EQ(single.ViewType, vGrid);
}

TEST_F(BaseViewTest, HooksAreTakenBackByOwner)
{
    TOrderBookFlyTreeView &view = View();
    // Only the addresses of these two matter: they are the owner keys under which the hooks are
    // set. RemoveHooks(&host) therefore drops the order action and keeps the alert set by other.
    int host = 0, other = 0;
    QString action;
    view.OnOrderAction.Set(&host, [&](QObject *, const QString &orderNo, int code) {
        action = orderNo + ":" + QString::number(code);
    });
    view.setOnPositionView(nullptr, [](QObject *, const QString &) {});
    view.OnAlertOrder.Set(&other, [](TtolvOrder *, const QString &, bool) {});
    view.OnOrderAction(&view, "17", 6);
    EXPECT_EQ(action, "17:6");
    view.RemoveHooks(&host);
    EXPECT_FALSE(view.OnOrderAction.Assigned());
    EXPECT_TRUE(view.OnAlertOrder.Assigned());
    // Calling a hook with no handler is allowed and reports false.
    EXPECT_FALSE(view.OnOrderAction(&view, "18", 6));
    view.SetOnCalWorkOrder(nullptr, nullptr);
    EXPECT_FALSE(view.OnCalWorkOrder.Assigned());
}

} // namespace
} // namespace orderbooktest
