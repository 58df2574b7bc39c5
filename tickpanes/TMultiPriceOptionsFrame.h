#pragma once
// The option chain pane: the user picks an exchange (optional), an
// underlyer and a month; the pane collects the underlyer's option series
// from the price feed and lays them out by strike in an option price list
// (calls left, strike in the middle, puts right), with the underlying
// contract (the month's future or the stock) in the row under the captions,
// scrolled to the strikes near the current price. Nothing in the program
// creates it: a host places it and handles its events.
//
// The pane is the view and its wiring; its concerns live in units of their
// own: the months and rows of the chain (TOptionChainMonths), its columns
// (OptionChainColumns), the underlying contract (TOptionChainUnderlying),
// the scrolling (TOptionChainScroll) and the price precision
// (TOptionChainPrecision).
#include "platform/Colors.h"
#include "tickpanes/BorrowedSub.h"
#include "tickpanes/OptionChainMonths.h"
#include "tickpanes/TOptionData.h"
#include "tickpanes/TOptionsPriceFr.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TpriceDepthFr.h"

#include <QFrame>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
#include <QTableView>
class TOptionChainPrecision;
class TOptionChainScroll;
class TOptionChainUnderlying;
class TsubList;

using TNewOptionSymbolEvent = tolvEvent<QObject *, const TOptionData *>; // (Sender, record)
using TReSetCaptionEvent = tolvEvent<QObject *>;                         // (Sender)
// What a price depth pop-out is made with.
struct TPriceDepthRequest {
    QString symbol;
    QFont textFont;
    QString colorScheme;
    bool doubleClickCopy = false;
    bool tickerVisible = true;
    int iniPrecision = 0;
    platform::TColor buyTextColor = 0;
    platform::TColor sellTextColor = 0;
    QColor selectedCellColor;
};
// Makes the price depth pane of a request, owned by owner (nullptr: none);
// a test's stand-in for the price depth pane.
using TPriceDepthMaker = std::function<QWidget *(QWidget *owner, const TPriceDepthRequest &request)>;

