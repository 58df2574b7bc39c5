#pragma once
// The table model of the price list. It borrows the live price items of its
// rows from their subscription manager and formats a cell only when a view
// asks for it, so a busy feed costs the text of the cells on screen, not of
// every row. Per update it keeps only the marks of each cell (arrow,
// flashing; see PriceListMarks). Data row i is grid row i + 1 of the price
// list: grid row 0 is the header.
//
// The same model serves the panes' string grid (TStringAlignGrid): there the
// rows have no items and the columns no attributes, and each cell shows what
// was stored into it. Stored looks (alignment, colours, font, hint) apply to
// any cell, over those of its row and column; the first fixedRows rows and
// fixedCols columns take the fixed looks and cannot be selected.
#include "tickpanes/PriceListMarks.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class TsubItem;
class TsubMgr;

class TmultiPriceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString caption;
        Qt::Alignment alignment = Qt::AlignRight;
        QFont font;
        bool hasFont = false;
        QColor textColor;
        bool editable = false;
        int attr = 0;
        int precision = -1;
        QColor background; // under the row's background
    };
    // What a cell of a string grid keeps. Unset parts fall back to the row,
    // the column, then the fixed looks.
    struct Cell {
        QString text;
        QString hint;
        QColor background;
        QColor textColor;
        QFont font;
        Qt::Alignment alignment;
        bool hasFont = false;
        bool hasAlignment = false;
    };
    // How cells are formatted and coloured (the list's settings).
    struct Looks {
        int pricePrecision = -1;
        int priceDenominator = 0;
        int colorStyle = 0;
        QColor up, down, equal;
        QColor flash;
        QColor flashText;
        bool flashTextToo = false;
    };
    // Everything a delegate needs to paint one cell.
    struct CellView {
        QString text;
        QColor background;
        QColor textColor;
        Qt::Alignment alignment = Qt::AlignRight;
        const QFont *font = nullptr; // none: the view's; valid until the model changes
        bool fixed = false;
    };

    explicit TmultiPriceModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Structure. Each of these is one model change; updates never are.
    void setColumns(std::vector<Column> columns); // forgets every cell's marks
    void setDataRowCount(int rows);
    void removeDataRow(int row);
    int dataRowCount() const { return int(m_rows.size()); }
    Column &column(int col) { return m_columns[size_t(col)]; }
    const Column &column(int col) const { return m_columns[size_t(col)]; }
    // Announces changed column looks (captions, fonts, colours, alignment).
    void columnsChanged();

    // The row's item (borrowed; gone with its manager) and its symbol.
    void setRowItem(int row, TsubItem *item, TsubMgr *manager, const QString &symbol);
    TsubItem *rowItem(int row) const;
    // The text of the symbol column (typed, restored or cleared there).
    void setSymbolText(int row, const QString &text);
    QString symbolText(int row) const { return m_rows[size_t(row)].symbolText; }
    // No item, no symbol text, no marks.
    void clearRow(int row);
    void setRowBackground(int row, const QColor &colour);
    QColor rowBackground(int row) const { return m_rows[size_t(row)].background; }

    // Columns added at the end (as placeholders showing stored text) or
    // removed from the end; cells, rows and views' column widths stay.
    void setColumnCount(int columns);
    // A data row inserted before row (at the end for row >= the count).
    void insertDataRow(int row);

    // Stored cells (of rows without an item, and the looks of any cell).
    // Out-of-range cells are ignored on writing and read as empty.
    void setCell(int row, int col, const Cell &cell);
    Cell storedCell(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    void setCellHint(int row, int col, const QString &hint);
    void setCellBackground(int row, int col, const QColor &colour);
    void setCellTextColor(int row, int col, const QColor &colour);
    void setCellFont(int row, int col, const QFont &font);
    void clearCellFont(int row, int col);
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    void clearCellAlignment(int row, int col);
    QString cellHint(int row, int col) const;
    // Every stored cell of the row (or of all rows) back to empty.
    void clearCells(int row);
    void clearAllCells();

    // Fixed rows and columns: painted in the fixed looks, never selectable.
    void setFixedRows(int rows);
    int fixedRows() const { return m_fixedRows; }
    void setFixedCols(int cols);
    int fixedCols() const { return m_fixedCols; }
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    void setFixedLooks(const QColor &background, const QColor &textColor);
    void setFixedFont(const QFont &font);
    QColor fixedBackground() const { return m_fixedBackground; }
    QColor fixedTextColor() const { return m_fixedTextColor; }
    // Whether typed text of an editable placeholder column is stored.
    void setStoresEdits(bool on) { m_storesEdits = on; }

    // One update of the row's item: the marks of the cells are brought up
    // to date; with flash, a cell whose text changed flashes (letter case
    // aside; a cell that showed nothing does not). Whether the text changed
    // is decided when the cell is next looked at (shown, read, or the flash
    // reset), so an update formats nothing for rows off screen. True when a
    // cell may flash. A row shows its item's values from its first update
    // on. With the "update" line that brought the change, only the columns
    // made of the values it carries are looked at (the others cannot have
    // changed).
    // With changedColumns, the columns given are those made of values the
    // line changed (columnsOfIds with the item's changed bits, exact): they
    // count as changed without comparing what they are made of.
    // live: the row's item when the caller knows it is alive (it is running
    // its callbacks), so that its manager need not be asked.
    bool noteUpdate(int row, bool flash, std::uint64_t columns = ~std::uint64_t(0), bool changedColumns = false,
                    const TsubItem *live = nullptr);
    // Bits of the columns whose text the line's values feed (all for none,
    // for anything but an "update" line, or for more than 64 columns), and
    // whether it carries the last price (attribute 3).
    std::uint64_t columnsOf(const QByteArray *line, bool *carriesLast = nullptr) const;
    // The same for the ids of an "update" line's pairs; with changed, only
    // the ids whose bit is set there (bit i: ids[i]; ids past 32 always)
    // feed columns. exact: false when every column is given regardless.
    std::uint64_t columnsOfIds(const int *ids, int count, bool *carriesLast = nullptr,
                               std::uint32_t changed = ~std::uint32_t(0), bool *exact = nullptr) const;
    // Every flashing cell back to its row's background; true when any was.
    // Rows outside shownFirst..shownLast (those off screen) do not have the
    // texts of their changed cells made: a busy feed changes most cells of
    // every row between two resets, and making the text of each cost more
    // than the rest of the reset. The values are kept instead, and the text
    // is made from them when the cell's next change is compared.
    bool clearFlashes(int shownFirst = 0, int shownLast = INT_MAX);
    // While cells flash, each cell's shown text is kept to compare the next
    // one with; turning it on takes the texts shown now.
    void setKeepsShownTexts(bool on);
    // Decides now whether the changed cells flash, with the looks they
    // changed under (before the looks change).
    void settleFlashes();

    Looks &looks() { return m_looks; }
    // After a change of looks: every cell is formatted anew.
    void looksChanged();

    // The cell as shown now (formatted on demand).
    CellView cellView(int row, int col) const;
    QString cellText(int row, int col) const { return cellView(row, col).text; }

    void allChanged();
    // Updates change rows far more often than a screen can show them:
    // changed cells are gathered and announced at most every
    // announceInterval ms (0: at once), one range per changed row, from the
    // first to the last changed column; readers always see the current state.
    void setAnnounceInterval(int ms);
    int announceInterval() const { return m_announceMs; }
    void announce();

    QFont headerFont;
    QColor headerBackground;
    QColor headerTextColor;

    // A list whose rows show more than one item (the option chain's two
    // sides) makes its cells itself: given the row's background, it fills
    // the view and returns true, or leaves the cell to the model.
    std::function<bool(int row, int col, CellView &view)> cellSource;
    // Announces that such a list changed cells of the row.
    void cellsChanged(int row) { rowChanged(row); }

    // A typed cell text of an editable column; the model itself keeps nothing.
    std::function<void(int row, int col, const QString &text)> onEdited;

private:
    struct Row {
        TsubItem *item = nullptr;
        QPointer<TsubMgr> manager; // the item goes with it
        QString symbol;
        QString symbolText;
        QColor background;
        // By column; a look at a changed cell decides its flash.
        mutable std::vector<pricelist::CellMarks> marks;
        // The texts last formatted, by column, each kept while what it is
        // made of stays: a repaint formats only the cells that changed.
        struct Text {
            QString text;
            std::uint64_t inputs = 0;
            quint64 generation = 0; // 0: none yet
        };
        mutable std::vector<Text> texts;
        mutable int flashing = 0; // cells flashing
        mutable int pending = 0;  // cells whose flash is not decided yet
        bool drawn = false; // an update was applied since the item came
        bool listed = false; // in m_liveRows
        std::uint64_t dirty = 0; // columns changed and not yet announced (bit 63: 63 and on)
        std::vector<Cell> cells; // by column; empty until a cell is stored
    };
    Cell *cellFor(int row, int col); // the stored cell, made when missing; nullptr out of range
    const Cell *cellAt(int row, int col) const;
    void cellChanged(int row, int col);
    void rowChanged(int row, std::uint64_t columns = ~std::uint64_t(0));
    QString format(const Row &row, int col) const;
    const QString &text(const Row &row, int col) const;
    // The text of a drawn row's attribute cell: value, arrow or tick.
    QString itemText(const Row &row, int col, const pricelist::CellMarks *marks) const;
    void rememberShownTexts();
    // Decides a changed cell's flash against the text it showed before
    // (with mayFlash false it only takes the text now).
    void settle(const Row &row, int col, bool mayFlash) const;
    // At the flash reset, for a changed cell off screen: keeps the values
    // its text is made of instead of the text (settle makes it from them).
    void keepShown(const Row &row, int col) const;
    // The text of the values keepShown kept.
    QString keptText(const Row &row, int col) const;
    QColor foreground(const Row &row, int col) const;
    // known: the item text just made for the cell, if any (spares making it twice).
    void fillText(CellView &v, const Row &row, const Column &c, int col, const Cell *cell,
                  const pricelist::CellMarks *marks, bool flashing, const QString *known = nullptr) const;

    std::vector<Column> m_columns;
    // Attribute -> bits of the columns made of it, by attribute id.
    std::vector<std::uint64_t> m_columnsByAttr;
    bool m_columnsByAttrAll = false; // every update looks at every column
    // Each column's CellDeps, looked up once: the flash reset reads them
    // for every changed cell off screen.
    std::vector<std::vector<int>> m_columnDeps;
    const std::vector<int> &depsOf(int col) const
    {
        return size_t(col) < m_columnDeps.size() ? m_columnDeps[size_t(col)]
                                                 : pricelist::CellDeps(m_columns[size_t(col)].attr);
    }
    std::vector<Row> m_rows;
    Looks m_looks;
    quint64 m_generation = 1; // changes with looks and columns
    int m_announceMs = 40;
    QTimer *m_announceTimer;
    int m_dirtyTop = INT_MAX, m_dirtyBottom = -1;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QColor m_fixedBackground;
    QColor m_fixedTextColor;
    QFont m_fixedFont;
    bool m_hasFixedFont = false;
    bool m_storesEdits = false;
    bool m_keepsShownTexts = false;
    // The rows that may hold pending or flashing cells, so that the flash
    // reset visits those alone; after rows or columns move, one full pass.
    std::vector<int> m_liveRows;
    bool m_scanAllRows = false;
};
