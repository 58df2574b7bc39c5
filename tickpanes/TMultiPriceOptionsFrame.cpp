/*
 * Runs an option chain: the user picks an exchange, an underlyer and a month, and an embedded
 * price list shows the calls and puts on either side of the strike column. The choices cascade:
 * setExch fills the symbol box, setSymbol requests the futures and option lists, buildChain sorts
 * the options into months, and setMonthFilter places one month and starts the underlying's row. A
 * list that is already complete (State 1) is handled at once, otherwise by a completion handler
 * with its own Tag. Such a handler captures the pane, so it must be removed with the same key
 * before its list is replaced or the pane is destroyed.
 */
#include "tickpanes/TMultiPriceOptionsFrame.h"

#include "platform/CommaText.h"
#include "tickpanes/OptionChainColumns.h"
#include "tickpanes/OptionChainPrecision.h"
#include "tickpanes/OptionChainScroll.h"
#include "tickpanes/OptionChainUnderlying.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/TOptionOrderServer.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceOptionsFrame", text); }

// Handlers of the pane on lists and items, by what they are for.
enum Tag : quintptr { kExchList = 1, kFutures, kOptions, kVol, kUnderlying, kNearest, kStatic, kSpread };
// Handlers are registered under the pane and this key together, so the pane can remove its futures
// handler, say, without touching the one for options.
tolvHandlerKey Key(Tag tag) { return tolvHandlerKey(tag); }

using optionchain::kPosAttr;

// A static inside a function is created on first use, so a maker can be set even during static
// initialisation of another source file. It is shared by all panes.
TPriceDepthMaker &PriceDepthMaker()
{
    static TPriceDepthMaker maker;
    return maker;
}

} // namespace

// Returning the former maker lets a caller put it back later. Setting an empty one makes
// showPriceDepth build its own pane again.
TPriceDepthMaker TMultiPriceOptionsFrame::SetPriceDepthMaker(TPriceDepthMaker maker)
{
    TPriceDepthMaker old = std::move(PriceDepthMaker());
    PriceDepthMaker() = std::move(maker);
    return old;
}

