/*
 * Runs the market price window: a product tree beside tabbed price list pages. Clone builds it
 * step by step, from settings to tree, pages, colours and fonts, with the bus channels last. Tree
 * nodes that are dropped or double-clicked put symbols on the active page; a dropped group is also
 * recorded as a key with page indexes, unless that page is marked as edited. A saved layout holds
 * the symbols of the marked pages and the recorded groups of the others. Loading refills those
 * groups from the symbol manager's lists, at once or when a list completes, through callbacks that
 * the destructor takes back.
 */
#include "Source/Views/Market/TRV7MarketPriceFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CommaText.h"
#include "platform/ShellSeam.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include "ui_TRV7MarketPriceFrm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char *const kContext = "TRV7MarketPriceFrm";
// Settings are addressed by section and key. This section and "Preference" are the fixed ones;
// colours come from a third section, whose name is the value of "Color" in "Preference".
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kRV7MarketPriceFrmPreference = QStringLiteral("Preference");
// A channel registered in RegisterChannels must also stand in the list of RemoveChannels, or its
// callback would still point at this window after it is destroyed.
const QString kFormShown = QStringLiteral("CID_FORMSHOWN");
const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kDataPrecision = QStringLiteral("CID_DATAPRECISION");
const QString kFlashUpdate = QStringLiteral("CID_FLASHUPDATE");
const QString kColorStyle = QStringLiteral("CID_MKTDATACOLORSTYLECHANGE");
const QString kExchangeListUpdate = QStringLiteral("CID_EXCHANGELISTUPDATE");

QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

TUserConfigMgr *Config()
{
    return TUserConfigMgr::GetInstance();
}

QString Setting(const QString &key)
{
    return Config()->GetStrValue(kClientApp, key);
}

// The first character alone decides, in either case: "Y" and "yes" are on, while "1", "true" and
// an empty text are off.
bool IsOn(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

bool NewCategoryStyle()
{
    // Read once: a view's menu place does not move while the program runs.
    static const bool on = Config()->GetBooleanValue(kClientApp, QStringLiteral("NewCategoryStyle"));
    return on;
}

// Without a session there is no entitlement, so whatever depends on one stays off.
bool Entitled(const QString &right)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(right);
}

// Both rights are needed. The result sends a double click to "Member Entry" instead of "QTXEntry",
// and lets the double click be wired for a user without "OE".
bool MemberHedge()
{
    return Entitled(QStringLiteral("ROLE.SYNTHETICMEM")) && Entitled(QStringLiteral("OEHedge"));
}

// Picks the item attribute shown in the name column: language 3 gives 505, 2 gives 36, and any
// other value, 0 included, gives 21.
int NameAttr(int language)
{
    return language == 3 ? 505 : language == 2 ? 36 : 21;
}

QString Caption(int attr)
{
    return getResourceStr(QString(), attr);
}

QColor Colour(platform::TColor colour)
{
    return platform::ToQColor(colour);
}

} // namespace

// Makes the widgets alone. The tree, the pages, the event filters and the bus callbacks come from
// Clone, so a window made by the constructor by itself has none of them.
TRV7MarketPriceFrm::TRV7MarketPriceFrm(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRV7MarketPriceFrm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRV7MarketPriceFrm"));
    // The tree starts at 185 and the pages at 544; the stretch factor on pane 1 lets the pages
    // take the extra width when the window grows.
    ui->Splitter1->setSizes({185, 544});
    ui->Splitter1->setStretchFactor(1, 1);
}

// Callbacks on lists and channels capture this window, so each kind is taken back here before the
// object is gone. A new kind of registration needs its own removal in this place.
TRV7MarketPriceFrm::~TRV7MarketPriceFrm()
{
    // The tree takes its own registrations with it.
    delete m_tree;
    m_tree = nullptr;
    // The symbol manager may not exist any more when the window closes, hence the test. The load
    // button's callback can still be waiting here if the market list has not completed.
    if (TsubMgr *mgr = TsubMgr::last(); mgr && !m_marketListName.isEmpty())
        if (TsubList *list = mgr->FindList(m_marketListName))
            list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessMarketSymbols));
    RemoveDropListCallbacks();
    // The pages' price lists remove their item registrations as they go.
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        delete frame.data();
    // The entries are QPointers, which turned null when their frames were deleted above; clearing
    // drops the empty entries as well.
    m_frames.clear();
    RemoveChannels();
}

// --- identity

int TRV7MarketPriceFrm::GetFrameGroupIndex() const
{
    return NewCategoryStyle() ? 2 : 0;
}

int TRV7MarketPriceFrm::GetFrameMenuItemIndex() const
{
    return NewCategoryStyle() ? 6 : 1;
}

QString TRV7MarketPriceFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::MarketMonitor.Fetch();
}

QString TRV7MarketPriceFrm::GetTitleCaption() const
{
    return GetMenuCaption();
}

QTabWidget *TRV7MarketPriceFrm::PageControl() const
{
    return ui->PageControl1;
}

// Gives null for an index out of range and for a page whose frame is already destroyed. The
// positions in m_frames match the tabs because AddPage appends to both and MenuDelPageClick
// removes from both.
TmultiPriceFr *TRV7MarketPriceFrm::PageFrame(int n) const
{
    return n >= 0 && n < PageCount() ? m_frames[size_t(n)].data() : nullptr;
}

// Finds the frame through its parent page and not through the tab's index, so the answer does not
// rest on the order of m_frames. Callers must expect null, as when no tab is current.
TmultiPriceFr *TRV7MarketPriceFrm::ActiveFrame() const
{
    QWidget *page = ui->PageControl1->currentWidget();
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame && frame->parentWidget() == page)
            return frame.data();
    return nullptr;
}

// isHidden reads the panel's own hide flag, so the answer also holds while the window itself is
// not on screen, where isVisible would say false and a saved layout would lose the tree.
bool TRV7MarketPriceFrm::IsTreeShown() const
{
    return !ui->pnlPriceTreeView->isHidden();
}

QWidget *TRV7MarketPriceFrm::ShowHideStrip() const
{
    return ui->pnl_showHideTree;
}

QString TRV7MarketPriceFrm::StripHint() const
{
    return ui->pnl_showHideTree->toolTip();
}

// --- building a window

TFrameRv7Base *TRV7MarketPriceFrm::Clone()
{
    // The order of these steps matters: the tree and the pages take their values from
    // InitializeFrame, and the update calls walk m_frames, so they would change nothing before
    // InitialUI has added the pages.
    auto *frame = new TRV7MarketPriceFrm;
    // Lets the first expansion of a node run ReFreshNodeList once; ExpandNode clears the flag
    // again.
    frame->m_isCloned = true;
    frame->InitializeFrame();
    frame->CreatePriceTreeFrm();
    // The strip draws itself and takes its clicks through eventFilter. WA_Hover makes Qt repaint
    // it when the mouse enters or leaves.
    frame->ui->pnl_showHideTree->setAttribute(Qt::WA_Hover);
    frame->ui->pnl_showHideTree->installEventFilter(frame);
    // With this filter the tab bar's own painting no longer runs; PageControl1DrawTab draws the
    // tabs instead.
    frame->ui->PageControl1->tabBar()->installEventFilter(frame);
    frame->ui->PageControl1->tabBar()->setDrawBase(false);
    frame->InitialUI();
    frame->UpdateMktDataColorStyle();
    frame->updateColor();
    frame->updateFont();
    frame->updateCopyPriceDoubleClick();
    // Comes last, so that a channel's callback finds the tree and the pages in place. It may also
    // bring the exchange list up to date at once.
    frame->RegisterChannels();
    return frame;
}

// Reads the settings into members that the tree and the pages are built from. Of these, the price
// precision, the cell flash and, when it was not configured, the exchange list are renewed by
// channels while the window is open.
void TRV7MarketPriceFrm::InitializeFrame()
{
    m_isSingleLayer = TRv7ApplicationProfile::GetInstance()->CustomView;
    m_exchangeListText = Setting(QStringLiteral("exchangeList"));
    // A configured exchange list is final. When the setting is empty the window takes the market
    // list of the configuration, or "HKFE" while there is none, and sets this flag so that
    // RegisterChannels listens for later lists.
    m_exchangeListRegistered = false;
    if (m_exchangeListText.isEmpty()) {
        const QStringList *markets = Config()->ExchangeList;
        m_exchangeListText =
            markets && !markets->isEmpty() ? platform::ToCommaText(*markets) : QStringLiteral("HKFE");
        m_exchangeListRegistered = true;
    }
    m_productInfoAddress = Setting(QStringLiteral("ProductInfoURL")).trimmed();
    // Single-layer mode offers the entry even without an address, because MenuProductInfoClick
    // then opens a view of the program and not a web page.
    m_showProductInfo = !m_productInfoAddress.isEmpty() || m_isSingleLayer;
    m_isNewPriceAlertModel = IsOn(Setting(QStringLiteral("NewPriceAlertModel")));
    bool number = false;
    // An empty or non-numeric text leaves number false and gives 1000. A number is taken as it
    // stands, so "0" gives 0 and not the default.
    const int interval = Setting(QStringLiteral("MktFlashCellInterval")).trimmed().toInt(&number);
    m_flashCellInterval = number ? interval : 1000;
    m_noSortExchText = Setting(QStringLiteral("NoSortExchList")).trimmed();
    m_sortByStrExchText = Setting(QStringLiteral("SortByStrExchList")).trimmed();
    m_marketListName = Setting(QStringLiteral("QTXExchange"));
    if (m_marketListName.isEmpty())
        m_marketListName = QStringLiteral("QTX");
    m_onlyBidAskEntry = IsOn(Setting(QStringLiteral("OnlyBidAskPopupEntry")));
    m_pricePrecision = Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("QuotedPricePrecision"));
    m_needFlashCell = Config()->GetBooleanValue(kRV7MarketPriceFrmPreference, QStringLiteral("NeedFlashCell"));
}

