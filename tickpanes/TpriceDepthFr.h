#pragma once
// The price depth pane: five bid and ask levels of one instrument, as one
// wide row per figure or as a table of five rows, under a one-line ticker
// of the latest trade. A click on a price or quantity goes to the
// price-click dispatcher. Hosts create it; nothing in the program does.
#include "platform/Colors.h"
#include "tickpanes/PriceDepthLayout.h"

#include <QFrame>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QResizeEvent;
class TStringAlignGrid;
class TsubItem;
class TsubMgr;

// The decimals of the prices of a spread table (by its id); negative for none.
using TGetSpreadMaxPrecisionEvent = std::function<int(const QString &spreadID)>;

class TpriceDepthFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TpriceDepthFr(QWidget *parent = nullptr);
    ~TpriceDepthFr() override;

    // The size of a window of its own in which five upright levels show
    // every caption, price and quantity whole.
    static QSize ReadableSize() { return {420, 200}; }

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    TFrameDimension FrameDimension() const { return m_dimension; }
    void setFrameDimension(TFrameDimension dimension);
    TShowOrderSwitch ShowOrderSwitch = sosOff;
    QFont TextFont() const { return m_textFont; }
    void setTextFont(const QFont &font);

    TColor BuyColor() const { return m_buyColor; }
    void setBuyColor(TColor c);
    TColor SellColor() const { return m_sellColor; }
    void setSellColor(TColor c);
    TColor BuyTextColor() const { return m_buyTextColor; }
    void setBuyTextColor(TColor c);
    TColor SellTextColor() const { return m_sellTextColor; }
    void setSellTextColor(TColor c);
    TColor BidSizeColumnColor() const { return m_bidSizeColor; }
    void setBidSizeColumnColor(TColor c);
    TColor AskSizeColumnColor() const { return m_askSizeColor; }
    void setAskSizeColumnColor(TColor c);
    QString ColorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    int ColorStyle() const { return m_colorStyle; }
    void setColorStyle(int style);
    TColor UpColor = platform::clGreen;
    TColor DownColor = platform::clRed;
    TColor EqualColor = platform::clBlack;
    int IniPrecision = -1;
    TGetSpreadMaxPrecisionEvent OnGetPrecisionBySpread;
    int PriceDenominator = 0;
    bool LoadColWidth = false;
    bool doubleClickCopy = false;
    bool tickerVisible() const;
    void setTickerVisible(bool on);

    void clearContent();
    void processSelectAttr(TsubItem *item, int attr);
    void RefreshColor();
    void SetTickerSource(const QString &section);
    QString GetTickerSource(const QString &code);

    // The item's data callback: shows the quote.
    void processMessage(TsubItem *item);
    // A left-button press on a cell of the depth grid (double: the second
    // press of a double click).
    void gridMouseDown(int col, int row, bool doubleClick);
    // The "Font..." command.
    void chooseFont();

    TsubItem *item() const;
    double referencePrice() const { return m_reference; }
    int precision() const { return m_precision; }
    TStringAlignGrid *grid() const { return m_grid; }
    TStringAlignGrid *gridTicker() const { return m_gridTicker; }
    QMenu *popupMenu() const { return m_menu; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void detach();
    void writeLayout();
    void writeCaptions();
    void applyTextFont(const QFont &font);
    void applySizeFromHeight();
    void sizeColumns();
    // The upright pane's ticker strip over its own width.
    void sizeTickerColumns();
    void fitTickerHeight();
    void applyColors();
    void resetCellFonts();
    void emptyGrid();
    QColor toneColor(double price) const;

    QString m_symbol;
    TFrameDimension m_dimension = fdHorizontal;
    QFont m_textFont;
    TColor m_buyColor = 0x02E9BAB4, m_sellColor = 0x02C0BFEA;
    TColor m_buyTextColor = platform::clBlack, m_sellTextColor = platform::clBlack;
    TColor m_bidSizeColor = platform::clBlack, m_askSizeColor = platform::clBlack;
    QString m_colorScheme;
    int m_colorStyle = 0;

    QPointer<TsubMgr> m_mgr; // the item goes with its manager
    TsubItem *m_item = nullptr;
    int m_precision = -1;
    double m_reference = 0;
    std::optional<QStringList> m_tickerSources; // code=name pairs, read on first use
    bool m_tickerSourcesAsked = false;          // the first read is queued
    int m_lastWidth = -1, m_lastHeight = -1;

    QWidget *m_panel1;
    QWidget *m_panel2;
    TStringAlignGrid *m_gridTicker;
    TStringAlignGrid *m_grid;
    QMenu *m_menu;
    QAction *m_fontAction;
    QAction *m_colWidthAction;
};
