// The order list of the margin simulation: what each line turns into (or
// the error box that stops the list) for a run and for a submit, adding and
// deleting lines, copies into the lines, the price lines of the account's
// positions, and the split of combination orders.
#include "tests/Source/Views/MarginSim/MarginSimSite.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Account/TMarginSimCombination.h"
#include "Source/Views/Account/TProductInfoEdit.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/CodePage.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QLabel>

using marginsimtest::MarginSimTest;

namespace {

// One order line as a test types it; Fill puts these values into the controls of a TTempEdit. The
// default for openClose lets a case leave it off, as {"5", 0, 45, "400", 0} does.
struct OrderLine {
    const char *symbol;
    int side; // 0 buy, 1 sell, -1 none
    double price;
    // Kept as text because the cases also need input that is no number or is grouped: "", "abc"
    // and "1,000".
    const char *quantity;
    // An index into the status box, not the code that is sent. In a simulation index 0 goes out as
    // status 1 and index 1 as status 3.
    int status; // 0 "Pend", 1 "Comp"
    int openClose = 0;
};

// Values for one price line. Run selects the symbol from the product list, so it must be one that
// the market given there delivers.
struct PriceLine {
    const char *symbol;
    double bid, ask;
};

// The symbol goes in first and dSymbolExit settles it, because the lot size, the bond format of
// the price and the open/close choices all follow from the symbol. Side and status are box
// indexes, so a side of -1 leaves nothing chosen.
void Fill(TTempEdit *line, const OrderLine &spec)
{
    line->dSymbol->SetSymbolText(spec.symbol);
    line->dSymbolExit();
    line->dBorSBox->setCurrentIndex(spec.side);
    line->dPrice->SetValue(spec.price);
    line->dQuantity->setText(spec.quantity);
    line->dStatus->setCurrentIndex(spec.status);
    // Set once the symbol is settled, since the number of choices depends on it: 3 for 00005, 4
    // for CUZ6.
    line->dOpenCloseSelect->SetValue(spec.openClose);
}

} // namespace

// Fixture for the order list tests. It supplies the item images that symbols are resolved against,
// and Run, which fills a newly opened form and starts it. What the form shows or sends ends up in
// boxes, simulated and submitted, which a test that calls Run more than once must empty in
// between.
class MarginSimLines : public MarginSimTest
{
protected:
    void SetUp() override
    {
        MarginSimTest::SetUp();
        // An image is a row of tag|value pairs. The tests here rely on 20 for the market, 24 for
        // the lot size (400 for 00005), 21 for the English name and 1 for the bid.
        Image("00005", "20|SEHK|24|400|21|HSBC|1|45.45|2|45.5|");
        Image("HSIZ6", "20|HKFE|24|1|21|HSI DEC26|1|20012|2|20014|");
        Image("M1", "20|MANU|24|1|");
        Image("CUZ6", "20|SHFE|24|1|");
        // The two LME items differ on purpose. CA3M brings its base code in 141 and a padded date,
        // giving CAD270317; ZN3M has no 141 and the date 2027/3/5, so the month and day must be
        // padded to reach ZN3270305.
        Image("CA3M", "20|LME|24|1|29|2027/03/17|141|CAD|");
        Image("ZN3M", "20|LME|24|1|29|2027/3/5|");
    }

    // The lines given, then Simulate (or Submit); the boxes shown.
    void Run(const QString &account, const std::vector<OrderLine> &orders, const std::vector<PriceLine> &prices,
             bool submit)
    {
        TRv7MargniSimFrame &f = Open(account);
        // Only price lines choose from the product list, so a case without them skips the market
        // request and the wait.
        if (!prices.empty()) {
            Market("00005,HSIZ6");
            // The products arrive later, so the box is polled until both are in it. A failed
            // ASSERT returns from Run only, not from the test that called it, whose own checks
            // still run.
            ASSERT_TRUE(testsupport::WaitUntil([&] { return f.ProductLines()[0]->dSymbol->count() == 2; }));
        }
        // The form opens with one order line, so the button is pressed from the second order on.
        // The list stops growing at ten lines, so a case with more orders would index past its
        // end.
        for (size_t i = 0; i < orders.size(); ++i) {
            if (i > 0)
                f.AddOrderBtnClick();
            Fill(f.OrderLines()[int(i)], orders[i]);
        }
        // As with the orders, the first price line is already there.
        for (size_t i = 0; i < prices.size(); ++i) {
            if (i > 0)
                f.AddPriceSimClick();
            TProductInfoEdit *line = f.ProductLines()[int(i)];
            ASSERT_TRUE(line->SelectSymbol(prices[i].symbol));
            line->dSimBidPrice->SetValue(prices[i].bid);
            line->dSimAskPrice->SetValue(prices[i].ask);
        }
        if (submit)
            f.DoSubmit();
        else
            f.DoSimulate();
    }
};

