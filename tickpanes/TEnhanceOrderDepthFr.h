#pragma once
// The full order depth pane: the order book of one futures contract by price
// level from the order-depth item, in one of four display modes: order
// depth (quantity per price), basic (quantity, order count and combination
// quantity), distribution (basic plus the split of each price into three
// order-size classes) and full (distribution plus running sum and average
// price). Prices where the host's orders rest are highlighted; a click on a
// price selects it as the order depth pane does. Hosts create it; nothing
// in the program does.
#include "tickpanes/EnhanceDepthRows.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TOrderDepthPane.h"

#include <QPointer>
#include <memory>
#include <vector>

class QResizeEvent;

// The subscription manager the full order depth panes follow, when a host
// sets one; otherwise they take the one created last.
extern QPointer<TsubMgr> EnhanceSubMgr;

class TEnhanceOrderDepthFr : public TOrderDepthPane
{
    Q_OBJECT
public:
    explicit TEnhanceOrderDepthFr(QWidget *parent = nullptr);

    void setSymbol(const QString &symbol);
    void setAlternateColor(TColor c);
    void setAlternateInterval(int interval);
    void setOrderTextColor(TColor c);
    void setComboTextColor(TColor c);
    // The background of the smallest size classes of a price.
    TColor HighlightColor = 0x00C08000;

    // Display mode 0 to 3.
    void setColList(int mode);
    int displayMode() const { return m_mode; }
    const TcolList &colList() const { return m_colList; }
    void processSelectAttr(TsubItem *item, int attr);
    void clearContent();

    // The order-depth item's data callback.
    void processItem(TsubItem *item);
    void resizeColumns() override;

    const TEnhanceDepthBook &book() const { return *m_book; }
    // The grid column of a column id; -1 when the mode does not show it.
    int gridColumnOf(int colId) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumn(int col, int row, const QString &text);
    void processDepth(TsubItem *item) override { processItem(item); }
    void staticRead() override;
    void schemeRead() override { draw(); }
    void colorStyleChanged() override;
    void applySideColors() override;
    void clickPrice(int col, int row) override;
    TsubMgr *manager() const override;
    void draw();

    TcolList m_colList;
    int m_mode = 0;
    std::unique_ptr<TEnhanceDepthBook> m_book;
    int m_lastWidth = -1;
    // Longest text (in characters) each column has been fitted to since its
    // width was last set: only a longer one is measured again.
    std::vector<int> m_fittedChars;
};
