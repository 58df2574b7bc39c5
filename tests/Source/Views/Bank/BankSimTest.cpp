// The bank desk at the simulated trading server, through the program's
// whole order path (order action control, message sender, line link,
// trading-server client): the lines of the four actions and of the balance
// query as the server reads them, and the balance the server answers shown
// in the view.
#include "Source/Links/TServerLineLink.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TRv7BankInfoFrame.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/Bank/BankSite.h"
#include "tests/Source/WorkModes/support/TradingSite.h"

#include "ui_TRv7BankInfoFrame.h"

#include <gtest/gtest.h>

namespace {

using testsupport::WaitUntil;

[[maybe_unused]] ::testing::Environment *const g_bankSimConfig =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nLanguage=1\n"));

// The whole order path in one object, for one test at a time: it puts its accounts, line link and
// action control in as the program's shared instances and takes them out again when it ends. The
// responder and the callback hold its address, so it must not be copied or moved.
struct World {
    workmodetest::Site site;
    banktest::BankAccounts accounts;
    TMsgSenderControl sender;
    std::unique_ptr<TOrderActionControl> control;
    QStringList boxes;
    banktest::Questions questions;
    // Each message box is noted and answered with OK, so an unexpected one cannot hold up the
    // test; it shows up later in boxes.
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    }};

    World()
    {
        site.session.Password = "pw1";
        // The table is keyed by the right in upper case, while the record keeps the spelling as
        // written.
        for (const char *right : {"OEBank", "OEAdjustCash"})
            site.session.EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                                std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
        // Three decimals, so that the view's cut to "8,800.25" can be told from rounding.
        site.sim.BankBalances.insert("alice", "8800.256");
        TRv7ConnectionManager::GetInstance()->AddTolvId("CL1", true, "I1");
        accounts.Add("alice");
        accounts.Add("CL1");
        accounts.Banks.insert("alice", banktest::TwoBanks());
        TAccountModel::SetInstance(&accounts);
        TServerLineLink::Install();
        control = std::make_unique<TOrderActionControl>();
        sender.SetLinkState(control.get());
        // Joins the two halves of the path: a line the action control lets go is handed to the
        // sender, and the sender's result goes back to the control.
        control->OnSendMessage.Set(this, [this](const QByteArray &line, const QString &key, bool isAccount, int target) {
            return sender.HandleSendMessage(line, key, isAccount, std::uint8_t(target));
        });
        // Made public last, when the callback is already in place.
        TOrderActionControl::SetInstance(control.get());
    }
    ~World()
    {
        // Each shared pointer is cleared before the object behind it goes. The control is
        // destroyed here, ahead of the sender its callback uses.
        TOrderActionControl::SetInstance(nullptr);
        control.reset();
        TLineLink::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
    // Picks the lines with this beginning in the order the server got them. The server also
    // receives others, such as the opening of the bank item, so positions in its full list would
    // not be steady.
    QList<QByteArray> Received(const QByteArray &prefix) const
    {
        QList<QByteArray> lines;
        for (const QByteArray &line : site.server.Lines())
            if (line.startsWith(prefix))
                lines << line;
        return lines;
    }
};

