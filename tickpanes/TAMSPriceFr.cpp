/*
 * Turns the attributes of a subscribed feed item into the texts of the grids, the name line, the
 * link boxes and the free lines. setSymbol moves the subscription to the new item, and each data
 * callback runs ProcessQuote, which refills the page as a whole instead of patching single cells.
 * A tick-size table that is not cached yet gets a subscription of its own, and its arrival runs
 * ProcessQuote again. Items belong to their manager, so each item pointer is kept beside a
 * QPointer to that manager and counts as valid only while the QPointer is set.
 */
#include "tickpanes/TAMSPriceFr.h"

#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "platform/CommaText.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/AMSTickSizeCache.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/QuoteLookups.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TTradeInfoManager.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TdetailFr.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using platform::TColor;

namespace {

constexpr TColor kRed = platform::clRed;

QColor Q(TColor c) { return platform::ToQColor(c); }

// A font's size as a magnitude: points, or its pixel height.
qreal FontSize(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

// The size is held at 1 or more because Qt rejects point sizes of zero or less, and callers add a
// difference that can be negative.
QFont ArialBold(qreal size)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSizeF(std::max<qreal>(1, size));
    return f;
}

} // namespace

// --- construction -----------------------------------------------------------

TAMSPriceFr::TAMSPriceFr(QWidget *parent, TAMSPriceMode mode) : QFrame(parent), m_mode(mode)
{
    InstallQuoteLookups();
    TAMSTickSizeCache::GetInstance();
    BuildControls();
    // The designed colours of the grids' cells.
    m_labelColor = platform::RGB(136, 152, 255);
    m_labelTextColor = platform::clWhite;
    m_buyColor = platform::RGB(220, 220, 235);
    m_buyLabelColor = platform::RGB(136, 152, 255);
    m_buyTextColor = platform::clNavy;
    m_sellColor = platform::RGB(235, 220, 220);
    m_sellLabelColor = platform::RGB(255, 128, 128);
    m_sellTextColor = platform::clRed;
    // Taken before ApplyLayout, which measures every later font change against this size.
    m_baseFontSize = FontSize(m_right->font());
    m_leftCaptionFont = m_left->font();
    m_leftRow6Font = m_left->font();
    m_leftRow6Font.setBold(true);
    m_queueColFonts.fill(m_queue->font());
    ApplyLayout();
}

// The work is done here because the members go before the QWidget base deletes the child widgets.
// The grids outlive the members for a moment and must no longer hold callbacks into the page. A
// detail window closed earlier has deleted itself, which leaves the QPointer null and the delete
// without effect.
TAMSPriceFr::~TAMSPriceFr()
{
    // The detail list borrows a column list of ours.
    delete m_detailWindow.data();
    // Hosts register the page with the trade ticker store's notifier with
    // the page as the custom value.
    TCustomNotifier::GetInstance()->RemoveCallback(this);
    for (TStringAlignGrid *g : {m_left, m_right, m_queue})
        g->removeCallbacks(this);
    // With its manager gone the item is gone too, so there is nothing to unsubscribe from.
    if (m_item && m_itemMgr)
        m_item->DeleteAllOnData(this);
    DropSpreadItem();
}

