#pragma once
// The account list's models.
//
// TAccountListModel is an ordered list of accounts borrowed from the account
// model, one row each in the order they were added, with the list's five
// columns formatted in data(). The account list keeps every account it
// knows in one and the page it shows in another (the grid's model).
//
// TAccountListProxy is a QSortFilterProxyModel showing one kind of account
// (all, normal, special or one user's normal accounts) of such a list in the
// order of its last sort, which is stable (equal accounts keep their order).
// It does not sort again by itself: accounts added later go last, as the
// list has always shown arrivals. Its order is kept in a row order of its
// own between the list and the filter: a sort orders that once over keys
// read in one pass, and the filter shows the accounts in it in its order.
//
// Main thread only.
#include "Source/Core/Accounts/TAccount.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <vector>

class TAccountListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumnCount = 5;

    explicit TAccountListModel(QObject *parent = nullptr);

    // The field of each column, in column order, and its caption.
    static const std::vector<TAccountStringField> &Columns();
    static QString ColumnCaption(TAccountStringField field);
    // The text an account shows in a column's field; with user ids standing
    // for member accounts, a member account's id column shows its user,
    // followed by "(H)" for the hedge and "(T)" for the trading account.
    static QString CellText(const TAccount &account, TAccountStringField field, bool userIdAsMember);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // An empty list shows one empty row (the grid always has a data row).
    void SetPlaceholderRow(bool on) { m_placeholder = on; }
    void SetUserIdAsMember(bool on) { m_userIdAsMember = on; }

    // Appends the accounts not held yet, in one insertion.
    void Append(const std::vector<TAccount *> &accounts);
    bool Add(TAccount *account);
    // Replaces every row (a reset).
    void SetAccounts(const std::vector<TAccount *> &accounts);
    void Clear();
    // Announces a row's texts as changed, or every row's.
    void RowChanged(int row);
    void Refresh();

    int Count() const { return int(m_items.size()); }
    TAccount *At(int row) const { return m_items[size_t(row)]; }
    int IndexOf(const TAccount *account) const { return m_index.value(account, -1); }
    // By walking the list: for the few rows of a page.
    int IndexOfId(const QString &id) const;
    const std::vector<TAccount *> &Items() const { return m_items; }

private:
    std::vector<TAccount *> m_items;
    QHash<const TAccount *, int> m_index;
    bool m_placeholder = false;
    bool m_userIdAsMember = false;
};

class TAccountListOrder;

class TAccountListProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum TKind { Every, Normal, Special, OfUser };

    TAccountListProxy(TAccountListModel *source, TKind kind, const QString &user = QString(),
                      QObject *parent = nullptr);

    // Sorts by an account field (0: nothing to do), stable; with special
    // first, every special account goes before every normal one whatever
    // the direction.
    void SortBy(std::uint8_t field, bool descending, bool specialFirst = false);
    // Back to the order the accounts were added in.
    void Unsort();

    int Count() const { return rowCount(); }
    TAccount *At(int row) const;
    int IndexOf(const TAccount *account) const;
    int IndexOfId(const QString &id) const;
    std::vector<TAccount *> Items() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool Accepts(int place) const;

    TAccountListModel *m_source;
    // The list's rows in this proxy's order; the filter's source.
    TAccountListOrder *m_order = nullptr;
    TKind m_kind;
    QString m_user;
    // Whether each of the list's rows is shown, by list row (-1: not known
    // yet). Known once a row is added; a sort reorders and does not filter
    // again.
    mutable std::vector<signed char> m_accepted;
};