class TMultiPriceOptionsFrame : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;
    // A month of the chain: its option records by symbol.
    using MonthRecords = TOptionMonthRecords;

    explicit TMultiPriceOptionsFrame(QWidget *parent = nullptr);
    ~TMultiPriceOptionsFrame() override;

    // Replaces the price depth pane the "Price Depth" action floats
    // (nullptr: the package's TpriceDepthFr); returns the old maker.
    static TPriceDepthMaker SetPriceDepthMaker(TPriceDepthMaker maker);

    void SetExchangeList(const QStringList &list);
    void setExch(const QString &exchange);
    QString exch() const { return m_exch; }
    void setSymbol(const QString &symbol);
    QString Symbol() const { return m_symbol; }
    void setMonthFilter(const QString &month);
    QString monthFilter() const { return m_chain.shownMonth(); }
    void SetUI(bool on);
    void clear();
    static QString GetMonthCode(int month);

    QString formData() const;
    void setFormData(const QString &text);

    // --- columns
    void setColList(TcolList *list);
    TcolList *ColList() { return &m_cols; }
    void SetShowExtraColumn(bool on);
    bool OptionsExtraColumn() const { return m_extraColumn; }
    void setSequenceCol(bool on);
    bool SequenceCol() const { return m_sequenceCol; }
    void setEnablePosCol(bool on);
    bool EnablePosCol() const { return m_enablePosCol; }
    int CallPositionColIndex() const { return m_callPosCol; }
    int PutPositionColIndex() const { return m_putPosCol; }
    void ResetExtraColumn(bool withVol);

    // --- looks
    void setAlternateColor(TColor colour);
    TColor AlternateColor() const { return m_alternateColor; }
    void setMonthStrikeBGColor(TColor colour);
    TColor MonthStrikeBGColor() const { return m_monthStrikeBG; }
    void setMonthStrikeFGColor(TColor colour);
    TColor MonthStrikeFGColor() const { return m_monthStrikeFG; }
    void setLabelColor(TColor colour);
    TColor LabelColor() const;
    void setBuyColor(TColor colour);
    TColor BuyColor() const { return m_buyColor; }
    void setSellColor(TColor colour);
    TColor SellColor() const { return m_sellColor; }
    void setColorScheme(const QString &name);
    QString ColorScheme() const { return m_colorScheme; }
    void setTextFont(const QFont &font);
    QFont TextFont() const;
    void setDoubleClickCopy(bool on);
    bool doubleClickCopy() const;
    void setLoadColWidth(bool on);
    bool LoadColWidth() const { return m_loadColWidth; }
    void setIsNewPriceAlertModel(bool on);
    void setIniPrecision(int precision) { m_iniPrecision = precision; }
    int IniPrecision() const { return m_iniPrecision; }
    void setVisibleQuote(bool on);
    bool VisibleQuote() const { return m_visibleQuote; }
    // Kept for hosts that set it: Qt's combo boxes repaint their lists.
    bool ComboboxRefresh = false;
    bool prcDepthTickerVisible = true;
    QString YMSplit = QStringLiteral("-");
    QString ComboSplit = QStringLiteral("/");
    QStringList OptionsMapString;
    TShowOrderSwitch ShowOrderSwitch = sosOff;

    // --- what the pane shows
    TOptionsPriceFr *OptionsPriceFr() const { return m_list; }
    QTableView *selectedGrid() const { return m_selectedGrid; }
    TsubItem *selectedItem() const { return m_selectedItem; }
    // Month key -> records, in the order the months arrived.
    const std::vector<std::pair<QString, MonthRecords>> &SymbolList() const { return m_chain.months(); }
    const QStringList &rowKeys() const { return m_chain.rowKeys(); }
    QString underlyingSymbol() const;
    QString nearestSymbol() const;
    int spreadPrecision() const;
    QComboBox *exchangeCombo() const { return m_exchCombo; }
    QComboBox *symbolCombo() const { return m_symbolCombo; }
    QComboBox *monthCombo() const { return m_monthCombo; }
    QAction *sendOrderAction() const { return m_sendOrder; }
    QAction *priceDepthAction() const { return m_priceDepth; }
    QWidget *captionStrip() const { return m_captionStrip; }

    // The typed underlyer confirmed with Enter (the reverse map first).
    void underlyerEntered();
    // "Send Order" and "Price Depth" for the selected option.
    void sendOrder();
    QWidget *showPriceDepth();

    // --- events
    TShowEvent OnQuote;
    TNewOptionSymbolEvent NewSymbolArrive;
    TShowEvent OnMenuShowPriceAlert;
    TGetSpreadMaxPrecisionEvent OnGetPrecisionBySpread;
    TReSetCaptionEvent OnReSetCaption;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDefaultColumns();
    void adoptColumns();
    void exchListComplete(TsubList *list);
    void futuresComplete(TsubList *list);
    void buildChain(TsubList *list);
    void monthChosen(const QString &text);
    void evaluateImpliedVol();
    void applyPrecision();
    void startUnderlyingRow();
    QString underlyingContract(TsubItem *staticItem) const;
    void underlyingContractFound(TsubItem *item);
    void underlyingData(TsubItem *item);
    void dropUnderlying();
    void columnsChanged();
    void layoutStrike();
    void applyPanelColours();
    void selectInCombo(QComboBox *combo, const QString &text);
    QString selectedOptionSymbol() const;

    TOptionsPriceFr *m_list;
    QWidget *m_top;
    QLabel *m_exchLabel, *m_symbolLabel, *m_monthLabel;
    QComboBox *m_exchCombo, *m_symbolCombo, *m_monthCombo;
    QPushButton *m_quoteButton;
    QWidget *m_captionStrip;
    QLabel *m_callPanel, *m_strikePanel, *m_putPanel;
    QAction *m_sendOrder = nullptr;
    QAction *m_priceDepth, *m_intradayChart, *m_tickerChart;
    QTimer *m_resizeTimer;

    TcolList m_cols;
    QString m_exch, m_symbol;
    TOptionChainMonths m_chain;
    QStringList m_futures;
    bool m_extraColumn = false, m_sequenceCol = true, m_enablePosCol = false;
    int m_callPosCol = -1, m_putPosCol = -1;
    bool m_loadColWidth = false, m_visibleQuote = false;
    int m_iniPrecision = 0;
    TColor m_alternateColor = 16763064, m_monthStrikeBG = 16763064, m_monthStrikeFG = 0;
    TColor m_buyColor = 0x02E9BAB4, m_sellColor = 0x02C0BFEA;
    QString m_colorScheme;
    QPointer<QTableView> m_selectedGrid;
    TsubItem *m_selectedItem = nullptr;

    TBorrowedSub<TsubList> m_exchList, m_futuresList, m_optionList, m_volList;
    std::unique_ptr<TOptionChainPrecision> m_precision;
    std::unique_ptr<TOptionChainScroll> m_scroll;
    std::unique_ptr<TOptionChainUnderlying> m_underlying;
};
