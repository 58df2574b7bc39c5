#pragma once
// The full order depth pane: the order book of one futures contract by price
// level from the order-depth item, in one of four display modes: order
// depth (quantity per price), basic (quantity, order count and combination
// quantity), distribution (basic plus the split of each price into three
// order-size classes) and full (distribution plus running sum and average
// price). Prices where the host's orders rest are highlighted; a click on a
// price selects it as the order depth pane does. Hosts create it; nothing
// in the program does.
#include "platform/Colors.h"
#include "tickpanes/EnhanceDepthRows.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TorderDepthFr.h"

#include <QFrame>
#include <QFont>
#include <QPointer>
#include <memory>

class QAction;
class QMenu;
class QResizeEvent;
class TStringAlignGrid;
class TsubItem;
class TsubMgr;

// The subscription manager the full order depth panes follow, when a host
// sets one; otherwise they take the one created last.
extern QPointer<TsubMgr> EnhanceSubMgr;

class TEnhanceOrderDepthFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TEnhanceOrderDepthFr(QWidget *parent = nullptr);
    ~TEnhanceOrderDepthFr() override;

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QFont TextFont() const { return m_textFont; }
    void setTextFont(const QFont &font);

    TColor BuyColor = 0x02E9BAB4;
    TColor SellColor = 0x02C0BFEA;
    TColor BuyTextColor() const { return m_buyTextColor; }
    void setBuyTextColor(TColor c);
    TColor SellTextColor() const { return m_sellTextColor; }
    void setSellTextColor(TColor c);
    TColor BidSizeColumnColor() const { return m_bidSizeColor; }
    void setBidSizeColumnColor(TColor c);
    TColor AskSizeColumnColor() const { return m_askSizeColor; }
    void setAskSizeColumnColor(TColor c);
    TColor AlternateColor() const { return m_alternateColor; }
    void setAlternateColor(TColor c);
    int AlternateInterval() const { return m_alternateInterval; }
    void setAlternateInterval(int interval);
    TColor OrderTextColor() const { return m_orderColor; }
    void setOrderTextColor(TColor c);
    TColor ComboTextColor() const { return m_comboColor; }
    void setComboTextColor(TColor c);
    // The background of the smallest size classes of a price.
    TColor HighlightColor = 0x00C08000;
    QString ColorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    const TOrderIDList *OrderIDList = nullptr;
    bool summarize() const { return m_summarize; }
    void setSummarize(bool on);
    bool doubleClickCopy = false;
    bool LoadColWidth = false;
    int IniPrecision = -1;
    TGetSpreadMaxPrecisionEvent OnGetPrecisionBySpread;
    int DefPriceDenominator = 0;
    int ColorStyle() const { return m_colorStyle; }
    void setColorStyle(int style);
    TColor UpColor = platform::clGreen;
    TColor DownColor = platform::clRed;
    TColor EqualColor = platform::clBlack;

    // Display mode 0 to 3.
    void setColList(int mode);
    int displayMode() const { return m_mode; }
    const TcolList &colList() const { return m_colList; }
    void processSelectAttr(TsubItem *item, int attr);
    void clearContent();
    void RefreshColor();

    // The order-depth item's data callback.
    void processItem(TsubItem *item);
    void gridMouseUp(int col, int row);
    void gridDoubleClick(int col, int row);
    void chooseFont();
    void resizeColumns();

    TsubItem *depthItem() const;
    const TEnhanceDepthBook &book() const { return *m_book; }
    int precision() const { return m_precision; }
    int denominator() const { return m_denominator; }
    double referencePrice() const { return m_reference; }
    TStringAlignGrid *grid() const { return m_grid; }
    QMenu *popupMenu() const { return m_menu; }
    QAction *summaryAction() const { return m_summaryAction; }
    // The grid column of a column id; -1 when the mode does not show it.
    int gridColumnOf(int colId) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void detach();
    void readStatic(TsubItem *item);
    void draw();
    void applySideColors();
    void clickPrice(int col, int row);
    TsubMgr *manager() const;

    QString m_symbol;
    QFont m_textFont;
    QFont m_headerFont;
    TColor m_buyTextColor = platform::clBlack, m_sellTextColor = platform::clBlack;
    TColor m_bidSizeColor = platform::clBlack, m_askSizeColor = platform::clBlack;
    TColor m_alternateColor = platform::clWindow;
    int m_alternateInterval = 5;
    TColor m_orderColor = platform::clWindowText;
    TColor m_comboColor = platform::clSilver;
    QString m_colorScheme;
    bool m_summarize = false;
    int m_colorStyle = 0;

    TcolList m_colList;
    int m_mode = 0;
    std::unique_ptr<TEnhanceDepthBook> m_book;
    TDepthTextCache m_texts;
    QPointer<TsubMgr> m_mgr;
    TsubItem *m_depthItem = nullptr;
    TsubItem *m_staticItem = nullptr;
    int m_precision = -1;
    int m_denominator = 0;
    double m_reference = 0;
    int m_lastWidth = -1;

    TStringAlignGrid *m_grid;
    QMenu *m_menu;
    QAction *m_summaryAction;
};
