// What the account models read out of the account replies and images: the
// names between their tags, the bank rows and the balance images.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace accountreplies;

namespace {

const QByteArray kWongWithBar("\xcd\xf5\x95\x7c");

TAttrObject Image(const QByteArray &pairs)
{
    TAttrObject a;
    a.processCommand("image|ACCT_A1|10|A1|" + pairs);
    return a;
}

} // namespace

TEST(AccountReplies, NamesAreCutBetweenTheirTags)
{
    struct Case {
        QByteArray line;
        bool found;
        QByteArray name;
    };
    const Case cases[] = {
        {"image|1|201|" + kWongWithBar + "|11|1|", true, kWongWithBar},
        {"image|1|201|  padded  |11|1|", true, "padded"},
        {"image|1|201||11|", true, ""},
        {"image|1|11|1|201|late|", false, ""},
        {"image|1|201|no close|", false, ""},
        {"image|1|2011|x|11|", false, ""},
    };
    for (const Case &c : cases) {
        QByteArray name;
        EXPECT_EQ(CutBetween(c.line, "|201|", "|11|", name), c.found) << c.line.toStdString();
        EXPECT_EQ(name, c.found ? c.name : QByteArray()) << c.line.toStdString();
    }
}

// Without a numeric 1503 the net equity is 607 + 474, whose field 156 also
// fills; a numeric 1503 stands as sent.
TEST(AccountReplies, TheNetEquityOfABalanceImage)
{
    struct Case {
        QByteArray pairs;
        double equity;
    };
    const Case cases[] = {
        {"607|100|474|20|", 120},  {"607|100|156|25|", 125},     {"607|100|474|20|1503|7.5|", 7.5},
        {"607|100|474|20|1503|x|", 120}, {"607|100|474|20|1503||", 120}, {"474|-3|", -3},
        {"1503|0|607|9|", 0},
    };
    TAEAccountModel model;
    for (const Case &c : cases) {
        TAccount account;
        ApplyBalanceImage(model, Image(c.pairs), account);
        EXPECT_DOUBLE_EQ(account.Amount19, c.equity) << c.pairs.toStdString();
    }
}

