/*
 * Shows an account's figures and positions as they would be after a margin simulation, marking
 * each figure that differs from the real account. DoingSimulation switches the mode on; from then
 * on, simulated accounts come through UpdateSimInfo and simulated orders through
 * SimulationOrderUpdate. The base view first paints the real account, then UpdateViewData writes
 * the simulated values over it. Accepted orders are split into legs where needed and kept in
 * m_simOrders and m_simKeys, which add symbols to the position list. ClearSimulationInfo drops all
 * this and returns to the real account.
 */
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/AccountViewSettings.h"
#include "Source/Views/Account/TMarginSimCombination.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TMarginSimList.h"
#include "Source/WorkModes/TSimAccountModel.h"
#include "platform/NumberFormat.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <optional>

namespace {

// A null item counts as having no data, so callers may pass the result of a failed lookup
// directly.
bool HasData(const TsubItem *item)
{
    return item && (item->State == 1 || item->State == 3);
}

QString Number(double value)
{
    return platform::FormatNumber(value, 2);
}

// The figure a simulated row compares, when the row is a figure.
std::optional<double> Figure(int attr, const TAccount &a, bool netEquityMargin)
{
    // Reads one amount of the account by its id. Since Figure is called for both the simulated and
    // the real account, the two sides of a comparison follow the same formula.
    const auto v = [&a](int id) { return AccountInfoAmount(id, a); };
    switch (attr) {
    case 607: case 185: case 186: case 1503: case 604: case 606: case 156: case 446: case 155: case 3310:
    case 1502:
        return v(attr);
    case 1:
        return v(607) + v(186);
    case 483:
        return v(895) - v(894);
    case 6017:
        return v(3310) - v(1502);
    case 6019:
        return v(607) - v(446);
    case 6020:
        return v(1503) * v(3321);
    // A ratio in percent: with amounts 607 = 900, 186 = 100 and 604 = 800 it gives 1000 / 800 *
    // 100 = 125. The net equity setting takes amount 1503 in place of the sum. A zero divisor
    // gives 0 instead of a division by zero.
    case 31: {
        const double im = v(604);
        if (im == 0)
            return 0.0;
        const double equity = netEquityMargin ? v(1503) : v(607) + v(186);
        return equity / im * 100.0;
    }
    // When amounts 606 and 604 add up to practically zero the ratio has no meaning; the empty
    // result makes the row read "N/A".
    case 6018:
        if (std::fabs(v(606) + v(604)) >= 1e-6)
            return v(3320) * 100.0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Has to name the same rows that Figure scales by 100, or a percentage would appear without its
// sign.
bool IsPercent(int attr)
{
    return attr == 31 || attr == 6018;
}

QString FigureText(int attr, double value)
{
    return IsPercent(attr) ? Number(value) + QStringLiteral("%") : Number(value);
}

} // namespace

TRv7MarginSimulationInfoView::TRv7MarginSimulationInfoView(QWidget *owner) : TRv7AccountInfoFrm(owner)
{
    setObjectName(QStringLiteral("TRv7MarginSimulationInfoView"));
    m_dblClickOrder = std::make_unique<TtolvOrder>();
    SetAccountModel(TSimAccountModel::GetInstance());
    connect(PositionGrid(), &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { PositionGridDblClick(row); });
    InitializeAcctInfo();
    SetEnableClosePosition(false);
    PositionGrid()->setSelectionMode(QAbstractItemView::SingleSelection);
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_SIMULATIONORDER"), [this](void *data, void *) { SimulationOrderUpdate(data); }, this,
        this);
    m_busRegistered = true;
}

// The model is touched only while it is still the installed simulation model, as a replaced one
// may no longer exist. ClearListInfo then takes back the price callbacks, which capture this view.
TRv7MarginSimulationInfoView::~TRv7MarginSimulationInfoView()
{
    if (m_simModel && m_simModel == TSimAccountModel::GetInstance())
        m_simModel->RemoveCallback(this);
    if (m_busRegistered)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_SIMULATIONORDER"), this);
    ClearListInfo();
}

TFrameRv7Base *TRv7MarginSimulationInfoView::Clone()
{
    return new TRv7MarginSimulationInfoView;
}

// Moves the callback from the former model to the new one. Null is accepted and leaves the view
// without a simulation model; the places that read m_simModel check for that.
void TRv7MarginSimulationInfoView::SetAccountModel(TAccountModel *model)
{
    if (m_simModel && m_simModel == TSimAccountModel::GetInstance())
        m_simModel->RemoveCallback(this);
    m_simModel = model;
    SetAccountModelOverride(model);
    if (model)
        model->RegisterCallback([this](void *data, void *custom) { UpdateSimInfo(data, custom); }, this, this);
}

void TRv7MarginSimulationInfoView::DoingSimulation()
{
    // Only opens the gate: nothing is redrawn here, and the figures change with the next simulated
    // account or order event.
    m_doingSim = 1;
}

void TRv7MarginSimulationInfoView::ClearSimulationInfo()
{
    // Must be reset before UpdateView below, which would otherwise turn to the simulated account
    // instead of painting the real one.
    m_doingSim = 0;
    ClearListInfo();
    PositionGrid()->clearContents();
    PositionGrid()->setRowCount(0);
    const QString code = getAccount();
    TAccountModel *real = TAccountModel::GetInstance();
    if (!code.isEmpty() && real)
        if (const TAccount *account = real->GetAccountInfo(code)) {
            UpdateView(account, false);
            UpdatePortfolio(nullptr);
        }
}

// Ignored unless a simulation is running and at least one order in the list belongs to the shown
// account. A list without such an order leaves the present simulated positions as they are.
void TRv7MarginSimulationInfoView::SimulationOrderUpdate(void *data)
{
    if (m_doingSim != 1 || !data)
        return;
    const auto *list = static_cast<const TMarginSimList *>(data);
    const QString account = getAccount();
    bool mine = false;
    for (int i = 0; i < list->getOrderCount() && !mine; ++i)
        if (const TtolvOrder *order = list->getOrderByIndex(i))
            mine = order->Account == account;
    if (mine)
        FillSimulationPositionList(*list);
}

void TRv7MarginSimulationInfoView::FillSimulationPositionList(const TMarginSimList &list)
{
    // Each list replaces the previous one completely, so orders and price callbacks from the last
    // run go first.
    ClearListInfo();
    std::vector<std::unique_ptr<TtolvOrder>> collected;
    for (int i = 0; i < list.getOrderCount(); ++i) {
        const TtolvOrder *order = list.getOrderByIndex(i);
        if (!order || order->Status != 3)
            continue;
        if (IsCombineSymbol(order->Symbol)) {
            SplitCombineOrder(*order, collected);
        } else {
            // The view keeps its own copies, because the list belongs to the sender of the event.
            auto copy = std::make_unique<TtolvOrder>();
            copy->assign(*order);
            collected.push_back(std::move(copy));
        }
    }
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(getAccount()) : nullptr;
    TsubMgr *manager = TsubMgr::last();
    for (auto &order : collected) {
        const QString symbol = order->Symbol;
        // Several orders may share a symbol; the key is kept once so that the position list gets
        // one row for it.
        if (!m_simKeys.contains(symbol))
            m_simKeys << symbol;
        const bool held = portfolio && portfolio->Positions.GetItem(symbol);
        if (!held && manager && IsFeedKeySafe(symbol) && !m_subscribed.contains(symbol)) {
            TsubItem *item = manager->symbolOf(symbol);
            // Only a symbol whose data has yet to arrive needs a callback. It is noted in
            // m_subscribed so that a second order in the same symbol adds no further callback and
            // ClearListInfo can find it again.
            if (item && !HasData(item)) {
                m_subscribed << symbol;
                item->AddOnData(static_cast<const void *>(this), [this, symbol](TsubItem *) { SymbolUpdate(symbol); });
            }
        }
        m_simOrders.push_back(std::move(order));
    }
    // One refresh after the whole list is in, instead of one for each order.
    UpdatePortfolio(nullptr);
}

void TRv7MarginSimulationInfoView::SymbolUpdate(const QString &symbol)
{
    if (TsubMgr *manager = TsubMgr::last())
        if (TsubItem *item = manager->FindItem(symbol))
            item->DeleteAllOnData(this);
    m_subscribed.removeAll(symbol);
    UpdatePortfolio(nullptr);
}

void TRv7MarginSimulationInfoView::ClearListInfo()
{
    // The callbacks are taken back by walking m_subscribed, so this has to happen before that list
    // is emptied.
    if (TsubMgr *manager = TsubMgr::last())
        for (const QString &symbol : std::as_const(m_subscribed))
            if (TsubItem *item = manager->FindItem(symbol))
                item->DeleteAllOnData(this);
    m_subscribed.clear();
    m_simOrders.clear();
    m_simKeys.clear();
}

// An index outside the list gives null. The order stays owned by the view and lives until the next
// ClearListInfo.
const TtolvOrder *TRv7MarginSimulationInfoView::SimOrder(int index) const
{
    return index >= 0 && index < int(m_simOrders.size()) ? m_simOrders[size_t(index)].get() : nullptr;
}

bool TRv7MarginSimulationInfoView::IsCombineSymbol(const QString &symbol) const
{
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->FindItem(symbol) : nullptr;
    // Without data the item's field is not read; the shared helper then gets an empty text and a
    // false flag and has to decide from the symbol.
    return marginsim::IsCombineSymbol(symbol, HasData(item), HasData(item) ? item->getValue(542) : QString());
}

// Appends one order per leg to the output. If no legs can be found it logs an error, appends
// nothing and returns false, so that order is left out of the simulated positions.
bool TRv7MarginSimulationInfoView::SplitCombineOrder(const TtolvOrder &order,
                                                     std::vector<std::unique_ptr<TtolvOrder>> &out) const
{
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->FindItem(order.Symbol) : nullptr;
    const bool data = HasData(item);
    const QList<TCombinationLeg> legs = marginsim::CombinationLegs(
        order.Symbol, data, data ? item->getValue(544) : QString(), data ? item->getValue(543) : QString());
    if (legs.isEmpty()) {
        tolvLogMsg(QStringLiteral("Failed to add the order %1 into simulation info!").arg(order.Symbol), tolvLogError);
        return false;
    }
    for (const TCombinationLeg &leg : legs) {
        auto copy = std::make_unique<TtolvOrder>();
        copy->assign(order);
        copy->Symbol = leg.Symbol;
        // An order for 5 with a leg multiplier of 2 becomes 10 of that leg. An opposite leg also
        // swaps side 0 with 1; any other side value is kept.
        copy->Quantity = order.Quantity * leg.Multiplier;
        if (leg.Opposite && (order.Side == 0 || order.Side == 1))
            copy->Side = 1 - order.Side;
        out.push_back(std::move(copy));
    }
    return true;
}

// --- the values

void TRv7MarginSimulationInfoView::ResetValueCells()
{
    QTableWidget *grid = Grid();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem *item = grid->item(row, 1)) {
            // A default brush has the style NoBrush, which is what ValueMarked tests, so this
            // removes both the colour and the mark.
            item->setBackground(QBrush());
            item->setToolTip(QString());
        }
}

