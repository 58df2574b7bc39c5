#include "tickpanes/TMultiPriceOptionsFrame.h"

#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/TOptionOrderServer.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvBodData.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceOptionsFrame", text); }

// Handlers of the pane on lists and items, by what they are for.
enum Tag : quintptr { kExchList = 1, kFutures, kOptions, kVol, kUnderlying, kNearest, kStatic, kSpread };
tolvHandlerKey Key(Tag tag) { return tolvHandlerKey(tag); }

constexpr int kPosAttr = 9999;
constexpr int kDeltaAttr = 511;

// The static records of underlyers ("UND_" + underlyer), filled from the
// preloaded static data and shared by every pane of the process.
std::map<QString, std::unique_ptr<TsubItem>> &UnderlyerSymbolList()
{
    static std::map<QString, std::unique_ptr<TsubItem>> list;
    return list;
}

TPriceDepthMaker &PriceDepthMaker()
{
    static TPriceDepthMaker maker;
    return maker;
}

bool Imaged(const TsubItem *item) { return item && (item->State == 1 || item->State == 3); }

} // namespace

TPriceDepthMaker TMultiPriceOptionsFrame::SetPriceDepthMaker(TPriceDepthMaker maker)
{
    TPriceDepthMaker old = std::move(PriceDepthMaker());
    PriceDepthMaker() = std::move(maker);
    return old;
}

TMultiPriceOptionsFrame::TMultiPriceOptionsFrame(QWidget *parent)
    : QFrame(parent), m_list(new TOptionsPriceFr(this)), m_top(new QWidget(this)),
      m_exchLabel(new QLabel(Tr("Exch"), m_top)), m_symbolLabel(new QLabel(Tr("Symbol"), m_top)),
      m_monthLabel(new QLabel(Tr("Month"), m_top)), m_exchCombo(new QComboBox(m_top)),
      m_symbolCombo(new QComboBox(m_top)), m_monthCombo(new QComboBox(m_top)),
      m_quoteButton(new QPushButton(Tr("Quote Request"), m_top)), m_captionStrip(new QWidget(this)),
      m_callPanel(new QLabel(QStringLiteral("CALL"), m_captionStrip)), m_strikePanel(new QLabel(m_captionStrip)),
      m_putPanel(new QLabel(QStringLiteral("PUT"), m_captionStrip))
{
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setContentsMargins(8, 4, 8, 4);
    for (QWidget *w : std::initializer_list<QWidget *>{m_exchLabel, m_exchCombo, m_symbolLabel, m_symbolCombo,
                                                       m_monthLabel, m_monthCombo, m_quoteButton})
        topLayout->addWidget(w);
    topLayout->addStretch(1);
    m_exchLabel->hide();
    m_exchCombo->hide();
    m_quoteButton->hide();
    m_symbolCombo->setEditable(true);
    m_symbolCombo->setInsertPolicy(QComboBox::NoInsert);
    m_symbolCombo->setMinimumWidth(90);
    m_monthCombo->setMinimumWidth(90);
    for (QLabel *panel : {m_callPanel, m_strikePanel, m_putPanel}) {
        panel->setAlignment(Qt::AlignCenter);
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
    m_list->OnColMoved.Set(this, [this](QObject *) { setColList(m_list->getColList()); });
    m_list->OnColumnsChanged.Set(this, [this](QObject *) { columnsChanged(); });
    m_list->OnRefreshUnderlying.Set(this, [this](QObject *) {
        if (TsubItem *u = m_underlyingItem.get())
            underlyingData(u);
    });

    // The pane's entries head the list's menu.
    QMenu *menu = m_list->popupMenu();
    QAction *first = menu->actions().value(0);
    m_priceDepth = new QAction(Tr("Price Depth"), this);
    m_intradayChart = new QAction(Tr("Option Intraday Chart"), this);
    m_tickerChart = new QAction(Tr("Option Ticker Chart"), this);
    menu->insertActions(first, {m_priceDepth, m_intradayChart, m_tickerChart});
    m_list->menuAction(TmultiPriceFr::miIntradayChart)->setVisible(false);
    m_list->menuAction(TmultiPriceFr::miTickerChart)->setVisible(false);
    connect(m_priceDepth, &QAction::triggered, this, [this] { showPriceDepth(); });
    if (TOptionOrderServers::Ensure()) {
        m_sendOrder = new QAction(Tr("Send Order"), this);
        menu->insertAction(m_priceDepth, m_sendOrder);
        connect(m_sendOrder, &QAction::triggered, this, &TMultiPriceOptionsFrame::sendOrder);
    }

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
    connect(m_list->model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_resizeTimer->isActive())
            m_resizeTimer->start();
    });
    connect(m_list->grid()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutStrike(); });

    buildDefaultColumns();
}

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
    if (TsubItem *i = m_spreadItem.get())
        i->DeleteOnData(this, Key(kSpread));
    dropUnderlying();
    dropNearest();
    clear();
}

