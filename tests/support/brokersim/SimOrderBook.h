#pragma once
// The broker simulator's order book, behind an order server ("ORD") and an
// order data feed ("ORDDDS"):
//
// - the order server takes "add|" lines (also behind "ORD|"): each becomes
//   a pending order under a new number ("SIM" + six digits) with one
//   sub-order ("SUB" + six digits) on the line's exchange (tag 20, else the
//   first exchange of the book);
// - scenario steps fill, part-fill or reject an order: a fill makes a trade
//   ("TRD" + six digits) on the sub-order and moves order and sub-order to
//   partly filled (2) or completed (3); a reject makes both rejected (-1);
// - the feed publishes what the book holds: the lists "ORD_" + user and
//   "ORDA_" + account (one row per order), the items "SUBORDER_" +
//   exchange and "TRADE_" + exchange,
//   company trades "CMPTRD_" + exchange + "_" + user, and the group list
//   "EXCHANGE" of the book's exchanges. A subscription first gets what the
//   book holds, then every change;
// - an order keeps the options of its "add|" line (tag 487: "PopupID" and
//   the rest) and carries them back on every record of the order;
// - a scenario step gives a sub-order the exchange's remark (25), as an
//   exchange does for a late fill ("book exchremark {order} TEXT");
// - every order the book answers takes the day's next number, whatever made
//   it: an "add|", a cash instruction ("depositcash|": a completed cash
//   order with the instruction's own tags, 490 among them, and neither
//   sub-order nor trade), and a refusal;
// - an "add|" of a symbol the book refuses makes no order: the refusal goes
//   to "ERRORD_" + user, the line's pairs (the session id 191 among them, by
//   which the client knows its own; never a password, nor the operator flag
//   400, which a refusal of the server's own has none of) with the number
//   the order was given, the rejected status (5 -1), the error code (39)
//   and text (25);
// - a work parent (489 flag 0x10000000) is worked through its children (489
//   0x20000000, the parent's number in 455): it has no sub-order and no
//   trade of its own, and carries its children's fills (34, the average 42,
//   the status: partly filled, then completed); cancelled, it takes its
//   live children with it;
// - the order server and the trading server (in the network modes the order
//   lines reach the trading server) answer their client with the book's
//   orders, sub-orders, trades and refusals as they change;
// - the order server also takes the commands on live orders (SimOrderBook
//   Apply): "cancel|" (6), "cancelExch|" (6, 7) and "direct|<exch>|cancel|"
//   (7) cancel the order (4) with its sub-order; "change|" takes the price
//   (3) and quantity (4); "schange|" the remark (25), user reference (74)
//   and the flag words (489, 491); "completeManualChange|" and "trdMove|"
//   as ApplyWorkCommand says; "reset|" clears the error of the last
//   command. Each comes back on the feed as an update of the order. A cancel
//   of an order that is no longer live, or one a scenario refused
//   (RefuseCancel, "book refusecancel {order}"), leaves the order as it is
//   and comes back with error 30 (tag 39) and "Order not outstanding";
// - the book writes itself into the order database fixture's tables
//   ("TOLVTrade_File", "Exch_File", "Trans_File"), so reloads find it.
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimExchStatus.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brokersim {

class SimOrderBook
{
public:
    struct Order {
        QByteArray number, exchNo, user, account, symbol, exchange, price;
        QByteArray options; // 487, as the "add|" line gave it
        // The "add|" line's other pairs (instruction texts, leg flags,
        // open/close, ...), returned in the line's order as they came.
        QByteArray kept;
        int side = 0;
        qint64 quantity = 0, filled = 0;
        int status = 1;
        int row = 0;
        // The flag words 489 and 491; carried on the feed when set.
        qint32 flags489 = 0, flags491 = 0;
        // The open/close instruction (12) of the "add|" line; carried on the
        // feed when set.
        int openClose = 0;
        // The error of the last command on the order (39, 25); 0 for none.
        int error = 0;
        QByteArray errorText, remark, userRef;
        // The remark the exchange gave the sub-order (25 of the sub-order).
        QByteArray exchRemark;
        // What a trading server stamps on the order: the time it took it
        // (501, "hh:mm:ss"), the exchange's time of its last event (33: the
        // last fill, else the time it was taken), the date and time of its
        // last change (1119, "yyyy-MM-dd hh:mm:ss"), and the money of its
        // fills, whose average (42) goes out once it has one.
        QByteArray orderTime, exchTime, lastModTime;
        double filledValue = 0;
        // Tag 40: a market order (low five bits 1) fills at any price.
        qint32 flags40 = 0;
        // A work child's parent (455 of its "add|" line).
        QByteArray parent;
        // A cash order: a deposit or withdrawal, booked completed.
        bool cash = false;
    };
    struct Trade {
        QByteArray number, exchNo, orderNo, user, account, symbol, exchange, price, time;
        int side = 0;
        qint64 quantity = 0;
        // Made as a generated book was generated (Generate): a fill of the
        // day before the site opened, which its opening figures hold.
        bool history = false;
    };

    // The exchanges of the "EXCHANGE" list; a change is published to the
    // list's subscribers.
    void SetExchanges(const QList<QByteArray> &exchanges);
    const QList<QByteArray> &Exchanges() const { return m_exchanges; }

    // A new pending order from an "add|" line; its number (empty when the
    // line is no "add|" or the book refuses its symbol).
    QByteArray Add(const QByteArray &line);
    // A cash instruction ("depositcash|", also behind "ORD|") booked as a
    // completed cash order; its number (empty for another line).
    QByteArray AddCash(const QByteArray &line);
    // The cash order a trading server books for the instruction under that
    // number: the instruction's own pairs but its secrets, completed.
    static Order CashOrder(const QByteArray &number, const QByteArray &line);
    // Whether the order went to an exchange: a cash order and a work parent
    // have no sub-order.
    static bool HasExchOrder(const Order &order);
    // From now on an "add|" of the symbol is refused with the code and text.
    void RefuseSymbol(const QByteArray &symbol, const QByteArray &code, const QByteArray &text);
    // Fills quantity (0: the rest) of the order at its price; false when it
    // is unknown, rejected or done, or a limit order whose price no market
    // ever trades at (zero or below). A price given fills there instead,
    // but a limit order only at its price or better. A market order without
    // a price given fills at the market (MarketPrice), else at its own
    // price when it carries one.
    bool Fill(const QByteArray &orderNo, qint64 quantity = 0, const QByteArray &price = QByteArray());
    // The average price of an order's fills as a trading server writes
    // prices (nine decimals); empty before its first fill.
    static QByteArray AveragePrice(const Order &order);
    // The simulator's clock as the order lines carry it.
    static QByteArray TimeNow();
    static QByteArray DateTimeNow();
    bool Reject(const QByteArray &orderNo);
    // Any order command (behind "ORD|" or not): "add|" as Add,
    // "depositcash|" as AddCash, the commands
    // on live orders as the top of this file says. The order's number, or
    // empty for a line that names no known order.
    QByteArray Apply(const QByteArray &line);
    // A full book for trying the order book window by hand: count orders of
    // the user over the accounts (in turn) and the demo's symbols of SEHK
    // and HKFE, pending, partly filled, filled (with their trades),
    // cancelled and rejected, and every twentieth a work order with two
    // children. Each symbol's orders take turns: a round of buys to open,
    // then a round of sells to close, so that what they buy they sell
    // again. Its fills are the day's before the site opened (Trade
    // history). The same book every time at the same clock. The number of
    // orders added.
    int Generate(int count, const QByteArray &user, const QList<QByteArray> &accounts);
    // One order moves: the next live order in turn fills one more lot.
    // When none is live, a new order of the first order's user and account
    // in the next symbol: a sell to close what the book's fills of that
    // account and symbol bought more than they sold, else a buy to open.
    // The number of the order changed, empty for an empty book.
    QByteArray ChangeOne();
    // The next cancel of the order is refused; false when it is unknown.
    bool RefuseCancel(const QByteArray &orderNo);
    // The exchange remarks the sub-order ("[X]Late fill", say), published
    // as an update of the sub-order; false when the order is unknown.
    bool ExchRemark(const QByteArray &orderNo, const QByteArray &text);
    // The work-order commands (also behind "ORD|"), each published as an
    // update of what it changed: "completeManualChange|" ends the change-down of a
    // work order (5 = 1: the quantity becomes its option "xq"; -1: it stays)
    // and clears the change-down flag 0x40000000 and "xq"; "trdMove|" moves
    // trade 15 to order 6, the fills of both orders following it. False when
    // the line is none of these or names what the book does not hold.
    bool ApplyWorkCommand(const QByteArray &line);
    // A trade of the user's company on the exchange (only published).
    void CompanyTrade(const QByteArray &exchange, const QByteArray &user, const QByteArray &tradeNo,
                      const QByteArray &exchNo, qint64 quantity, const QByteArray &price);

    const Order *FindOrder(const QByteArray &number) const;
    const std::vector<Order> &Orders() const { return m_orders; }
    const std::vector<Trade> &Trades() const { return m_trades; }

    // The records as the feed carries them (tag and value pairs).
    static QByteArray OrderPairs(const Order &order);
    static QByteArray ExchOrderPairs(const Order &order);
    static QByteArray TradePairs(const Trade &trade);

    // Replaces the rows of the fixture's order tables with the book's.
    bool WriteTo(QSqlDatabase db, QString *error = nullptr) const;
    // Replaces the rows of the customer table ("Customer_file") with the
    // accounts of the book's orders, each with the user of its first order.
    bool WriteCustomers(QSqlDatabase db, QString *error = nullptr) const;

    // Told of every change: topic ("ORD_" + user, "SUBORDER_" + exchange,
    // "TRADE_" + exchange, "CMPTRD_..." or "EXCHANGE"), the row for a list
    // (0 otherwise) and the pairs.
    using Listener = std::function<void(const QByteArray &topic, int row, const QByteArray &pairs)>;
    void Listen(Listener listener) { m_listeners.push_back(std::move(listener)); }
    // Whether a topic is one a trading or order server answers its client
    // with: "ORD_", "SUBORDER_", "TRADE_" and "ERRORD_".
    static bool IsReplyTopic(const QByteArray &topic);
    // The line that carries a change to a client: "image|" + topic (and "_"
    // + row for a list row) + "|" + pairs.
    static QByteArray ReplyLine(const QByteArray &topic, int row, const QByteArray &pairs);
    // Publishes a record the book does not hold (an inactive or flagged
    // order, say) on a topic, as a change of the book is published.
    void Announce(const QByteArray &topic, int row, const QByteArray &pairs) { Publish(topic, row, pairs); }

    // The market's price of a symbol (0: none known), where a market order
    // fills.
    std::function<double(const QByteArray &symbol)> MarketPrice;

    // Told of every order the order server added.
    std::function<void(const QByteArray &number)> OnAdded;

private:
    Order *Find(const QByteArray &number);
    Order *FindByExchNo(const QByteArray &exchNo);
    void Cancel(Order &order);
    // A work parent takes its children's fills as they stand now, and is
    // published when that changed it.
    void RollUp(const QByteArray &parentNo);
    void Publish(const QByteArray &topic, int row, const QByteArray &pairs);
    // Stamps the order's last change, then publishes it.
    void PublishOrder(Order &order);

    QList<QByteArray> m_exchanges{"HKEX"};
    std::vector<Order> m_orders;
    std::vector<Trade> m_trades;
    std::vector<Listener> m_listeners;
    QHash<QByteArray, int> m_rows; // user -> rows given so far
    QHash<QByteArray, std::pair<QByteArray, QByteArray>> m_refused; // symbol -> code, text
    int m_next = 1;
    QList<QByteArray> m_refusedCancels;
    size_t m_churn = 0; // the next order ChangeOne looks at
    bool m_generating = false; // Generate runs: its trades are history
};

// The order server: hands every order command to the book (Apply).
class SimOrderServer
{
public:
    SimOrderServer(testsupport::LineServer &server, SimOrderBook &book);
    ~SimOrderServer();
    SimOrderServer(const SimOrderServer &) = delete;
    SimOrderServer &operator=(const SimOrderServer &) = delete;

    // Told of every line received, as it arrived.
    std::function<void(const QByteArray &line)> OnCommand;

private:
    testsupport::LineServer &m_server;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

// The order data feed: answers the attach, the subscriptions and publishes
// the book's changes on what is subscribed.
class SimOrderFeed
{
public:
    SimOrderFeed(testsupport::LineServer &server, SimOrderBook &book);
    ~SimOrderFeed();
    SimOrderFeed(const SimOrderFeed &) = delete;
    SimOrderFeed &operator=(const SimOrderFeed &) = delete;

    // The topics subscribed so far, in order (a topic asked twice once).
    const QList<QByteArray> &Topics() const { return m_order; }
    // The broadcast lines a dealer sent ("image|broadcast|..."), in order,
    // each also told to OnBroadcast.
    const QList<QByteArray> &Broadcasts() const { return m_broadcasts; }
    std::function<void(const QByteArray &line)> OnBroadcast;
    // The exchange-status item "EXCH_STATUS" of DB-Mode: its reports go out
    // when the client opens it and again every interval.
    SimExchStatus ExchStatus;
    // The currency ratio items ("HKD=", "USD=", "CNY="), which DB-Mode
    // reads here: the same ratios the trading server publishes.
    QHash<QByteArray, QByteArray> Ratios;

private:
    void OnLine(const QByteArray &line);
    void Send(const QByteArray &topic, int row, const QByteArray &pairs);
    // The row of an order in its account's list "ORDA_" + account.
    int AccountRow(const QByteArray &orderNo) const;
    QByteArray ExchangeImage(const QByteArray &handle) const;

    testsupport::LineServer &m_server;
    SimOrderBook &m_book;
    std::map<QByteArray, QByteArray> m_handles; // topic -> handle
    QList<QByteArray> m_order;
    QList<QByteArray> m_broadcasts;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

} // namespace brokersim
