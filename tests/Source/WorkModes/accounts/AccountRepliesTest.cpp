// What the account models read out of the account replies and images: the
// names between their tags, the bank rows and the balance images.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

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
// received; on a double-byte system a trail byte 0x7C stays in its name.
TEST(AccountReplies, BankRows)
{
    struct Case {
        int codePage;
        QByteArray line;
        const char *account, *code, *tag452;
        QByteArray name;
    };
    const Case cases[] = {
        {54936, "image|1/2|457|LoadAccountBankList|10|A1|20| BOC |21|" + kWongWithBar + "|452|012|1450|USD|75|0|", "A1",
         "BOC", "012", kWongWithBar},
        {0, "image|1/2|457|LoadAccountBankList|10|A1|20|HSBC|21|  PLAIN  |452|004|", "A1", "HSBC", "004", "PLAIN"},
        {0, "image|1/2|10|A1|x|y|20|B|", "A1", "B", "", ""},
        {0, "image|", "", "", "", ""},
    };
    for (const Case &c : cases) {
        platform::SetSystemCodePage(c.codePage);
        const BankRow row = ParseBankRow(c.line);
        EXPECT_EQ(row.account, c.account) << c.line.toStdString();
        EXPECT_EQ(row.code, c.code) << c.line.toStdString();
        EXPECT_EQ(row.tag452, c.tag452) << c.line.toStdString();
        EXPECT_EQ(row.name, c.name) << c.line.toStdString();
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