// Each case has one fault, and one fault is enough to stop the whole list: a single box appears
// and nothing is simulated or submitted, not even the good lines before it.
TEST_F(MarginSimLines, LinesThatStopTheList)
{
    // Grants SEHK only, so that submitting the HKFE item HSIZ6 fails on the entitlement while the
    // other submit case gets as far as its quantity check.
    Entitle("SEHKTrade");
    struct Case {
        const char *name;
        const char *account;
        std::vector<OrderLine> orders;
        std::vector<PriceLine> prices;
        bool submit;
        const char *box;
    };
    // The number in a box counts lines from 1. With 400 of "5" on the first line and quantity 0 on
    // the second, the box says "Order 2" and the valid first order stays back too. The space that
    // opens " Please specify account" is part of the expected text.
    const std::vector<Case> cases = {
        {"no account", "", {{"5", 0, 45, "100", 0}}, {}, false, " Please specify account"},
        {"empty quantity", "ACC1", {{"5", 0, 45, "", 0}}, {}, false, "Order 1 :Please specify quantity"},
        {"quantity not a number", "ACC1", {{"5", 0, 45, "abc", 0}}, {}, false, "Order 1 :Please specify quantity"},
        {"quantity 0", "ACC1", {{"5", 0, 45, "0", 0}}, {}, false, "Order 1 :Please specify quantity"},
        {"negative quantity to submit", "ACC1", {{"5", 0, 45, "-5", 0}}, {}, true, "Order 1 :Please specify quantity"},
        {"negative quantity to simulate", "ACC1", {{"5", 0, 45, "-5", 0}}, {}, false,
         "Order 1 :Please specify quantity"},
        {"the second line at fault", "ACC1", {{"5", 0, 45, "400", 0}, {"HSIZ6", 1, 20000, "0", 0}}, {}, false,
         "Order 2 :Please specify quantity"},
        {"no side", "ACC1", {{"5", -1, 45, "400", 0}}, {}, false, "Order 1 :Please specify side"},
        {"submit without the market's entitlement", "ACC1", {{"HSIZ6", 0, 20000, "1", 0}}, {}, true,
         "Order 1 :You are not entitled to trade in this market"},
        {"a symbol that would split the line", "ACC1", {{"A|B", 0, 1, "1", 0}}, {}, false, "Order 1 :Invalid symbol"},
        {"two price lines of one symbol", "ACC1", {}, {{"00005", 45, 46}, {"00005", 44, 45}}, false,
         "Price simulation symbol 00005 duplicate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        simulated.clear();
        submitted.clear();
        Run(c.account, c.orders, c.prices, c.submit);
        // Comparing the whole list also proves that no second box follows the first.
        EXPECT_EQ(boxes, QStringList{c.box});
        EXPECT_EQ(frame->ErrorText(), c.box);
        EXPECT_TRUE(simulated.isEmpty()) << "nothing simulated";
        EXPECT_TRUE(submitted.isEmpty()) << "nothing submitted";
        // Drops the form so that the next case starts from one with empty lines.
        frame.reset();
    }
}

// The counterpart of LinesThatStopTheList: these lines pass, and every field of what is sent is
// compared with the table.
TEST_F(MarginSimLines, LinesThatGoOut)
{
    Entitle("SEHKTrade");
    // For an order, price holds its price and price41 stays 0. For a price line they hold the
    // simulated bid and ask, with quantity 0 and side -1. The status is the code sent: 1 pending,
    // 3 completed, and 0 on a submit, whatever the box says.
    struct Expect {
        const char *key, *symbol;
        double price, price41;
        qint64 quantity;
        int side, status, openClose;
        const char *kind;
    };
    struct Case {
        const char *name;
        std::vector<OrderLine> orders;
        std::vector<PriceLine> prices;
        bool submit;
        std::vector<Expect> sent;
    };
    // Order keys count from 0, unlike the line numbers in the boxes. In the first case "5" becomes
    // 00005 and "1,000" becomes 1000, sent under Order_0. In the last one the keys sort as 00005,
    // HSIZ6, Order_0, so the price lines come before the order although it was filled in first.
    const std::vector<Case> cases = {
        {"digits padded, grouped quantity, pending",
         {{"5", 0, 45.5, "1,000", 0}}, {}, false,
         {{"Order_0", "00005", 45.5, 0, 1000, 0, 1, 0, ""}}},
        {"completed sell with an open/close code",
         {{"CUZ6", 1, 70000, "3", 1, 4}}, {}, false,
         {{"Order_0", "CUZ6", 70000, 0, 3, 1, 3, 4, ""}}},
        {"simulating needs no market entitlement",
         {{"HSIZ6", 0, 20000, "2", 0}}, {}, false,
         {{"Order_0", "HSIZ6", 20000, 0, 2, 0, 1, 0, ""}}},
        {"an LME third month becomes base code and prompt date",
         {{"CA3M", 0, 8000, "1", 0}, {"ZN3M", 1, 2500, "2", 0}}, {}, false,
         {{"Order_0", "CAD270317", 8000, 0, 1, 0, 1, 0, ""}, {"Order_1", "ZN3270305", 2500, 0, 2, 1, 1, 0, ""}}},
        {"a manual trade submits without it",
         {{"M1", 1, 10, "5", 1}}, {}, true,
         {{"Order_0", "M1", 10, 0, 5, 1, 0, 0, ""}}},
        {"submitted with the market's entitlement: no status",
         {{"5", 0, 45, "400", 1}}, {}, true,
         {{"Order_0", "00005", 45, 0, 400, 0, 0, 0, ""}}},
        {"price lines: kind Price, the simulated bid and ask",
         {{"5", 0, 45, "400", 0}}, {{"00005", 44, 46}, {"HSIZ6", 19900, 19910}}, false,
         // The list keeps its orders sorted by key.
         {{"00005", "00005", 44, 46, 0, -1, 0, 0, "Price"},
          {"HSIZ6", "HSIZ6", 19900, 19910, 0, -1, 0, 0, "Price"},
          {"Order_0", "00005", 45, 0, 400, 0, 1, 0, ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        simulated.clear();
        submitted.clear();
        Run("ACC1", c.orders, c.prices, c.submit);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" / ").toStdString();
        // Picks the list the case should have reached; the other one must stay empty, so a
        // simulation can't pass for a submit or the reverse.
        const QList<QList<Sent>> &calls = c.submit ? submitted : simulated;
        ASSERT_EQ(calls.size(), 1);
        EXPECT_TRUE((c.submit ? simulated : submitted).isEmpty());
        const QList<Sent> &got = calls.first();
        // Has to be an ASSERT, as the loop below indexes both lists by the same position.
        ASSERT_EQ(got.size(), int(c.sent.size()));
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            const Expect &e = c.sent[size_t(i)];
            EXPECT_EQ(got[i].key, e.key);
            EXPECT_EQ(got[i].symbol, e.symbol);
            EXPECT_EQ(got[i].account, "ACC1");
            EXPECT_EQ(got[i].user, "alice");
            EXPECT_EQ(got[i].source, "D");
            EXPECT_DOUBLE_EQ(got[i].price, e.price);
            EXPECT_DOUBLE_EQ(got[i].price41, e.price41);
            EXPECT_EQ(got[i].quantity, e.quantity);
            EXPECT_EQ(got[i].side, e.side);
            EXPECT_EQ(got[i].status, e.status);
            EXPECT_EQ(got[i].openClose, e.openClose);
            EXPECT_EQ(got[i].kind, e.kind);
        }
        frame.reset();
    }
}

// A line without a symbol is skipped without a box. When no line is left, the run doesn't start at
// all, so neither OnBeforeSimulate nor OnSimulated fires; one filled line brings each of them
// once.
TEST_F(MarginSimLines, EmptyLinesSendNothing)
{
    TRv7MargniSimFrame &f = Open();
    int before = 0, after = 0;
    f.OnBeforeSimulate.Set(static_cast<const void *>(this), [&](QObject *) { ++before; });
    f.OnSimulated.Set(static_cast<const void *>(this), [&](QObject *) { ++after; });
    f.DoSimulate();
    EXPECT_TRUE(simulated.isEmpty());
    // Neither counter can go below 0, so a sum of 0 means that both are 0.
    EXPECT_EQ(before + after, 0);
    Fill(f.OrderLines()[0], {"5", 0, 45, "400", 0});
    f.DoSimulate();
    EXPECT_EQ(simulated.size(), 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

// Fixes the order of a run: OnBeforeSimulate, then CID_SIMULATIONORDER on the event manager, then
// OnSimulate with the orders. A listener of the announcement can therefore get ready before
// anything is sent.
TEST_F(MarginSimLines, TheRunIsAnnouncedBeforeItGoes)
{
    QStringList order;
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        "CID_SIMULATIONORDER", [&](void *, void *) { order << "announced"; }, this);
    TRv7MargniSimFrame &f = Open();
    f.OnBeforeSimulate.Set(static_cast<const void *>(this), [&](QObject *) { order << "before"; });
    f.OnSimulate.Set(static_cast<const void *>(this), [&](void *, const TRv7MargniSimFrame::TOrderTable &) {
        order << "sent";
        return true;
    });
    Fill(f.OrderLines()[0], {"5", 0, 45, "400", 0});
    f.DoSimulate();
    // The event manager outlives this test and the callback refers to the local order, so it has
    // to be removed before the test returns.
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback("CID_SIMULATIONORDER", this);
    EXPECT_EQ(order, (QStringList{"before", "announced", "sent"}));
}

// Settling a symbol resets what depends on it: the shown code, the lot size, the open/close
// choices and the bond format of the price.
TEST_F(MarginSimLines, TheLineFollowsItsSymbol)
{
    Image("ZBH7", "20|CBOT|24|5|1500|32|");
    // With -1 the denominator comes from the item itself, here the 32 under tag 1500 of ZBH7.
    Set("Preference", "BondPriceDenominator", "-1");
    TRv7MargniSimFrame &f = Open();
    TTempEdit *line = f.OrderLines()[0];
    struct Case {
        const char *typed, *shown;
        int lot;
        int items;
        bool bond;
    };
    // The cases run in turn on the same line, so each also checks that the one before left nothing
    // behind. The empty symbol follows the bond and must bring the lot size from 5 back to 1 and
    // switch the bond format off.
    const Case cases[] = {
        {"5", "00005", 400, 3, false}, {"CUZ6", "CUZ6", 1, 4, false}, {"ZBH7", "ZBH7", 5, 3, true},
        {"", "", 1, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        line->dSymbol->SetSymbolText(c.typed);
        line->dSymbolExit();
        EXPECT_EQ(line->Symbol(), c.shown);
        EXPECT_EQ(line->dQuantity->LotSize(), c.lot);
        if (c.typed[0]) {
            EXPECT_EQ(line->dOpenCloseSelect->count(), c.items);
        }
        EXPECT_EQ(line->dPrice->isBondFormatPrice, c.bond);
    }
    line->dSymbol->SetSymbolText("ZBH7");
    line->dSymbolExit();
    EXPECT_EQ(line->dPrice->Denominator, 32) << "the item's denominator when the preference is -1";
}

// Walks one form through its limits in sequence: full at ten lines, deletion with and without
// checked lines, and the last line, which is emptied and never removed. Each step builds on the
// lines the one before left.
TEST_F(MarginSimLines, AddingAndDeletingOrderLines)
{
    TRv7MargniSimFrame &f = Open();
    f.OrderLines()[0]->dStatus->setCurrentIndex(1);
    // One line plus twelve clicks would make thirteen; the list stops at ten.
    for (int i = 0; i < 12; ++i)
        f.AddOrderBtnClick();
    ASSERT_EQ(f.OrderLines().size(), 10) << "an eleventh + adds nothing";
    EXPECT_EQ(f.LastLine(), f.OrderLines().last());
    EXPECT_EQ(f.LastLine()->dStatus->currentIndex(), 1) << "a new line copies the last one's status";
    EXPECT_EQ(f.LastLine()->y(), 9 * TTempEdit::kHeight + TTempEdit::kTopMargin);

    f.DeleteOrderClick();
    EXPECT_EQ(f.OrderLines().size(), 9) << "none checked: the last goes";

    // Labels a few lines so their moves can be followed. Deleting indexes 1 and 4 leaves 9 - 2 = 7
    // lines, and the line marked "8" slides from index 8 to 6 because two lines ahead of it are
    // gone.
    for (int i : {1, 4, 8})
        f.OrderLines()[i]->dSymbol->SetSymbolText(QString::number(i));
    f.OrderLines()[1]->dDelCheckbox->setChecked(true);
    f.OrderLines()[4]->dDelCheckbox->setChecked(true);
    f.DeleteOrderClick();
    ASSERT_EQ(f.OrderLines().size(), 7);
    // Both the number and its label must be renewed after a deletion, as the boxes name a line by
    // its number.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(f.OrderLines()[i]->Number(), i + 1);
        EXPECT_EQ(f.OrderLines()[i]->dLabel->text(), QString::number(i + 1));
    }
    EXPECT_EQ(f.OrderLines()[6]->dSymbol->getSymbolText(), "8") << "the rest moved up";

    for (TTempEdit *line : f.OrderLines())
        line->dDelCheckbox->setChecked(true);
    f.DeleteOrderClick();
    ASSERT_EQ(f.OrderLines().size(), 1) << "all checked: one empty line stays";
    EXPECT_TRUE(f.OrderLines()[0]->Symbol().isEmpty());

    // Gives every field a value other than its empty one, so that the checks below show each of
    // them being reset.
    Fill(f.OrderLines()[0], {"5", 1, 45, "400", 1, 2});
    f.DeleteOrderClick();
    ASSERT_EQ(f.OrderLines().size(), 1) << "the only line is emptied";
    TTempEdit *only = f.OrderLines()[0];
    EXPECT_TRUE(only->Symbol().isEmpty());
    EXPECT_EQ(only->dBorSBox->currentIndex(), -1);
    EXPECT_TRUE(only->dQuantity->text().isEmpty());
    EXPECT_EQ(only->dOpenCloseSelect->GetValue(), 0);
    EXPECT_EQ(only->dStatus->currentIndex(), -1);
}

// A price line names its product in the user's language: the Chinese names
// come as the bytes of their code page (GBK for simplified, Big5 for
// traditional) and show as Chinese text.
TEST_F(MarginSimLines, PriceLinesNameTheProductInTheUsersLanguage)
{
    // Both names are four characters long and differ in some of them, so a mix-up of the two
    // fields or the two code pages shows up in the label.
    const QString simplified = QString::fromUtf8("腾讯控股"), traditional = QString::fromUtf8("騰訊控股");
    // Tag 36 carries the traditional name as code page 950 bytes, and tag 505 the simplified one
    // as code page 936 bytes.
    Image("00700", "20|SEHK|24|100|21|TENCENT|36|" + platform::FromUnicode(traditional, 950) + "|505|" +
                       platform::FromUnicode(simplified, 936) + "|1|380.2|2|380.4|");
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The setting lives in a shared object, so it must go back to English even when an ASSERT
    // leaves the test early.
    const auto english = qScopeGuard(
        [config] { config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), QStringLiteral("1")); });
    const struct {
        const char *language;
        QString name;
    } cases[] = {{"1", QStringLiteral("TENCENT")}, {"2", traditional}, {"3", simplified}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), QLatin1String(c.language));
        // Opened after the language is stored, with a new form for each language.
        TRv7MargniSimFrame &f = Open();
        Market("00700");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return f.ProductLines()[0]->dSymbol->count() == 1; }));
        TProductInfoEdit *line = f.ProductLines()[0];
        ASSERT_TRUE(line->SelectSymbol("00700"));
        EXPECT_EQ(line->dNameLabel->text(), c.name);
    }
}

