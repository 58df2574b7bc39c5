#pragma once
// The broker simulator's trading server: accepts the session ("ITS|verify|")
// of the users it knows, answers subscriptions with an image of the item,
// answers the product-margin queries from its margin book, echoes a new
// plain order as accepted and then filled, answers balance queries on the
// account's bank item, books cash instructions as completed cash orders and
// manual trades as trades, and accepts and records every
// order command the client sends ("ORD|" + verb in the network modes, the
// bare verb as the order server gets it in DB-Mode).
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimAccountBook.h"
#include "tests/support/brokersim/SimAccountGroupBook.h"
#include "tests/support/brokersim/SimAnnouncementBook.h"
#include "tests/support/brokersim/SimChargeBook.h"
#include "tests/support/brokersim/SimExchStatus.h"
#include "tests/support/brokersim/SimMarginBook.h"
#include "tests/support/brokersim/SimMarginRunBook.h"
#include "tests/support/brokersim/SimOrderBook.h"
#include "tests/support/brokersim/SimPosCallBook.h"
#include "tests/support/brokersim/SimPositionBook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>
#include <memory>

namespace brokersim {

class SimTradingServer
{
public:
    // Serves on the given line server (it takes over its OnClientLine).
    explicit SimTradingServer(testsupport::LineServer &server);
    ~SimTradingServer();
    SimTradingServer(const SimTradingServer &) = delete;
    SimTradingServer &operator=(const SimTradingServer &) = delete;

    // Sessions it accepts: login id -> session id (none: any session).
    void AcceptSession(const QByteArray &login, const QByteArray &session);
    // Whether to answer the verify at all (a silent server keeps lines held).
    bool AnswerVerify = true;
    // Lines of new orders received ("ORD|add|...").
    const QList<QByteArray> &Orders() const { return m_orders; }
    // Every order command received, in order, as it arrived.
    const QList<QByteArray> &Commands() const { return m_commands; }
    // The verb of an order command line ("add", "direct|HKEX|cancel", ...),
    // or empty for a line that is not one.
    static QByteArray CommandVerb(const QByteArray &line);

    // The answer to a custom query of that name (for that user, attribute
    // 13, or for any user when user is empty): one reply line per body (tag
    // and value pairs), sent as "customquery|<i>/<n>|457|<name>|" + body.
    void SetCustomReply(const QByteArray &name, const QByteArray &user, const QList<QByteArray> &bodies);
    // The answers to the margin queries that no custom reply above
    // answers: the demo site's data until a test changes it.
    SimMarginBook Margins = SimMarginBook::Demo();
    // The balances "BANK|QueryBankBal|" answers, by account (default
    // "100000.00").
    QHash<QByteArray, QByteArray> BankBalances;
    // The accounts, their queries and their feeds ("ACCT_", "ACCTSIM_",
    // "cutlossfail_"): the demo site's until a test changes them. With a
    // book served (ServeOrders), every fill moves its account's position
    // (Positions) and balances (SimAccountBook::Move, by what the position
    // change realised and the margin it took or freed), and open "ACCTPOS_"
    // and "ACCT_" topics get the changes as updates. The fills a generated
    // book makes as it is generated stand in the opening figures already.
    SimAccountBook Accounts = SimAccountBook::Demo();
    // The account groups per user and the accounts per group ("GROUP_" +
    // user, then the group ids): the demo site's until a test changes them.
    SimAccountGroupBook Groups = SimAccountGroupBook::Demo();
    // The answers to the charge and risk queries and the data of the
    // product and "attribute" items, where no custom reply above answers:
    // the demo site's data until a test changes it.
    SimChargeBook Charges = SimChargeBook::Demo();
    // The margin simulation engine: runs behind "MAM|" become the
    // accounts' "ACCTSIM_" images, each trade of a run booked on a copy of
    // the account and its positions as its fill would book it.
    SimMarginRunBook MarginRuns;
    // The answers to the position-call and turnover queries and their
    // items: the demo site's until a test changes them.
    SimPosCallBook PosCalls = SimPosCallBook::Demo();
    // Positions, member profiles and statistics, and the monitors' sorts.
    SimPositionBook Positions = SimPositionBook::Demo();
    // The system announcements "LoadAnnouncement" finds (a custom reply
    // set above still wins): the demo site's until a test changes them.
    SimAnnouncementBook Announcements = SimAnnouncementBook::Demo();
    // The exchange-status item "EXCH_STATUS": its reports go out when the
    // client opens it and again every interval while it is open.
    SimExchStatus ExchStatus;
    // Whether a member query ("LoadUserMembers") that no custom reply
    // answers gets the default answer: the members of the user's circle
    // (Positions.Circles), or the user as its own one member.
    bool AnswerMembers = true;
    // The value of a tag of a product item (its price feed's), or empty:
    // the contract size (504; 1 when none) and the margin the server
    // charges, as PublishedRate reads it (3315, 3300, 3301; 3323 and the
    // rate list 25 of the item it names).
    std::function<QByteArray(const QByteArray &symbol, const QByteArray &tag)> ProductValue;
    // Told of every order command received, as it arrived.
    std::function<void(const QByteArray &line)> OnCommand;
    // Custom query lines received, in order.
    const QList<QByteArray> &CustomQueries() const { return m_queries; }

    // The answers to one request line (possibly none).
    QList<QByteArray> Answer(const QByteArray &line);

    // From now on new orders go to the order book (borrowed; it outlives
    // the server) instead of the built-in echo, and the server answers its
    // client with the book's orders, sub-orders, trades and refusals.
    void UseBook(SimOrderBook &book);