void TRv7MarginSimulationInfoView::UpdateView(const TAccount *account, bool flag)
{
    // While simulating, a refresh of the real account must not overwrite the simulated figures.
    // The passed account is set aside and the simulated one drawn again; if the model has none,
    // UpdateSimInfo returns on the null.
    if (m_doingSim == 1) {
        if (m_simModel && !getAccount().isEmpty())
            UpdateSimInfo(m_simModel->GetAccountInfo(getAccount()), nullptr);
        return;
    }
    if (!account)
        return;
    TAccountModel *real = TAccountModel::GetInstance();
    // The record is fetched again from the real model by id, so the values shown come from there
    // whichever object the caller passed.
    const TAccount *record = real ? real->GetAccountInfo(account->AcctId) : nullptr;
    if (!record || account->AcctId != getAccount())
        return;
    ResetValueCells();
    TRv7AccountInfoFrm::UpdateView(record, flag);
}

void TRv7MarginSimulationInfoView::UpdateSimInfo(void *data, void *)
{
    if (m_doingSim != 1 || !data)
        return;
    const auto *simulated = static_cast<const TAccount *>(data);
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session ? session->GetLoginID() : QString();
    // Accepts only the shown account, simulated by the logged-in user under the current simulation
    // id. The test for an empty reference is needed because an empty reference would equal an
    // empty current id.
    if (simulated->AcctId != getAccount() || simulated->SimUser() != login ||
        simulated->SimReference() != TMarginActionControl::GetInstance()->SimulationId() ||
        simulated->SimReference().isEmpty())
        return;
    TAccountModel *realModel = TAccountModel::GetInstance();
    const TAccount *real = realModel ? realModel->GetAccountInfo(simulated->AcctId) : nullptr;
    if (!real)
        return;
    // Calls the base version by name, since this class's own UpdateView would lead straight back
    // here. It paints the real values first, so rows that UpdateViewData skips still show
    // something valid, and old marks are cleared before new ones are set.
    TRv7AccountInfoFrm::UpdateView(real, false);
    ResetValueCells();
    UpdateViewData(simulated);
}

