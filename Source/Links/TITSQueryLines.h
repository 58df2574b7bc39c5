#pragma once
// The lines of the trading server's named one-off queries:
// "ITS|customquery|457|<name>|" followed by the query's tag and value pairs,
// each closed by "|". Values travel encoded ("|" and "," escaped) except a
// list built by List, which keeps its commas and quotes. A value holding a
// control character (a line break would cut the line) refuses the whole
// line with a logged error: the builders then answer an empty text, as
// they do for a list form left without items. Nothing here sends.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TITSQueryLines
{
public:
    using Pairs = std::vector<std::pair<QString, QString>>;

    // The line of a query; listTags name the values that are lists.
    static QString Line(const QString &name, const Pairs &pairs, const QStringList &listTags = {});
    // A list value: the items joined by ",", each between single quotes
    // when quoted. An item holding "|", ",", "'" or a control character
    // would change the list or the line: it is left out with an error log.
    // Empty items are left out silently.
    static QString List(const QStringList &items, bool quoted);

    // One user or account.
    static QString AccountSubOrders(const QString &account);
    static QString AccountTrades(const QString &account);
    static QString UserAccounts(const QString &user);
    static QString UserCircleMembers(const QString &user);
    static QString CurrencyInfo();
    static QString UserMembers(const QString &user);
    static QString UserSubOrders(const QString &user);
    static QString UserTrades(const QString &user);
    // List forms: the account and sub-order/trade lists travel quoted
    // ("'A1','A2'"), the user accounts list plain ("U1,U2").
    static QString AccountSubOrders(const QStringList &accounts);
    static QString AccountTrades(const QStringList &accounts);
    static QString UserAccounts(const QStringList &users);
    static QString UserSubOrders(const QStringList &users);
    static QString UserTrades(const QStringList &users);

    static QString PosCallByAccount(const QString &account);
    static QString PosCallBySymbol(const QString &symbol, const QString &user);
    // The users travel inside the quotes of the server's own statement
    // ("U1','U2','U3"; one user alone: "U1").
    static QString PosCallBySymbol(const QString &symbol, const QStringList &users);
    static QString RiskManAttributeValue(const QString &a, const QString &b, const QString &c, const QString &d);
    static QString AccountBankList(const QString &account);
    static QString ClosePosDate(const QString &a, const QString &b, const QString &c, const QString &d,
                                const QString &e, const QString &f);
    static QString ClosingDate(const QString &a, const QString &b, const QString &c, int n);
    static QString Commission(const QString &account, const QString &side);
    static QString CTFAllData(const QString &a, const QString &b, const QString &c);
    // Exchange destinations to keep and accounts to leave out travel as
    // plain lists ("HKEX,SHFE"; empty: no filter).
    static QString CTFAllData(const QString &status, const QStringList &exchanges, const QStringList &accounts);
    static QString Fee(const QString &account);
    static QString AcGrpFile();
    static QString MargParaFile();
    static QString ProdGrpFile();
    static QString MarginRatio(const QString &symbol);
    static QString MarginBySymbolAcct(const QString &symbol, const QString &account);
    static QString MoreAcctInfo(const QString &account);
    static QString MasterAccounts(const QString &login);
    static QString SeedID(const QString &key);
    // userRef: the login's user reference; iMode: the program runs in
    // i-Mode.
    static QString SystemAnnouncement(const QString &a, const QString &b, const QString &c, const QString &d,
                                      const QString &e, const QString &f, const QString &userRef, bool iMode);
};
