// The P&L filter rules: which positions count, the per-account totals with
// their gain, loss and SO split, the buy, sell and market values, the
// overall sums, and who is told.
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/WorkModes/TPLFilterRule.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PositionSpec {
    const char *symbol;
    int productType;
    const char *currency;
    int longQty, shortQty, buyQty, sellQty; // 16, 19, 479, 480
    double bid, ask;                         // 1, 2
};

// A portfolio of positions whose price objects carry the type and currency
// given; HKD is the base currency and USD converts at 7.8.
struct Book {
    TPortfolioClass portfolio;

    explicit Book(const QString &account, std::initializer_list<PositionSpec> positions)
    {
        TPriceClass::SetBaseCurrencyReader([] { return QStringLiteral("HKD"); });
        TCurrencyData *usd = TCurrencyProcessor::GetInstance()->GetCurrencys("USD");
        usd->Ratio = 7.8;
        usd->RatioState = 1;
        usd->RatioValid = true;
        portfolio.SetAccount(account);
        for (const PositionSpec &s : positions) {
            auto p = std::make_unique<TPositionDataClass>();
            p->Account = account;
            p->setSymbol(s.symbol);
            p->Price->ProductType = s.productType;
            p->Price->Currency = s.currency;
            p->LongQty = s.longQty;
            p->ShortQty = s.shortQty;
            p->PosInt3 = s.buyQty;
            p->PosInt4 = s.sellQty;
            p->PosValue1 = s.bid;
            p->PosValue2 = s.ask;
            portfolio.AddPosData(std::move(p));
        }
    }
    ~Book() { TPriceClass::SetBaseCurrencyReader(nullptr); }
};

struct PLSpec {
    const char *symbol;
    double init, exec, real, unreal;
};

void AddPL(TPLPortfolio &pl, std::initializer_list<PLSpec> positions)
{
    for (const PLSpec &s : positions) {
        TPLPositionData *p = pl.PositionOf(s.symbol);
        p->InitPL = s.init;
        p->ExecPL = s.exec;
        p->RealPL = s.real;
        p->UnrealPL = s.unreal;
    }
}

} // namespace

