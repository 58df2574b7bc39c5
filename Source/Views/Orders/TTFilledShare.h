#pragma once
// "Total Buy & Total Sell": the filled quantity and the filled amount, in
// the base currency, of every order an order book view shows, bought and
// sold apart, with net and turnover figures. Quantities bought count
// positive and sold negative; money paid counts negative and received
// positive. It stays above the other windows without taking the focus and
// refreshes on "Refresh", on a currency ratio change and on a change of
// the amount precision; it does not follow the orders by itself.
//
// The view that opens it owns it: one window per view, raised again by
// the next press of "STAT", freed with the view.
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class TFormatter;
class TStringAlignGrid;
class TtolvOrder;
class TjyxButton;

namespace Ui {
class TTFilledShare;
}

class TTFilledShare : public QWidget
{
    Q_OBJECT
public:
    // Fills the list with the orders to count; the flag leaves out the
    // child work orders.
    using TOrderListProvider = std::function<void(QList<TtolvOrder *> &orders, bool skipWorkChildren)>;

    explicit TTFilledShare(QWidget *owner = nullptr);
    ~TTFilledShare() override;

    void SetOrderListProvider(TOrderListProvider provider) { m_provider = std::move(provider); }
    void RefreshFilledShare();
    void SetGridValue(qint64 sellQty, qint64 buyQty, double sellAmount, double buyAmount);
    void updateColor();
    void updateDataPrecision();
    // The buttons follow the columns' widths.
    void changecol();
    void btnRefreshClick() { RefreshFilledShare(); }
    void btnCloseClick() { close(); }

    int AmountPrecision() const { return m_amountPrecision; }
    // The parts, for the view and tests.
    TStringAlignGrid *Grid() const;
    TjyxButton *RefreshButton() const;
    TjyxButton *CloseButton() const;
    // Row 1, column by column.
    QStringList Figures() const;
    int Refreshes() const { return m_refreshes; }

protected:
    // The columns are resized by dragging their right edges in the grid.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int ReadAmountPrecision();
    // The column whose right edge is under x, or -1.
    int EdgeAt(int x) const;
    int m_dragColumn = -1;

    Ui::TTFilledShare *ui;
    TOrderListProvider m_provider;
    std::unique_ptr<TFormatter> m_formatter;
    int m_amountPrecision = 2;
    int m_refreshes = 0;
};
