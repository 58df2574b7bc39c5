#include "tickpanes/MultiPriceFrame.h"

#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "platform/NumberParse.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/QuoteLookups.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TColumnDlg.h"
#include "tickpanes/TColumnFr.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

bool TmultiPriceFr::DefaultShowUpDownTick = false;

namespace {

constexpr double kEpsilon = 1e-6;
constexpr int kSymbolAttr = -1;
constexpr int kTickAttr = 50;
constexpr int kLastSeenAttr = 2003;
constexpr int kPlaceholderAttr = 9999;
// The shortest time between two drawings of one row (a screen refresh).
constexpr int kDrawGapMs = 40;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// Linux has no symbol font with the arrows of the original's tick column,
// so the tick shows Unicode triangles in the column's own font.
const QString kTickUp = QStringLiteral("\u25B2");
const QString kTickDown = QStringLiteral("\u25BC");
const QChar kArrowUp = QChar(0x2191);
const QChar kArrowDown = QChar(0x2193);

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

bool IsBidAttr(int a) { return a == 1 || (a >= 81 && a <= 84); }
bool IsAskAttr(int a) { return a == 2 || (a >= 91 && a <= 94); }
bool IsBidSizeAttr(int a) { return a == 16 || (a >= 51 && a <= 54); }
bool IsAskSizeAttr(int a) { return a == 19 || (a >= 61 && a <= 64); }

Qt::Alignment AlignmentOf(TMyAlign a)
{
    switch (a) {
    case taLeft: return Qt::AlignLeft;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignRight;
    }
}

// The formatter reads feed values as the feed sent them; the item keeps
// them decoded, so they travel back in the system code page.
// Reads may be logged (id, value as the item holds it) for the cell memo.
using ReadLog = std::vector<std::pair<int, QString>>;

QString ItemValue(TsubItem *item, const QString &symbol, int id)
{
    QString v = item->getValue(id);
    if (id == 0 && v.isEmpty())
        v = symbol;
    return v;
}

TQuoteAttrSource SourceOf(TsubItem *item, const QString &symbol, ReadLog **log = nullptr)
{
    TQuoteAttrSource s;
    s.key = item->Key();
    s.state = item->State;
    s.value = [item, symbol, log](int id) {
        QString v = ItemValue(item, symbol, id);
        if (log && *log)
            (*log)->emplace_back(id, v);
        return platform::FromUnicode(v, -1);
    };
    return s;
}

// The sample the column editor shows: it also lists the item's attributes
// (in the item's order) for the attribute box.
TQuoteAttrSource SampleOf(TsubItem *item, const QString &symbol)
{
    TQuoteAttrSource s = SourceOf(item, symbol);
    s.ids = [item] {
        QList<int> ids;
        ids.reserve(item->Count());
        for (int i = 0; i < item->Count(); ++i)
            ids << item->Item(i).Id;
        return ids;
    };
    return s;
}

// Attributes whose text also depends on other price items.
bool ReadsOtherItems(int attr) { return attr == 103 || attr == 106; }

// "1,234.5↑" -> 1234.5 and the arrow.
bool ReadArrowedNumber(QString text, double &value, QChar &arrow)
{
    arrow = QChar();
    if (!text.isEmpty() && (text.back() == kArrowUp || text.back() == kArrowDown)) {
        arrow = text.back();
        text.chop(1);
    }
    text.remove(u',');
    text.remove(u' ');
    return !text.isEmpty() && platform::TryParseDouble(QStringView(text), value);
}

TColumnEditor &ColumnEditor()
{
    static TColumnEditor editor = [](Tcolinfo &column, const TQuoteAttrSource *sample, bool attrEnabled,
                                     const QString &caption, QWidget *parent) {
        TColumnDlg dlg(parent);
        dlg.setWindowTitle(caption);
        if (sample)
            dlg.Column()->setData(*sample);
        dlg.Column()->setColinfo(&column);
        dlg.Column()->setEnabled(true);
        dlg.Column()->findChild<QComboBox *>(QStringLiteral("attrBox"))->setEnabled(attrEnabled);
        const bool ok = dlg.exec() == QDialog::Accepted;
        dlg.Column()->setColinfo(nullptr);
        return ok;
    };
    return editor;
}

} // namespace

TcolList *TmultiPriceFr::DefaultColList()
{
    static std::unique_ptr<TcolList> list;
    if (!list) {
        list = std::make_unique<TcolList>();
        // Captions are the attributes' own in the current language.
        auto add = [&](int attr, TMyAlign align, int width) {
            list->AddColumn(attr, attr == kTickAttr ? QString() : getResourceStr(QString(), attr), align, width, -1);
        };
        add(kSymbolAttr, taLeft, 0);
        add(NameColumnAttr(), taLeft, 0);
        for (int attr : {16, 1, 2, 19, 3})
            add(attr, taRight, 0);
        if (DefaultShowUpDownTick)
            add(kTickAttr, taRight, 2);
        for (int attr : {48, 17, 38})
            add(attr, taRight, 0);
    }
    return list.get();
}

