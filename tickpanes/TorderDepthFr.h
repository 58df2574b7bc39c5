#pragma once
// The order depth pane: the individual orders queuing on each side of one
// futures contract, from the exchange's order-depth item, one order per row
// or, in summary mode, one row per price with its order count. The host's
// own orders and combination orders are highlighted; a click on a price
// makes it the instrument's selected price (attribute 1001, kept locally)
// and passes it to the price-click dispatcher. Hosts create it; nothing in
// the program does.
#include "platform/Colors.h"
#include "tickpanes/OrderDepthRows.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TElHashList.h"

#include <QFrame>
#include <QFont>
#include <QPointer>

class QAction;
class QMenu;
class TStringAlignGrid;
class TsubItem;
class TsubMgr;

// The ids of the host's own orders (only the keys count).
using TOrderIDList = TElHashList<void>;

// Puts a clicked order-depth price into attribute 1001 of the symbol's
// price item, as if the feed had sent it (nothing goes to any server), and
// dispatches it. An empty price does nothing.
void SelectOrderDepthPrice(const QString &symbol, const QString &cellText);

class TorderDepthFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TorderDepthFr(QWidget *parent = nullptr);
    ~TorderDepthFr() override;

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QFont TextFont() const { return m_textFont; }
    void setTextFont(const QFont &font);

    // Stored only: they paint nothing.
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
    QString ColorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    // Set by the host; only read here.
    const TOrderIDList *OrderIDList = nullptr;
    bool summarize() const { return m_summarize; }
    void setSummarize(bool on);
    bool doubleClickCopy = false;
    int IniPrecision = -1;
    bool LoadColWidth = false;
    TGetSpreadMaxPrecisionEvent OnGetPrecisionBySpread;
    int DefPriceDenominator = 0;
    int ColorStyle() const { return m_colorStyle; }
    void setColorStyle(int style);
    TColor UpColor = platform::clGreen;
    TColor DownColor = platform::clRed;
    TColor EqualColor = platform::clBlack;

    void processSelectAttr(TsubItem *item, int attr);
    void clearContent();
    void RefreshColor();

    // The order-depth item's data callback: shows the orders.
    void showOrders(TsubItem *item);
    // Clicks on a cell: released (single-click mode) or double-clicked.
    void gridMouseUp(int col, int row);
    void gridDoubleClick(int col, int row);
    // The caption for a selected cell.
    void cellSelected(int col, int row);
    void chooseFont();
    void resizeColumns();

    TsubItem *depthItem() const;
    double referencePrice() const { return m_reference; }
    int precision() const { return m_precision; }
    int denominator() const { return m_denominator; }
    TStringAlignGrid *grid() const { return m_grid; }
    QMenu *popupMenu() const { return m_menu; }
    QAction *summaryAction() const { return m_summaryAction; }

private:
    void detach();
    void readStatic(TsubItem *item);
    void clickPrice(int col, int row);
    void applySideColors();
    bool isOwn(const QString &id) const;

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

    TDepthTextCache m_texts;
    QPointer<TsubMgr> m_mgr;
    TsubItem *m_depthItem = nullptr;
    TsubItem *m_staticItem = nullptr;
    int m_precision = -1;
    int m_denominator = 0;
    double m_reference = 0;

    TStringAlignGrid *m_grid;
    QMenu *m_menu;
    QAction *m_summaryAction;
};