void TRV7MarketPriceFrm::CreatePriceTreeFrm()
{
    m_tree = new TPriceTreeFrm(ui->pnlPriceTreeView);
    m_tree->SetSingleLayer(m_isSingleLayer);
    ui->layoutPriceTreeView->addWidget(m_tree);
    m_tree->setFont(font());
    m_tree->SetExchangeList(m_exchangeListText);
    m_tree->SetIsShowProductInfoMenu(m_showProductInfo);
    // These handlers capture this window. They cannot outlive it, as the destructor deletes the
    // tree before anything else.
    m_tree->OnNodeExpanding = [this](QTreeWidgetItem *node) { ExpandNode(node); };
    m_tree->OnDblClickCopySym = [this](QObject *sender) { handleDblClickCopySymbol(sender); };
    m_tree->NoSortExchList = platform::FromCommaText(m_noSortExchText);
    m_tree->SortByStrExchList = platform::FromCommaText(m_sortByStrExchText);
}

void TRV7MarketPriceFrm::ExpandNode(QTreeWidgetItem *)
{
    // A window rebuilt from a layout finds its roots by their captions once.
    if (!m_isCloned || !m_tree)
        return;
    m_tree->ReFreshNodeList();
    // Makes later expansions return at the test above, so the node list is refreshed for the first
    // one alone.
    m_isCloned = false;
}

// Single-layer mode starts with one page, and the user adds more from the menu. Otherwise the full
// number of pages is made at once, which is why the add and delete entries are offered in
// single-layer mode only.
void TRV7MarketPriceFrm::InitialUI()
{
    const int pages = m_isSingleLayer ? 1 : kMaxPages;
    for (int n = 1; n <= pages; ++n)
        AddPage(QString::number(n));
    ui->PageControl1->setCurrentIndex(0);
}

// Appends the frame to m_frames and the page to the tabs in one go, which keeps position n the
// same page in both. Qt's parent chain owns the widgets: the tabs own the page and the page its
// frame, while m_frames just watches.
QWidget *TRV7MarketPriceFrm::AddPage(const QString &caption)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TmultiPriceFr *frame = CreateNewMultiQuote(page);
    layout->addWidget(frame);
    m_frames.emplace_back(frame);
    ui->PageControl1->addTab(page, caption);
    return page;
}

// An empty text gives the built-in columns. Otherwise the text is a comma list of keywords, taken
// in its own order and in any letter case, and unknown words are skipped: "BID, ask,FOO" gives the
// attributes 1 and 2. A text of unknown words alone gives a list without columns, not the built-in
// one.
std::unique_ptr<TcolList> TRV7MarketPriceFrm::InitDefaultColList(const QString &marketMonColumn, int language)
{
    auto list = std::make_unique<TcolList>();
    const int name = NameAttr(language);
    if (marketMonColumn.isEmpty()) {
        list->AddColumn(-1, Caption(-1), taLeft, 0, -1);
        list->AddColumn(name, Caption(name), taLeft, 0, -1);
        for (int attr : {16, 1, 2, 19, 3})
            list->AddColumn(attr, Caption(attr), taRight, 0, -1);
        // The arguments are attribute, label, alignment, width and precision, so this column has
        // no label and a width of 2, where the others pass 0.
        if (TmultiPriceFr::DefaultShowUpDownTick)
            list->AddColumn(50, QString(), taRight, 2, -1);
        for (int attr : {38, 48, 130, 17, 37, 32, 133, 31, 27, 28})
            list->AddColumn(attr, Caption(attr), taRight, 0, -1);
        return list;
    }
    // One row per accepted keyword. The name column's attribute depends on the language, so the
    // table is built at each call and is not static.
    struct Keyword {
        const char *word;
        int attr;
        TMyAlign align;
    };
    const Keyword keywords[] = {{"SYMBOL", -1, taLeft}, {"SYMBOL_NAME", name, taLeft}, {"BID", 1, taRight},
                                {"ASK", 2, taRight},    {"HIGH", 37, taRight},         {"LOW", 32, taRight},
                                {"SCLOSE", 137, taRight}, {"PCLOSE", 31, taRight},     {"STATUS", 5, taLeft}};
    for (const QString &entry : marketMonColumn.split(u',')) {
        const QString word = entry.trimmed();
        for (const Keyword &k : keywords)
            if (word.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0) {
                list->AddColumn(k.attr, Caption(k.attr), k.align, 0, -1);
                break;
            }
    }
    return list;
}

// Returns a pointer that the window owns, so the frame which receives it must not delete it.
TcolList *TRV7MarketPriceFrm::OwnColList(const TcolList &source)
{
    // A list's own columns: sharing them (as Assign does) would let a column
    // edited on one page change every other page and the default set.
    auto list = std::make_unique<TcolList>();
    for (int c = 0; c < source.getCount(); ++c) {
        const Tcolinfo *from = source.getColInfo(c);
        Tcolinfo *to = list->AddColumn(from->attr, from->showLabel, from->alignment, from->width, from->precision);
        // Assign runs first and ColStyle is then set by hand from the source column, so that the
        // copy carries the source's style whatever Assign covers.
        to->Assign(*from);
        to->ColStyle = from->ColStyle;
    }
    // The container holds pointers, so a list stays at its address when more are added, and
    // pointers handed out earlier to other pages remain valid.
    m_colLists.push_back(std::move(list));
    return m_colLists.back().get();
}

