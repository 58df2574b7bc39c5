#pragma once
// The position monitor's grid model: one row per side of a position, keyed
// symbol + "_L", "_S" or "_N", over the portfolio's positions and the price
// items, which it borrows. Cells are formatted in data(), so a paint costs
// only the cells on screen and a price change needs no rebuild of texts.
// With no rows the model shows one empty row, as the grid always has a
// data row under its titles.
//
// The model also holds what the cells are made from: the settings and the
// formatter, the columns the monitor may show and those it shows, the
// closing dates of the risk model, and the price items that had no data
// yet when the rows were made (WaitingItemsArrived when all of them have).
#include "Source/Views/Account/TPositionMonValues.h"
#include "platform/Colors.h"
#include "tickpanes/TcolList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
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
    explicit TPositionMonModel(QObject *parent = nullptr);
    ~TPositionMonModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What the cells are formatted with; a change shows from the next rebuild.
    PositionMonValues::TSettings &Settings() { return m_settings; }
    const PositionMonValues::TSettings &Settings() const { return m_settings; }

    // Every column the monitor may show, and the columns it shows.
    void SetTotalColumns(TcolList columns) { m_totalColumns = std::move(columns); }
    const TcolList &TotalColumns() const { return m_totalColumns; }
    void SetColumns(TcolList columns);
    const TcolList &Columns() const { return m_columns; }
    // The captions of the columns it may show and of those it shows.
    QStringList AllHeads() const { return Heads(m_totalColumns); }
    QStringList ShownHeads() const { return Heads(m_columns); }
    // The shown column of a "FPVColumn" keyword (any case); -1 when not shown.
    int ColumnOfKeyword(const QString &keyword) const;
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
    // Symbol + side suffix; empty past the data rows.
    QString RowKey(int row) const;
    // The text a cell shows, by column or by the column's keyword (empty
    // when that column is not shown).
    QString CellText(int row, int column) const;
    QString CellText(int row, const QString &keyword) const;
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

    // A price item without data when the rows were made: its symbol's cells
    // show what it holds until it has some. Once every waiting item has,
    // WaitingItemsArrived is raised (once).
    void WaitForData(const QString &symbol, TsubItem *item);
    int WaitingItemCount() const { return int(m_waitingItems.size()); }
    // Stops waiting for every item (a new print waits for its own).
    void ReleaseWaitingItems();

    // How often data() was asked for a cell's display text since the last
    // reset of the count (for measuring what a paint costs).
    qint64 DisplayCalls() const { return m_displayCalls; }
    void ResetDisplayCalls() { m_displayCalls = 0; }

signals:
    void WaitingItemsArrived();

private:
    PositionMonValues::TRowData RowData(const TPositionMonRow &row) const;
    static QStringList Heads(const TcolList &columns);
    void ItemData(TsubItem *item);

    PositionMonValues::TSettings m_settings;
    std::unique_ptr<TFormatter> m_formatter;
    TcolList m_totalColumns;
    TcolList m_columns;
    std::vector<TPositionMonRow> m_rows;
    mutable QHash<QString, int> m_rowOfKey;
    // Symbol -> its rows, made on first use after a reset.
    QHash<QString, std::vector<int>> m_rowsOfSymbol;
    QHash<QString, QString> m_closingDates;
    // Price items that had no data at the last rebuild, by symbol.
    QHash<QString, TsubItem *> m_waitingItems;
    int m_zebraMode = 0;
    platform::TColor m_alternate = 0, m_secondary = 0, m_grid = 0;
    mutable qint64 m_displayCalls = 0;
};
