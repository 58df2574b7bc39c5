#pragma once
// What the two order depth panes (the order list and the full book by price)
// share: the symbol's order-depth and static items, the price scale read from
// the static image, side and highlight colours with their colour scheme, the
// text font, the summary switch and price clicks. Each pane lays out and
// draws its own grid.
#include "platform/Colors.h"
#include "tickpanes/OrderDepthFormat.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TElHashList.h"

#include <QFrame>
#include <QFont>
#include <QPointer>
#include <functional>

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

class TOrderDepthPane : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    ~TOrderDepthPane() override;

    QString symbol() const { return m_symbol; }
    QFont TextFont() const { return m_textFont; }
    // Applies the font to the grid, then lets the pane fit itself to it.
    void setTextFont(const QFont &font)
    {
        applyTextFont(font);
        textFontApplied();
    }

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
    int AlternateInterval() const { return m_alternateInterval; }
    TColor OrderTextColor() const { return m_orderColor; }
    TColor ComboTextColor() const { return m_comboColor; }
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

    void RefreshColor();
    // Clicks on a cell: released (single-click mode) or double-clicked.
    void gridMouseUp(int col, int row) { clickPrice(col, row); }
    void gridDoubleClick(int col, int row) { clickPrice(col, row); }
    void chooseFont();
    virtual void resizeColumns() = 0;

    TsubItem *depthItem() const;
    double referencePrice() const { return m_reference; }
    int precision() const { return m_precision; }
    int denominator() const { return m_denominator; }
    TStringAlignGrid *grid() const { return m_grid; }
    QMenu *popupMenu() const { return m_menu; }
    QAction *summaryAction() const { return m_summaryAction; }

protected:
    // rowPadding: pixels of a row beyond the text font's height.
    TOrderDepthPane(QWidget *parent, int rowPadding);

    // Follows the symbol's static and order-depth items (the previous ones
    // let go); false when there is no symbol or no subscription manager.
    bool attach(const QString &symbol);
    void detach();
    // Lets the order-depth item go, keeping the static one.
    void dropDepthItem();
    // The host's-own-order test, empty when the host gave no list.
    std::function<bool(const QString &)> ownOrderTest() const;

    // The grid's fonts, row heights and columns from the text font.
    void applyTextFont(const QFont &font);
    // The order list fits its grid to its content here. The full book keeps
    // its grid over the whole pane: its columns share out the grid's width
    // whenever the pane's width changes, which a grid of fixed size would
    // never see.
    virtual void textFontApplied() {}

    // The order-depth item's data (also called to draw again).
    virtual void processDepth(TsubItem *item) = 0;
    // The static image has set the price scale.
    virtual void staticRead() = 0;
    // Colours came from a scheme / the colour style changed: draw again.
    virtual void schemeRead() = 0;
    virtual void colorStyleChanged() = 0;
    virtual void applySideColors() = 0;
    virtual void clickPrice(int col, int row) = 0;
    virtual TsubMgr *manager() const;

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
    QAction *m_summaryAction = nullptr;

private:
    void depthData(TsubItem *item) { processDepth(item); }
    void readStatic(TsubItem *item);

    int m_rowPadding;
};