// Members are initialised in the order the class declares them, not in the order written here.
// m_top and m_captionStrip must therefore be declared ahead of the controls they parent, and
// m_list ahead of m_scroll, which is given its pointer.
TMultiPriceOptionsFrame::TMultiPriceOptionsFrame(QWidget *parent)
    : QFrame(parent), m_list(new TOptionsPriceFr(this)), m_top(new QWidget(this)),
      m_exchLabel(new QLabel(Tr("Exch"), m_top)), m_symbolLabel(new QLabel(Tr("Symbol"), m_top)),
      m_monthLabel(new QLabel(Tr("Month"), m_top)), m_exchCombo(new QComboBox(m_top)),
      m_symbolCombo(new QComboBox(m_top)), m_monthCombo(new QComboBox(m_top)),
      m_quoteButton(new QPushButton(Tr("Quote Request"), m_top)), m_captionStrip(new QWidget(this)),
      m_callPanel(new QLabel(Tr("CALL"), m_captionStrip)), m_strikePanel(new QLabel(m_captionStrip)),
      m_putPanel(new QLabel(Tr("PUT"), m_captionStrip)),
      m_precision(std::make_unique<TOptionChainPrecision>(this, Key(kSpread), OnGetPrecisionBySpread,
                                                          [this] { applyPrecision(); })),
      m_scroll(std::make_unique<TOptionChainScroll>(this, Key(kNearest), m_list, m_chain)),
      m_underlying(std::make_unique<TOptionChainUnderlying>(
          this, Key(kStatic), Key(kUnderlying), [this](TsubItem *i) { return underlyingContract(i); },
          [this](TsubItem *i) { underlyingContractFound(i); }, [this](TsubItem *i) { underlyingData(i); }))
{
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setContentsMargins(8, 4, 8, 4);
    for (QWidget *w : std::initializer_list<QWidget *>{m_exchLabel, m_exchCombo, m_symbolLabel, m_symbolCombo,
                                                       m_monthLabel, m_monthCombo, m_quoteButton})
        topLayout->addWidget(w);
    topLayout->addStretch(1);
    // The exchange controls stay hidden until SetExchangeList supplies a choice, and the quote
    // button until setVisibleQuote turns it on.
    m_exchLabel->hide();
    m_exchCombo->hide();
    m_quoteButton->hide();
    m_symbolCombo->setEditable(true);
    // Typed text is not added to the box, whose entries come from the exchange's list.
    m_symbolCombo->setInsertPolicy(QComboBox::NoInsert);
    m_symbolCombo->setMinimumWidth(90);
    m_monthCombo->setMinimumWidth(90);
    for (QLabel *panel : {m_callPanel, m_strikePanel, m_putPanel}) {
        panel->setAlignment(Qt::AlignCenter);
        // A label does not paint its background by itself; without this the colours
        // applyPanelColours puts in the palette would not show.
        panel->setAutoFillBackground(true);
    }
    m_captionStrip->setFixedHeight(18);
    m_callPanel->setGeometry(0, 0, 430, 18);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(m_captionStrip);
    layout->addWidget(m_list, 1);

    // The embedded list's own settings.
    QFont font(QStringLiteral("Fixedsys"));
    font.setPixelSize(16);
    font.setFixedPitch(true);
    m_list->setTextFont(font);
    m_list->setLabelColor(platform::clWindow);
    m_list->setSecondaryColor(platform::clWhite);
    m_list->BuyColor = m_buyColor;
    m_list->SellColor = m_sellColor;
    m_list->setBidColumnColor(platform::clBlack);
    m_list->setAskColumnColor(platform::clBlack);
    m_list->SetIniPrecision(0);
    m_list->CheckDuplicateSymbol = true;
    m_list->LoadColWidth = false;
    m_list->setEnterSymbol(false);
    m_list->autoExpand = false;
    m_list->ShowUpDownTick = false;
    m_list->MoveFirstCol = true;
    m_list->AddtoFirstCol = true;
    m_list->setDefColWidth(85);
    // The chain places its symbols itself: the list's own symbol commands
    // would put symbols where the chain never shows them.
    m_list->SetAddPriceMenu(false);
    m_list->SetRemovePriceMenu(false);
    m_list->SetClearPriceMenu(false);
    setAlternateColor(m_alternateColor);
    setMonthStrikeBGColor(m_monthStrikeBG);

    m_list->OnSelect.Set(this, [this](TsubItem *item, int, bool) {
        m_selectedItem = item;
        m_selectedGrid = m_list->grid();
    });
    m_list->OnOrderSwitch.Set(this, [this](bool) { ShowOrderSwitch = sosOn; });
    m_list->OnMenuShowPriceAlert.Set(this, [this](QObject *, QString symbol) { OnMenuShowPriceAlert(this, symbol); });
    // When the user moves a column, the list's new order is copied into m_cols, so later changes
    // to m_cols start from what is on screen.
    m_list->OnColMoved.Set(this, [this](QObject *) { setColList(m_list->getColList()); });
    m_list->OnColumnsChanged.Set(this, [this](QObject *) { columnsChanged(); });
    m_list->OnRefreshUnderlying.Set(this, [this](QObject *) { m_underlying->refresh(); });

    // The pane's entries head the list's menu.
    QMenu *menu = m_list->popupMenu();
    // In an empty menu this is nullptr, and insertActions then simply appends.
    QAction *first = menu->actions().value(0);
    m_priceDepth = new QAction(Tr("Price Depth"), this);
    m_intradayChart = new QAction(Tr("Option Intraday Chart"), this);
    m_tickerChart = new QAction(Tr("Option Ticker Chart"), this);
    menu->insertActions(first, {m_priceDepth, m_intradayChart, m_tickerChart});
    // The pane's own option chart entries take the place of these two.
    m_list->menuAction(TmultiPriceFr::miIntradayChart)->setVisible(false);
    m_list->menuAction(TmultiPriceFr::miTickerChart)->setVisible(false);
    connect(m_priceDepth, &QAction::triggered, this, [this] { showPriceDepth(); });
    // The entry exists only if Ensure succeeded when the pane was built; sendOrder still tests for
    // a server on each use.
    if (TOptionOrderServers::Ensure()) {
        m_sendOrder = new QAction(Tr("Send Order"), this);
        menu->insertAction(m_priceDepth, m_sendOrder);
        connect(m_sendOrder, &QAction::triggered, this, &TMultiPriceOptionsFrame::sendOrder);
    }

    // activated fires only for a choice made by the user, not for setCurrentIndex. Filling or
    // preselecting the boxes in code therefore starts no load, and code that wants one calls
    // setSymbol or monthChosen itself.
    connect(m_symbolCombo, qOverload<int>(&QComboBox::activated), this,
            [this](int) { setSymbol(m_symbolCombo->currentText().trimmed()); });
    connect(m_symbolCombo->lineEdit(), &QLineEdit::returnPressed, this, &TMultiPriceOptionsFrame::underlyerEntered);
    connect(m_exchCombo, qOverload<int>(&QComboBox::activated), this,
            [this](int) { setExch(m_exchCombo->currentText()); });
    connect(m_monthCombo, qOverload<int>(&QComboBox::activated), this,
            [this](int) { monthChosen(m_monthCombo->currentText()); });
    connect(m_quoteButton, &QPushButton::clicked, this, [this] {
        const QString symbol = selectedOptionSymbol();
        if (!symbol.isEmpty())
            OnQuote(m_quoteButton, symbol);
    });
    connect(m_list->grid()->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutStrike(); });
    // Columns follow what the chain shows once its prices have come in: a
    // quiet moment after a burst of changes, not every change.
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(300);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        m_list->resizeColumns();
        layoutStrike();
    });
    // A running timer is not restarted, so a steady stream of changes cannot put the resize off
    // for ever: it comes about 300 ms after the first change, and the next change after that
    // starts a new wait.
    connect(m_list->model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_resizeTimer->isActive())
            m_resizeTimer->start();
    });
    connect(m_list->grid()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutStrike(); });

    // Comes after OnColumnsChanged is set, because that handler finds the position columns.
    buildDefaultColumns();
}

