#include "tests/support/brokersim/SimTradingServer.h"
#include "tests/support/brokersim/SimPairs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brokersim {

namespace {

QHash<QByteArray, QByteArray> PairsFrom(const QList<QByteArray> &parts, qsizetype first)
{
    QHash<QByteArray, QByteArray> pairs;
    for (qsizetype i = first; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

// The order verbs: the plain ones, and the direct requests behind
// "direct|<exchange>|".
const QList<QByteArray> kVerbs = {"add",   "change",   "schange", "reset",   "cancel",  "cancelExch",
                                  "activate", "reject", "confirm", "unconfirm", "done", "completeManualChange",
                                  "completeopenwork", "bulkcxl", "trdMove", "BANK", "depositcash"};
const QList<QByteArray> kDirectVerbs = {"cancel", "addtrade", "quoterequest", "orderdepth"};

// The items of a quoted list value ("'A1','A2'").
QList<QByteArray> QuotedItems(const QByteArray &value)
{
    QList<QByteArray> items;
    for (QByteArray item : value.split(',')) {
        if (item.size() >= 2 && item.startsWith('\'') && item.endsWith('\''))
            item = item.mid(1, item.size() - 2);
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

QByteArray Field(const QByteArray &pairs, const QByteArray &tag)
{
    return PairText(pairs, tag);
}

} // namespace

QByteArray SimTradingServer::CommandVerb(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('|');
    if (!parts.isEmpty() && parts.first() == "ORD")
        parts.removeFirst();
    if (parts.size() >= 2 && kVerbs.contains(parts[0]))
        return parts[0];
    if (parts.size() >= 4 && parts[0] == "direct" && !parts[1].isEmpty() && kDirectVerbs.contains(parts[2]))
        return parts[0] + '|' + parts[1] + '|' + parts[2];
    return {};
}

SimTradingServer::SimTradingServer(testsupport::LineServer &server)
    : m_server(server)
{
    m_server.OnClientLine = [this](const QByteArray &line) {
        for (const QByteArray &reply : Answer(line))
            m_server.Send(reply);
    };
}

SimTradingServer::~SimTradingServer()
{
    m_server.OnClientLine = nullptr;
}

void SimTradingServer::UseBook(SimOrderBook &book)
{
    if (m_book)
        return;
    m_book = &book;
    m_pushAll = true;
    std::weak_ptr<bool> life = m_life;
    book.Listen([this, life](const QByteArray &topic, int row, const QByteArray &pairs) {
        if (!life.expired() && SimOrderBook::IsReplyTopic(topic))
            m_server.Send(SimOrderBook::ReplyLine(topic, row, pairs));
    });
}

void SimTradingServer::AcceptSession(const QByteArray &login, const QByteArray &session)
{
    m_sessions.insert(login, session);
}

QByteArray SimTradingServer::MembersRow(const QByteArray &user) const
{
    // A login that looks after members lists them (201) with their names
    // (202, the member ids here); any other login lists itself.
    const QByteArray members = Positions.Circles.value(user);
    if (members.isEmpty())
        return "13|" + user + "|10|" + user + "|201|" + user + "|202|" + user + '|';
    return "13|" + user + "|10|" + user + "|200|" + user + "|201|" + members + "|202|" + members + '|';
}

void SimTradingServer::SetCustomReply(const QByteArray &name, const QByteArray &user, const QList<QByteArray> &bodies)
{
    m_customReplies.insert(name + '|' + user, bodies);
}

QList<QByteArray> SimTradingServer::Answer(const QByteArray &line)
{
    // A run books its trades on copies, as the fills would book them.
    const SimMarginRunBook::Fill fill = [this](SimAccountBook &accounts, SimPositionBook &positions,
                                               const QHash<QByteArray, QByteArray> &trade, int openClose) {
        QByteArray position, changed;
        BookFill(positions, accounts, trade, openClose, position, changed);
    };
    if (QList<QByteArray> runs; MarginRuns.Answer(line, Accounts, Positions, fill, runs))
        return runs;
    if (QList<QByteArray> charged; AnswerFromCharges(line, charged))
        return charged;
    if (QList<QByteArray> item; PosCalls.AnswerItem(line, item))
        return item;
    const QList<QByteArray> parts = line.split('|');
    if (line.startsWith("ITS|customquery|457|") && parts.size() > 3) {
        m_queries << line;
        const QByteArray name = parts[3];
        const QByteArray user = PairsFrom(parts, 4).value("13");
        auto it = m_customReplies.constFind(name + '|' + user);
        if (it == m_customReplies.constEnd())
            it = m_customReplies.constFind(name + '|');
        QList<QByteArray> rows;
        if (it == m_customReplies.constEnd() && name == "LoadAnnouncement")
            return Announcements.Answer(PairsFrom(parts, 4));
        if (it != m_customReplies.constEnd())
            rows = *it;
        else if (name == "LoadUserMembers" && AnswerMembers && !user.isEmpty())
            rows << MembersRow(user);
        else if (!Accounts.Answer(name, PairsFrom(parts, 4), rows) && !Positions.Answer(name, PairsFrom(parts, 4), rows) &&
                 !ServesQuery(name, PairsFrom(parts, 4), rows) && !AnswerMargins(name, PairsFrom(parts, 4), rows) &&
                 !PosCalls.Answer(name, PairsFrom(parts, 4), rows))
            return {};
        QList<QByteArray> replies;
        const qsizetype n = rows.size();
        for (qsizetype i = 0; i < n; ++i)
            replies << "customquery|" + QByteArray::number(i + 1) + '/' + QByteArray::number(n) + "|457|" + name +
                           '|' + rows.at(i);
        return replies;
    }
    if (QList<QByteArray> sorted; Positions.Sort(line, Accounts, sorted))
        return sorted;
    if (line.startsWith("ITS|verify|")) {
        if (!AnswerVerify)
            return {};
        const auto p = PairsFrom(parts, 2);
        const QByteArray login = p.value("13"), session = p.value("0");
        m_lastLogin = login;
        if (!m_sessions.isEmpty() && m_sessions.value(login) != session)
            return {"error|ITS|39|30|25|Session verify failed|"};
        QList<QByteArray> lines{"session|0|" + session + "|13|" + login + "|"};
        // A new session has been sent nothing yet.
        m_sentOrders.clear();
        m_sentExchOrders.clear();
        m_heldExchOrders.clear();
        m_heldTrades.clear();
        // The session's own orders come unasked: an i-Mode client never
        // opens its login's order topic, the server streams it with the
        // session.
        if (m_book && !m_pushAll && !login.isEmpty()) {
            const QByteArray own = "ORD_" + login;
            if (!m_topics.contains(own))
                m_topics << own;
            lines << InOrder(OrderImages(own));
        }
        return lines;
    }
    if (parts.size() >= 4 && parts[1] == "open" && parts[0].endsWith("DDS") && parts[3] == SimExchStatus::Topic) {
        ExchStatus.Start(SimExchStatus::Topic, [this](const QByteArray &report) { m_server.Send(report); });
        return {};
    }
    if (parts.size() >= 3 && parts[0] == "DDS" && parts[1] == "close" && parts[2] == SimExchStatus::Topic) {
        ExchStatus.Stop();
        return {};
    }
    if (parts.size() >= 4 && (parts[1] == "open" || parts[1] == "list") && parts[0].endsWith("DDS")) {
        QList<QByteArray> lines;
        if (Accounts.Feed(parts[3], lines) || Positions.Feed(parts[3], lines) || Groups.Feed(parts[3], lines)) {
            // Cut-loss failures go on arriving while the feed is open (Push).
            if (parts[3].startsWith("cutlossfail_") && !m_topics.contains(parts[3]))
                m_topics << parts[3];
            // So do an account's balances as its fills move them.
            if (parts[3].startsWith("ACCT_") && !m_topics.contains(parts[3]))
                m_topics << parts[3];
            // So do the changes by fills of a position topic kept open
            // (ServeOrders).
            if (line.contains("|mode|both|") && parts[3].startsWith("ACCTPOS_") && !m_topics.contains(parts[3]))
                m_topics << parts[3];
            return lines;
        }
        if (m_book && !m_pushAll) {
            if (!m_topics.contains(parts[3]))
                m_topics << parts[3];
            return InOrder(OrderImages(parts[3]));
        }
        // A user's orders: what the book holds for them, a row each.
        QList<QByteArray> rows;
        if (m_book && parts[3].startsWith("ORD_"))
            for (const SimOrderBook::Order &o : m_book->Orders())
                if ("ORD_" + o.user == parts[3])
                    rows << SimOrderBook::ReplyLine(parts[2], o.row, SimOrderBook::OrderPairs(o));
        if (!rows.isEmpty())
            return rows;
        return {"image|" + parts[3] + "|"};
    }
    if (parts.size() >= 3 && parts[0] == "DDS" && parts[1] == "close" && parts[2].startsWith("cutlossfail_")) {
        m_topics.removeAll(parts[2]);
        return {};
    }
    if (m_book && !m_pushAll && parts.size() >= 3 && parts[0] == "DDS" && parts[1] == "close") {
        m_topics.removeAll(parts[2]);
        return {};
    }
    if (!CommandVerb(line).isEmpty()) {
        m_commands << line;
        if (OnCommand)
            OnCommand(line);
    }
    if (const QList<QByteArray> cash = AnswerCashAndBank(line); !cash.isEmpty())
        return cash;
    // With a book, every order command goes to it; its changes come back
    // as the book publishes them.
    // A position adjustment moves the account's position as it is booked.
    QList<QByteArray> adjusted;
    if (QByteArray position; line.startsWith("ORD|add|") && Positions.Adjust(PairsFrom(parts, 2), position))
        adjusted << position;
    if (m_book && line.startsWith("ORD|") && !CommandVerb(line).isEmpty()) {
        if (line.startsWith("ORD|add|"))
            m_orders << line;
        // What the book refuses of this line goes back to this session.
        const bool wasAnswering = std::exchange(m_answering, true);
        m_book->Apply(line);
        m_answering = wasAnswering;
        return adjusted;
    }
    if (line.startsWith("ORD|add|")) {
        m_orders << line;
        const auto p = PairsFrom(parts, 2);
        const QByteArray number = "SIM" + QByteArray::number(m_nextOrder++).rightJustified(6, '0');
        const QByteArray user = p.value("13");
        const QByteArray common = "|6|" + number + "|0|" + p.value("0") + "|10|" + p.value("10") + "|11|" +
                                  p.value("11") + "|3|" + p.value("3") + "|4|" + p.value("4") + "|13|" + user +
                                  "|74|" + p.value("74") + "|";
        // Status 1 (pending), then 3 (completed) with the whole quantity filled.
        return QList<QByteArray>{"image|ORD_" + user + common + "5|1|",
                                 "update|ORD_" + user + common + "5|3|34|" + p.value("4") + "|"} +
               adjusted;
    }
    return {};
}

QList<QByteArray> SimTradingServer::AnswerCashAndBank(const QByteArray &line)
{
    const QList<QByteArray> parts = line.split('|');
    // A balance query: the balance arrives as an update of the account's
    // bank item, tagged with the request id (74).
    if (line.startsWith("BANK|QueryBankBal|")) {
        const auto p = PairsFrom(parts, 2);
        const QByteArray account = p.value("10");
        return {"update|BANKINFO_" + account + "|10|" + account + "|74|" + p.value("74") + "|452|" + p.value("452") +
                "|156|" + BankBalances.value(account, "100000.00") + "|"};
    }
    // A cash instruction becomes a completed cash order of the user; with a
    // book, the book's, under the day's next number (SimOrderBook::AddCash).
    if (!m_book && line.startsWith("ORD|depositcash|")) {
        const QByteArray number = "SIM" + QByteArray::number(m_nextOrder++).rightJustified(6, '0');
        const SimOrderBook::Order order = SimOrderBook::CashOrder(number, line);
        return {"image|ORD_" + order.user + '|' + SimOrderBook::OrderPairs(order)};
    }
    // A manual trade booked on an exchange order: one trade on the
    // exchange's trade item.
    if (line.startsWith("ORD|direct|") && parts.size() > 3 && parts[3] == "addtrade") {
        const QByteArray exchange = parts[2];
        const auto p = PairsFrom(parts, 4);
        const QByteArray number = "MTR" + QByteArray::number(m_nextTrade++).rightJustified(6, '0');
        return {"image|TRADE_" + exchange + "|8|" + number + "|7|" + p.value("7") + "|0|" + p.value("0") + "|10|" +
                p.value("10") + "|11|" + p.value("11") + "|4|" + p.value("4") + "|3|" + p.value("3") + "|13|" +
                p.value("13") + "|45|" + p.value("45") + "|20|" + exchange + "|"};
    }
    return {};
}

// --- orders over the trading server ---------------------------------------------------

void SimTradingServer::ServeOrders(SimOrderBook *book)
{
    m_book = book;
    // Another book numbers its trades afresh.
    m_moved.clear();
    if (!book)
        return;
    std::weak_ptr<bool> life = m_life;
    book->Listen([this, life](const QByteArray &topic, int, const QByteArray &pairs) {
        if (life.expired() || m_book == nullptr)
            return;
        if (topic == "EXCHANGE") {
            if (m_topics.contains("EXCHANGE"))
                for (const QByteArray &row : OrderImages("EXCHANGE"))
                    m_server.Send(row);
            return;
        }
        if (topic.startsWith("CMPTRD_")) {
            Push(topic, pairs);
            return;
        }
        // A refusal goes to the session whose order it refuses, whether or
        // not it opened its error topic (an i-Mode login opens none), and
        // to one that holds the topic open; once.
        if (topic.startsWith("ERRORD_")) {
            if (m_answering || m_topics.contains(topic))
                m_server.Send("image|" + topic + '|' + pairs);
            return;
        }
        const auto send = [this](const QByteArray &open, const QByteArray &record) {
            if (m_topics.contains(open))
                for (const QByteArray &line : InOrder({"image|" + open + '|' + record}))
                    m_server.Send(line);
        };
        send(topic, pairs);
        if (topic.startsWith("ORD_"))
            send("ORDA_" + Field(pairs, "10"), pairs);
        if (topic.startsWith("TRADE_"))
            MoveByTrade(pairs);
    });
}

QList<QByteArray> SimTradingServer::InOrder(const QList<QByteArray> &lines)
{
    QList<QByteArray> out;
    for (const QByteArray &line : lines)
        Pass(line, out);
    return out;
}

void SimTradingServer::Pass(const QByteArray &line, QList<QByteArray> &out)
{
    const qsizetype start = line.indexOf('|') + 1;
    const qsizetype end = line.indexOf('|', start);
    if (start <= 0 || end < 0) {
        out << line;
        return;
    }
    const QByteArray topic = line.mid(start, end - start), pairs = line.mid(end + 1);
    // A held line whose topic the client closed meanwhile goes nowhere.
    const auto release = [this, &out](const QList<QByteArray> &held) {
        for (const QByteArray &line : held) {
            const qsizetype start = line.indexOf('|') + 1;
            if (m_topics.contains(line.mid(start, line.indexOf('|', start) - start)))
                Pass(line, out);
        }
    };
    // Each line is a whole record: a newer one of the same record and
    // topic replaces the one held.
    const auto hold = [&line, &topic](QList<QByteArray> &held, const QByteArray &key, const QByteArray &number) {
        for (QByteArray &waiting : held) {
            const qsizetype start = waiting.indexOf('|') + 1, end = waiting.indexOf('|', start);
            if (waiting.mid(start, end - start) == topic && Field(waiting.mid(end + 1), key) == number) {
                waiting = line;
                return;
            }
        }
        held << line;
    };
    if (topic.startsWith("ORD_") || topic.startsWith("ORDA_")) {
        out << line;
        const QByteArray number = Field(pairs, "6");
        m_sentOrders.insert(number);
        release(m_heldExchOrders.take(number));
    } else if (topic.startsWith("SUBORDER_")) {
        const QByteArray order = Field(pairs, "6");
        if (!order.isEmpty() && !m_sentOrders.contains(order)) {
            hold(m_heldExchOrders[order], "7", Field(pairs, "7"));
            return;
        }
        out << line;
        const QByteArray number = Field(pairs, "7");
        m_sentExchOrders.insert(number);
        release(m_heldTrades.take(number));
    } else if (topic.startsWith("TRADE_")) {
        const QByteArray exchOrder = Field(pairs, "7");
        if (!exchOrder.isEmpty() && !m_sentExchOrders.contains(exchOrder)) {
            hold(m_heldTrades[exchOrder], "8", Field(pairs, "8"));
            return;
        }
        out << line;
    } else {
        out << line;
    }
}

void SimTradingServer::MoveByTrade(const QByteArray &pairs)
{
    const QByteArray number = Field(pairs, "8");
    if (number.isEmpty() || m_moved.contains(number))
        return;
    // The trade asked about is the newest one, as the book publishes it.
    const std::vector<SimOrderBook::Trade> &trades = m_book->Trades();
    const auto trade = std::find_if(trades.rbegin(), trades.rend(),
                                    [&](const SimOrderBook::Trade &t) { return t.number == number; });
    if (trade == trades.rend())
        return;
    m_moved.insert(number);
    // A generated book's own fills stand in the opening figures.
    if (trade->history)
        return;
    const SimOrderBook::Order *order = m_book->FindOrder(trade->orderNo);
    const QByteArray account = Field(pairs, "10");
    QByteArray position, changed;
    if (!BookFill(Positions, Accounts, PairsFrom(pairs.split('|'), 0), order ? order->openClose : 0, position, changed))
        return;
    if (m_topics.contains("ACCTPOS_" + account))
        m_server.Send(position);
    if (!changed.isEmpty() && m_topics.contains("ACCT_" + account))
        m_server.Send(SimAccountBook::Update("ACCT_" + account, account, changed));
}

bool SimTradingServer::BookFill(SimPositionBook &positions, SimAccountBook &accounts,
                                const QHash<QByteArray, QByteArray> &trade, int openClose, QByteArray &position,
                                QByteArray &changed) const
{
    changed.clear();
    const QByteArray account = trade.value("10"), symbol = trade.value("0");
    const SimMarginRate rate = MarginRate(symbol, account);
    const double size = ContractSize(symbol);
    const double before = positions.Margin(account, symbol, rate, size);
    double realised = 0;
    if (!positions.Trade(trade, openClose, size, position, &realised))
        return false;
    const double taken = positions.Margin(account, symbol, rate, size) - before;
    if (!accounts.Move(account, realised, taken, changed))
        changed.clear();
    return true;
}

void SimTradingServer::SetMasterAccounts(const QByteArray &login, const QList<QByteArray> &accounts)
{
    m_masterAccounts.insert(login, accounts);
}

SimMarginRate SimTradingServer::MarginRate(const QByteArray &symbol, const QByteArray &account) const
{
    // A symbol without a margin ties up its whole value, as cash does.
    return PublishedRate(symbol, GroupOf(account)).value_or(SimMarginRate{100, false});
}

QByteArray SimTradingServer::GroupOf(const QByteArray &account) const
{
    const SimAccount *a = Accounts.Find(account);
    return a ? PairText(a->balances, "3324").trimmed().toUpper() : QByteArray();
}

std::optional<SimMarginRate> SimTradingServer::PublishedRate(const QByteArray &symbol, const QByteArray &group) const
{
    if (!ProductValue)
        return std::nullopt;
    // The feed carries rates as fractions (0.12), the way the client's order
    // entry reads them; the position book counts in percent.
    const auto percent = [](double fraction) { return std::round(fraction * 100 * 1e9) / 1e9; };
    const QByteArray mode = ProductValue(symbol, "3315").trimmed();
    bool ok = false;
    if (mode == "1") {
        const double rate = ProductValue(symbol, "3301").trimmed().toDouble(&ok);
        if (!ok || rate <= 0)
            return std::nullopt;
        // "F": so much money per contract, whatever the price.
        if (ProductValue(symbol, "3300").trimmed() == "F")
            return SimMarginRate{rate, true};
        return SimMarginRate{percent(rate), false};
    }
    if (mode != "2")
        return std::nullopt;
    const QByteArray item = ProductValue(symbol, "3323").trimmed();
    if (item.isEmpty())
        return std::nullopt;
    // The list reads as the client reads it: commas and blanks part the
    // entries, "GROUP:rate" each; a group not listed pays DEFAULT's rate.
    QHash<QByteArray, double> rates;
    for (const QByteArray &entry : ProductValue(item, "25").simplified().replace(' ', ',').split(',')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (const double rate = entry.mid(colon + 1).toDouble(&ok); ok)
            rates.insert(entry.left(colon).trimmed().toUpper(), rate);
    }
    const auto found = rates.constFind(group);
    const double rate = found != rates.constEnd() ? *found : rates.value("DEFAULT", 0);
    if (rate <= 0)
        return std::nullopt;
    return SimMarginRate{percent(rate), false};
}

bool SimTradingServer::AnswerMargins(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                                     QList<QByteArray> &rows) const
{
    if (!Margins.Answer(name, pairs, rows))
        return false;
    const bool byAccount = name == "GetMarginBySymbolAcct";
    if (!rows.isEmpty() || (name != "GetMarginRatio" && !byAccount))
        return true;
    // Without a row of the book's own, the ratio the server charges, as the
    // feed publishes it: so the two cannot tell different stories. A margin
    // per contract is no ratio, and a symbol without a margin has none.
    const QByteArray symbol = pairs.value("0"), account = pairs.value("10");
    const std::optional<SimMarginRate> rate = PublishedRate(symbol, byAccount ? GroupOf(account) : QByteArray());
    if (!rate || rate->perContract)
        return true;
    rows << "0|" + symbol + '|' + (byAccount ? "10|" + account + '|' : QByteArray()) + "22|" +
                ProductValue(symbol, "22").trimmed() + "|200|True|609|" + QByteArray::number(rate->value) + '|';
    return true;
}

double SimTradingServer::ContractSize(const QByteArray &symbol) const
{
    bool ok = false;
    const double size = ProductValue ? ProductValue(symbol, "504").toDouble(&ok) : 0;
    return ok && size > 0 ? size : 1;
}

bool SimTradingServer::Push(const QByteArray &topic, const QByteArray &pairs)
{
    if (!m_topics.contains(topic))
        return false;
    m_server.Send("image|" + topic + '|' + pairs);
    return true;
}

QList<QByteArray> SimTradingServer::OrderImages(const QByteArray &topic) const
{
    QList<QByteArray> lines;
    // The book's exchanges, a row each: "EXCHANGE" for the order topics,
    // "EXCHANGEMKTDATA" for the market list the product tree offers.
    if (topic == "EXCHANGE" || topic == "EXCHANGEMKTDATA") {
        for (const QByteArray &code : m_book->Exchanges())
            lines << "image|" + topic + "|0|" + code + '|';
        return lines;
    }
    // An order topic gets its records only: an image without pairs would
    // read as a record without a number.
    const bool orderTopic = topic.startsWith("ORD_") || topic.startsWith("ORDA_") || topic.startsWith("SUBORDER_") ||
                            topic.startsWith("TRADE_") || topic.startsWith("ERRORD_");
    if (!orderTopic)
        lines << "image|" + topic + '|';
    for (const SimOrderBook::Order &o : m_book->Orders()) {
        if (topic == "ORD_" + o.user || topic == "ORDA_" + o.account)
            lines << "image|" + topic + '|' + SimOrderBook::OrderPairs(o);
        else if (topic == "SUBORDER_" + o.exchange && SimOrderBook::HasExchOrder(o))
            lines << "image|" + topic + '|' + SimOrderBook::ExchOrderPairs(o);
    }
    for (const SimOrderBook::Trade &t : m_book->Trades())
        if (topic == "TRADE_" + t.exchange)
            lines << "image|" + topic + '|' + SimOrderBook::TradePairs(t);
    return lines;
}

bool SimTradingServer::ServesQuery(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                                   QList<QByteArray> &rows) const
{
    if (name == "GetSeedID") {
        // Each ask hands out the next seed, so that two runs never share
        // their group ids.
        const QByteArray key = pairs.value("485");
        if (key.isEmpty())
            return false;
        rows << "485|" + key + "|486|" + QByteArray::number(m_nextSeed++) + '|';
        return true;
    }
    if (name == "LoadMasterAccounts") {
        const QByteArray login = pairs.value("13", m_lastLogin);
        QList<QByteArray> accounts = m_masterAccounts.value(login);
        // Else the account book's: a master account's sub-accounts are the
        // other accounts of its user.
        const SimAccount *own = Accounts.Find(login);
        if (!m_masterAccounts.contains(login) && own && (own->type == 9 || own->type == 10)) {
            for (const SimAccount &a : Accounts.Accounts)
                if (a.user == login && a.code != login)
                    accounts << a.code;
        }
        if (accounts.isEmpty())
            return false;
        for (const QByteArray &account : accounts)
            rows << "10|" + account + "|13|" + login + '|';
        return true;
    }
    if (!m_book)
        return false;
    const bool byAccount = name == "LoadAccountSubOrders" || name == "LoadAccountTrades";
    const bool byUser = name == "LoadUserSubOrders" || name == "LoadUserTrades";
    if (!byAccount && !byUser)
        return false;
    const QList<QByteArray> keys = QuotedItems(pairs.value(byAccount ? "10" : "200"));
    if (name.endsWith("SubOrders")) {
        for (const SimOrderBook::Order &o : m_book->Orders())
            if (keys.contains(byAccount ? o.account : o.user) && SimOrderBook::HasExchOrder(o))
                rows << SimOrderBook::ExchOrderPairs(o);
    } else {
        for (const SimOrderBook::Trade &t : m_book->Trades())
            if (keys.contains(byAccount ? t.account : t.user))
                rows << SimOrderBook::TradePairs(t);
    }
    return true;
}

bool SimTradingServer::AnswerFromCharges(const QByteArray &line, QList<QByteArray> &replies)
{
    const QList<QByteArray> parts = line.split('|');
    if (line.startsWith("ITS|customquery|457|") && parts.size() > 3) {
        const QByteArray name = parts[3];
        const auto pairs = PairsFrom(parts, 4);
        if (m_customReplies.contains(name + '|' + pairs.value("13")) || m_customReplies.contains(name + '|'))
            return false;
        QList<QByteArray> rows;
        if (!Charges.Answer(name, pairs, rows))
            return false;
        m_queries << line;
        const qsizetype n = rows.size();
        for (qsizetype i = 0; i < n; ++i)
            replies << "customquery|" + QByteArray::number(i + 1) + '/' + QByteArray::number(n) + "|457|" + name +
                           '|' + rows.at(i);
        return true;
    }
    if (parts.size() >= 4 && parts[1] == "open" && parts[0].endsWith("DDS")) {
        const auto it = Charges.Items.constFind(parts[3]);
        if (it == Charges.Items.constEnd())
            return false;
        replies << "image|" + parts[3] + '|' + *it;
        return true;
    }
    return false;
}

} // namespace brokersim
