#pragma once
// The P&L filter rule that computes: the per-account totals of the P&L
// positions that pass the filter, with the realised and unrealised gain and
// loss split (a P&L of exactly 0 counts as a loss) and the SO split of
// options whose underlying is not listed; the buy, sell and market values of
// the account's positions (in the base currency for a P&L portfolio, in the
// positions' own currencies for CalcTotal*); and the overall sums over the
// P&L portfolios. The day-trade rule starts every position from no initial
// P&L.
//
// The main window installs one of each, made without an owner.
#include "Source/WorkModes/TfilterRule.h"

class TPLFilterRule : public TfilterRule
{
public:
    // Borrowed; nullptr until one is installed.
    static TPLFilterRule *GetInstance();
    static void SetInstance(TPLFilterRule *rule);

    explicit TPLFilterRule(QObject *owner = nullptr);
    ~TPLFilterRule() override;

    double CalcInitPL(TPLPositionData *position) override;
    double CalcExecPL(TPLPositionData *position) override;
    double CalcRealPL(TPLPositionData *position) override;
    void BulkCalcExecRealUnrealPL() override;
    // Initial + executed − realised, kept in the portfolio and answered.
    double CalcUnRealPL(TPLPortfolio *portfolio) override;
    double CalcTotalInitPL(const TPLPortfolio *portfolio) override;
    double CalcTotalExecPL(const TPLPortfolio *portfolio) override;
    double CalcTotalRealPL(const TPLPortfolio *portfolio) override;
    double CalcTotalUnRealPL(const TPLPortfolio *portfolio) override;
    // Tag-479 quantity × tag-1 price, tag-480 quantity × tag-2 price, and
    // long × tag-1 price − short × tag-2 price, unconverted.
    double CalcTotalBuyValue(const TPortfolioClass *portfolio) override;
    double CalcTotalSellValue(const TPortfolioClass *portfolio) override;
    double CalcTotalMktValue(const TPortfolioClass *portfolio) override;
    double CalcOverallInitPL(const TPLPortfolioList *list) override;
    double CalcOverallExecPL(const TPLPortfolioList *list) override;
    double CalcOverallRealPL(const TPLPortfolioList *list) override;
    double CalcOverallUnRealPL(const TPLPortfolioList *list) override;
    double CalcOverallBuyValue(const TPLPortfolioList *list) override;
    double CalcOverallSellValue(const TPLPortfolioList *list) override;
    double CalcOverallMktValue(const TPLPortfolioList *list) override;
    void CalcAllOverallValues(const TPLPortfolioList *list, TPLTotals &totals) override;
    // Also sets the portfolio's gain, loss and SO figures. The market value
    // here is the buy value less the sell value, both in the base currency.
    void CalcAllTotalValues(TPLPortfolio *plPortfolio, const TPortfolioClass *portfolio, TPLTotals &totals) override;

    // An option of the rule; nothing reads it yet.
    bool Option = false;

private:
    template <class F>
    double SumPositions(const TPLPortfolio *portfolio, F value) const;
    template <class F>
    double SumPortfolioPositions(const TPortfolioClass *portfolio, F value) const;
    template <class F>
    double SumPortfolios(const TPLPortfolioList *list, F value) const;
};

class TDayTradePLFilterRule : public TPLFilterRule
{
public:
    static TDayTradePLFilterRule *GetInstance();
    static void SetInstance(TDayTradePLFilterRule *rule);

    explicit TDayTradePLFilterRule(QObject *owner = nullptr);
    ~TDayTradePLFilterRule() override;

    double CalcInitPL(TPLPositionData *position) override;
};
