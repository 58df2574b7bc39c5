#include "tests/support/brokersim/SimAccountBook.h"
#include "tests/support/brokersim/SimPairs.h"

#include <cmath>

namespace brokersim {

namespace {

// 陈大文 and 王晐 in GB18030; the last byte of 晐 is 0x7C.
const QByteArray kChanTaiMan("\xb3\xc2\xb4\xf3\xce\xc4");
const QByteArray kWongWithBar("\xcd\xf5\x95\x7c");

QByteArray DetailRow(const SimAccount &a)
{
    return "10|" + a.code + "|13|" + a.user + "|201|" + a.name + "|11|1|12|F|14|2|205|" + a.code +
           "|206|" + QByteArray::number(a.type) + "|207|G1|208|" + a.name + "|209|ORG-B|210|ORG-U|";
}

QByteArray UserAccountRow(const SimAccount &a)
{
    return "10|" + a.code + "|13|" + a.user + "|203|" + a.name + "|204|A|209|1000.5|210|200|211|3|212|50|213|25|214|1|" +
           "218|" + QByteArray::number(a.type) + "|215|HKD|216|S|219|P|";
}

} // namespace

SimAccountBook SimAccountBook::Demo()
{
    SimAccountBook book;
    book.Accounts = {
        // DEMO's figures stand as the site opens, before its script's fills
        // (which move them as any fill does), with the positions of
        // SimPositionDemo.cpp: I.Margin 488,612.00 is what they tie up at
        // the margins the feed publishes for DEMO's group VIP (00700 1,600 x 375.2 x 30% = 180,096;
        // 00005 400 x 46.1 x 40% = 7,376; HSIZ6 (1 x 20,000 + 1 x 20,150)
        // x 50 x 12% = 240,900; MHIZ6 2 x 20,080 x 10 x 15% = 60,240),
        // M.Margin 80% of it, and the trading limit
        // 2,000,000 (BOD) + 1,250.50 (P&L) - 488,612.00 = 1,512,638.50.
        {"DEMO", "DEMO", kChanTaiMan, 0,
         "607|1250.5|474|300|186|300|185|2000000|155|1512638.5|472|1512638.5|604|488612|606|390889.6|1502|48000|"
         "3320|0.12|3324|VIP|",
         "607|900|474|100|155|49000|455|SIM1|13|DEMO|",
         // Channels: none (routed "BANK"), "BOC", and "ABC", whose link the
         // bank's own pages serve. Tag 21 is the bank's name, which the bank
         // desk lists.
         {"20|HSBC|21|HSBC|452|004-123456-001|1450|HKD|75||",
          "20|BOC|21|BOC|452|012-654321-002|1450|USD|75|BOC|",
          "20|ABC|21|ABC|452|622848-0001|1450|ABC01|75|ABC|"}},
        // A second account of the demo user with a figure of every kind the
        // account information view formats. In no margin group, so its
        // positions of SimPositionDemo.cpp tie up at the rates the feed
        // publishes for "DEFAULT": 00700 1,500 x 375.50 x 50% = 281,625;
        // HSIZ6 (3 x 19,950 + 2 x 20,100) x 50 x 15% = 750,375; GCZ6 2 x
        // 2,050.50 x 100 x 10% = 41,010 (in the product's currency, as the
        // entry's bound reads it): I.Margin 1,073,010.00, M.Margin
        // 858,408.00, trading limit 1,150,000 - 1,234.50 - 1,073,010.00 =
        // 75,755.50; net equity 18,765.50 = P&L + BOD cash 20,000.
        {"ACC1", "DEMO", "ACCOUNT ONE", 0,
         "607|-1234.5|185|1150000|155|75755.5|186|20000|156|15000|604|1073010|606|858408|1503|18765.5|895|5000|"
         "894|1200|3310|12.5|1502|2.5|3320|0.8512|3321|1.1|446|-234.5|700|14000|",
         "", {}},
        // A master login (type 9) and its two sub-accounts (type 1, each a
        // login of its own too), none in a margin group. MASTER holds no
        // position: 244,800 (BOD) + 5,200 (P&L) = 250,000. SUB1's 500 00700
        // at 378.60 tie up 500 x 378.60 x 50% = 94,650: 153,850 + 800 -
        // 94,650 = 60,000. SUB2's short HSIZ6 at 20,040: 20,040 x 50 x 15% =
        // 150,300; 190,450 - 150 - 150,300 = 40,000.
        {"MASTER", "MASTER", "MASTER ACCOUNT", 9,
         "607|5200|474|0|185|244800|155|250000|604|0|606|0|1502|240000|3320|0.05|", "", {}},
        {"SUB1", "MASTER", "SUB ACCOUNT ONE", 1,
         "607|800|474|0|185|153850|155|60000|604|94650|606|75720|1502|58000|3320|0.1|", "", {}},
        {"SUB2", "MASTER", "SUB ACCOUNT TWO", 1,
         "607|-150|474|0|185|190450|155|40000|604|150300|606|120240|1502|39000|3320|0.2|", "", {}},
    };
    book.CutLossFailures.insert("DEMO", {"10|DEMO|5|2|3|1500.25|33|10:15:00|"});
    return book;
}

SimAccountBook SimAccountBook::Tests()
{
    SimAccountBook book;
    book.Accounts = {
        {"B1", "bob", kChanTaiMan, 0, "607|1200|474|300|155|40000|", "607|800|155|39000|455|SIM7|13|alice|",
         {"20|HSBC|21|" + kChanTaiMan + "|452|004-1|1450|HKD|75|1|", "20|BOC|21|" + kWongWithBar + "|452|012-2|1450|USD|75|0|"}},
        {"B2", "bob", kWongWithBar, 3, "607|10|156|5|1503|999|", "", {}},
        {"C1", "carol", "CAROL ONE", 0, "607|1|474|2|", "", {}},
        {"Z1", "zed", "ZED", 0, "607|7|", "", {}},
        {"alice", "alice", kWongWithBar, 3, "607|100|156|20|", "", {"20|HSBC|21|" + kChanTaiMan + "|452|004-9|1450|HKD|75|1|"}},
    };
    book.CutLossFailures.insert("bob", {"10|B1|5|2|3|1500.25|33|10:15:00|", "10|B2|5|x|3|y|33|10:16:00|"});
    return book;
}

namespace {

QByteArray Money(double value)
{
    return QByteArray::number(value, 'f', 2);
}

} // namespace

bool SimAccountBook::Move(const QByteArray &code, double realised, double marginTaken, QByteArray &changed)
{
    SimAccount *account = nullptr;
    for (SimAccount &a : Accounts)
        if (a.code == code)
            account = &a;
    if (!account)
        return false;
    QByteArray &b = account->balances;
    // In whole cents, so that the figures still add up after any number of
    // fills: TradeLimit moves by exactly what P&L and I.Margin move by, and
    // M.Margin by 80% of I.Margin's change (each rounded once).
    const auto cents = [&b](const QByteArray &tag) { return std::llround(PairText(b, tag).toDouble() * 100); };
    const auto add = [&b, &cents](const QByteArray &tag, long long delta) {
        const QByteArray value = Money(double(cents(tag) + delta) / 100);
        b = WithPair(b, tag, value);
        return tag + '|' + value + '|';
    };
    const long long r = std::llround(realised * 100), m = std::llround(marginTaken * 100);
    const long long margin = cents("604");
    const long long maintenance = std::llround((margin + m) * 0.8) - std::llround(margin * 0.8);
    // One after the other: the changed pairs (and any pair added) come in
    // this order whatever the compiler.
    changed = add("607", r);
    changed += add("604", m);
    changed += add("606", maintenance);
    changed += add("155", r - m);
    // 472 is the trading limit too; an image carrying both keeps them equal.
    if (!PairText(b, "472").isEmpty()) {
        b = WithPair(b, "472", PairText(b, "155"));
        changed += "472|" + PairText(b, "155") + '|';
    }
    if (!PairText(b, "1503").isEmpty())
        changed += add("1503", r);
    return true;
}

const SimAccount *SimAccountBook::Find(const QByteArray &code) const
{
    for (const SimAccount &a : Accounts)
        if (a.code == code)
            return &a;
    return nullptr;
}

bool SimAccountBook::Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                            QList<QByteArray> &rows) const
{
    rows.clear();
    if (name == "GetMoreAcctInfo") {
        if (const SimAccount *a = Find(pairs.value("10")))
            rows << DetailRow(*a);
    } else if (name == "LoadUserAccounts") {
        const QList<QByteArray> users = pairs.value("13").split(',');
        for (const QByteArray &user : users)
            for (const SimAccount &a : Accounts)
                if (a.user == user)
                    rows << UserAccountRow(a);
    } else if (name == "LoadAccountBankList") {
        if (const SimAccount *a = Find(pairs.value("10")))
            for (const QByteArray &bank : a->banks)
                rows << "10|" + a->code + '|' + bank;
    } else {
        return false;
    }
    return true;
}

QByteArray SimAccountBook::Image(const QByteArray &topic, const QByteArray &code, const QByteArray &pairs)
{
    return "image|" + topic + "|10|" + code + '|' + pairs;
}

QByteArray SimAccountBook::Update(const QByteArray &topic, const QByteArray &code, const QByteArray &pairs)
{
    return "update|" + topic + "|10|" + code + '|' + pairs;
}

bool SimAccountBook::Feed(const QByteArray &topic, QList<QByteArray> &lines) const
{
    lines.clear();
    if (topic.startsWith("ACCTSIM_")) {
        const SimAccount *a = Find(topic.mid(8));
        if (!a || a->simulated.isEmpty())
            return false;
        lines << Image(topic, a->code, a->simulated);
    } else if (topic.startsWith("ACCT_")) {
        const SimAccount *a = Find(topic.mid(5));
        if (!a)
            return false;
        lines << Image(topic, a->code, a->balances);
    } else if (topic.startsWith("cutlossfail_")) {
        const auto it = CutLossFailures.constFind(topic.mid(12));
        if (it == CutLossFailures.constEnd())
            return false;
        for (const QByteArray &row : *it)
            lines << "image|" + topic + '|' + row;
    } else {
        return false;
    }
    return true;
}

} // namespace brokersim
