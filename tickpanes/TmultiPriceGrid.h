#pragma once
// The grid of the price list: a table model holding per-cell text,
// background and text colour, per-row background and per-column caption,
// alignment, font and text colour; and the view that shows it with the
// captions as its (always visible) header row. Data row i of the model is
// grid row i + 1 of the price list: grid row 0 is the header.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <climits>
#include <functional>
#include <vector>

#include <QLineEdit>

struct TPriceCell {
    QString text;
    QColor background; // invalid: the row's background
    QColor textColor;  // invalid: the column's text colour
};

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
    };

    explicit TmultiPriceModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Structure. Each of these is one model change; cell updates never are.
    void setColumns(std::vector<Column> columns); // resets every cell
    void setDataRowCount(int rows);
    void removeDataRow(int row);

    int dataRowCount() const { return int(m_rows.size()); }
    Column &column(int col) { return m_columns[size_t(col)]; }
    const Column &column(int col) const { return m_columns[size_t(col)]; }
    // Announces changed column looks (captions, fonts, colours, alignment).
    void columnsChanged();

    // Cells are changed in place and announced in ranges. A busy feed
    // changes cells far more often than a screen can show them, so changes
    // are gathered and announced together at most every announceInterval
    // ms (0: at once); readers of the model always see the current cells.
    TPriceCell &cell(int row, int col) { return m_rows[size_t(row)].cells[size_t(col)]; }
    const TPriceCell &cell(int row, int col) const { return m_rows[size_t(row)].cells[size_t(col)]; }
    void cellsChanged(int row, int firstCol, int lastCol);
    void setText(int row, int col, const QString &text);
    void clearRow(int row);
    void setRowBackground(int row, const QColor &colour);
    QColor rowBackground(int row) const { return m_rows[size_t(row)].background; }
    // Every cell's own background (or text colour) back to its row's (column's).
    void clearCellBackgrounds();
    void clearCellTextColors();
    void allChanged();
    void setAnnounceInterval(int ms);
    int announceInterval() const { return m_announceMs; }
    // Announces the gathered changes now.
    void announce();

    QFont headerFont;
    QColor headerBackground;
    QColor headerTextColor;

    // A typed cell text of an editable column; the model itself keeps nothing.
    std::function<void(int row, int col, const QString &text)> onEdited;

private:
    struct Row {
        std::vector<TPriceCell> cells;
        QColor background;
    };
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_announceMs = 40;
    QTimer *m_announceTimer;
    // The bounding range of the changes not yet announced (none: top > bottom).
    int m_dirtyTop = INT_MAX, m_dirtyBottom = -1, m_dirtyLeft = INT_MAX, m_dirtyRight = -1;
};

class TmultiPriceGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TmultiPriceGrid(QWidget *parent = nullptr);
    ~TmultiPriceGrid() override;

    TmultiPriceModel *priceModel() const { return m_model; }

    // While on, a double click on a caption opens an editor over it and Enter
    // hands the text on (headerTextEntered).
    void setHeaderEditable(bool on);
    bool headerEditable() const { return m_headerEditable; }
    QLineEdit *headerEditor() const { return m_headerEditor; }
    void editHeader(int col);

signals:
    void cellPressed(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellReleased(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellDoubleClicked(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void headerTextEntered(int col, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TmultiPriceModel *m_model;
    bool m_headerEditable = false;
    QPointer<QLineEdit> m_headerEditor;
};