// Builds one page's price list: first the events, wired to this window, then the menu entries, the
// columns and the look. AddPage is the caller, both for the starting pages and for those added
// later, so a setting made here reaches them all.
TmultiPriceFr *TRV7MarketPriceFrm::CreateNewMultiQuote(QWidget *page)
{
    auto *frame = new TmultiPriceFr(page);
    frame->OnMenuRenamePriceList.Set(this, [this](QObject *s, QString sym) { MenuRenamePriceListClick(s, sym); });
    frame->OnMenuShowPriceDepth.Set(this, [this](QObject *s, QString sym) { MenuPriceDepthClick(s, sym); });
    frame->OnMenuShowTick.Set(this, [this](QObject *s, QString sym) { MenuTickClick(s, sym); });
    frame->OnMenuShowOrderDepth.Set(this, [this](QObject *s, QString sym) { MenuOrderDepthClick(s, sym); });
    frame->OnMenuShowPlotvane.Set(this, [this](QObject *s, QString sym) { MenuPlotvaneClick(s, sym); });
    frame->OnMenuShowEnterFuture.Set(this, [this](QObject *s, QString sym) { MenuEnterFutureClick(s, sym); });
    frame->OnMenuShowClickNTrade.Set(this, [this](QObject *s, QString sym) { MenuClickNTradeClick(s, sym); });
    frame->OnMenuShowOptions.Set(this, [this](QObject *s, QString sym) { MenuOptionsClick(s, sym); });
    frame->OnMenuShowPriceAlert.Set(this, [this](QObject *s, QString sym) { MenuPriceAlertClick(s, sym); });
    frame->OnMenuShowProductInfo.Set(this, [this](QObject *s, QString sym) { MenuProductInfoClick(s, sym); });
    frame->OnMenuShowOptCalculator.Set(this,
                                       [this](QObject *s, QString sym) { MenuShowOptCalculatorClick(s, sym); });
    frame->OnAddPageEvent.Set(this, [this](QObject *s) { MenuAddPageClick(s); });
    frame->OnDelPageEvent.Set(this, [this](QObject *s) { MenuDelPageClick(s); });
    frame->OnSymbolChanged.Set(this, [this](QObject *s, QString sym) { HandleInputNewSym(s, sym); });
    frame->grid()->OnDragOver.Set(this, [this](QObject *s, QObject *source, int x, int y, bool &accept) {
        MultiQuoteDragOver(s, source, x, y, accept);
    });
    frame->grid()->OnDragDrop.Set(
        this, [this](QObject *s, QObject *source, int x, int y) { MultiQuoteDragDrop(s, source, x, y); });
    frame->SetNeedFlashCell(m_needFlashCell);
    // The entitlement is tested when the page is made. Without it the handler is not set, and a
    // double click on the grid never reaches HandleDblOpenPosition.
    if (Entitled(QStringLiteral("OE")) || MemberHedge())
        frame->OnDblClickGridEvent.Set(
            this, [this](QObject *s, QString sym, int attr) { HandleDblOpenPosition(s, sym, attr); });
    frame->PriceDenominator = Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("BondPriceDenominator"));
    frame->DisableSymbolSelect = true;

    frame->SetAddPriceMenu(true);
    frame->SetRemovePriceMenu(true);
    frame->SetClearPriceMenu(true);
    frame->SetRenamePriceListMenu(true);
    if (!m_isSingleLayer) {
        // The views these entries open are not in this program.
        frame->SetPriceDepthMenu(false);
        frame->SetTickMenu(false);
        frame->SetOrderDepthMenu(false);
        frame->SetPlotvaneMenu(false);
        frame->SetEnterFutureMenu(false);
        frame->SetClickNTradeMenu(false);
        frame->SetQuoteRequestMenu(false);
        frame->SetOptionsMenu(false);
        frame->SetOptionCalculatorMenu(false);
    }
    frame->IsNewPriceAlertModel = m_isNewPriceAlertModel;
    frame->SetProductInfoMenu(m_showProductInfo);
    frame->SetAddPageMenu(m_isSingleLayer);
    frame->SetDelPageMenu(m_isSingleLayer);
    frame->SetPriceAlertMenu(Entitled(QStringLiteral("OEAlert")));

    // The default set is made for the first page and kept; later pages copy it. The language and
    // the configured columns are therefore those in force when the first page was built.
    if (!m_defaultColList)
        m_defaultColList = InitDefaultColList(Setting(QStringLiteral("MarketMonColumn")),
                                       Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("Language")));
    frame->setColList(OwnColList(*m_defaultColList));
    frame->setColorScheme(Config()->GetStrValue(kRV7MarketPriceFrmPreference, QStringLiteral("Color")));

    frame->setGeometry(0, 0, 600, 280);
    frame->autoExpand = true;
    frame->setEnterSymbol(true);
    frame->PricePrecision = m_pricePrecision;
    frame->setTextFont(frame->getTextFont());
    frame->SetFlashCellInterval(m_flashCellInterval);

    // These are starting colours. updateColorByTabSheet follows in Clone and in MenuAddPageClick
    // and sets the bid and ask columns from the "Fground" keys, in place of the "Bground" keys
    // used here, so a lasting change of colour belongs there.
    const QString scheme = Config()->GetStrValue(kRV7MarketPriceFrmPreference, QStringLiteral("Color"));
    auto colour = [&](const char *key) { return Config()->GetColorValue(scheme, QLatin1String(key)); };
    QPalette grid = frame->grid()->palette();
    grid.setColor(QPalette::Highlight, Colour(colour("coSelectedBground")));
    grid.setColor(QPalette::HighlightedText, Colour(colour("coSelectedFground")));
    frame->grid()->setPalette(grid);
    frame->setAlternateColor(colour("coAlerterBground"));
    frame->setSecondaryColor(colour("SBColor"));
    frame->setBidColumnColor(colour("coBuyColorBground"));
    frame->setAskColumnColor(colour("coSellColorBground"));
    return frame;
}

// --- settings that change while the window is open

void TRV7MarketPriceFrm::RegisterChannels()
{
    // The object passed with each registration is the key under which RemoveChannels, and
    // HandleOnFormShown for its own channel, take the callback back.
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kFormShown, [this](void *data, void *) { HandleOnFormShown(data); }, this, this);
    m_formShownRegistered = true;
    bus->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    bus->RegisterChannelizedCallback(
        TRv7EventMgr::CopyPriceChannel, [this](void *, void *) { updateCopyPriceDoubleClick(); }, this, this);
    bus->RegisterChannelizedCallback(kDataPrecision, [this](void *, void *) { updateDataPrecision(); }, this, this);
    bus->RegisterChannelizedCallback(kFlashUpdate, [this](void *, void *) { updateNeedFlashCell(); }, this, this);
    bus->RegisterChannelizedCallback(kColorStyle, [this](void *, void *) { UpdateMktDataColorStyle(); }, this, this);
    // A window with a configured exchange list must not follow the market list, or the first
    // update would replace the user's setting.
    if (m_exchangeListRegistered) {
        bus->RegisterChannelizedCallback(kExchangeListUpdate, [this](void *data, void *) { UpdateExchList(data); },
                                         this, this);
        // Building the window lets the event loop run: a market list that
        // came in meanwhile was announced before this registration.
        if (const QStringList *markets = Config()->ExchangeList;
            markets && !markets->isEmpty() && platform::ToCommaText(*markets) != m_exchangeListText)
            UpdateExchList(const_cast<QStringList *>(markets));
    }
    // Set at the end; RemoveChannels does nothing without it.
    m_channelsRegistered = true;
}

// The flag is cleared first, so a second call returns at once. The loop covers the whole set,
// although HandleOnFormShown may already have removed its channel and the exchange list channel
// may not have been registered.
void TRV7MarketPriceFrm::RemoveChannels()
{
    if (!m_channelsRegistered)
        return;
    m_channelsRegistered = false;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    for (const QString &channel : {kFormShown, kColorUpdate, TRv7EventMgr::CopyPriceChannel, kDataPrecision,
                                   kFlashUpdate, kColorStyle, kExchangeListUpdate})
        bus->RemoveChannelizedCallback(channel, this);
}

// The data must point to a QStringList, as the cast cannot check it. A null pointer or an empty
// list is ignored, so the tree keeps the exchanges it has.
void TRV7MarketPriceFrm::UpdateExchList(void *data)
{
    const auto *codes = static_cast<const QStringList *>(data);
    if (!codes || codes->isEmpty())
        return;
    m_exchangeListText = platform::ToCommaText(*codes);
    if (m_tree)
        m_tree->SetExchangeList(m_exchangeListText);
}

void TRV7MarketPriceFrm::updateCopyPriceDoubleClickOf(TmultiPriceFr *frame)
{
    frame->SetVelmoraCopy(Config()->GetBooleanValue(kRV7MarketPriceFrmPreference, QStringLiteral("CopyPriceDoubleClick")));
}

void TRV7MarketPriceFrm::updateCopyPriceDoubleClick()
{
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame)
            updateCopyPriceDoubleClickOf(frame);
}

// An unchanged value returns early and spares a forced refresh of the pages. A new one is also
// stored in the member, because pages added later take their precision from there.
void TRV7MarketPriceFrm::updateDataPrecision()
{
    const int precision = Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("QuotedPricePrecision"));
    if (precision == m_pricePrecision)
        return;
    m_pricePrecision = precision;
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame) {
            frame->PricePrecision = precision;
            frame->ForceRefreshAll();
        }
}

void TRV7MarketPriceFrm::updateNeedFlashCell()
{
    const bool on = Config()->GetBooleanValue(kRV7MarketPriceFrmPreference, QStringLiteral("NeedFlashCell"));
    if (on == m_needFlashCell)
        return;
    // Stored as well as passed on, since CreateNewMultiQuote gives this value to pages added
    // later.
    m_needFlashCell = on;
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame)
            frame->SetNeedFlashCell(on);
}

// The style is not kept in a member, so a page added later has to read the setting itself, as
// MenuAddPageClick does.
void TRV7MarketPriceFrm::UpdateMktDataColorStyle()
{
    const int style = Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("MktDataColorStyle"));
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame)
            frame->SetColorStyle(style);
}

// --- colours and fonts

void TRV7MarketPriceFrm::updateColor()
{
    // Runs before the palettes below are filled from BackColor, GridBackColor and the title
    // colours.
    InitializeColor();
    const QString scheme = Config()->GetStrValue(kRV7MarketPriceFrmPreference, QStringLiteral("Color"));
    m_splitterColor = Config()->GetColorValue(scheme, QStringLiteral("SplitterColor"));
    for (QWidget *widget : {static_cast<QWidget *>(this), ui->pnlPriceTreeView, ui->pnlProductInfo,
                            ui->pnl_showHideTree}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, Colour(BackColor));
        widget->setPalette(palette);
        // A plain child widget does not paint its Window colour by itself; without this the
        // palette set above could have no visible effect.
        widget->setAutoFillBackground(true);
    }
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame)
            updateColorByTabSheet(frame);
    if (m_tree)
        m_tree->updateColor();
    // The tabs take their colours at the moment they are painted, so a repaint is enough.
    ui->PageControl1->tabBar()->update();
}