// Price lines have the same limits as order lines: at most ten, and never fewer than one.
TEST_F(MarginSimLines, AddingAndDeletingPriceLinesAndClearing)
{
    TRv7MargniSimFrame &f = Open();
    Market("00005,HSIZ6");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.ProductLines()[0]->dSymbol->count() == 2; }));
    for (int i = 0; i < 11; ++i)
        f.AddPriceSimClick();
    EXPECT_EQ(f.ProductLines().size(), 10);
    f.DeletePriceSimClick();
    EXPECT_EQ(f.ProductLines().size(), 9);
    while (f.ProductLines().size() > 1)
        f.DeletePriceSimClick();
    // This pointer is used again after the delete below, which works because the only price line
    // is emptied in place and not replaced.
    TProductInfoEdit *line = f.ProductLines()[0];
    ASSERT_TRUE(line->SelectSymbol("00005"));
    EXPECT_EQ(line->dNameLabel->text(), "HSBC");
    EXPECT_EQ(line->dBidLabel->text(), "45.45");
    line->dSimBidPrice->SetValue(44);
    f.DeletePriceSimClick();
    EXPECT_TRUE(line->Symbol().isEmpty());
    EXPECT_TRUE(line->dNameLabel->text().isEmpty());
    EXPECT_DOUBLE_EQ(line->dSimBidPrice->GetValue(), 0);

    int cleared = 0;
    // bClearClick must cut both lists back to one empty line and raise OnClear a single time, not
    // once for each list.
    f.OnClear.Set(static_cast<const void *>(this), [&](QObject *) { ++cleared; });
    f.AddOrderBtnClick();
    f.AddPriceSimClick();
    Fill(f.OrderLines()[0], {"5", 0, 45, "400", 0});
    f.bClearClick();
    EXPECT_EQ(f.OrderLines().size(), 1);
    EXPECT_EQ(f.ProductLines().size(), 1);
    EXPECT_TRUE(f.OrderLines()[0]->Symbol().isEmpty());
    EXPECT_EQ(cleared, 1);
}

