/*
 * Serves the rows of a price list to Qt views and decides which cells flash when a quote changes.
 * An update line is first turned into a bit mask of columns by columnsOf or columnsOfIds;
 * noteUpdate then marks the changed cells as pending and passes the mask to rowChanged, and
 * announce sends the gathered masks out as dataChanged. Texts are made late: cellView formats a
 * cell when it is looked at and settles a pending change there, which is why const methods write
 * to a row's texts and marks. clearFlashes ends a round of flashes and sets the texts the next
 * round compares with. In the masks, bit 63 stands for column 63 and those after it.
 */
#include "tickpanes/TmultiPriceModel.h"

#include "platform/NumberParse.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <algorithm>
#include <bit>

using namespace pricelist;

namespace {

// Attributes whose text also depends on other price items: never kept.
bool ReadsOtherItems(int attr) { return attr == 103 || attr == 106; }

} // namespace

TmultiPriceModel::TmultiPriceModel(QObject *parent) : QAbstractTableModel(parent), m_announceTimer(new QTimer(this))
{
    // Single shot, because rowChanged starts it again with the first change after an announcement;
    // an idle list has no timer running.
    m_announceTimer->setSingleShot(true);
    connect(m_announceTimer, &QTimer::timeout, this, &TmultiPriceModel::announce);
    // Row and column changes renumber rows: what was gathered is announced
    // first, against the numbering it was gathered in.
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsAboutToBeInserted})
        connect(this, signal, this, &TmultiPriceModel::announce);
    // The dirty bits are column numbers, so they must go out while m_columns still holds the old
    // columns. Column inserts and removals are not connected here: setColumnCount calls announce
    // itself.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &TmultiPriceModel::announce);
}

// An interval of 0, or a negative one, makes rowChanged announce at once. A timer already running
// keeps its old interval until it fires.
void TmultiPriceModel::setAnnounceInterval(int ms)
{
    m_announceMs = std::max(ms, 0);
    // What was gathered has to go out now: at interval 0 rowChanged overwrites the dirty range
    // with its own row, and the rows waiting in it would be forgotten.
    if (m_announceMs == 0)
        announce();
}

// Sends the gathered changes as a few rectangles. Rows 3 and 4 with columns 1 to 2 and column 5
// changed give one signal from (3, 1) to (4, 5); an unchanged row between two changed ones ends
// the run.
void TmultiPriceModel::announce()
{
    m_announceTimer->stop();
    // INT_MAX and -1 stand for an empty range, so top lies above bottom when nothing was gathered.
    if (m_dirtyTop > m_dirtyBottom)
        return;
    const int bottom = std::min(m_dirtyBottom, int(m_rows.size()) - 1);
    const int top = m_dirtyTop;
    // Emptied before the first signal: a slot that changes a row while the loop runs starts a new
    // range, which a reset at the end would wipe out.
    m_dirtyTop = INT_MAX;
    m_dirtyBottom = -1;
    const int columns = int(m_columns.size());
    // Neighbouring changed rows go in one range, from the first to the last
    // column changed in any of them: a busy feed changes most rows between
    // two announcements, and a range per row would cost a signal each.
    int runTop = -1, runFirst = 0, runLast = -1;
    // Ends the open run at runBottom. Without an open run it emits nothing, so it can be called
    // after each gap and once more at the end.
    auto flush = [&](int runBottom) {
        if (runTop >= 0 && runFirst <= runLast)
            emit dataChanged(index(runTop, runFirst), index(runBottom, runLast));
        runTop = -1;
    };
    for (int r = top; r <= bottom && columns > 0; ++r) {
        const std::uint64_t dirty = m_rows[size_t(r)].dirty;
        if (!dirty) {
            flush(r - 1);
            continue;
        }
        m_rows[size_t(r)].dirty = 0;
        // The lowest and highest set bits give the column span: for binary 10100 first is 2 and
        // last is 63 - 59 = 4.
        const int first = std::countr_zero(dirty);
        // Bit 63 also covers the later columns, so with it set the span has to reach the last
        // column there is.
        const int last = dirty >> 63 ? columns - 1 : std::min(63 - std::countl_zero(dirty), columns - 1);
        // The bits name columns past the last one, such as bit 12 with ten columns. There is
        // nothing to repaint, and the row ends the run like an unchanged one.
        if (first > last) {
            flush(r - 1);
            continue;
        }
        if (runTop < 0) {
            runTop = r;
            runFirst = first;
            runLast = last;
        } else {
            runFirst = std::min(runFirst, first);
            runLast = std::max(runLast, last);
        }
    }
    flush(bottom);
}

// Adds columns to the row's dirty mask and widens the range announce will walk. The row must
// exist, as it is not checked; an empty mask is dropped.
void TmultiPriceModel::rowChanged(int row, std::uint64_t columns)
{
    if (m_columns.empty() || !columns)
        return;
    Row &r = m_rows[size_t(row)];
    r.dirty |= columns;
    if (m_announceMs == 0) {
        m_dirtyTop = m_dirtyBottom = row;
        announce();
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, row);
    m_dirtyBottom = std::max(m_dirtyBottom, row);
    // A running timer is left alone, so the wait counts from the first change gathered. Restarting
    // it here would let a steady feed put the announcement off again and again.
    if (!m_announceTimer->isActive())
        m_announceTimer->start(m_announceMs);
}

int TmultiPriceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TmultiPriceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// An item counts for the row while a manager is set with it; without one the row is treated as
// having no item.
TsubItem *TmultiPriceModel::rowItem(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    const Row &r = m_rows[size_t(row)];
    return r.manager ? r.item : nullptr;
}

// A failure in attrMap is logged and gives no text. text() keeps that empty result too, so for
// attributes it caches the message comes once per change of inputs or looks and not with each
// repaint.
QString TmultiPriceModel::format(const Row &row, int col) const
{
    const Column &c = m_columns[size_t(col)];
    const TQuoteAttrSource source = PriceItemSource(row.item, row.symbol);
    try {
        return attrMap(&source, c.attr, m_looks.priceDenominator, false, m_looks.pricePrecision, c.precision);
    } catch (const std::exception &e) {
        tolvLogMsg(source.key + QStringLiteral(" Attribute Exception: ") + QString::fromUtf8(e.what()), tolvLogWarning);
        return QString();
    }
}

// Takes the text from the row's cache or formats it anew. setRowItem empties the cache, so a new
// item does not inherit the texts of the one before.
const QString &TmultiPriceModel::text(const Row &row, int col) const
{
    // A cell's text is kept while the values it is made of and the looks
    // stay as they were: a repaint formats only what changed.
    if (row.texts.size() != m_columns.size())
        row.texts.assign(m_columns.size(), Row::Text());
    Row::Text &t = row.texts[size_t(col)];
    const int attr = m_columns[size_t(col)].attr;
    const std::uint64_t inputs = TextInputs(row.item, attr);
    // Three things make a kept text stale: new columns or looks, which raise m_generation; new
    // input values of this item; and an attribute that reads other items, whose changes the inputs
    // do not show.
    if (t.generation != m_generation || t.inputs != inputs || ReadsOtherItems(attr)) {
        t.text = format(row, col);
        if (t.text.isNull())
            t.text = QLatin1String("");
        t.inputs = inputs;
        t.generation = m_generation;
    }
    return t.text;
}

// Puts together what a cell shows. Both the row and the column must be in range; data() checks
// them before it calls.
TmultiPriceModel::CellView TmultiPriceModel::cellView(int r, int col) const
{
    CellView v;
    const Row &row = m_rows[size_t(r)];
    if (cellSource) {
        v.background = row.background;
        // A true answer is final: pending changes are not settled and flash or fixed looks are not
        // applied to such a cell. The row background is filled in first so that the source can
        // leave it as it is.
        if (cellSource(r, col, v))
            return v;
    }
    const Column &c = m_columns[size_t(col)];
    // A row's cells stay empty until something is stored in one of them, so null here means the
    // cell has no looks or text of its own.
    const Cell *cell = col < int(row.cells.size()) ? &row.cells[size_t(col)] : nullptr;
    const CellMarks *marks = col < int(row.marks.size()) ? &row.marks[size_t(col)] : nullptr;
    // Settling formats the cell's text now: it is the text shown.
    const bool settled = marks && marks->pending;
    // Must come before flashing is read below, because settling is what turns a pending change
    // into a flash.
    if (settled)
        settle(row, col, true);
    const bool flashing = marks && marks->flashing;
    v.fixed = isFixed(r, col);
    v.alignment = cell && cell->hasAlignment ? cell->alignment : c.alignment;
    if (cell && cell->hasFont)
        v.font = &cell->font;
    else if (v.fixed && m_hasFixedFont)
        v.font = &m_fixedFont;
    else if (c.hasFont)
        v.font = &c.font;
    // The first match wins: flash, own cell, fixed area, row, column. A cell with its own
    // background still shows the flash colour while it flashes and gets its own back afterwards.
    if (flashing)
        v.background = m_looks.flash;
    else if (cell && cell->background.isValid())
        v.background = cell->background;
    else if (v.fixed && m_fixedBackground.isValid())
        v.background = m_fixedBackground;
    else
        v.background = row.background.isValid() ? row.background : c.background;
    fillText(v, row, c, col, cell, marks, flashing, settled ? &marks->shown : nullptr);
    // The cell's own text colour replaces the one fillText worked out, except during a flash that
    // colours the text as well.
    if (cell && cell->textColor.isValid() && !(flashing && m_looks.flashTextToo))
        v.textColor = cell->textColor;
    else if (v.fixed && m_fixedTextColor.isValid() && !(cell && cell->textColor.isValid()))
        v.textColor = m_fixedTextColor;
    return v;
}

