/*
 * Keeps positions per account and symbol as text runs of pairs and turns trades, feed topics and
 * queries into the lines a server would send. Trade and Adjust check their input, then change a
 * position through Open and Close, which read and rewrite single tags in its values; the changed
 * position goes out as an "update" line made from Image. Tags 16 and 19 hold the long and short
 * quantities, 1 and 2 their average prices, and 479 and 480 what was opened today. Feed, Answer,
 * Sort and Margin just read the book.
 */
#include "tests/support/brokersim/SimPositionBook.h"
#include "tests/support/brokersim/SimPairs.h"

#include <algorithm>

namespace brokersim {

namespace {

// The balance tag each sort code orders by.
QByteArray SortTag(const QByteArray &code)
{
    static const QHash<QByteArray, QByteArray> tags{
        {"1", "1503"}, {"2", "185"}, {"3", "607"}, {"4", "5017"}, {"5", "155"}};
    // An unknown code gives an empty tag. Accounts without a balance under it all sort as 0 and
    // keep their order in the book.
    return tags.value(code);
}

// Reading starts at field from, which lets a caller skip command words. A later value replaces an
// earlier one of the same tag, and a last field without a partner is ignored.
QHash<QByteArray, QByteArray> Pairs(const QList<QByteArray> &parts, qsizetype from)
{
    QHash<QByteArray, QByteArray> out;
    for (qsizetype i = from; i + 1 < parts.size(); i += 2)
        out.insert(parts[i], parts[i + 1]);
    return out;
}

} // namespace

// Open and Trade cut the first five characters, "image", and put "update" there, so the line has
// to begin with that word.
QByteArray SimPositionBook::Image(const SimPosition &position)
{
    return "image|ACCTPOS_" + position.account + "|10|" + position.account + "|21|" + position.symbol + '|' +
           position.values;
}

// Takes an order as a position adjustment when bit 0x20000 is set in tag 490, which is read as
// decimal: "131072" is that bit alone. On false neither the book nor line has changed.
bool SimPositionBook::Adjust(const QHash<QByteArray, QByteArray> &order, QByteArray &line)
{
    bool ok = false;
    const qint64 flags = order.value("490").toLongLong(&ok);
    if (!ok || !(flags & 0x20000))
        return false;
    const QByteArray account = order.value("10");
    const QByteArray symbol = order.value("0");
    const qint64 quantity = order.value("4").toLongLong(&ok);
    if (account.isEmpty() || symbol.isEmpty() || !ok || quantity <= 0)
        return false;
    // Passing false for today keeps the adjusted lots out of 479 and 480. Side "0" buys; any other
    // value, even a missing one, sells.
    line = Open(account, symbol, order.value("11") == "0", quantity, order.value("3").toDouble(), false);
    return true;
}

namespace {

qint64 Quantity(const SimPosition &p, const QByteArray &tag)
{
    return PairText(p.values, tag).toLongLong();
}

} // namespace

const SimPosition *SimPositionBook::Find(const QByteArray &account, const QByteArray &symbol) const
{
    for (const SimPosition &p : Positions)
        if (p.account == account && p.symbol == symbol)
            return &p;
    return nullptr;
}

// Adds a zeroed position when there is none. The reference points into Positions, so it must not
// be used after another position has been appended.
SimPosition &SimPositionBook::At(const QByteArray &account, const QByteArray &symbol)
{
    for (SimPosition &p : Positions)
        if (p.account == account && p.symbol == symbol)
            return p;
    Positions.append(SimPosition{account, symbol, "16|0|19|0|479|0|480|0|1|0|2|0|"});
    return Positions.last();
}

// Adds lots to the long side for a buy and to the short side for a sale, without netting against
// the opposite side. The quantity must be above 0, which both callers check, or the average could
// divide by zero.
QByteArray SimPositionBook::Open(const QByteArray &account, const QByteArray &symbol, bool buy, qint64 quantity,
                                 double price, bool today)
{
    SimPosition &p = At(account, symbol);
    const QByteArray side = buy ? "16" : "19", average = buy ? "1" : "2", opened = buy ? "479" : "480";
    // A negative stored quantity counts as 0, so it cannot distort the average.
    const qint64 held = std::max<qint64>(0, Quantity(p, side));
    // Without a usable price the lots are still added but the average stays. Otherwise it is
    // weighted by quantity: 10 held at 20 plus 5 at 26 give (200 + 130) / 15 = 22.
    if (price > 0) {
        // The side's average takes the new lots at their price.
        const double before = PairText(p.values, average).toDouble();
        p.values = WithPair(p.values, average,
                            DecimalText((before * double(held) + price * double(quantity)) / double(held + quantity)));
    }
    p.values = WithPair(p.values, side, QByteArray::number(held + quantity));
    if (today)
        p.values = WithPair(p.values, opened, QByteArray::number(Quantity(p, opened) + quantity));
    return "update" + Image(p).mid(5);
}

// A buy closes the short side and a sale the long side, by no more than is held; the result is the
// quantity really closed. Short 10 at 50, bought back 4 at 45 with a contract size of 10, realises
// (50 - 45) * 4 * 10 = 200 and leaves 6 at an unchanged average.
qint64 SimPositionBook::Close(SimPosition &p, bool buy, qint64 quantity, double price, double contractSize,
                             double *realised)
{
    const QByteArray side = buy ? "19" : "16", average = buy ? "2" : "1";
    const qint64 held = std::max<qint64>(0, Quantity(p, side));
    const qint64 closed = std::min(held, quantity);
    const double opened = PairText(p.values, average).toDouble();
    // Without a price nothing is written to realised, which is why Trade sets it to 0 beforehand.
    if (realised && price > 0)
        *realised = (buy ? opened - price : price - opened) * double(closed) * contractSize;
    p.values = WithPair(p.values, side, QByteArray::number(held - closed));
    // An emptied side drops its average, or a later open without a price would take over the old
    // one.
    if (held - closed == 0)
        p.values = WithPair(p.values, average, "0");
    return closed;
}

// Books a trade by openClose: 1 opens, 2 to 4 close, and any other value closes first and opens
// the rest. With 3 short, a buy of 5 under such a value closes 3 and leaves 2 long. Under 2 to 4
// the extra 2 would be dropped.
bool SimPositionBook::Trade(const QHash<QByteArray, QByteArray> &trade, int openClose, double contractSize,
                            QByteArray &line, double *realised)
{
    bool ok = false;
    const QByteArray account = trade.value("10");
    const QByteArray symbol = trade.value("0");
    const qint64 quantity = trade.value("4").toLongLong(&ok);
    if (account.isEmpty() || symbol.isEmpty() || !ok || quantity <= 0)
        return false;
    const bool buy = trade.value("11") == "0";
    const double price = trade.value("3").toDouble();
    if (realised)
        *realised = 0;
    if (openClose == 1) {
        line = Open(account, symbol, buy, quantity, price, true);
        return true;
    }
    // A close for an unknown position adds a zeroed one, so there is still an update line to send.
    SimPosition &p = At(account, symbol);
    const qint64 closed = Close(p, buy, quantity, price, contractSize, realised);
    // A close never opens the other side; an order that did not say
    // opens what is left once the other side is closed.
    if (openClose == 2 || openClose == 3 || openClose == 4 || closed == quantity) {
        line = "update" + Image(p).mid(5);
        return true;
    }
    // Open looks the position up again and finds the one At has just returned. The amount realised
    // by the closed part stays in place.
    line = Open(account, symbol, buy, quantity - closed, price, true);
    return true;
}

double SimPositionBook::Margin(const QByteArray &account, const QByteArray &symbol, const SimMarginRate &rate,
                               double contractSize) const
{
    const SimPosition *p = Find(account, symbol);
    if (!p)
        return 0;
    // Long and short quantities add up and do not offset each other: 2 long and 3 short are
    // charged as 5 contracts.
    if (rate.perContract)
        return double(Quantity(*p, "16") + Quantity(*p, "19")) * rate.value;
    // The percentage applies to the value at average prices, not at a market price. With 2 long at
    // 100, a contract size of 10 and a rate of 5, the margin is 200 * 10 * 5 / 100 = 100.
    const double held = double(Quantity(*p, "16")) * PairText(p->values, "1").toDouble() +
                        double(Quantity(*p, "19")) * PairText(p->values, "2").toDouble();
    return held * contractSize * rate.value / 100;
}

// The result tells whether the topic is served, so true may come with no lines at all.
bool SimPositionBook::Feed(const QByteArray &topic, QList<QByteArray> &lines) const
{
    lines.clear();
    if (topic.startsWith("ACCTPOS_")) {
        const QByteArray account = topic.mid(8);
        for (const SimPosition &p : Positions)
            if (p.account == account)
                lines << Image(p);
        // An account without positions still gets an image, carrying just its number, so the
        // subscriber is not left without an answer.
        if (lines.isEmpty())
            lines << "image|" + topic + "|10|" + account + '|';
        return true;
    }
    if (topic.startsWith("STATISTIC_")) {
        const QByteArray user = topic.mid(10);
        // Members with empty statistics are passed over, so a later entry of the same user can
        // still answer.
        for (const SimMemberProfile &m : Members)
            if (m.user == user && !m.statistics.isEmpty()) {
                lines << "image|" + topic + "|0|" + user + '|' + m.statistics;
                return true;
            }
        return false;
    }
    if (topic.startsWith("customsort_")) {
        // Opened by a member's monitor: nothing until a sort is asked for.
        return true;
    }
    return false;
}

bool SimPositionBook::Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                             QList<QByteArray> &rows) const
{
    rows.clear();
    if (name != "LoadUserCircleMembers")
        return false;
    const QByteArray user = pairs.value("13");
    // A login's circle rides on its own member row, or a row of its own.
    const auto circle = Circles.constFind(user);
    // Stays empty for a user without a circle, so appending it to a row adds nothing.
    const QByteArray members = circle != Circles.constEnd() ? "200|" + *circle + '|' : QByteArray();
    for (const SimMemberProfile &m : Members)
        if (m.user == user)
            rows << "13|" + m.user + "|201|" + m.user + "|202|" + (m.member.isEmpty() ? m.user : m.member) + "|205|" +
                        m.firstAccount + "|206|" + m.secondAccount + '|' + members;
    if (rows.isEmpty() && !members.isEmpty())
        rows << "13|" + user + "|201|" + user + "|202|" + user + '|' + members;
    return true;
}