// A list may complete after the pane is gone, so each handler still registered is removed under
// the key it was added with; a pointer is null when nothing is pending. The helpers drop theirs as
// well before the chain is cleared.
TMultiPriceOptionsFrame::~TMultiPriceOptionsFrame()
{
    if (TsubList *l = m_exchList.get())
        l->DeleteOnComplete(this, Key(kExchList));
    if (TsubList *l = m_futuresList.get())
        l->DeleteOnComplete(this, Key(kFutures));
    if (TsubList *l = m_optionList.get())
        l->DeleteOnComplete(this, Key(kOptions));
    if (TsubList *l = m_volList.get())
        l->DeleteOnComplete(this, Key(kVol));
    m_precision->drop();
    dropUnderlying();
    m_scroll->dropNearest();
    clear();
}

// --- columns

void TMultiPriceOptionsFrame::buildDefaultColumns()
{
    optionchain::DefaultColumns(m_cols, m_sequenceCol, m_enablePosCol);
    m_list->sequenceCol = m_sequenceCol;
    adoptColumns();
}

// The pane's own list, or null, copies nothing and only announces m_cols again, which serves
// callers that have changed it in place.
void TMultiPriceOptionsFrame::setColList(TcolList *list)
{
    if (list && list != &m_cols)
        m_cols.Assign(*list);
    adoptColumns();
}

void TMultiPriceOptionsFrame::adoptColumns()
{
    // The list announces the change (columnsChanged).
    m_list->setColList(&m_cols);
    layoutStrike();
}

void TMultiPriceOptionsFrame::setSequenceCol(bool on)
{
    m_sequenceCol = on;
    buildDefaultColumns();
    // Building the defaults discards the added Greek columns, so they are put back when they were
    // on. setEnablePosCol does the same.
    if (m_extraColumn)
        SetShowExtraColumn(true);
}

void TMultiPriceOptionsFrame::setEnablePosCol(bool on)
{
    if (m_enablePosCol == on)
        return;
    m_enablePosCol = on;
    buildDefaultColumns();
    if (m_extraColumn)
        SetShowExtraColumn(true);
}

void TMultiPriceOptionsFrame::SetShowExtraColumn(bool on)
{
    m_extraColumn = on;
    if (!on || m_cols.getCount() == 0)
        return;
    optionchain::AddGreeks(m_cols, m_sequenceCol);
    adoptColumns();
}

void TMultiPriceOptionsFrame::ResetExtraColumn(bool withVol)
{
    if (m_extraColumn)
        OnReSetCaption(this);
    optionchain::ShowVolatility(m_cols, withVol, m_extraColumn);
    adoptColumns();
}

// Volatility columns are shown only for an underlyer named in the IMPLIEDVOL_SERIES list. Until
// that list has loaded they are off, and its completion decides again. The answer rests on
// m_symbol, so setSymbol has to assign that before calling this.
void TMultiPriceOptionsFrame::evaluateImpliedVol()
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    TsubList *vol = mgr->listOf(QStringLiteral("IMPLIEDVOL_SERIES"), true);
    if (vol->State == 1) {
        ResetExtraColumn(vol->Strings.contains(m_symbol));
        return;
    }
    ResetExtraColumn(false);
    // At most one handler stays registered, however often the symbol changes while the list is
    // loading. It reads m_symbol when it runs, so it judges the latest symbol.
    if (TsubList *old = m_volList.get())
        old->DeleteOnComplete(this, Key(kVol));
    m_volList = {vol, mgr};
    vol->AddOnComplete(
        this,
        [this](TsubList *l) {
            l->DeleteOnComplete(this, Key(kVol));
            m_volList.reset();
            ResetExtraColumn(l->Strings.contains(m_symbol));
        },
        Key(kVol));
}