// Picks where the text comes from: the row's symbol text, the text stored in the cell, or the
// item. A text passed in known was just made by settle and saves formatting it twice.
void TmultiPriceModel::fillText(CellView &v, const Row &row, const Column &c, int col, const Cell *cell,
                                const CellMarks *marks, bool flashing, const QString *known) const
{
    if (c.attr == kSymbolAttr) {
        v.text = row.symbolText;
        v.textColor = c.textColor;
        return;
    }
    TsubItem *item = row.manager ? row.item : nullptr;
    // A row shows nothing of its item until it is first drawn (the item had
    // data); a row without one shows what was stored into its cells.
    if (!item || !row.drawn || c.attr == kPlaceholderAttr) {
        if (cell)
            v.text = cell->text;
        v.textColor = c.textColor;
        return;
    }
    // From here on the item is not null, which itemText and foreground rely on without checking.
    v.text = known ? *known : itemText(row, col, marks);
    v.textColor = foreground(row, col);
    if (flashing && m_looks.flashTextToo)
        v.textColor = m_looks.flashText;
}

// Adds to the formatted text what depends on marks and not on values: the arrow. An empty text
// gets none, so no arrow stands alone in a cell.
QString TmultiPriceModel::itemText(const Row &row, int col, const CellMarks *marks) const
{
    const int attr = m_columns[size_t(col)].attr;
    if (attr == kTickAttr) {
        const QString tick = row.item->getValue(kTickAttr);
        // A tick of neither kind gives a space and not an empty text. settle does not flash from
        // an empty text, so the space lets a first up or down mark flash.
        return tick == u"1" ? kTickUp : tick == u"2" ? kTickDown : QStringLiteral(" ");
    }
    QString t = text(row, col);
    if (HasArrow(attr) && marks && marks->arrow && !t.isEmpty())
        t += marks->arrow == 1 ? kArrowUp : kArrowDown;
    return t;
}

// Two rules run one after the other: the tick colours the last price and the tick column, then
// colour style 1 replaces the result for price attributes.
QColor TmultiPriceModel::foreground(const Row &row, int col) const
{
    const Column &c = m_columns[size_t(col)];
    QColor colour = c.textColor;
    TsubItem *item = row.item;
    if (c.attr == 3 || c.attr == kTickAttr) {
        const QString tick = item->getValue(kTickAttr);
        if (tick == u"1")
            colour = m_looks.up;
        else if (tick == u"2")
            colour = m_looks.down;
    }
    if (m_looks.colorStyle == 1 && IsPriceAttr(c.attr)) {
        // Against the previous close, or the open without one.
        const QString close = item->getValue(31);
        const double reference =
            close.isEmpty() ? item->getDoubleValue(133) : platform::ParseDouble(QStringView(close), 0.0);
        const double v = item->getDoubleValue(c.attr);
        // With a reference of 50 a price of 51 differs by 1 and takes the up colour if that
        // exceeds kEpsilon. A difference within kEpsilon either way counts as equal, which keeps
        // rounding noise from colouring a price.
        colour = v - reference > kEpsilon ? m_looks.up : reference - v > kEpsilon ? m_looks.down : m_looks.equal;
    }
    return colour;
}

