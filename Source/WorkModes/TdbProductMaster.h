#pragma once
// The product master of DB-Mode: a product's type and margin read from the
// broker database the first time a symbol, or a symbol for an account, is
// looked up ("margin" by symbol, "accountMargin" by symbol and account).
// Where table "Margin" carries an "Account" column, both lookups read
// "margin": the rows for every account carry the account "***".
//
// Lookups may run while a grid paints: a failed read is logged and leaves
// the record unloaded (the next lookup tries again); nothing is thrown.
#include "Source/Core/Accounts/TProductMaster.h"

#include <QSqlDatabase>
#include <QString>

class TdbProductMaster : public TProductMaster
{
public:
    TdbProductMaster();

    TProductRecord *GetProductBySymbol(const QString &symbol) override;
    // The pair's record when the database has a row for it, else the
    // symbol's record.
    TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account) override;

    // Once: 1 when table "Margin" has a column "Account", else 0 (also when
    // the catalogue cannot be read, which is logged).
    void TableDetection();

    // The statements of the two lookups; detection may switch them to
    // "margin" with the account.
    QString SymbolQuery = QStringLiteral("select * from margin where symbol = :symbol");
    QString AccountQuery = QStringLiteral("select * from accountMargin where symbol =:symbol and account=:account");
    // The database alias of the broker database.
    QString DatabaseAlias = QStringLiteral("tolvdata");
    // -1 until detected.
    int TableMode = -1;

private:
    // The open connection of the alias; without one, logged the first time
    // and an invalid connection.
    QSqlDatabase Connection();
    bool LoadProductFromDB(TProductRecord &record);
    bool LoadProductAcctFromDB(TProductRecord &record);

    bool m_missingLogged = false;
};
