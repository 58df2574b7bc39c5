/*
 * Turns alerts and their firings into the texts of two read-only tables. The functions in setalert
 * build one cell's text from an alert. Each model's data() finds the object behind a row, takes
 * the column's attribute id from its Columns table and lets CellText pick the text, so no
 * formatted text is stored. Both models append to a vector and count rows from its end, which puts
 * the newest entry in row 0. The alert model also keeps a hash from alert id to vector slot, and
 * Insert, Remove and Clear change the two together.
 */
#include "Source/Views/User/TSetAlertGrids.h"

#include "Source/WorkModes/TPriceAlertObj.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "platform/NumberFormat.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The captions in both Columns tables are marked under this same context name. The two must stay
// equal, or the lookup in Tr finds no translation and gives back the source text.
constexpr const char *kContext = "TRv7SetAlertViewerFrame";

QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

QString Amount(double value)
{
    return platform::FormatFloat(QStringLiteral("#,##0.##"), value);
}

QString Quantity(std::int32_t value)
{
    return platform::FormatFloat(QStringLiteral("#,##0"), double(value));
}

// Adds no check of its own: DurationText and LastTriggerText decide first whether there is a time
// to show.
QString TimeOrEmpty(double timeOfDay)
{
    return pricealert::TimeText(timeOfDay);
}

} // namespace

namespace setalert {

QString TypeText(const TPriceAlertObj &alert)
{
    switch (alert.Type) {
    case TPriceAlertObj::tyPrice: return Tr("Price Alert");
    case TPriceAlertObj::tyRisk: return Tr("Risk Alert");
    case TPriceAlertObj::tyPosition:
        // A user alert and an account alert share the type tyPosition; only IsUserAlert tells them
        // apart.
        return alert.IsUserAlert ? Tr("Member Position|Order Alert") : Tr("Position|Order Alert");
    default: return {};
    }
}

QString ObjectText(const TPriceAlertObj &alert)
{
    switch (alert.Type) {
    case TPriceAlertObj::tyPrice: return alert.Symbol;
    case TPriceAlertObj::tyRisk: return alert.Account;
    case TPriceAlertObj::tyPosition:
        // With account A1 and symbol X this gives "A1,X"; without a symbol the comma is dropped
        // too.
        return alert.Symbol.isEmpty() ? alert.Account : alert.Account + u',' + alert.Symbol;
    default: return {};
    }
}

// Collects one text per condition that is switched on and joins them at the end, so an alert with
// nothing switched on, or of another type, gives an empty string.
QString GetRecordCondition(const TPriceAlertObj &alert)
{
    QStringList items;
    switch (alert.Type) {
    case TPriceAlertObj::tyPrice: {
        // A side other than 1 or 2 leaves the label empty, and the limits then stand alone.
        const QString label = alert.Side == 1 ? Tr("Bid") : alert.Side == 2 ? Tr("Ask") : QString();
        if (alert.IsCheckAbvPrc)
            items << QStringLiteral(">=") + Amount(alert.AbovePrice);
        if (alert.IsCheckBlwPrc)
            items << QStringLiteral("<=") + Amount(alert.BelowPrice);
        // The side is written once, before whichever limit comes first: side 2 with above 10.5 and
        // below 9 gives "Ask>=10.5|<=9", with the below limit alone "Ask<=9". The check is needed
        // because first() must not be called on an empty list.
        if (!items.isEmpty())
            items.first().prepend(label);
        break;
    }
    case TPriceAlertObj::tyRisk: {
        // One row per figure, so that the loop below treats them alike; the order here is the
        // order in the text.
        const struct {
            const char *label;
            bool above;
            double aboveValue;
            bool below;
            double belowValue;
            bool percent;
        } rows[] = {
            {"Risk ratio", alert.IsCheckAbvRisk, alert.AboveRisk, alert.IsCheckBlwRisk, alert.BelowRisk, true},
            {"Net equity", alert.IsCheckAbvEquity, alert.AboveEquity, alert.IsCheckBlwEquity, alert.BelowEquity, false},
            {"Total PL", alert.IsCheckAbvPL, alert.AbovePL, alert.IsCheckBlwPL, alert.BelowPL, false},
            {"Maintenance margin", alert.IsCheckAbvMMargin, alert.AboveMMargin, alert.IsCheckBlwMMargin,
             alert.BelowMMargin, false},
            {"Cash in/out", alert.IsCheckAbvCash, alert.AboveCash, alert.IsCheckBlwCash, alert.BelowCash, false},
        };
        for (const auto &row : rows) {
            // The ratio is held as a fraction and shown as a percentage: 0.8 becomes "80%". The
            // other figures are shown as they are.
            const auto value = [&](double v) { return row.percent ? Amount(v * 100) + u'%' : Amount(v); };
            // Unlike the price limits, each limit repeats its label, since several figures can be
            // on at once: "Risk ratio >=80%|Risk ratio <=50%".
            if (row.above)
                items << Tr(row.label) + QStringLiteral(" >=") + value(row.aboveValue);
            if (row.below)
                items << Tr(row.label) + QStringLiteral(" <=") + value(row.belowValue);
        }
        break;
    }
    case TPriceAlertObj::tyPosition:
        if (alert.IsCheckOrderAlert)
            items << Tr("Place Order");
        // The three position limits count only while this switch is on; their own flags are
        // ignored otherwise. An order alert with a long limit of 1000 reads "Place
        // Order|Long>=1,000".
        if (alert.IsCheckPositionAlert) {
            if (alert.IsCheckLongPosition)
                items << Tr("Long") + QStringLiteral(">=") + Quantity(alert.LongPosition);
            if (alert.IsCheckShortPosition)
                items << Tr("Short") + QStringLiteral(">=") + Quantity(alert.ShortPosition);
            if (alert.IsCheckNetPosition)
                items << Tr("Net") + QStringLiteral(">=") + Quantity(alert.NetPosition);
        }
        break;
    default: break;
    }
    return items.join(u'|');
}

QString FunctionText(const TPriceAlertObj &alert)
{
    switch (alert.Action) {
    case TPriceAlertObj::atPopUpMsg: return Tr("Popup Message");
    case TPriceAlertObj::atSound: return Tr("Sound Alert");
    case TPriceAlertObj::atPopupNSound: return Tr("Popup and Sound Alert");
    default: return {};
    }
}

// A negative bound on either side stands for no window. Zero passes as a time of day, unlike in
// LastTriggerText, where zero means there is no firing to show.
QString DurationText(const TPriceAlertObj &alert)
{
    if (alert.Begin < 0 || alert.End < 0)
        return {};
    return TimeOrEmpty(alert.Begin) + u'-' + TimeOrEmpty(alert.End);
}

QString StatusText(const TPriceAlertObj &alert)
{
    // Expiry is tested first, so an expired alert reads "Expired" even while IsMonitor is set.
    if (alert.IsExpired)
        return Tr("Expired");
    return alert.IsMonitor ? Tr("Running") : Tr("Stop");
}

QString LastTriggerText(const TPriceAlertObj &alert)
{
    return alert.AlertedTime > 0 ? TimeOrEmpty(alert.AlertedTime) : QString();
}

} // namespace setalert

