#include "tests/support/brokersim/SimPositionBook.h"

#include <algorithm>

namespace brokersim {

namespace {

// The balance tag each sort code orders by.
QByteArray SortTag(const QByteArray &code)
{
    static const QHash<QByteArray, QByteArray> tags{
        {"1", "1503"}, {"2", "185"}, {"3", "607"}, {"4", "5017"}, {"5", "155"}};
    return tags.value(code);
}

QHash<QByteArray, QByteArray> Pairs(const QList<QByteArray> &parts, qsizetype from)
{
    QHash<QByteArray, QByteArray> out;
    for (qsizetype i = from; i + 1 < parts.size(); i += 2)
        out.insert(parts[i], parts[i + 1]);
    return out;
}

} // namespace

QByteArray SimPositionBook::Image(const SimPosition &position)
{
    return "image|ACCTPOS_" + position.account + "|10|" + position.account + "|21|" + position.symbol + '|' +
           position.values;
}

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
    line = Move(account, symbol, order.value("11") == "0", quantity);
    return true;
}

bool SimPositionBook::Trade(const QHash<QByteArray, QByteArray> &trade, int openClose, QByteArray &line)
{
    bool ok = false;
    const QByteArray account = trade.value("10");
    const QByteArray symbol = trade.value("0");
    const qint64 quantity = trade.value("4").toLongLong(&ok);
    if (account.isEmpty() || symbol.isEmpty() || !ok || quantity <= 0)
        return false;
    const bool buy = trade.value("11") == "0";
    if (openClose == 2) {
        // A close takes from the other side, never below nothing.
        line = Shift(account, symbol, buy ? "19" : "16", -quantity);
        return true;
    }
    // An opening fill (or one without an instruction) adds to its side and
    // to what that side opened today.
    Move(account, symbol, buy, quantity);
    line = Shift(account, symbol, buy ? "479" : "480", quantity);
    return true;
}

QByteArray SimPositionBook::Move(const QByteArray &account, const QByteArray &symbol, bool buy, qint64 quantity)
{
    return Shift(account, symbol, buy ? "16" : "19", quantity);
}

QByteArray SimPositionBook::Shift(const QByteArray &account, const QByteArray &symbol, const QByteArray &tag,
                                  qint64 delta)
{
    auto it = std::find_if(Positions.begin(), Positions.end(),
                           [&](const SimPosition &p) { return p.account == account && p.symbol == symbol; });
    if (it == Positions.end())
        it = Positions.insert(Positions.end(), SimPosition{account, symbol, "16|0|19|0|"});
    QList<QByteArray> parts = it->values.split('|');
    bool found = false;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (parts[i] == tag) {
            parts[i + 1] = QByteArray::number(std::max<qint64>(0, parts[i + 1].toLongLong() + delta));
            found = true;
        }
    it->values = parts.join('|');
    if (!found)
        it->values += tag + '|' + QByteArray::number(std::max<qint64>(0, delta)) + '|';
    return "update" + Image(*it).mid(5);
}

bool SimPositionBook::Feed(const QByteArray &topic, QList<QByteArray> &lines) const
{
    lines.clear();
    if (topic.startsWith("ACCTPOS_")) {
        const QByteArray account = topic.mid(8);
        for (const SimPosition &p : Positions)
            if (p.account == account)
                lines << Image(p);
        if (lines.isEmpty())
            lines << "image|" + topic + "|10|" + account + '|';
        return true;
    }
    if (topic.startsWith("STATISTIC_")) {
        const QByteArray user = topic.mid(10);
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
    const QByteArray members = circle != Circles.constEnd() ? "200|" + *circle + '|' : QByteArray();
    for (const SimMemberProfile &m : Members)
        if (m.user == user)
            rows << "13|" + m.user + "|201|" + m.user + "|202|" + (m.member.isEmpty() ? m.user : m.member) + "|205|" +
                        m.firstAccount + "|206|" + m.secondAccount + '|' + members;
    if (rows.isEmpty() && !members.isEmpty())
        rows << "13|" + user + "|201|" + user + "|202|" + user + '|' + members;
    return true;
}

bool SimPositionBook::Sort(const QByteArray &line, const SimAccountBook &accounts, QList<QByteArray> &lines) const
{
    lines.clear();
    if (!line.startsWith("SORT|customsort|"))
        return false;
    const QHash<QByteArray, QByteArray> p = Pairs(line.split('|'), 2);
    const QByteArray user = p.value("13");
    const QByteArray tag = SortTag(p.value("11"));
    const bool descending = p.value("25") == "0";
    const QByteArray member = p.value("0");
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
    std::stable_sort(rows.begin(), rows.end(), [descending](const Row &x, const Row &y) {
        return descending ? x.value > y.value : x.value < y.value;
    });
    const qsizetype first = qBound<qsizetype>(0, p.value("3").toLongLong(), rows.size());
    const qsizetype count = p.contains("4") ? qMax<qsizetype>(0, p.value("4").toLongLong()) : rows.size();
    QByteArray reply = "image|customsort_" + user + "|13|" + user + "|25|" + p.value("25") + "|0|" + p.value("0") +
                       "|11|" + p.value("11") + "|3|" + p.value("3") + "|4|" + p.value("4") + "|74|" + p.value("74") +
                       '|';
    int tagNo = 200;
    for (qsizetype i = first; i < rows.size() && i < first + count; ++i)
        reply += QByteArray::number(tagNo++) + '|' + rows[i].code + '|';
    lines << reply;
    return true;
}

} // namespace brokersim