void TRv7MarginSimulationInfoView::UpdateViewData(const TAccount *simulated)
{
    TAccountModel *realModel = TAccountModel::GetInstance();
    const TAccount *real = realModel && simulated ? realModel->GetAccountInfo(simulated->AcctId) : nullptr;
    if (!real)
        return;
    QTableWidget *grid = Grid();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem *item = grid->item(row, 1))
            item->setToolTip(QString());
    UpdateInsuffMC(simulated->Amount4, simulated->Amount6, simulated->Amount7);

    TFormatter formatter;
    TAccountInfoValueContext context;
    context.IMode = TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode;
    context.Qtx = Rows().Qtx();
    context.NetEquityMargin = accountviews::App("NetEquityMargin").startsWith(u'Y', Qt::CaseInsensitive);
    const TcolList &rows = CurrentRows();
    for (int row = 0; row < rows.getCount() && row < grid->rowCount(); ++row) {
        const int attr = rows.getColInfo(row)->attr;
        // Period rows have no simulated counterpart and keep the text the base view painted.
        if (TAccountInfoRows::IsPeriodRow(attr))
            continue;
        QTableWidgetItem *item = grid->item(row, 1);
        if (!item)
            continue;
        const std::optional<double> now = Figure(attr, *simulated, context.NetEquityMargin);
        QString text;
        switch (attr) {
        case 13: case 21:
            text = AccountInfoValueText(attr, *simulated, context, formatter);
            break;
        case 6014: case 6015: case 1000: case 1005: case 431: case 432: case 445:
            text = QStringLiteral("N/A");
            break;
        case 6018:
            text = now ? FigureText(attr, *now) : QStringLiteral("N/A");
            break;
        // A row that is not a figure and has no case above ends up blank, as its real value might
        // be mistaken for a simulated one.
        default:
            if (now)
                text = FigureText(attr, *now);
            break;
        }
        item->setText(text);
        if (m_doingSim != 1 || !now)
            continue;
        const std::optional<double> before = Figure(attr, *real, context.NetEquityMargin);
        // The comparison is exact, so a difference too small to show in two decimals still marks
        // the row. A figure that had no value before is marked as well, with "N/A" in its hint.
        if (before && *before == *now)
            continue;
        item->setBackground(QBrush(platform::ToQColor(m_simulationColor)));
        // If row 31 goes from 125 to 110, the cell shows the 110 figure and its hint the 125 one,
        // both formatted by FigureText.
        item->setToolTip(tr("Before Simulation:") + (before ? FigureText(attr, *before) : QStringLiteral("N/A")));
    }
}