// The text and look roles each build the whole cell through cellView, so the first of them to be
// asked also settles a pending change, and the later ones agree with it.
QVariant TmultiPriceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellView(index.row(), index.column()).text;
    case Qt::BackgroundRole: {
        const QColor c = cellView(index.row(), index.column()).background;
        // An invalid colour is handed on as no value, which leaves the choice to the view's
        // palette.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = cellView(index.row(), index.column()).textColor;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole: {
        const CellView v = cellView(index.row(), index.column());
        return v.font ? QVariant(*v.font) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(cellView(index.row(), index.column()).alignment | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        const QString hint = cellHint(index.row(), index.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
        return QVariant();
    }
}

// Captions exist for the horizontal header alone; a vertical one gets no data. Missing header
// colours are again left to the view.
QVariant TmultiPriceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    const Column &col = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return col.caption;
    case Qt::FontRole:
        return headerFont;
    case Qt::BackgroundRole:
        return headerBackground.isValid() ? QVariant(headerBackground) : QVariant();
    case Qt::ForegroundRole:
        return headerTextColor.isValid() ? QVariant(headerTextColor) : QVariant();
    case Qt::TextAlignmentRole:
        return int(col.alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags TmultiPriceModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Not enabled either: views then neither select nor move onto them.
    if (isFixed(index.row(), index.column()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < int(m_columns.size()) && m_columns[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

// The text is stored here when m_storesEdits is on and the column is a placeholder. For other
// columns the edit goes to onEdited alone, and the cell changes when its source does; the result
// is true in both cases.
bool TmultiPriceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (m_storesEdits && m_columns[size_t(index.column())].attr == kPlaceholderAttr)
        setCellText(index.row(), index.column(), value.toString());
    if (onEdited)
        onEdited(index.row(), index.column(), value.toString());
    return true;
}

// Replaces the columns and builds the table from input id to column bits that columnsOf and
// columnsOfIds read. If column 2 is made from ids 3 and 31, entries 3 and 31 both get bit 2, the
// value 4.
void TmultiPriceModel::setColumns(std::vector<Column> columns)
{
    // Beginning the reset runs announce through the signal, so it has to stand before m_columns is
    // replaced.
    beginResetModel();
    m_scanAllRows = true;
    m_columns = std::move(columns);
    ++m_generation;
    m_columnsByAttr.clear();
    // A mask has 64 bits, so with more columns the table could not name them one by one. The
    // lookups then answer with every column.
    m_columnsByAttrAll = m_columns.size() > 64;
    m_columnDeps.clear();
    for (const Column &c : m_columns)
        m_columnDeps.push_back(CellDeps(c.attr));
    for (size_t c = 0; c < m_columns.size() && c < 64; ++c) {
        const int attr = m_columns[c].attr;
        // These two columns show no value of the item, so no id may lead to them.
        if (attr == kSymbolAttr || attr == kPlaceholderAttr)
            continue;
        for (int id : CellDeps(attr)) {
            // A negative id has to go before the cast to size_t, which would turn it into a huge
            // index.
            if (id < 0)
                continue;
            if (id > 65535) {
                m_columnsByAttrAll = true; // a table that large is not worth it
                continue;
            }
            if (size_t(id) >= m_columnsByAttr.size())
                m_columnsByAttr.resize(size_t(id) + 1, 0);
            m_columnsByAttr[size_t(id)] |= std::uint64_t(1) << c;
        }
    }
    for (Row &r : m_rows) {
        // Marks belong to column positions, so flashes and remembered texts of the old columns are
        // dropped. Contents stored in cells stay at their position, and those past the new last
        // column are cut off.
        r.marks.assign(m_columns.size(), CellMarks());
        r.flashing = 0;
        r.pending = 0;
        if (r.cells.size() > m_columns.size())
            r.cells.resize(m_columns.size());
    }
    endResetModel();
}

// Adds or drops rows at the end, so the rows that stay keep their numbers. New rows get marks for
// the present columns straight away.
void TmultiPriceModel::setDataRowCount(int rows)
{
    m_scanAllRows = true;
    rows = std::max(rows, 0);
    const int now = int(m_rows.size());
    if (rows > now) {
        beginInsertRows(QModelIndex(), now, rows - 1);
        m_rows.resize(size_t(rows));
        for (int i = now; i < rows; ++i)
            m_rows[size_t(i)].marks.assign(m_columns.size(), CellMarks());
        endInsertRows();
    } else if (rows < now) {
        beginRemoveRows(QModelIndex(), rows, now - 1);
        m_rows.resize(size_t(rows));
        endRemoveRows();
    }
}

void TmultiPriceModel::removeDataRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // m_liveRows holds row numbers, and the rows below move up by one: after row 2 goes, a listed
    // row 5 is row 4. The next clearFlashes therefore walks the whole table.
    m_scanAllRows = true;
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// For columns altered in place. m_generation does not move, so kept texts stay: that suits
// captions, colours, fonts and alignment, but not a change to what a text is made from.
void TmultiPriceModel::columnsChanged()
{
    if (!m_columns.empty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    allChanged();
}

// Ties a row to another item and forgets the texts, flashes and pending changes of the old one.
// Symbol text, row background and stored cells stay. The row must exist.
void TmultiPriceModel::setRowItem(int row, TsubItem *item, TsubMgr *manager, const QString &symbol)
{
    Row &r = m_rows[size_t(row)];
    r.item = item;
    r.manager = manager;
    r.symbol = symbol;
    r.texts.clear();
    r.marks.assign(m_columns.size(), CellMarks());
    r.flashing = 0;
    r.pending = 0;
    // Until noteUpdate sets this again the row shows stored cell texts and nothing of the new
    // item.
    r.drawn = false;
    rowChanged(row);
}

void TmultiPriceModel::setSymbolText(int row, const QString &text)
{
    Row &r = m_rows[size_t(row)];
    if (r.symbolText == text)
        return;
    r.symbolText = text;
    rowChanged(row, ~std::uint64_t(0));
}

void TmultiPriceModel::clearRow(int row)
{
    Row &r = m_rows[size_t(row)];
    // Cleared before setRowItem, which announces the row: with interval 0 the signal goes out
    // inside that call and must find the symbol already gone.
    r.symbolText.clear();
    setRowItem(row, nullptr, nullptr, QString());
}

void TmultiPriceModel::setRowBackground(int row, const QColor &colour)
{
    Row &r = m_rows[size_t(row)];
    if (r.background == colour)
        return;
    r.background = colour;
    rowChanged(row);
}

// Finds the columns an update line can affect. "update|K|3|10|31|9" gives the bits of entries 3
// and 31 together, and carriesLast becomes true because id 3 is in it.
std::uint64_t TmultiPriceModel::columnsOf(const QByteArray *line, bool *carriesLast) const
{
    const std::uint64_t all = ~std::uint64_t(0);
    if (carriesLast)
        *carriesLast = true;
    // Without a line, without a usable table or with another command nothing can be ruled out, so
    // the answer is all columns, with carriesLast left true.
    if (!line || m_columnsByAttrAll || !line->startsWith("update|"))
        return all;
    if (carriesLast)
        *carriesLast = false;
    LineParser parser(*line, true, "|");
    QByteArrayView token;
    parser.Next(token); // command
    parser.Next(token); // key
    std::uint64_t bits = 0;
    QByteArrayView idText, value;
    while (parser.Next(idText) && parser.Next(value)) {
        int id = 0;
        // Nine digits at most keep the number within an int: 999999999 fits, while ten digits
        // could overflow.
        bool plain = !idText.isEmpty() && idText.size() <= 9;
        for (char c : idText) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            id = id * 10 + (c - '0');
        }
        if (!plain) {
            if (carriesLast)
                *carriesLast = true;
            return all; // not a plain id: look at everything
        }
        if (id == 3 && carriesLast)
            *carriesLast = true;
        if (size_t(id) < m_columnsByAttr.size())
            bits |= m_columnsByAttr[size_t(id)];
    }
    return bits;
}

// Does the same for ids already parsed. Bit i of changed belongs to ids[i], not to the id itself:
// ids 3, 31, 133 with changed binary 101 give the columns of 3 and 133. exact is false when the
// answer is merely "everything".
std::uint64_t TmultiPriceModel::columnsOfIds(const int *ids, int count, bool *carriesLast, std::uint32_t changed,
                                             bool *exact) const
{
    if (carriesLast)
        *carriesLast = true;
    if (exact)
        *exact = !m_columnsByAttrAll;
    if (m_columnsByAttrAll)
        return ~std::uint64_t(0);
    std::uint64_t bits = 0;
    bool last = false;
    for (int i = 0; i < count; ++i) {
        const int id = ids[i];
        // Noted before the changed test: carriesLast says that id 3 was sent, even with the same
        // value as before.
        last = last || id == 3;
        // changed has 32 bits, so ids from position 32 on count as changed; shifting by 32 or more
        // would also be undefined.
        if (i < 32 && !(changed >> i & 1))
            continue;
        if (id >= 0 && size_t(id) < m_columnsByAttr.size())
            bits |= m_columnsByAttr[size_t(id)];
    }
    if (carriesLast)
        *carriesLast = last;
    return bits;
}

// Takes in an update of the row's item: finds the cells whose values changed, marks them pending
// if flash is on, and reports the columns for repainting. True means that a cell may flash;
// whether it does is decided by settle, once the texts are compared.
bool TmultiPriceModel::noteUpdate(int row, bool flash, std::uint64_t lineColumns, bool changedColumns,
                                  const TsubItem *live)
{
    Row &r = m_rows[size_t(row)];
    // The item named in live is accepted even when the row has no manager, provided it is the item
    // the row holds.
    TsubItem *item = live && r.item == live ? r.item : r.manager ? r.item : nullptr;
    if (!item)
        return false;
    if (r.marks.size() != m_columns.size()) {
        r.marks.assign(m_columns.size(), CellMarks());
        r.flashing = r.pending = 0;
    }
    bool flashed = false;
    std::uint64_t changed = 0;
    // A row's first update looks at every column.
    const std::uint64_t columns = r.drawn ? lineColumns : ~std::uint64_t(0);
    // Told which columns changed, their fingerprints need not be made.
    const bool known = changedColumns && r.drawn;
    // Set after columns and known were worked out, since both need to know whether the row had
    // been drawn before this update.
    r.drawn = true;
    auto look = [&](size_t c) {
        const int attr = m_columns[c].attr;
        if (attr == kSymbolAttr || attr == kPlaceholderAttr)
            return;
        CellMarks &m = r.marks[c];
        const unsigned change = known ? NoteChangedCell(m, item, attr) : NoteCell(m, item, attr);
        if (!(change & CellChanged))
            return;
        // Columns from 63 on share the last bit, as announce expects.
        changed |= std::uint64_t(1) << std::min<size_t>(c, 63);
        if (!flash)
            return;
        // A value can change without its text (a fourth decimal at two):
        // what flashes is the text. It is compared when the cell is next
        // looked at, against the one shown before the first change since.
        if (m.pending) {
            // The remembered text is already the one from before the first change. It must stay,
            // or several quick changes would be compared with a text nobody saw.
            flashed = true;
            return;
        }
        if (m.shown.isEmpty() && !m.shownKept) {
            // Nothing shown yet to compare with: this text is the first.
            m.shown = itemText(r, int(c), &m);
            return;
        }
        m.pending = true;
        // row.pending counts the marks with pending set; loops elsewhere stop when it reaches 0,
        // so flag and count must change together.
        ++r.pending;
        if (!r.listed) {
            // The flag keeps a row from entering the list twice. Flashes start from pending cells
            // alone, so this list is enough for clearFlashes to find them.
            r.listed = true;
            m_liveRows.push_back(row);
        }
        flashed = true;
    };
    // Only the columns given are visited (an update names a few of many);
    // columns past 64 have no bit and are always looked at.
    const size_t count = m_columns.size();
    // Drops bits without a column: three columns leave the mask 7. Shifting by 64 would be
    // undefined, hence the separate case.
    std::uint64_t todo = count >= 64 ? columns : columns & ((std::uint64_t(1) << count) - 1);
    for (; todo; todo &= todo - 1)
        look(size_t(std::countr_zero(todo)));
    for (size_t c = 64; c < count; ++c)
        look(c);
    // Coloured against the previous close, every price may change colour
    // with the close: the whole row is redrawn.
    if (m_looks.colorStyle == 1)
        changed = ~std::uint64_t(0);
    rowChanged(row, changed);
    return flashed;
}

// Decides a pending change by comparing the text now with the one remembered, then remembers the
// new one. With two decimals a move from 10.251 to 10.252 reads 10.25 both times and does not
// flash. With mayFlash false the new text is just taken over.
void TmultiPriceModel::settle(const Row &row, int col, bool mayFlash) const
{
    CellMarks &m = row.marks[size_t(col)];
    if (!m.pending)
        return;
    m.pending = false;
    --row.pending;
    QString now = itemText(row, col, &m);
    // clearFlashes kept values instead of a text for this cell, so the old text is formatted only
    // now that it is needed.
    if (m.shownKept) {
        m.shown = keptText(row, col);
        m.shownKept = false;
    }
    // An empty old text does not flash, so a value appearing for the first time stays quiet. A
    // cell already flashing is not counted twice.
    if (mayFlash && !m.flashing && !m.shown.isEmpty() && m.shown.compare(now, Qt::CaseInsensitive) != 0) {
        m.flashing = true;
        ++row.flashing;
    }
    m.shown = std::move(now);
}

// Stands in for settle on rows out of view: it copies the raw values the text would be made from
// and leaves the formatting to keptText. The cell must be pending, since the count is lowered
// unchecked.
void TmultiPriceModel::keepShown(const Row &row, int col) const
{
    CellMarks &m = row.marks[size_t(col)];
    const int attr = m_columns[size_t(col)].attr;
    // A text made of other items' values too cannot be made later from
    // this item's alone.
    if (ReadsOtherItems(attr)) {
        settle(row, col, false);
        return;
    }
    m.pending = false;
    --row.pending;
    // An empty shown together with shownKept means "make it from kept". With both empty,
    // noteUpdate treats the next text as the first one.
    m.shown = QString();
    m.shownKept = row.manager != nullptr;
    if (!m.shownKept)
        return;
    // The characters are copied into the cell's own buffers, reused from
    // one reset to the next: a shared copy would leave the item's buffer
    // shared, and its next line would allocate a new one. Nothing is
    // formatted.
    const std::vector<int> &deps = depsOf(col);
    m.kept.resize(deps.size());
    for (size_t i = 0; i < deps.size(); ++i) {
        const QString *v = row.item->findValue(deps[i]);
        QString &k = m.kept[i];
        const qsizetype n = v ? v->size() : 0;
        if (n == 0) {
            k.resize(0);
        } else if (k.isDetached() && k.capacity() >= n) {
            k.resize(n);
            std::copy_n(v->constData(), n, k.data());
        } else {
            k = QString(v->constData(), n);
        }
    }
    // The live arrow may turn with the next change, while the old text has to be rebuilt with the
    // arrow it had.
    m.keptArrow = m.arrow;
}

// Rebuilds the text that itemText would have given when keepShown ran. It has to follow the same
// steps as itemText and format, or cells would flash over a mere difference in formatting.
QString TmultiPriceModel::keptText(const Row &row, int col) const
{
    const CellMarks &m = row.marks[size_t(col)];
    const Column &c = m_columns[size_t(col)];
    const std::vector<int> &ids = depsOf(col);
    if (c.attr == kTickAttr) {
        const QString tick = m.kept.empty() ? QString() : m.kept.front();
        return tick == u"1" ? kTickUp : tick == u"2" ? kTickDown : QStringLiteral(" ");
    }
    // ids and kept belong together by position, as keepShown filled kept in the order of depsOf.
    const TQuoteAttrSource source = PriceKeptSource(row.item, row.symbol, ids, m.kept);
    QString t;
    try {
        t = attrMap(&source, c.attr, m_looks.priceDenominator, false, m_looks.pricePrecision, c.precision);
    } catch (const std::exception &) {
        // Logged when the text was shown; here it only means no text.
        return QString();
    }
    if (HasArrow(c.attr) && m.keptArrow && !t.isEmpty())
        t += m.keptArrow == 1 ? kArrowUp : kArrowDown;
    return t;
}

// Settles the pending changes of all rows now instead of when they are looked at. Cells that begin
// to flash are reported for repainting; those whose text stayed the same cost none.
void TmultiPriceModel::settleFlashes()
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        for (size_t c = 0; r.pending > 0 && c < r.marks.size(); ++c)
            if (r.marks[c].pending) {
                settle(r, int(c), true);
                if (r.marks[c].flashing)
                    rowChanged(int(i), std::uint64_t(1) << std::min<size_t>(c, 63));
            }
    }
}

// Ends the flashes and returns whether there were some. The shown rows include both ends; an empty
// range such as 0 to -1 treats all rows as out of view.
bool TmultiPriceModel::clearFlashes(int shownFirst, int shownLast)
{
    bool any = false;
    auto clearRow = [&](size_t i) {
        Row &r = m_rows[i];
        r.listed = false;
        // A change before the reset that nobody looked at would have
        // flashed until now: only its text is taken, for the next change;
        // off screen only the values it would be made of.
        const bool shown = int(i) >= shownFirst && int(i) <= shownLast;
        for (size_t c = 0; r.pending > 0 && c < r.marks.size(); ++c) {
            if (!r.marks[c].pending)
                continue;
            if (shown)
                settle(r, int(c), false);
            else
                keepShown(r, int(c));
        }
        if (r.flashing == 0)
            return;
        for (CellMarks &m : r.marks)
            m.flashing = false;
        r.flashing = 0;
        any = true;
        rowChanged(int(i));
    };
    // Row numbers in m_liveRows hold as long as rows and columns stay put. After a change to
    // either, the list is passed over once and every row is visited.
    if (m_scanAllRows) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            clearRow(i);
    } else {
        for (int i : m_liveRows)
            if (size_t(i) < m_rows.size())
                clearRow(size_t(i));
    }
    m_liveRows.clear();
    m_scanAllRows = false;
    return any;
}

// Turning it on takes the present texts as the ones to compare with. Turning it off drops texts,
// kept values and pending changes, while flashes already showing last until clearFlashes.
void TmultiPriceModel::setKeepsShownTexts(bool on)
{
    if (on == m_keepsShownTexts)
        return;
    m_keepsShownTexts = on;
    if (on) {
        rememberShownTexts();
        return;
    }
    for (Row &r : m_rows) {
        for (CellMarks &m : r.marks) {
            m.shown = QString();
            m.shownKept = false;
            m.kept = {};
            m.pending = false;
        }
        r.pending = 0;
    }
}

// Takes the current text of each drawn row with an item as the one shown. Pending changes are
// dropped without a flash.
void TmultiPriceModel::rememberShownTexts()
{
    for (Row &r : m_rows) {
        if (!r.drawn || !(r.manager ? r.item : nullptr) || r.marks.size() != m_columns.size())
            continue;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int attr = m_columns[c].attr;
            r.marks[c].pending = false;
            r.marks[c].shownKept = false;
            if (attr != kSymbolAttr && attr != kPlaceholderAttr)
                r.marks[c].shown = itemText(r, int(c), &r.marks[c]);
        }
        r.pending = 0;
    }
}