// --- columns

void TMultiPriceOptionsFrame::buildDefaultColumns()
{
    struct Def {
        int attr;
        const char *caption;
        int width;
    };
    static const Def kSide[] = {
        {16, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Bid Size"), 3},
        {1, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Bid"), 9},
        {2, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Ask"), 9},
        {19, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Ask Size"), 3},
        {3, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Last"), 4},
        {kDeltaAttr, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Delta"), 4},
        {18, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "OpenInt"), 4},
        {kPosAttr, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Pos"), 3},
        {17, QT_TRANSLATE_NOOP("MultiPriceOptionsFrame", "Volume"), 3},
    };
    auto add = [this](const Def &d) {
        if (d.attr != kPosAttr || m_enablePosCol)
            m_cols.AddColumn(d.attr, Tr(d.caption), taRight, d.width, -1);
    };
    m_cols.clear();
    if (m_sequenceCol) {
        for (const Def &d : kSide)
            add(d);
    } else {
        // The call side mirrors the put side around the strike, except that
        // bid and ask keep their order.
        for (int i : {8, 7, 6, 5, 4, 0, 1, 2, 3})
            add(kSide[i]);
    }
    m_cols.AddColumn(2050, Tr("Strike"), taLeft, 9, -1);
    for (const Def &d : kSide)
        add(d);
    m_list->sequenceCol = m_sequenceCol;
    adoptColumns();
}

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
    const int strike = m_cols.indexOf(QStringLiteral("2050"));
    int lastCallDelta = -1, lastPutDelta = -1;
    for (int c = 0; c < m_cols.getCount(); ++c)
        if (m_cols.getColInfo(c)->attr == kDeltaAttr)
            (c < strike ? lastCallDelta : lastPutDelta) = c;
    TcolList fresh;
    auto greeks = [&] {
        for (auto [attr, caption] : {std::pair{515, "Vega"}, {517, "Theta"}, {516, "Gamma"}})
            fresh.AddColumn(attr, Tr(caption), taRight, 5, -1)->IsVisible = false;
    };
    for (int c = 0; c < m_cols.getCount(); ++c) {
        const Tcolinfo *col = m_cols.getColInfo(c);
        const bool putBefore = c == lastPutDelta && m_sequenceCol;
        if (c == lastCallDelta || putBefore)
            greeks();
        Tcolinfo *copy = fresh.AddColumn(col->attr, col->showLabel, col->alignment, col->width, col->precision);
        copy->IsVisible = col->IsVisible;
        if (c == lastPutDelta && !m_sequenceCol)
            greeks();
    }
    m_cols.Assign(fresh);
    adoptColumns();
}

void TMultiPriceOptionsFrame::ResetExtraColumn(bool withVol)
{
    if (m_extraColumn)
        OnReSetCaption(this);
    for (int c = 0; c < m_cols.getCount(); ++c) {
        Tcolinfo *col = m_cols.getColInfo(c);
        if (col->CustomColumn)
            continue;
        if (col->attr == 1)
            col->showLabel = withVol ? Tr("Bid (Vol)") : Tr("Bid");
        else if (col->attr == 2)
            col->showLabel = withVol ? Tr("Ask (Vol)") : Tr("Ask");
        else if (col->attr == 515 || col->attr == 516 || col->attr == 517)
            col->IsVisible = withVol && m_extraColumn;
    }
    adoptColumns();
}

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

void TMultiPriceOptionsFrame::columnsChanged()
{
    m_callPosCol = m_putPosCol = -1;
    const int strike = m_cols.indexOf(QStringLiteral("2050"));
    for (int c = 0; c < m_cols.getCount(); ++c)
        if (m_cols.getColInfo(c)->attr == kPosAttr)
            (c < strike ? m_callPosCol : m_putPosCol) = c;
    layoutStrike();
    if (m_cols.indexOf(QString::number(kPosAttr)) < 0)
        return;
    const MonthRecords *records = monthOf(m_monthFilter);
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
    clear();
    setExch(list.first());
    SetUI(true);
}

void TMultiPriceOptionsFrame::SetUI(bool)
{
    // The top panel's layout lays the visible controls out left to right.
    m_top->layout()->invalidate();
}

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
    QStringList members = list->Strings;
    if (m_exch == u"HKFE")
        members.sort();
    m_symbolCombo->clear();
    m_symbolCombo->addItems(members);
    const int current = m_symbolCombo->findText(m_symbol);
    m_symbolCombo->setCurrentIndex(current >= 0 ? current : (members.isEmpty() ? -1 : 0));
}

void TMultiPriceOptionsFrame::underlyerEntered()
{
    const QString typed = Convertsymbol(m_symbolCombo->currentText().trimmed().toUpper());
    for (const QString &line : OptionsMapString) {
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        QString stock = line.mid(eq + 1);
        stock = stock.left(stock.indexOf(u',') >= 0 ? stock.indexOf(u',') : stock.size()).trimmed();
        if (Convertsymbol(stock) == typed) {
            selectInCombo(m_symbolCombo, line.left(eq).trimmed());
            break;
        }
    }
    setSymbol(m_symbolCombo->currentText().trimmed());
}

void TMultiPriceOptionsFrame::selectInCombo(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
}

void TMultiPriceOptionsFrame::setSymbol(const QString &symbolText)
{
    const QString upper = symbolText.toUpper();
    selectInCombo(m_symbolCombo, upper);
    const QString symbol = Convertsymbol(upper);
    const QString listName = symbol.isEmpty() ? QString() : symbol.endsWith(u'*') ? symbol : symbol + u'*';
    if (symbol == m_symbol)
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (TsubList *old = m_futuresList.get())
        old->DeleteOnComplete(this, Key(kFutures));
    m_futuresList.reset();
    m_futures.clear();
    if (mgr && !symbol.isEmpty()) {
        TsubList *futures = mgr->listOf(symbol, true);
        m_futuresList = {futures, mgr};
        if (futures->State == 1)
            futuresComplete(futures);
        else
            futures->AddOnComplete(this, [this](TsubList *l) { futuresComplete(l); }, Key(kFutures));
    }
    dropUnderlying();
    if (TsubList *old = m_optionList.get())
        old->DeleteOnComplete(this, Key(kOptions));
    m_optionList.reset();
    if (!m_symbol.isEmpty())
        clear();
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
    if (m_symbolCombo->lineEdit())
        m_symbolCombo->lineEdit()->selectAll();
}

void TMultiPriceOptionsFrame::futuresComplete(TsubList *list)
{
    QStringList distinct;
    for (const QString &member : list->Strings)
        if (!distinct.contains(member))
            distinct << member;
    m_futures = distinct;
    dropUnderlying();
    if (monthOf(m_monthFilter))
        startUnderlyingRow();
}

TMultiPriceOptionsFrame::MonthRecords *TMultiPriceOptionsFrame::monthOf(const QString &key)
{
    for (auto &[k, records] : m_months)
        if (k == key)
            return &records;
    return nullptr;
}

QString TMultiPriceOptionsFrame::monthKey(int year, int month) const
{
    return QString::asprintf("%04d", year) + YMSplit + QString::asprintf("%02d", month);
}

QString TMultiPriceOptionsFrame::StrikeKey(const TOptionData &r)
{
    // Fixed widths, so that text order is year, month, then ascending strike.
    return QString::asprintf("%04d%02d%10.3f", r.year, r.month, r.strike);
}

void TMultiPriceOptionsFrame::buildChain(TsubList *list)
{
    m_months.clear();
    m_list->PricePrecision = m_spreadPrecision >= 0 ? m_spreadPrecision : m_iniPrecision;
    takeSpreadPrecision(list);
    for (const QString &member : list->Strings) {
        if (!ComboSplit.isEmpty() && member.contains(ComboSplit))
            continue;
        bool isCall = false;
        int year = 0, month = 0;
        double strike = 0;
        ProcessGetOptionSymbol(m_symbol, member, isCall, year, month, strike);
        if (year == 0)
            continue;
        const QString key = monthKey(year, month);
        MonthRecords *records = monthOf(key);
        if (!records) {
            m_months.emplace_back(key, MonthRecords());
            records = &m_months.back().second;
        }
        if (!records->count(member))
            records->emplace(member, TOptionData{member, isCall ? QStringLiteral("CALL") : QStringLiteral("PUT"),
                                                 year, month, strike});
        if (m_monthCombo->findText(key) < 0) {
            // The month box is sorted.
            int at = 0;
            while (at < m_monthCombo->count() && m_monthCombo->itemText(at) < key)
                ++at;
            m_monthCombo->insertItem(at, key);
        }
    }
    list->DeleteOnComplete(this, Key(kOptions));
    m_optionList.reset();
    const int index = m_monthCombo->findText(m_monthFilter);
    if (m_monthCombo->count() > 0)
        m_monthCombo->setCurrentIndex(index >= 0 ? index : 0);
    monthChosen(m_monthCombo->currentText());
    layoutStrike();
}

void TMultiPriceOptionsFrame::monthChosen(const QString &text)
{
    setMonthFilter(text == u"ALL" ? QString() : text);
}

void TMultiPriceOptionsFrame::setMonthFilter(const QString &month)
{
    m_scrollPending = true;
    m_monthFilter = month;
    m_rowKeys.clear();
    m_list->clear();
    const int index = m_monthCombo->findText(month);
    if (index >= 0)
        m_monthCombo->setCurrentIndex(index);
    const MonthRecords *records = monthOf(month);
    if (!records || records->empty()) {
        dropNearest();
        dropUnderlying();
        return;
    }
    for (const auto &[symbol, record] : *records) {
        const QString key = StrikeKey(record);
        if (!m_rowKeys.contains(key))
            m_rowKeys << key;
    }
    m_rowKeys.sort();
    const bool withPos = m_cols.indexOf(QString::number(kPosAttr)) >= 0;
    for (const auto &[symbol, record] : *records) {
        m_list->setOptionsSymbol(int(m_rowKeys.indexOf(StrikeKey(record))), record.isCall(), record.symbol);
        if (withPos)
            NewSymbolArrive(this, &record);
    }
    startNearestPrice();
    startUnderlyingRow();
}

void TMultiPriceOptionsFrame::clear()
{
    m_monthCombo->clear();
    m_months.clear();
    m_symbol.clear();
    m_monthFilter.clear();
    m_underlyingSymbol.clear();
    m_rowKeys.clear();
    m_list->clear();
    m_selectedItem = nullptr;
}

QString TMultiPriceOptionsFrame::formData() const
{
    QStringList fields{m_symbol, m_exch};
    if (!m_monthFilter.isEmpty())
        fields << m_monthFilter;
    return platform::ToCommaText(
        {platform::ToCommaText(fields), QStringLiteral("FrmData=") + m_list->getFormData()});
}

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
        if (m_monthCombo->findText(fields[2]) < 0)
            m_monthCombo->addItem(fields[2]);
        setMonthFilter(fields[2]);
    }
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("FrmData="))) {
            m_list->setFormData(lines[i].mid(8));
            break;
        }
}

