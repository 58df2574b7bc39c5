/*
 * Qt table model that keeps the rows of one monitor and works out each cell text when a view asks
 * for it. AccountRow and PositionRow find or make the row of a key and put the newest writer
 * first; Cell then lets the first writer allowed to fill a column supply its text through
 * MonitorCells. Rows are stored by seq, their order of creation, while new ones appear at the top,
 * so SeqAt and RowOfSeq convert between the two. Updating an existing row sends no signal: Touch
 * must follow, at once or gathered until EndBatch.
 */
#include "Source/Views/Account/TMonitorGridModel.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Prices/TFormatter.h"
#include "platform/Colors.h"

#include <algorithm>

using namespace MonitorCells;

TMonitorGridModel::TMonitorGridModel(int kind, int level, QObject *parent)
    : QAbstractItemModel(parent), m_kind(kind), m_level(level)
{
}

TMonitorGridModel::~TMonitorGridModel() = default;

void TMonitorGridModel::SetColumns(const QList<TColumn> &columns)
{
    // A full reset, as every index a view holds may name another column afterwards. The rows stay,
    // since no cell text is stored in them.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int TMonitorGridModel::ColumnOf(int attr) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].Attr == attr)
            return i;
    return -1;
}

int TMonitorGridModel::Make(const QString &key, const QString &text)
{
    // For a known key the text is ignored; it is used only when the row is made.
    if (const auto it = m_bySeq.constFind(key); it != m_bySeq.constEnd())
        return *it;
    // Announced at row 0 though stored at the end: with three rows present, the new one gets seq 3
    // and shows on top. A seq thus stays valid while rows are added.
    beginInsertRows(QModelIndex(), 0, 0);
    auto row = std::make_unique<TRow>();
    row->Key = key;
    row->Text = text;
    const int seq = int(m_rows.size());
    m_rows.push_back(std::move(row));
    m_marked.push_back(false);
    m_bySeq.insert(key, seq);
    endInsertRows();
    return seq;
}

int TMonitorGridModel::AccountRow(const QString &key, const QString &text, const TAccount *account)
{
    const int seq = Make(key, text);
    TRow &row = *m_rows[size_t(seq)];
    // The latest writer of its type goes first: a member's account that is
    // replaced by another of the same type no longer writes the row.
    row.Accounts.removeIf([account](const TAccount *a) { return a == account || a->AcctType == account->AcctType; });
    // The first account is also the one AccountAt returns and the alert colour is based on. Only
    // the pointer is kept, so the account must outlive its place in the row.
    row.Accounts.prepend(account);
    return seq;
}

int TMonitorGridModel::PositionRow(const QString &key, const QString &text, const TPositionDataClass *position)
{
    const int seq = Make(key, text);
    TRow &row = *m_rows[size_t(seq)];
    // Matched by account id as well, so a new position object of the same account replaces the old
    // one instead of joining it.
    row.Positions.removeIf([position](const TPositionDataClass *p) {
        return p == position || p->Account == position->Account;
    });
    row.Positions.prepend(position);
    return seq;
}

void TMonitorGridModel::Touch(int seq)
{
    if (seq < 0 || seq >= int(m_rows.size()))
        return;
    if (!m_batch) {
        const int row = RowOfSeq(seq);
        emit dataChanged(index(row, 0), index(row, qMax(0, int(m_columns.size()) - 1)));
        return;
    }
    // The mark keeps a row that is touched many times in a batch from entering the dirty list
    // twice.
    if (!m_marked[size_t(seq)]) {
        m_marked[size_t(seq)] = true;
        m_dirty.push_back(seq);
    }
}

void TMonitorGridModel::EndBatch()
{
    m_batch = false;
    if (m_dirty.empty())
        return;
    // Seqs become rows only now, because rows made during the batch push the older ones down. One
    // signal covers the whole span: dirty rows 2 and 9 report 2 to 9, untouched ones included.
    int first = int(m_rows.size()), last = -1;
    for (int seq : m_dirty) {
        m_marked[size_t(seq)] = false;
        first = std::min(first, RowOfSeq(seq));
        last = std::max(last, RowOfSeq(seq));
    }
    m_dirty.clear();
    emit dataChanged(index(first, 0), index(last, qMax(0, int(m_columns.size()) - 1)));
}

void TMonitorGridModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_marked.clear();
    // Must be emptied along with the rows, or a following EndBatch would use seqs that no longer
    // exist.
    m_dirty.clear();
    m_bySeq.clear();
    endResetModel();
}

QString TMonitorGridModel::KeyAt(int row) const
{
    const int seq = SeqAt(row);
    return seq >= 0 && seq < int(m_rows.size()) ? m_rows[size_t(seq)]->Key : QString();
}

const TAccount *TMonitorGridModel::AccountAt(int row) const
{
    const int seq = SeqAt(row);
    if (seq < 0 || seq >= int(m_rows.size()) || m_rows[size_t(seq)]->Accounts.isEmpty())
        return nullptr;
    return m_rows[size_t(seq)]->Accounts.constFirst();
}

QList<const TAccount *> TMonitorGridModel::RowAccounts() const
{
    QList<const TAccount *> out;
    // Rows without an account are skipped, so a place in the result is not a row number.
    for (int row = 0; row < Count(); ++row)
        if (const TAccount *a = AccountAt(row))
            out << a;
    return out;
}

QString TMonitorGridModel::Cell(const TRow &row, int attr) const
{
    static const TFormatter fallback;
    const TFormatter &formatter = m_formatter ? *m_formatter : fallback;
    if (m_kind == 0) {
        // For a member row holding accounts of types 2 and 3, column 5019 comes from type 2 and
        // 185 from type 3, whichever was updated last.
        for (const TAccount *a : row.Accounts)
            if (WritesAccountColumn(m_level, a->AcctType, attr))
                return AttrAccountMap(attr, m_level, *a, m_sources, formatter);
        return QString();
    }
    for (const TPositionDataClass *p : row.Positions) {
        // A position whose account is unknown is passed over, and the next one may still fill the
        // cell.
        const TAccount *a = m_sources.Account ? m_sources.Account(p->Account) : nullptr;
        if (a && WritesPositionColumn(m_level, a->AcctType, attr))
            return AttrPositionMap(attr, m_level, *p, m_sources, formatter);
    }
    return QString();
}

QModelIndex TMonitorGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= m_columns.size())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex TMonitorGridModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int TMonitorGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TMonitorGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TMonitorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || index.column() >= m_columns.size())
        return {};
    const TColumn &column = m_columns[index.column()];
    const TRow &row = *m_rows[size_t(SeqAt(index.row()))];
    switch (role) {
    case Qt::DisplayRole:
        return Cell(row, column.Attr);
    case Qt::TextAlignmentRole:
        return int((column.Text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_kind == 0 && m_alerts && !row.Accounts.isEmpty())
            if (const auto colour = m_alerts->CellColour(row.Accounts.constFirst(), column.Attr, false, m_colours))
                return platform::ToQColor(*colour);
        return {};
    default:
        return {};
    }
}

QVariant TMonitorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].Label;
    if (role == Qt::TextAlignmentRole)
        return int((m_columns[section].Text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}