// Finds the call and put position columns again and, if positions are shown, empties each option's
// position cell and announces the option through NewSymbolArrive, so that the position can be
// supplied for the new column.
void TMultiPriceOptionsFrame::columnsChanged()
{
    std::tie(m_callPosCol, m_putPosCol) = optionchain::PositionColumns(m_cols);
    layoutStrike();
    if (m_cols.indexOf(QString::number(kPosAttr)) < 0)
        return;
    const MonthRecords *records = m_chain.shownRecords();
    if (!records)
        return;
    for (const auto &[symbol, record] : *records) {
        const bool isCall = record.isCall();
        int row = -1;
        for (int i = 0; i < m_list->getOptionsCount(isCall); ++i)
            if (m_list->getOptionsSymbol(i, isCall) == Convertsymbol(symbol)) {
                row = i;
                break;
            }
        if (row < 0 || row + 2 >= m_list->getRowCount())
            break;
        const int col = isCall ? m_callPosCol : m_putPosCol;
        // The index counts options of one side only. Two grid rows come before them, the second
        // being the underlying's, so option 0 is in grid row 2.
        if (col >= 0)
            m_list->setCellText(row + 2, col, QString());
        NewSymbolArrive(this, &record);
    }
}

// --- exchange, underlyer, month

void TMultiPriceOptionsFrame::SetExchangeList(const QStringList &list)
{
    if (list.isEmpty())
        return;
    m_exchCombo->clear();
    m_exchCombo->addItems(list);
    m_exchLabel->show();
    m_exchCombo->show();
    m_exchCombo->setCurrentIndex(0);
    // Also empties m_symbol, so choosing the same underlyer again is not skipped by setSymbol as
    // unchanged.
    clear();
    setExch(list.first());
    SetUI(true);
}

void TMultiPriceOptionsFrame::SetUI(bool)
{
    // The top panel's layout lays the visible controls out left to right.
    m_top->layout()->invalidate();
}

// Switches the pane to an exchange and loads its members into the symbol box. Without a manager,
// or for the exchange already shown, nothing happens.
void TMultiPriceOptionsFrame::setExch(const QString &exchange)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || exchange == m_exch)
        return;
    if (TsubList *old = m_exchList.get())
        old->DeleteOnComplete(this, Key(kExchList));
    m_exchList.reset();
    QString e = exchange;
    int index = m_exchCombo->findText(e);
    // A name the box does not know is replaced by the first entry. With an empty box, as before
    // SetExchangeList is called, the name is taken as given.
    if (index < 0 && m_exchCombo->count() > 0) {
        index = 0;
        e = m_exchCombo->itemText(0);
    }
    if (index >= 0)
        m_exchCombo->setCurrentIndex(index);
    dropUnderlying();
    m_exch = e;
    m_symbolCombo->clear();
    m_monthCombo->clear();
    TsubList *list = mgr->listOf(e, true);
    m_exchList = {list, mgr};
    if (list->State == 1)
        exchListComplete(list);
    else
        list->AddOnComplete(this, [this](TsubList *l) { exchListComplete(l); }, Key(kExchList));
}

void TMultiPriceOptionsFrame::exchListComplete(TsubList *list)
{
    // A list of an exchange the user has left since is not shown.
    if (list->Name != m_exch)
        return;
    // Sorting works on a copy, so the list held by the manager keeps its order. Members of other
    // exchanges are shown in the order they came.
    QStringList members = list->Strings;
    if (m_exch == u"HKFE")
        members.sort();
    m_symbolCombo->clear();
    m_symbolCombo->addItems(members);
    // Keeps the current underlyer selected if this exchange has it, else shows the first member,
    // or nothing for an empty list. This only sets what the box displays and does not load that
    // symbol.
    const int current = m_symbolCombo->findText(m_symbol);
    m_symbolCombo->setCurrentIndex(current >= 0 ? current : (members.isEmpty() ? -1 : 0));
}

// Typed text is first looked up in OptionsMapString. A match puts its underlyer in the box, and
// setSymbol then reads the box; without a match the typed text is used as it stands.
void TMultiPriceOptionsFrame::underlyerEntered()
{
    const QString typed = Convertsymbol(m_symbolCombo->currentText().trimmed().toUpper());
    if (const std::optional<QString> underlyer = optionchain::UnderlyerOf(OptionsMapString, typed))
        selectInCombo(m_symbolCombo, *underlyer);
    setSymbol(m_symbolCombo->currentText().trimmed());
}

// Text missing from the box becomes the edit text if the box is editable; a fixed box keeps its
// selection.
void TMultiPriceOptionsFrame::selectInCombo(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
}