QString TMultiPriceOptionsFrame::GetMonthCode(int month)
{
    static const char kCodes[] = "FGHJKMNQUVXZ";
    return month >= 1 && month <= 12 ? QString(QLatin1Char(kCodes[month - 1])) : QString();
}

// --- precision

void TMultiPriceOptionsFrame::takeSpreadPrecision(TsubList *list)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    if (TsubItem *old = m_spreadItem.get())
        old->DeleteOnData(this, Key(kSpread));
    m_spreadItem.reset();
    for (const QString &member : list->Strings) {
        if (member.isEmpty())
            continue;
        TsubItem *item = mgr->SymbolOfStatic(member);
        if (Imaged(item)) {
            applySpread(item);
        } else {
            m_spreadItem = {item, mgr};
            item->AddOnData(
                this,
                [this](TsubItem *i) {
                    i->DeleteOnData(this, Key(kSpread));
                    m_spreadItem.reset();
                    applySpread(i);
                },
                Key(kSpread));
        }
        return;
    }
}

void TMultiPriceOptionsFrame::applySpread(TsubItem *item)
{
    if (OnGetPrecisionBySpread)
        m_spreadPrecision = OnGetPrecisionBySpread(item->getValue(73));
    m_list->PricePrecision = m_spreadPrecision >= 0 ? m_spreadPrecision : m_iniPrecision;
    m_list->refreshAll();
}