TColumnEditor TmultiPriceFr::SetColumnEditor(TColumnEditor editor)
{
    TColumnEditor old = ColumnEditor();
    ColumnEditor() = std::move(editor);
    return old;
}

QString TmultiPriceFr::ConvertedSymbol(const QString &symbol)
{
    QString s = Convertsymbol(symbol);
    if (TConvertSymbolMgr *mgr = TConvertSymbolMgr::SymbolMapCtrl())
        s = mgr->GetSymbol(s);
    return s;
}

TmultiPriceFr::TmultiPriceFr(QWidget *parent)
    : QFrame(parent), m_grid(new TmultiPriceGrid(this)), m_menu(new QMenu(this)), m_flashTimer(new QTimer(this)),
      m_drawTimer(new QTimer(this))
{
    InstallQuoteLookups();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    ShowUpDownTick = DefaultShowUpDownTick;
    m_textFont = m_grid->font();
    model()->headerFont = m_grid->horizontalHeader()->font();
    m_labelColor = platform::clBtnFace;

    model()->onEdited = [this](int row, int col, const QString &text) { cellTextEntered(row, col, text); };
    connect(m_grid, &TmultiPriceGrid::cellReleased, this,
            [this](const QModelIndex &i, Qt::MouseButton, Qt::KeyboardModifiers mods) {
                m_lastMouseOnHeader = false;
                if (!m_velmoraCopy && i.isValid())
                    cellClicked(i.row(), i.column(), mods);
            });
    connect(m_grid, &TmultiPriceGrid::cellDoubleClicked, this,
            [this](const QModelIndex &i, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                if (!i.isValid())
                    return;
                if (m_velmoraCopy && button == Qt::LeftButton)
                    cellClicked(i.row(), i.column(), mods);
                cellDoubleClicked(i.row(), i.column());
            });
    connect(m_grid, &TmultiPriceGrid::headerTextEntered, this, &TmultiPriceFr::headerTextEntered);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showGridMenu(m_grid->viewport()->mapToGlobal(pos), false); });
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        showGridMenu(m_grid->horizontalHeader()->mapToGlobal(pos), true);
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &TmultiPriceFr::columnDragged);

    m_drawTimer->setSingleShot(true);
    connect(m_drawTimer, &QTimer::timeout, this, &TmultiPriceFr::drawPending);
    m_flashTimer->setInterval(m_flashCellInterval);
    connect(m_flashTimer, &QTimer::timeout, this, &TmultiPriceFr::flashTick);

    buildMenu();
    m_grid->setRowHeight(0, m_grid->verticalHeader()->defaultSectionSize());
    model()->setDataRowCount(1);
    setColList(nullptr);
    applyRowColors();
    setLabelColor(m_labelColor);
}

TmultiPriceFr::~TmultiPriceFr()
{
    m_flashTimer->stop();
    for (Entry &e : m_symbols)
        unregister(e);
}

TmultiPriceModel *TmultiPriceFr::model() const { return m_grid->priceModel(); }

QColor TmultiPriceFr::qc(TColor colour) const { return platform::ToQColor(colour, palette()); }

// --- rows and symbols

int TmultiPriceFr::getRowCount() const { return model()->dataRowCount() + 1; }

void TmultiPriceFr::setRowCount(int rows)
{
    const int before = model()->dataRowCount();
    model()->setDataRowCount(std::max(rows, 2) - 1);
    for (int r = before; r < model()->dataRowCount(); ++r)
        applyRowColor(r);
}

QString TmultiPriceFr::getSymbol(int index) const
{
    return index >= 0 && index < getCount() ? m_symbols[size_t(index)].symbol : QString();
}

TsubItem *TmultiPriceFr::itemAt(int index) const
{
    if (index < 0 || index >= getCount())
        return nullptr;
    const Entry &e = m_symbols[size_t(index)];
    return e.manager ? e.item : nullptr;
}

QString TmultiPriceFr::GetSelectedSymbol() const
{
    TsubItem *item = itemAt(m_grid->currentIndex().row());
    return item ? m_symbols[size_t(m_grid->currentIndex().row())].symbol : QString();
}

void TmultiPriceFr::setCommaSymbols(const QString &text)
{
    const QStringList symbols = platform::FromCommaText(text);
    for (int i = 0; i < symbols.size(); ++i)
        setSymbol(i, symbols[i]);
}

QString TmultiPriceFr::getCommaSymbols() const
{
    QStringList symbols;
    for (const Entry &e : m_symbols)
        symbols << e.symbol;
    return platform::ToCommaText(symbols);
}

void TmultiPriceFr::unregister(Entry &e)
{
    if (e.item && e.manager)
        e.item->DeleteOnData(static_cast<QObject *>(this), tolvHandlerKey::Of(&TmultiPriceFr::processMessage));
    e.item = nullptr;
    e.manager = nullptr;
}