// Puts the current scheme on one page. It serves updateColor for the open pages, MenuAddPageClick
// for a new one, and SetLayoutData once a page's saved data has been read.
void TRV7MarketPriceFrm::updateColorByTabSheet(TmultiPriceFr *frame)
{
    const QString scheme = Config()->GetStrValue(kRV7MarketPriceFrmPreference, QStringLiteral("Color"));
    auto colour = [&](const char *key) { return Config()->GetColorValue(scheme, QLatin1String(key)); };
    // Tells a colour that the scheme leaves out from one it gives, by looking at the text of the
    // entry before it is read as a colour.
    auto has = [&](const char *key) { return !Config()->GetStrValue(scheme, QLatin1String(key)).isEmpty(); };
    frame->setColorScheme(scheme);
    frame->setColumnColor();
    frame->setBidColumnColor(colour("coBuyColorFground"));
    frame->setAskColumnColor(colour("coSellColorFground"));
    frame->setAlternateColor(colour("coAlerterBground"));
    frame->setSecondaryColor(colour("SBColor"));
    frame->setLabelColor(TitleBackColor);
    frame->UpColor = colour("coUpColor");
    frame->DownColor = colour("coDownColor");
    frame->EqualColor = colour("coEqualColor");
    // Without an entry of its own the size column takes the colour of the bid column, which must
    // therefore be set before this line. The ask size works the same way.
    frame->setBidSizeColumnColor(has("coBidSizeFontColor") ? colour("coBidSizeFontColor")
                                                           : frame->getBidColumnColor());
    frame->setAskSizeColumnColor(has("coAskSizeFontColor") ? colour("coAskSizeFontColor")
                                                           : frame->getAskColumnColor());
    QPalette grid = frame->grid()->palette();
    grid.setColor(QPalette::Text, Colour(DataColor));
    grid.setColor(QPalette::Highlight, Colour(colour("coSelectedBground")));
    grid.setColor(QPalette::HighlightedText, Colour(colour("coSelectedFground")));
    grid.setColor(QPalette::Base, Colour(GridBackColor));
    frame->grid()->setPalette(grid);
    QPalette header = frame->grid()->horizontalHeader()->palette();
    header.setColor(QPalette::ButtonText, Colour(TitleFontColor));
    header.setColor(QPalette::WindowText, Colour(TitleFontColor));
    header.setColor(QPalette::Button, Colour(TitleBackColor));
    frame->grid()->horizontalHeader()->setPalette(header);
    frame->grid()->setShowGrid(true);
    // Makes the rows already shown take the new colours.
    frame->ForceRefreshAll();
}

void TRV7MarketPriceFrm::updateFontOf(TmultiPriceFr *frame)
{
    frame->setFixedFont(TitleFont);
    frame->setTextFont(Font);
}

void TRV7MarketPriceFrm::updateFont()
{
    InitializeFont();
    if (m_tree) {
        m_tree->tvPriceTree->setFont(Font);
        m_tree->cmbExchList->setFont(Font);
    }
    for (const QPointer<TmultiPriceFr> &frame : m_frames)
        if (frame)
            updateFontOf(frame);
}

// --- the tree button and the strip

QList<TTolvButton *> TRV7MarketPriceFrm::GetTolvButton()
{
    // The buttons are made on the first call and reused afterwards. The members keep them alive;
    // the caller receives plain pointers and must not delete them.
    QList<TTolvButton *> buttons;
    if (!m_treeButton) {
        TTolvBtnFactory *factory = TTolvBtnFactory::GetInstanse();
        m_treeButton = factory->GetButton(kTreeButtonKind);
        m_loadButton = factory->GetButton(kLoadButtonKind);
        if (!m_treeButton || !m_loadButton)
            return buttons;
        m_loadButton->CustomHint = Tr("Load All Products");
        m_loadButton->Hint = m_loadButton->CustomHint;
        m_treeButton->OnClick = [this](TTolvButton &b) { HandleTolvBtnClick(b); };
        m_loadButton->OnClick = [this](TTolvButton &b) { HandleTolvBtnClick(b); };
        // Starts with the tree shown. The call also sets the strip's hint, which would otherwise
        // wait for the first click or mouse enter.
        SetTreeState(0);
    }
    buttons << m_treeButton.get() << m_loadButton.get();
    return buttons;
}

// Status 1 means the tree is hidden and 0 that it is shown, so a click on the tree button flips
// the two. A mouse release on the strip arrives here as well, with the same button.
void TRV7MarketPriceFrm::HandleTolvBtnClick(TTolvButton &button)
{
    if (button.ButtonID == kTreeButtonCode) {
        SetTreeState(button.Status == 1 ? 0 : 1);
    } else if (button.ButtonID == kLoadButtonCode) {
        HandleLoadBtnClick();
    }
}

// The button's Status is where the state is kept, and HandleHorizontalShowHideBtn reads it back
// from there. Without a button the state passed in is lost and the tree is shown.
void TRV7MarketPriceFrm::SetTreeState(int state)
{
    if (m_treeButton)
        m_treeButton->Status = state;
    HandleHorizontalShowHideBtn();
}

void TRV7MarketPriceFrm::HandleHorizontalShowHideBtn()
{
    const bool hide = m_treeButton && m_treeButton->Status == 1;
    // Hiding the panel takes the splitter's handle with it.
    ui->pnlPriceTreeView->setHidden(hide);
    // The hint names what a click will do, not the present state.
    ui->pnl_showHideTree->setToolTip(hide ? Tr("Show Product Tree") : Tr("Hide Product Tree"));
    ui->pnl_showHideTree->update();
}

// Serves the strip and the tab bar. Returning true ends the event here, which is how their own
// painting is replaced; the strip's enter and leave events still go on to the base class.
bool TRV7MarketPriceFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pnl_showHideTree) {
        switch (event->type()) {
        case QEvent::Enter:
            m_stripHot = true;
            HandleHorizontalShowHideBtn();
            break;
        case QEvent::Leave:
            m_stripHot = false;
            ui->pnl_showHideTree->update();
            break;
        case QEvent::MouseButtonRelease:
            // The strip can be clicked before anyone has asked for the buttons, so they are made
            // on demand. If that fails, the click does nothing.
            if (!m_treeButton)
                GetTolvButton();
            if (m_treeButton)
                HandleTolvBtnClick(*m_treeButton);
            return true;
        case QEvent::Paint:
            PaintStrip();
            return true;
        default:
            break;
        }
    } else if (watched == ui->PageControl1->tabBar() && event->type() == QEvent::Paint) {
        PageControl1DrawTab();
        return true;
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

// Must run inside the strip's paint event, since Qt lets a widget be painted only then. Away from
// the mouse the strip is plain background and so looks like part of the window.
void TRV7MarketPriceFrm::PaintStrip()
{
    QWidget *strip = ui->pnl_showHideTree;
    QPainter painter(strip);
    if (!m_stripHot) {
        painter.fillRect(strip->rect(), Colour(BackColor));
        return;
    }
    const int w = strip->width();
    const int h = strip->height();
    painter.fillRect(strip->rect(), Colour(m_splitterColor));
    // The arrow points the way the tree's edge will move: left while the tree is shown, right
    // while it is hidden. With a strip 6 wide and 100 high, the left arrow has the corners (5,45),
    // (5,55) and (0,50).
    QPolygon triangle;
    if (IsTreeShown())
        triangle << QPoint(w - 1, h / 2 - 5) << QPoint(w - 1, h / 2 + 5) << QPoint(0, h / 2);
    else
        triangle << QPoint(0, h / 2 - 5) << QPoint(0, h / 2 + 5) << QPoint(w, h / 2);
    painter.setPen(Qt::black);
    painter.setBrush(Colour(m_splitterColor));
    painter.drawPolygon(triangle);
}

// Replaces the whole painting of the bar, so anything a tab should show, such as an icon or a
// focus mark, would have to be drawn here.
void TRV7MarketPriceFrm::PageControl1DrawTab()
{
    QTabBar *bar = ui->PageControl1->tabBar();
    QPainter painter(bar);
    painter.setFont(TitleFont);
    const QFontMetrics metrics(TitleFont);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i).adjusted(1, 1, -1, -1);
        painter.fillRect(r, Colour(i == bar->currentIndex() ? ActiveTabColor : TabColor));
        painter.setPen(Colour(TitleFontColor));
        // drawText takes the baseline and not the top of the text, hence the ascent. For a
        // rectangle with its top at 1 and an ascent of 12 the baseline lies at 17.
        painter.drawText(r.left() + 4, r.top() + 4 + metrics.ascent(), bar->tabText(i));
    }
}

// --- loading the market list

void TRV7MarketPriceFrm::HandleLoadBtnClick()
{
    // Loads the market list into a page. A list in state 1 is used at once; for any other state
    // the work waits in a completion callback that ends in the same method.
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || m_marketListName.isEmpty())
        return;
    TsubList *list = mgr->listOf(m_marketListName, true);
    if (list->State == 1) {
        ProcessMarketSymbols(list);
        return;
    }
    const tolvHandlerKey key = tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessMarketSymbols);
    // Removing before adding leaves one callback however often the button is clicked while the
    // list is still on its way.
    list->DeleteOnComplete(this, key);
    list->AddOnComplete(static_cast<QObject *>(this), [this](TsubList *l) { ProcessMarketSymbols(l); }, key);
}