// Switches the pane to another underlyer: drops the handlers of the former one, clears its chain,
// then requests the futures and the options. The steps depend on their order, since either list
// may be complete already and is then handled inside this call.
void TMultiPriceOptionsFrame::setSymbol(const QString &symbolText)
{
    const QString upper = symbolText.toUpper();
    selectInCombo(m_symbolCombo, upper);
    const QString symbol = Convertsymbol(upper);
    // Options are listed under the symbol with a star: "ABC" and "ABC*" both give "ABC*", and an
    // empty symbol gives no list at all.
    const QString listName = symbol.isEmpty() ? QString() : symbol.endsWith(u'*') ? symbol : symbol + u'*';
    if (symbol == m_symbol)
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (TsubList *old = m_futuresList.get())
        old->DeleteOnComplete(this, Key(kFutures));
    m_futuresList.reset();
    // Emptied at once, so contracts of the former underlyer cannot be matched while the new list
    // loads.
    m_futures.clear();
    if (mgr && !symbol.isEmpty()) {
        TsubList *futures = mgr->listOf(symbol, true);
        m_futuresList = {futures, mgr};
        if (futures->State == 1)
            futuresComplete(futures);
        else
            futures->AddOnComplete(this, [this](TsubList *l) { futuresComplete(l); }, Key(kFutures));
    }
    // Needed even after futuresComplete has run above: the old chain is still in place at that
    // point, and the row may just have been started from it.
    dropUnderlying();
    if (TsubList *old = m_optionList.get())
        old->DeleteOnComplete(this, Key(kOptions));
    m_optionList.reset();
    if (!m_symbol.isEmpty())
        clear();
    // Has to follow clear, which empties m_symbol, and precede evaluateImpliedVol and buildChain,
    // which read it.
    m_symbol = symbol;
    if (listName.isEmpty() || !mgr)
        return;
    evaluateImpliedVol();
    TsubList *options = mgr->listOf(listName, true);
    m_optionList = {options, mgr};
    if (options->State == 1)
        buildChain(options);
    else
        options->AddOnComplete(this, [this](TsubList *l) { buildChain(l); }, Key(kOptions));
    selectInCombo(m_symbolCombo, upper);
    // With the text selected, the next symbol typed replaces it.
    if (m_symbolCombo->lineEdit())
        m_symbolCombo->lineEdit()->selectAll();
}

void TMultiPriceOptionsFrame::futuresComplete(TsubList *list)
{
    QStringList distinct;
    // Repeated members are dropped and the order of first appearance is kept: A, B, A becomes A,
    // B.
    for (const QString &member : list->Strings)
        if (!distinct.contains(member))
            distinct << member;
    m_futures = distinct;
    dropUnderlying();
    // The futures and options can arrive in either order. If a month is on show already, its
    // underlying row is started again now that the contracts are known; if not, setMonthFilter
    // starts it once the options are in.
    if (m_chain.shownRecords())
        startUnderlyingRow();
}

// Sorts the members of the complete option list into months, fills the month box and shows one
// month.
void TMultiPriceOptionsFrame::buildChain(TsubList *list)
{
    m_chain.clearMonths();
    // Uses the precision known so far; applyPrecision sets it again when m_precision calls back.
    m_list->PricePrecision = m_precision->precision(m_iniPrecision);
    m_precision->take(list);
    for (const QString &member : list->Strings) {
        // add returns the month the member was filed under, or an empty key for one that is left
        // out.
        const QString key = m_chain.add(m_symbol, member, ComboSplit, YMSplit);
        if (key.isEmpty())
            continue;
        if (m_monthCombo->findText(key) < 0) {
            // The month box is sorted.
            int at = 0;
            // Keys are compared as text: with A and C in the box, B goes in at index 1. The
            // findText test above keeps a month from being listed twice.
            while (at < m_monthCombo->count() && m_monthCombo->itemText(at) < key)
                ++at;
            m_monthCombo->insertItem(at, key);
        }
    }
    list->DeleteOnComplete(this, Key(kOptions));
    m_optionList.reset();
    // Stays on the month shown before if the new chain has it, else takes the first.
    const int index = m_monthCombo->findText(m_chain.shownMonth());
    if (m_monthCombo->count() > 0)
        m_monthCombo->setCurrentIndex(index >= 0 ? index : 0);
    // Selecting an entry in code does not emit activated, so the month has to be shown by this
    // call.
    monthChosen(m_monthCombo->currentText());
    layoutStrike();
}

void TMultiPriceOptionsFrame::monthChosen(const QString &text)
{
    // The entry ALL is passed on as an empty month, which is how the pane writes "no month
    // chosen".
    setMonthFilter(text == u"ALL" ? QString() : text);
}