void TmultiPriceFr::rebuildIndex()
{
    m_rowOfItem.clear();
    for (int i = 0; i < getCount(); ++i)
        if (m_symbols[size_t(i)].item)
            m_rowOfItem.insert(m_symbols[size_t(i)].item, i);
}

void TmultiPriceFr::clear()
{
    for (Entry &e : m_symbols)
        unregister(e);
    m_symbols.clear();
    m_rowOfItem.clear();
    model()->setDataRowCount(0);
    model()->setDataRowCount(1);
    applyRowColors();
}

void TmultiPriceFr::setTopRow(int row)
{
    m_grid->verticalScrollBar()->setValue(std::max(row - 1, 0));
}

int TmultiPriceFr::getTopRow() const { return m_grid->rowAt(0) + 1; }

void TmultiPriceFr::setLeftCol(int col) { m_grid->scrollTo(model()->index(m_grid->rowAt(0), col)); }

int TmultiPriceFr::getLeftCol() const { return m_grid->columnAt(0); }

int TmultiPriceFr::symbolColumn() const
{
    for (int c = 0; m_colList && c < m_colList->getCount(); ++c)
        if (m_colList->getColInfo(c)->attr == kSymbolAttr)
            return c;
    return -1;
}

int TmultiPriceFr::findSymbol(const QString &symbol, int except) const
{
    for (int i = 0; i < getCount(); ++i)
        if (i != except && m_symbols[size_t(i)].symbol == symbol)
            return i;
    return -1;
}

int TmultiPriceFr::countSymbols() const
{
    int n = 0;
    for (const Entry &e : m_symbols)
        if (!e.symbol.isEmpty())
            ++n;
    return n;
}

void TmultiPriceFr::restoreSymbolCell(int index)
{
    if (index >= model()->dataRowCount())
        return;
    for (int c = 0; c < m_colList->getCount(); ++c)
        if (m_colList->getColInfo(c)->attr == kSymbolAttr)
            model()->setText(index, c, getSymbol(index));
}

void TmultiPriceFr::deleteRow(int index)
{
    if (index < getCount()) {
        unregister(m_symbols[size_t(index)]);
        m_symbols.erase(m_symbols.begin() + index);
        rebuildIndex();
    }
    model()->removeDataRow(index);
    const int col = std::max(symbolColumn(), 0);
    m_grid->setCurrentIndex(model()->index(std::min(index, model()->dataRowCount() - 1), col));
    applyRowColors();
}

void TmultiPriceFr::setSymbol(int index, const QString &symbolText)
{
    if (!m_colList || m_colList->getCount() == 0 || index < 0)
        return;
    const QString symbol = ConvertedSymbol(symbolText);
    const QString current = getSymbol(index);
    if (index < getCount() && current == symbol)
        return;
    if (CheckDuplicateSymbol) {
        if (!symbol.isEmpty() && findSymbol(symbol, index) >= 0) {
            restoreSymbolCell(index);
            return;
        }
        if (symbol.isEmpty() && index + 1 < model()->dataRowCount()) {
            deleteRow(index);
            return;
        }
    }
    // The limit is on the number of symbols shown: only a symbol put into
    // an empty row can exceed it, never one that replaces or moves another.
    const bool adding = !symbol.isEmpty() && current.isEmpty() && findSymbol(symbol, index) < 0;
    if (adding && MaxSymbolCount > 0 && countSymbols() >= MaxSymbolCount) {
        if (index < model()->dataRowCount())
            for (int c = 0; c < m_colList->getCount(); ++c)
                if (m_colList->getColInfo(c)->attr == kSymbolAttr)
                    model()->setText(index, c, QString());
        if (PopUpMaxCountWarning)
            RV7MessageDlg(Tr("Exceed the max allowed symbol count %1!").arg(MaxSymbolCount), TMsgDlgType::Warning,
                          platform::mbOK, 0);
        return;
    }

    if (model()->dataRowCount() < index + 1)
        setRowCount(index + 2);
    while (getCount() <= index)
        m_symbols.push_back(Entry());
    if (m_symbols[size_t(index)].symbol != symbol) {
        {
            Entry &e = m_symbols[size_t(index)];
            if (e.item)
                m_rowOfItem.remove(e.item);
            unregister(e);
            e.symbol.clear();
            e.memo.clear();
        }
        model()->clearRow(index);
        applyRowColor(index);
        if (!symbol.isEmpty()) {
            const int other = findSymbol(symbol, index);
            if (other >= 0)
                setSymbol(other, QString());
            TsubMgr *mgr = TsubMgr::last();
            TsubItem *item = mgr ? mgr->symbolOf(symbol) : nullptr;
            Entry &e = m_symbols[size_t(index)];
            e.symbol = symbol;
            if (item) {
                item->AddOnData(static_cast<QObject *>(this),
                                TsubItem::Handler([this](TsubItem *s) { processMessage(s); }),
                                tolvHandlerKey::Of(&TmultiPriceFr::processMessage));
                e.item = item;
                e.manager = mgr;
                m_rowOfItem.insert(item, index);
            }
            restoreSymbolCell(index);
            if (item && item->State != 0) {
                updateTick(item);
                drawRow(index, item);
                checkAlert(index, item);
            }
            if (autoExpand && index == model()->dataRowCount() - 1)
                setRowCount(getRowCount() + 1);
        }
    } else {
        restoreSymbolCell(index);
    }
}

