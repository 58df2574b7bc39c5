#pragma once
// The margin parameters of the Marvo edition: margin rates by priority over
// account, account group, product and product group, and the group of each
// account and each product. A margin lookup for a symbol and an account
// walks the priorities "1" to "7" and takes the first that holds its key:
//
//   1  account + tab + product          5  account
//   2  account group + tab + product    6  account group
//   3  account + tab + product group    7  product group
//   4  account group + tab + product group
//
// An account or a product without a group counts as group "_". Within a
// priority the first record stored under a key stays, as do the first group
// of an account and of a product. Both Marvo product masters (database and
// trading server) fill one of these.
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>

class TACCGroup
{
public:
    QString AccountGroup;
};

class TProductGroup
{
public:
    QString ProductGroup;
    QString Exchange;
};

class TMarvoMarginTables
{
public:
    // The key of a margin record under its priority from the four texts of
    // its row; empty for a priority outside "1" to "7".
    static QString KeyOf(const QString &priority, const QString &account, const QString &accountGroup,
                         const QString &product, const QString &productGroup);

    // Unless the account (product) has a group already.
    void AddAccountGroup(const QString &account, const QString &group);
    void AddProductGroup(const QString &product, const QString &group, const QString &exchange);
    // Under the priority's table (made when new), unless the key is there.
    void AddMarginParameters(const QString &priority, const QString &key, std::unique_ptr<TProductRecord> record);

    // The record of the first priority that holds its key, nullptr when
    // none does.
    TProductRecord *Lookup(const QString &symbol, const QString &account) const;

    // Priority text → key → margin parameters.
    TOwnedElHashList<TOwnedElHashList<TProductRecord>> Priorities;
    // Account code → its group.
    TOwnedElHashList<TACCGroup> AccountGroups;
    // Product code → its group and exchange.
    TOwnedElHashList<TProductGroup> ProductGroups;
};