QString TRv7MarginSimulationInfoView::ValueHint(int row) const
{
    const QTableWidgetItem *item = Grid()->item(row, 1);
    return item ? item->toolTip() : QString();
}

bool TRv7MarginSimulationInfoView::ValueMarked(int row) const
{
    const QTableWidgetItem *item = Grid()->item(row, 1);
    return item && item->background().style() != Qt::NoBrush;
}

// --- hooks

void TRv7MarginSimulationInfoView::updateColor()
{
    TRv7AccountInfoFrm::updateColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The new colour is used from the next UpdateViewData on; cells already marked are not
    // repainted here.
    m_simulationColor = config->GetColorValue(accountviews::Pref("Color"), QStringLiteral("coSimulationColor"));
}

void TRv7MarginSimulationInfoView::updateAcctPref()
{
    TRv7AccountInfoFrm::updateAcctPref();
    // The base call may have redrawn the rows from the real account, so the simulated values are
    // laid over them again.
    if (m_doingSim == 1 && m_simModel)
        UpdateSimInfo(m_simModel->GetAccountInfo(getAccount()), nullptr);
}

void TRv7MarginSimulationInfoView::UpdatePositionGridColor(bool keepSelected)
{
    TRv7AccountInfoFrm::UpdatePositionGridColor(keepSelected);
}

