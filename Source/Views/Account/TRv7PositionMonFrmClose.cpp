// The position monitor's close actions: closing the selected sides, the
// symbol's or every position, stop and trailing-stop closes, cancelling
// the account's working orders and the double click on a row. Each hands
// the monitor's account, selection and cells to TPositionCloseActions,
// which decides what to close and passes it on to the order action control
// or to order entry.
#include "Source/Views/Account/TRv7PositionMonFrm.h"

#include "Source/Views/Account/TPositionCloseActions.h"

namespace {

// The actions count grid rows with the title row as row 0; the monitor's
// model counts data rows from 0.
class MonitorRows : public TPositionCloseGrid
{
public:
    explicit MonitorRows(const TRv7PositionMonFrm &monitor) : m_monitor(monitor) {}
    QString CurrentAccount() const override { return m_monitor.CurrentAccount(); }
    std::vector<int> SelectedRows() const override
    {
        std::vector<int> rows = m_monitor.SelectedRows();
        for (int &row : rows)
            ++row;
        return rows;
    }
    QString CellText(int row, const QString &keyword) const override
    {
        return row < 1 ? QString() : m_monitor.CellText(row - 1, keyword);
    }
    bool HasColumn(const QString &keyword) const override { return m_monitor.HasColumn(keyword); }

private:
    const TRv7PositionMonFrm &m_monitor;
};

template <typename Action>
void Run(TRv7PositionMonFrm &monitor, Action action)
{
    const MonitorRows rows(monitor);
    TPositionCloseActions actions(rows, &monitor, TPositionCloseHooks::Installed(&monitor));
    action(actions);
}

} // namespace

void TRv7PositionMonFrm::FClosePositionClick()
{
    Run(*this, [](TPositionCloseActions &a) { a.FClosePositionClick(); });
}

void TRv7PositionMonFrm::ForceClosePosition()
{
    Run(*this, [](TPositionCloseActions &a) { a.ForceClosePosition(); });
}

void TRv7PositionMonFrm::CloseReverse1Click()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseReverse1Click(); });
}

void TRv7PositionMonFrm::CloseWithStopOrder()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseWithStopOrder(); });
}

void TRv7PositionMonFrm::CloseWithTrailStop()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseWithTrailStop(); });
}

void TRv7PositionMonFrm::ClosePositionOfSymbol()
{
    Run(*this, [](TPositionCloseActions &a) { a.ClosePositionOfSymbol(); });
}

void TRv7PositionMonFrm::CloseAllPosition()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseAllPosition(); });
}

void TRv7PositionMonFrm::CancelNonCompOrder()
{
    Run(*this, [](TPositionCloseActions &a) { a.CancelNonCompOrder(); });
}

void TRv7PositionMonFrm::GridDoubleClicked(int row)
{
    Run(*this, [row](TPositionCloseActions &a) { a.GridDoubleClicked(row + 1); });
}