// --- nearest price and scrolling

void TMultiPriceOptionsFrame::dropNearest()
{
    if (TsubItem *n = m_nearestItem.get())
        n->DeleteOnData(this, Key(kNearest));
    m_nearestItem.reset();
}

void TMultiPriceOptionsFrame::startNearestPrice()
{
    dropNearest();
    TsubMgr *mgr = TsubMgr::last();
    const QString key = QStringLiteral("UND_") + m_symbolCombo->currentText().trimmed();
    auto &records = UnderlyerSymbolList();
    auto it = records.find(key);
    if (it == records.end()) {
        const tolvBodData *data = tolvBodData::BodDataOf(key);
        if (!data) {
            middleScroll();
            return;
        }
        auto item = std::make_unique<TsubItem>();
        item->SetKey(key);
        item->processBodData(data);
        it = records.emplace(key, std::move(item)).first;
    }
    const QString reference = it->second->getValue(26).trimmed();
    if (reference.isEmpty() || !mgr) {
        middleScroll();
        return;
    }
    m_nearestSymbol = reference;
    TsubItem *item = mgr->symbolOf(reference);
    m_nearestItem = {item, mgr};
    if (item->State == 1) {
        nearestScroll(item);
        return;
    }
    middleScroll();
    item->AddOnData(this, [this](TsubItem *i) { nearestData(i); }, Key(kNearest));
}

