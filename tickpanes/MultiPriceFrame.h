#pragma once
// The live price list: rows are symbols, columns are quote attributes from
// a column list. Each row keeps its symbol's price item subscribed and is
// redrawn on every image or update: prices are tinted, ticked with arrows
// and briefly flashed when they change. A click publishes the symbol and
// attribute through the price-click dispatcher; the pop-up menu hands the
// host the views it wants to open for the selected symbol.
#include "platform/Colors.h"
#include "tickpanes/MultiPriceMenu.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/tolvEvent.h"

#include <QFrame>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class TPriceListFlasher;
class TPriceListSymbols;
class TmultiPriceGrid;
class TmultiPriceModel;
class TsubItem;
class TsubMgr;
struct TQuoteAttrSource;

using TShowEvent = tolvEvent<QObject *, QString>;           // (Sender, asymbol)
using TFrameNotifyEvent = tolvEvent<QObject *>;             // (Sender)
using TDblClickGridEvent = tolvEvent<QObject *, QString, int>; // (Sender, Symbol, Attr)
using TSymbolChangedEvent = tolvEvent<QObject *, QString>;  // (Sender, symbol)
using TEditModeChangeEvent = tolvEvent<QObject *, bool>;    // (Sender, entering)
using TSelectEvent = tolvEvent<TsubItem *, int, bool>;      // as TSelectAttrEvent

// The column editor the list opens for "Add Column" and "Change Column":
// edits the column in place and returns true on OK. The program's is the
// modal column dialog; tests install their own.
using TColumnEditor = std::function<bool(Tcolinfo &column, const TQuoteAttrSource *sample, bool attrEnabled,
                                         const QString &caption, QWidget *parent)>;

