#pragma once
// Per-product data for margin checks, the margin simulation and the order
// book: product type and margin rate, possibly per account or account
// group. The base holds the tables and answers lookups; each work mode
// installs a variant that loads the records from its source.
#include "Source/Core/Text/TOwnedElHashList.h"
#include "tolvlib/tolvEvent.h"

#include <QString>

#include <memory>

class TProductRecord
{
public:
    bool Valid = false;
    QString Symbol;
    qint32 ProdType = 0;
    // A ratio or an amount, as IsPercent says.
    double Margin = 0;
    // The pending and the short margin rate (with Margin as the long one)
    // where the broker sets the three apart.
    double PendingMargin = 0;
    double ShortMargin = 0;
    bool IsPercent = false;
    // The account, account group id or "***" the record belongs to; empty
    // for a plain symbol record.
    QString Account;
    bool Loaded = false;
    // "ACCT" for an account record, the group type ("MGRP") for a group's.
    QString GroupType;
    // A database row or a reply with a valid margin was found: a record
    // that was only asked for keeps false, and its Margin means nothing.
    bool Found = false;
};

class TAccountGroup
{
public:
    QString GroupType;
    QString GroupID;
    QString Account;
};

class TProductMaster
{
public:
    // The installed master, or a base master made on first use; SetInstance
    // frees the one installed before.
    static TProductMaster *GetInstance();
    static void SetInstance(std::unique_ptr<TProductMaster> master);

    TProductMaster();
    virtual ~TProductMaster();
    TProductMaster(const TProductMaster &) = delete;
    TProductMaster &operator=(const TProductMaster &) = delete;

    // Loaders: empty here, the variants fill the tables from their source.
    virtual void LoadAllData();
    virtual void LoadDataBy(const QString &key);
    virtual void LoadDataBy(const QString &accounts, const QString &symbols);
    // The symbol's record, made empty (only Symbol set) when missing.
    virtual TProductRecord *GetProductBySymbol(const QString &symbol);
    // The group of the account, nullptr when it has none.
    TAccountGroup *AccountGroupOf(const QString &account) const;
    // The record of account + "_" + symbol, made empty when missing.
    virtual TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account);

    // By symbol.
    TOwnedElHashList<TProductRecord> Products;
    // By account + "_" + symbol.
    TOwnedElHashList<TProductRecord> AcctProducts;
    // By account.
    TOwnedElHashList<TAccountGroup> AccountGroups;
    // By group type + "#" + account + "#" + symbol.
    TOwnedElHashList<TProductRecord> MarginRatios;

    // For a reader that wants each record as the source fills it; the
    // variants raise it when assigned.
    tolvEvent<TProductRecord *> OnProductUpdate;

protected:
    // Stores the item under the key, freeing what was there: loads replace,
    // they never merge.
    template <class T>
    static T *Replace(TOwnedElHashList<T> &table, const QString &key, std::unique_ptr<T> item)
    {
        table.Take(key);
        return table.Add(key, std::move(item));
    }
};