void TmultiPriceModel::looksChanged()
{
    // Raised before rememberShownTexts, which reads through the text cache and would otherwise
    // remember texts in the old looks.
    ++m_generation;
    // New looks can give new texts without an update: the next update
    // compares with what is shown from now on.
    if (m_keepsShownTexts)
        rememberShownTexts();
    allChanged();
}

// Emits straight away, past the dirty masks and the timer. Without rows or columns there is no
// valid index to name, so nothing is sent.
void TmultiPriceModel::allChanged()
{
    if (!m_rows.empty() && !m_columns.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

// Grows or shrinks the table at its right edge and keeps the remaining columns with their marks.
// New columns are placeholders that show stored cell texts and take the alignment of the last
// column.
void TmultiPriceModel::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    const int now = int(m_columns.size());
    if (columns == now)
        return;
    // Gathered bits must go out under the old column count; the loop below sets dirty to 0.
    announce();
    if (columns > now) {
        beginInsertColumns(QModelIndex(), now, columns - 1);
        Column placeholder;
        placeholder.attr = kPlaceholderAttr;
        if (!m_columns.empty())
            placeholder.alignment = m_columns.back().alignment;
        m_columns.resize(size_t(columns), placeholder);
        if (columns > 64)
            m_columnsByAttrAll = true;
    } else {
        beginRemoveColumns(QModelIndex(), columns, now - 1);
        m_columns.resize(size_t(columns));
    }
    ++m_generation;
    m_scanAllRows = true;
    for (Row &r : m_rows) {
        r.marks.resize(m_columns.size());
        // Counted afresh, because columns that were cut off may have held flashing or pending
        // marks.
        r.flashing = int(std::count_if(r.marks.begin(), r.marks.end(), [](const CellMarks &m) { return m.flashing; }));
        r.pending = int(std::count_if(r.marks.begin(), r.marks.end(), [](const CellMarks &m) { return m.pending; }));
        if (r.cells.size() > m_columns.size())
            r.cells.resize(m_columns.size());
        r.dirty = 0;
    }
    if (columns > now)
        endInsertColumns();
    else
        endRemoveColumns();
}

// The position is clamped, so one past the end appends and a negative one inserts at the top.
void TmultiPriceModel::insertDataRow(int row)
{
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_scanAllRows = true;
    Row r;
    r.marks.assign(m_columns.size(), CellMarks());
    m_rows.insert(m_rows.begin() + row, std::move(r));
    endInsertRows();
}

// For writing: the first write to a row makes room for all its columns. The pointer holds until
// the row's cells or the rows themselves are resized.
TmultiPriceModel::Cell *TmultiPriceModel::cellFor(int row, int col)
{
    if (row < 0 || row >= int(m_rows.size()) || col < 0 || col >= int(m_columns.size()))
        return nullptr;
    Row &r = m_rows[size_t(row)];
    if (r.cells.size() <= size_t(col))
        r.cells.resize(m_columns.size());
    return &r.cells[size_t(col)];
}

// For reading: it makes no storage, and null also means that nothing was stored. The setters below
// use this to skip needless writes.
const TmultiPriceModel::Cell *TmultiPriceModel::cellAt(int row, int col) const
{
    if (row < 0 || row >= int(m_rows.size()) || col < 0)
        return nullptr;
    const Row &r = m_rows[size_t(row)];
    return size_t(col) < r.cells.size() ? &r.cells[size_t(col)] : nullptr;
}

void TmultiPriceModel::cellChanged(int row, int col)
{
    rowChanged(row, std::uint64_t(1) << std::min(col, 63));
}

// Replaces the whole cell without comparing, so it costs a repaint even when nothing differs.
void TmultiPriceModel::setCell(int row, int col, const Cell &cell)
{
    if (Cell *c = cellFor(row, col)) {
        *c = cell;
        cellChanged(row, col);
    }
}

TmultiPriceModel::Cell TmultiPriceModel::storedCell(int row, int col) const
{
    const Cell *c = cellAt(row, col);
    return c ? *c : Cell();
}

void TmultiPriceModel::setCellText(int row, int col, const QString &text)
{
    // Panes write every cell on every update: an unchanged text costs no repaint.
    const Cell *now = cellAt(row, col);
    if (now && now->text == text)
        return;
    // An empty text for a cell without storage changes nothing visible, and storing it would
    // allocate cells for the whole row.
    if (!now && text.isEmpty())
        return;
    if (Cell *c = cellFor(row, col)) {
        c->text = text;
        cellChanged(row, col);
    }
}

void TmultiPriceModel::setCellHint(int row, int col, const QString &hint)
{
    if (Cell *c = cellFor(row, col))
        c->hint = hint; // read when asked for: nothing to repaint
}

QString TmultiPriceModel::cellHint(int row, int col) const
{
    const Cell *c = cellAt(row, col);
    return c ? c->hint : QString();
}

void TmultiPriceModel::setCellBackground(int row, int col, const QColor &colour)
{
    const Cell *now = cellAt(row, col);
    // An invalid colour means no colour of its own, so setting one on a cell without storage is no
    // change.
    if (now ? now->background == colour : !colour.isValid())
        return;
    if (Cell *c = cellFor(row, col)) {
        c->background = colour;
        cellChanged(row, col);
    }
}

void TmultiPriceModel::setCellTextColor(int row, int col, const QColor &colour)
{
    const Cell *now = cellAt(row, col);
    if (now ? now->textColor == colour : !colour.isValid())
        return;
    if (Cell *c = cellFor(row, col)) {
        c->textColor = colour;
        cellChanged(row, col);
    }
}

// A font has no invalid state to stand for "none", so hasFont says whether the cell has its own.
void TmultiPriceModel::setCellFont(int row, int col, const QFont &font)
{
    const Cell *now = cellAt(row, col);
    if (now && now->hasFont && now->font == font)
        return;
    if (Cell *c = cellFor(row, col)) {
        c->font = font;
        c->hasFont = true;
        cellChanged(row, col);
    }
}

void TmultiPriceModel::clearCellFont(int row, int col)
{
    const Cell *now = cellAt(row, col);
    if (!now || !now->hasFont)
        return;
    // Not null here: cellAt found the cell, and stored cells do not reach past the last column.
    Cell *c = cellFor(row, col);
    c->hasFont = false;
    c->font = QFont();
    cellChanged(row, col);
}

void TmultiPriceModel::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    const Cell *now = cellAt(row, col);
    if (now && now->hasAlignment && now->alignment == alignment)
        return;
    if (Cell *c = cellFor(row, col)) {
        c->alignment = alignment;
        c->hasAlignment = true;
        cellChanged(row, col);
    }
}