TEST_F(MarginSimLines, CopiedOrdersFillTheFirstEmptyLine)
{
    TRv7MargniSimFrame &f = Open();
    f.AddOrderBtnClick();
    Fill(f.OrderLines()[0], {"5", 0, 45, "400", 0});
    TtolvOrder order;
    order.Symbol = "HSIZ6";
    order.Quantity = 3;
    order.Price = 20001;
    TRv7EventMgr::GetInstance()->FireChannelizedEvent("CID_COPYORDER", &order);
    EXPECT_EQ(f.OrderLines()[1]->Symbol(), "HSIZ6");
    EXPECT_EQ(f.OrderLines()[1]->dQuantity->GetValue(), 3);
    EXPECT_DOUBLE_EQ(f.OrderLines()[1]->dPrice->GetValue(), 20001);
    order.Symbol = "CUZ6";
    TRv7EventMgr::GetInstance()->FireChannelizedEvent("CID_COPYORDER", &order);
    EXPECT_EQ(f.OrderLines().size(), 2) << "every line has a symbol: nothing happens";
    EXPECT_EQ(f.OrderLines()[1]->Symbol(), "HSIZ6");
}

// Selecting an account gives the form one price line for each position it holds, in the order of
// the positions.
TEST_F(MarginSimLines, ThePriceLinesFollowTheAccountsPositions)
{
    // The list takes ownership of the new object; the test hands it back with nullptr at the end,
    // after the form is gone.
    TPortfolioList::SetInstance(std::make_unique<TPortfolioList>());
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    portfolios->CreatePortfolioByAcct("ACC2");
    for (const char *symbol : {"00005", "HSIZ6", "CUZ6"}) {
        auto position = std::make_unique<TPositionDataClass>();
        position->setSymbol(symbol);
        portfolios->getPortfolio("ACC2")->AddPosData(std::move(position));
    }
    TRv7MargniSimFrame &f = Open();
    // The market names CUZ6 before HSIZ6 while the positions hold them the other way round, so the
    // order checked below can only come from the positions.
    Market("00005,CUZ6,HSIZ6");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.ProductLines()[0]->dSymbol->count() == 3; }));
    EXPECT_EQ(f.ProductLines().size(), 1) << "ACC1 holds nothing";
    TAttrObject selected;
    // Value 10 of the selection carries the account id.
    selected.setValue(10, "ACC2");
    int cleared = 0;
    f.OnClear.Set(static_cast<const void *>(this), [&](QObject *) { ++cleared; });
    f.UpdateAccount(&selected);
    EXPECT_EQ(cleared, 1) << "another account clears the simulation";
    EXPECT_EQ(f.Account(), "ACC2");
    ASSERT_EQ(f.ProductLines().size(), 3);
    EXPECT_EQ(f.ProductLines()[0]->Symbol(), "00005");
    EXPECT_EQ(f.ProductLines()[1]->Symbol(), "HSIZ6");
    EXPECT_EQ(f.ProductLines()[2]->Symbol(), "CUZ6");
    // The form goes first, so that it is not left alive without the portfolio list it worked with.
    frame.reset();
    TPortfolioList::SetInstance(nullptr);
}

