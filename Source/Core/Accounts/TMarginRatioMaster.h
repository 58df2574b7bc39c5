#pragma once
// The product master of DB-Mode: margin ratios and margin groups read from
// the broker database, and the fall-back order that resolves a symbol and an
// account to one ratio: the account's own, its margin group's for the
// symbol, its group's default, then the one for all accounts.
#include "Source/Core/Accounts/TProductMaster.h"

#include <QSqlDatabase>
#include <QStringList>

class QSqlQuery;

class TMarginRatioMaster : public TProductMaster
{
public:
    // The database alias of the broker database.
    static inline const QString DatabaseAlias = QStringLiteral("tolvdata");

    TMarginRatioMaster();

    // Every group and ratio.
    void LoadAllData() override;
    // The groups and ratios of the accounts (a comma list).
    void LoadDataBy(const QString &accounts) override;
    // ... and with symbols not empty, only of those symbols (a comma list).
    void LoadDataBy(const QString &accounts, const QString &symbols) override;
    // The first of "ACCT#account#symbol", "MGRP#group#symbol",
    // "MGRP#group#***", "ACCT#***#symbol"; nullptr when none is held.
    TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account) override;

    // Once: 1 when table "Margin" has a column "Account", else 0 (also when
    // the catalogue cannot be read).
    void TableDetection();
    // -1 until detected.
    int TableMode = -1;

    // The items of a comma list, trimmed, blank ones dropped: the queries
    // bind each as a value of its own.
    static QStringList ListItems(const QString &list);

private:
    QSqlDatabase Database() const;
    // "?, ?, ?" for the items.
    // Runs the prepared statement with the values bound in order; false
    // (logged) when it fails.
    static bool Run(QSqlQuery &query, const QString &sql, const QStringList &values);
    void LoadGroups(const QSqlDatabase &db, const QStringList *accounts, QStringList &groupIds);
    void LoadRatios(const QSqlDatabase &db, const QStringList *accounts, const QStringList *symbols);
};
