#include "Source/Views/Account/TAccountListModel.h"

#include <QCoreApplication>

#include <algorithm>

// --- the list

TAccountListModel::TAccountListModel(QObject *parent) : QAbstractTableModel(parent) {}

const std::vector<TAccountStringField> &TAccountListModel::Columns()
{
    static const std::vector<TAccountStringField> columns = {afAcctId, afDisplayAcctName, afType, afUserId,
                                                              afUserName};
    static_assert(kColumnCount == 5);
    return columns;
}

QString TAccountListModel::ColumnCaption(TAccountStringField field)
{
    const char *text = "";
    switch (field) {
    case afAcctId: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Account ID"); break;
    case afUserId: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Member"); break;
    case afDayPhone: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Day Phone"); break;
    case afHomePhone: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Home Phone"); break;
    case afMobile: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Mobile"); break;
    case afFax: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Fax"); break;
    case afShortCut: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Shortcut"); break;
    case afClientID: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Client ID"); break;
    case afNationalID: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "National ID"); break;
    case afGender: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Gender"); break;
    case afDisplayAcctName: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Account Name"); break;
    case afUserName: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Member Name"); break;
    case afType: text = QT_TRANSLATE_NOOP("TRv7AccountListViewFrm", "Type"); break;
    default: break;
    }
    return QCoreApplication::translate("TRv7AccountListViewFrm", text);
}

QString TAccountListModel::CellText(const TAccount &a, TAccountStringField field, bool userIdAsMember)
{
    if (field == afAcctId && userIdAsMember && a.AcctType != 0) {
        if (a.AcctType == 2)
            return a.UserId + QStringLiteral("(H)");
        if (a.AcctType == 3)
            return a.UserId + QStringLiteral("(T)");
        return a.UserId;
    }
    return a.GetFieldValue(field);
}

int TAccountListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_placeholder ? std::max(1, Count()) : Count();
}

int TAccountListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QModelIndex TAccountListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Called twice per comparison while a proxy sorts: no virtual count
    // calls for a flat list.
    const int rows = int(m_items.size());
    if (row < 0 || column < 0 || column >= kColumnCount || (row >= rows && !(m_placeholder && row == 0)) ||
        parent.isValid())
        return QModelIndex();
    return createIndex(row, column);
}

QVariant TAccountListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return role == Qt::DisplayRole && index.isValid() ? QVariant(QString()) : QVariant();
    return CellText(*At(index.row()), Columns()[size_t(index.column())], m_userIdAsMember);
}

QVariant TAccountListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return ColumnCaption(Columns()[size_t(section)]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TAccountListModel::Append(const std::vector<TAccount *> &accounts)
{
    std::vector<TAccount *> fresh;
    fresh.reserve(accounts.size());
    for (TAccount *a : accounts)
        if (a && !m_index.contains(a)) {
            m_index.insert(a, -1);
            fresh.push_back(a);
        }
    if (fresh.empty())
        return;
    const int first = Count();
    // The placeholder row of an empty list turns into accounts: a reset.
    const bool reset = m_placeholder && first == 0;
    if (reset)
        beginResetModel();
    else
        beginInsertRows(QModelIndex(), first, first + int(fresh.size()) - 1);
    m_items.reserve(m_items.size() + fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        m_index.insert(fresh[i], first + int(i));
        m_items.push_back(fresh[i]);
    }
    if (reset)
        endResetModel();
    else
        endInsertRows();
}

bool TAccountListModel::Add(TAccount *account)
{
    if (!account || m_index.contains(account))
        return false;
    Append({account});
    return true;
}

void TAccountListModel::SetAccounts(const std::vector<TAccount *> &accounts)
{
    beginResetModel();
    m_items.clear();
    m_index.clear();
    m_items.reserve(accounts.size());
    for (TAccount *a : accounts)
        if (a && !m_index.contains(a)) {
            m_index.insert(a, Count());
            m_items.push_back(a);
        }
    endResetModel();
}

void TAccountListModel::Clear()
{
    SetAccounts({});
}

void TAccountListModel::RowChanged(int row)
{
    if (row >= 0 && row < Count())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TAccountListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int TAccountListModel::IndexOfId(const QString &id) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->AcctId == id)
            return int(i);
    return -1;
}