// The filters: an empty type set passes every type, a set only its types
// (never one above 55), an excluded symbol never passes.
TEST(PLFilterRule, FiltersByProductTypeAndExclusion)
{
    Book book("A1", {{"PL1", 1, "", 1, 0, 0, 0, 1, 1}, {"PL3", 3, "", 1, 0, 0, 0, 1, 1}, {"PL60", 60, "", 1, 0, 0, 0, 1, 1}});
    struct Case {
        const char *name;
        QList<int> types;
        const char *excluded;
        QStringList passing;
    } cases[] = {
        {"empty set", {}, "", {"PL1", "PL3", "PL60"}},
        {"set of 3", {3}, "", {"PL3"}},
        {"set of 1 and 60 (ignored)", {1, 60}, "", {"PL1"}},
        {"excluded symbol", {}, "PL3", {"PL1", "PL60"}},
        {"excluded and set", {3}, "PL3", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPLFilterRule rule;
        for (int t : c.types)
            rule.AddProductType(t);
        if (*c.excluded)
            rule.ExcludeSymbol(c.excluded);
        QStringList passing, plPassing;
        for (int i = 0; i < book.portfolio.Positions.Count(); ++i) {
            const TPositionDataClass *p = book.portfolio.Positions.GetByIndex(i);
            if (rule.FilterPositionData(p))
                passing << p->Symbol;
            TPLPositionData pl(p->Symbol);
            if (rule.FilterPLPositionData(&pl))
                plPassing << p->Symbol;
        }
        EXPECT_EQ(passing, c.passing);
        EXPECT_EQ(plPassing, c.passing);
    }
}

// A portfolio's figures: the totals of the P&L positions that pass, the
// gain and loss split (exactly 0 is a loss), the SO split of options whose
// underlying is not listed, and the market value as buy − sell in the base
// currency; CalcTotalMktValue instead long × bid − short × ask unconverted.
TEST(PLFilterRule, APortfolioTotalsItsPositions)
{
    Book book("A1", {
                        // 10 × 100 bought, 4 × 101 sold; long 10, short 4.
                        {"700", 1, "HKD", 10, 4, 10, 4, 100, 101},
                        // In USD: 2 × 50 bought, 1 × 60 sold; long 3, short 1.
                        {"AAPL", 1, "USD", 3, 1, 2, 1, 50, 60},
                        {"HHIO1", 3, "", 0, 0, 0, 0, 0, 0},
                        {"HSIO1", 3, "", 0, 0, 0, 0, 0, 0},
                        {"SKIP", 1, "", 100, 0, 100, 0, 1000, 0},
                    });
    TPLFilterRule rule;
    rule.ExcludeSymbol("SKIP");
    rule.UnderlyingCodes = {"HSI"};
    TPLPortfolio *pl = rule.PLPortfolios().PortfolioOf("A1");
    AddPL(*pl, {{"700", 1, 2, 0, 5}, {"AAPL", 10, 20, 30, -4}, {"HHIO1", 0, 0, -7, 3}, {"HSIO1", 0, 0, 11, -1},
                {"SKIP", 1000, 1000, 1000, 1000}});
    TPLTotals t;
    rule.CalcAllTotalValues(pl, &book.portfolio, t);
    EXPECT_DOUBLE_EQ(t.InitPL, 11);
    EXPECT_DOUBLE_EQ(t.ExecPL, 22);
    EXPECT_DOUBLE_EQ(t.RealPL, 34);
    EXPECT_DOUBLE_EQ(t.UnrealPL, 3);
    EXPECT_DOUBLE_EQ(pl->RealGain, 41);
    EXPECT_DOUBLE_EQ(pl->RealLoss, -7) << "0 counts as a loss, adding nothing";
    EXPECT_DOUBLE_EQ(pl->UnrealGain, 8);
    EXPECT_DOUBLE_EQ(pl->UnrealLoss, -5);
    EXPECT_DOUBLE_EQ(pl->SORealPL, -7) << "HHI is not listed, HSI is";
    EXPECT_DOUBLE_EQ(pl->SOUnrealPL, 3);
    EXPECT_DOUBLE_EQ(t.BuyValue, 1000 + 100 * 7.8);
    EXPECT_DOUBLE_EQ(t.SellValue, 404 + 60 * 7.8);
    EXPECT_DOUBLE_EQ(t.MktValue, t.BuyValue - t.SellValue);

    EXPECT_DOUBLE_EQ(rule.CalcTotalBuyValue(&book.portfolio), 1000 + 100);
    EXPECT_DOUBLE_EQ(rule.CalcTotalSellValue(&book.portfolio), 404 + 60);
    EXPECT_DOUBLE_EQ(rule.CalcTotalMktValue(&book.portfolio), (10 * 100 - 4 * 101) + (3 * 50 - 1 * 60));
    EXPECT_DOUBLE_EQ(rule.CalcTotalRealPL(pl), 34);
    EXPECT_DOUBLE_EQ(rule.CalcTotalInitPL(pl), 11);

    // A real P&L of exactly 0 is a loss; without an underlying list there
    // is no SO split.
    TPLFilterRule plain;
    TPLPortfolio *zero = plain.PLPortfolios().PortfolioOf("A2");
    AddPL(*zero, {{"HHIO1", 0, 0, 0, 0}});
    zero->SORealPL = 99;
    plain.CalcAllTotalValues(zero, nullptr, t);
    EXPECT_DOUBLE_EQ(zero->RealGain, 0);
    EXPECT_DOUBLE_EQ(zero->RealLoss, 0);
    EXPECT_DOUBLE_EQ(zero->SORealPL, 0);
    EXPECT_DOUBLE_EQ(t.BuyValue, 0);

    // The unrealised P&L of a portfolio: initial + executed − realised.
    TPLPortfolio figures;
    figures.InitPL = 5;
    figures.ExecPL = 7;
    figures.RealPL = 2;
    EXPECT_DOUBLE_EQ(rule.CalcUnRealPL(&figures), 10);
    EXPECT_DOUBLE_EQ(figures.UnrealPL, 10);
}

// The base answers nothing, the day-trade rule starts from no initial P&L.
TEST(PLFilterRule, TheBaseAndTheDayTradeRule)
{
    Book book("A1", {{"700", 1, "", 10, 0, 10, 0, 100, 0}});
    TfilterRule base;
    TDayTradePLFilterRule day;
    TPLPortfolio pl;
    AddPL(pl, {{"700", 3, 4, 5, 6}});
    TPLPositionData *p = pl.PositionOf("700");
    EXPECT_DOUBLE_EQ(day.CalcInitPL(p), 0);
    EXPECT_DOUBLE_EQ(base.CalcTotalInitPL(&pl), 0);
    EXPECT_DOUBLE_EQ(base.CalcTotalBuyValue(&book.portfolio), 0);
    TPLTotals t;
    t.InitPL = 42;
    base.CalcAllTotalValues(&pl, &book.portfolio, t);
    EXPECT_DOUBLE_EQ(t.InitPL, 42) << "the base leaves the results alone";
    EXPECT_DOUBLE_EQ(day.CalcTotalInitPL(&pl), 3) << "the totals still read the positions";
}

// The overall figures sum the P&L portfolios; the flow from a portfolio
// update fills the account's P&L portfolio, tells the hook and, only for a
// rule with an owner, the channels.
TEST(PLFilterRule, OnlyARuleWithAnOwnerAnnounces)
{
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "with owner" : "without owner");
        QObject owner;
        TPLFilterRule rule(owned ? &owner : nullptr);
        EXPECT_EQ(rule.CanFire(), owned);
        int updates = 0, reloads = 0, hooked = 0, hookReloads = 0;
        rule.RegisterChannelizedCallback(TfilterRule::PortfolioUpdateChannel.Name(),
                                         [&](void *data, void *) { updates += data != nullptr; }, &updates);
        rule.RegisterChannelizedCallback(TfilterRule::ReloadAllChannel, [&](void *data, void *) { reloads += !data; },
                                         &reloads);
        rule.OnPortfolioCalculated.Set(static_cast<const void *>(&hooked), [&](TPortfolioClass *) { ++hooked; });
        rule.OnReload.Set(static_cast<const void *>(&hookReloads), [&] { ++hookReloads; });

        Book book("A1", {{"700", 1, "", 10, 0, 10, 4, 100, 101}});
        rule.PortfolioUpdate_CB(&book.portfolio, nullptr);
        TPLPortfolio *pl = rule.PLPortfolios().GetPortfolio("A1");
        ASSERT_NE(pl, nullptr);
        EXPECT_DOUBLE_EQ(pl->BuyValue, 1000);
        EXPECT_DOUBLE_EQ(pl->SellValue, 404);
        EXPECT_DOUBLE_EQ(pl->MktValue, 596);
        pl->RealPL = 8;
        TPLPortfolio *other = rule.PLPortfolios().PortfolioOf("A2");
        other->RealPL = 2;
        other->BuyValue = 50;

        // Only the selected account of the installed list is recalculated.
        auto list = std::make_unique<TPortfolioList>();
        list->CreatePortfolioByAcct("A1");
        TGlobalSelection::GetInstance()->setValue(TPortfolioList::kAccountKey, "A9");
        rule.RefreshAllData(list.get());
        EXPECT_DOUBLE_EQ(rule.PLPortfolios().RealPL, 10);
        EXPECT_DOUBLE_EQ(rule.PLPortfolios().BuyValue, 1050);
        EXPECT_DOUBLE_EQ(rule.CalcOverallRealPL(&rule.PLPortfolios()), 10);
        EXPECT_DOUBLE_EQ(rule.CalcOverallMktValue(&rule.PLPortfolios()), 596);
        // Every portfolio: A1's empty list portfolio clears its figures.
        rule.RefreshAllData(list.get(), false);
        EXPECT_DOUBLE_EQ(rule.PLPortfolios().BuyValue, 50);

        EXPECT_EQ(hooked, 1);
        EXPECT_EQ(hookReloads, 2);
        EXPECT_EQ(updates, owned ? 1 : 0);
        EXPECT_EQ(reloads, owned ? 2 : 0);
        rule.RemoveChannelizedCallback(TfilterRule::PortfolioUpdateChannel.Name(), &updates);
        rule.RemoveChannelizedCallback(TfilterRule::ReloadAllChannel, &reloads);
    }
}
