// Cash instructions, the bank balance query and the manual trades of
// combined orders: the question a cash line asks, the lines that go out and
// what the simulated trading server answers.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TexchOrder.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// Sets one key of the Preference section. A key that IsDeploymentOnly reports is changed on the
// loaded section through SetValues, the others go through StoreIniValue. The config manager is one
// shared instance, so a value set here outlives the calling test; that is why tests that turn the
// settlement confirmation on put it back to N at their end.
void StorePreference(const char *key, const QString &value)
{
    // The trading-password switch is the installation's: the test puts it in memory.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (TUserConfigMgr::IsDeploymentOnly(QStringLiteral("Preference"), QString::fromLatin1(key)))
        config->GetSections(QStringLiteral("Preference"))->SetValues(QString::fromLatin1(key), value);
    else
        config->StoreIniValue(QStringLiteral("Preference"), QString::fromLatin1(key), value);
}

struct Question {
    QString text;
    int kind = -2;
};

// Records the order questions and answers `answer`.
struct Asked {
    QList<Question> questions;
    int answer = platform::mrYes;
    explicit Asked(TOrderActionControl &control)
    {
        // The handler captures this, so the Asked must outlive each call that may ask. The answer
        // is read when the question comes, not at construction, which lets a test change it
        // afterwards.
        control.OnOrderMsgDlg.Set(this, [this](const QString &text, platform::MsgDlgType, int, int kind, bool) {
            questions << Question{text, kind};
            return answer;
        });
    }
};

// After the command name come tag and value pairs: 3 carries the amount 1234.5, 10 the account
// AC1, 23 the currency. Pair 11 is the side: 0 here for a withdrawal, 1 in the deposit line of the
// table below.
const char *kWithdrawal = "depositcash|0|CNY|3|1234.5|4|1|10|AC1|11|0|13|alice|20|MFTS|23|CNY|";

} // namespace