// Takes its own callback off first, so one request fills one page. The page is the one active when
// the list arrives, which need not be the one that was active at the click.
void TRV7MarketPriceFrm::ProcessMarketSymbols(TsubList *list)
{
    if (!list)
        return;
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessMarketSymbols));
    TmultiPriceFr *frame = ActiveFrame();
    if (!frame)
        return;
    // The page as it was when the run began: a symbol is added once, and a
    // symbol the list names twice goes in once.
    QSet<QString> present;
    for (int i = 0; i < frame->getCount(); ++i)
        present.insert(frame->getSymbol(i));
    for (const QString &entry : std::as_const(list->Strings)) {
        const QString symbol = entry.trimmed();
        if (symbol.isEmpty())
            continue;
        // The page holds symbols as its rows convert them ("5" is "00005").
        const QString held = TmultiPriceFr::ConvertedSymbol(symbol);
        if (present.contains(held))
            continue;
        // Adding the converted form is what catches repeats within the list: after "5" the set
        // holds "00005", and a later "00005" is skipped. The frame itself gets the symbol as the
        // list spells it.
        present.insert(held);
        // The count is read again for each symbol, so the position follows the page as it grows.
        frame->setSymbol(frame->getCount(), symbol);
    }
}

// Does its work once, on the first show of the form that holds this window, and then removes its
// own channel. Other forms announce themselves on the same channel.
void TRV7MarketPriceFrm::HandleOnFormShown(void *data)
{
    // Only the show of this window's own form counts.
    TFormChild *form = nullptr;
    for (QWidget *up = parentWidget(); up && !form; up = up->parentWidget())
        form = qobject_cast<TFormChild *>(up);
    // Compares bare addresses, so the sender has to pass the form as a TFormChild pointer. The
    // null test comes first because a window outside any form leaves form null, and two nulls
    // would count as a match.
    if (!data || data != static_cast<void *>(form))
        return;
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
    m_formShownRegistered = false;
    // Leaves the combo without a chosen exchange before the market list is loaded.
    if (m_tree && m_tree->cmbExchList->count() > 0)
        m_tree->cmbExchList->setCurrentIndex(-1);
    HandleLoadBtnClick();
}

// Marks a page as edited. From then on a saved layout holds the page's symbols, and groups are
// neither recorded nor restored for it. The symbol itself is not used.
void TRV7MarketPriceFrm::HandleInputNewSym(QObject *sender, const QString &)
{
    // The page whose list was edited; the active one when a drop asks.
    int page = PageOf(sender);
    if (page < 0)
        page = ui->PageControl1->currentIndex();
    if (page < 0)
        return;
    const QString key = PageKey(page);
    if (!m_ignoreDropTabs.contains(key))
        m_ignoreDropTabs << key;
}

// Returns the index of the tab, not the position in m_frames, and -1 for null or for an object
// that is none of this window's frames.
int TRV7MarketPriceFrm::PageOf(const QObject *frame) const
{
    if (!frame)
        return -1;
    for (int n = 0; n < PageCount(); ++n)
        if (m_frames[size_t(n)].data() == frame)
            return ui->PageControl1->indexOf(m_frames[size_t(n)]->parentWidget());
    return -1;
}

// --- opening other views

void TRV7MarketPriceFrm::ExecuteView(QObject *sender, const QString &name, const QStringList &params)
{
    // The parameters are "Name=value" entries that travel as one comma text; the view is chosen by
    // its name alone.
    TRv7MainControl::GetInstance()->ExecuteFunction(sender, name, platform::ToCommaText(params));
}

// Opens the order entry for the clicked cell if the user's setting allows it. The attribute is
// that of the column, 1 for bid and 2 for ask. With m_onlyBidAskEntry on, other columns are
// ignored; with it off they open the entry too, with the same OrderType 0 as the ask column.
void TRV7MarketPriceFrm::HandleDblOpenPosition(QObject *sender, const QString &symbol, int attr)
{
    if (!Config()->GetBooleanValue(kRV7MarketPriceFrmPreference, QStringLiteral("MktDblClickOpenPositionChecked")))
        return;
    if (m_onlyBidAskEntry && attr != 1 && attr != 2)
        return;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // The login ID is sent as the account in this mode alone; otherwise the entry receives an
    // empty account.
    const bool iMode = TRv7ApplicationProfile::GetInstance()->ConnectionMode == cmIMode;
    const QStringList params{QStringLiteral("Symbol=") + symbol,
                             QStringLiteral("OrderType=") + (attr == 1 ? u'1' : u'0'),
                             QStringLiteral("Qty=1"),
                             QStringLiteral("Account=") + (iMode && session ? session->GetLoginID() : QString()),
                             QStringLiteral("OpenClose=1"),
                             QStringLiteral("OpenMode=1")};
    ExecuteView(sender, MemberHedge() ? QStringLiteral("Member Entry") : QStringLiteral("QTXEntry"), params);
}

void TRV7MarketPriceFrm::MenuPriceDepthClick(QObject *sender, const QString &symbol)
{
    ExecuteView(sender, QStringLiteral("PriceDepth"), {QStringLiteral("Symbol=") + symbol});
}

void TRV7MarketPriceFrm::MenuTickClick(QObject *sender, const QString &symbol)
{
    if (symbol.isEmpty())
        return;
    ExecuteView(sender, QStringLiteral("Ticker"), {QStringLiteral("Symbol=") + symbol});
}

void TRV7MarketPriceFrm::MenuOrderDepthClick(QObject *sender, const QString &symbol)
{
    QString exch, underlyer;
    if (TsubMgr *mgr = TsubMgr::last(); mgr && !symbol.isEmpty()) {
        const TsubItem *item = mgr->symbolOf(symbol);
        exch = item->getValue(20);
        underlyer = item->getValue(141);
        // When the item has no underlyer the first three characters of the symbol stand in, so
        // "HSIZ4" gives "HSI". Without a manager or a symbol this is not reached, and the view
        // opens with an empty exchange and underlyer.
        if (underlyer.isEmpty())
            underlyer = symbol.left(3);
    }
    ExecuteView(sender, QStringLiteral("Order Depth"),
                {QStringLiteral("Symbol=") + symbol, QStringLiteral("Exch=") + exch,
                 QStringLiteral("Underlyer=") + underlyer});
}

void TRV7MarketPriceFrm::MenuPlotvaneClick(QObject *, const QString &)
{
    // The chart entry has no action here.
}

void TRV7MarketPriceFrm::MenuEnterFutureClick(QObject *sender, const QString &symbol)
{
    ExecuteView(sender, QStringLiteral("FutureEntry"), {QStringLiteral("IsNormalShow=0"), QStringLiteral("Symbol=") + symbol});
}

void TRV7MarketPriceFrm::MenuClickNTradeClick(QObject *sender, const QString &symbol)
{
    ExecuteView(sender, QStringLiteral("all in one"), {QStringLiteral("IsNormalShow=0"), QStringLiteral("Symbol=") + symbol});
}

void TRV7MarketPriceFrm::MenuOptionsClick(QObject *sender, const QString &symbol)
{
    ExecuteView(sender, QStringLiteral("Options"), {QStringLiteral("Symbol=") + symbol});
}

void TRV7MarketPriceFrm::MenuPriceAlertClick(QObject *sender, const QString &symbol)
{
    // The multi-layer window's own alert list opens when a view answers its
    // name; without one the entry would open nothing, so it opens the alert
    // setting for the symbol, as in single-layer mode.
    QString name = m_isSingleLayer ? QStringLiteral("Set Alert") : QStringLiteral("Price Alert Settings");
    if (!TRv7MainControl::GetInstance()->GetFunctionByName(name))
        name = QStringLiteral("Set Alert");
    ExecuteView(sender, name, {QStringLiteral("Symbol=") + symbol});
}

