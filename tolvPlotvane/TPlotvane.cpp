/*
 * Builds the frame around a stock chart: a bar for symbol, chart type, date range and tools above
 * two pages, the chart and its settings. User picks and the public setters share the same
 * handlers, and the sender argument tells them apart, so that setters can be combined before one
 * plot. Refresh leads to the plot: it settles the symbol's price attributes, pushes the settings
 * page if m_configLoaded is false, works out the period and calls Plot. If the symbol's item isn't
 * ready, it leaves a one-shot callback and returns; that callback queues another Refresh.
 */
#include "tolvPlotvane/TPlotvane.h"

#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/MessageSeam.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TChartSettingValues.h"
#include "tolvPlotvane/TCustomStockChart.h"
#include "tolvPlotvane/TPlotvaneChartControl.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <exception>

namespace {

TPlotvaneChartFactory &Factory()
{
    static TPlotvaneChartFactory factory;
    return factory;
}

TPlotvane::TFileChooser &FileChooser()
{
    static TPlotvane::TFileChooser chooser;
    return chooser;
}

// True for text that toLongLong can parse; empty text and numbers beyond 64 bits give false. The
// symbol box uses it to pad short codes, GetTradingRange to keep numeric symbols out of the prefix
// lookup.
bool IsWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

// Returns the factory it replaces, so a caller can put it back. Frames consult it in their
// constructor, so existing ones keep their chart.
TPlotvaneChartFactory SetPlotvaneChartFactory(TPlotvaneChartFactory factory)
{
    TPlotvaneChartFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

TPlotvaneChartFactory PlotvaneChartFactory() { return Factory(); }

// The chooser is looked up at each click on Export, so a new one also serves existing frames; an
// empty one brings back the standard file dialog.
TPlotvane::TFileChooser TPlotvane::SetExportFileChooser(TFileChooser chooser)
{
    TFileChooser old = std::move(FileChooser());
    FileChooser() = std::move(chooser);
    return old;
}

// Creation ----------------------------------------------------------------------

TPlotvane::TPlotvane(QWidget *owner) : QWidget(owner)
{
    // -1 marks a slot without a chart type. It has to be in place before AddChartType fills slots
    // below, since ResetRes and cbChartTypeChange test for it.
    m_itemTypes.fill(-1);
    setMinimumSize(326, 199);
    // The process-wide date format stays the host's: the chart formats its
    // own dates with explicit patterns.
    SetErrorLogName(QStringLiteral("error.log"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildTopBar();
    outer->addWidget(panelSymbol);

    pcMain = new QTabWidget(this);
    pcMain->tabBar()->hide();
    pcMain->setDocumentMode(true);
    tabChart = new QWidget;
    auto *chartLayout = new QVBoxLayout(tabChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    tabEdit = new QWidget;
    pcMain->addTab(tabChart, tr("Chart"));
    pcMain->addTab(tabEdit, tr("Edit Chart"));
    outer->addWidget(pcMain, 1);
    buildSettingsPage();

    // An installed factory may hand back null, and the frame then comes up without a chart; Loader
    // returns null in that case and its users have to test for it.
    m_chart = Factory() ? Factory()(tabChart) : std::make_unique<TPlotvaneChartControl>(tabChart);
    if (m_chart) {
        if (QWidget *w = m_chart->Widget()) {
            chartLayout->addWidget(w);
            w->installEventFilter(this);
        }
        m_chart->OnDataLoadStart = [this] { DataLoadStartHandler(); };
        m_chart->OnDataLoadCompleted = [this] { DataLoadCompleteHandler(); };
    }

    cbSymbol->installEventFilter(this);
    if (cbSymbol->lineEdit())
        cbSymbol->lineEdit()->installEventFilter(this);
    m_custItv = 1;
    edtChartPeriod->setValue(1);
    m_candleFill = false;
    ckbCandleStyleClick();

    for (int t = ctWeekly; t <= ctCustomize; ++t)
        AddChartType(TChartType(t));
    ckbChartPeriod->setEnabled(true);
    cbChartType->setCurrentIndex(0);
    // With this as sender the handler fills the date ranges and sets the selection but doesn't
    // plot; the Refresh below does.
    cbChartTypeChange(this);

    pcMain->setCurrentWidget(tabChart);
    cbHLCStyle->setCurrentIndex(2);
    Refresh(false);
    // From here on cbChartTypeChange also pushes the settings page; during construction that is
    // held back.
    m_created = true;
}

TPlotvane::~TPlotvane()
{
    // Every item the one-shot callback was left on forgets it, so that no
    // price update reaches a frame that is gone.
    if (m_subMgr) {
        for (const QString &symbol : std::as_const(m_watchedSymbols))
            if (TsubItem *item = m_subMgr->FindItem(symbol))
                item->DeleteAllOnData(this);
    }
    // The chart goes before the widgets it may reference.
    if (m_chart && m_chart->Widget())
        m_chart->Widget()->removeEventFilter(this);
    m_chart.reset();
}

void TPlotvane::buildTopBar()
{
    panelSymbol = new QWidget(this);
    auto *bar = new QHBoxLayout(panelSymbol);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);

    cbSymbol = new TColorCombobox(panelSymbol);
    cbSymbol->setEditable(true);
    cbSymbol->setInsertPolicy(QComboBox::NoInsert);
    cbSymbol->lineEdit()->setMaxLength(12);
    QFont f(QStringLiteral("Arial"), 16);
    f.setBold(true);
    cbSymbol->setFont(f);
    cbSymbol->setMinimumWidth(110);
    // textEdited is sent for typing but not for setText, so the slot doesn't call itself. setText
    // moves the cursor to the end, hence the saved position, which matters when typing in the
    // middle.
    connect(cbSymbol->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = cbSymbol->lineEdit()->cursorPosition();
            cbSymbol->lineEdit()->setText(upper);
            cbSymbol->lineEdit()->setCursorPosition(pos);
        }
    });
    bar->addWidget(cbSymbol);

    cbChartType = new TColorCombobox(panelSymbol);
    cbDateRange = new TColorCombobox(panelSymbol);
    // The faces are white whatever the palette says; the drop-down buttons go
    // with them (an unset palette would leave them black on black).
    for (TColorCombobox *box : {cbSymbol, cbChartType, cbDateRange}) {
        box->SetColor(platform::clWhite);
        box->SetFontColor(platform::clBlack);
        box->SetButtonColor(TColorCombobox::StandardButtonColor);
        box->SetArrowColor(TColorCombobox::StandardArrowColor);
    }
    bar->addWidget(cbChartType);
    bar->addWidget(cbDateRange);
    // activated is sent for a user's pick, not for setCurrentIndex, so code that sets an index has
    // to call the handler itself. Passing the box as sender is what makes the handler refresh.
    connect(cbChartType, &QComboBox::activated, this, [this](int) { cbChartTypeChange(cbChartType); });
    connect(cbDateRange, &QComboBox::activated, this, [this](int) { cbDateRangeChange(cbDateRange); });

    toolGroup = new QButtonGroup(this);
    toolGroup->setExclusive(true);
    struct Tool {
        TColorButton **button;
        const char *hint;
        const char *caption;
    };
    // Paired by position with modes below, so a new tool needs an entry in both. The two orders
    // differ at the end: Zoom takes id 8 and the time-zone tool id 7.
    const Tool tools[] = {
        {&btnNormal, QT_TR_NOOP("Normal"), "\u2196"},
        {&btnCross, QT_TR_NOOP("Point Reference"), "+"},
        {&btnLineDrawing, QT_TR_NOOP("Draw Line"), "/"},
        {&btnLineCopying, QT_TR_NOOP("Copy Line"), "//"},
        {&btnFibonacci, QT_TR_NOOP("Fibonacci"), "F"},
        {&btnGannAngles, QT_TR_NOOP("Gann Angles"), "G"},
        {&btnEraseLine, QT_TR_NOOP("Object Eraser"), "E"},
        {&btnZoom, QT_TR_NOOP("Zoom"), "Z"},
        {&btnFibTimeZone, QT_TR_NOOP("Fibnacci time zones"), "T"},
    };
    // Ids are the chart's interaction modes.
    const int modes[] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    int i = 0;
    for (const Tool &t : tools) {
        auto *b = new TColorButton(panelSymbol);
        b->setCheckable(true);
        b->setText(QString::fromUtf8(t.caption));
        b->setToolTip(tr(t.hint));
        b->setObjectName(QString::fromUtf8(t.hint));
        toolGroup->addButton(b, modes[i++]);
        bar->addWidget(b);
        *t.button = b;
    }
    btnNormal->setChecked(true);
    connect(toolGroup, &QButtonGroup::idClicked, this, &TPlotvane::toolClicked);

    btnExport = new TjyxButton(panelSymbol);
    btnExport->setText(tr("Export"));
    connect(btnExport, &QPushButton::clicked, this, &TPlotvane::ExportButtonClick);
    bar->addWidget(btnExport);

    btnEdit = new TColorButton(panelSymbol);
    btnEdit->setCheckable(true);
    btnEdit->setText(tr("Edit"));
    connect(btnEdit, &QToolButton::clicked, this, [this] { btnEditClick(btnEdit); });
    bar->addWidget(btnEdit);
    bar->addStretch(1);
}

void TPlotvane::toolClicked(int id)
{
    if (m_chart)
        m_chart->SetInteractionMode(id);
}

// Language ------------------------------------------------------------------------

void TPlotvane::ResetRes()
{
    // Only the texts change: the items keep their types and the selection.
    for (int i = 0; i < cbChartType->count() && i < ChartTypeCount; ++i)
        if (m_itemTypes[i] >= 0)
            cbChartType->setItemText(i, ChartTypeText(TChartType(m_itemTypes[i])));
    if (m_chartType != ctNone) {
        const TDateRangeOffer offer = DateRangeOfferOf(m_chartType);
        for (int i = 0; i < cbDateRange->count() && i < offer.Count(); ++i)
            cbDateRange->setItemText(i, DateRangeText(TDateRange(offer.First + i)));
    }
}

void TPlotvane::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Download settings ---------------------------------------------------------------

TChartLoader *TPlotvane::Loader() const { return m_chart ? &m_chart->Loader() : nullptr; }

// The download settings live in the chart's loader. Without a chart the setters do nothing and the
// getters return an empty string or 0.
void TPlotvane::SetURL(const QString &urls) { if (TChartLoader *l = Loader()) l->SetDataURL(urls); }
QString TPlotvane::DataURL() const { return Loader() ? Loader()->DataURL() : QString(); }
void TPlotvane::SetUrlTimeout(unsigned ms) { if (TChartLoader *l = Loader()) l->SetDataUrlTimeout(ms); }
unsigned TPlotvane::DataUrlTimeout() const { return Loader() ? Loader()->DataUrlTimeout() : 0; }
void TPlotvane::SetProxy(const QString &host) { if (TChartLoader *l = Loader()) l->SetProxy(host); }
void TPlotvane::SetProxyPort(const QString &port) { if (TChartLoader *l = Loader()) l->SetProxyPort(port); }
void TPlotvane::SetProxyUser(const QString &user) { if (TChartLoader *l = Loader()) l->SetProxyUser(user); }
void TPlotvane::SetProxyPwd(const QString &password) { if (TChartLoader *l = Loader()) l->SetProxyPwd(password); }
QString TPlotvane::Proxy() const { return Loader() ? Loader()->Proxy() : QString(); }
QString TPlotvane::ProxyPort() const { return Loader() ? Loader()->ProxyPort() : QString(); }
QString TPlotvane::ProxyUser() const { return Loader() ? Loader()->ProxyUser() : QString(); }
QString TPlotvane::ProxyPassword() const { return Loader() ? Loader()->ProxyPassword() : QString(); }

void TPlotvane::SetSubMgr(TsubMgr *mgr)
{
    m_subMgr = mgr;
    if (TChartLoader *l = Loader())
        l->SetSubMgr(mgr);
}

TsubMgr *TPlotvane::GetSubMgr() const { return m_subMgr.data(); }
void TPlotvane::SetRealTimeDrawing(bool on) { if (TChartLoader *l = Loader()) l->SetRealTimeDrawing(on); }
bool TPlotvane::GetRealTimeDrawing() const { return Loader() && Loader()->GetRealTimeDrawing(); }
void TPlotvane::SetRealTimeDrawInterval(int ms) { if (m_chart) m_chart->SetRealTimeDrawInterval(ms); }
int TPlotvane::GetRealTimeDrawInterval() const { return m_chart ? m_chart->GetRealTimeDrawInterval() : 0; }
void TPlotvane::SetLogFilename(const QString &name) { SetErrorLogName(name); }
QString TPlotvane::GetLogFilename() const { return ErrorLogName(); }

TCustomStockChart *TPlotvane::StockChart() const { return Loader() ? &Loader()->StockChart() : nullptr; }

QFont TPlotvane::TickFont() const
{
    TCustomStockChart *c = StockChart();
    return c ? c->Font : font();
}

void TPlotvane::SetTickFont(const QFont &f)
{
    if (TCustomStockChart *c = StockChart())
        c->Font = f;
}

QFont TPlotvane::TitleFont() const
{
    TCustomStockChart *c = StockChart();
    return c ? c->TitleFont : font();
}

void TPlotvane::SetTitleFont(const QFont &f)
{
    if (TCustomStockChart *c = StockChart())
        c->TitleFont = f;
}

void TPlotvane::SetBondPriceStyle(int style)
{
    m_bondPriceStyle = style;
    ::SetBondPriceStyle(style);
}

// Selections ----------------------------------------------------------------------

void TPlotvane::SetSymbol(const QString &symbol)
{
    // An empty symbol leaves the old one in place. Nothing is plotted here: callers follow up with
    // Refresh, which reads the text of the box, not m_symbol.
    if (symbol.isEmpty())
        return;
    QString s = symbol;
    if (TConvertSymbolMgr *map = TConvertSymbolMgr::SymbolMapCtrl())
        s = map->GetSymbol(s);
    m_symbol = s;
    cbSymbol->setEditText(s);
    // Focus goes only to a box that can take it. cbSymbolOnExit relies on this and disables the
    // box, so that the focus isn't pulled back.
    if (cbSymbol->isEnabled() && cbSymbol->isVisible())
        cbSymbol->setFocus();
}

// Searches m_itemTypes because the box may hold only some types, in the order they were added; a
// type it doesn't hold is ignored. The null sender keeps the handler from plotting, so a Refresh
// has to follow.
void TPlotvane::SetChartType(TChartType type)
{
    for (int i = 0; i < cbChartType->count() && i < ChartTypeCount; ++i) {
        if (m_itemTypes[i] == int(type)) {
            cbChartType->setCurrentIndex(i);
            cbChartTypeChange(nullptr);
            return;
        }
    }
}

// The box holds just the ranges of the current chart type, so the type has to be set first; a
// range outside the offer is ignored. If offer.First is 3, range 5 selects index 2.
void TPlotvane::SetDateRange(TDateRange range)
{
    const TDateRangeOffer offer = DateRangeOfferOf(m_chartType);
    if (m_chartType == ctNone || !offer.Offers(range))
        return;
    cbDateRange->setCurrentIndex(range - offer.First);
    cbDateRangeChange(nullptr);
}

// Zero and negative periods are ignored. Selecting ctCustomize overwrites the value with that of
// edtChartPeriod, so this call has to come after the type is chosen.
void TPlotvane::SetCustItv(int minutes)
{
    if (minutes > 0)
        m_custItv = minutes;
}

// Empties the box together with the two lists parallel to it. m_chartType and m_dateRange keep
// their values, and Refresh goes on using them until another type is selected.
void TPlotvane::ClearChartType()
{
    cbChartType->clear();
    cbDateRange->clear();
    m_chartTypeNames.clear();
    ckbChartPeriod->setEnabled(false);
    m_itemTypes.fill(-1);
}

// Keeps the box, m_itemTypes and m_chartTypeNames in step: item i has its type and stored name at
// index i. The range check comes first because type also indexes ChartTypeConst.
void TPlotvane::AddChartType(TChartType type)
{
    if (type < ctWeekly || type > ctCustomize)
        return;
    const int index = cbChartType->count();
    if (index >= ChartTypeCount)
        return;
    cbChartType->addItem(ChartTypeText(type));
    m_itemTypes[index] = type;
    m_chartTypeNames.append(ChartTypeConst[type]);
    if (type == ctCustomize)
        ckbChartPeriod->setEnabled(true);
}

QString TPlotvane::GetChartTypeStr() const
{
    if (m_chartType == ctCustomize)
        return QStringLiteral("%1 %2").arg(m_custItv).arg(MinIntervalText());
    return ChartTypeText(m_chartType);
}

// Item i stands for range offer.First + i, which the handlers rely on to turn an index back into a
// range. The wanted range is kept if the new type offers it, otherwise the type's default is
// taken.
void TPlotvane::fillDateRanges(TChartType type, TDateRange wanted)
{
    const TDateRangeOffer offer = DateRangeOfferOf(type);
    const QSignalBlocker block(cbDateRange);
    cbDateRange->clear();
    for (int r = offer.First; r <= offer.Last; ++r)
        cbDateRange->addItem(DateRangeText(TDateRange(r)));
    const TDateRange chosen = offer.Offers(wanted) ? wanted : offer.Default;
    cbDateRange->setCurrentIndex(chosen - offer.First);
}

void TPlotvane::cbChartTypeChange(QObject *sender)
{
    const int index = cbChartType->currentIndex();
    if (index < 0)
        return;
    TChartType type = TChartType(index);
    if (index < ChartTypeCount && m_itemTypes[index] != -1)
        type = TChartType(m_itemTypes[index]);

    // The box still holds the old type's ranges, so the selected range has to be read before
    // m_chartType changes. If the old offer starts at 3 and index 2 is selected, wanted is 5; a
    // new offer starting at 4 then shows it at index 1.
    TDateRange wanted = drNone;
    if (cbDateRange->currentIndex() >= 0 && m_chartType != ctNone)
        wanted = TDateRange(DateRangeOfferOf(m_chartType).First + cbDateRange->currentIndex());
    fillDateRanges(type, wanted);

    m_chartType = type;
    // This branch doesn't plot. The period comes from the settings page, and btnEditClick plots
    // when that page is closed.
    if (type == ctCustomize) {
        m_custItv = edtChartPeriod->value();
        cbDateRangeChange(this);
        if (OnChartPropertyChange)
            OnChartPropertyChange(this);
        // Only a pick in the box opens the page, not a call from code; a ticked ckbChartPeriod
        // counts as a period already given.
        if (!btnEdit->isChecked() && sender == cbChartType && !ckbChartPeriod->isChecked()) {
            // The period has to be given first: take the user to it.
            btnEdit->setChecked(true);
            // setChecked sends no clicked signal, so the page switch is called directly.
            btnEditClick(btnEdit);
        }
        return;
    }
    cbDateRangeChange(this);
    if (OnChartPropertyChange)
        OnChartPropertyChange(this);
    if (m_created)
        ReloadChartConfig();
    if (sender == cbChartType)
        Refresh(false);
}

void TPlotvane::cbDateRangeChange(QObject *sender)
{
    if (m_chartType == ctNone || cbDateRange->currentIndex() < 0)
        return;
    // Reads the index through the current type's offer, so m_chartType must already match the
    // contents of the box.
    m_dateRange = TDateRange(DateRangeOfferOf(m_chartType).First + cbDateRange->currentIndex());
    if (sender == cbDateRange)
        Refresh(false);
}

QString TPlotvane::getFormData() const
{
    // The type is written by its ChartTypeConst name, which setFormData looks up, not by the text
    // shown. The date range is a position in the box and has a meaning only together with the
    // type.
    QStringList items;
    items << QStringLiteral("symbol=") + cbSymbol->currentText();
    items << QStringLiteral("ChartType=")
                 + (m_chartType >= ctWeekly && m_chartType <= ctCustomize ? QString(ChartTypeConst[m_chartType])
                                                                          : QString());
    items << QStringLiteral("DateRange=") + QString::number(cbDateRange->currentIndex());
    return platform::ToCommaText(items);
}

void TPlotvane::setFormData(const QString &data)
{
    QString symbol, type, range;
    for (const QString &item : platform::FromCommaText(data)) {
        // Splits at the first =, so a value may hold more of them: a=b=c gives a and b=c. Items
        // without = are skipped.
        const int eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = item.left(eq);
        const QString value = item.mid(eq + 1);
        if (name == QLatin1String("symbol"))
            symbol = value;
        else if (name == QLatin1String("ChartType"))
            type = value;
        else if (name == QLatin1String("DateRange"))
            range = value;
    }
    if (!symbol.isEmpty())
        SetSymbol(symbol);
    // m_chartTypeNames runs parallel to the box, so the position found is also the item's index.
    // The type goes first because it refills cbDateRange; without a known type the saved range is
    // ignored.
    const int typeIndex = type.isEmpty() ? -1 : int(m_chartTypeNames.indexOf(type));
    if (typeIndex >= 0) {
        cbChartType->setCurrentIndex(typeIndex);
        cbChartTypeChange(nullptr);
        bool ok = false;
        const int r = range.toInt(&ok);
        if (ok && r >= 0 && r < cbDateRange->count()) {
            cbDateRange->setCurrentIndex(r);
            cbDateRangeChange(nullptr);
        }
    }
    // The handlers above got a null sender, so this is the single plot for all three values.
    Refresh(false);
}

// Symbol box ------------------------------------------------------------------------

void TPlotvane::cbSymbolKeyPress(QObject *, QChar &key)
{
    if (key != QChar(13))
        return;
    QString text = cbSymbol->currentText().trimmed();
    if (!text.isEmpty()) {
        // Short numeric codes are padded to five digits: 700 becomes 00700, while 12345 and ABC
        // stay as typed.
        if (IsWholeNumber(text) && text.size() < 5)
            text = text.rightJustified(5, u'0');
        SetSymbol(text);
        Refresh(false);
        // Passes m_symbol, not text, because SetSymbol may have mapped it to another symbol.
        if (OnSymbolChange)
            OnSymbolChange(m_symbol);
    }
    // The cleared key tells eventFilter that the event is used up, even when the box was empty.
    key = QChar(0);
}

void TPlotvane::cbSymbolOnExit()
{
    // Disabling the box can move the focus and so lead back here; the flag stops a second commit.
    if (m_inSymbolExit)
        return;
    m_inSymbolExit = true;
    cbSymbol->setEnabled(false);
    QChar key(13);
    cbSymbolKeyPress(cbSymbol, key);
    cbSymbol->setEnabled(true);
    m_inSymbolExit = false;
}

bool TPlotvane::eventFilter(QObject *watched, QEvent *event)
{
    const bool symbolBox = watched == cbSymbol || (cbSymbol && watched == cbSymbol->lineEdit());
    if (symbolBox && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            QChar key(13);
            cbSymbolKeyPress(cbSymbol, key);
            return key.isNull();
        }
    }
    if (watched == cbSymbol->lineEdit() && event->type() == QEvent::FocusOut) {
        auto *fe = static_cast<QFocusEvent *>(event);
        if (fe->reason() != Qt::PopupFocusReason)
            cbSymbolOnExit();
    }
    // The wheel over the chart reaches the chart while the chart page shows.
    if (m_chart && watched == m_chart->Widget() && event->type() == QEvent::Wheel && !btnEdit->isChecked()) {
        m_chart->MouseWheel(static_cast<QWheelEvent *>(event));
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Settings page switching ------------------------------------------------------------

void TPlotvane::btnEditClick(QObject *)
{
    const bool editing = btnEdit->isChecked();
    if (OnChartEdit)
        OnChartEdit(this, editing);
    if (editing) {
        pcMain->setCurrentWidget(tabEdit);
        // The page can be edited from now on, so what the loader holds counts as stale; a Refresh
        // in the meantime pushes the page's values again.
        m_configLoaded = false;
        if (m_chartType == ctCustomize)
            pcEditChart->setCurrentIndex(0);
        return;
    }
    pcMain->setCurrentWidget(tabChart);
    // The period on the page has to be in m_custItv before Refresh passes it to the loader.
    if (m_chartType == ctCustomize)
        SetCustItv(edtChartPeriod->value());
    ReloadChartConfig();
    Refresh(false);
}

void TPlotvane::ckbChartPeriodClick()
{
    // std::find returns the end when no item is custom, and hasCustom is then false. With the
    // custom type added third, the position is 2.
    const int customItem = int(std::find(m_itemTypes.begin(), m_itemTypes.end(), int(ctCustomize)) - m_itemTypes.begin());
    const bool hasCustom = customItem < ChartTypeCount && customItem < cbChartType->count();
    if (ckbChartPeriod->isChecked()) {
        if (hasCustom && cbChartType->currentIndex() != customItem) {
            cbChartType->setCurrentIndex(customItem);
            cbChartTypeChange(nullptr);
        }
        edtChartPeriod->setEnabled(true);
        return;
    }
    // Unticking goes back to the first item. If the custom type is itself the first, there is
    // nothing to go back to and the selection stays.
    if (hasCustom && cbChartType->currentIndex() == customItem && customItem > 0) {
        cbChartType->setCurrentIndex(0);
        cbChartTypeChange(nullptr);
    }
    edtChartPeriod->setEnabled(false);
}

void TPlotvane::ckbExtendedLengthClick()
{
    if (m_chart)
        m_chart->SetExtendedLength(ckbExtendedLength->isChecked());
}

void TPlotvane::ckbCandleStyleClick()
{
    const bool on = ckbCandleStyle->isChecked();
    rbPositive->setEnabled(on);
    rbNegative->setEnabled(on);
    m_candleFill = on;
}

void TPlotvane::ckbSessionClick(int index)
{
    if (index < 0 || index > 2)
        return;
    const bool on = ckbSession[index]->isChecked();
    dtpOpen[index]->setEnabled(on);
    dtpClose[index]->setEnabled(on);
}

void TPlotvane::edtChartPeriodExit()
{
    // Empty text and text of four or more characters fall back to 1: 999 is kept, 1440 becomes 1.
    const QString text = edtChartPeriod->cleanText().trimmed();
    if (text.isEmpty() || text.size() >= 4)
        edtChartPeriod->setValue(1);
}

void TPlotvane::DataLoadStartHandler()
{
    // Locks the selections until DataLoadCompleteHandler, so the user can't change them during a
    // load. Both handlers have to name the same controls, or one stays disabled.
    cbSymbol->setEnabled(false);
    cbChartType->setEnabled(false);
    cbDateRange->setEnabled(false);
    btnEdit->setEnabled(false);
}

void TPlotvane::DataLoadCompleteHandler()
{
    cbSymbol->setEnabled(true);
    cbChartType->setEnabled(true);
    cbDateRange->setEnabled(true);
    btnEdit->setEnabled(true);
    if (cbSymbol->lineEdit())
        cbSymbol->lineEdit()->selectAll();
}

// Sessions and period ------------------------------------------------------------------

void TPlotvane::SetTradingSessions(const QString &prefix, std::vector<TExtraSession *> *list)
{
    // Keeps the caller's pointer, not a copy, and GetTradingRange reads the list at each call, so
    // the list has to outlive its use here.
    m_extraSessions.emplace(prefix, list);
}

std::vector<TExtraSession *> *TPlotvane::GetTradingSessions(const QString &prefix) const
{
    const auto it = m_extraSessions.find(prefix);
    return it == m_extraSessions.end() ? nullptr : it->second;
}

bool TPlotvane::GetTradingRange(const QString &symbol, double &startOffset, double &endOffset, bool apply)
{
    // A blank symbol leaves the offsets and the loader untouched; past this point both offsets are
    // set, at least to 0.
    if (symbol.trimmed().isEmpty())
        return false;
    startOffset = 0;
    endOffset = 0;
    TChartLoader *loader = Loader();
    if (!IsWholeNumber(symbol)) {
        // The first three characters are the key, so ABCD uses the list registered under ABC.
        if (std::vector<TExtraSession *> *list = GetTradingSessions(symbol.left(3))) {
            std::vector<TTradingSession> sessions;
            ExtraSessionRange(*list, PlotvaneNowValue(), startOffset, endOffset, sessions);
            if (apply && loader) {
                loader->ClearTradingSession();
                for (size_t i = 0; i < sessions.size(); ++i) {
                    loader->SetTradingSession(int(i), sessions[i]);
                    loader->AddTradingSession(sessions[i].OpenTime, sessions[i].CloseTime);
                }
            }
            return true;
        }
    }
    // Without extra sessions for the symbol the page's own go into the loader, whether or not
    // apply is set. The false result tells Refresh to leave the period as it is.
    if (loader)
        ApplyPageSessions(*loader, PageValues());
    return false;
}

void TPlotvane::ReloadChartConfig()
{
    if (TChartLoader *loader = Loader()) {
        // The offsets s and e are dropped: what counts in the callback is that GetTradingRange
        // puts the symbol's sessions into the loader and reports whether it found extra ones.
        const QString symbol = cbSymbol->currentText();
        ::ReloadChartConfig(*loader, PageValues(), m_chartType, [this, symbol] {
            double s = 0, e = 0;
            return GetTradingRange(symbol, s, e, true);
        });
    }
    m_configLoaded = true;
}

void TPlotvane::takePriceItem(TsubItem *item)
{
    bool ok = false;
    const double ratio = item->getValue(1504).toDouble(&ok);
    if (ok && std::isfinite(ratio))
        Loader()->SetPrcDisplayRatio(ratio);
    const tolvPriceAttributes attrs{item->Key(), [item](int id) { return item->getValue(id); }};
    Loader()->SetDenominator(GetDenominator(&attrs, DefPriceDenominator));
}

void TPlotvane::watchItem(TsubItem *item)
{
    // Removing before adding keeps a single registration, however often Refresh waits for the same
    // item. The key is noted so that the destructor can find the item again.
    item->DeleteOnData(this, &TPlotvane::HandleSubscrbSymbolUpdate);
    item->AddOnData(this, &TPlotvane::HandleSubscrbSymbolUpdate);
    const QString key = item->Key();
    if (!m_watchedSymbols.contains(key))
        m_watchedSymbols.append(key);
}

void TPlotvane::Refresh(bool reload)
{
    try {
        if (OnChartPropertyChange)
            OnChartPropertyChange(this);
        TChartLoader *loader = Loader();
        if (!loader)
            return;
        const QString boxText = cbSymbol->currentText();
        // A new selection drops the last symbol's ratio and denominator before looking for its
        // own. HandleSubscrbSymbolUpdate passes true because it has already taken them; resetting
        // here would lose them.
        if (!reload && m_subMgr) {
            loader->SetPrcDisplayRatio(1.0);
            loader->SetDenominator(-1);
            if (!boxText.isEmpty()) {
                TsubItem *item = m_subMgr->symbolOf(boxText);
                // Items in state 1 or 3 give their price attributes at once; in another state the
                // item is watched instead.
                if (item && (item->State == 1 || item->State == 3)) {
                    takePriceItem(item);
                } else if (item) {
                    // Plot once the item's image has come.
                    watchItem(item);
                    // The loader's symbol and type stay as they were until the callback comes.
                    // When symbolOf finds no item, the code goes on with the defaults set above.
                    return;
                }
            }
        }
        loader->Symbol = boxText;
        loader->ChartType = m_chartType;
        loader->CustItv = m_custItv;

        // The overnight rule reads the sessions of the page being pushed, so
        // the page goes into the loader before the period is worked out.
        if (!m_configLoaded)
            ReloadChartConfig();
        const TCustomStockChart &chart = loader->StockChart();
        const TOvernightSpan overnight{chart.HasOvernightRange(), chart.OvernightEnd(), chart.EarliestSessionStart()};
        TChartPeriod period = ChartPeriodOf(m_dateRange, PlotvaneNowValue(), overnight, loader->StartDate);
        double s = 0, e = 0;
        // The start is shifted by s, while the end loses its fraction before e is added. With s
        // 0.25 and e 0.75, a start of 100.0 becomes 100.25 and an end of 105.6 becomes 105.75.
        if (GetTradingRange(boxText, s, e, true)) {
            period.StartDate += s;
            period.EndDate = std::floor(period.EndDate) + e;
        }
        loader->StartDate = period.StartDate;
        loader->EndDate = period.EndDate;
        m_chart->Plot();
    } catch (const std::exception &ex) {
        // The exception stops here and is only logged; the loader keeps what was set before the
        // throw.
        AppendToErrorLog(QStringLiteral("Load data Exception : %1\r\n\r\n").arg(QString::fromUtf8(ex.what())));
    }
}

void TPlotvane::HandleSubscrbSymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    // Comes before the chart test, so that the item drops the callback even when there is nothing
    // to plot.
    item->DeleteOnData(this, &TPlotvane::HandleSubscrbSymbolUpdate);
    m_watchedSymbols.removeAll(item->Key());
    if (!m_chart)
        return;
    // Refresh(true) doesn't look at the item again, so its attributes have to be taken here. In
    // another state the plot goes ahead with the values already in the loader.
    if (item->State == 1 || item->State == 3)
        takePriceItem(item);
    // Out of the item's dispatch: the plot may take the event loop.
    QPointer<TPlotvane> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->Refresh(true); }, Qt::QueuedConnection);
}