// The frame wires its parts: the symbols and their subscriptions
// (TPriceListSymbols), the model that formats what is shown
// (TmultiPriceModel) with its delegate, the marks of each update
// (PriceListMarks), the flash reset (TPriceListFlasher), the alert check
// (PriceListAlerts), colour schemes (PriceListColorScheme), the stored
// layout (PriceListFormData) and the pop-up menu (TmultiPriceMenu).
class TmultiPriceFr : public QFrame, public TmultiPriceMenuItems
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TmultiPriceFr(QWidget *parent = nullptr);
    ~TmultiPriceFr() override;

    // Hosts set it before creating frames: whether the default column list
    // has a tick column.
    static bool DefaultShowUpDownTick;
    // The default column list shared by every frame (built on first use).
    static TcolList *DefaultColList();
    static TColumnEditor SetColumnEditor(TColumnEditor editor);

    // --- rows and symbols
    void setSymbol(int index, const QString &symbol);
    QString getSymbol(int index) const;
    int getCount() const;
    QString GetSelectedSymbol() const;
    TsubItem *itemAt(int index) const;
    void setCommaSymbols(const QString &text);
    QString getCommaSymbols() const;
    virtual void clear();
    // Grid rows, the header row included.
    void setRowCount(int rows);
    int getRowCount() const;
    void setTopRow(int row);
    int getTopRow() const;
    void setLeftCol(int col);
    int getLeftCol() const;
    virtual void refreshAll();
    void ForceRefreshAll() { refreshAll(); }
    void setEnterSymbol(bool on);
    bool getEnterSymbol() const { return m_enterSymbol; }
    void refreshEnterSymbolCol();
    // The item callback: the marks of the row's cells (tick, arrows,
    // flashing) and its alert; the text is made when the row is shown.
    virtual void processMessage(TsubItem *item);

    // --- columns and looks
    virtual void setColList(TcolList *list);
    TcolList *getColList() const { return m_colList; }
    void loadColList(TcolList *list);
    void setColumnColor();
    virtual void setTextFont(const QFont &font);
    virtual void setFixedFont(const QFont &font);
    QFont getTextFont() const;
    QFont getFixedFont() const;
    void setAlternateColor(TColor colour);
    TColor getAlternateColor() const { return m_alternateColor; }
    void setSecondaryColor(TColor colour);
    TColor getSecondaryColor() const { return m_secondaryColor; }
    void setLabelColor(TColor colour);
    TColor getLabelColor() const { return m_labelColor; }
    void setMonthStrikeBGColor(TColor colour) { MonthStrikeBGColor = colour; }
    void setMonthStrikeFGColor(TColor colour);
    void setBidColumnColor(TColor colour);
    void setAskColumnColor(TColor colour);
    void setBidSizeColumnColor(TColor colour);
    void setAskSizeColumnColor(TColor colour);
    TColor getBidColumnColor() const { return m_bidColumnColor; }
    TColor getAskColumnColor() const { return m_askColumnColor; }
    TColor getBidSizeColumnColor() const { return m_bidSizeColumnColor; }
    TColor getAskSizeColumnColor() const { return m_askSizeColumnColor; }
    void SetColorStyle(int style);
    int getColorStyle() const { return m_colorStyle; }
    void setColorScheme(const QString &name);
    QString getColorScheme() const { return m_colorScheme; }
    void resizeColumns();
    void setDefColWidth(int width);
    int getDefColWidth() const;
    virtual void SetVelmoraCopy(bool on) { m_velmoraCopy = on; }
    bool GetVelmoraCopy() const { return m_velmoraCopy; }
    // The double-click copy switch under the name its hosts use.
    void SetDoubleClickCopy(bool on) { SetVelmoraCopy(on); }
    bool GetDoubleClickCopy() const { return GetVelmoraCopy(); }
    void SetNeedFlashCell(bool on);
    bool getNeedFlashCell() const;
    void SetFlashCellInterval(int ms);
    int getFlashCellInterval() const;
    void SetIniPrecision(int precision);
    int getIniPrecision() const { return m_iniPrecision; }
    QString getFormData() const;
    void setFormData(const QString &text);

    // --- menu switches
    void SetAddPriceMenu(bool on);
    void SetRemovePriceMenu(bool on);
    void SetClearPriceMenu(bool on);
    void SetRenamePriceListMenu(bool on);
    void SetAddPageMenu(bool on);
    void SetDelPageMenu(bool on);
    void SetEnterFutureMenu(bool on);
    void SetClickNTradeMenu(bool on);
    void SetPriceDepthMenu(bool on);
    void SetOrderDepthMenu(bool on);
    void SetTickMenu(bool on);
    void SetQuoteRequestMenu(bool on);
    void SetOptionsMenu(bool on);
    void SetPlotvaneMenu(bool on);
    void SetPriceAlertMenu(bool on);
    void SetProductInfoMenu(bool on);
    void SetOptionCalculatorMenu(bool on);

    QMenu *popupMenu() const;
    QAction *menuAction(MenuItem item) const;
    // The entries' visibility for the selected row, as when the menu pops up.
    virtual void preparePopup();
    // Menu commands, as the menu runs them.
    virtual void runMenu(MenuItem item);
    bool isEditMode() const;
    virtual void setEditMode(bool on);

    TmultiPriceGrid *grid() const { return m_grid; }
    TmultiPriceModel *model() const;
    // Moves a column as a drag of its header does (from, to: positions).
    virtual void moveColumn(int from, int to);
    // Typing into the grid: the text entered into a cell (Enter / edit end)
    // and into a caption of the header row while editing columns.
    void cellTextEntered(int row, int col, const QString &text);
    void headerTextEntered(int col, const QString &text);
    // A click released (or, with the copy mode, a second press) on a cell.
    virtual void cellClicked(int row, int col, Qt::KeyboardModifiers modifiers);
    virtual void cellDoubleClicked(int row, int col);

    // --- plain properties
    bool autoExpand = false;
    TColor MonthStrikeBGColor = 0x02FFC8B8;
    TColor BuyColor = 0x02E9BAB4;
    TColor SellColor = 0x02C0BFEA;
    int PricePrecision = -1;
    int PriceDenominator = 0;
    bool CheckDuplicateSymbol = true;
    bool LoadColWidth = false;
    bool MoveFirstCol = false;
    bool AddtoFirstCol = false;
    bool ShowUpDownTick = false;
    bool DisableSymbolSelect = false;
    bool IsNewPriceAlertModel = false;
    int MaxSymbolCount = 0;
    bool PopUpMaxCountWarning = true;
    TColor FlashCellColor = 0x00DB8E00;
    bool NeedFlashFontColor = false;
    TColor FLashCellFontColor = 0;
    TColor UpColor = 0;
    TColor DownColor = 0;
    TColor EqualColor = 0;

    // --- events
    TSelectEvent OnSelect;
    TShowEvent OnMenuShowTick, OnMenuShowPriceDepth, OnMenuShowOrderDepth, OnMenuShowPlotvane,
        OnMenuRenamePriceList, OnMenuShowEnterFuture, OnMenuShowClickNTrade, OnMenuShowQuoteRequest,
        OnMenuShowOptions, OnMenuShowPriceAlert, OnMenuShowProductInfo, OnMenuShowOptCalculator;
    TFrameNotifyEvent OnAddPageEvent, OnDelPageEvent;
    TDblClickGridEvent OnDblClickGridEvent;
    TSymbolChangedEvent OnSymbolChanged;
    TFrameNotifyEvent OnColMoved, OnTextFontChanged;
    TEditModeChangeEvent OnEditModeChange;

    // The symbol as a row would hold it (padding and the symbol converter).
    static QString ConvertedSymbol(const QString &symbol);
    // The warning for a symbol, or a list of them, already on a list: the
    // string table's "Duplicate symbol %s" in the current language.
    static QString DuplicateSymbolText(const QString &symbols);