void TmultiPriceFr::forgetFormatting()
{
    for (Entry &e : m_symbols)
        e.memo.clear();
}

void TmultiPriceFr::refreshAll()
{
    // A full redraw follows a change of looks or settings: everything is
    // formatted anew.
    forgetFormatting();
    for (int i = 0; i < getCount() && i < model()->dataRowCount(); ++i)
        if (TsubItem *item = itemAt(i)) {
            m_symbols[size_t(i)].pendingDraw = false;
            updateTick(item);
            drawRow(i, item);
        }
}

void TmultiPriceFr::setEnterSymbol(bool on)
{
    m_enterSymbol = on;
    for (int c = 0; c < model()->columnCount(); ++c)
        model()->column(c).editable = on && m_colList && m_colList->getColInfo(c)->attr == kSymbolAttr;
    m_grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
}

void TmultiPriceFr::refreshEnterSymbolCol()
{
    for (int i = 0; i < getCount() && i < model()->dataRowCount(); ++i)
        restoreSymbolCell(i);
}

void TmultiPriceFr::processMessage(TsubItem *item)
{
    const int index = m_rowOfItem.value(item, -1);
    if (index < 0 || index >= getCount() || m_symbols[size_t(index)].item != item ||
        index >= model()->dataRowCount())
        return;
    updateTick(item);
    checkAlert(index, item);
    // A row that was drawn moments ago waits for the next screen refresh:
    // a busy symbol changes many times between two frames the user can see,
    // and only the last state is worth formatting.
    Entry &e = m_symbols[size_t(index)];
    const qint64 now = NowNs();
    if (now - e.drawnNs >= qint64(kDrawGapMs) * 1000000) {
        e.pendingDraw = false;
        drawRow(index, item);
        return;
    }
    if (!e.pendingDraw) {
        e.pendingDraw = true;
        ++m_pendingDraws;
    }
    if (!m_drawTimer->isActive())
        m_drawTimer->start(int(std::max<qint64>(1, kDrawGapMs - (now - e.drawnNs) / 1000000)));
}

void TmultiPriceFr::drawPending()
{
    m_pendingDraws = 0;
    for (int i = 0; i < getCount() && i < model()->dataRowCount(); ++i) {
        Entry &e = m_symbols[size_t(i)];
        if (!e.pendingDraw)
            continue;
        e.pendingDraw = false;
        if (TsubItem *item = itemAt(i))
            drawRow(i, item);
    }
}

void TmultiPriceFr::updateTick(TsubItem *item)
{
    // Runs on every update: each of the three values is looked up once.
    const QString tickText = item->getValue(kTickAttr);
    const QString seenText = item->getValue(kLastSeenAttr);
    const QString lastText = item->getValue(3);
    QString tick = tickText.isEmpty() ? QStringLiteral("0") : tickText;
    const double seen = platform::ParseDouble(QStringView(seenText), 0.0);
    const double last = platform::ParseDouble(QStringView(lastText), 0.0);
    if (std::fabs(seen) > kEpsilon) {
        if (last - seen > kEpsilon)
            tick = QStringLiteral("1");
        else if (seen - last > kEpsilon)
            tick = QStringLiteral("2");
    }
    // Most updates leave both as they were; writing costs more than comparing.
    if (seenText != lastText)
        item->setValue(kLastSeenAttr, lastText);
    if (tickText != tick)
        item->setValue(kTickAttr, tick);
}

