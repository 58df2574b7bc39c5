#include "tests/support/brokersim/SimMonitorDemo.h"

#include "tests/support/brokersim/SimTradingServer.h"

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
        server.Positions.Members.append(
            {user, trading, hedge, "3330|" + N(1500 + 300 * m) + "|3331|" + N(10 + m) + "|3332|" + N(m) + '|', ""});
        server.Groups.Groups.append({"AGRP_" + user + "_1", user, "ROLE.SENIORMEM",
                                     {{trading, user + " TRADING", 3, "1"}, {hedge, user + " HEDGE", 2, "1"}}});
    }
    // The member accounts' own figures: the member fund monitor's rows.
    for (int m = 0; m < 3; ++m) {
        const QByteArray trading = "DEMOM" + N(m + 1), hedge = "DEMOH" + N(m + 1);
        server.Accounts.Accounts.append({trading, members[m], members[m] + " TRADING", 3,
                                         "185|" + N(5000000 + 250000 * m) + "|1503|" + N(5120000 + 90000 * m) +
                                             "|155|" + N(8000000) + "|607|" + N(120000 - 40000 * m) + "|700|" +
                                             N(3000000) + '|',
                                         "", {}});
        server.Accounts.Accounts.append({hedge, members[m], members[m] + " HEDGE", 2,
                                         "185|" + N(1000000) + "|1503|" + N(990000 + 15000 * m) + "|607|" +
                                             N(-10000 + 7000 * m) + '|',
                                         "", {}});
        server.Positions.Positions.append({trading, "HSIZ6", "991|0|990|" + N(20 + 5 * m) + "|16|0|19|" +
                                                                 N(20 + 5 * m) + "|479|0|480|0|1|0|2|20080|"});
        server.Positions.Positions.append({hedge, "HSIZ6", "991|" + N(10 + m) + "|990|0|16|" + N(10 + m) +
                                                               "|19|0|479|0|480|0|1|20010|2|0|"});
    }
    // 5,000 clients, each member's in its second group.
    QList<SimGroupAccount> groups[3];
    for (int i = 1; i <= 5000; ++i) {
        const QByteArray code = "CL" + QByteArray::number(i).rightJustified(4, '0');
        const int m = i % 3;
        groups[m].append({code, "CLIENT " + code, 0, ""});
        const long long bod = 20000 + (i * 7919LL) % 480000;
        const long long equity = bod + ((i * 104729LL) % 60001) - 30000;
        server.Accounts.Accounts.append({code, members[m], "CLIENT " + code, 0,
                                         "185|" + N(bod) + "|1503|" + N(equity) + "|607|" + N(equity - bod) +
                                             "|155|" + N(bod * 2) + "|604|" + N(bod / 10) + "|606|" + N(bod / 14) +
                                             "|446|" + N((equity - bod) / 2) + "|1502|" + N(i % 50) + "|700|" +
                                             N(equity > bod ? equity - bod : 0) + '|',
                                         "", {}});
        if (i % 5 == 0)
            server.Positions.Positions.append(
                {code, "00700", "991|" + N(100 * (i % 9 + 1)) + "|990|0|16|" + N(100 * (i % 9 + 1)) +
                                    "|19|0|479|0|480|0|1|" + N(370 + i % 20) + "|2|0|"});
        if (i % 7 == 0)
            server.Positions.Positions.append(
                {code, "HSIZ6", "991|0|990|" + N(i % 4 + 1) + "|16|0|19|" + N(i % 4 + 1) + "|479|0|480|0|1|0|2|" +
                                    N(19900 + i % 300) + '|'});
    }
    for (int m = 0; m < 3; ++m)
        server.Groups.Groups.append({"AGRP_" + members[m] + "_2", members[m], "ROLE.SENIORMEM", groups[m]});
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
