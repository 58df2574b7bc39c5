#include "tests/support/brokersim/SimMonitorDemo.h"

#include "tests/support/brokersim/SimPairs.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace brokersim {

namespace {

QByteArray N(long long value)
{
    return QByteArray::number(value);
}

} // namespace

void AddMonitorDemo(SimTradingServer &server)
{
    // The login's circle of these three is the site script's ("members").
    const QByteArray members[] = {"DEMOMEM", "DEMOMEM2", "DEMOMEM3"};
    for (int m = 1; m <= 2; ++m) {
        const QByteArray user = members[m];
        const QByteArray trading = "DEMOM" + N(m + 1), hedge = "DEMOH" + N(m + 1);
        // Total clients (3330) counted below, once the clients are there.
        server.Positions.Members.append(
            {user, trading, hedge, "3330|0|3331|" + N(10 + m) + "|3332|" + N(m) + '|', ""});
        server.Groups.Groups.append({"AGRP_" + user + "_1", user, "ROLE.SENIORMEM",
                                     {{trading, user + " TRADING", 3, "1"}, {hedge, user + " HEDGE", 2, "1"}}});
    }
    // The member accounts' own figures (the member fund monitor's rows) and
    // the clients': in no margin group, each account's I.Margin is what its
    // positions tie up at the rates the feed publishes for "DEFAULT"
    // (00700 MRG_00700 50%; HSIZ6 MRG_HSI 15%, contract size 50), M.Margin
    // 80% of it, the trading limit BOD + P&L - I.Margin and the net equity
    // BOD + P&L. Each started the day with its BOD trading limit in cash
    // (BOD cash balance and cash balance), so that the NAV Account Info
    // shows (P&L + BOD cash balance) is the net equity the monitors show.
    // The clients vary by what they hold and made: some are over their
    // limit, most under it. Their charges (1502) are all their day's charges
    // (3310): none is frozen for a working order, as they have none.
    struct Held {
        QByteArray symbol;
        qint64 longQty = 0, shortQty = 0;
        long long longAverage = 0, shortAverage = 0;
    };
    const auto add = [&server](const QByteArray &code, const QByteArray &user, const QByteArray &name, int type,
                               long long bod, long long pnl, const QList<Held> &positions, const QByteArray &more) {
        long long marginCents = 0;
        for (const Held &h : positions) {
            const bool future = h.symbol == "HSIZ6";
            // In cents: rate (percent) x contract size x quantity x price.
            const long long perUnit = future ? 15 * 50 : 50;
            marginCents += perUnit * (h.longQty * h.longAverage + h.shortQty * h.shortAverage);
            server.Positions.Positions.append(
                {code, h.symbol,
                 "991|" + N(h.longQty) + "|990|" + N(h.shortQty) + "|16|" + N(h.longQty) + "|19|" + N(h.shortQty) +
                     "|479|0|480|0|1|" + N(h.longAverage) + "|2|" + N(h.shortAverage) + '|'});
        }
        const auto money = [](long long cents) { return QByteArray::number(double(cents) / 100, 'f', 2); };
        const long long maintenanceCents = (marginCents * 8 + 5) / 10;
        server.Accounts.Accounts.append(
            {code, user, name, type,
             "185|" + N(bod) + "|186|" + N(bod) + "|156|" + N(bod) + "|1503|" + N(bod + pnl) + "|607|" + N(pnl) +
                 "|155|" + money(bod * 100 + pnl * 100 - marginCents) + "|604|" + money(marginCents) + "|606|" +
                 money(maintenanceCents) + '|' + more,
             "", {}});
    };
    // The login AEDEMO is a member too (its own circle row names its trading
    // account AEDEMOT and hedge account AEDEMOH, SimPositionDemo.cpp): its
    // group tells the client which is which. The trading account is short
    // HSIZ6 and long 00700, the hedge account long HSIZ6.
    server.Groups.Groups.append({"AGRP_AEDEMO_1", "AEDEMO", "ROLE.SYNTHETICMEM",
                                 {{"AEDEMOT", "AEDEMO TRADING", 3, "1"}, {"AEDEMOH", "AEDEMO HEDGE", 2, "1"}}});
    add("AEDEMOT", "AEDEMO", "AEDEMO TRADING", 3, 3000000, 45000,
        {{"HSIZ6", 0, 6, 0, 20060}, {"00700", 2000, 0, 377, 0}}, "700|" + N(1000000) + '|');
    add("AEDEMOH", "AEDEMO", "AEDEMO HEDGE", 2, 1000000, -6500, {{"HSIZ6", 4, 0, 20020, 0}}, {});
    for (int m = 0; m < 3; ++m) {
        // A member's trading account is short HSIZ6, its hedge account long.
        add("DEMOM" + N(m + 1), members[m], members[m] + " TRADING", 3, 5000000 + 250000 * m, 120000 - 40000 * m,
            {{"HSIZ6", 0, 20 + 5 * m, 0, 20080}}, "700|" + N(3000000) + '|');
        add("DEMOH" + N(m + 1), members[m], members[m] + " HEDGE", 2, 2000000, -10000 + 7000 * m,
            {{"HSIZ6", 10 + m, 0, 20010, 0}}, {});
    }
    // The clients the members' own groups list beside their trading and
    // hedge accounts (DEMOMEM's three, SimAccountGroupBook.cpp) have figures
    // too: every other one holds 00700.
    int listed = 0;
    for (const SimAccountGroup &group : std::as_const(server.Groups.Groups)) {
        if (!std::count(std::begin(members), std::end(members), group.user))
            continue;
        for (const SimGroupAccount &client : group.accounts) {
            if (client.type != 0 || server.Accounts.Find(client.code))
                continue;
            const int k = ++listed;
            const long long pnl = 1800LL * k * (k % 2 ? 1 : -1);
            QList<Held> held;
            if (k % 2)
                held.append({"00700", 100 * k, 0, 372 + k, 0});
            add(client.code, group.user, client.name, 0, 40000 + 35000LL * k, pnl, held,
                "446|" + N(pnl / 2) + "|1502|" + N(5 * k) + "|3310|" + N(5 * k) + "|700|" + N(pnl > 0 ? pnl : 0) + '|');
        }
    }
    // 5,000 clients, each member's in its second group.
    QList<SimGroupAccount> groups[3];
    for (int i = 1; i <= 5000; ++i) {
        const QByteArray code = "CL" + QByteArray::number(i).rightJustified(4, '0');
        const int m = i % 3;
        groups[m].append({code, "CLIENT " + code, 0, ""});
        const long long bod = 20000 + (i * 7919LL) % 480000;
        const long long pnl = (i * 104729LL) % 60001 - 30000;
        QList<Held> held;
        if (i % 5 == 0)
            held.append({"00700", 100 * (i % 9 + 1), 0, 370 + i % 20, 0});
        if (i % 7 == 0)
            held.append({"HSIZ6", 0, i % 4 + 1, 0, 19900 + i % 300});
        add(code, members[m], "CLIENT " + code, 0, bod, pnl, held,
            "446|" + N(pnl / 2) + "|1502|" + N(i % 50) + "|3310|" + N(i % 50) + "|700|" + N(pnl > 0 ? pnl : 0) + '|');
    }
    for (int m = 0; m < 3; ++m)
        server.Groups.Groups.append({"AGRP_" + members[m] + "_2", members[m], "ROLE.SENIORMEM", groups[m]});
    // A member's statistics count the clients its groups list (the client
    // fund monitor shows them above those clients).
    for (SimMemberProfile &member : server.Positions.Members) {
        if (member.statistics.isEmpty())
            continue;
        qint64 clients = 0;
        for (const SimAccountGroup &group : std::as_const(server.Groups.Groups))
            if (group.user == member.user)
                for (const SimGroupAccount &account : group.accounts)
                    clients += account.type == 0 ? 1 : 0;
        member.statistics = WithPair(member.statistics, "3330", N(clients));
    }
    // Cut-loss failures of each member (states 2 cut-loss, 4 suspension, 5
    // unlock failed): a member trading account and some clients.
    server.Accounts.CutLossFailures.insert("DEMOMEM", {"10|DEMOM1|5|2|3|125000.5|33|09:45:10|",
                                                       "10|CL0003|5|4|3|18250.75|33|10:02:33|",
                                                       "10|CL0006|5|5|3|4321.125|33|10:05:48|"});
    server.Accounts.CutLossFailures.insert("DEMOMEM2", {"10|CL0001|5|2|3|9875.5|33|10:11:05|",
                                                        "10|CL0004|5|5|3|56000|33|10:12:40|"});
    server.Accounts.CutLossFailures.insert("DEMOMEM3", {"10|DEMOM3|5|4|3|310250.25|33|09:58:02|",
                                                        "10|CL0002|5|2|3|1234.567|33|10:20:15|"});
}

} // namespace brokersim