void TmultiPriceFr::drawRow(int row, TsubItem *item)
{
    Entry &entry = m_symbols[size_t(row)];
    const QString &symbol = entry.symbol;
    ReadLog *log = nullptr;
    const TQuoteAttrSource source = SourceOf(item, symbol, &log);
    TmultiPriceModel &m = *model();
    if (entry.memo.size() != size_t(m_colList->getCount()))
        entry.memo.assign(size_t(m_colList->getCount()), CellMemo());

    entry.drawnNs = NowNs();
    const QString tick = item->getValue(kTickAttr);
    const QColor tickColour = tick == u"1" ? qc(UpColor) : tick == u"2" ? qc(DownColor) : QColor();

    double reference = 0;
    if (m_colorStyle == 1) {
        const QString close = item->getValue(31);
        reference = close.isEmpty() ? item->getDoubleValue(133) : platform::ParseDouble(QStringView(close), 0.0);
    }

    int first = INT_MAX, lastChanged = -1;
    const int columns = std::min(m_colList->getCount(), m.columnCount());
    for (int c = 0; c < columns; ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        const int attr = col->attr;
        if (attr == kSymbolAttr || attr == kPlaceholderAttr)
            continue;
        TPriceCell &cell = m.cell(row, c);
        const TPriceCell before = cell;

        if (attr == 3 || attr == kTickAttr)
            cell.textColor = tickColour;
        if (m_colorStyle == 1 && IsPriceAttr(attr)) {
            const double v = item->getDoubleValue(attr);
            cell.textColor = v - reference > kEpsilon   ? qc(UpColor)
                             : reference - v > kEpsilon ? qc(DownColor)
                                                        : qc(EqualColor);
        }

        QString text;
        if (attr == kTickAttr) {
            text = tick == u"1" ? kTickUp : tick == u"2" ? kTickDown : QStringLiteral(" ");
        } else {
            CellMemo &memo = entry.memo[size_t(c)];
            bool same = memo.valid && memo.attr == attr && memo.precision == col->precision &&
                        memo.pricePrecision == PricePrecision && memo.denominator == PriceDenominator;
            for (size_t i = 0; same && i < memo.reads.size(); ++i)
                same = ItemValue(item, symbol, memo.reads[i].first) == memo.reads[i].second;
            if (same) {
                text = memo.text;
            } else {
                memo.reads.clear();
                log = &memo.reads;
                memo.valid = false;
                try {
                    text = attrMap(&source, attr, PriceDenominator, false, PricePrecision, col->precision);
                    memo.valid = !ReadsOtherItems(attr);
                } catch (const std::exception &e) {
                    tolvLogMsg(source.key + QStringLiteral(" Attribute Exception: ") + QString::fromUtf8(e.what()),
                               tolvLogWarning);
                    text.clear();
                }
                log = nullptr;
                memo.text = text;
                memo.attr = attr;
                memo.precision = col->precision;
                memo.pricePrecision = PricePrecision;
                memo.denominator = PriceDenominator;
            }
        }

        if (attr == 1 || attr == 2) {
            double previous = 0, now = 0;
            QChar previousArrow, unused;
            if (ReadArrowedNumber(cell.text, previous, previousArrow) && ReadArrowedNumber(text, now, unused)) {
                if (now - previous > kEpsilon)
                    text += kArrowUp;
                else if (previous - now > kEpsilon)
                    text += kArrowDown;
                else if (!previousArrow.isNull())
                    text += previousArrow;
            }
        }

        if (m_needFlashCell && !cell.text.isEmpty() && cell.text.compare(text, Qt::CaseInsensitive) != 0) {
            cell.background = qc(FlashCellColor);
            if (NeedFlashFontColor)
                cell.textColor = qc(FLashCellFontColor);
            m_flashPending = true;
        }
        cell.text = std::move(text);

        if (cell.text != before.text || cell.background != before.background || cell.textColor != before.textColor) {
            first = std::min(first, c);
            lastChanged = c;
        }
    }
    if (lastChanged >= 0)
        m.cellsChanged(row, first, lastChanged);
}

void TmultiPriceFr::checkAlert(int row, TsubItem *item)
{
    TAlert_Form *form = Alert_Form();
    if (!form)
        return;
    const QString &symbol = m_symbols[size_t(row)].symbol;
    TAlert *alert = form->alertOf(symbol);
    if (!alert)
        return;
    const TQuoteAttrSource source = SourceOf(item, symbol);
    const bool wasHigh = alert->highReached;
    const bool wasLow = alert->lowReached;
    const int match = form->fitAlert(source);
    if (match == alNone)
        return;
    if (!form->isPromptWindow() && form->isChangeColorOnly())
        model()->setRowBackground(row, qc(match == alLow ? SellColor : BuyColor));
    if (form->isPromptWindow()) {
        const QString last = item->getValue(3);
        if (alert->highReached && !wasHigh)
            form->showMessage(Tr("%1 is up to %2").arg(symbol, last));
        else if (alert->lowReached && !wasLow)
            form->showMessage(Tr("%1 is down to %2").arg(symbol, last));
    }
}

void TmultiPriceFr::flashTick()
{
    if (!m_flashPending)
        return;
    model()->clearCellBackgrounds();
    m_flashPending = false;
}

void TmultiPriceFr::SetNeedFlashCell(bool on)
{
    m_needFlashCell = on;
    if (on) {
        m_flashTimer->start(m_flashCellInterval);
    } else {
        m_flashTimer->stop();
        m_flashPending = true;
        flashTick();
    }
}

void TmultiPriceFr::SetFlashCellInterval(int ms)
{
    m_flashTimer->stop();
    m_flashCellInterval = ms;
    m_flashTimer->setInterval(ms);
    if (m_needFlashCell)
        m_flashTimer->start();
}