void TMultiPriceOptionsFrame::nearestData(TsubItem *item)
{
    if (item->Key().compare(m_nearestSymbol, Qt::CaseInsensitive) != 0 || item->State != 1)
        return;
    item->DeleteOnData(this, Key(kNearest));
    m_nearestItem.reset();
    nearestScroll(item);
}

int TMultiPriceOptionsFrame::visibleRows() const
{
    const int rowHeight = std::max(m_list->grid()->verticalHeader()->defaultSectionSize(), 1);
    return m_list->height() / rowHeight;
}

bool TMultiPriceOptionsFrame::rowsTallerThanList() const
{
    const QTableView *grid = m_list->grid();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    return grid->horizontalHeader()->height() + rowHeight * (m_list->getRowCount() - 1) > m_list->height();
}

void TMultiPriceOptionsFrame::middleScroll()
{
    if (!rowsTallerThanList())
        return;
    m_list->setTopRow(std::max((m_list->getRowCount() - visibleRows()) / 2, 2));
}

void TMultiPriceOptionsFrame::nearestScroll(TsubItem *item)
{
    const MonthRecords *records = monthOf(m_monthFilter);
    if (!records || !rowsTallerThanList())
        return;
    const double price = item->getDoubleValue(3);
    double kept = price;
    int n = 0, i = 0;
    for (const auto &[symbol, record] : *records) {
        const double distance = std::fabs(price - record.strike);
        if (distance - kept > 0.00001) {
            n = i;
            break;
        }
        kept = distance;
        ++i;
    }
    const int visible = visibleRows();
    int top = n - visible / 2;
    if (top > 0) {
        if (m_list->getRowCount() - top < visible)
            top = m_list->getRowCount() - visible;
        m_list->setTopRow(top);
    }
}

void TMultiPriceOptionsFrame::priceScroll(TsubItem *item)
{
    m_scrollPending = false;
    const double price = item->getDoubleValue(3);
    const MonthRecords *records = monthOf(m_monthFilter);
    if (price == 0 || !records)
        return;
    const TOptionData *best = nullptr;
    double bestDistance = 0;
    for (const auto &[symbol, record] : *records) {
        double strike = record.strike;
        const int row = int(m_rowKeys.indexOf(StrikeKey(record)));
        if (TsubItem *option = m_list->getOptionsItem(row, record.isCall())) {
            const QString text = option->getValue(27);
            double v = 0;
            if (!text.isEmpty() && platform::TryParseDouble(QStringView(text).trimmed(), v))
                strike = v;
        }
        const double distance = std::fabs(price - strike);
        if (!best || distance < bestDistance) {
            best = &record;
            bestDistance = distance;
        }
    }
    if (!best)
        return;
    const int row = int(m_rowKeys.indexOf(StrikeKey(*best)));
    const int strikeCol = m_list->getStrikeColIndex();
    m_list->grid()->setCurrentIndex(m_list->model()->index(row + 1, std::max(strikeCol, 0)));
    if (rowsTallerThanList())
        m_list->setTopRow(std::max(row - visibleRows() / 2 + 2, 2));
}

// --- the underlying row

void TMultiPriceOptionsFrame::dropUnderlying()
{
    if (TsubItem *u = m_underlyingItem.get())
        u->DeleteOnData(this, Key(kUnderlying));
    m_underlyingItem.reset();
    if (TsubItem *s = m_staticItem.get())
        s->DeleteOnData(this, Key(kStatic));
    m_staticItem.reset();
    m_list->underlyingItem = nullptr;
}