    // --- orders over the trading server (off until ServeOrders)
    // With a book, the server takes "ORD|add|" into the book and publishes
    // what the book holds and every change on the topics the client opened:
    // "ORD_" + user and "ORDA_" + account (orders), "SUBORDER_" + exchange,
    // "TRADE_" + exchange and the list "EXCHANGE" (one row per exchange,
    // attribute 0 the code). The verified login's own topic ("ORD_" +
    // login) is open from the verify on, its orders sent with the session
    // line, as an i-Mode client never opens it. The recovery queries
    // ("LoadAccountSubOrders", "LoadAccountTrades" by tag 10,
    // "LoadUserSubOrders", "LoadUserTrades" by tag 200; quoted lists) are
    // answered from the book, and
    // "LoadMasterAccounts" from the master accounts below. A custom reply
    // set above still wins. A session gets no sub-order before its order
    // and no trade before its sub-order (InOrder). The book must outlive
    // the server.
    void ServeOrders(SimOrderBook *book);
    // The sub-accounts "LoadMasterAccounts" gives the login (tag 13, else
    // the login of the last verify): one row "10|<account>|13|<login>|" each.
    // Without them, a login whose account in the account book has type 9 or
    // 10 (a master) gets the book's other accounts of its user.
    void SetMasterAccounts(const QByteArray &login, const QList<QByteArray> &accounts);
    // Sends "image|" + topic + "|" + pairs when the client has the topic
    // open; whether it did.
    bool Push(const QByteArray &topic, const QByteArray &pairs);
    // Topics the client has open, in the order opened.
    const QList<QByteArray> &Topics() const { return m_topics; }

private:
    QByteArray MembersRow(const QByteArray &user) const;
    // Balance queries, cash instructions and manual trades.
    QList<QByteArray> AnswerCashAndBank(const QByteArray &line);
    // The charge book's answer to a custom query or an item opened, when it
    // has one (and no custom reply is set for the query).
    bool AnswerFromCharges(const QByteArray &line, QList<QByteArray> &replies);

    testsupport::LineServer &m_server;
    QHash<QByteArray, QByteArray> m_sessions;
    QList<QByteArray> m_orders;
    QList<QByteArray> m_commands;
    QList<QByteArray> m_queries;
    QHash<QByteArray, QList<QByteArray>> m_customReplies; // name + "|" + user
    int m_nextOrder = 1;
    int m_nextTrade = 1;

    QList<QByteArray> OrderImages(const QByteArray &topic) const;
    // The book's lines in the order a client can take them: a sub-order
    // waits until its order went out in this session, a trade until its
    // sub-order did, as a server answering from one consistent book sends
    // them (a master opens its exchanges' sub-orders before its
    // sub-accounts' orders).
    QList<QByteArray> InOrder(const QList<QByteArray> &lines);
    void Pass(const QByteArray &line, QList<QByteArray> &out);
    // A trade the book published moves its account's position and
    // balances, once per trade number.
    void MoveByTrade(const QByteArray &pairs);
    // Books one fill (the "TRADE_" pairs: 10 account, 0 symbol, 11 side, 4
    // quantity, 3 price) of an order with that open/close instruction on
    // those books, as every fill is booked: the position moves
    // (SimPositionBook::Trade) and the balances by what that realised and
    // the margin it took or freed at the symbol's rate (SimAccountBook::
    // Move). The position's line and the changed balances out (empty for an
    // account the book does not hold); false for pairs that are no trade.
    // The margin simulation books its runs through it on copies, so that a
    // run shows what the fills would.
    bool BookFill(SimPositionBook &positions, SimAccountBook &accounts, const QHash<QByteArray, QByteArray> &trade,
                  int openClose, QByteArray &position, QByteArray &changed) const;
    // The margin rate of the symbol for the account, read from what the
    // feed publishes and the client reads (PublishedRate, by the account's
    // margin group, account attribute 3324), else 100% (its whole value).
    SimMarginRate MarginRate(const QByteArray &symbol, const QByteArray &account) const;
    QByteArray GroupOf(const QByteArray &account) const;
    // The symbol's margin as its product item publishes it: in margin mode
    // (3315) "1" its own rate 3301, money per contract when 3300 is "F",
    // else a fraction of the value; in mode "2" the rate of the group (else
    // of "DEFAULT") in the rate list (25) of the margin item 3323 names.
    // None without a rate above 0.
    std::optional<SimMarginRate> PublishedRate(const QByteArray &symbol, const QByteArray &group) const;
    // The margin book's answer to a query; for the two ratio queries a
    // symbol the book holds no row of gets the published ratio (percent).
    bool AnswerMargins(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
    double ContractSize(const QByteArray &symbol) const;
    bool ServesQuery(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;

    SimOrderBook *m_book = nullptr;
    // UseBook: every change of the book goes to the client; ServeOrders:
    // only those on the topics it opened, and the refusals of its own lines.
    bool m_pushAll = false;
    // A line of the client is in the book's hands.
    bool m_answering = false;
    QList<QByteArray> m_topics;
    QHash<QByteArray, QList<QByteArray>> m_masterAccounts;
    // The seed the next "GetSeedID" hands out.
    mutable qint32 m_nextSeed = 731;
    QByteArray m_lastLogin;
    // What this session was sent: order and sub-order numbers; and the
    // lines held back until then, by the order (sub-orders) or the
    // sub-order (trades) they wait for.
    QSet<QByteArray> m_sentOrders, m_sentExchOrders;
    QHash<QByteArray, QList<QByteArray>> m_heldExchOrders, m_heldTrades;
    // The trades that moved their account already.
    QSet<QByteArray> m_moved;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

} // namespace brokersim
