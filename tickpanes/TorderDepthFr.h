#pragma once
// The order depth pane: the individual orders queuing on each side of one
// futures contract, from the exchange's order-depth item, one order per row
// or, in summary mode, one row per price with its order count. The host's
// own orders and combination orders are highlighted; a click on a price
// makes it the instrument's selected price (attribute 1001, kept locally)
// and passes it to the price-click dispatcher. Hosts create it; nothing in
// the program does.
#include "tickpanes/OrderDepthRows.h"
#include "tickpanes/TOrderDepthPane.h"

class TorderDepthFr : public TOrderDepthPane
{
    Q_OBJECT
public:
    explicit TorderDepthFr(QWidget *parent = nullptr);

    // The size of a window of its own that shows the captions, a dozen
    // orders of each side and their prices whole.
    static QSize ReadableSize() { return {360, 320}; }

    void setSymbol(const QString &symbol);
    void setAlternateColor(TColor c);
    void setAlternateInterval(int interval);
    void setOrderTextColor(TColor c);
    void setComboTextColor(TColor c);

    void processSelectAttr(TsubItem *item, int attr);
    void clearContent();

    // The order-depth item's data callback: shows the orders.
    void showOrders(TsubItem *item);
    // The caption for a selected cell.
    void cellSelected(int col, int row);
    void resizeColumns() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void writeCaptions();

    bool m_fitted = false; // the grid is as large as its content
    void processDepth(TsubItem *item) override { showOrders(item); }
    void textFontApplied() override;
    void staticRead() override;
    void schemeRead() override;
    void colorStyleChanged() override;
    void applySideColors() override;
    void clickPrice(int col, int row) override;
};
