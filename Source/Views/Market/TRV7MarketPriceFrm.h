#pragma once
// The "Market Price" view: the product tree on the left, numbered quote
// pages on the right, each page one live price list. Pages are filled from
// the tree, by hand, and by "Load All Products", which appends every symbol
// of the configured market list to the active page. A double-click on a
// price opens order entry; the price list's menu opens the other market
// views by name. In single-layer mode ("CustomView" QTX) the window starts
// with one page and the user adds and deletes pages.
//
// Pages are group-fed or manual. A product group dropped on a group-fed
// page is remembered (TDropInfoData) and, when the window is restored, the
// group's current symbols go to that page again, so new contract months
// appear by themselves. Typing, adding, removing or clearing prices, or
// dropping a single symbol, makes a page manual for good: it takes no more
// restored groups and its own symbols are saved instead.
//
// The registered prototype only holds the form; windows are made by Clone,
// which reads the settings, builds the tree and the pages and registers on
// the event bus (all removed again by the destructor).
//
// Main thread only.
#include "Source/Views/Market/TDropInfoData.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TPriceTreeFrm;
class TTolvButton;
class TcolList;
class TmultiPriceFr;
class TsubList;
class TsubMgr;
namespace Ui {
class TRV7MarketPriceFrm;
}

class TRV7MarketPriceFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int kMaxPages = 10;
    // Kinds of the caption buttons asked of the factory, and the codes the
    // buttons it makes for them carry.
    static constexpr int kTreeButtonKind = 6;
    static constexpr int kLoadButtonKind = 19;
    static constexpr int kTreeButtonCode = 7;
    static constexpr int kLoadButtonCode = 17;

    explicit TRV7MarketPriceFrm(QWidget *owner = nullptr);
    ~TRV7MarketPriceFrm() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Market Price"); }
    std::uint8_t GetFrameCategory() const override { return 4; }
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsVisible() const override { return true; }
    QString GetRequireEntitlement() const override { return QString(); }
    QRect GetDefaultSize() const override { return {0, 0, 800, 330}; }
    QList<TTolvButton *> GetTolvButton() override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // The column list new pages copy: from the "MarketMonColumn" keywords
    // when given, else the default set; the name column by "Language".
    static std::unique_ptr<TcolList> InitDefaultColList(const QString &marketMonColumn, int language);

    // --- what the window holds
    TPriceTreeFrm *ProductTree() const { return m_tree; }
    QTabWidget *PageControl() const;
    int PageCount() const { return int(m_frames.size()); }
    // The price list of page n (nullptr outside the pages).
    TmultiPriceFr *PageFrame(int n) const;
    TmultiPriceFr *ActiveFrame() const;
    bool IsTreeShown() const;
    // The show/hide strip and its hint as the mouse would find it.
    QWidget *ShowHideStrip() const;
    QString StripHint() const;
    const QStringList &IgnoreDropTabs() const { return m_ignoreDropTabs; }
    // The drop records, in the order they were made.
    int DropInfoCount() const { return int(m_dropInfos.size()); }
    const TDropInfoData *DropInfoAt(int n) const;
    const TDropInfoData *DropInfo(const QString &dropKey) const;
    static QString PageKey(int index) { return QStringLiteral("TabMultiQuote") + QString::number(index); }

    // --- settings, as read when the window was made
    bool IsSingleLayer() const { return m_isSingleLayer; }
    QString ExchangeListText() const { return m_exchangeListText; }
    QString ProductInfoAddress() const { return m_productInfoAddress; }
    bool ShowProductInfo() const { return m_showProductInfo; }
    int FlashCellInterval() const { return m_flashCellInterval; }
    QString MarketListName() const { return m_marketListName; }
    bool OnlyBidAskEntry() const { return m_onlyBidAskEntry; }
    bool ListensForExchangeList() const { return m_exchangeListRegistered; }

    // --- actions, as the user's clicks and the events run them
    void HandleLoadBtnClick();
    void HandleOnFormShown(void *data);
    void HandleTolvBtnClick(TTolvButton &button);
    void HandleDblOpenPosition(QObject *sender, const QString &symbol, int attr);
    void HandleInputNewSym(QObject *sender, const QString &symbol);
    void MenuAddPageClick(QObject *sender);
    void MenuDelPageClick(QObject *sender);
    void MenuRenamePriceListClick(QObject *sender, const QString &symbol);
    void MenuPriceDepthClick(QObject *sender, const QString &symbol);
    void MenuTickClick(QObject *sender, const QString &symbol);
    void MenuOrderDepthClick(QObject *sender, const QString &symbol);
    void MenuPlotvaneClick(QObject *sender, const QString &symbol);
    void MenuEnterFutureClick(QObject *sender, const QString &symbol);
    void MenuClickNTradeClick(QObject *sender, const QString &symbol);
    void MenuOptionsClick(QObject *sender, const QString &symbol);
    void MenuPriceAlertClick(QObject *sender, const QString &symbol);
    void MenuProductInfoClick(QObject *sender, const QString &symbol);
    void MenuShowOptCalculatorClick(QObject *sender, const QString &symbol);
    void UpdateExchList(void *data);

    // --- dropping and double-clicking tree nodes onto the active page
    // Takes drags from a tree view only.
    void MultiQuoteDragOver(QObject *sender, QObject *source, int x, int y, bool &accept);
    // Puts the source tree's selected node on the active page.
    void MultiQuoteDragDrop(QObject *sender, QObject *source, int x, int y);
    // The tree's double-click: as a drop of the tree's selected node.
    void handleDblClickCopySymbol(QObject *sender);
    // Appends the node's children missing from the list to list; those on
    // it already are named in one warning.
    void GetAvailableSymbolList(const QTreeWidgetItem *node, const TmultiPriceFr *frame, QStringList &list);

    // --- restoring dropped groups
    // Asks for the group list of every drop record once; as each completes,
    // its symbols go to the recorded pages that are still group-fed.
    void LoadDropInfoData();
    // The drop key of a future (U/1) or a future spread (U/2) of U.
    static QString getFutureDropInfo(const QString &underlyer, const QString &symbol);
    // The drop key of an option: U/4 for a spread, else U/3/<yyyy-mm>/Call
    // or Put; empty for a series that is neither call nor put.
    static QString getOptionDropInfo(const QString &underlyer, const QString &symbol);
    // Appends the symbol to every group-fed page recorded under the key.
    void SetMultiQuoDropInfo(const QString &dropKey, const QString &symbol);

    // --- a page's part of the layout
    QString GetTabSheetInfo(int page) const;
    void SetTabSheetInfo(const QString &text, int page);

    // The product page of a symbol in normal mode: "ProductInfoURL" + the
    // trimmed symbol, percent-encoded; empty unless it is an http or https
    // address.
    QString ProductInfoUrl(const QString &symbol) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitializeFrame();
    void CreatePriceTreeFrm();
    void InitialUI();
    TmultiPriceFr *CreateNewMultiQuote(QWidget *page);
    TcolList *OwnColList(const TcolList &source);
    QWidget *AddPage(const QString &caption);
    void RegisterChannels();
    void RemoveChannels();
    void ExpandNode(QTreeWidgetItem *node);
    void ProcessMarketSymbols(TsubList *list);
    void ProcessFutureSymList(TsubList *list);
    void ProcessOptionSymList(TsubList *list);
    void RemoveDropListCallbacks();
    // The page index of a price list (-1 when it is none of the pages').
    int PageOf(const QObject *frame) const;
    void DropNode(QTreeWidget *tree);
    void AddSingleSymbol(TmultiPriceFr *frame, const QString &symbol);
    void AddGroup(const QTreeWidgetItem *node, TmultiPriceFr *frame);
    void RecordGroup(const QString &dropKey);
    // The drop record of the key, made when there is none.
    TDropInfoData &DropInfoOf(const QString &dropKey);
    // A warning shown once the event that led to it is done.
    void WarnLater(const QString &text, int buttons);
    void HandleHorizontalShowHideBtn();
    void SetTreeState(int state);
    void ExecuteView(QObject *sender, const QString &name, const QStringList &params);

    void updateColor();
    void updateColorByTabSheet(TmultiPriceFr *frame);
    void updateFont();
    void updateFontOf(TmultiPriceFr *frame);
    void updateCopyPriceDoubleClick();
    void updateCopyPriceDoubleClickOf(TmultiPriceFr *frame);
    void updateDataPrecision();
    void updateNeedFlashCell();
    void UpdateMktDataColorStyle();
    void PaintStrip();
    void PageControl1DrawTab();

    std::unique_ptr<Ui::TRV7MarketPriceFrm> ui;
    TPriceTreeFrm *m_tree = nullptr;
    // The pages' price lists in page order (each owned by its page).
    std::vector<QPointer<TmultiPriceFr>> m_frames;
    QStringList m_ignoreDropTabs;
    std::vector<std::unique_ptr<TDropInfoData>> m_dropInfos;
    // The group lists asked for by the restore, whose completions this
    // window still waits for.
    QStringList m_dropListNames;
    QPointer<TsubMgr> m_dropListMgr;
    std::unique_ptr<TcolList> m_defaultColList;
    // Every page's column list (a page's price list only borrows it).
    std::vector<std::unique_ptr<TcolList>> m_colLists;
    std::unique_ptr<TTolvButton> m_treeButton;
    std::unique_ptr<TTolvButton> m_loadButton;

    bool m_isCloned = false;
    bool m_channelsRegistered = false;
    bool m_formShownRegistered = false;
    bool m_exchangeListRegistered = false;
    bool m_stripHot = false;

    bool m_isSingleLayer = false;
    QString m_exchangeListText;
    QString m_productInfoAddress;
    bool m_showProductInfo = false;
    bool m_isNewPriceAlertModel = false;
    int m_flashCellInterval = 1000;
    QString m_noSortExchText;
    QString m_sortByStrExchText;
    QString m_marketListName;
    bool m_onlyBidAskEntry = false;
    int m_pricePrecision = 0;
    bool m_needFlashCell = false;
    platform::TColor m_splitterColor = 0;
};