// Replaces the list's rows with the options of one month. The rows are emptied first and filled
// next; only then are the nearest strike and the underlying's row started, as both work on the
// options now shown.
void TMultiPriceOptionsFrame::setMonthFilter(const QString &month)
{
    // Arms a single scroll to the price; underlyingData carries it out when the underlying's data
    // comes in.
    m_scroll->armPriceScroll();
    const MonthRecords *records = m_chain.show(month);
    m_list->clear();
    const int index = m_monthCombo->findText(month);
    if (index >= 0)
        m_monthCombo->setCurrentIndex(index);
    // Without options for this month, following the nearest strike and the underlying stops too,
    // so neither acts on an empty chain.
    if (!records) {
        m_scroll->dropNearest();
        dropUnderlying();
        return;
    }
    const bool withPos = m_cols.indexOf(QString::number(kPosAttr)) >= 0;
    for (const auto &[symbol, record] : *records) {
        // The chain supplies the row and the call flag the side. The symbol is placed before
        // NewSymbolArrive, so a handler finds its row filled.
        m_list->setOptionsSymbol(m_chain.rowOf(record), record.isCall(), record.symbol);
        if (withPos)
            NewSymbolArrive(this, &record);
    }
    m_scroll->startNearest(m_symbolCombo->currentText().trimmed());
    startUnderlyingRow();
}

// Empties the chain, its months and its rows but keeps the exchange and the entries of the symbol
// box. An empty m_symbol also means that setSymbol will load the same underlyer again.
void TMultiPriceOptionsFrame::clear()
{
    m_monthCombo->clear();
    m_chain.clear();
    m_symbol.clear();
    m_underlying->clearSymbol();
    m_list->clear();
    // A plain pointer to an item of the rows just emptied, so it must not be kept.
    m_selectedItem = nullptr;
}

// Comma text nested in comma text: the first entry holds symbol, exchange and, if one is shown,
// the month, as in "ABC,HKFE,M1"; the second is "FrmData=" followed by the list's own form data.
QString TMultiPriceOptionsFrame::formData() const
{
    QStringList fields{m_symbol, m_exch};
    if (!m_chain.shownMonth().isEmpty())
        fields << m_chain.shownMonth();
    return platform::ToCommaText(
        {platform::ToCommaText(fields), QStringLiteral("FrmData=") + m_list->getFormData()});
}

// Restores in a fixed order: the exchange first, because setExch empties the symbol and month
// boxes, then the symbol, then the month. Empty text changes nothing, and a missing symbol is read
// as an empty one.
void TMultiPriceOptionsFrame::setFormData(const QString &text)
{
    const QStringList lines = platform::FromCommaText(text);
    if (lines.isEmpty())
        return;
    const QStringList fields = platform::FromCommaText(lines[0]);
    if (!fields.value(1).isEmpty())
        setExch(fields[1]);
    setSymbol(fields.value(0));
    if (fields.size() > 2 && !fields[2].isEmpty()) {
        // The options may still be loading, with no months in the box yet, so the saved month is
        // added for setMonthFilter to select. buildChain will not add it a second time.
        if (m_monthCombo->findText(fields[2]) < 0)
            m_monthCombo->addItem(fields[2]);
        setMonthFilter(fields[2]);
    }
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("FrmData="))) {
            // Skips the 8 characters of "FrmData=". Only the first such entry is used.
            m_list->setFormData(lines[i].mid(8));
            break;
        }
}

QString TMultiPriceOptionsFrame::GetMonthCode(int month) { return optionchain::MonthCode(month); }

QString TMultiPriceOptionsFrame::underlyingSymbol() const { return m_underlying->symbol(); }

QString TMultiPriceOptionsFrame::nearestSymbol() const { return m_scroll->nearestSymbol(); }

int TMultiPriceOptionsFrame::spreadPrecision() const { return m_precision->spread(); }

// --- precision

void TMultiPriceOptionsFrame::applyPrecision()
{
    m_list->PricePrecision = m_precision->precision(m_iniPrecision);
    // Prices already drawn still have the old number of decimals.
    m_list->refreshAll();
}

// --- the underlying row

void TMultiPriceOptionsFrame::dropUnderlying()
{
    m_underlying->drop();
    // The list holds its own pointer to the item, so it has to be reset together with the helper.
    m_list->underlyingItem = nullptr;
}

void TMultiPriceOptionsFrame::startUnderlyingRow()
{
    dropUnderlying();
    const MonthRecords *records = m_chain.shownRecords();
    if (!records || records->empty())
        return;
    // One option is enough to find the underlying of the month shown, so the first record is used;
    // the test above makes sure there is one.
    m_underlying->start(records->begin()->second.symbol);
}

QString TMultiPriceOptionsFrame::underlyingContract(TsubItem *staticItem) const
{
    return optionchain::UnderlyingContract(
        staticItem, {m_symbol, m_symbolCombo->currentText().trimmed(), m_monthCombo->currentText(), m_futures,
                     OptionsMapString});
}