// Legs come from the item's own lists if they are usable, and otherwise from the "/" in the
// symbol. The flag of a leg marks the side that is turned round.
TEST(MarginSimCombination, SplitTable)
{
    struct Case {
        const char *name;
        const char *symbol;
        bool hasData;
        const char *legs, *ratios;
        QList<TCombinationLeg> expected;
    };
    // From the item, "A:B" with "1:-2" gives A 1 and B 2 turned round: the sign becomes the flag.
    // A ratio of 0, a non-number or unequal counts reject the lists as a whole. By the "/" rule
    // the second part replaces as many characters at the end of the first: XYZH4/M4 gives XYZH4
    // and XYZM4, AB/C gives AB and AC. The first leg is then the turned one, and both ratios are
    // 1.
    const Case cases[] = {
        {"legs from the item", "HSIZ6-F7", true, "A:B", "1:-2", {{"A", 1, false}, {"B", 2, true}}},
        {"spaces trimmed", "S", true, " A : B ", " 3 : 1 ", {{"A", 3, false}, {"B", 1, false}}},
        {"a ratio of 0 turns to the / rule", "XYZH4/M4", true, "A:B", "1:0",
         {{"XYZH4", 1, true}, {"XYZM4", 1, false}}},
        {"counts differ", "HSIZ6/HSIF7", true, "A:B", "1", {{"HSIZ6", 1, true}, {"HSIF7", 1, false}}},
        {"ratio not a number", "AB/C", true, "A:B", "1:x", {{"AB", 1, true}, {"AC", 1, false}}},
        {"without data the item is not read", "XYZH4/M4", false, "A:B", "1:-2",
         {{"XYZH4", 1, true}, {"XYZM4", 1, false}}},
        {"an empty leg is skipped", "S", true, "A::B", "1:2:3", {{"A", 1, false}, {"B", 3, false}}},
        {"neither", "HSIZ6", true, "", "", {}},
        {"neither, no data", "HSIZ6", false, "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marginsim::CombinationLegs(c.symbol, c.hasData, c.legs, c.ratios), c.expected);
    }
}

// A leg count from the item decides when there is data and the count is a number: 2 or 3 makes a
// combination, and 1 rules it out even for "A/B". With an empty count or without data, only the
// "/" matters, so "AB" with count 2 but no data is none.
TEST(MarginSimCombination, WhatIsACombination)
{
    struct Case {
        const char *symbol;
        bool hasData;
        const char *count;
        bool combination;
    };
    const Case cases[] = {
        {"A/B", false, "", true}, {"AB", false, "2", false}, {"AB", true, "2", true}, {"AB", true, " 3 ", true},
        {"A/B", true, "1", false}, {"A/B", true, "", true}, {"AB", true, "x", false}, {"AB", true, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.symbol << " [" << c.count << "]");
        EXPECT_EQ(marginsim::IsCombineSymbol(c.symbol, c.hasData, c.count), c.combination);
    }
}

// CopySymbol always finds room: the empty line first, then a new line, and at the limit the last
// line, whose content is overwritten.
TEST_F(MarginSimLines, APositionRowBecomesAClosingLine)
{
    TRv7MargniSimFrame &f = Open();
    TtolvOrder order;
    order.Symbol = "HSIZ6";
    order.Quantity = 4;
    order.Price = 20010;
    order.Side = 1;
    order.OpenClose = 2;
    f.CopySymbol(nullptr, &order);
    ASSERT_EQ(f.OrderLines().size(), 1) << "the empty first line takes it";
    TTempEdit *line = f.OrderLines()[0];
    EXPECT_EQ(line->Symbol(), "HSIZ6");
    EXPECT_EQ(line->dQuantity->GetValue(), 4);
    EXPECT_EQ(line->dBorSBox->currentIndex(), 1);
    EXPECT_EQ(line->dOpenCloseSelect->GetValue(), 2);
    f.CopySymbol(nullptr, &order);
    EXPECT_EQ(f.OrderLines().size(), 2) << "no empty line: a new one";
    // Ends only because each call adds a line while none is empty and the limit isn't reached.
    while (f.OrderLines().size() < TRv7MargniSimFrame::kMaxLines)
        f.CopySymbol(nullptr, &order);
    // A different symbol, so the check below can tell the overwritten last line from the earlier
    // copies.
    order.Symbol = "00005";
    f.CopySymbol(nullptr, &order);
    EXPECT_EQ(f.OrderLines().size(), TRv7MargniSimFrame::kMaxLines);
    EXPECT_EQ(f.OrderLines().last()->Symbol(), "00005") << "at ten lines the last is reused";
}
