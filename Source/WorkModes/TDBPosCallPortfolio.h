#pragma once
// Position calls of DB-Mode: read from the broker database ("tolvdata") on
// the calling thread, joining "position_file", "bod_position_file" and, in
// symbol mode, "customer_file" for the users the login may see.
//
// Every value is bound: the users one placeholder each, the symbol and the
// account as well. A statement that fails is logged at error level and
// leaves its list empty; the (empty) list is still announced, so that no
// view waits for it, and the caller never sees a database error.
#include "Source/WorkModes/TPosCallPortfolio.h"

#include <QString>
#include <QStringList>

class TDBPosCallPortfolio : public TPosCallPortfolio
{
public:
    TDBPosCallPortfolio();
    ~TDBPosCallPortfolio() override;

    void setAccount(const QString &account) override;
    void setSymbol(const QString &symbol) override;

    // Symbol mode: "%1" stands for the users' placeholders, then the symbol
    // twice. A position the broker holds only from the beginning of the day
    // (no current row) is listed too.
    QString SymbolStatement = QStringLiteral(
        "SELECT COALESCE(pf.Account, bpf.Account) AS Account, COALESCE(pf.Symbol, bpf.Symbol) AS Symbol, "
        "pf.Long_Quantity AS CurrentLong, pf.Short_Quantity AS CurrentShort, bpf.Long_Quantity AS BODLong, "
        "bpf.Short_Quantity AS BODShort, cf.user_no FROM position_file pf FULL JOIN bod_position_file bpf ON "
        "pf.account = bpf.account AND pf.symbol = bpf.symbol, customer_file cf WHERE COALESCE(pf.account, "
        "bpf.account) = cf.account AND cf.user_no in (%1) AND (pf.symbol = ? OR bpf.symbol = ?) ");
    // Account mode: the account.
    QString AccountStatement = QStringLiteral(
        "SELECT pf.Account, pf.Symbol, pf.Long_Quantity AS CurrentLong, pf.Short_Quantity AS CurrentShort, "
        "bpf.Long_Quantity AS BODLong, bpf.Short_Quantity AS BODShort, '' AS user_no FROM position_file pf LEFT "
        "JOIN bod_position_file bpf ON pf.account = bpf.account AND pf.symbol = bpf.symbol WHERE pf.account = ? "
        "ORDER BY pf.Symbol ");
    // The database alias of the broker database.
    QString DatabaseAlias = QStringLiteral("tolvdata");

private:
    void QueryPosBySymbol(const QString &symbol, const QStringList &users);
    void QueryPosByAccount(const QString &account);
};
