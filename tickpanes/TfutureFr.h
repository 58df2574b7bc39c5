#pragma once
// The futures chain pane: the contracts of one underlyer of a futures
// exchange in a price list - its futures, its options of one month and
// side, its futures spreads or its option spreads. The exchange, the
// underlyer and the kind are picked in the top strip (or by the host); the
// underlyer's contract list comes from the price feed, is sorted, split and
// put one contract per row. From a row the pane opens the price depth and
// order depth panes, docked into the host's dock sites or floating. Hosts
// create it; nothing in the program does.
#include "platform/Colors.h"
#include "tickpanes/FutureChain.h"
#include "tickpanes/PaneItem.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/tolvEvent.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QRadioButton;
class QWidget;
class TmultiPriceFr;
class TorderDepthFr;
class TpriceDepthFr;
class TsubList;
class TsubMgr;

// A list the pane made ready: the exchange's underlyers, the symbols put
// into the rows, the option symbols of the shown month.
using TExchEvent = tolvEvent<const QStringList &>;
using TMonthCodeEvent = tolvEvent<const TFutureMonthMap &>;

class TfutureFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;
    // Spread table id -> decimals of its prices (negative: none known).
    using TGetSpreadMaxPrecisionEvent = std::function<int(const QString &spreadID)>;

    enum Kind { kFutures = 0, kOptions = 1, kFutureSpreads = 2, kOptionSpreads = 3 };

    explicit TfutureFr(QWidget *parent = nullptr);
    ~TfutureFr() override;

    // Containers a host may give the depth panes; none by default. Nothing
    // in the pane or its host form sets them.
    static QPointer<QWidget> priceDepthDockSite;
    static QPointer<QWidget> orderDepthDockSite;

    QString exch() const { return m_exch; }
    void setExch(const QString &exchange);
    QString underlyer() const { return m_underlyer; }
    void setUnderlyer(const QString &name);
    // The underlyer combo's text; writing selects a listed entry and, with
    // the combo hidden, applies it.
    QString symbol() const;
    void setSymbol(const QString &symbol);

    int TypeIndex() const;
    void setTypeIndex(int kind);
    bool FutureStatus() const { return TypeIndex() == kFutures; }
    void setFutureStatus(bool on);
    bool OptionStatus() const { return TypeIndex() == kOptions; }
    void setOptionStatus(bool on);
    bool SpreadStatus() const { return TypeIndex() == kFutureSpreads; }
    void setSpreadStatus(bool on);

    QString colorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    bool doubleClickCopy() const;
    void setDoubleClickCopy(bool on);
    bool prcDepthTickerVisible = true;
    int IniPrecision = -1;
    bool LoadColWidth() const;
    void setLoadColWidth(bool on);
    bool TogglePanelVisible() const { return m_togglePanelVisible; }
    void setTogglePanelVisible(bool on);
    bool OptionSelection() const { return m_optionSelection; }
    void setOptionSelection(bool on);
    bool PopUpTreeView() const { return m_popUpTreeView; }
    void setPopUpTreeView(bool on);
    bool IsShownOptionSpread() const { return m_showOptionSpread; }
    void setIsShownOptionSpread(bool on);
    bool OptionsExtraColumn() const { return m_optionsExtraColumn; }
    void setOptionsExtraColumn(bool on);
    QStringList OptionsMapString() const { return m_optionsMapString; }
    void setOptionsMapString(const QStringList &lines);
    QString YMSplit = QStringLiteral("-");
    QString ComboSplit = QStringLiteral("/");
    QStringList NoSortExchList;
    QStringList SortByStrExchList;

    QString formData() const;
    void setFormData(const QString &text);

    TExchEvent OnUnderlyerReady;
    TExchEvent OnSymbolReady;
    TExchEvent OnOptionSymReady;
    TMonthCodeEvent OnMonthCodeReady;
    tolvEvent<QObject *> OnShowTreeView;
    TGetSpreadMaxPrecisionEvent OnGetPrecisionBySpread;

    void SetExchangeList(const QStringList &exchanges);
    void SetUI(bool exchangeFirst);
    void Clear();

    // The depth panes of the selected row (nullptr without one).
    TpriceDepthFr *ShowPriceDepth();
    TorderDepthFr *ShowOrderDepth();

    // What the pane shows and keeps, for hosts and tests.
    TmultiPriceFr *priceList() const { return m_list; }
    TcolList *futureLayout() const { return m_futureCols.get(); }
    TcolList *optionLayout() const { return m_optionCols.get(); }
    QComboBox *exchCombo() const { return m_exchCombo; }
    QComboBox *underlyerCombo() const { return m_underlyerCombo; }
    QComboBox *monthCombo() const { return m_monthCombo; }
    QComboBox *sideCombo() const { return m_sideCombo; }
    QWidget *kindBox() const { return m_kindBox; }
    QRadioButton *kindButton(int kind) const { return m_kindButtons[kind]; }
    QMenu *popupMenu() const;
    QAction *priceDepthAction() const { return m_priceDepthAction; }
    QAction *orderDepthAction() const { return m_orderDepthAction; }
    QAction *treeViewAction() const { return m_treeViewAction; }
    const TFutureMonthMap &monthMap() const { return m_months; }
    const QStringList &futuresList() const { return m_futures; }
    const QStringList &spreadList() const { return m_spreads; }
    const QStringList &optionSpreadList() const { return m_optionSpreads; }
    QString rememberedMonth() const { return m_rememberedMonth; }
    int spreadPrecision() const { return m_spreadPrecision; }

    // User input, as the controls deliver it.
    void underlyerChosen();         // a pick in the underlyer combo
    void underlyerEntered();        // Enter in the underlyer combo
    void kindClicked(int kind);     // a click on a kind button or its caption
    void monthChosen();
    void sideChosen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ListHold {
        TsubList *list = nullptr;
        QPointer<TsubMgr> manager;
    };
    void dropList(ListHold &hold, quintptr key);
    void exchListComplete(TsubList *list);
    void underlyerListComplete(TsubList *list);
    void reapplyUnderlyer();
    void showMonthChoice(bool on);
    void applyMonthChoice();
    void showMonth();
    void takePrecision(TsubItem *item);
    void switchLayout(bool options);
    void putRows(const QStringList &symbols);
    void layTop();
    void fitKindBox();
    void checkKind(int kind);
    QString underlyerOfStock(const QString &stock) const;
    QWidget *depthOwner();
    void placeDepth(QWidget *pane, QWidget *site, QSize floatingSize);

    QString m_exch;
    QString m_underlyer;
    QString m_colorScheme;
    QString m_rememberedMonth;
    int m_spreadPrecision = -1;
    bool m_togglePanelVisible = true;
    bool m_optionSelection = true;
    bool m_popUpTreeView = false;
    bool m_showOptionSpread = false;
    bool m_optionsExtraColumn = false;
    bool m_exchListMode = false;
    bool m_monthChoiceOn = false;
    bool m_settingUp = false; // the pane, not the user, changes its controls
    QStringList m_optionsMapString;

    TFutureMonthMap m_months;
    QStringList m_futures, m_spreads, m_optionSpreads;
    std::unique_ptr<TcolList> m_futureCols;
    std::unique_ptr<TcolList> m_optionCols;

    ListHold m_exchList;
    ListHold m_underlyerList;
    PaneItem m_spreadItem;

    QWidget *m_top;
    QComboBox *m_exchCombo;
    QWidget *m_kindBox;
    QRadioButton *m_kindButtons[4];
    QComboBox *m_underlyerCombo;
    QComboBox *m_monthCombo;
    QComboBox *m_sideCombo;
    TmultiPriceFr *m_list;
    QAction *m_priceDepthAction;
    QAction *m_orderDepthAction;
    QAction *m_treeViewAction;
};