void TmultiPriceFr::SetIniPrecision(int precision)
{
    m_iniPrecision = precision;
    for (int c = 0; m_colList && c < m_colList->getCount(); ++c)
        m_colList->getColInfo(c)->precision = precision;
}

// --- columns and looks

void TmultiPriceFr::setColList(TcolList *list)
{
    m_colList = list ? list : DefaultColList();
    std::vector<TmultiPriceModel::Column> columns;
    for (int c = 0; c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        TmultiPriceModel::Column mc;
        mc.alignment = AlignmentOf(col->alignment);
        mc.caption = col->IsVisible ? col->showLabel : QString();
        columns.push_back(mc);
    }
    m_columnsMoving = true;
    model()->setColumns(std::move(columns));
    m_columnsMoving = false;
    for (int c = 0; c < m_colList->getCount(); ++c)
        m_grid->setColumnHidden(c, !m_colList->getColInfo(c)->IsVisible);
    setEnterSymbol(m_enterSymbol);
    setColumnColor();
    resizeColumns();
    if (getCount() > 0) {
        refreshEnterSymbolCol();
        refreshAll();
    }
}

void TmultiPriceFr::loadColList(TcolList *list)
{
    TcolList *target = list ? list : m_colList;
    if (!target)
        target = DefaultColList();
    for (int c = 0; c < target->getCount(); ++c) {
        Tcolinfo *col = target->getColInfo(c);
        if (col->CustomColumn)
            continue;
        if (col->attr == 21 || col->attr == 36 || col->attr == 505)
            col->attr = CurrentLangID == 3 ? 505 : CurrentLangID == 2 ? 36 : 21;
        col->showLabel = getResourceStr(col->showLabel, col->attr);
    }
    setColList(target);
}

void TmultiPriceFr::setColumnColor()
{
    TmultiPriceModel &m = *model();
    m.clearCellTextColors();
    for (int c = 0; m_colList && c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const int attr = m_colList->getColInfo(c)->attr;
        TmultiPriceModel::Column &col = m.column(c);
        col.font = m_textFont;
        col.hasFont = true;
        TColor colour = m_gridFontColor;
        if (IsBidAttr(attr))
            colour = m_bidColumnColor;
        else if (IsAskAttr(attr))
            colour = m_askColumnColor;
        else if (IsBidSizeAttr(attr))
            colour = m_bidSizeColumnColor;
        else if (IsAskSizeAttr(attr))
            colour = m_askSizeColumnColor;
        else if (attr == 2050)
            colour = m_monthStrikeFGColor;
        col.textColor = qc(colour);
    }
    m.columnsChanged();
}