void TMultiPriceOptionsFrame::startUnderlyingRow()
{
    dropUnderlying();
    TsubMgr *mgr = TsubMgr::last();
    const MonthRecords *records = monthOf(m_monthFilter);
    if (!mgr || !records || records->empty())
        return;
    TsubItem *item = mgr->SymbolOfStatic(records->begin()->second.symbol);
    if (Imaged(item)) {
        resolveUnderlying(item);
        return;
    }
    m_staticItem = {item, mgr};
    item->AddOnData(this, [this](TsubItem *i) { staticData(i); }, Key(kStatic));
}

void TMultiPriceOptionsFrame::staticData(TsubItem *item)
{
    if (!Imaged(item))
        return;
    item->DeleteOnData(this, Key(kStatic));
    m_staticItem.reset();
    resolveUnderlying(item);
}

QString TMultiPriceOptionsFrame::futuresContract(TsubItem *staticItem) const
{
    const QString named = staticItem->getValue(26).trimmed();
    if (!named.isEmpty())
        return named;
    if (m_futures.isEmpty())
        return QString();
    QDate date = QDate::fromString(m_monthCombo->currentText() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    QString candidate;
    for (int i = 0; i < m_futures.size(); ++i) {
        candidate = m_symbol + GetMonthCode(date.month()) + QString::number(date.year() % 10);
        if (m_futures.contains(candidate))
            break;
        date = date.addMonths(1);
    }
    return candidate;
}

QString TMultiPriceOptionsFrame::stockOf(const QString &underlyer) const
{
    for (const QString &line : OptionsMapString) {
        const int eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != underlyer)
            continue;
        const QString value = line.mid(eq + 1);
        const int comma = value.indexOf(u',');
        return (comma >= 0 ? value.left(comma) : value).trimmed();
    }
    return QString();
}

void TMultiPriceOptionsFrame::resolveUnderlying(TsubItem *staticItem)
{
    bool ok = false;
    int type = staticItem->getValue(28).trimmed().toInt(&ok);
    if (!ok)
        type = 0;
    QString contract;
    if (type == 1 || type == 2)
        contract = futuresContract(staticItem);
    else if (type == 6 || type == 7)
        contract = stockOf(m_symbolCombo->currentText().trimmed());
    TsubMgr *mgr = TsubMgr::last();
    if (contract.isEmpty() || !mgr) {
        m_list->clearRowCells(1, 0, m_cols.getCount() - 1);
        m_list->underlyingItem = nullptr;
        return;
    }
    m_underlyingSymbol = contract;
    TsubItem *item = mgr->symbolOf(contract);
    m_underlyingItem = {item, mgr};
    m_list->underlyingItem = item;
    if (item->State == 1)
        underlyingData(item);
    item->AddOnData(this, [this](TsubItem *i) { underlyingData(i); }, Key(kUnderlying));
}

void TMultiPriceOptionsFrame::underlyingData(TsubItem *item)
{
    if (item->Key().compare(m_underlyingSymbol, Qt::CaseInsensitive) != 0 || item->State != 1)
        return;
    m_list->drawUnderlyingRow(item);
    if (m_scrollPending)
        priceScroll(item);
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
    m_list->BuyColor = m_buyColor;
    m_list->SellColor = m_sellColor;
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
            width += std::min(grid->columnWidth(c), grid->columnViewportPosition(c) + grid->columnWidth(c)) + 1;
        }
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
    TsubItem *item = m_list->selectedOptionItem();
    return item ? item->Key() : QString();
}

void TMultiPriceOptionsFrame::sendOrder()
{
    TsubItem *item = m_list->selectedOptionItem();
    if (!TOptionOrderServers::Exists() || !item)
        return;
    double volatility = item->getDoubleValue(171);
    if (volatility < 0)
        volatility = 0;
    TOptionOrderServers::Send(item->Key(), volatility, 1);
}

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
        depth->setSymbol(r.symbol);
        // As large as its grid and the ticker above it.
        const int ticker = depth->tickerVisible() ? depth->gridTicker()->fullHeight() : 0;
        depth->resize(depth->grid()->fullWidth() + 2, depth->grid()->fullHeight() + ticker + 10);
        pane = depth;
    }
    // Floats on its own, owned by this pane.
    pane->move(100, 100);
    pane->show();
    return pane;
}