void TAMSPriceFr::BuildControls()
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_topPanel = new QWidget(this);
    m_topPanel->setFixedHeight(23);
    m_symbolEdit = new TColorEdit(m_topPanel);
    m_symbolEdit->setGeometry(1, 1, 80, 21);
    m_symbolEdit->installEventFilter(this);
    m_nameLabel = new QLabel(m_topPanel);
    m_nameLabel->setGeometry(86, 4, 280, 16);
    m_warrantBox = new TColorCombobox(m_topPanel);
    m_relatedBox = new TColorCombobox(m_topPanel);
    m_providerBox = new TColorCombobox(m_topPanel);
    // An editable box can show a caption that is not one of its items, which FillLinks uses; the
    // read-only line edit keeps the user from typing over it.
    for (TColorCombobox *box : {m_warrantBox, m_relatedBox, m_providerBox}) {
        box->setEditable(true);
        box->lineEdit()->setReadOnly(true);
        box->resize(89, 21);
        box->hide();
    }
    m_providerBox->move(368, 0);
    // activated is raised by a user's choice and not by setCurrentIndex, so refilling the boxes
    // never changes the symbol.
    connect(m_warrantBox, &QComboBox::activated, this, [this](int i) { ChooseLinked(m_warrantBox, i); });
    connect(m_relatedBox, &QComboBox::activated, this, [this](int i) { ChooseLinked(m_relatedBox, i); });
    outer->addWidget(m_topPanel);

    m_middlePanel = new QWidget(this);
    auto *middle = new QHBoxLayout(m_middlePanel);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_left = new TStringAlignGrid(m_middlePanel);
    m_right = new TStringAlignGrid(m_middlePanel);
    m_queue = new TStringAlignGrid(m_middlePanel);
    m_left->setColCount(2);
    m_right->setColCount(4);
    m_queue->setColCount(8);
    m_queue->setFixedRows(1);
    for (TStringAlignGrid *g : {m_left, m_right, m_queue}) {
        g->setFrameShape(QFrame::NoFrame);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    middle->addWidget(m_left);
    middle->addWidget(m_right);
    // The stretch factor gives the queue the width that the other two grids leave over.
    middle->addWidget(m_queue, 1);
    for (TStringAlignGrid *g : {m_left, m_right}) {
        g->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setShowGrid(true);
        g->onMouseDown(this, [this](TGridCellEvent *e) { CellPressed(e->grid, e->col, e->row); });
        // Exactly one gesture counts as a click: the left button's release normally, or its double
        // click when m_doubleClickCopy is set. Both handlers test the flag when the event comes,
        // so it can change at any time.
        g->onMouseUp(this, [this](TGridCellEvent *e) {
            if (!m_doubleClickCopy && e->button == Qt::LeftButton)
                CellClicked(e->grid, e->col, e->row, e->pos);
        });
        g->onDoubleClick(this, [this](TGridCellEvent *e) {
            if (m_doubleClickCopy && e->button == Qt::LeftButton)
                CellClicked(e->grid, e->col, e->row, e->pos);
        });
    }
    m_queue->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(m_middlePanel, 1);

    m_bottomPanel = new QWidget(this);
    auto *bottom = new QVBoxLayout(m_bottomPanel);
    bottom->setContentsMargins(2, 1, 2, 1);
    bottom->setSpacing(0);
    m_freeLabel1 = new QLabel(m_bottomPanel);
    m_freeLabel2 = new QLabel(m_bottomPanel);
    bottom->addWidget(m_freeLabel1);
    bottom->addWidget(m_freeLabel2);
    outer->addWidget(m_bottomPanel);

    m_menu = new QMenu(this);
    // The actions start without text; RetranslateMenu supplies it here and again after a language
    // change.
    m_fontAction = m_menu->addAction(QString(), this, &TAMSPriceFr::ChooseFont);
    m_fontAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // A shortcut of this context works from the widgets that own the action, so the action is
    // added to the frame as well as to the menu. It then fires with the focus anywhere inside this
    // page, and two pages in one window do not compete for it.
    m_fontAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_fontAction);
    m_detailAction = m_menu->addAction(QString(), this, &TAMSPriceFr::ShowDetail);
    m_detailAction->setEnabled(false);
    m_detailAction->setVisible(false);
    m_brokerNameAction = m_menu->addAction(QString());
    m_brokerNameAction->setCheckable(true);
    connect(m_brokerNameAction, &QAction::triggered, this, [this](bool on) { setShowBrokerName(on); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(mapToGlobal(p)); });
    for (TStringAlignGrid *g : {m_left, m_right, m_queue}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { m_menu->popup(g->mapToGlobal(p)); });
    }
    RetranslateMenu();
}

void TAMSPriceFr::RetranslateMenu()
{
    m_fontAction->setText(tr("Font..."));
    m_detailAction->setText(tr("Detail"));
    m_brokerNameAction->setText(tr("Show Broker Name"));
}

