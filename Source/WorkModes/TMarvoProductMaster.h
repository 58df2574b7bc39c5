#pragma once
// The product master of DB-Mode in the Marvo edition: the account groups,
// product groups and margin parameters are read from the broker database
// once, when the master is made, and margins for a symbol and an account
// come from the priority walk of TMarvoMarginTables.
//
// A failed read is logged and leaves the tables as far as they were read;
// nothing is thrown into the maker.
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/WorkModes/TMarvoMarginTables.h"

#include <QString>

class TMarvoProductMaster : public TProductMaster
{
public:
    // Reads the three tables of the alias's database.
    explicit TMarvoProductMaster(const QString &databaseAlias = QStringLiteral("tolvdata"));

    // The margin parameters of the first priority that matches; nullptr
    // when none does. The symbol and account tables are not touched.
    TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account) override;

    TMarvoMarginTables Tables;

private:
    void loadData(const QString &databaseAlias);
};
