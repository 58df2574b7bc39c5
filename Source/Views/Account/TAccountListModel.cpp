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

// --- a proxy's own order of the list's rows

// The rows of a TAccountListModel in an order of their own (a permutation
// of the list's rows): rows the list appends go last, a reset of the list
// is a reset back to the list's order.
class TAccountListOrder : public QAbstractTableModel
{
public:
    TAccountListOrder(TAccountListModel *source, QObject *parent) : QAbstractTableModel(parent), m_source(source)
    {
        Identity();
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { Appended(first, last); });
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            Identity();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::dataChanged, this, [this] {
            if (!m_rows.empty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, TAccountListModel::kColumnCount - 1));
        });
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : TAccountListModel::kColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        return m_source->data(m_source->index(m_rows[size_t(index.row())], index.column()), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return m_source->headerData(section, orientation, role);
    }

    // The list's row at a place, and the place of a list's row.
    int Row(int place) const { return m_rows[size_t(place)]; }
    int Place(int row) const { return row >= 0 && size_t(row) < m_places.size() ? m_places[size_t(row)] : -1; }

    // Puts these places first, in this order, and the others after them in
    // the order they had.
    void Lead(const std::vector<int> &places)
    {
        std::vector<int> rows;
        rows.reserve(m_rows.size());
        std::vector<bool> taken(m_rows.size(), false);
        for (int p : places) {
            rows.push_back(m_rows[size_t(p)]);
            taken[size_t(p)] = true;
        }
        for (size_t p = 0; p < m_rows.size(); ++p)
            if (!taken[p])
                rows.push_back(m_rows[p]);
        beginResetModel();
        m_rows = std::move(rows);
        for (size_t p = 0; p < m_rows.size(); ++p)
            m_places[size_t(m_rows[p])] = int(p);
        endResetModel();
    }
    void Unsort()
    {
        beginResetModel();
        Identity();
        endResetModel();
    }

private:
    void Identity()
    {
        const int n = m_source->Count();
        m_rows.resize(size_t(n));
        m_places.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            m_rows[size_t(i)] = m_places[size_t(i)] = i;
    }
    void Appended(int first, int last)
    {
        const int at = rowCount();
        beginInsertRows(QModelIndex(), at, at + last - first);
        for (int r = first; r <= last; ++r) {
            m_places.push_back(int(m_rows.size()));
            m_rows.push_back(r);
        }
        endInsertRows();
    }

    TAccountListModel *m_source;
    std::vector<int> m_rows;   // by place: the list's row
    std::vector<int> m_places; // by list row: its place
};

// --- one kind of account, sorted

TAccountListProxy::TAccountListProxy(TAccountListModel *source, TKind kind, const QString &user, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source), m_kind(kind), m_user(user)
{
    // Before the order model hears of a reset: the rows it then has are new.
    connect(source, &QAbstractItemModel::modelReset, this, [this] { m_accepted.clear(); });
    m_order = new TAccountListOrder(source, this);
    // The filter keeps the order it is given: the order model's.
    setDynamicSortFilter(false);
    setSourceModel(m_order);
    // The mapping is made now, so that accounts added later are placed one
    // by one instead of the whole list being read at the next look.
    rowCount();
}

bool TAccountListProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return sourceRow < m_order->rowCount() && Accepts(sourceRow);
}

bool TAccountListProxy::Accepts(int place) const
{
    const int row = m_order->Row(place);
    if (size_t(row) >= m_accepted.size())
        m_accepted.resize(size_t(m_source->Count()), -1);
    signed char &known = m_accepted[size_t(row)];
    if (known < 0) {
        const TAccount *a = m_source->At(row);
        bool shown = false;
        switch (m_kind) {
        case Every: shown = true; break;
        case Normal: shown = a->AcctType == 0; break;
        case Special: shown = a->AcctType != 0; break;
        case OfUser: shown = a->AcctType == 0 && a->UserId == m_user; break;
        }
        known = shown ? 1 : 0;
    }
    return known != 0;
}