void TRv7MarginSimulationInfoView::FillInDisplayList(TPortfolioClass *portfolio,
                                                     QList<QPair<QString, TPositionDataClass *>> &list)
{
    TRv7AccountInfoFrm::FillInDisplayList(portfolio, list);
    // Symbols only the simulated orders touch have no position record.
    for (const QString &symbol : std::as_const(m_simKeys)) {
        const QString key = symbol + QStringLiteral("_N");
        bool present = false;
        // The underscore belongs to the test: without it the symbol AB would count as present
        // because of an entry "ABC_N". Any suffix after the underscore will do, so a symbol with a
        // real position gets no extra row.
        for (const auto &entry : std::as_const(list))
            present = present || entry.first.startsWith(symbol + u'_');
        if (!present)
            list.append({key, nullptr});
    }
}

void TRv7MarginSimulationInfoView::ResetRightClickMenu(const QString &account)
{
    TRv7AccountInfoFrm::ResetRightClickMenu(account);
    // The base view may not have made a menu, in which case there is nothing to hide.
    if (!GridMenu())
        return;
    for (QAction *action : GridMenu()->actions())
        if (action->text() == tr("Aggregated Sub-account") || action->text() == tr("Close All Position"))
            action->setVisible(false);
}

void TRv7MarginSimulationInfoView::UpdatePortfolio(void *object)
{
    // The position part stays hidden: nothing of it shows.
    TRv7AccountInfoFrm::UpdatePortfolio(object);
}

void TRv7MarginSimulationInfoView::PositionGridDblClick(int row)
{
    const QTableWidgetItem *symbol = PositionGrid()->item(row, 0);
    if (!symbol || symbol->text().trimmed().isEmpty())
        return;
    // The order is held in a member, so the pointer handed on below stays valid after this method
    // returns, until the next double-click replaces it. Only symbol and account are filled in.
    m_dblClickOrder = std::make_unique<TtolvOrder>();
    m_dblClickOrder->Symbol = symbol->text().trimmed();
    m_dblClickOrder->Account = getAccount();
    OnPositionDblClick(this, m_dblClickOrder.get());
}
