#pragma once
// The rows of a member or client monitor: one row per account, member,
// account and symbol, or member and symbol. A row borrows the accounts or
// positions that wrote it (a member row collects both of the member's
// accounts: each writes only its own columns) and every cell is formatted
// when the grid asks for it, so an update costs a key lookup and a mark,
// whatever the number of rows.
//
// New rows go on top. While a batch is open (BeginBatch) changed rows are
// only marked; EndBatch tells the grid once. Rows are never removed one by
// one: a new page clears them all. Main thread only.
#include "Source/Views/Account/TMonitorAlertLevels.h"
#include "Source/Views/Account/TMonitorCells.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TAccount;
class TFormatter;
class TPositionDataClass;

class TMonitorGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct TColumn {
        int Attr = 0;
        QString Label;
        bool Text = false; // left-aligned
    };

    TMonitorGridModel(int kind, int level, QObject *parent = nullptr);
    ~TMonitorGridModel() override;

    void SetSources(MonitorCells::TMonitorSources sources) { m_sources = std::move(sources); }
    const MonitorCells::TMonitorSources &Sources() const { return m_sources; }
    void SetFormatter(const TFormatter *formatter) { m_formatter = formatter; }
    // Fund monitors colour the deciding cell of a row's alert level.
    void SetAlerts(const TMonitorAlertLevels *alerts, const MonitorAlertLevels::TLevelColours &colours)
    {
        m_alerts = alerts;
        m_colours = colours;
    }
    void SetLevelColours(const MonitorAlertLevels::TLevelColours &colours) { m_colours = colours; }
    void SetColumns(const QList<TColumn> &columns);
    const QList<TColumn> &Columns() const { return m_columns; }
    int ColumnOf(int attr) const;

    // The row of the key, made (on top) when missing. Answers its number
    // in insertion order.
    int AccountRow(const QString &key, const QString &text, const TAccount *account);
    int PositionRow(const QString &key, const QString &text, const TPositionDataClass *position);
    // The row has new values.
    void Touch(int seq);
    void Clear();

    void BeginBatch() { m_batch = true; }
    // Tells the grid of every row changed since BeginBatch.
    void EndBatch();
    bool InBatch() const { return m_batch; }

    int Count() const { return int(m_rows.size()); }
    // The key and borrowed objects of a grid row (0 = top).
    QString KeyAt(int row) const;
    // The account whose values the row's alert level is computed from.
    const TAccount *AccountAt(int row) const;
    QList<const TAccount *> RowAccounts() const;
    // Seq of a key, -1 when it has no row.
    int SeqOf(const QString &key) const { return m_bySeq.value(key, -1); }
    // Positions of a row by seq (position kind).
    const QList<const TPositionDataClass *> &PositionsOf(int seq) const { return m_rows[size_t(seq)]->Positions; }
    // Dirty marks since the last EndBatch (for tests and benchmarks).
    int DirtyCount() const { return int(m_dirty.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct TRow {
        QString Key;
        QString Text;
        QList<const TAccount *> Accounts;
        QList<const TPositionDataClass *> Positions;
    };
    int Make(const QString &key, const QString &text);
    int SeqAt(int row) const { return int(m_rows.size()) - 1 - row; }
    int RowOfSeq(int seq) const { return int(m_rows.size()) - 1 - seq; }
    QString Cell(const TRow &row, int attr) const;

    int m_kind;
    int m_level;
    MonitorCells::TMonitorSources m_sources;
    const TFormatter *m_formatter = nullptr;
    const TMonitorAlertLevels *m_alerts = nullptr;
    MonitorAlertLevels::TLevelColours m_colours{};
    QList<TColumn> m_columns;
    std::vector<std::unique_ptr<TRow>> m_rows; // insertion order; shown newest first
    QHash<QString, int> m_bySeq;
    std::vector<int> m_dirty;
    std::vector<bool> m_marked;
    bool m_batch = false;
};