TEST(BankAtSim, TheServerReadsEachLineAsTheViewWroteIt)
{
    // Declared first, so it outlives the prototype and the view, which work on its instances.
    World w;
    ASSERT_TRUE(w.site.Start());
    TRv7BankInfoFrame prototype;
    std::unique_ptr<TRv7BankInfoFrame> view(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
    Ui::TRv7BankInfoFrame &ui = *view->Form();
    // Waits until the server has seen the view open its bank item. The balance comes back on that
    // item, so nothing is sent before it is open.
    ASSERT_TRUE(WaitUntil([&] { return !w.Received("DDS|open|BANKINFO_alice|").isEmpty(); }))
        << w.site.server.Transcript().toStdString();

    // An empty bank or account skips that step. The password is typed only with a bank, because in
    // an adjustment the box holds the placeholder. The action must come first, as it resets the
    // other boxes.
    const auto send = [&](const char *code, const char *bank, const char *account, const char *amount) {
        ASSERT_TRUE(view->ChooseAction(QString::fromLatin1(code)));
        if (*bank) {
            ASSERT_TRUE(view->ChooseBank(QString::fromLatin1(bank)));
        }
        if (*account)
            view->AccountEdit->setText(QString::fromLatin1(account));
        ui.eAmount->setText(QString::fromLatin1(amount));
        if (*bank)
            ui.ePwd->setText(QStringLiteral("cpw1"));
        view->BtnOKClick();
    };
    send("CashIn", "HSBC", "", "1,234.5");
    send("CashOut", "BOC", "", "20");
    send("AdjustAdd", "", "CL1", "300");
    send("AdjustDec", "", "CL1", "0.5");
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("BOC"), true));
    ui.eQueryPwd->setText(QStringLiteral("qpw"));
    view->BtnQueryBankClick();
    // Any refused click would have left a message, so this finds a failed check at once instead of
    // after the wait below.
    EXPECT_TRUE(w.boxes.isEmpty()) << w.boxes.join(u'\n').toStdString();

    // The lines arrive through a real link some time after the clicks, so the test waits for all
    // four before it compares them by position.
    ASSERT_TRUE(WaitUntil([&] { return w.Received("ORD|depositcash|").size() == 4; }))
        << w.site.server.Transcript().toStdString();
    const QList<QByteArray> cash = w.Received("ORD|depositcash|");
    // The session tag is the site's "S-77" here; the tag, the password and the rest must arrive
    // just as the view and the order path composed them.
    EXPECT_EQ(cash[0], "ORD|depositcash|0|CNY|3|1234.5|4|1|10|alice|11|1|13|alice|20|BANK|40|2105344|490|1|400|S|23|CNY|"
                       "454|HSBC|452|004-1|487|BANKID=HSBC,BANKACCT=004-1,MERCHANTID=M-HK|1450|M-HK|1510|cpw1|"
                       "191|S-77|510|pw1|");
    EXPECT_EQ(cash[1], "ORD|depositcash|0|CNY|3|20|4|1|10|alice|11|0|13|alice|20|BOC|40|2105344|490|1|400|S|23|CNY|"
                       "454|BOC|452|012-2|487|BANKID=BOC,BANKACCT=012-2,MERCHANTID=M-CN|1450|M-CN|1510|cpw1|"
                       "191|S-77|510|pw1|");
    EXPECT_EQ(cash[2], "ORD|depositcash|0|CNY|3|300|4|1|10|CL1|11|1|13|alice|20|MFTS|40|2367488|490|1|400|S|23|CNY|"
                       "191|S-77|510|pw1|");
    EXPECT_EQ(cash[3], "ORD|depositcash|0|CNY|3|0.5|4|1|10|CL1|11|0|13|alice|20|MFTS|40|2367488|490|1|400|S|23|CNY|"
                       "191|S-77|510|pw1|");
    ASSERT_TRUE(WaitUntil([&] { return !w.Received("BANK|QueryBankBal|").isEmpty(); }));
    // The id is taken from the view, as it differs for each one; the answer has to bring it back
    // for the view to accept it.
    EXPECT_EQ(w.Received("BANK|QueryBankBal|").first(),
              "BANK|QueryBankBal|13|alice|23|CNY|452|012-2|454|BOC|10|alice|74|" + view->RequestId.toLatin1() +
                  "|1450|M-CN|1510|qpw|20|BOC|510|pw1|");

    // The server's answer on the account's bank item fills the grid.
    EXPECT_TRUE(WaitUntil([&] { return ui.GridBankInfo->item(1, 1)->text() == QStringLiteral("8,800.25"); }))
        << ui.GridBankInfo->item(1, 1)->text().toStdString();
    EXPECT_EQ(ui.GridBankInfo->item(0, 1)->text(), QStringLiteral("012-2"));
    // The view is let go while the world with its link and accounts still stands.
    view.reset();
}

} // namespace