void TmultiPriceFr::setMonthStrikeFGColor(TColor colour)
{
    m_monthStrikeFGColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setBidColumnColor(TColor colour)
{
    m_bidColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setAskColumnColor(TColor colour)
{
    m_askColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setBidSizeColumnColor(TColor colour)
{
    m_bidSizeColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setAskSizeColumnColor(TColor colour)
{
    m_askSizeColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::SetColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    model()->clearCellTextColors();
    if (style == 0)
        setColumnColor();
    refreshAll();
}

QFont TmultiPriceFr::getTextFont() const { return m_textFont; }

QFont TmultiPriceFr::getFixedFont() const
{
    // While the captions are being edited the header row is an ordinary row.
    return isEditMode() ? m_textFont : model()->headerFont;
}

static int PixelHeight(const QFont &font) { return QFontInfo(font).pixelSize(); }

void TmultiPriceFr::applyHeaderHeight()
{
    const QFont &f = model()->headerFont;
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
    const int height = std::max(int(std::ceil(std::fabs(size) * 1.75)), QFontMetrics(f).height() + 2);
    m_grid->horizontalHeader()->setFixedHeight(height);
}

void TmultiPriceFr::setTextFont(const QFont &font)
{
    m_textFont = font;
    m_grid->setFont(font);
    QHeaderView *rows = m_grid->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(std::max(PixelHeight(font) + 4, QFontMetrics(font).height() + 2));
    applyHeaderHeight();
    setColumnColor();
    resizeColumns();
    refreshAll();
}

void TmultiPriceFr::setFixedFont(const QFont &font)
{
    model()->headerFont = font;
    m_grid->horizontalHeader()->setFont(font);
    applyHeaderHeight();
    model()->columnsChanged();
    resizeColumns();
}

void TmultiPriceFr::resizeColumns()
{
    if (LoadColWidth || !m_colList)
        return;
    const QFont font = PixelHeight(model()->headerFont) > PixelHeight(m_textFont) ? model()->headerFont : m_textFont;
    const QFontMetrics fm(font);
    // The view keeps a text margin on each side of a cell that the
    // original grid did not have.
    const int margins = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    const TmultiPriceModel &m = *model();
    for (int c = 0; c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        if (!col->IsVisible)
            continue;
        int width = fm.horizontalAdvance(QString(col->width > 0 ? col->width : 7, u'M'));
        width = std::max(width, fm.horizontalAdvance(m.column(c).caption.left(15)));
        for (int r = 0; r < m.dataRowCount(); ++r)
            width = std::max(width, fm.horizontalAdvance(m.cell(r, c).text.left(15)));
        m_grid->setColumnWidth(c, width + 2 + margins);
    }
}

void TmultiPriceFr::setDefColWidth(int width) { m_grid->horizontalHeader()->setDefaultSectionSize(width); }

int TmultiPriceFr::getDefColWidth() const { return m_grid->horizontalHeader()->defaultSectionSize(); }

void TmultiPriceFr::applyRowColor(int row)
{
    // Grid rows count from the header: data row 0 is grid row 1, an odd one.
    model()->setRowBackground(row, qc(row % 2 == 0 ? m_secondaryColor : m_alternateColor));
}

void TmultiPriceFr::applyRowColors()
{
    for (int r = 0; r < model()->dataRowCount(); ++r)
        applyRowColor(r);
}

void TmultiPriceFr::setAlternateColor(TColor colour)
{
    m_alternateColor = colour;
    for (int r = 1; r < model()->dataRowCount(); r += 2)
        applyRowColor(r);
}

void TmultiPriceFr::setSecondaryColor(TColor colour)
{
    m_secondaryColor = colour;
    for (int r = 0; r < model()->dataRowCount(); r += 2)
        applyRowColor(r);
}

void TmultiPriceFr::setLabelColor(TColor colour)
{
    m_labelColor = colour;
    model()->headerBackground = qc(colour);
    model()->columnsChanged();
}

void TmultiPriceFr::setColorScheme(const QString &name)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    if (!ini || !ini->Exists())
        return;
    const QString section = name.isEmpty() ? QStringLiteral("DefaultColor") : name;
    m_colorScheme = section;
    auto read = [&](const char *key, TColor &out) {
        const QString text = ini->ReadString(section, QString::fromLatin1(key)).trimmed();
        TColor value = 0;
        if (text.isEmpty() || !platform::TryStringToColor(text, value))
            return false;
        out = value;
        return true;
    };
    TColor c = 0;
    if (!read("coLabelBground", c))
        c = platform::clWindow;
    m_alternateColor = c;
    setLabelColor(c);
    setAlternateColor(c);
    if (read("coMonthStrikeBGColor", c))
        MonthStrikeBGColor = c;
    if (read("coBuyColorBground", c))
        BuyColor = c;
    if (read("coSellColorBground", c))
        SellColor = c;
    if (read("coBuyColorFground", c))
        m_bidColumnColor = c;
    m_bidSizeColumnColor = read("coBidSizeFontColor", c) ? c : m_bidColumnColor;
    if (read("coSellColorFground", c))
        m_askColumnColor = c;
    m_askSizeColumnColor = read("coAskSizeFontColor", c) ? c : m_askColumnColor;
    if (read("coBground", c)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, qc(c));
        p.setColor(QPalette::Base, qc(c));
        setPalette(p);
        m_grid->setPalette(p);
    }
    if (read("coFground", c)) {
        m_gridFontColor = c;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, qc(c));
        p.setColor(QPalette::Text, qc(c));
        setPalette(p);
        model()->headerTextColor = qc(c);
    }
    FlashCellColor = read("coMktFlashCellColor", c) ? c : TColor(0x00DB8E00);
    setColumnColor();
}

QString TmultiPriceFr::getFormData() const
{
    QStringList widths;
    for (int c = 0; c < model()->columnCount(); ++c)
        widths << QString::number(m_grid->isColumnHidden(c) ? -1 : m_grid->columnWidth(c));
    const QStringList pairs{
        QStringLiteral("SecondaryColor=") + LibColToStr(int(m_secondaryColor)),
        QStringLiteral("SelectedCellColor=") + LibColToStr(int(m_selectedCellColor)),
        QStringLiteral("AlternateColor=") + LibColToStr(int(m_alternateColor)),
        QStringLiteral("BidColumnColor=") + LibColToStr(int(m_bidColumnColor)),
        QStringLiteral("AskColumnColor=") + LibColToStr(int(m_askColumnColor)),
        QStringLiteral("ColWidths=") + widths.join(u','),
    };
    return platform::ToCommaText(pairs);
}

void TmultiPriceFr::setFormData(const QString &text)
{
    if (!LoadColWidth)
        return;
    LoadColWidth = false;
    QString widthsText;
    bool found = false;
    for (const QString &pair : platform::FromCommaText(text)) {
        const int eq = pair.indexOf(u'=');
        if (eq > 0 && pair.left(eq).compare(u"ColWidths", Qt::CaseInsensitive) == 0) {
            widthsText = pair.mid(eq + 1);
            found = true;
        }
    }
    if (!found)
        return;
    QString countsDiffer;
    if (!LibColWidthFromString(*m_grid->horizontalHeader(), widthsText, countsDiffer))
        resizeColumns();
}

// --- typing, clicks and column moves

void TmultiPriceFr::cellTextEntered(int row, int col, const QString &text)
{
    if (!m_enterSymbol || !m_colList || col >= m_colList->getCount() ||
        m_colList->getColInfo(col)->attr != kSymbolAttr)
        return;
    const QString typed = text.toUpper();
    const QString converted = ConvertedSymbol(typed);
    if (getSymbol(row) != converted)
        OnSymbolChanged(this, converted);
    const int rowsBefore = model()->dataRowCount();
    setSymbol(row, typed);
    if (typed.isEmpty() && model()->dataRowCount() == rowsBefore && row + 1 < model()->dataRowCount() &&
        getSymbol(row).isEmpty())
        deleteRow(row);
}

void TmultiPriceFr::headerTextEntered(int col, const QString &text)
{
    if (!isEditMode() || !m_colList || col < 0 || col >= m_colList->getCount())
        return;
    m_colList->getColInfo(col)->showLabel = text;
    model()->column(col).caption = text;
    model()->columnsChanged();
}

void TmultiPriceFr::cellClicked(int row, int col, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || col < 0 || !m_colList || col >= m_colList->getCount())
        return;
    TsubItem *item = itemAt(row);
    if (!item)
        return;
    int attr = m_colList->getColInfo(col)->attr;
    if (attr == kSymbolAttr)
        attr = 0;
    if (attr == 0 && ((modifiers & Qt::ControlModifier) || DisableSymbolSelect))
        return;
    OnSelect(item, attr, false);
    defaultSelection().DispatchSelect(item, attr, false);
}