void TAMSPriceFr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateMenu();
        // Rewrites the designed captions and, through setSymbol, the texts that depend on the
        // quote.
        ApplyLayout();
    }
    QFrame::changeEvent(event);
}

// --- layout -----------------------------------------------------------------

void TAMSPriceFr::setAMSPriceMode(TAMSPriceMode mode)
{
    m_mode = mode;
    ApplyLayout();
}

// Rebuilds the page for the current mode. It ends by setting the current symbol again, so a change
// of mode or language also renews the subscription and raises OnSymbolChanged even though the
// symbol stays the same.
void TAMSPriceFr::ApplyLayout()
{
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    m_select.setupSelection(m_mode);
    m_left->setRowCount(l.rows);
    m_right->setRowCount(l.rows);
    m_queue->setRowCount(l.queueRows);
    // Whole cells are reset because the labels, with their fonts and alignment, may sit in other
    // rows than under the previous mode.
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < 4; ++c)
            m_right->cellModel()->setCell(r, c, TmultiPriceModel::Cell());
    // The captions of the left grid as designed, before any quote.
    const QString captions[] = {tr("Open"),     tr("High"),     tr("Low"),    tr("Close"),    tr("Change"),
                                tr("Change%"),  tr("Nominal"),  tr("Volume"), tr("Turnover"), tr("LotSize"),
                                tr("Currency"), tr("52w High"), tr("52w Low")};
    // The order must match the rows in FillLeftGrid, which overwrites these captions by index.
    for (int r = 0; r < int(std::size(captions)); ++r)
        m_left->setCells(0, r, captions[r]);
    const int p = l.priceRow, s = l.sizeLabelRow;
    m_right->setCells(0, p, tr("BID"));
    m_right->setCells(2, p, tr("ASK"));
    m_right->setCells(0, s, tr("BID SIZE"));
    m_right->setCells(2, s, tr("ASK SIZE"));
    // The difference between the grid's present font size and the designed one. With a base of 9
    // and a present size of 12, d is 3, so the side captions get 12, the prices 19 and the size
    // labels 11 points.
    const qreal d = FontSize(m_right->font()) - m_baseFontSize;
    for (int c : {0, 2}) {
        m_right->setCellFont(c, p, ArialBold(9 + d));
        m_right->setCellAlignment(c, p, Qt::AlignCenter);
        m_right->setCellFont(c + 1, p, ArialBold(16 + d));
        m_right->setCellAlignment(c + 1, p, Qt::AlignLeft | Qt::AlignVCenter);
        m_right->setCellFont(c, s, ArialBold(8 + d));
        m_right->setCellTextColor(c, s, Qt::white);
    }
    for (int c = 0; c < 4; ++c)
        m_right->setCellAlignment(c, s, Qt::AlignRight | Qt::AlignVCenter);
    ApplyColors();
    setSymbol(m_symbol);
    // Comes after setSymbol: the cells were emptied above, ProcessQuote may clear the ticker rows,
    // and marked trade lines come from the trade store and not from the quote.
    ShowPublishedTrades();
    ApplyFont(TextFont(), true);
}

// --- symbol -----------------------------------------------------------------

TsubItem *TAMSPriceFr::item() const { return m_itemMgr ? m_item : nullptr; }