namespace {

// What a sort compares of one account: its value's first eight UTF-16 code
// units packed into two integers (a shorter value padded with zeros, so
// that it goes before the longer ones it begins), and, for the pairs those
// leave equal, the rest of the value (by its index into the values).
struct TSortKey {
    std::uint64_t Head;
    std::uint64_t Next;
    std::uint32_t Value;
    std::uint32_t Later; // a normal account while special ones go first
};

std::uint64_t Packed(QStringView v, qsizetype from)
{
    std::uint64_t h = 0;
    const char16_t *p = v.utf16();
    for (qsizetype i = from; i < from + 4; ++i)
        h = (h << 16) | (i < v.size() ? std::uint64_t(p[i]) : 0u);
    return h;
}

// As QString::compare orders (by UTF-16 code unit), past the packed units.
bool RestLess(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *x = a.utf16(), *y = b.utf16();
    for (qsizetype i = 8; i < n; ++i)
        if (x[i] != y[i])
            return x[i] < y[i];
    return a.size() < b.size();
}

} // namespace

void TAccountListProxy::SortBy(std::uint8_t field, bool descending, bool specialFirst)
{
    const int rows = rowCount();
    if (field == 0 || rows < 2)
        return;
    const auto f = TAccountStringField(field);
    // The values of the accounts this proxy shows, in its order (that of
    // the places it shows), read once.
    const bool held = f == afAcctId || f == afUserId || f == afDisplayAcctName || f == afDisplayChineseName;
    std::vector<QString> computed;
    if (!held)
        computed.resize(static_cast<size_t>(rows));
    std::vector<QStringView> values(static_cast<size_t>(rows));
    std::vector<int> shown(static_cast<size_t>(rows));
    std::vector<TSortKey> keys(static_cast<size_t>(rows));
    size_t k = 0;
    for (int place = 0, places = m_order->rowCount(); place < places && k < keys.size(); ++place) {
        if (!Accepts(place))
            continue;
        const TAccount *a = m_source->At(m_order->Row(place));
        QStringView v;
        switch (f) {
        case afAcctId: v = a->AcctId; break;
        case afUserId: v = a->UserId; break;
        case afDisplayAcctName: v = a->DisplayAcctName; break;
        case afDisplayChineseName: v = a->DisplayChineseName; break;
        default:
            computed[k] = a->GetFieldValue(f);
            v = computed[k];
            break;
        }
        values[k] = v;
        shown[k] = place;
        keys[k] = {Packed(v, 0), Packed(v, 4), std::uint32_t(k), std::uint32_t(specialFirst && a->AcctType == 0)};
        ++k;
    }
    keys.resize(k);
    // Stable either way: equal accounts keep the order they had.
    const auto less = [&values](const TSortKey &a, const TSortKey &b) {
        if (a.Head != b.Head)
            return a.Head < b.Head;
        if (a.Next != b.Next)
            return a.Next < b.Next;
        return RestLess(values[a.Value], values[b.Value]);
    };
    std::stable_sort(keys.begin(), keys.end(), [descending, &less](const TSortKey &a, const TSortKey &b) {
        if (a.Later != b.Later)
            return a.Later < b.Later;
        return descending ? less(b, a) : less(a, b);
    });
    std::vector<int> places;
    places.reserve(keys.size());
    for (const TSortKey &key : keys)
        places.push_back(shown[key.Value]);
    m_order->Lead(places);
    rowCount();
}

void TAccountListProxy::Unsort()
{
    m_order->Unsort();
    rowCount();
}

TAccount *TAccountListProxy::At(int row) const
{
    return m_source->At(m_order->Row(mapToSource(index(row, 0)).row()));
}

int TAccountListProxy::IndexOf(const TAccount *account) const
{
    const int place = m_order->Place(m_source->IndexOf(account));
    return place < 0 ? -1 : mapFromSource(m_order->index(place, 0)).row();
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