// --- the alerts

const setalert::TColumn TAlertRecordModel::Columns[8] = {
    {0, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Alert No."), 80},
    {11, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Type"), 80},
    {10, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Object"), 80},
    {25, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Condition"), 100},
    {3, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Function"), 80},
    {501, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Duration"), 80},
    {5, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Status"), 80},
    {33, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Last Trigger"), 100},
};

TAlertRecordModel::TAlertRecordModel(QObject *parent) : QAbstractTableModel(parent) {}

int TAlertRecordModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would be a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TAlertRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

// The ids name attributes, not column positions: the column order can change in Columns without
// touching this switch.
QString TAlertRecordModel::CellText(const TPriceAlertObj &alert, int attr)
{
    switch (attr) {
    case 0: return alert.Id;
    case 11: return setalert::TypeText(alert);
    case 10: return setalert::ObjectText(alert);
    case 25: return setalert::GetRecordCondition(alert);
    case 3: return setalert::FunctionText(alert);
    case 501: return setalert::DurationText(alert);
    case 5: return setalert::StatusText(alert);
    case 33: return setalert::LastTriggerText(alert);
    default: return {};
    }
}

QVariant TAlertRecordModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, for which AlertAt returns nullptr, so one test covers it
    // together with rows out of range.
    const TPriceAlertObj *alert = AlertAt(index.row());
    if (!alert || index.column() < 0 || index.column() >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return CellText(*alert, Columns[index.column()].Attr);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TAlertRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return Tr(Columns[section].Caption);
    // The base class is not asked, so a vertical header gets no row numbers.
    return {};
}

// Duplicates are told by id, not by pointer: a second object with a listed id is refused. The id
// must not change while the alert is listed, as its slot is found through it.
bool TAlertRecordModel::Insert(TPriceAlertObj *alert)
{
    if (!alert || m_slots.contains(alert->Id))
        return false;
    // Appending at the back is an insert at row 0 for the view. With three rows the new alert
    // takes slot 3 and shows as row 0; the older ones move down one row and keep their slots.
    beginInsertRows({}, 0, 0);
    // Taken before the push_back, when the size is still the index the alert is about to get.
    m_slots.insert(alert->Id, int(m_rows.size()));
    m_rows.push_back(alert);
    endInsertRows();
    return true;
}

int TAlertRecordModel::RowOf(const TPriceAlertObj *alert) const
{
    if (!alert)
        return -1;
    const auto it = m_slots.constFind(alert->Id);
    // Another object carrying the same id does not count as listed, so Refill and Remove cannot
    // act on the wrong alert.
    if (it == m_slots.constEnd() || m_rows[size_t(*it)] != alert)
        return -1;
    return RowOfSlot(*it);
}

bool TAlertRecordModel::Refill(const TPriceAlertObj *alert)
{
    const int row = RowOf(alert);
    if (row < 0)
        return false;
    // The cells are not cached: the signal makes the view ask data() again for the whole row.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    return true;
}

// Reads the alert's id, so it has to be called while the object still exists.
bool TAlertRecordModel::Remove(const TPriceAlertObj *alert)
{
    const int row = RowOf(alert);
    if (row < 0)
        return false;
    // The mapping is its own inverse, so RowOfSlot also turns a row into a slot. It depends on the
    // size and must be worked out before the erase.
    const int slot = RowOfSlot(row);
    beginRemoveRows({}, row, row);
    m_slots.remove(alert->Id);
    m_rows.erase(m_rows.begin() + slot);
    // Erasing moves every newer alert one slot down. With five alerts and slot 1 removed, the old
    // slots 2 to 4 become 1 to 3, and the hash has to follow or RowOf would look in the wrong
    // place.
    for (size_t i = size_t(slot); i < m_rows.size(); ++i)
        m_slots[m_rows[i]->Id] = int(i);
    endRemoveRows();
    return true;
}

void TAlertRecordModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_slots.clear();
    endResetModel();
}

TPriceAlertObj *TAlertRecordModel::AlertAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return m_rows[size_t(RowOfSlot(row))];
}

// --- the firings

const setalert::TColumn TTriggerRecordModel::Columns[5] = {
    {0, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Alert No."), 80},
    {11, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Type"), 80},
    {25, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Condition"), 100},
    {3, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Value"), 80},
    {33, QT_TRANSLATE_NOOP("TRv7SetAlertViewerFrame", "Trigger Time"), 100},
};

TTriggerRecordModel::TTriggerRecordModel(TRV7PriceAlertModel *model, QObject *parent)
    : QAbstractTableModel(parent), m_model(model)
{
}

int TTriggerRecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TTriggerRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

// Id 3 is the record's own text here, while in the alert model it is the function. Type and
// condition are read from the alert at display time, so they follow later changes to it rather
// than the state when it fired.
QString TTriggerRecordModel::CellText(const TTriggerRecord &record, int attr) const
{
    switch (attr) {
    case 0: return record.AlertId;
    case 3: return record.Text;
    case 33: return pricealert::TimeText(record.TriggerTime);
    case 11:
    case 25: {
        // The model is held by a QPointer, which reads null once the model is destroyed; the two
        // cells are then empty.
        const TPriceAlertObj *alert = m_model ? m_model->GetRecordByID(record.AlertId) : nullptr;
        if (!alert)
            return {};
        return attr == 11 ? setalert::TypeText(*alert) : setalert::GetRecordCondition(*alert);
    }
    default: return {};
    }
}

QVariant TTriggerRecordModel::data(const QModelIndex &index, int role) const
{
    const TTriggerRecord *record = RecordAt(index.row());
    if (!record || index.column() < 0 || index.column() >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return CellText(*record, Columns[index.column()].Attr);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TTriggerRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return Tr(Columns[section].Caption);
    return {};
}

// No duplicate check, unlike the alerts: a record passed twice gets two rows.
void TTriggerRecordModel::Insert(TTriggerRecord *record)
{
    if (!record)
        return;
    beginInsertRows({}, 0, 0);
    m_rows.push_back(record);
    endInsertRows();
}

void TTriggerRecordModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

TTriggerRecord *TTriggerRecordModel::RecordAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    // Row 0 is the last element: with three records, row 0 reads slot 2 and row 2 reads slot 0.
    // The range check above keeps the unsigned subtraction from wrapping.
    return m_rows[m_rows.size() - 1 - size_t(row)];
}
