#pragma once
// The position monitor's grid model: one row per side of a position, keyed
// symbol + "_L", "_S" or "_N", over the portfolio's positions and the price
// items, which it borrows. Cells are formatted in data(), so a paint costs
// only the cells on screen and a price change needs no rebuild of texts.
// With no rows the model shows one empty row, as the grid always has a
// data row under its titles.
#include "Source/Views/Account/TPositionMonValues.h"
#include "platform/Colors.h"
#include "tickpanes/TcolList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <vector>

class TFormatter;
class TPositionDataClass;
class TsubItem;

struct TPositionMonRow {
    // Symbol + "_L", "_S" or "_N"; made when asked, as most rebuilds never
    // need the text.
    QString Key() const;
    TPositionDataClass *Position = nullptr;
    TsubItem *Item = nullptr;
    PositionMonValues::TSide Side = PositionMonValues::sdNet;
    qint64 AvailableClose = 0;
};

class TPositionMonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TPositionMonModel(const PositionMonValues::TSettings &settings, const TFormatter &formatter,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetColumns(const TcolList &columns);
    const TcolList &Columns() const { return m_columns; }
    // Replaces every row (a reset: selection is the caller's to restore).
    void SetRows(std::vector<TPositionMonRow> rows);
    // The working close quantities of a symbol changed: its long and short
    // rows take what is still free to close (buy orders close the short
    // side, sell orders the long side), and only rows whose figure moved
    // are announced, one dataChanged each. Answers how many rows changed.
    int SetWorkingCloses(const QString &symbol, qint64 buying, qint64 selling);
    void Clear();
    // The data rows (without the placeholder row of an empty grid).
    int DataRowCount() const { return int(m_rows.size()); }
    const TPositionMonRow *Row(int row) const;
    int RowOfKey(const QString &key) const;
    // The text a cell shows.
    QString CellText(int row, int column) const;
    int ColumnOfAttr(int attr) const;

    // "Last Day for Open" of a symbol, from the risk attributes; kept over
    // rebuilds, so a reprint does not blank the column.
    void SetClosingDate(const QString &symbol, const QString &value);
    QString ClosingDate(const QString &symbol) const { return m_closingDates.value(symbol); }

    // Row colours: bit 1 of the zebra mode paints every row in the grid
    // colour; otherwise odd data rows (counted from 1) take the secondary
    // colour and even ones the alternate colour. 0 means no colour.
    void SetRowColors(int zebraMode, platform::TColor alternate, platform::TColor secondary,
                      platform::TColor grid);
    QVariant RowBackground(int row) const;

    // How often data() was asked for a cell's display text since the last
    // reset of the count (for measuring what a paint costs).
    qint64 DisplayCalls() const { return m_displayCalls; }
    void ResetDisplayCalls() { m_displayCalls = 0; }

private:
    PositionMonValues::TRowData RowData(const TPositionMonRow &row) const;

    const PositionMonValues::TSettings &m_settings;
    const TFormatter &m_formatter;
    TcolList m_columns;
    std::vector<TPositionMonRow> m_rows;
    mutable QHash<QString, int> m_rowOfKey;
    // Symbol -> its rows, made on first use after a reset.
    QHash<QString, std::vector<int>> m_rowsOfSymbol;
    QHash<QString, QString> m_closingDates;
    int m_zebraMode = 0;
    platform::TColor m_alternate = 0, m_secondary = 0, m_grid = 0;
    mutable qint64 m_displayCalls = 0;
};
