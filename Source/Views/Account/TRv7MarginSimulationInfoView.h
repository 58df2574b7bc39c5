#pragma once
// The left half of the margin simulation window: the account information
// view over the simulated-account model. Outside a simulation it shows the
// real account exactly as the account information view does. Between
// "Simulate" and the next clearing it shows, for the same rows, the values
// the server simulated for the orders and prices tried, each value that
// differs from the real one in the simulation colour with the real value in
// its hint. Only a reply of this login's current run for the shown account
// is taken; anything else (another account, login or run, or a reply after
// clearing) leaves the real values.
//
// The view keeps its own form: the account information view's. Made only by
// the window; it registers no prototype. Main thread only.
#include "Source/Views/Account/TRv7AccountInfoFrm.h"
#include "tolvlib/tolvEvent.h"

#include <memory>
#include <vector>

class TMarginSimList;
class TSimAccountModel;
class TtolvOrder;

class TRv7MarginSimulationInfoView : public TRv7AccountInfoFrm
{
    Q_OBJECT
public:
    explicit TRv7MarginSimulationInfoView(QWidget *owner = nullptr);
    ~TRv7MarginSimulationInfoView() override;

    TFrameRv7Base *Clone() override;

    // Back to the real values: the simulation is over.
    void ClearSimulationInfo();
    // The order list is about to send a run.
    void DoingSimulation();
    // The model whose records the view looks up and whose replies it takes.
    void SetAccountModel(TAccountModel *model);

    // "CID_SIMULATIONORDER": the orders of the run for this account.
    void SimulationOrderUpdate(void *data);
    void FillSimulationPositionList(const TMarginSimList &list);
    // A simulated record from the model.
    void UpdateSimInfo(void *data, void *custom);
    // The simulated record's values into the rows, with the differences
    // marked while simulating.
    void UpdateViewData(const TAccount *simulated);
    // ClearSimulationInfo's share: the run's orders and their price
    // callbacks go.
    void ClearListInfo();

    bool IsCombineSymbol(const QString &symbol) const;
    // The legs of a combination order appended to out; false (and a log
    // line) when its legs cannot be told.
    bool SplitCombineOrder(const TtolvOrder &order, std::vector<std::unique_ptr<TtolvOrder>> &out) const;

    // --- hooks of the base
    void UpdatePositionGridColor(bool keepSelected) override;
    void updateColor() override;
    void updateAcctPref() override;
    void FillInDisplayList(TPortfolioClass *portfolio, QList<QPair<QString, TPositionDataClass *>> &list) override;
    void ResetRightClickMenu(const QString &account) override;
    void UpdateView(const TAccount *account, bool flag) override;
    void UpdatePortfolio(void *object) override;

    // --- state, for the window and tests
    int DoingSim() const { return m_doingSim; }
    platform::TColor SimulationColor() const { return m_simulationColor; }
    int SimOrderCount() const { return int(m_simOrders.size()); }
    const TtolvOrder *SimOrder(int index) const;
    // The value cell of a row: its hint and whether it wears the
    // simulation colour.
    QString ValueHint(int row) const;
    bool ValueMarked(int row) const;

    // (sender, closing order of the double-clicked position row).
    tolvEvent<QObject *, TtolvOrder *> OnPositionDblClick;

private:
    void ResetValueCells();
    void PositionGridDblClick(int row);
    void SymbolUpdate(const QString &symbol);

    int m_doingSim = 0;
    platform::TColor m_simulationColor = 0;
    std::vector<std::unique_ptr<TtolvOrder>> m_simOrders;
    QStringList m_simKeys;
    QStringList m_subscribed;
    std::unique_ptr<TtolvOrder> m_dblClickOrder;
    TAccountModel *m_simModel = nullptr;
    bool m_busRegistered = false;
};