void TmultiPriceModel::clearCellAlignment(int row, int col)
{
    const Cell *now = cellAt(row, col);
    if (!now || !now->hasAlignment)
        return;
    // The old alignment value stays behind but is not read while the flag is off.
    cellFor(row, col)->hasAlignment = false;
    cellChanged(row, col);
}

// Drops the row's stored texts, hints, colours, fonts and alignments. Symbol text, row background
// and item are kept elsewhere and stay.
void TmultiPriceModel::clearCells(int row)
{
    if (row < 0 || row >= int(m_rows.size()) || m_rows[size_t(row)].cells.empty())
        return;
    m_rows[size_t(row)].cells.clear();
    rowChanged(row);
}

void TmultiPriceModel::clearAllCells()
{
    for (int r = 0; r < int(m_rows.size()); ++r)
        clearCells(r);
}

// Fixed cells differ in looks and, through flags(), can be neither selected nor edited. Negative
// counts become 0.
void TmultiPriceModel::setFixedRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_fixedRows)
        return;
    m_fixedRows = rows;
    allChanged();
}

void TmultiPriceModel::setFixedCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    allChanged();
}

// An invalid colour leaves the row's or column's look in place. Without fixed cells the colours
// are just stored for later.
void TmultiPriceModel::setFixedLooks(const QColor &background, const QColor &textColor)
{
    m_fixedBackground = background;
    m_fixedTextColor = textColor;
    if (m_fixedRows || m_fixedCols)
        allChanged();
}

void TmultiPriceModel::setFixedFont(const QFont &font)
{
    m_fixedFont = font;
    m_hasFixedFont = true;
    ++m_generation;
    if (m_fixedRows || m_fixedCols)
        allChanged();
}
