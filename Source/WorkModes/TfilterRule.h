#pragma once
// The base of the P&L filter rules: which positions count (a product-type
// set and a symbol exclusion table) and the calculation interface that turns
// the shared portfolios (TPortfolioList) into per-account P&L portfolios and
// an overall total (TPLPortfolioList, owned by the rule). In this base every
// filter passes what it is asked about, every calculation answers 0 and the
// two "All" calculations do nothing; TPLFilterRule computes.
//
// Only a rule made with an owner announces its results ("CID_PNLPORTFOLIOUPDATE"
// with the portfolio, "CID_PNLRELOADALL" with none); the rule the main window
// installs has none and fires nothing, its hooks aside.
//
// Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/WorkModes/TPLPortfolio.h"
#include "tolvlib/tolvEvent.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <bitset>

class QObject;
class TPortfolioClass;
class TPortfolioList;
class TPositionDataClass;

// The seven figures of a P&L portfolio or of the overall total.
struct TPLTotals
{
    double InitPL = 0;
    double ExecPL = 0;
    double RealPL = 0;
    double UnrealPL = 0;
    double BuyValue = 0;
    double SellValue = 0;
    double MktValue = 0;
};

class TfilterRule : public TChangeNotifier
{
public:
    static inline const TNotifyChannel<TPortfolioClass *> PortfolioUpdateChannel{
        QStringLiteral("CID_PNLPORTFOLIOUPDATE")};
    // Fired with no data.
    static inline const QString ReloadAllChannel = QStringLiteral("CID_PNLRELOADALL");
    static constexpr int kMaxProductType = 55;

    // With an owner the rule announces on its channels; the owner is not
    // kept otherwise.
    explicit TfilterRule(QObject *owner = nullptr);
    ~TfilterRule() override;

    bool CanFire() const { return m_canFire; }

    // --- filter interface (no rule narrows by bounds or sets; kept for the
    // views that offer it)
    virtual void AddFilterUpperBound(const QString &field, const QString &value);
    virtual void AddFilterLowerBound(const QString &field, const QString &value);
    virtual void AddFilterSet(const QString &field, const QString &value);
    virtual void ClearFilter();
    virtual bool FilterPortfolio(const TPortfolioClass *portfolio) const;
    // False when the product-type set is not empty and lacks the position's
    // type (types above 55 are never in it), or the symbol is excluded.
    virtual bool FilterPositionData(const TPositionDataClass *position) const;
    virtual bool FilterPLPortfolio(const TPLPortfolio *portfolio) const;
    // The same for a P&L position, with the type of its symbol's price.
    virtual bool FilterPLPositionData(const TPLPositionData *position) const;

    // --- portfolio flow
    // data: a TPortfolioClass. Calculates it, tells the calculated hook and
    // announces it.
    virtual void PortfolioUpdate_CB(void *data, void *custom);
    // The account's P&L portfolio (made when missing) from the portfolio,
    // when the portfolio passes the filter.
    virtual void CalcPortfolioData(TPortfolioClass *portfolio);
    // The overall figures of the P&L portfolio list.
    virtual void CalcPortfolioListData();
    // Recalculates the selected account's portfolio (nullptr: the installed
    // portfolio list), then the overall figures; tells the reload hook and
    // announces the reload. The walk stops at the first portfolio the
    // filter refuses.
    virtual void RefreshAllData(TPortfolioList *list);
    // The same for every portfolio when selectedOnly is false.
    virtual void RefreshAllData(TPortfolioList *list, bool selectedOnly);

    // --- calculations
    virtual double CalcInitPL(TPLPositionData *position);
    virtual double CalcExecPL(TPLPositionData *position);
    virtual double CalcRealPL(TPLPositionData *position);
    virtual void BulkCalcExecRealUnrealPL();
    virtual double CalcUnRealPL(TPLPortfolio *portfolio);
    virtual double CalcTotalInitPL(const TPLPortfolio *portfolio);
    virtual double CalcTotalExecPL(const TPLPortfolio *portfolio);
    virtual double CalcTotalRealPL(const TPLPortfolio *portfolio);
    virtual double CalcTotalUnRealPL(const TPLPortfolio *portfolio);
    virtual double CalcTotalBuyValue(const TPortfolioClass *portfolio);
    virtual double CalcTotalSellValue(const TPortfolioClass *portfolio);
    virtual double CalcTotalMktValue(const TPortfolioClass *portfolio);
    virtual double CalcOverallInitPL(const TPLPortfolioList *list);
    virtual double CalcOverallExecPL(const TPLPortfolioList *list);
    virtual double CalcOverallRealPL(const TPLPortfolioList *list);
    virtual double CalcOverallUnRealPL(const TPLPortfolioList *list);
    virtual double CalcOverallBuyValue(const TPLPortfolioList *list);
    virtual double CalcOverallSellValue(const TPLPortfolioList *list);
    virtual double CalcOverallMktValue(const TPLPortfolioList *list);
    virtual void CalcAllOverallValues(const TPLPortfolioList *list, TPLTotals &totals);
    virtual void CalcAllTotalValues(TPLPortfolio *plPortfolio, const TPortfolioClass *portfolio, TPLTotals &totals);

    // --- settings
    // Product types 0 to 55; others are ignored. Empty: every type passes.
    void AddProductType(int type);
    void ClearProductTypes() { m_productTypes.reset(); }
    bool HasProductTypes() const { return m_productTypes.any(); }
    void ExcludeSymbol(const QString &symbol) { m_excluded.insert(symbol); }
    void ClearExclusions() { m_excluded.clear(); }
    bool IsExcluded(const QString &symbol) const { return m_excluded.contains(symbol); }
    // Underlying codes whose options stay out of the SO split.
    QStringList UnderlyingCodes;

    TPLPortfolioList &PLPortfolios() { return m_plPortfolios; }
    const TPLPortfolioList &PLPortfolios() const { return m_plPortfolios; }

    // Called with each portfolio calculated by PortfolioUpdate_CB, and after
    // every RefreshAllData.
    tolvEvent<TPortfolioClass *> OnPortfolioCalculated;
    tolvEvent<> OnReload;

protected:
    bool PassesType(int type, const QString &symbol) const;

private:
    QSet<QString> m_excluded;
    TPLPortfolioList m_plPortfolios;
    std::bitset<kMaxProductType + 1> m_productTypes;
    bool m_canFire = false;
};