bool TAMSPriceFr::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the symbol edit changes the symbol and never beeps.
    if (watched == m_symbolEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            setSymbol(m_symbolEdit->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Converts the input, drops the old subscription and takes up the new one. Removing the callback
// first also covers setting the same symbol twice, which would otherwise register the page a
// second time.
void TAMSPriceFr::setSymbol(const QString &input)
{
    const QString old = m_symbol;
    const QString symbol = TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(Convertsymbol(input));
    m_symbol = symbol;
    m_symbolEdit->setText(symbol);
    if (TsubItem *it = item()) {
        it->DeleteOnData(this, &TAMSPriceFr::processMessage);
        // An armed click belongs to the instrument it was made on, so it survives only when the
        // same symbol is set again.
        if (symbol != it->Key())
            m_clickArmed = false;
    }
    // Raised before the new item is looked up, and for an empty symbol too. A handler already sees
    // the new symbol(), while item() still returns the previous item.
    OnSymbolChanged(old, symbol);
    // With an empty symbol the page stays unsubscribed, and OnSymbolChange is not raised.
    if (symbol.isEmpty())
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    // The item and its manager are stored together, because item() judges the pointer by the
    // manager beside it.
    m_item = mgr->symbolOf(symbol);
    m_itemMgr = mgr;
    m_item->AddOnData(this, &TAMSPriceFr::processMessage);
    // An item that already has a state is shown at once; otherwise the page waits for the first
    // callback.
    if (m_item->State != 0)
        ProcessQuote();
    // Selecting the text lets the next typed symbol replace this one.
    m_symbolEdit->selectAll();
    OnSymbolChange(this);
}

QString TAMSPriceFr::MktListForPriceBySpread() const { return platform::ToCommaText(m_bySpread); }
// Only stores the list; it takes effect at the next ProcessQuote, where the market is sorted into
// a kind.
void TAMSPriceFr::setMktListForPriceBySpread(const QString &text) { m_bySpread = platform::FromCommaText(text); }
QString TAMSPriceFr::MktListForPriceByField() const { return platform::ToCommaText(m_byField); }
void TAMSPriceFr::setMktListForPriceByField(const QString &text) { m_byField = platform::FromCommaText(text); }

// --- quote ------------------------------------------------------------------

void TAMSPriceFr::processMessage(TsubItem *)
{
    ProcessQuote();
}

// Unsubscribes only while the manager lives, since the item pointer is stale after that. Both
// pointers are cleared in either case, so calling this twice does no harm.
void TAMSPriceFr::DropSpreadItem()
{
    if (m_spreadItem && m_spreadMgr)
        m_spreadItem->DeleteOnData(this, &TAMSPriceFr::SpreadTableArrived);
    m_spreadItem = nullptr;
    m_spreadMgr = nullptr;
}

void TAMSPriceFr::ProcessQuote()
{
    TsubItem *it = item();
    if (!it)
        return;
    // Dropping the old table first keeps the page subscribed to at most one; FillSpreadSteps
    // subscribes again if the ladder is still missing.
    DropSpreadItem();
    // Attribute 73 has two meanings here: on the quote item it is the key of the spread table, on
    // the table's own item it is the text of the bands.
    m_spreadId = it->getValue(73).trimmed();
    const QString market = it->getValue(20).trimmed();
    const TAMSMarketKind kind = AMSMarketKindOf(market, m_bySpread, m_byField);

    m_nameLabel->setText(AMSNameLine(*it, CurrentLangID));
    setWindowTitle(m_nameLabel->text());
    FillLeftGrid();
    // Runs before FillRightGrid, which takes its price precision from the cache that this step may
    // just have filled.
    FillSpreadSteps();
    FillRightGrid(kind, market);

    // Free lines.
    QString first = it->getValue(200);
    const QString second = it->getValue(201);
    // Attribute 25 stands in only when both lines are empty; a second line alone leaves the first
    // one blank.
    if (first.isEmpty() && second.isEmpty())
        first = it->getValue(25);
    // An error text replaces the first line whatever it held, but the second line stays.
    if (it->State != 1 && !it->ErrorText.isEmpty())
        first = it->ErrorText;
    m_freeLabel1->setText(first);
    m_freeLabel2->setText(second);

    FillLinks();
    const int type = GetSubItemProdType(it);
    // ShowDetail has column lists for these two types only, so the action is hidden for the
    // others.
    m_detailAction->setEnabled(type == 4 || type == 1);
    m_detailAction->setVisible(type == 4 || type == 1);
    // Raised last, so that a handler finds the whole page filled from the same quote.
    OnUpdate(this);
}

void TAMSPriceFr::FillLeftGrid()
{
    TsubItem *it = item();
    const TQuoteAttrSource src = PriceItemSource(it, m_symbol);
    auto map = [&](int attr, int precision) { return multiPriceAttrMap(&src, attr, precision, -1, true); };
    // Tells a missing value from a formatted one. The open and the two 52-week rows lose their
    // caption along with the value, while the other rows keep theirs.
    auto present = [&](int attr) { return !it->getValue(attr).trimmed().isEmpty(); };
    const QString status = it->getValue(5).trimmed();

    struct Row {
        QString caption;
        QString value;
    };
    const Row rows[] = {
        {present(133) ? tr("Open") : QString(), present(133) ? map(133, -2) : QString()},
        {tr("High"), map(37, -2)},
        {tr("Low"), map(32, -2)},
        {tr("Close"), map(31, -2)},
        {tr("Change"), AMSChangeText(*it)},
        {tr("Change%"), map(130, -1).trimmed()},
        {status == u"2" ? tr("Day Close") : tr("Nominal"), map(3, -2).trimmed()},
        {tr("Volume"), map(17, 0)},
        {tr("Turnover"), map(38, 0)},
        {tr("LotSize"), map(24, 0)},
        {tr("Currency"), it->getValue(23)},
        {present(131) ? tr("52w High") : QString(),
         present(131) ? myFormatfloat(it->getValue(131), -2, false, false, false) : QString()},
        {present(132) ? tr("52w Low") : QString(),
         present(132) ? myFormatfloat(it->getValue(132), -2, false, false, false) : QString()},
    };
    for (int r = 0; r < int(std::size(rows)); ++r) {
        m_left->setCells(0, r, rows[r].caption);
        m_left->setCells(1, r, rows[r].value);
    }
    // Captions are red unless the item's State is 1 and the status is neither "0" nor "-1". Status
    // "2" with State 1 gives the normal colour, "0" with State 1 gives red, and an empty status
    // with State 1 counts as normal.
    m_statusRed = !(status != u"0" && status != u"-1" && it->State == 1);
    const QColor caption = Q(m_statusRed ? kRed : m_labelColor);
    for (int r = 0; r < m_left->rowCount(); ++r)
        m_left->setCellColor(0, r, caption);
}

// Looks for the ladder in the cache, then in the table's item, which may already hold its bands,
// and only then subscribes and waits. A quote without a spread id skips the last two steps.
void TAMSPriceFr::FillSpreadSteps()
{
    TsubItem *it = item();
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    const tolvTickSize *ladder = TAMSTickSizeCache::GetInstance().Find(m_spreadId);
    if (!ladder && !m_spreadId.isEmpty()) {
        if (TsubMgr *mgr = TsubMgr::last()) {
            TsubItem *table = mgr->symbolOf(m_spreadId);
            if (!table->getValue(73).trimmed().isEmpty())
                ladder = TAMSTickSizeCache::GetInstance().Store(table->Key(), table->getValue(73));
            if (!ladder) {
                m_spreadItem = table;
                m_spreadMgr = mgr;
                table->AddOnData(this, &TAMSPriceFr::SpreadTableArrived);
            }
        }
    }
    // The ladder can still be null here; the cells are written anyway, so no steps of an earlier
    // instrument stay behind.
    const TAMSSpreadSteps steps = AMSSpreadSteps(ladder, *it);
    m_right->setCells(1, l.sizeLabelRow, steps.down);
    m_right->setCells(3, l.sizeLabelRow, steps.up);
}

// Empty bands leave the subscription in place to wait for the next message. Otherwise the bands
// must be stored before ProcessQuote, which looks in the cache; it also drops this subscription,
// so the callback is removed while it is still running.
void TAMSPriceFr::SpreadTableArrived(TsubItem *table)
{
    const QString bands = table->getValue(73);
    if (bands.trimmed().isEmpty())
        return;
    TAMSTickSizeCache::GetInstance().Store(table->Key(), bands);
    ProcessQuote();
}

// The kind decides what stands beside each size: order counts for BySpread, level prices for
// ByField, nothing for the rest. The broker queues and the ticker lines of the quote are filled
// for BySpread only.
void TAMSPriceFr::FillRightGrid(TAMSMarketKind kind, const QString &market)
{
    TsubItem *it = item();
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    const TQuoteAttrSource src = PriceItemSource(it, m_symbol);
    auto map = [&](int attr, int precision) { return multiPriceAttrMap(&src, attr, precision, -1, true); };

    m_right->setCells(1, l.priceRow, map(1, -1).trimmed());
    m_right->setCells(3, l.priceRow, map(2, -1).trimmed());

    // Stays 0 for HKFE and for kinds that show no level prices; otherwise the spread ladder sets
    // the decimals.
    int pricePrecision = 0;
    if (kind == TAMSMarketKind::ByField && market != u"HKFE")
        pricePrecision = AMSPrecisionFromSpread(TAMSTickSizeCache::GetInstance().Find(m_spreadId), *it);
    for (bool bid : {true, false}) {
        // Bids use columns 0 and 1, asks 2 and 3, with the size on the left of each pair.
        const int sizeCol = bid ? 0 : 2, otherCol = sizeCol + 1;
        QStringList sizes;
        for (int level = 1; level <= l.levels; ++level)
            sizes << it->getValue(AMSDepthSizeAttr(bid, level));
        // The hints are built from the raw sizes of the whole side, and must hold one entry for
        // each level because they are read by index below.
        const QStringList hints = AMSCumulativeHints(sizes);
        for (int level = 1; level <= l.levels; ++level) {
            // Level 1 stands on depthRow itself, so level 3 is two rows below it.
            const int row = l.depthRow + level - 1;
            m_right->setCells(sizeCol, row, map(AMSDepthSizeAttr(bid, level), 0));
            m_right->setCellHint(sizeCol, row, hints[level - 1]);
            QString other;
            if (kind == TAMSMarketKind::BySpread)
                other = AMSCountText(it->getValue(AMSDepthCountAttr(bid, level)));
            else if (kind == TAMSMarketKind::ByField)
                other = map(AMSDepthPriceAttr(bid, level), pricePrecision);
            m_right->setCells(otherCol, row, other);
        }
    }
    // Cleared for every kind, so the queues of an earlier symbol vanish when the new one has none.
    ClearQueue();
    // Marked trade lines come from the trade store, and a quote must not wipe them, so the rows
    // are kept when that option is on and the market is SEHK or empty. With the option off they
    // are cleared and, for BySpread, filled again below.
    if (l.ticker && !(m_showBSInTradeRecord && (market == u"SEHK" || market.isEmpty())))
        ClearTickerRows();
    if (kind == TAMSMarketKind::BySpread) {
        FillQueue();
        if (l.ticker && !m_showBSInTradeRecord)
            FillTicker();
    }
}

void TAMSPriceFr::ClearTickerRows()
{
    // Column 0 is left alone; the ticker uses only columns 1 to 3 of rows 1 to 5.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c < 4; ++c)
            m_right->setCells(c, r, QString());
}

void TAMSPriceFr::FillTicker()
{
    TsubItem *it = item();
    for (int r = 1; r <= 5; ++r) {
        // Rows 1 to 5 read attributes 110 to 114.
        const TAMSTradeLineParts parts = AMSSplitTradeLine(it->getValue(109 + r));
        m_right->setCells(1, r, parts.time);
        m_right->setCells(2, r, parts.quantity);
        m_right->setCells(3, r, myFormatfloat(parts.price, -2, false, false, false));
    }
}

void TAMSPriceFr::ShowTradeLines(const QStringList &lines, const QString &symbol)
{
    if (!AMSLayoutOf(m_mode).ticker)
        return;
    ClearTickerRows();
    for (int r = 1; r <= 5 && r - 1 < lines.size(); ++r) {
        const TAMSTradeLineParts parts = AMSSplitTradeLine(lines[r - 1]);
        m_right->setCells(1, r, parts.time);
        m_right->setCells(2, r, parts.quantity);
        m_right->setCells(3, r, DisplayFormat(symbol, parts.price, -2, false, false, false, -1));
    }
}

// Records of other symbols and null data are passed over, as is every record while the option is
// off.
void TAMSPriceFr::HandleTradeInfoUpdate(void *data, void *)
{
    const auto *record = static_cast<const TTradeRecord *>(data);
    if (record && m_showBSInTradeRecord && record->symbol == m_symbol)
        ShowTradeLines(record->lines, record->symbol);
}

// Fetches what the store has already published, since a notification only reports a later update.
// A symbol without a published record leaves the rows as they are.
void TAMSPriceFr::ShowPublishedTrades()
{
    if (!m_showBSInTradeRecord || m_symbol.isEmpty())
        return;
    if (const TSymbolRecord *r = TTradeInfoManager::GetInstance()->GetTradeRecords(m_symbol); r && r->published)
        ShowTradeLines(r->published->lines, m_symbol);
}

// --- links ------------------------------------------------------------------

void TAMSPriceFr::FillLinks()
{
    TsubItem *it = item();
    const int type = GetSubItemProdType(it);
    struct Link {
        TColorCombobox *box;
        QStringList items;
        QString caption;
    };
    // The index of each link is also its index in m_linkItems, so the order must stay fixed.
    Link links[] = {
        {m_warrantBox, AMSLinkItems(it->getValue(135), u' '), type == 4 ? tr("Linked") : tr("Warrant")},
        {m_relatedBox, AMSLinkItems(it->getValue(136), u' '), tr("Related")},
        {m_providerBox, AMSLinkItems(it->getValue(3200), u','), tr("Liquidity Provider")},
    };
    for (int i = 0; i < 3; ++i) {
        Link &l = links[i];
        if (l.items.isEmpty()) {
            l.box->hide();
            l.box->clear();
            l.box->setEditText(QString());
            m_linkItems[i].clear();
            continue;
        }
        // The items are rebuilt only when the list differs from the last one, not on every quote.
        if (l.items != m_linkItems[i]) {
            l.box->clear();
            l.box->addItems(l.items);
            m_linkItems[i] = l.items;
        }
        // Clearing the index also empties the edit text, so the caption has to be set afterwards.
        // This also brings the caption back after the user has picked an entry.
        l.box->setCurrentIndex(-1);
        l.box->setEditText(l.caption);
        l.box->show();
    }
    PlaceBoxes();
}

// Packs the visible boxes from the right edge, as no layout manages them. In a panel 500 wide with
// boxes of 89, the related box is at 410, the warrant box at 318 and the provider box at 226.
// Without the related box the warrant box moves to 410 and the provider box to 318.
void TAMSPriceFr::PlaceBoxes()
{
    const int top = 1;
    m_relatedBox->move(m_topPanel->width() - m_relatedBox->width() - 1, top);
    const int relatedLeft = m_relatedBox->x();
    // isVisibleTo reports whether a box would show together with the page, so the placing is also
    // right before the page itself is shown.
    if (m_relatedBox->isVisibleTo(this) || !m_warrantBox->isVisibleTo(this))
        m_warrantBox->move(relatedLeft - m_warrantBox->width() - 3, top);
    else
        m_warrantBox->move(relatedLeft, top);
    const bool related = m_relatedBox->isVisibleTo(this), warrant = m_warrantBox->isVisibleTo(this);
    if (!related && !warrant)
        m_providerBox->move(relatedLeft, top);
    else if (m_providerBox->isVisibleTo(this))
        m_providerBox->move((warrant ? m_warrantBox->x() : relatedLeft) - m_providerBox->width() - 3, top);
}

void TAMSPriceFr::ChooseLinked(TColorCombobox *box, int index)
{
    // The text is copied first, because setSymbol can refill this very box while it runs.
    const QString text = box->itemText(index);
    if (index >= 0 && box->findText(text) >= 0 && !text.isEmpty())
        setSymbol(text);
}

void TAMSPriceFr::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    PlaceBoxes();
    // While m_applyingFont is set, a resize does not start another font fitting, which would
    // otherwise lead back here.
    if (m_autoSizeFont && !m_applyingFont)
        AutoSizeFont();
}

// Switching on shows the stored lines at once; switching off changes no cell until the next quote
// refills the ticker.
void TAMSPriceFr::setShowBSInTradeRecord(bool on)
{
    m_showBSInTradeRecord = on;
    ShowPublishedTrades();
}

void TAMSPriceFr::ShowDetail()
{
    TsubItem *it = item();
    if (!it)
        return;
    // The three lists are built together on first use, so testing one is enough. The page keeps
    // them because the detail view only borrows its list.
    if (!m_warrantCols) {
        struct Col {
            const char *caption;
            int attr;
        };
        // QT_TR_NOOP only marks the captions for the translation files; tr looks them up here,
        // when the columns are added.
        auto build = [](std::initializer_list<Col> cols) {
            auto list = std::make_unique<TcolList>();
            for (const Col &c : cols)
                list->AddColumn(c.attr, tr(c.caption), taRight, 0, -1);
            return list;
        };
        m_warrantCols = build({{QT_TR_NOOP("Underlyer"), 26}, {QT_TR_NOOP("Expiration"), 29}, {QT_TR_NOOP("Exercise Price"), 27}, {QT_TR_NOOP("Type"), 28},
                               {QT_TR_NOOP("Style"), 170}, {QT_TR_NOOP("Conversion ratio"), 104}, {QT_TR_NOOP("Issue Size"), 18}, {QT_TR_NOOP("Premium(%)"), 103},
                               {QT_TR_NOOP("Gearing"), 106}});
        m_cbbcCols = build({{QT_TR_NOOP("Underlyer"), 26}, {QT_TR_NOOP("Expiration"), 29}, {QT_TR_NOOP("Exercise Price"), 27}, {QT_TR_NOOP("Call Price"), 172},
                            {QT_TR_NOOP("Type"), 28}, {QT_TR_NOOP("Category"), 3000}, {QT_TR_NOOP("Style"), 170}, {QT_TR_NOOP("Conversion ratio"), 104},
                            {QT_TR_NOOP("Issue Size"), 18}, {QT_TR_NOOP("Premium(%)"), 103}, {QT_TR_NOOP("Gearing"), 106}});
        m_stockCols = build({{QT_TR_NOOP("Issued Shares"), 18}, {QT_TR_NOOP("Market Cap"), 506}, {QT_TR_NOOP("PE"), 49}, {QT_TR_NOOP("Yield"), 102}});
    }
    // A callable bull/bear contract's name carries "#" third and, from the
    // ninth character, its category.
    const bool cbbc = AMSIsCallableBullBear(*it);
    // The category is written back to the item as attribute 3000, where the "Category" column
    // reads it, so this must come before setData. A name such as "AB#CDEFGn" has n as its ninth
    // character and gives "N"; a shorter name or another letter gives an empty value.
    if (cbbc) {
        const QString name = it->getValue(10);
        const QChar category = name.size() > 8 ? name[8] : QChar();
        it->setValue(3000, QStringLiteral("NRnr").contains(category) && !category.isNull()
                               ? QString(category.toUpper())
                               : QString());
    }
    // The first character picks the list: 1 for shares, 4 for warrants and bull/bear contracts.
    // Anything else opens no window.
    const QString type = it->getValue(22);
    TcolList *list = nullptr;
    if (type.startsWith(u'1'))
        list = m_stockCols.get();
    else if (type.startsWith(u'4'))
        list = cbbc ? m_cbbcCols.get() : m_warrantCols.get();
    if (!list)
        return;

    auto *window = new QWidget(this, Qt::Tool);
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *detail = new TdetailFr(window);
    detail->setData(it);
    detail->setColList(list);
    layout->addWidget(detail);
    window->setWindowTitle(it->Key() + tr(" Detail"));
    // A tool window is placed in screen coordinates, so the page's top left corner is mapped
    // first.
    window->move(mapToGlobal(QPoint(0, 0)));
    window->resize(detail->width() + 20, detail->height() + 40);
    window->show();
    // Remembered for the destructor, and reset by the QPointer when the user closes the window.
    m_detailWindow = window;
}
