#pragma once
// DB-Mode reads orders, sub-orders and trades straight from the broker
// database ("tolvdata"): each loader runs one fixed query, makes a record of
// every row in row order and hands it, with its ownership, to the sink.
//
// Every value a loader is given (users, accounts, order and sub-order
// numbers) is bound to a placeholder, never written into the SQL text: ids
// come from the servers and the user, and one quote in them must not change
// what is read. A list becomes one placeholder per entry; an empty list
// binds one '' so that it still matches nothing.
//
// A loader without an open connection logs at error level and delivers no
// rows. Main thread only.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TexchOrder;
class TtolvOrder;
class TtolvTrade;
class TtolvSEHKManuTrade;

// Makes a new empty record; an empty factory means the plain record class.
using TOrderFactory = std::function<std::unique_ptr<TtolvOrder>()>;
using TExchOrderFactory = std::function<std::unique_ptr<TexchOrder>()>;
// Takes each loaded record; an empty sink drops the records.
using TOrderSink = std::function<void(std::unique_ptr<TtolvOrder>)>;
using TExchOrderSink = std::function<void(std::unique_ptr<TexchOrder>)>;
using TTradeSink = std::function<void(std::unique_ptr<TtolvTrade>)>;
using TManuTradeSink = std::function<void(std::unique_ptr<TtolvSEHKManuTrade>)>;

// The connection the loaders use: the installed database link's "tolvdata",
// else the database module's.
QSqlDatabase orderDatabase();

// Orders, sub-orders and trades of the given users (or of everybody with
// loadAll). Without loadAll, orders belong to a user as owner or runner; with
// the profile's "OrderUserByAcct" the account's customer record must also name
// one of the users. Without loadAll and without users no query is made.
void orderLoadUserOrders(bool loadAll, const QStringList *users, const TOrderFactory &factory,
                         const TOrderSink &sink);
void orderLoadUserExchOrders(bool loadAll, const QStringList *users, const TExchOrderFactory &factory,
                             const TExchOrderSink &sink);
void orderLoadUserTrades(bool loadAll, const QStringList *users, const TTradeSink &sink);

// Of a list of accounts, or of one account.
void orderLoadAccountOrders(const QStringList &accounts, const TOrderFactory &factory, const TOrderSink &sink);
void orderLoadAccountOrders(const QString &account, const TOrderFactory &factory, const TOrderSink &sink);
void orderLoadAccountExchOrders(const QStringList &accounts, const TExchOrderFactory &factory,
                                const TExchOrderSink &sink);
void orderLoadAccountExchOrders(const QString &account, const TExchOrderFactory &factory,
                                const TExchOrderSink &sink);
void orderLoadAccountTrades(const QStringList &accounts, const TTradeSink &sink);
void orderLoadAccountTrades(const QString &account, const TTradeSink &sink);

// Of one client order, or of one sub-order.
void orderLoadExchOrdersByOrderNum(const QString &orderNo, const TExchOrderFactory &factory,
                                   const TExchOrderSink &sink);
void orderLoadTradesByOrderNum(const QString &orderNo, const TTradeSink &sink);
void orderLoadTradesByExchNum(const QString &exchNo, const TTradeSink &sink);

// The routines the program offers by name to outside tools (nothing inside
// calls them): everything, and the manual trades with their sub-orders.
void orderLoadOrders(const TOrderFactory &factory, const TOrderSink &sink);
void orderLoadExchOrders(const TExchOrderFactory &factory, const TExchOrderSink &sink);
void orderLoadTrades(const TTradeSink &sink);
// Sub-orders that have manual trades; each row's trade type goes to tag 44.
void orderLoadManuExches(const TExchOrderSink &sink);
void orderLoadManuTrades(const TManuTradeSink &sink);