// Ranks the chosen accounts by one balance and replies with the requested slice of their codes. On
// false the line was no sort command and lines is empty.
bool SimPositionBook::Sort(const QByteArray &line, const SimAccountBook &accounts, QList<QByteArray> &lines) const
{
    lines.clear();
    if (!line.startsWith("SORT|customsort|"))
        return false;
    const QHash<QByteArray, QByteArray> p = Pairs(line.split('|'), 2);
    const QByteArray user = p.value("13");
    const QByteArray tag = SortTag(p.value("11"));
    // Just "0" sorts from high to low; a missing tag 25 sorts upwards.
    const bool descending = p.value("25") == "0";
    const QByteArray member = p.value("0");
    // A named member comes first, then the user's circle, then the user alone; "***" counts as no
    // named member. If nothing was filled in, every account is ranked.
    QList<QByteArray> owners;
    if (!member.isEmpty() && member != "***")
        owners << member;
    else if (Circles.contains(user))
        owners = Circles.value(user).split(',');
    else if (!user.isEmpty())
        owners << user;
    struct Row {
        QByteArray code;
        double value;
    };
    QList<Row> rows;
    for (const SimAccount &a : accounts.Accounts) {
        if (!owners.isEmpty() && !owners.contains(a.user))
            continue;
        const QHash<QByteArray, QByteArray> balances = Pairs(a.balances.split('|'), 0);
        rows << Row{a.code, balances.value(tag).toDouble()};
    }
    // The stable sort keeps accounts with equal balances in book order, so slices fetched one
    // after another from unchanged data do not overlap or skip.
    std::stable_sort(rows.begin(), rows.end(), [descending](const Row &x, const Row &y) {
        return descending ? x.value > y.value : x.value < y.value;
    });
    // The start is held within the list. With 5 rows, a start of 3 and a count of 4 give the last
    // two; a missing count means all the rest, while a count of 0 gives none.
    const qsizetype first = qBound<qsizetype>(0, p.value("3").toLongLong(), rows.size());
    const qsizetype count = p.contains("4") ? qMax<qsizetype>(0, p.value("4").toLongLong()) : rows.size();
    QByteArray reply = "image|customsort_" + user + "|13|" + user + "|25|" + p.value("25") + "|0|" + p.value("0") +
                       "|11|" + p.value("11") + "|3|" + p.value("3") + "|4|" + p.value("4") + "|74|" + p.value("74") +
                       '|';
    // The codes take tags 200, 201 and so on from the start of the slice, so the tag shows the
    // place in this reply and not the overall rank.
    int tagNo = 200;
    for (qsizetype i = first; i < rows.size() && i < first + count; ++i)
        reply += QByteArray::number(tagNo++) + '|' + rows[i].code + '|';
    lines << reply;
    return true;
}

} // namespace brokersim