// Appends the percent-encoded symbol to the configured address. The encoding keeps a symbol's own
// signs from being read as part of the address: "A/B" becomes "A%2FB". The result is empty without
// an address or a symbol, and for any scheme but http and https, so that nothing else is handed to
// the system to open.
QString TRV7MarketPriceFrm::ProductInfoUrl(const QString &symbol) const
{
    const QString trimmed = symbol.trimmed();
    if (m_productInfoAddress.isEmpty() || trimmed.isEmpty())
        return QString();
    const QUrl url(m_productInfoAddress + QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    // Fully encoded, because the caller parses the text again in strict mode, which does not
    // repair characters that are not allowed.
    return url.toString(QUrl::FullyEncoded);
}

void TRV7MarketPriceFrm::MenuProductInfoClick(QObject *sender, const QString &symbol)
{
    if (m_isSingleLayer) {
        ExecuteView(sender, QStringLiteral("Product Info"), {QStringLiteral("Symbol=") + symbol});
        return;
    }
    // The product page of the configured site, in the user's browser.
    const QString url = ProductInfoUrl(symbol);
    if (!url.isEmpty())
        platform::ShellOpen(QUrl(url, QUrl::StrictMode));
}

// Sends the calculator a price that depends on the cell with the cursor. The sender must be a
// price list, as its grid and columns are needed to find that cell; for any other sender nothing
// opens.
void TRV7MarketPriceFrm::MenuShowOptCalculatorClick(QObject *sender, const QString &symbol)
{
    auto *frame = qobject_cast<TmultiPriceFr *>(sender);
    if (!frame)
        return;
    // Attribute 3 is the default and stays for other columns and when no cell is current, where
    // the column is -1. A cursor on bid or ask changes it to 1 or 2.
    int attr = 3;
    const int col = frame->grid()->currentIndex().column();
    if (TcolList *columns = frame->getColList(); columns && col >= 0 && col < columns->getCount()) {
        const int current = columns->getColInfo(col)->attr;
        if (current == 1 || current == 2)
            attr = current;
    }
    QString value;
    if (TsubMgr *mgr = TsubMgr::last(); mgr && !symbol.isEmpty()) {
        const TsubItem *item = mgr->SymbolOfStatic(symbol);
        // In any other state the value stays empty, and the view still opens with the symbol.
        if (item->State == 1 || item->State == 3)
            value = item->getValue(attr);
    }
    ExecuteView(sender, QStringLiteral("Option Calculator"),
                {QStringLiteral("Symbol=") + symbol, QStringLiteral("Value=") + value});
}

// --- pages

void TRV7MarketPriceFrm::MenuAddPageClick(QObject *)
{
    // Guards the limit for the menu as well as for SetLayoutData, which adds its missing pages
    // through this method.
    if (PageCount() >= kMaxPages) {
        RV7ShowMessage(Tr("Can not add new page, you have 10 pages already"));
        return;
    }
    const int current = ui->PageControl1->currentIndex();
    AddPage(QString::number(PageCount() + 1));
    // The user stays on the page from which the new one was added.
    ui->PageControl1->setCurrentIndex(current);
    TmultiPriceFr *frame = m_frames.back().data();
    // The open pages got these settings from the update methods, which walked the pages existing
    // at the time. A new page has to catch up by itself, or it would differ from its neighbours.
    frame->SetColorStyle(Config()->GetIntValue(kRV7MarketPriceFrmPreference, QStringLiteral("MktDataColorStyle")));
    updateColorByTabSheet(frame);
    updateFontOf(frame);
    updateCopyPriceDoubleClickOf(frame);
}

void TRV7MarketPriceFrm::MenuDelPageClick(QObject *)
{
    if (PageCount() < 2) {
        RV7ShowMessage(Tr("You must keep one page at least"));
        return;
    }
    QWidget *page = ui->PageControl1->currentWidget();
    TmultiPriceFr *frame = ActiveFrame();
    // Must come before the delete: once the frame is gone its QPointer reads null and no longer
    // equals the saved pointer, so the dead entry would stay in m_frames.
    std::erase_if(m_frames, [frame](const QPointer<TmultiPriceFr> &f) { return f.data() == frame; });
    delete frame;
    page->hide();
    ui->PageControl1->removeTab(ui->PageControl1->indexOf(page));
    // removeTab takes the page out of the tabs but does not destroy it, so it is deleted here.
    delete page;
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl1->update();
}

void TRV7MarketPriceFrm::MenuRenamePriceListClick(QObject *, const QString &)
{
    const int index = ui->PageControl1->currentIndex();
    if (index < 0)
        return;
    QString value = ui->PageControl1->tabText(index);
    // Cancelling the question or leaving the name empty keeps the old caption.
    if (RV7InputQuery(Tr("Rename Price List"), Tr("Name"), value) && !value.isEmpty())
        ui->PageControl1->setTabText(index, value);
}

// --- dropping tree nodes

namespace {

// The depth of a node: 0 for a root.
int LevelOf(const QTreeWidgetItem *node)
{
    int level = 0;
    for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

// The page's symbols, each as its row holds it.
QSet<QString> SymbolsOf(const TmultiPriceFr *frame)
{
    QSet<QString> symbols;
    // Reads the rows from 0 to two less than the row count, so 0 to 8 for a count of 10. Empty
    // rows are left out, so an empty text never counts as present.
    for (int i = 0; i <= frame->getRowCount() - 2; ++i)
        if (const QString symbol = frame->getSymbol(i); !symbol.isEmpty())
            symbols.insert(symbol);
    return symbols;
}

// Drop keys are saved with the layout, so they use these fixed words instead of the tree's
// captions, which come from MapNodeCallPutString. A key then stays the same whatever caption the
// tree shows.
const QString kCallKey = QStringLiteral("Call");
const QString kPutKey = QStringLiteral("Put");

} // namespace

const TDropInfoData *TRV7MarketPriceFrm::DropInfoAt(int n) const
{
    return n >= 0 && n < DropInfoCount() ? m_dropInfos[size_t(n)].get() : nullptr;
}

// An exact match that gives null for an unknown key. SetMultiQuoDropInfo relies on this to pass
// over symbols whose group was not dropped, where DropInfoOf would add an entry.
const TDropInfoData *TRV7MarketPriceFrm::DropInfo(const QString &dropKey) const
{
    for (const auto &info : m_dropInfos)
        if (info->DropKey == dropKey)
            return info.get();
    return nullptr;
}

// Keeps one entry per key by searching before it adds. The entries are held through pointers, so a
// returned reference survives later additions.
TDropInfoData &TRV7MarketPriceFrm::DropInfoOf(const QString &dropKey)
{
    for (const auto &info : m_dropInfos)
        if (info->DropKey == dropKey)
            return *info;
    m_dropInfos.push_back(std::make_unique<TDropInfoData>(dropKey));
    return *m_dropInfos.back();
}

void TRV7MarketPriceFrm::MultiQuoteDragOver(QObject *, QObject *source, int, int, bool &accept)
{
    // Accepts any tree view, while the drop itself casts to QTreeWidget. Another kind of view
    // becomes null there, and DropNode then does nothing.
    accept = qobject_cast<QTreeView *>(source) != nullptr;
}

void TRV7MarketPriceFrm::MultiQuoteDragDrop(QObject *, QObject *source, int, int)
{
    DropNode(qobject_cast<QTreeWidget *>(source));
}

void TRV7MarketPriceFrm::handleDblClickCopySymbol(QObject *sender)
{
    auto *tree = qobject_cast<QTreeWidget *>(sender);
    // A sender that is not a tree means this window's own tree.
    if (!tree && m_tree)
        tree = m_tree->tvPriceTree;
    DropNode(tree);
}

void TRV7MarketPriceFrm::WarnLater(const QString &text, int buttons)
{
    // Not inside the drop: the drag is still running while it is handled.
    QTimer::singleShot(0, this, [text, buttons] { RV7MessageDlg(text, TMsgDlgType::Warning, buttons, 0); });
}

// Adds the tree's current node to the active page. Outside single-layer mode the depth decides:
// roots are refused, level 1 is a type group, level 2 a symbol or an expiry month, level 3 a call
// or put group, level 4 an option. Groups are also recorded, so that a layout can refill them,
// while a single symbol marks the page as edited.
void TRV7MarketPriceFrm::DropNode(QTreeWidget *tree)
{
    const QTreeWidgetItem *node = tree ? tree->currentItem() : nullptr;
    if (!node || !m_tree)
        return;
    const int level = LevelOf(node);
    if (!m_isSingleLayer && level == 0)
        return;
    TmultiPriceFr *frame = ActiveFrame();
    // A page whose grid has no drop handler takes no symbols from a double click either.
    if (!frame || !frame->grid()->OnDragDrop.Assigned())
        return;
    if (m_isSingleLayer) {
        // The caption is cut at the first bracket, so "5(NAME)" gives "5".
        QString symbol = node->text(0).trimmed();
        // A single-layer caption carries the product's name.
        if (const qsizetype open = symbol.indexOf(u'('); open >= 0)
            symbol = symbol.left(open);
        AddSingleSymbol(frame, symbol);
        return;
    }
    const QString caption = node->text(0);
    const QString options = TPriceTreeFrm::GenNodeTypeBySymbolType(TPriceTreeFrm::ptOption);
    const QString u = m_tree->GetNodeUnderlyer(node);
    switch (level) {
    // The options group is refused because its children are months and not symbols, and AddGroup
    // would add their captions to the page.
    case 1: {
        if (caption == options)
            return;
        AddGroup(node, frame);
        // These digits become part of saved keys, such as "HSI/1" for the futures of HSI.
        // getFutureDropInfo and getOptionDropInfo build the same digits when a layout is restored,
        // so a change on one side alone would leave old and new groups unfilled. Options use 3,
        // which is written at level 3 below.
        static const std::pair<int, const char *> kinds[] = {{TPriceTreeFrm::ptUnderlying, "0"},
                                                             {TPriceTreeFrm::ptFuture, "1"},
                                                             {TPriceTreeFrm::ptSpread, "2"},
                                                             {TPriceTreeFrm::ptOptionSpread, "4"}};
        for (const auto &[type, kind] : kinds)
            if (caption == TPriceTreeFrm::GenNodeTypeBySymbolType(type)) {
                RecordGroup(u + u'/' + QLatin1String(kind));
                break;
            }
        return;
    }
    // At this depth a node is a symbol, except below the options group, where it is refused.
    case 2:
        // A month of the options.
        if (node->parent()->text(0) == options)
            return;
        AddSingleSymbol(frame, caption.trimmed());
        return;
    case 3: {
        const QString call = TPriceTreeFrm::MapNodeCallPutString(QStringLiteral("CALL"));
        const QString put = TPriceTreeFrm::MapNodeCallPutString(QStringLiteral("PUT"));
        if (caption != call && caption != put)
            return;
        AddGroup(node, frame);
        // A key looks like "HSI/3/2024-12/Call". The month is taken from the tree's caption, so
        // that caption has to keep the year-month form which getOptionDropInfo writes, or the
        // group would not be found again.
        RecordGroup(u + QStringLiteral("/3/") + node->parent()->text(0) + u'/' +
                    (caption == call ? kCallKey : kPutKey));
        return;
    }
    case 4:
        AddSingleSymbol(frame, caption.trimmed());
        return;
    default:
        return;
    }
}

// Adds one symbol, or warns when the page already has it. The comparison uses the converted form,
// while the page is given the symbol as the tree spells it.
void TRV7MarketPriceFrm::AddSingleSymbol(TmultiPriceFr *frame, const QString &symbol)
{
    if (symbol.isEmpty())
        return;
    // The page holds symbols as its rows convert them ("5" is "00005").
    const QStringList present = platform::FromCommaText(frame->getCommaSymbols());
    if (!present.contains(TmultiPriceFr::ConvertedSymbol(symbol)))
        frame->setSymbol(frame->getRowCount() - 2, symbol);
    else
        WarnLater(TmultiPriceFr::DuplicateSymbolText(symbol), platform::mbYes);
    // A null sender makes HandleInputNewSym mark the active page. This happens after a duplicate
    // too, although nothing was added.
    HandleInputNewSym(nullptr, symbol);
}

// Splits the node's children into new symbols, which go to the list, and those already on the
// page, which end up in one common warning. The page itself is not changed here.
void TRV7MarketPriceFrm::GetAvailableSymbolList(const QTreeWidgetItem *node, const TmultiPriceFr *frame,
                                                QStringList &list)
{
    const QSet<QString> present = SymbolsOf(frame);
    QString duplicates;
    int k = 0;
    for (int c = 0; c < node->childCount(); ++c) {
        const QString symbol = node->child(c)->text(0).trimmed();
        if (symbol.isEmpty())
            continue;
        if (present.contains(TmultiPriceFr::ConvertedSymbol(symbol))) {
            // Ten to a line.
            duplicates += (k % 10 == 0 ? QStringLiteral(",\r\n") : QStringLiteral(",")) + symbol;
            ++k;
        } else {
            list << symbol;
        }
    }
    // Each entry was put in with a comma before it, so the first character is cut off. The text
    // then begins with a line break, and the eleventh duplicate starts the next line.
    if (!duplicates.isEmpty())
        WarnLater(TmultiPriceFr::DuplicateSymbolText(duplicates.mid(1)), platform::mbOK);
}

void TRV7MarketPriceFrm::AddGroup(const QTreeWidgetItem *node, TmultiPriceFr *frame)
{
    QStringList symbols;
    // Collected completely before the first symbol is added, so the test for duplicates sees the
    // page as it was before the drop.
    GetAvailableSymbolList(node, frame, symbols);
    for (const QString &symbol : std::as_const(symbols))
        frame->setSymbol(frame->getRowCount() - 2, symbol);
}

// Notes the active page under the group's key. An edited page is left out because its layout entry
// carries its symbols, and restoring the group as well would bring them in twice.
void TRV7MarketPriceFrm::RecordGroup(const QString &dropKey)
{
    const int page = ui->PageControl1->currentIndex();
    if (page < 0 || m_ignoreDropTabs.contains(PageKey(page)))
        return;
    DropInfoOf(dropKey).AddTabIndex(page);
}

// --- restoring dropped groups

QString TRV7MarketPriceFrm::getFutureDropInfo(const QString &underlyer, const QString &symbol)
{
    // A slash in the symbol marks a spread: under "HSI" the symbol "A/B" gives "HSI/2" and "A"
    // gives "HSI/1". These are the digits that DropNode records.
    return underlyer + (symbol.contains(u'/') ? QStringLiteral("/2") : QStringLiteral("/1"));
}

QString TRV7MarketPriceFrm::getOptionDropInfo(const QString &underlyer, const QString &symbol)
{
    // Spreads are settled by the slash before the symbol is taken apart, since they belong to one
    // group whatever their month or strike.
    if (symbol.contains(u'/'))
        return underlyer + QStringLiteral("/4");
    // The type starts at -1, so a symbol for which no type is found counts as neither call nor put
    // and gives an empty key.
    int type = -1, month = 0, year = 0;
    double strike = 0;
    GetOptionSymbolDetailInfo(underlyer, symbol, type, nullptr, strike, month, year);
    if (type != 0 && type != 1)
        return QString();
    // Year 2024, month 3 and type 1 under "HSI" give "HSI/3/2024-03/Put". The padding matters, as
    // the text must equal the recorded key exactly.
    return underlyer + QStringLiteral("/3/") + QString::asprintf("%4.4d%s%2.2d", year, "-", month) + u'/' +
           (type == 0 ? kCallKey : kPutKey);
}

// Adds the symbol to the pages recorded under the key and does nothing for an unknown key. The
// list handlers can therefore offer a whole list, and only symbols of dropped groups reach a page.
void TRV7MarketPriceFrm::SetMultiQuoDropInfo(const QString &dropKey, const QString &symbol)
{
    const TDropInfoData *info = DropInfo(dropKey);
    if (!info)
        return;
    for (const QString &entry : info->TabIndexes) {
        bool number = false;
        const int n = entry.toInt(&number);
        // The indexes are kept as text and may no longer fit the pages there are. Pages marked as
        // edited are passed over, because their own symbols come from the layout.
        if (!number || n < 0 || n >= PageCount() || m_ignoreDropTabs.contains(PageKey(n)))
            continue;
        if (TmultiPriceFr *frame = PageFrame(n))
            frame->setSymbol(frame->getCount(), symbol);
    }
}

void TRV7MarketPriceFrm::LoadDropInfoData()
{
    // Works out which lists the recorded groups need. Options and option spreads are in the list
    // named with a star, futures and spreads in the plain one: the keys "HSI/1", "HSI/2" and
    // "HSI/3/2024-12/Call" ask for "HSI" and "HSI*". Kind 0 is skipped, so such a group is not
    // refilled.
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    QStringList names;
    for (const auto &info : m_dropInfos) {
        const QStringList parts = info->DropKey.split(u'/');
        const QString u = parts.value(0);
        const QString kind = parts.value(1);
        if (u.isEmpty() || kind == QLatin1String("0"))
            continue;
        const QString name = kind == QLatin1String("3") || kind == QLatin1String("4") ? u + u'*' : u;
        // One pass over a list serves the groups that belong to it, so each name is taken once. A
        // repeated name would add the same symbols again.
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : std::as_const(names)) {
        TsubList *list = mgr->listOf(name, true);
        const bool options = name.contains(u'*');
        // State 1 means the list can be used now, without a callback.
        if (list->State == 1) {
            if (options)
                ProcessOptionSymList(list);
            else
                ProcessFutureSymList(list);
            continue;
        }
        // The stored names belong to one manager. If it has been replaced, its callbacks are taken
        // back before names of the new one are stored beside them.
        if (m_dropListMgr != mgr)
            RemoveDropListCallbacks();
        m_dropListMgr = mgr;
        if (!m_dropListNames.contains(name))
            m_dropListNames << name;
        if (options) {
            const tolvHandlerKey key = tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessOptionSymList);
            // Removing first keeps a layout that is loaded again, while the list is still pending,
            // from leaving two callbacks that would both fill the pages.
            list->DeleteOnComplete(this, key);
            list->AddOnComplete(static_cast<QObject *>(this), [this](TsubList *l) { ProcessOptionSymList(l); }, key);
        } else {
            const tolvHandlerKey key = tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessFutureSymList);
            list->DeleteOnComplete(this, key);
            list->AddOnComplete(static_cast<QObject *>(this), [this](TsubList *l) { ProcessFutureSymList(l); }, key);
        }
    }
}