protected:
    void changeEvent(QEvent *event) override;

    // For lists that lay out their rows themselves (the option chain's):
    // the flash reset takes back every flashing cell (true when one was);
    // a cell that started flashing arms it.
    virtual bool clearFlashes();
    void armFlash();
    // A data row's parity colour.
    void applyRowColor(int row);
    QColor qc(TColor colour) const;
    // Whether the host switched the menu entry on.
    bool menuSwitch(MenuItem item) const;
    // The installed column editor (see SetColumnEditor).
    bool editColumn(Tcolinfo &column, const TQuoteAttrSource *sample, bool attrEnabled, const QString &caption);

private:
    // The settings the model formats and colours with, as last handed to it.
    struct AppliedLooks {
        TColor up = 0, down = 0, equal = 0, flash = 0, flashText = 0;
        bool flashTextToo = false;
        int pricePrecision = -1, denominator = 0, colorStyle = 0;
        bool operator==(const AppliedLooks &) const = default;
    };
    // Hands the settings to the model when they changed (hosts set the
    // plain properties directly).
    void applyLooks();
    void drawRow(int index, TsubItem *item, bool flash);
    // Widens the symbol and name columns to the row's texts (never narrows them); the
    // width a layout keeps stays the fitted one.
    void fitNamesOfRow(int row);
    // Widens the bid and ask columns to the row's prices, so that a price is
    // never cut to a width a layout kept or a fitting made before it came
    // (never narrows them; the widened width is the one kept).
    void fitPricesOfRow(int row);
    // The font and cell margins columns are fitted with.
    QFont fittingFont() const;
    int cellMargins() const;

    void showGridMenu(const QPoint &pos, bool overHeader);
    void applyRowColors();
    void deleteRow(int index);
    int symbolColumn() const;
    void restoreSymbolCell(int index);
    void setSymbolCell(int index, const QString &text);
    void applyHeaderHeight();
    void columnDragged(int logical, int oldVisual, int newVisual);
    void addColumn();
    void changeColumn();
    void removeColumn();
    void chooseFont();

    TmultiPriceGrid *m_grid;
    TmultiPriceMenu *m_menu;
    TPriceListFlasher *m_flasher;
    std::unique_ptr<TPriceListSymbols> m_symbols;
    TcolList *m_colList = nullptr; // not owned
    // Name columns widened for names that came after the fitting, by column:
    // the width shown and the width the layout keeps. A column sized since
    // (its width no longer the shown one) keeps what it shows.
    struct NameWidth {
        int shown = 0;
        int kept = 0;
    };
    QHash<int, NameWidth> m_nameWidths;
    bool m_lastMouseOnHeader = false;
    bool m_enterSymbol = false;
    bool m_velmoraCopy = false;
    int m_iniPrecision = 0;
    int m_colorStyle = 0;
    QString m_colorScheme;
    QFont m_textFont;
    TColor m_alternateColor = 0x02FFC8B8;
    TColor m_secondaryColor = 0x00FFFFFF;
    TColor m_labelColor = platform::clBtnFace;
    TColor m_monthStrikeFGColor = 0;
    TColor m_bidColumnColor = 0;
    TColor m_askColumnColor = 0;
    TColor m_bidSizeColumnColor = 0;
    TColor m_askSizeColumnColor = 0;
    TColor m_gridFontColor = platform::clWindowText;
    TColor m_selectedCellColor = platform::clHighlight;
    bool m_columnsMoving = false;
    AppliedLooks m_looks;
    bool m_looksApplied = false;
};
