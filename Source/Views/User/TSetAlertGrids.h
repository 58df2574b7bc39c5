#pragma once
// The two grids of the alert list: the alerts with their state, and the
// history of their firings. Both models borrow what they show from the user
// alert model (the alerts, the trigger records) and format the cells when
// the view asks for them. Rows are kept in the order they came and shown
// newest first, so a new alert or firing is one row at the top and a
// refill touches one row, however many are listed.
//
// Main thread only.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QString>

#include <vector>

class TPriceAlertObj;
class TRV7PriceAlertModel;
class TTriggerRecord;

// The cell texts of an alert, as both grids show them.
namespace setalert {

// "Price Alert", "Risk Alert", "Position|Order Alert", "Member Position|Order Alert".
QString TypeText(const TPriceAlertObj &alert);
// The symbol, the account, or the account and symbol.
QString ObjectText(const TPriceAlertObj &alert);
// The conditions that are on, joined by "|": "Bid>=10|<=9".
QString GetRecordCondition(const TPriceAlertObj &alert);
QString FunctionText(const TPriceAlertObj &alert);
// "09:00:00-16:00:00"; empty without a window.
QString DurationText(const TPriceAlertObj &alert);
// "Expired" outside the window, else "Running" or "Stop".
QString StatusText(const TPriceAlertObj &alert);
QString LastTriggerText(const TPriceAlertObj &alert);

struct TColumn {
    int Attr;
    const char *Caption;
    int Width;
};

} // namespace setalert

// "Alert Manage": one row per alert.
class TAlertRecordModel : public QAbstractTableModel
{
public:
    static const setalert::TColumn Columns[8];
    static constexpr int kColumnCount = 8;

    explicit TAlertRecordModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell of a column's attribute id; empty for any other id.
    static QString CellText(const TPriceAlertObj &alert, int attr);

    // A row at the top; false when the alert is listed already.
    bool Insert(TPriceAlertObj *alert);
    // Repaints the alert's row; false when it is not listed.
    bool Refill(const TPriceAlertObj *alert);
    // Forgets the alert (it is about to be freed); false when not listed.
    bool Remove(const TPriceAlertObj *alert);
    void Clear();

    // -1 when not listed.
    int RowOf(const TPriceAlertObj *alert) const;
    // nullptr outside the rows.
    TPriceAlertObj *AlertAt(int row) const;

private:
    int RowOfSlot(int slot) const { return int(m_rows.size()) - 1 - slot; }

    // Oldest first; the grid shows them the other way round.
    std::vector<TPriceAlertObj *> m_rows;
    // Alert id -> its slot in m_rows.
    QHash<QString, int> m_slots;
};

// "Alert History": one row per firing.
class TTriggerRecordModel : public QAbstractTableModel
{
public:
    static const setalert::TColumn Columns[5];
    static constexpr int kColumnCount = 5;

    // The type and condition of a record are its alert's, looked up in
    // model when shown (empty once the alert is gone).
    explicit TTriggerRecordModel(TRV7PriceAlertModel *model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString CellText(const TTriggerRecord &record, int attr) const;

    // A row at the top.
    void Insert(TTriggerRecord *record);
    void Clear();
    // nullptr outside the rows.
    TTriggerRecord *RecordAt(int row) const;

private:
    QPointer<TRV7PriceAlertModel> m_model;
    // Oldest first; owned by the alert model for its whole life.
    std::vector<TTriggerRecord *> m_rows;
};