void TmultiPriceFr::cellDoubleClicked(int row, int col)
{
    if (row < 0 || col < 0 || !m_colList || col >= m_colList->getCount())
        return;
    const int attr = m_colList->getColInfo(col)->attr;
    OnDblClickGridEvent(this, getSymbol(row), attr == kSymbolAttr ? 0 : attr);
}

void TmultiPriceFr::columnDragged(int, int oldVisual, int newVisual)
{
    if (m_columnsMoving)
        return;
    // The list holds the order, so the header's own move is taken back and
    // the grid rebuilt from the moved list.
    m_columnsMoving = true;
    m_grid->horizontalHeader()->moveSection(newVisual, oldVisual);
    m_columnsMoving = false;
    moveColumn(oldVisual, newVisual);
}

void TmultiPriceFr::moveColumn(int from, int to)
{
    if (!m_colList || from < 0 || to < 0 || from >= m_colList->getCount() || to >= m_colList->getCount())
        return;
    if (MoveFirstCol) {
        if (from == 0)
            to = 0;
        else if (to == 0)
            to = 1;
    }
    if (from != to)
        m_colList->Move(from, to);
    setColList(m_colList);
    OnColMoved(this);
}

// --- column editing

void TmultiPriceFr::addColumn()
{
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.row();
    TsubItem *item = itemAt(row);
    if (!item) {
        RV7MessageDlg(Tr("Please select a row with data to add column"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    const TQuoteAttrSource sample = SampleOf(item, getSymbol(row));
    auto column = std::make_shared<Tcolinfo>();
    if (!ColumnEditor()(*column, &sample, true, m_actions[miAddColumn]->text(), this))
        return;
    column->CustomColumn = true;
    int at = std::clamp(current.column(), 0, m_colList->getCount());
    if (AddtoFirstCol && at == 0)
        at = std::min(1, m_colList->getCount());
    m_colList->Insert(at, column);
    setColList(m_colList);
}

void TmultiPriceFr::changeColumn()
{
    const QModelIndex current = m_grid->currentIndex();
    const int c = current.column();
    if (!m_colList || c < 0 || c >= m_colList->getCount())
        return;
    Tcolinfo *original = m_colList->getColInfo(c);
    Tcolinfo copy = *original;
    TsubItem *item = itemAt(current.row());
    std::optional<TQuoteAttrSource> sample;
    if (item)
        sample = SampleOf(item, getSymbol(current.row()));
    if (!ColumnEditor()(copy, sample ? &*sample : nullptr, original->attr != kSymbolAttr,
                        m_actions[miChangeColumn]->text(), this))
        return;
    if (copy.showLabel != original->showLabel || copy.attr != original->attr)
        copy.CustomColumn = true;
    original->Assign(copy);
    setColList(m_colList);
}

void TmultiPriceFr::removeColumn()
{
    const int c = m_grid->currentIndex().column();
    if (!m_colList || c < 0 || c >= m_colList->getCount())
        return;
    if (m_colList->getColInfo(c)->attr == kSymbolAttr || m_colList->getCount() == 1) {
        RV7MessageDlg(Tr("Cannot delete column"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    m_colList->Delete(c);
    setColList(m_colList);
}