void TRV7MarketPriceFrm::ProcessFutureSymList(TsubList *list)
{
    if (!list)
        return;
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessFutureSymList));
    // The list has arrived, so nothing is left for RemoveDropListCallbacks to take back under this
    // name.
    m_dropListNames.removeAll(list->Name);
    // A futures list bears the plain name of its underlyer. Futures and spreads come mixed in it,
    // and getFutureDropInfo tells them apart symbol by symbol.
    const QString u = list->Name;
    for (const QString &symbol : std::as_const(list->Strings))
        if (!symbol.isEmpty())
            SetMultiQuoDropInfo(getFutureDropInfo(u, symbol), symbol);
}

void TRV7MarketPriceFrm::ProcessOptionSymList(TsubList *list)
{
    if (!list)
        return;
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessOptionSymList));
    m_dropListNames.removeAll(list->Name);
    // Takes the part before the star, so "HSI*" gives "HSI", the form in which the drop keys hold
    // the underlyer.
    const QString u = list->Name.section(u'*', 0, 0);
    for (const QString &symbol : std::as_const(list->Strings)) {
        if (symbol.isEmpty())
            continue;
        const QString key = getOptionDropInfo(u, symbol);
        if (key.isEmpty()) {
            // Neither call nor put: no group of the tree holds it.
            tolvLogMsg(QStringLiteral("Market price: option %1 of %2 is neither call nor put, not restored")
                           .arg(symbol, u),
                       tolvLogDump);
            continue;
        }
        SetMultiQuoDropInfo(key, symbol);
    }
}

