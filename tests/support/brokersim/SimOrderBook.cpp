/*
 * Keeps the simulator's orders and trades in memory, applies command lines to them and pushes the
 * changes to listeners as a topic, a row and pair text. A command enters through Apply, which
 * adds, cancels or edits an order; PublishOrder then sends the order and its sub-order, and a fill
 * also rolls up into the work parent. Two servers listen to the same book: the order server sends
 * reply topics under their own names, while the feed sends under the handle a client opened and
 * replays held orders on opening. The write methods store the book in database tables.
 */
#include "tests/support/brokersim/SimOrderBook.h"

#include "tests/support/brokersim/SimClock.h"
#include "tests/support/brokersim/SimPosCallBook.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace brokersim {

namespace {

// Reads the pairs behind the verb, where the first value of a repeated tag wins. For
// "ORD|add|0|00005|" reading starts at part 2 and gives 0 = 00005; the empty part after the last
// bar has no partner and is dropped.
QHash<QByteArray, QByteArray> PairsOf(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('|');
    qsizetype first = 1; // after "add"
    if (!parts.isEmpty() && parts[0] == "ORD")
        first = 2;
    QHash<QByteArray, QByteArray> pairs;
    for (qsizetype i = first; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

// Pads to six digits, so SIM and 42 give SIM000042. A longer number is kept whole, as
// rightJustified does not cut unless told to.
QByteArray Number(const char *prefix, int n)
{
    return prefix + QByteArray::number(n).rightJustified(6, '0');
}

// The status words for the database tables. A working order (1) has no case of its own and comes
// out as "Pending", like any state not listed.
const char *StatusText(int status)
{
    switch (status) {
    case -1: return "Rejected";
    case 2: return "Partial";
    case 3: return "Complete";
    case 4: return "Cancelled";
    default: return "Pending";
    }
}

} // namespace

// The pairs are left empty because the feed builds the exchange image from the book itself when it
// sees this topic. The list is therefore stored before it is published.
void SimOrderBook::SetExchanges(const QList<QByteArray> &exchanges)
{
    m_exchanges = exchanges;
    Publish("EXCHANGE", 0, QByteArray());
}

// The result points into the order vector, so it holds only until the next order is added; keep
// the number instead when something in between may add one.
SimOrderBook::Order *SimOrderBook::Find(const QByteArray &number)
{
    for (Order &o : m_orders)
        if (o.number == number)
            return &o;
    return nullptr;
}

const SimOrderBook::Order *SimOrderBook::FindOrder(const QByteArray &number) const
{
    return const_cast<SimOrderBook *>(this)->Find(number);
}

namespace {

// Bits of tag 489. Command lines carry them in decimal: 268435456 marks a work parent and
// 536870912 a child.
constexpr qint32 kWorkParent = 0x10000000;
constexpr qint32 kWorkChild = 0x20000000;

// The pairs of a command line after its verb (behind an optional "ORD|"),
// as they came, but those of the tags left out.
QByteArray PairsBut(const QByteArray &line, const QSet<QByteArray> &leftOut)
{
    const QList<QByteArray> parts = line.split('|');
    QByteArray pairs;
    for (qsizetype i = parts.value(0) == "ORD" ? 2 : 1; i + 1 < parts.size(); i += 2)
        if (!leftOut.contains(parts[i]))
            pairs += parts[i] + '|' + parts[i + 1] + '|';
    return pairs;
}

} // namespace

QByteArray SimOrderBook::Add(const QByteArray &line)
{
    // Any other line returns an empty number and uses up none.
    if (!line.startsWith("add|") && !line.startsWith("ORD|add|"))
        return QByteArray();
    const auto p = PairsOf(line);
    if (const auto refused = m_refused.constFind(p.value("0")); refused != m_refused.constEnd()) {
        // The server numbered the order as it took it, then refused it: the
        // refusal names that number, so that each refusal is one of its
        // own. The line's own pairs come back with it, the session id among
        // them (the client takes only its own session's errors), but never
        // a password; nor the operator flag, which a record the server made
        // itself does not carry, or an i-Mode client would take the refusal
        // for an order of its own desk and keep the prompt from a master
        // placing for its sub-accounts. The state and reason are the
        // server's.
        static const QSet<QByteArray> leftOut = {"510", "1510", "400", "5", "6", "25", "39"};
        // The refusal takes its number from the same counter as real orders: if it is SIM000007,
        // the next order is SIM000008. No order is stored under it, so a later command naming it
        // finds nothing.
        const QByteArray number = Number("SIM", m_next++);
        Publish("ERRORD_" + p.value("13"), 0,
                "6|" + number + '|' + PairsBut(line, leftOut) + "5|-1|39|" + refused->first + "|25|" +
                    refused->second + '|');
        return QByteArray();
    }
    Order order;
    // One number serves the order and its sub-order, so SIM000012 goes to the exchange as
    // SUB000012. Refusals, cash orders and work parents take numbers too, which leaves gaps among
    // the SUB numbers.
    const int n = m_next++;
    order.number = Number("SIM", n);
    order.user = p.value("13");
    order.account = p.value("10");
    order.symbol = p.value("0");
    // Without tag 20 the order goes to the first exchange set on the book, or to HKEX when none is
    // set.
    order.exchange = p.value("20", m_exchanges.value(0, "HKEX"));
    order.price = p.value("3", "0");
    order.side = p.value("11").toInt();
    order.quantity = p.value("4").toLongLong();
    order.flags489 = p.value("489").toInt();
    order.flags491 = p.value("491").toInt();
    order.openClose = p.value("12").toInt();
    order.options = p.value("487");
    order.flags40 = p.value("40").toInt();
    // Tag 455 links an order to a parent only when the child bit is set as well. RollUp and Cancel
    // find the children through this field.
    if (order.flags489 & kWorkChild)
        order.parent = p.value("455");
    // A work parent is worked through its children: only they go to the
    // exchange.
    if (HasExchOrder(order))
        order.exchNo = Number("SUB", n);
    order.orderTime = order.exchTime = TimeNow();
    order.lastModTime = DateTimeNow();
    {
        // Tags the book answers itself, and the secrets, which never come
        // back.
        static const QSet<QByteArray> own = {"0",   "3",   "4",   "5",   "6",   "7",   "8",   "10",  "11",
                                             "13",  "20",  "25",  "33",  "34",  "39",  "40",  "42",  "74",
                                             "191", "487", "489", "491", "501", "510", "1119", "1510"};
        // OrderPairs appends this text at its end, so tags the book does not interpret still come
        // back. The parent's number in 455 reaches the client this way, as OrderPairs writes no
        // 455 itself.
        order.kept = PairsBut(line, own);
    }
    // Rows count from 1 for each user and stay with the order, so a later update replaces the same
    // line at the client. Zero is kept for images without a row.
    order.row = ++m_rows[order.user];
    m_orders.push_back(order);
    // Clients see the new order before OnAdded runs, so a fill made in that callback arrives after
    // the order it belongs to.
    PublishOrder(m_orders.back());
    if (OnAdded)
        OnAdded(order.number);
    // Taken from the local copy, since OnAdded may add orders and so move the stored ones.
    return order.number;
}

// Builds the order but neither numbers nor stores it; the caller does both. It gets no exchange
// number, so nothing is published for it as a sub-order.
SimOrderBook::Order SimOrderBook::CashOrder(const QByteArray &number, const QByteArray &line)
{
    const auto p = PairsOf(line);
    Order order;
    order.cash = true;
    order.number = number;
    order.user = p.value("13");
    order.account = p.value("10");
    order.symbol = p.value("0");
    order.exchange = p.value("20");
    order.price = p.value("3", "0");
    order.side = p.value("11").toInt();
    order.quantity = p.value("4", "1").toLongLong();
    order.options = p.value("487");
    order.flags40 = p.value("40").toInt();
    order.orderTime = order.exchTime = TimeNow();
    order.lastModTime = DateTimeNow();
    // Booked at once, whole: done, as the instruction asked.
    order.status = 3;
    // Filled without a trade. An instruction with 3|5000 and no quantity counts as 1, so its
    // filled value is 5000 and its average price 5000 as well.
    order.filled = order.quantity;
    order.filledValue = double(order.quantity) * order.price.toDouble();
    // The instruction's own tags come back (490, the special-instruction
    // flags by which a client tells a fund order, the bank and its
    // account...), its secrets never.
    static const QSet<QByteArray> own = {"0",   "3",   "4",   "5",   "6",   "7",  "8",  "10",   "11",   "13",
                                         "20",  "25",  "33",  "34",  "39",  "40", "42", "191",  "487",  "501",
                                         "510", "1119", "1510"};
    order.kept = PairsBut(line, own);
    return order;
}

// Stores and publishes like Add, but without the refusal check and without calling OnAdded. The
// order starts complete, so Fill leaves it alone and Cancel answers with an error.
QByteArray SimOrderBook::AddCash(const QByteArray &line)
{
    if (!line.startsWith("depositcash|") && !line.startsWith("ORD|depositcash|"))
        return QByteArray();
    Order order = CashOrder(Number("SIM", m_next++), line);
    order.row = ++m_rows[order.user];
    m_orders.push_back(order);
    PublishOrder(m_orders.back());
    return order.number;
}

// Decides in one place whether an order has a sub-order: Add numbers by it, Fill refuses by it,
// and both publishing and WriteTo leave the sub-order out by it.
bool SimOrderBook::HasExchOrder(const Order &order)
{
    return !order.cash && !(order.flags489 & kWorkParent);
}

// Sums the children anew each time instead of adding the last fill, so a repeated call changes
// nothing. For a parent of 1000 with two children of 500, the first full fill gives 500 and state
// 2, the second 1000 and state 3.
void SimOrderBook::RollUp(const QByteArray &parentNo)
{
    Order *parent = parentNo.isEmpty() ? nullptr : Find(parentNo);
    if (!parent || !(parent->flags489 & kWorkParent))
        return;
    qint64 filled = 0;
    double value = 0;
    QByteArray last;
    for (const Order &child : m_orders) {
        if (child.parent != parentNo)
            continue;
        filled += child.filled;
        value += child.filledValue;
        // The times are fixed-width HH:mm:ss text, so comparing them as text orders them by time
        // within a day.
        if (child.filled > 0 && child.exchTime > last)
            last = child.exchTime;
    }
    // Nothing new was filled, so no update goes out for the parent.
    if (filled == parent->filled && value == parent->filledValue)
        return;
    parent->filled = filled;
    parent->filledValue = value;
    if (!last.isEmpty())
        parent->exchTime = last;
    // A live parent moves with its fills; one cancelled or rejected keeps
    // its state, with what was filled before.
    if (parent->status == 1 || parent->status == 2)
        parent->status = filled <= 0 ? 1 : filled >= parent->quantity ? 3 : 2;
    PublishOrder(*parent);
}

namespace {

// What AddLine needs to make a plausible order: prices move in ticks and quantities in lots.
struct DemoSymbol
{
    const char *symbol, *exchange;
    double price, tick;
    qint64 lot;
};

constexpr DemoSymbol kDemoSymbols[] = {
    {"00005", "SEHK", 45.5, 0.05, 400}, {"00700", "SEHK", 380, 0.2, 100}, {"00011", "SEHK", 120.5, 0.1, 100},
    {"00388", "SEHK", 300, 0.2, 100},   {"HSIZ6", "HKFE", 20000, 1, 1},   {"MHIZ6", "HKFE", 20010, 1, 1},
};

// Makes an add line with the price moved by whole ticks. 00700 at -5 ticks is 380 - 5 x 0.2,
// written "379.00"; HSIZ6 at 3 ticks is "20003", as a tick of 1 needs no decimals.
QByteArray AddLine(const QByteArray &user, const QByteArray &account, const DemoSymbol &symbol, int side, qint64 quantity,
                   int ticks, const QByteArray &extra = QByteArray())
{
    const QByteArray price = QByteArray::number(symbol.price + ticks * symbol.tick, 'f', symbol.tick < 1 ? 2 : 0);
    return "add|0|" + QByteArray(symbol.symbol) + "|10|" + account + "|11|" + QByteArray::number(side) + "|3|" + price +
           "|4|" + QByteArray::number(quantity) + "|13|" + user + "|20|" + symbol.exchange + '|' + extra;
}

} // namespace

// Sends its orders through Add, Fill, Cancel and Reject, so they are numbered and published like a
// client's. The result depends only on the arguments and the book's state, not on chance; it
// returns how many orders were added, work parents and children included.
int SimOrderBook::Generate(int count, const QByteArray &user, const QList<QByteArray> &accounts)
{
    // An empty account list has to stop here, because the loop takes the index modulo its size.
    if (count <= 0 || user.isEmpty() || accounts.isEmpty())
        return 0;
    // While this object lives, Fill marks its trades as history. The destructor clears the flag on
    // every way out, so later fills count as live again.
    struct History {
        bool &on;
        explicit History(bool &flag) : on(flag) { on = true; }
        ~History() { on = false; }
    } history(m_generating);
    // A buy opens, a sell closes.
    const auto instruction = [](int side) { return QByteArray(side == 0 ? "12|1|" : "12|2|"); };
    int added = 0;
    for (int i = 0; added < count; ++i) {
        const DemoSymbol &symbol = kDemoSymbols[size_t(i) % std::size(kDemoSymbols)];
        const QByteArray &account = accounts[i % accounts.size()];
        // Each symbol's orders take turns: a round of buys, one of sells.
        const int side = int(size_t(i) / std::size(kDemoSymbols) % 2);
        // Spreads the prices over -5 to 5 ticks: i = 0 gives -5, i = 1 gives 2.
        const int ticks = (i * 7) % 11 - 5;
        // A work order adds three, so it is made only when three are still wanted; otherwise the
        // count would be overshot. With fewer left, this turn makes an ordinary order.
        if (i % 20 == 19 && count - added >= 3) {
            // A work order: the parent and two children, the first filled;
            // they too take turns, a buy then a sell.
            const int workSide = (i / 20) % 2;
            // Ten lots, halved between the children. At i = 19 the symbol is 00700: a parent of
            // 1000 and two children of 500.
            const qint64 quantity = symbol.lot * 10;
            const QByteArray parent =
                Add(AddLine(user, account, symbol, workSide, quantity, ticks, "489|268435456|" + instruction(workSide)));
            const QByteArray link = "489|536870912|455|" + parent + '|' + instruction(workSide);
            const QByteArray first = Add(AddLine(user, account, symbol, workSide, quantity / 2, ticks, link));
            Add(AddLine(user, account, symbol, workSide, quantity / 2, ticks, link));
            // Only the first child is filled, which leaves the second working and the parent
            // partly filled through RollUp.
            Fill(first);
            added += 3;
            continue;
        }
        const QByteArray number =
            Add(AddLine(user, account, symbol, side, symbol.lot * (1 + i % 5), ticks, instruction(side)));
        ++added;
        // The last digit of i picks the fate: 0 to 3 stay working, 4 and 5 get one lot, 6 and 7
        // fill whole, 8 is cancelled and 9 rejected. An order ending in 4 has five lots and stays
        // partial; one ending in 5 has a single lot, so it completes.
        switch (i % 10) {
        case 4:
        case 5: Fill(number, symbol.lot); break;
        case 6:
        case 7: Fill(number); break;
        case 8:
            if (Order *order = Find(number))
                Cancel(*order);
            break;
        case 9: Reject(number); break;
        default: break;
        }
    }
    return added;
}

// Makes one small change for a feed that should keep moving, and returns the number of the order
// concerned, or nothing for an empty book.
QByteArray SimOrderBook::ChangeOne()
{
    if (m_orders.empty())
        return QByteArray();
    // The cursor m_churn goes on from the last call, so calls take the orders in turn. One full
    // round without a live order ends the search.
    for (size_t looked = 0; looked < m_orders.size(); ++looked) {
        Order &order = m_orders[m_churn++ % m_orders.size()];
        if (order.status != 1 && order.status != 2)
            continue;
        // A work parent moves through its children.
        if (order.flags489 & 0x10000000)
            continue;
        // A symbol outside the demo table moves by single units.
        qint64 lot = 1;
        for (const DemoSymbol &symbol : kDemoSymbols)
            if (order.symbol == symbol.symbol)
                lot = symbol.lot;
        // Copied before the fill, whose listeners may add orders and so move the one referred to.
        const QByteArray number = order.number;
        Fill(number, std::min(lot, order.quantity - order.filled));
        return number;
    }
    // Nothing live: a new order in place of the first one, selling what
    // the book's fills bought more than they sold, else buying.
    const Order first = m_orders.front();
    const DemoSymbol &symbol = kDemoSymbols[m_churn++ % std::size(kDemoSymbols)];
    // The account's net bought quantity in this symbol. With 300 of 00700 bought net, 300 are
    // sold; with 800, five lots, so 500; with none, five lots are bought.
    qint64 bought = 0;
    for (const Trade &t : m_trades)
        if (t.account == first.account && t.symbol == symbol.symbol)
            bought += t.side == 0 ? t.quantity : -t.quantity;
    if (bought > 0)
        return Add(AddLine(first.user, first.account, symbol, 1, std::min(bought, symbol.lot * 5), 0, "12|2|"));
    return Add(AddLine(first.user, first.account, symbol, 0, symbol.lot * 5, 0, "12|1|"));
}

// Applies to adds that come later; orders already in the book for this symbol stay as they are.
void SimOrderBook::RefuseSymbol(const QByteArray &symbol, const QByteArray &code, const QByteArray &text)
{
    m_refused.insert(symbol, {code, text});
}

// The topics the order server passes on. Exchange lists and company trades are published too, but
// reach clients through the feed alone.
bool SimOrderBook::IsReplyTopic(const QByteArray &topic)
{
    return topic.startsWith("ORD_") || topic.startsWith("SUBORDER_") || topic.startsWith("TRADE_") ||
           topic.startsWith("ERRORD_");
}

// Row 3 of ORD_U1 becomes "image|ORD_U1_3|"; row 0 means a topic without rows, and no suffix is
// added.
QByteArray SimOrderBook::ReplyLine(const QByteArray &topic, int row, const QByteArray &pairs)
{
    if (row > 0)
        return "image|" + topic + '_' + QByteArray::number(row) + '|' + pairs;
    return "image|" + topic + '|' + pairs;
}

// Trades all or part of an order and publishes the result. It returns false and changes nothing
// when the order is unknown, finished, without a sub-order, or when the price does not allow a
// trade. A quantity of zero or less, or one above the rest, means the whole rest.
bool SimOrderBook::Fill(const QByteArray &orderNo, qint64 quantity, const QByteArray &price)
{
    Order *order = Find(orderNo);
    if (!order || order->status == -1 || order->status == 3 || order->status == 4)
        return false;
    // Only what went to an exchange trades: a work parent fills through its
    // children.
    if (!HasExchOrder(*order))
        return false;
    // The low five bits of tag 40 are compared as one value, so higher bits do not matter: 33
    // (0x21) still counts as a market order.
    const bool market = (order->flags40 & 0x1f) == 1;
    const double limit = order->price.toDouble();
    // No market trades at nothing or less: such a limit order waits.
    if (!market && limit <= 0)
        return false;
    // For a market order without a price or a usable quote, the order's own price stands. If that
    // is zero or less, the check further down refuses the fill.
    QByteArray at = price.isEmpty() ? order->price : price;
    // A market order fills at the market when no price is given.
    if (market && price.isEmpty() && MarketPrice)
        if (const double now = MarketPrice(order->symbol); now > 0)
            at = QByteArray::number(now, 'f', 9);
    if (!market && !price.isEmpty()) {
        // A limit order fills at its price or better, never worse.
        const double offered = price.toDouble();
        // A buy at 380 fills at 379.8 or 380 but not at 380.2; a sell the other way round. The
        // small tolerance keeps rounding of decimal text from refusing an equal price.
        if (order->side == 0 ? offered > limit + 1e-9 : offered < limit - 1e-9)
            return false;
    }
    if (at.toDouble() <= 0)
        return false;
    // With 400 of 500 filled, a request for 200 trades the last 100, so an order is never filled
    // beyond its quantity here.
    const qint64 rest = order->quantity - order->filled;
    if (quantity <= 0 || quantity > rest)
        quantity = rest;
    Trade trade;
    trade.number = Number("TRD", int(m_trades.size()) + 1);
    trade.exchNo = order->exchNo;
    trade.orderNo = order->number;
    trade.user = order->user;
    trade.account = order->account;
    trade.symbol = order->symbol;
    trade.exchange = order->exchange;
    trade.price = at;
    trade.side = order->side;
    trade.quantity = quantity;
    trade.time = TimeNow();
    trade.history = m_generating;
    // Stored before anything is published, so a listener that looks into the book finds the trade
    // there.
    m_trades.push_back(trade);
    order->filled += quantity;
    order->filledValue += double(quantity) * at.toDouble();
    order->status = order->filled == order->quantity ? 3 : 2;
    order->exchTime = trade.time;
    // As a real feed does: the trade first, then its order and sub-order,
    // then the work parent the order is a child of.
    Publish("TRADE_" + trade.exchange, 0, TradePairs(trade));
    PublishOrder(*order);
    // An ordinary order has no parent number, and RollUp returns at once for it.
    RollUp(order->parent);
    return true;
}

// 100 at 380 and 100 at 379 give 75900 / 200, written "379.500000000". The empty result for an
// unfilled order avoids a division by zero and makes Stamps leave tag 42 out.
QByteArray SimOrderBook::AveragePrice(const Order &order)
{
    if (order.filled <= 0)
        return QByteArray();
    return QByteArray::number(order.filledValue / double(order.filled), 'f', 9);
}

// Uses the simulator's clock. The fixed width matters: RollUp compares these texts to find the
// latest fill.
QByteArray SimOrderBook::TimeNow()
{
    return SimNow().time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
}

QByteArray SimOrderBook::DateTimeNow()
{
    return SimNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

SimOrderBook::Order *SimOrderBook::FindByExchNo(const QByteArray &exchNo)
{
    // An order without a sub-order has no exchange number.
    if (exchNo.isEmpty())
        return nullptr;
    for (Order &o : m_orders)
        if (o.exchNo == exchNo)
            return &o;
    return nullptr;
}

// Sets the remark on the sub-order only and publishes just that; the order's own remark stays. A
// bar or line break in the text is refused, as it would split the pair line.
bool SimOrderBook::ExchRemark(const QByteArray &orderNo, const QByteArray &text)
{
    Order *order = Find(orderNo);
    if (!order || !HasExchOrder(*order) || text.contains('|') || text.contains('\n'))
        return false;
    order->exchRemark = text;
    Publish("SUBORDER_" + order->exchange, 0, ExchOrderPairs(*order));
    return true;
}

// Each call refuses one later cancel of this order, so two calls refuse two. The entry is used up
// only by a cancel that would otherwise have gone through.
bool SimOrderBook::RefuseCancel(const QByteArray &orderNo)
{
    if (!Find(orderNo))
        return false;
    m_refusedCancels << orderNo;
    return true;
}

// Ends a live order, or marks it with an error and leaves its state alone when it cannot be
// cancelled. Both outcomes are published, as the client learns the result from the order's own
// row.
void SimOrderBook::Cancel(Order &order)
{
    const bool live = order.status == 1 || order.status == 2;
    if (!live || m_refusedCancels.removeOne(order.number)) {
        order.error = 30;
        order.errorText = "Order not outstanding";
        PublishOrder(order);
        return;
    }
    // A work parent's working quantity is its children's: they go with it,
    // first, as the exchange cancels them.
    if (order.flags489 & kWorkParent) {
        for (Order &child : m_orders) {
            // Children already filled, rejected or cancelled keep their state; a partly filled one
            // keeps what it traded.
            if (child.parent != order.number || (child.status != 1 && child.status != 2))
                continue;
            child.status = 4;
            child.error = 0;
            child.errorText.clear();
            PublishOrder(child);
        }
    }
    order.status = 4;
    // OrderPairs shows an error in place of the remark, so an old one is cleared to let the remark
    // through again.
    order.error = 0;
    order.errorText.clear();
    PublishOrder(order);
}

// Takes a command with or without "ORD|" in front and returns the number of the order it
// concerned, or nothing when the verb is unknown or no such order exists. A cancel that was
// refused returns the number too, with the error on the order.
QByteArray SimOrderBook::Apply(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('|');
    if (!parts.isEmpty() && parts[0] == "ORD")
        parts.removeFirst();
    if (parts.isEmpty())
        return QByteArray();
    const QByteArray verb = parts[0];
    if (verb == "add")
        return Add(line);
    if (verb == "depositcash")
        return AddCash(line);
    // The pairs normally follow the verb. "direct" has two more parts first, so
    // "direct|HKEX|cancel|7|SUB000012|" is read from part 3; part 1 is not looked at, and of its
    // actions only cancel is taken.
    qsizetype first = 1;
    if (verb == "direct") {
        if (parts.size() < 3 || parts[2] != "cancel")
            return QByteArray();
        first = 3;
    }
    QHash<QByteArray, QByteArray> p;
    for (qsizetype i = first; i + 1 < parts.size(); i += 2)
        if (!p.contains(parts[i]))
            p.insert(parts[i], parts[i + 1]);
    // Direct commands name the sub-order in tag 7, the others the order in tag 6.
    Order *order = verb == "direct" ? FindByExchNo(p.value("7")) : Find(p.value("6"));
    if (!order)
        return QByteArray();
    if (verb == "cancel" || verb == "cancelExch" || verb == "direct") {
        Cancel(*order);
    } else if (verb == "change") {
        // Only the tags present are changed, so a line with just 3 leaves the quantity alone.
        if (p.contains("3"))
            order->price = p.value("3");
        if (p.contains("4"))
            order->quantity = p.value("4").toLongLong();
        order->error = 0;
        order->errorText.clear();
        PublishOrder(*order);
    } else if (verb == "schange") {
        // Each field is optional here too. When 25 and 188 both come, 188 is applied later and
        // wins.
        if (p.contains("25"))
            order->remark = p.value("25");
        if (p.contains("74"))
            order->userRef = p.value("74");
        if (p.contains("489"))
            order->flags489 = p.value("489").toInt();
        if (p.contains("491"))
            order->flags491 = p.value("491").toInt();
        // The dealer's message on the order shows as its remark.
        if (p.contains("188"))
            order->remark = p.value("188");
        // A named field: the investor id goes into the order's options.
        if (p.value("485") == "InvestorID" && p.contains("486")) {
            // Replaces the entry instead of adding a second: "A=1,InvestorID=X" with 486|Y becomes
            // "A=1,InvestorID=Y". The empty case is separate because splitting empty text gives
            // one empty entry, which would leave a leading comma.
            QList<QByteArray> options = order->options.isEmpty() ? QList<QByteArray>() : order->options.split(',');
            options.removeIf([](const QByteArray &entry) { return entry.startsWith("InvestorID="); });
            options << "InvestorID=" + p.value("486");
            order->options = options.join(',');
        }
        PublishOrder(*order);
    } else if (verb == "reset") {
        // Clears the error alone; state, price and quantity stay.
        order->error = 0;
        order->errorText.clear();
        PublishOrder(*order);
    } else if (!ApplyWorkCommand(line)) {
        return QByteArray();
    }
    return order->number;
}

// Only a working order without fills can be rejected, since state 2 means that part of it has
// traded.
bool SimOrderBook::Reject(const QByteArray &orderNo)
{
    Order *order = Find(orderNo);
    if (!order || order->status != 1)
        return false;
    order->status = -1;
    PublishOrder(*order);
    return true;
}

// Publishes a trade without storing it: no order is touched, and neither WriteTo nor the sums in
// ChangeOne see it. Its topic names both exchange and user, and the time is fixed.
void SimOrderBook::CompanyTrade(const QByteArray &exchange, const QByteArray &user, const QByteArray &tradeNo,
                                const QByteArray &exchNo, qint64 quantity, const QByteArray &price)
{
    Trade trade;
    trade.number = tradeNo;
    trade.exchNo = exchNo;
    trade.user = user;
    trade.exchange = exchange;
    trade.quantity = quantity;
    trade.price = price;
    trade.time = "09:40:00";
    Publish("CMPTRD_" + exchange + '_' + user, 0, TradePairs(trade));
}

namespace {

// The times and the average a trading server stamps on an order and its
// sub-order.
QByteArray Stamps(const SimOrderBook::Order &o)
{
    // A stamp without a value is left out altogether, so a client never gets an empty tag here.
    QByteArray pairs;
    if (!o.orderTime.isEmpty())
        pairs += "501|" + o.orderTime + '|';
    if (!o.exchTime.isEmpty())
        pairs += "33|" + o.exchTime + '|';
    if (!o.lastModTime.isEmpty())
        pairs += "1119|" + o.lastModTime + '|';
    if (const QByteArray average = SimOrderBook::AveragePrice(o); !average.isEmpty())
        pairs += "42|" + average + '|';
    return pairs;
}

} // namespace

// Tags 7 and 6 tie the sub-order to its order. Tag 25 is the exchange's remark here, whereas in
// OrderPairs it is the order's error text or own remark.
QByteArray SimOrderBook::ExchOrderPairs(const Order &o)
{
    return "7|" + o.exchNo + "|6|" + o.number + "|13|" + o.user + "|0|" + o.symbol + "|10|" + o.account + "|11|" +
           QByteArray::number(o.side) + "|4|" + QByteArray::number(o.quantity) + "|3|" + o.price + "|5|" +
           QByteArray::number(o.status) + "|34|" + QByteArray::number(o.filled) + "|20|" + o.exchange + '|' + Stamps(o) +
           (o.options.isEmpty() ? QByteArray() : "487|" + o.options + '|') +
           (o.exchRemark.isEmpty() ? QByteArray() : "25|" + o.exchRemark + '|');
}

// Builds the full row, sent on each change and again when a topic is opened. While an error is
// set, tag 25 carries its text and the remark is held back until the error is cleared. Flags that
// are zero are left out.
QByteArray SimOrderBook::OrderPairs(const Order &o)
{
    QByteArray pairs = "6|" + o.number + "|13|" + o.user + "|0|" + o.symbol + "|10|" + o.account + "|11|" +
                       QByteArray::number(o.side) + "|4|" + QByteArray::number(o.quantity) + "|3|" + o.price +
                       "|5|" + QByteArray::number(o.status) + "|34|" + QByteArray::number(o.filled) + "|20|" +
                       o.exchange + '|' + Stamps(o);
    // What only the commands on live orders set.
    if (o.error != 0)
        pairs += "39|" + QByteArray::number(o.error) + "|25|" + o.errorText + '|';
    else if (!o.remark.isEmpty())
        pairs += "25|" + o.remark + '|';
    if (!o.userRef.isEmpty())
        pairs += "74|" + o.userRef + '|';
    if (o.flags489)
        pairs += "489|" + QByteArray::number(o.flags489) + '|';
    if (o.flags491)
        pairs += "491|" + QByteArray::number(o.flags491) + '|';
    if (o.openClose)
        pairs += "12|" + QByteArray::number(o.openClose) + '|';
    if (!o.options.isEmpty())
        pairs += "487|" + o.options + '|';
    if (o.flags40)
        pairs += "40|" + QByteArray::number(o.flags40) + '|';
    return pairs + o.kept;
}

// A trade always goes out with state 3, even when its order is only partly filled.
QByteArray SimOrderBook::TradePairs(const Trade &t)
{
    return "8|" + t.number + "|7|" + t.exchNo + "|13|" + t.user + "|0|" + t.symbol + "|10|" + t.account + "|11|" +
           QByteArray::number(t.side) + "|4|" + QByteArray::number(t.quantity) + "|3|" + t.price + "|5|3|33|" +
           t.time + "|20|" + t.exchange + '|';
}

// Stamps the modification time on every call, so change an order first and publish it afterwards.
// The row stays the one given when the order was added.
void SimOrderBook::PublishOrder(Order &order)
{
    order.lastModTime = DateTimeNow();
    // The order first, then its sub-order, as a trading server accepts an
    // order before it routes it to the exchange: a client that finds a
    // sub-order without its order takes it for an orphan and logs the miss.
    Publish("ORD_" + order.user, order.row, OrderPairs(order));
    if (HasExchOrder(order))
        Publish("SUBORDER_" + order.exchange, 0, ExchOrderPairs(order));
}

void SimOrderBook::Publish(const QByteArray &topic, int row, const QByteArray &pairs)
{
    // Copied: a listener may add another.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener &l : listeners)
        l(topic, row, pairs);
}

// Empties the table, then writes one row per account with the user of its first order. Orders
// without an account are passed over; cash orders count here, although WriteTo leaves them out.
bool SimOrderBook::WriteCustomers(QSqlDatabase db, QString *error) const
{
    QSqlQuery q(db);
    auto run = [&](const QString &sql, const QVariantList &values = {}) {
        bool ok = q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        // Runs only when the preparation worked, so the reported text is that of the step that
        // failed.
        ok = ok && q.exec();
        if (!ok && error)
            *error = q.lastError().text();
        return ok;
    };
    if (!run(QStringLiteral("delete from Customer_file")))
        return false;
    QList<QByteArray> written;
    for (const Order &o : m_orders) {
        if (o.account.isEmpty() || written.contains(o.account))
            continue;
        written << o.account;
        if (!run(QStringLiteral("insert into Customer_file (Account, user_no) values (?, ?)"),
                 {QString::fromLatin1(o.account), QString::fromLatin1(o.user)}))
            return false;
    }
    return true;
}

// Replaces the contents of the three tables with the book and stops at the first statement that
// fails. It opens no transaction, so a caller that wants all or nothing has to put one around it.
bool SimOrderBook::WriteTo(QSqlDatabase db, QString *error) const
{
    QSqlQuery q(db);
    auto run = [&](const QString &sql, const QVariantList &values = {}) {
        if (!q.prepare(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        return true;
    };
    // A table name cannot be bound as a value, so these fixed names are put into the text instead.
    for (const char *table : {"TOLVTrade_File", "Exch_File", "Trans_File"})
        if (!run(QStringLiteral("delete from %1").arg(QLatin1String(table))))
            return false;
    // One fixed stamp for all orders keeps the rows the same from run to run.
    const QString stamp = QStringLiteral("2026-12-01 09:30:00");
    for (const Order &o : m_orders) {
        // The order tables hold no cash orders: a reload would read one as
        // an ordinary order, no flag telling it a fund order.
        if (o.cash)
            continue;
        const QString status = QString::fromLatin1(StatusText(o.status));
        if (!run(QStringLiteral("insert into TOLVTrade_File (Order_No, Account, Order_Type, Symbol, Quantity, "
                                "Limit_Price, User_No, Hedge, Origin, Fill, DateTime_Modified, DateTime_Created, "
                                "Exchange, Status) values (?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(o.number), QString::fromLatin1(o.account), o.side, QString::fromLatin1(o.symbol),
                  o.quantity, o.price.toDouble(), QString::fromLatin1(o.user), o.filled, stamp, stamp,
                  QString::fromLatin1(o.exchange), status}))
            return false;
        // A work parent gets its order row but no exchange row, in line with what was published
        // for it.
        if (!HasExchOrder(o))
            continue;
        if (!run(QStringLiteral("insert into Exch_File (Order_No, Exch_No, Account, Symbol, Quantity, Price, user_no, "
                                "Hedge, Origin, DateTime_Modified, DateTime_Created, Exchange, Status) values "
                                "(?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?)"),
                 {QString::fromLatin1(o.number), QString::fromLatin1(o.exchNo), QString::fromLatin1(o.account),
                  QString::fromLatin1(o.symbol), o.quantity, o.price.toDouble(), QString::fromLatin1(o.user), stamp,
                  stamp, QString::fromLatin1(o.exchange), status}))
            return false;
    }
    // The exchange number joins a trade to its row in Exch_File; the order number is not stored
    // here.
    for (const Trade &t : m_trades) {
        if (!run(QStringLiteral("insert into Trans_File (Exch_No, Tran_No, Account, Symbol, Quantity, Trans_Price, "
                                "user_no, Order_Type, Hedge, Origin, Trade_Type, exchange, DateTime_Created, Status) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0, ?, ?, 'Complete')"),
                 {QString::fromLatin1(t.exchNo), QString::fromLatin1(t.number), QString::fromLatin1(t.account),
                  QString::fromLatin1(t.symbol), t.quantity, t.price.toDouble(), QString::fromLatin1(t.user), t.side,
                  QString::fromLatin1(t.exchange), QStringLiteral("2026-12-01 ") + QString::fromLatin1(t.time)}))
            return false;
    }
    return true;
}

// --- the order server -------------------------------------------------------------------

SimOrderServer::SimOrderServer(testsupport::LineServer &server, SimOrderBook &book) : m_server(server)
{
    // OnCommand runs before Apply, so an observer sees the book as it was when the command came.
    m_server.OnClientLine = [this, &book](const QByteArray &line) {
        if (OnCommand)
            OnCommand(line);
        book.Apply(line);
    };
    // The book may keep this listener after the server object is gone. The expired token then
    // stops it before it touches the dead object.
    std::weak_ptr<bool> life = m_life;
    book.Listen([this, life](const QByteArray &topic, int row, const QByteArray &pairs) {
        if (!life.expired() && SimOrderBook::IsReplyTopic(topic))
            m_server.Send(SimOrderBook::ReplyLine(topic, row, pairs));
    });
}

SimOrderServer::~SimOrderServer()
{
    // The callback holds this object and the book, so it must not outlive either.
    m_server.OnClientLine = nullptr;
}

// --- the order data feed ----------------------------------------------------------------

SimOrderFeed::SimOrderFeed(testsupport::LineServer &server, SimOrderBook &book) : m_server(server), m_book(book)
{
    const SimPosCallBook demo = SimPosCallBook::Demo();
    // Only the items whose key ends in "=" are taken; OnLine answers an opening of such a topic
    // with the stored pairs.
    for (auto it = demo.Items.cbegin(); it != demo.Items.cend(); ++it)
        if (it.key().endsWith('='))
            Ratios.insert(it.key(), it.value());
    m_server.OnClientLine = [this](const QByteArray &line) { OnLine(line); };
    std::weak_ptr<bool> life = m_life;
    m_book.Listen([this, life](const QByteArray &topic, int row, const QByteArray &pairs) {
        if (!life.expired())
            Send(topic, row, pairs);
    });
}

SimOrderFeed::~SimOrderFeed()
{
    m_server.OnClientLine = nullptr;
}

// Numbers the exchanges in tags from 1400 on: HKEX and HKFE give "1400|HKEX|1401|HKFE|".
QByteArray SimOrderFeed::ExchangeImage(const QByteArray &handle) const
{
    QByteArray line = "image|" + handle + '|';
    int id = 1400;
    for (const QByteArray &code : m_book.Exchanges())
        line += QByteArray::number(id++) + '|' + code + '|';
    return line;
}

// The row in an account's list is the order's place in the whole book, so an account whose orders
// are the first and the third has rows 1 and 3. Zero means that the order is not found.
int SimOrderFeed::AccountRow(const QByteArray &orderNo) const
{
    const std::vector<SimOrderBook::Order> &orders = m_book.Orders();
    for (size_t i = 0; i < orders.size(); ++i)
        if (orders[i].number == orderNo)
            return int(i) + 1;
    return 0;
}

// Passes a change on under the handles the client gave. An order can go out twice, once in its
// account's list and once in its user's, each with its own row number.
void SimOrderFeed::Send(const QByteArray &topic, int row, const QByteArray &pairs)
{
    if (topic.startsWith("ORD_")) {
        // The account's list carries the order too, one row per order of
        // the book.
        const QList<QByteArray> parts = pairs.split('|');
        QByteArray account, number;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i] == "10")
                account = parts[i + 1];
            else if (parts[i] == "6")
                number = parts[i + 1];
        }
        if (const auto acct = m_handles.find("ORDA_" + account); acct != m_handles.end() && !account.isEmpty())
            m_server.Send("image|" + acct->second + '_' + QByteArray::number(AccountRow(number)) + '|' + pairs);
    }
    // A topic nobody opened is dropped, not queued; for orders, a later opening gets the current
    // rows from the book.
    const auto it = m_handles.find(topic);
    if (it == m_handles.end())
        return;
    // Built anew from the book, as the published pairs are empty for this topic.
    if (topic == "EXCHANGE")
        m_server.Send(ExchangeImage(it->second));
    else if (row > 0)
        m_server.Send("image|" + it->second + '_' + QByteArray::number(row) + '|' + pairs);
    else
        m_server.Send("image|" + it->second + '|' + pairs);
}

// Answers the lines of a feed client. An opening is noted first and then answered with what is
// held, so later changes find the handle; a topic without an answer here is noted all the same.
void SimOrderFeed::OnLine(const QByteArray &line)
{
    if (line.startsWith("session|0|")) {
        m_server.Send("verified|");
        return;
    }
    if (line.startsWith("image|broadcast|")) {
        // Broadcasts are recorded and reported but get no reply.
        m_broadcasts << line;
        if (OnBroadcast)
            OnBroadcast(line);
        return;
    }
    // open|handle|topic|mode|...| and list|handle|topic|mode|...|
    const QList<QByteArray> parts = line.split('|');
    if (parts.size() < 3 || (parts[0] != "open" && parts[0] != "list"))
        return;
    const QByteArray handle = parts[1], topic = parts[2];
    // The order of first openings is kept, one entry per topic; opening a topic again only
    // replaces its handle.
    if (!m_handles.count(topic))
        m_order << topic;
    m_handles[topic] = handle;
    // What the book holds now.
    if (topic == SimExchStatus::Topic) {
        ExchStatus.Start(handle, [this](const QByteArray &report) { m_server.Send(report); });
    } else if (const auto ratio = Ratios.constFind(topic); ratio != Ratios.constEnd()) {
        m_server.Send("image|" + handle + '|' + *ratio);
    } else if (topic == "EXCHANGE") {
        m_server.Send(ExchangeImage(handle));
    } else if (topic == "EXCHANGEMKTDATA") {
        // The market list: a row per exchange, its code in tag 0.
        int row = 1;
        for (const QByteArray &code : m_book.Exchanges())
            m_server.Send("image|" + handle + '_' + QByteArray::number(row++) + "|0|" + code + '|');
    } else if (topic.startsWith("ORD_")) {
        // Uses the same row numbers as later updates, so a change replaces the line sent now and
        // does not add another.
        for (const SimOrderBook::Order &o : m_book.Orders())
            if ("ORD_" + o.user == topic)
                m_server.Send("image|" + handle + '_' + QByteArray::number(o.row) + '|' + SimOrderBook::OrderPairs(o));
    } else if (topic.startsWith("ORDA_")) {
        for (const SimOrderBook::Order &o : m_book.Orders())
            if ("ORDA_" + o.account == topic)
                m_server.Send("image|" + handle + '_' + QByteArray::number(AccountRow(o.number)) + '|' +
                              SimOrderBook::OrderPairs(o));
    }
}

} // namespace brokersim