// Export ----------------------------------------------------------------------------------

bool TPlotvane::DoExportData(const QString &fileName)
{
    // An empty name is replaced by ChartData_, the current day as six digits and .csv.
    // ExportButtonClick drops empty names, so this serves direct callers.
    QString name = fileName;
    if (name.isEmpty())
        name = QStringLiteral("ChartData_") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))
               + QStringLiteral(".csv");
    TCustomStockChart *c = StockChart();
    // Each link of this chain may be missing, and the result is then false without a message; only
    // a failed write brings up the error box.
    TStockSeries *master = c ? c->MasterSeries() : nullptr;
    TStockData *data = master ? master->Data() : nullptr;
    if (!data)
        return false;
    QString reason;
    if (data->DoExportData(name, &reason))
        return true;
    platform::MessageRequest request;
    request.caption = tr("Export");
    request.text = tr("The chart data could not be written to %1.").arg(name)
                   + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason);
    request.type = platform::MsgDlgType::Error;
    request.buttons = platform::mbOK;
    request.parent = this;
    platform::ShowMessageRequest(request);
    return false;
}

void TPlotvane::ExportButtonClick()
{
    QString name;
    // An installed chooser replaces the dialog; an empty name from either means that nothing is
    // exported.
    if (FileChooser()) {
        name = FileChooser()(this);
    } else {
        QFileDialog dialog(this, tr("Export"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setNameFilters({tr("Export Files(*.csv)"), tr("All Files (*)")});
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().first();
    }
    if (!name.isEmpty())
        DoExportData(name);
}