void TMultiPriceOptionsFrame::underlyingContractFound(TsubItem *item)
{
    // Without a contract no data will overwrite the row, so the former underlying's values in grid
    // row 1 are blanked here.
    if (!item)
        m_list->clearRowCells(1, 0, m_cols.getCount() - 1);
    m_list->underlyingItem = item;
}

void TMultiPriceOptionsFrame::underlyingData(TsubItem *item)
{
    m_list->drawUnderlyingRow(item);
    // Scrolls only while the request armed by setMonthFilter is open, so later prices do not pull
    // the list away from where the user has scrolled.
    if (m_scroll->pricePending())
        m_scroll->priceScroll(item);
}

// --- looks

void TMultiPriceOptionsFrame::applyPanelColours()
{
    auto paint = [this](QLabel *panel, TColor colour) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, platform::ToQColor(colour, palette()));
        panel->setPalette(p);
    };
    paint(m_callPanel, m_buyColor);
    paint(m_putPanel, m_sellColor);
    paint(m_strikePanel, m_monthStrikeBG);
}

void TMultiPriceOptionsFrame::setAlternateColor(TColor colour)
{
    m_alternateColor = colour;
    m_list->setAlternateColor(colour);
}

void TMultiPriceOptionsFrame::setMonthStrikeBGColor(TColor colour)
{
    m_monthStrikeBG = colour;
    m_list->MonthStrikeBGColor = colour;
    applyPanelColours();
    // MonthStrikeBGColor is a plain field whose assignment repaints nothing, so the model is told
    // that every cell has changed.
    m_list->model()->allChanged();
}

void TMultiPriceOptionsFrame::setMonthStrikeFGColor(TColor colour)
{
    m_monthStrikeFG = colour;
    m_list->setMonthStrikeFGColor(colour);
}

void TMultiPriceOptionsFrame::setLabelColor(TColor colour) { m_list->setLabelColor(colour); }

platform::TColor TMultiPriceOptionsFrame::LabelColor() const { return m_list->getLabelColor(); }

void TMultiPriceOptionsFrame::setBuyColor(TColor colour)
{
    m_buyColor = colour;
    m_list->BuyColor = colour;
    applyPanelColours();
}

void TMultiPriceOptionsFrame::setSellColor(TColor colour)
{
    m_sellColor = colour;
    m_list->SellColor = colour;
    applyPanelColours();
}

void TMultiPriceOptionsFrame::setColorScheme(const QString &name)
{
    m_colorScheme = name.isEmpty() ? QStringLiteral("DefaultColor") : name;
    // A colour the scheme leaves out keeps its present value, and an unknown scheme leaves them
    // all as they are.
    if (const std::optional<TPriceListColorScheme> s = ReadPriceListColorScheme(m_colorScheme)) {
        if (s->buyBground)
            m_buyColor = *s->buyBground;
        if (s->sellBground)
            m_sellColor = *s->sellBground;
        if (s->labelBground)
            m_alternateColor = *s->labelBground;
        if (s->monthStrikeBG)
            m_monthStrikeBG = *s->monthStrikeBG;
    }
    m_list->setColorScheme(m_colorScheme);
    // Set after the list has loaded the scheme itself, so the pane's buy and sell colours are the
    // ones that stay.
    m_list->BuyColor = m_buyColor;
    m_list->SellColor = m_sellColor;
    // Also repaints the caption panels, which picks up the new buy and sell colours.
    setMonthStrikeBGColor(m_monthStrikeBG);
    layoutStrike();
}

void TMultiPriceOptionsFrame::setTextFont(const QFont &font)
{
    m_list->setTextFont(font);
    layoutStrike();
}

QFont TMultiPriceOptionsFrame::TextFont() const { return m_list->getTextFont(); }

void TMultiPriceOptionsFrame::setDoubleClickCopy(bool on) { m_list->SetVelmoraCopy(on); }

bool TMultiPriceOptionsFrame::doubleClickCopy() const { return m_list->GetVelmoraCopy(); }

void TMultiPriceOptionsFrame::setLoadColWidth(bool on)
{
    m_loadColWidth = on;
    m_list->LoadColWidth = on;
}

void TMultiPriceOptionsFrame::setIsNewPriceAlertModel(bool on) { m_list->IsNewPriceAlertModel = on; }

void TMultiPriceOptionsFrame::setVisibleQuote(bool on)
{
    m_visibleQuote = on;
    m_quoteButton->setVisible(on);
}

void TMultiPriceOptionsFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutStrike();
}

