// The order book's work-order commands: the end of a work order's
// change-down and trade moves.
#include "tests/support/brokersim/SimOrderBook.h"

namespace brokersim {

namespace {

// The verb and the tag/value pairs of a command line (first value of a
// tag wins), behind an optional "ORD|".
QByteArray VerbAndPairs(const QByteArray &line, QHash<QByteArray, QByteArray> &pairs)
{
    // An empty line splits into one empty field, so the verb comes back empty and no command takes
    // it.
    QList<QByteArray> parts = line.split('|');
    qsizetype at = 0;
    if (!parts.isEmpty() && parts[0] == "ORD")
        at = 1;
    if (at >= parts.size())
        return QByteArray();
    const QByteArray verb = parts[at];
    // A tag needs a field after it, so the empty field behind a closing bar is dropped:
    // "ORD|trdMove|6|A|15|T|" gives 6=A and 15=T. The first value stays on a repeated tag, where
    // PairsByTag would keep the last.
    for (qsizetype i = at + 1; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return verb;
}

// The option list without the entry of the name; its value in value.
QByteArray TakeOption(const QByteArray &options, const QByteArray &name, QByteArray *value)
{
    QList<QByteArray> kept;
    for (const QByteArray &entry : options.split(',')) {
        if (entry.isEmpty())
            continue;
        const qsizetype equals = entry.indexOf('=');
        // An entry without "=" is compared whole and yields an empty value. Case does not matter,
        // and of several matching entries the last one's value is handed back while all of them
        // are removed.
        if (entry.left(equals < 0 ? entry.size() : equals).compare(name, Qt::CaseInsensitive) == 0) {
            if (value)
                *value = equals < 0 ? QByteArray() : entry.mid(equals + 1);
            continue;
        }
        kept << entry;
    }
    return kept.join(',');
}

// With a quantity of 10, a fill of 0 gives 1, a fill of 4 gives 2 and a fill of 10 or more gives
// 3.
int StatusAfterFill(const SimOrderBook::Order &order)
{
    if (order.filled <= 0)
        return 1;
    return order.filled >= order.quantity ? 3 : 2;
}

} // namespace

bool SimOrderBook::ApplyWorkCommand(const QByteArray &line)
{
    QHash<QByteArray, QByteArray> p;
    const QByteArray verb = VerbAndPairs(line, p);
    if (verb == "completeManualChange") {
        Order *order = Find(p.value("6"));
        if (!order)
            return false;
        QByteArray target;
        // The entry goes even when the quantity below is not taken over, so a finished change
        // leaves no target behind.
        order->options = TakeOption(order->options, "xq", &target);
        bool isNumber = false;
        const qint64 quantity = target.toLongLong(&isNumber);
        // The quantity may not drop under what is filled: with 4 filled, "xq=3" changes nothing,
        // while "xq=4" is taken and makes the status 3. A missing or unreadable target also keeps
        // the old quantity.
        if (p.value("5") == "1" && isNumber && quantity >= order->filled)
            order->quantity = quantity;
        order->flags489 &= ~0x40000000;
        // Any other status is kept as it is; just these two depend on filled against quantity.
        if (order->status == 1 || order->status == 2)
            order->status = StatusAfterFill(*order);
        PublishOrder(*order);
        return true;
    }
    if (verb == "trdMove") {
        Order *to = Find(p.value("6"));
        Trade *trade = nullptr;
        for (Trade &t : m_trades)
            if (t.number == p.value("15"))
                trade = &t;
        // Every check comes before the first change, so a refused move leaves both orders and the
        // trade untouched.
        if (!to || !trade || trade->orderNo == to->number || !HasExchOrder(*to))
            return false;
        // Copied because trade->orderNo is overwritten below, and the roll-up at the end still has
        // to find the order the trade left.
        const QByteArray fromNo = trade->orderNo;
        // The trade moves even when its old order is not in the book; then there is just no fill
        // to take back.
        if (Order *from = Find(trade->orderNo)) {
            from->filled -= trade->quantity;
            from->filledValue -= double(trade->quantity) * trade->price.toDouble();
            from->status = StatusAfterFill(*from);
            PublishOrder(*from);
        }
        trade->orderNo = to->number;
        trade->exchNo = to->exchNo;
        trade->account = to->account;
        to->filled += trade->quantity;
        to->filledValue += double(trade->quantity) * trade->price.toDouble();
        to->status = StatusAfterFill(*to);
        // Published after the trade carries its new order, exchange number and account, so that
        // readers never get the old owner.
        Publish("TRADE_" + trade->exchange, 0, TradePairs(*trade));
        PublishOrder(*to);
        // The work parents of both follow the fill that moved.
        RollUp(to->parent);
        if (const Order *from = Find(fromNo))
            RollUp(from->parent);
        return true;
    }
    return false;
}

} // namespace brokersim