TEST(CashInstruction, AsksWithTheAmountGroupedAndTheKindOfTheSide)
{
    // The expected kind follows the side: 4 for the withdrawals, 3 for the deposit. In the last
    // row nothing is asked, so kind and account are not compared, and its answer is No on purpose:
    // the line must go out without the answer being consulted.
    struct Case {
        const char *name;
        int mode;
        const char *preference;
        const char *tradingPassword;
        const char *line;
        int answer;
        bool asked;
        int kind;
        bool sent;
        const char *account; // as the question shows it
    } cases[] = {
        {"withdrawal confirmed", cmAEMode, "Y", "", kWithdrawal, platform::mrYes, true, 4, true, "AC1"},
        {"withdrawal declined", cmAEMode, "Y", "", kWithdrawal, platform::mrNo, true, 4, false, "AC1"},
        // The trading password is an i-Mode setting; an account of a type
        // other than 0 is shown by its user.
        {"deposit under the trading password", cmIMode, "N", "Y",
         "depositcash|0|CNY|3|50|4|1|10|AC2|11|1|13|alice|23|CNY|", platform::mrOk, true, 3, true, "carol"},
        {"both settings off", cmAEMode, "N", "", kWithdrawal, platform::mrNo, false, 0, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StorePreference("ConfirmationSettlementOrd", QString::fromLatin1(c.preference));
        Control ctl(c.mode, {{"EnableTradingPwd", c.tradingPassword}});
        // Set in each case, but only the deposit row names AC2. It is therefore the one row that
        // shows the user, carol, where the others show the account number itself.
        ctl.login.accounts.GetAccountInfo("AC2")->AcctType = 1;
        Asked asked(ctl.control);
        asked.answer = c.answer;
        EXPECT_EQ(ctl.control.AddCashInOutOrder(nullptr, QString::fromLatin1(c.line)), c.sent);
        // An ASSERT, because the checks below index the first question and would run past an empty
        // list.
        ASSERT_EQ(asked.questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(asked.questions[0].kind, c.kind);
            EXPECT_TRUE(asked.questions[0].text.startsWith(QStringLiteral("Place this instruction?\r\nAccount: %1\r\n"
                                                                          "Currency: CNY\r\n")
                                                               .arg(c.account)))
                << asked.questions[0].text;
        }
        // The return value and the sender have to agree: a declined withdrawal returns false and
        // leaves the list empty.
        EXPECT_EQ(ctl.sent.size(), c.sent ? 1 : 0);
    }
    StorePreference("ConfirmationSettlementOrd", "N");
}

TEST(CashInstruction, TheAmountIsWrittenWithThousandsAndUpToThreeDecimals)
{
    StorePreference("ConfirmationSettlementOrd", "Y");
    Control ctl(cmDBMode);
    Asked asked(ctl.control);
    ctl.control.AddCashInOutOrder(nullptr, QString::fromLatin1(kWithdrawal));
    ASSERT_EQ(asked.questions.size(), 1);
    // 1234.5 must come out as 1,234.5, with no zeros padded behind the 5. Matching the end of the
    // text also pins the amount as the last line of this question.
    EXPECT_TRUE(asked.questions[0].text.endsWith("Amount: 1,234.5\r\n")) << asked.questions[0].text;
    // An account the model does not know is shown as it is.
    ctl.control.AddCashInOutOrder(nullptr, "depositcash|0|CNY|3|7|4|1|10|ZZ9|11|1|23|HKD|");
    ASSERT_EQ(asked.questions.size(), 2);
    EXPECT_TRUE(asked.questions[1].text.contains("Account: ZZ9\r\nCurrency: HKD\r\nAmount: 7\r\n"));
    StorePreference("ConfirmationSettlementOrd", "N");
}

TEST(CashInstruction, WithoutASendRouteNothingIsAskedOrSent)
{
    StorePreference("ConfirmationSettlementOrd", "Y");
    Control ctl(cmIMode);
    Asked asked(ctl.control);
    // Takes away the sender that the Control registered under its own address. From here on the
    // three calls below have no route and must return false.
    ctl.control.OnSendMessage.Clear(&ctl);
    EXPECT_FALSE(ctl.control.AddCashInOutOrder(nullptr, QString::fromLatin1(kWithdrawal)));
    EXPECT_FALSE(ctl.control.CheckBankBalance(nullptr, "QueryBankBal|13|alice|10|AC1|"));
    // The preference is on, so an empty list shows that the missing route stops the instruction
    // before the user is asked about it.
    EXPECT_TRUE(asked.questions.isEmpty());
    EXPECT_FALSE(ctl.control.SettleCashWarning(nullptr, false));
    StorePreference("ConfirmationSettlementOrd", "N");
}

// The bank view clears what the user typed on true: a line the sender did
// not write must not count as placed.
TEST(CashInstruction, ALineTheSenderDidNotWriteIsNotReportedPlaced)
{
    StorePreference("ConfirmationSettlementOrd", "N");
    Control ctl(cmAEMode);
    // The sender still records the line but reports it as not written. Hence one line in sent
    // together with a false result.
    ctl.accept = false;
    EXPECT_FALSE(ctl.control.AddCashInOutOrder(nullptr, QString::fromLatin1(kWithdrawal)));
    EXPECT_EQ(ctl.sent.size(), 1);
}

TEST(BankBalance, GoesStraightToTheTradingServerWithThePasswordMaskedInTheLog)
{
    // Created before the control, so that lines logged during its setup are captured as well.
    testsupport::LogCapture log;
    Control ctl(cmDBMode);
    // The query keeps its pairs in their order; BANK| is put in front and the password pair 510 at
    // the end. An account or reference is thus found under the same tag as in the caller's text.
    EXPECT_TRUE(ctl.control.CheckBankBalance(nullptr, "QueryBankBal|13|alice|23|CNY|10|AC1|74|R1|"));
    ASSERT_EQ(ctl.sent.size(), 1);
    // Never through the order route: no session id, no "ORD|", whatever the mode.
    EXPECT_EQ(ctl.sent[0].line, "BANK|QueryBankBal|13|alice|23|CNY|10|AC1|74|R1|510|pw1|");
    // The key is the user alice and not the account AC1, although the line is marked as going by
    // account.
    EXPECT_EQ(ctl.sent[0].key, "alice");
    EXPECT_TRUE(ctl.sent[0].isAccountKey);
    EXPECT_EQ(ctl.sent[0].target, 3);
    // Both checks are needed: the password would also be absent if nothing had been logged, so the
    // next one proves that the query did reach the log.
    EXPECT_FALSE(log.Lines().join('\n').contains("pw1"));
    EXPECT_TRUE(log.Contains("Bank balance query: BANK|QueryBankBal|"));
}

TEST(ManualTrade, TheExchangeOrderBecomesADirectTradeLine)
{
    Control ctl(cmIMode);
    TexchOrder sub;
    sub.OrderNo = "SUB000007";
    sub.Exch = "HKEX";
    sub.Side = 1;
    sub.Symbol = "00005";
    sub.Account = "AC1";
    sub.Quantity = 400;
    sub.Price = 45.5;
    sub.CounterParty = "B123";
    EXPECT_TRUE(ctl.control.MFTSAmendExchOrder(nullptr, &sub));
    ASSERT_EQ(ctl.sent.size(), 1);
    // The order number goes under 7, the counterparty under 45, and the price 45.5 is written with
    // nine decimals. The user, session and password pairs are not in the order.
    EXPECT_EQ(ctl.sent[0].line, "ORD|direct|HKEX|addtrade|7|SUB000007|11|1|0|00005|10|AC1|13|alice|4|400|3|45.500000000|"
                                "45|B123|191|S1|510|pw1|");
    // An exchange that would split the line sends nothing, and is still true.
    sub.Exch = "HK|EX";
    // A value holding the separator would shift the fields behind it. The count of 1 checked next
    // is still the line of the first call.
    EXPECT_TRUE(ctl.control.MFTSAmendExchOrder(nullptr, &sub));
    EXPECT_EQ(ctl.sent.size(), 1);
}

// The simulated trading server answers each of these lines.
TEST(CashAndBankAtSim, EachLineGetsItsAnswer)
{
    // The simulated server works on this line server by reference, so it is declared first and
    // destroyed last.
    testsupport::LineServer server;
    brokersim::SimTradingServer sim{server};
    sim.BankBalances.insert("AC1", "8800.25");
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    QList<QByteArray> replies;
    // One signal can bring several lines or only part of one. The loop takes the complete lines
    // and leaves a partial one in the socket's buffer until more arrives.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        while (socket.canReadLine())
            replies << socket.readLine().trimmed();
    });

    Control ctl(cmIMode);
    // The control hands over lines without a line end, so CR LF is added here for the server to
    // split them.
    ctl.control.OnSendMessage.Set(&socket, [&](const QByteArray &line, const QString &, bool, int) {
        socket.write(line + "\r\n");
        return true;
    });
    ctl.control.CheckBankBalance(nullptr, "QueryBankBal|13|alice|23|CNY|452|6222|10|AC1|74|R7|");
    // Answers Yes by default, so the withdrawal goes out whether or not the confirmation
    // preference is on.
    Asked asked(ctl.control);
    EXPECT_TRUE(ctl.control.AddCashInOutOrder(nullptr, QString::fromLatin1(kWithdrawal)));
    TexchOrder sub;
    sub.OrderNo = "SUB1";
    sub.Exch = "HKEX";
    sub.Symbol = "00005";
    sub.Account = "AC1";
    sub.Quantity = 100;
    sub.Side = 0;
    ctl.control.MFTSAmendExchOrder(nullptr, &sub);
    // Three commands were written and each draws one reply. The checks below index the replies in
    // the order of the commands, so they wait for the third.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return replies.size() >= 3; })) << replies.join("\n").toStdString();
    // The query's own pairs 10, 74, 452 and 6222 come back, followed by the balance stored above
    // for AC1 under 156.
    EXPECT_EQ(replies[0], "update|BANKINFO_AC1|10|AC1|74|R7|452|6222|156|8800.25|");
    EXPECT_TRUE(replies[1].startsWith("image|ORD_alice|6|SIM")) << replies[1].toStdString();
    // Completed, with the instruction's own tags.
    EXPECT_TRUE(replies[1].contains("|3|1234.5|") && replies[1].contains("|5|3|") && replies[1].contains("|23|CNY|"))
        << replies[1].toStdString();
    EXPECT_TRUE(replies[2].startsWith("image|TRADE_HKEX|8|MTR000001|7|SUB1|")) << replies[2].toStdString();
    EXPECT_EQ(sim.Commands().size(), 3);
}