// Lines the CALL, strike and PUT captions up with the grid columns below them. Runs whenever
// columns are moved, resized or scrolled; without a strike column there are no sides to name and
// the strip is hidden.
void TMultiPriceOptionsFrame::layoutStrike()
{
    const int strike = m_list->getStrikeColIndex();
    const QTableView *grid = m_list->grid();
    const int columns = m_list->model()->columnCount();
    if (strike < 0 || strike >= columns) {
        m_captionStrip->hide();
        return;
    }
    m_captionStrip->show();
    // The panels follow the columns as they are scrolled: a panel is as wide
    // as its side's visible columns, one pixel per column for the lines.
    auto span = [&](int from, int to) {
        int width = 0;
        for (int c = from; c <= to; ++c) {
            if (grid->isColumnHidden(c) || grid->columnViewportPosition(c) + grid->columnWidth(c) <= 0)
                continue;
            // A column cut off at the left counts only its visible part: 80 wide at position -30
            // ends at 50, so it adds min(80, 50) + 1 = 51. One ending at 0 or less was skipped
            // above.
            width += std::min(grid->columnWidth(c), grid->columnViewportPosition(c) + grid->columnWidth(c)) + 1;
        }
        // With a second full column of 80 the sum is 51 + 81 = 132 and the panel 133 wide. A side
        // with no visible column gets 0, as does the call side when the strike is column 0.
        return width > 0 ? width + 1 : 0;
    };
    const int height = m_captionStrip->height();
    const int callWidth = span(0, strike - 1);
    const int strikeWidth = grid->columnWidth(strike);
    m_callPanel->setGeometry(0, 0, callWidth, height);
    m_strikePanel->setGeometry(callWidth, 0, strikeWidth, height);
    m_putPanel->setGeometry(callWidth + strikeWidth, 0, span(strike + 1, columns - 1), height);
}

// --- actions

QString TMultiPriceOptionsFrame::selectedOptionSymbol() const
{
    // An empty result means that no option is selected; the quote button then does nothing.
    TsubItem *item = m_list->selectedOptionItem();
    return item ? item->Key() : QString();
}

void TMultiPriceOptionsFrame::sendOrder()
{
    TsubItem *item = m_list->selectedOptionItem();
    if (!TOptionOrderServers::Exists() || !item)
        return;
    double volatility = item->getDoubleValue(171);
    // A negative value is sent as 0.
    if (volatility < 0)
        volatility = 0;
    TOptionOrderServers::Send(item->Key(), volatility, 1);
}

// Opens a price depth window for the selected option with this pane's looks. A maker set through
// SetPriceDepthMaker is asked first, and if it returns nullptr no window opens; the built-in pane
// is made only when no maker is set.
QWidget *TMultiPriceOptionsFrame::showPriceDepth()
{
    TPriceDepthRequest r;
    r.symbol = selectedOptionSymbol();
    r.textFont = TextFont();
    r.colorScheme = m_colorScheme;
    r.doubleClickCopy = doubleClickCopy();
    r.tickerVisible = prcDepthTickerVisible;
    r.iniPrecision = m_list->PricePrecision;
    r.buyTextColor = m_list->getBidColumnColor();
    r.sellTextColor = m_list->getAskColumnColor();
    r.selectedCellColor = m_list->grid()->palette().color(QPalette::Highlight);
    QWidget *pane = nullptr;
    if (const TPriceDepthMaker &maker = PriceDepthMaker()) {
        pane = maker(this, r);
        if (!pane)
            return nullptr;
        // Gives ownership to this pane and makes the widget a window. setParent also hides a
        // widget, so the show below is needed even if the maker has shown it.
        pane->setParent(this, Qt::Window);
    } else {
        auto *depth = new TpriceDepthFr(this);
        depth->setWindowFlags(Qt::Window);
        depth->setTextFont(r.textFont);
        if (!r.colorScheme.isEmpty())
            depth->setColorScheme(r.colorScheme);
        depth->doubleClickCopy = r.doubleClickCopy;
        depth->setTickerVisible(r.tickerVisible);
        depth->IniPrecision = r.iniPrecision;
        depth->setBuyTextColor(r.buyTextColor);
        depth->setSellTextColor(r.sellTextColor);
        depth->grid()->setSelectedColors(r.selectedCellColor,
                                         m_list->grid()->palette().color(QPalette::HighlightedText));
        // Comes after fonts, colours and precision, so the first drawing uses them, and before the
        // resize, which reads the grid's full size.
        depth->setSymbol(r.symbol);
        // As large as its grid and the ticker above it.
        const int ticker = depth->tickerVisible() ? depth->gridTicker()->fullHeight() : 0;
        // A grid of 300 by 200 with a ticker 60 high gives a window of 302 by 270; a hidden ticker
        // adds nothing.
        depth->resize(depth->grid()->fullWidth() + 2, depth->grid()->fullHeight() + ticker + 10);
        pane = depth;
    }
    // Floats on its own, owned by this pane.
    pane->move(100, 100);
    pane->show();
    return pane;
}