// --- one kind of account, sorted

TAccountListProxy::TAccountListProxy(TAccountListModel *source, TKind kind, const QString &user, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source), m_kind(kind), m_user(user)
{
    setDynamicSortFilter(false);
    setSourceModel(source);
    // The mapping is made now, so that accounts added later are placed one
    // by one instead of the whole list being read at the next look.
    rowCount();
}

bool TAccountListProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (sourceRow >= m_source->Count())
        return false;
    const TAccount *a = m_source->At(sourceRow);
    switch (m_kind) {
    case Every: return true;
    case Normal: return a->AcctType == 0;
    case Special: return a->AcctType != 0;
    case OfUser: return a->AcctType == 0 && a->UserId == m_user;
    }
    return false;
}

bool TAccountListProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const size_t l = size_t(left.row()), r = size_t(right.row());
    if (l >= m_values.size() || r >= m_values.size()) {
        // Outside a sort (accounts added in one go): they keep the order
        // they came in, whichever way the last sort went.
        return sortOrder() == Qt::AscendingOrder ? l < r : l > r;
    }
    if (m_specialFirst && m_special[l] != m_special[r]) {
        // Descending sorts call this with the sides swapped.
        const bool ascending = sortOrder() == Qt::AscendingOrder;
        return ascending ? bool(m_special[l]) : bool(m_special[r]);
    }
    // As QString::compare orders (by UTF-16 code unit), in line: ids and
    // names are short, and most pairs differ within a few characters.
    const QStringView a = m_values[l], b = m_values[r];
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *x = a.utf16(), *y = b.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i] < y[i];
    return a.size() < b.size();
}

void TAccountListProxy::SortBy(std::uint8_t field, bool descending, bool specialFirst)
{
    if (field == 0 || rowCount() < 2)
        return;
    const auto f = TAccountStringField(field);
    const int n = m_source->Count();
    m_values.assign(size_t(n), QStringView());
    m_special.assign(size_t(n), false);
    m_specialFirst = specialFirst;
    // The values of the accounts this proxy shows, read once.
    const bool held = f == afAcctId || f == afUserId || f == afDisplayAcctName || f == afDisplayChineseName;
    if (!held)
        m_computed.assign(size_t(n), QString());
    for (int i = 0, rows = rowCount(); i < rows; ++i) {
        const int s = mapToSource(index(i, 0)).row();
        const TAccount *a = m_source->At(s);
        m_special[size_t(s)] = a->AcctType != 0;
        switch (f) {
        case afAcctId: m_values[size_t(s)] = a->AcctId; break;
        case afUserId: m_values[size_t(s)] = a->UserId; break;
        case afDisplayAcctName: m_values[size_t(s)] = a->DisplayAcctName; break;
        case afDisplayChineseName: m_values[size_t(s)] = a->DisplayChineseName; break;
        default:
            m_computed[size_t(s)] = a->GetFieldValue(f);
            m_values[size_t(s)] = m_computed[size_t(s)];
            break;
        }
    }
    sort(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_values.clear();
    m_computed.clear();
    m_special.clear();
}

void TAccountListProxy::Unsort()
{
    sort(-1);
}

TAccount *TAccountListProxy::At(int row) const
{
    return m_source->At(mapToSource(index(row, 0)).row());
}

int TAccountListProxy::IndexOf(const TAccount *account) const
{
    const int s = m_source->IndexOf(account);
    return s < 0 ? -1 : mapFromSource(m_source->index(s, 0)).row();
}

int TAccountListProxy::IndexOfId(const QString &id) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (At(i)->AcctId == id)
            return i;
    return -1;
}

std::vector<TAccount *> TAccountListProxy::Items() const
{
    std::vector<TAccount *> items;
    items.reserve(size_t(Count()));
    for (int i = 0, n = Count(); i < n; ++i)
        items.push_back(At(i));
    return items;
}