// A bank row: the first two tokens skipped, values trimmed, the name kept as
// received. A trail byte 0x7C stays in its name, and the pairs after it
// keep their values, whatever the system code page; a value "21" before
// the name is no name.
TEST(AccountReplies, BankRows)
{
    struct Case {
        int codePage;
        QByteArray line;
        const char *account, *code, *tag452, *tag1450, *tag75;
        QByteArray name;
    };
    const QByteArray wong = "image|1/2|457|LoadAccountBankList|10|A1|20| BOC |21|" + kWongWithBar +
                            "|452|012|1450|USD|75|0|";
    const Case cases[] = {
        {54936, wong, "A1", "BOC", "012", "USD", "0", kWongWithBar},
        {0, wong, "A1", "BOC", "012", "USD", "0", kWongWithBar},
        {0, "image|1/2|10|21|20|HSBC|21| " + kWongWithBar + "  |452|004|75|1|", "21", "HSBC", "004", "", "1",
         kWongWithBar},
        {0, "image|1/2|457|LoadAccountBankList|10|A1|20|HSBC|21|  PLAIN  |452|004|", "A1", "HSBC", "004", "", "",
         "PLAIN"},
        {0, "image|1/2|10|A1|20|B|21||452|9|", "A1", "B", "9", "", "", ""},
        // Without the bank account after it the name is the value split
        // at "|".
        {0, "image|1/2|10|A1|20|B|21| LAST |", "A1", "B", "", "", "", "LAST"},
        {0, "image|1/2|10|A1|x|y|20|B|", "A1", "B", "", "", "", ""},
        {0, "image|", "", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " on code page " + std::to_string(c.codePage));
        platform::SetSystemCodePage(c.codePage);
        const BankRow row = ParseBankRow(c.line);
        EXPECT_EQ(row.account, c.account);
        EXPECT_EQ(row.code, c.code);
        EXPECT_EQ(row.tag452, c.tag452);
        EXPECT_EQ(row.tag1450, c.tag1450);
        EXPECT_EQ(row.tag75, c.tag75);
        EXPECT_EQ(row.name, c.name);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    TBankInfo bank;
    BankRow row;
    row.code = "BOC";
    row.name = kWongWithBar + "  ";
    FillBank(bank, row);
    EXPECT_EQ(bank.BankID, "BOC");
    EXPECT_EQ(bank.BankName, QString::fromUtf8("王晐"));
}

namespace {

// Every field a balance line may fill, as text, for comparing two accounts.
QStringList Fields(const TAccount &a)
{
    QStringList out;
    for (double v : {a.Amount1, a.Amount2, a.Amount3, a.Amount4, a.Amount6, a.Amount7, a.Amount8, a.Amount9,
                     a.Amount10, a.Amount15, a.Amount16, a.Amount17, a.Amount18, a.Amount19, a.Amount21, a.Amount22,
                     a.Amount23, a.Amount700})
        out << QString::number(v, 'g', 17);
    out << a.Text3324 << a.DeviceStatus;
    return out;
}

// The attribute object as the trading-server client hands it over: tag 10
// from the key where the line leaves it empty.
TAttrObject Keyed(const QByteArray &line, const QString &keyAccount)
{
    TAttrObject a;
    a.processCommand(line);
    if (a.getValue(10).isEmpty() && !keyAccount.isEmpty())
        a.setValue(10, keyAccount);
    return a;
}

} // namespace

// A balance line read straight from its bytes stores what its attribute
// object stores, on a system of either code page: where two tags fill one
// field the later tag text wins (471 over 185, whichever comes first on the
// line, unless its value is no number), values that are no numbers leave
// their fields, a device's tag sets its status, 1503 or 607 + 474 the net
// equity. Lines the bytes cannot stand for (an id named twice, an id that
// is not plain, another command, a double-byte lead byte on a double-byte
// system) are refused, and their attributes give the same result.
TEST(AccountReplies, BalanceLinesStoreWhatTheirAttributesStore)
{
    struct Case {
        QByteArray line;
        bool direct; // read straight from the bytes
    };
    const Case cases[] = {
        {"image|ACCT_A1|10|A1|185|1.5|607|100|474|20|", true},
        {"image|ACCT_A1|471|7|185|1.5|", true},
        {"image|ACCT_A1|185|1.5|471|7|", true},
        {"image|ACCT_A1|471|x|185|1.5|156|-3|", true},
        {"image|ACCT_A1|474|2|156|-3|1503|9.25|", true},
        {"image|ACCT_A1|1503|abc|607|5|", true},
        {"image|ACCT_A1|3324|note|3001|Web:1|700| 12 |894|1e3|", true},
        {"update|ACCT_A1|10||606|-.5|605|2.|", true},
        {"image|ACCT_A1|185|1|4100|5|4100|6|", false},
        {"image|ACCT_A1|185|1|185|x|", false},
        {"image|ACCT_A1|0185|4|", false},
        {"image|ACCT_A1|185|4|3321", true},
        {"default|ACCT_A1|185|4|", false},
        {"close|ACCT_A1|185|4|", false},
        {"image|ACCT_A1|", true},
        {"image|ACCT_A1|3324|\xcd\xf5|185|3|", true},
        // Runs of digits around the lengths read one at a time and eight at
        // a time: tags and decimals of 1 to 16 digits.
        {"image|ACCT_A1|185|1.2|155|1.23|186|1.234|156|1.2345|604|1.23456|606|0.12345678|", true},
        {"image|ACCT_A1|605|12.123456789|607|123456789.5|446|1.1234567890123|894|-0.0001|", true},
        {"image|ACCT_A1|895|1234567890123456|3310|12345678901.2345|1502|0.|", true},
        {"image|ACCT_A1|1234|5|12345|6|123456789|7|3320|8|", true},
        {"image|ACCT_A1|3321|1.2345x|3322|12345|", true},
    };
    for (const int codePage : {platform::CP_SINGLEBYTE, 54936}) {
        platform::SetSystemCodePage(codePage);
        TAEAccountModel model;
        TAccountModel::SetInstance(&model);
        model.processAcctDeviceMsg(nullptr, "3001:Web,3002:SMS");
        for (const Case &c : cases) {
            const std::string what = c.line.toStdString() + " cp " + std::to_string(codePage);
            TAccount fromAttributes, fromBytes;
            for (TAccount *a : {&fromAttributes, &fromBytes}) {
                a->Amount1 = 11;
                a->Amount9 = 99;
                a->DeviceStatus = QStringList{"Web:0", "SMS:0"};
            }
            ApplyBalanceImage(model, Keyed(c.line, "A1"), fromAttributes);
            BalanceLine line;
            const bool direct = line.Read(c.line);
            const bool expected = c.direct && !(codePage != 0 && c.line.contains('\xcd'));
            EXPECT_EQ(direct, expected) << what;
            if (direct)
                line.Apply(model, fromBytes, "A1");
            else
                ApplyBalanceImage(model, Keyed(c.line, "A1"), fromBytes);
            EXPECT_EQ(Fields(fromBytes), Fields(fromAttributes)) << what;
        }
        TAccountModel::SetInstance(nullptr);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}