// Takes back the callbacks of lists that have not completed yet. It is used by the destructor and
// when the manager changes.
void TRV7MarketPriceFrm::RemoveDropListCallbacks()
{
    TsubMgr *mgr = m_dropListMgr.data();
    // The manager is watched through a guarded pointer. If it has been destroyed there is no list
    // left to ask, and just the names are forgotten.
    if (!mgr) {
        m_dropListNames.clear();
        return;
    }
    for (const QString &name : std::as_const(m_dropListNames))
        if (TsubList *list = mgr->FindList(name)) {
            // A name does not record which of the two handlers was added, so both are removed.
            list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessFutureSymList));
            list->DeleteOnComplete(this, tolvHandlerKey::Of(&TRV7MarketPriceFrm::ProcessOptionSymList));
        }
    m_dropListNames.clear();
}

// --- layout

QString TRV7MarketPriceFrm::GetTabSheetInfo(int n) const
{
    // Writes one page as comma text, which GetLayoutData then packs as a value inside the window's
    // own comma text. SetTabSheetInfo reads the same names back, so the two must be changed
    // together.
    if (n < 0 || n >= ui->PageControl1->count())
        return QString();
    QStringList page{QStringLiteral("TabMultiQuoteName=") + ui->PageControl1->tabText(n)};
    if (TmultiPriceFr *frame = PageFrame(n)) {
        // The symbols are written for edited pages only. The others are refilled from the recorded
        // groups, which also brings in symbols that the lists have gained since the layout was
        // saved.
        if (m_ignoreDropTabs.contains(PageKey(n)))
            page << QStringLiteral("Symbol=") + frame->getCommaSymbols();
        page << QStringLiteral("Font=") + GetFontString(frame->getTextFont(), DataColor)
             << QStringLiteral("TitleFont=") + GetFontString(frame->getFixedFont(), TitleFontColor);
        if (TcolList *columns = frame->getColList())
            page << QStringLiteral("ColList=") + columns->WriteObjectsToString();
        page << QStringLiteral("FormData=") + frame->getFormData();
    }
    return platform::ToCommaText(page);
}

// Reads back what GetTabSheetInfo wrote. An entry that is missing or empty leaves the page as it
// is, so a shorter text from elsewhere changes only what it names.
void TRV7MarketPriceFrm::SetTabSheetInfo(const QString &text, int n)
{
    if (text.isEmpty() || n < 0 || n >= ui->PageControl1->count())
        return;
    const QStringList entries = platform::FromCommaText(text);
    auto value = [&](const char *name) { return platform::ValueOfName(entries, QString::fromLatin1(name)); };
    if (const QString name = value("TabMultiQuoteName"); !name.isEmpty())
        ui->PageControl1->setTabText(n, name);
    TmultiPriceFr *frame = PageFrame(n);
    if (!frame)
        return;
    if (const QString columns = value("ColList"); !columns.isEmpty()) {
        frame->LoadColWidth = true;
        // This list is gone at the end of the block, so the frame is given a copy that the window
        // owns.
        TcolList read;
        read.ReadObjectsFromString(columns);
        frame->loadColList(OwnColList(read));
    }
    // The fonts before the widths: a font set after them would fit the
    // columns anew to the page as it is now (empty at a restore) and lose
    // the widths saved. While the widths are pending the fonts fit nothing.
    if (const QString font = value("Font"); !font.isEmpty())
        frame->setTextFont(GetFontFromString(font));
    if (const QString font = value("TitleFont"); !font.isEmpty())
        frame->setFixedFont(GetFontFromString(font));
    if (const QString form = value("FormData"); !form.isEmpty())
        frame->setFormData(form);
    const QString symbols = value("Symbol");
    // Depends on the marks of edited pages, which is why SetLayoutData reads "IgnoreDropTab"
    // before it comes to the pages.
    if (!symbols.isEmpty() && m_ignoreDropTabs.contains(PageKey(n)))
        frame->setCommaSymbols(symbols);
}

QByteArray TRV7MarketPriceFrm::GetLayoutData() const
{
    QStringList pairs;
    for (int n = 0; n < ui->PageControl1->count(); ++n)
        pairs << PageKey(n) + u'=' + GetTabSheetInfo(n);
    pairs << QStringLiteral("TabCount=") + QString::number(ui->PageControl1->count());
    // The value is the reverse of what the name suggests: "0" stands for a shown tree and "1" for
    // a hidden one, the same numbers as the tree button's Status.
    pairs << QStringLiteral("IsTreeViewVisible=") + (IsTreeShown() ? u'0' : u'1');
    if (!m_ignoreDropTabs.isEmpty())
        pairs << QStringLiteral("IgnoreDropTab=") + platform::ToCommaText(m_ignoreDropTabs);
    if (!m_dropInfos.empty()) {
        QStringList infos;
        // The page indexes follow the key after one more slash, so the group "HSI/1" on the pages
        // 0 and 2 is written as "HSI/1/0,2".
        for (const auto &info : m_dropInfos)
            infos << info->DropKey + u'/' + platform::ToCommaText(info->TabIndexes);
        // The name as saved desktops have always spelled it.
        pairs << QStringLiteral("DrapInfoData=") + platform::ToCommaText(infos);
    }
    return GetBytes(platform::ToCommaText(pairs));
}

// Restores in an order the steps depend on: the marks of edited pages, then missing pages, then
// each page's content, the tree's state and the recorded groups, which are refilled last.
void TRV7MarketPriceFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QStringList entries = platform::FromCommaText(GetString(bytes));
    auto value = [&](const QString &name) { return platform::ValueOfName(entries, name); };
    if (const QString ignore = value(QStringLiteral("IgnoreDropTab")); !ignore.isEmpty())
        m_ignoreDropTabs = platform::FromCommaText(ignore);
    if (m_isSingleLayer) {
        // Never more pages than a window has: a layout read twice adds none.
        bool number = false;
        // In single-layer mode the window starts with one page, so a count of 1 needs nothing. A
        // text that is no number, or a count beyond the limit, adds no pages.
        const int count = value(QStringLiteral("TabCount")).toInt(&number);
        if (number && count >= 2 && count <= kMaxPages)
            while (PageCount() < count)
                MenuAddPageClick(this);
    }
    for (int n = 0; n < ui->PageControl1->count(); ++n) {
        // A page without an entry passes an empty text, and SetTabSheetInfo returns at once. The
        // colours are set afterwards in any case, so the current scheme is applied on top of what
        // the layout brought.
        SetTabSheetInfo(value(PageKey(n)), n);
        if (TmultiPriceFr *frame = PageFrame(n))
            updateColorByTabSheet(frame);
    }
    // The tree's state lives in the button, so the button has to exist before SetTreeState;
    // otherwise a saved hidden tree would come back shown.
    if (!m_treeButton)
        GetTolvButton();
    // A layout without this entry shows the tree, as anything but "1" counts as shown.
    SetTreeState(value(QStringLiteral("IsTreeViewVisible")) == QLatin1String("1") ? 1 : 0);
    for (const QString &entry : platform::FromCommaText(value(QStringLiteral("DrapInfoData")))) {
        // The key has slashes of its own, so the last one is the divider: "HSI/3/2024-12/Call/0,2"
        // splits into the key "HSI/3/2024-12/Call" and the indexes "0,2". An entry without a
        // slash, or with nothing before it, is passed over.
        const qsizetype slash = entry.lastIndexOf(u'/');
        if (slash <= 0)
            continue;
        // Page indexes of this window only, each once.
        QStringList indexes;
        for (const QString &index : platform::FromCommaText(entry.mid(slash + 1))) {
            bool number = false;
            const int n = index.toInt(&number);
            // The number is written out anew, so "02" and "2" count as the same page. This needs
            // the pages to be there already, since the test compares with their count.
            if (number && n >= 0 && n < PageCount() && !indexes.contains(QString::number(n)))
                indexes << QString::number(n);
        }
        if (indexes.isEmpty())
            continue;
        // The indexes replace those already held under the key, so reading a layout twice leaves
        // the same record.
        DropInfoOf(entry.left(slash)).TabIndexes = indexes;
    }
    // Needs the records, the pages and the marks of edited pages in place, because a list that is
    // ready fills the pages during this call.
    LoadDropInfoData();
}
