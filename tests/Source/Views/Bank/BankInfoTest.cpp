// The bank desk: its tabs and actions by right, the lines its four actions
// and the balance query send, the checks of the cash tab in their order,
// the amounts, the accounts of AE-Mode, the replies it takes and those it
// leaves, and its menu entry.
#include "Source/Links/orderITS.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TRV7ABCPageFrm.h"
#include "Source/Views/Account/TRv7BankInfoFrame.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/Bank/BankSite.h"
#include "tests/support/LogCapture.h"

#include "ui_TRv7BankInfoFrame.h"

#include <gtest/gtest.h>

using banktest::BankWorld;

namespace {

// The pointer exists only for its initialiser: the environment is registered before main runs, and
// GoogleTest takes it over and deletes it. The configuration must stand before the first test
// starts.
[[maybe_unused]] ::testing::Environment *const g_bankInfoConfig =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nLanguage=1\n"));

const QStringList kBoth{QStringLiteral("OEBank"), QStringLiteral("OEAdjustCash")};

// Fixture for the desk driven without a server. Each test logs in and clones the view from the
// prototype, fills the form's boxes and calls the click handlers directly. It then reads what came
// out: lines in Sent, message boxes in Boxes, questions in questions.Asked and password calls in
// session.CashPasswords.
class BankInfo : public BankWorld
{
protected:
    // Logs in first and clones second, because the actions, tabs and account text of the clone
    // depend on the login's rights and work mode. A test that changes the bank data does so before
    // calling this, or refreshes the view itself.
    TRv7BankInfoFrame &Open(int mode = cmIMode, const QStringList &rights = kBoth)
    {
        Login(mode, rights);
        view.reset(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
        return *view;
    }
    void TearDown() override
    {
        // The view goes before the world it works on is taken down. Resetting an empty pointer
        // does nothing, so tests that call TearDown inside a loop can have GoogleTest call it once
        // more at the end.
        view.reset();
        BankWorld::TearDown();
    }
    Ui::TRv7BankInfoFrame &ui() const { return *view->Form(); }
    // The last line sent, as the order path sent it (with the session's
    // tag).
    QString LastLine() const { return Sent.isEmpty() ? QString() : QString::fromLatin1(Sent.last()); }
    // The action comes first, since choosing one can reset the account, bank and password boxes. A
    // failed ASSERT leaves only this helper, not the calling test, so the click is then missing
    // and the caller's own checks fail.
    void CashIn(const QString &bankId, const QString &amount, const QString &password)
    {
        ASSERT_TRUE(view->ChooseAction(QStringLiteral("CashIn")));
        ASSERT_TRUE(view->ChooseBank(bankId));
        ui().eAmount->setText(amount);
        ui().ePwd->setText(password);
        view->BtnOKClick();
    }

    // Declared before the view, so it is destroyed after it.
    TRv7BankInfoFrame prototype;
    std::unique_ptr<TRv7BankInfoFrame> view;
};

TEST_F(BankInfo, Registration)
{
    EXPECT_EQ(prototype.GetFrameName(), QStringLiteral("Bank Info"));
    EXPECT_EQ(prototype.GetFrameCategory(), 7);
    EXPECT_EQ(prototype.GetFrameGroupIndex(), 0);
    EXPECT_EQ(prototype.GetFrameMenuItemIndex(), 27);
    EXPECT_EQ(prototype.GetMenuCaption(), QStringLiteral("Cash In/Out"));
    EXPECT_EQ(prototype.GetRequireEntitlement(), QStringLiteral("OEBank"));
    EXPECT_FALSE(prototype.GetIsSingleInstance());
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 500, 250));
}

// The actions and tabs each right brings.
TEST_F(BankInfo, ActionsAndTabsByRight)
{
    // The flag accountFree stands for three things at once: the account box is enabled, starts
    // empty instead of showing the login, and offers all accounts.
    struct Case {
        QStringList rights;
        QStringList codes;
        bool otherTabs;
        bool accountFree;
    };
    // With "OEAdjustCash" alone only the two adjustments are offered, tabs 1 and 2 are hidden and
    // the account can be typed. As soon as "OEBank" is there too, the bank actions come first in
    // the list and the box is locked to "alice".
    const Case cases[] = {
        {{"OEBank"}, {"CashIn", "CashOut"}, true, false},
        {{"OEAdjustCash"}, {"AdjustAdd", "AdjustDec"}, false, true},
        {kBoth, {"CashIn", "CashOut", "AdjustAdd", "AdjustDec"}, true, false},
    };
    for (const Case &c : cases) {
        Open(cmIMode, c.rights);
        SCOPED_TRACE(c.rights.join(u',').toStdString());
        EXPECT_EQ(view->ActionCodes, c.codes);
        // Tabs are hidden, not removed: the count stays 3 in each case, so the indices 1 and 2
        // keep their meaning.
        EXPECT_EQ(ui().PageControl1->count(), 3);
        EXPECT_EQ(ui().PageControl1->currentIndex(), 0);
        EXPECT_EQ(ui().PageControl1->isTabVisible(1), c.otherTabs);
        EXPECT_EQ(ui().PageControl1->isTabVisible(2), c.otherTabs);
        EXPECT_EQ(view->AccountEdit->isEnabled(), c.accountFree);
        EXPECT_EQ(view->AccountEdit->text(), c.accountFree ? QString() : QStringLiteral("alice"));
        EXPECT_EQ(view->AccountEdit->IsShowAllAccount, c.accountFree);
        // The bank boxes are filled whatever the rights are, even where their tab is hidden.
        EXPECT_EQ(ui().cmbBank->count(), 2);
        EXPECT_EQ(ui().cmbQueryBank->itemText(1), QStringLiteral("Bank of China"));
        TearDown();
        // Rights must not add up from case to case: "OEBank" left from the first case would make
        // the second look like a user with both.
        session.EntitlementTable().Clear();
    }
}

// The four actions and the balance query, line by line.
TEST_F(BankInfo, TheLinesOfEachAction)
{
    Open();
    testsupport::LogCapture log;
    CashIn(QStringLiteral("HSBC"), QStringLiteral("1,234.5"), QStringLiteral("cpw1"));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    // The line is a prefix followed by tag and value pairs. The typed "1,234.5" travels without
    // its comma in tag 3, tag 11 is 1 for money in, and tag 487 repeats bank, bank account and
    // merchant in one value. Tag 20 depends on the bank: "BANK" for HSBC, "BOC" for the next one.
    EXPECT_EQ(LastLine(), QStringLiteral("ORD|depositcash|0|CNY|3|1234.5|4|1|10|alice|11|1|13|alice|20|BANK|40|2105344|490|1|"
                                         "400|S|23|CNY|454|HSBC|452|004-1|487|BANKID=HSBC,BANKACCT=004-1,MERCHANTID=M-HK|"
                                         "1450|M-HK|1510|cpw1|191|S1|510|pw1|"));
    // Sent: the tab is reset.
    EXPECT_EQ(ui().cmbAction->currentIndex(), -1);
    EXPECT_TRUE(ui().eAmount->text().isEmpty());
    EXPECT_TRUE(ui().ePwd->text().isEmpty());

    // The code is written in lower case on purpose: the choice must match without regard to case.
    // No cash password is typed this time, and tag 1510 stays in the line with an empty value.
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("cashout")));
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("BOC")));
    ui().eAmount->setText(QStringLiteral("50"));
    view->BtnOKClick();
    EXPECT_EQ(LastLine(), QStringLiteral("ORD|depositcash|0|CNY|3|50|4|1|10|alice|11|0|13|alice|20|BOC|40|2105344|490|1|"
                                         "400|S|23|CNY|454|BOC|452|012-2|487|BANKID=BOC,BANKACCT=012-2,MERCHANTID=M-CN|"
                                         "1450|M-CN|1510||191|S1|510|pw1|"));

    // Both adjustments send the same line but for tag 11, 1 to add and 0 to take off. There are no
    // bank tags and no tag 1510, so the placeholder text shown in the password box does not leak
    // into the line.
    for (const auto &[code, side] : {std::pair{"AdjustAdd", "1"}, std::pair{"AdjustDec", "0"}}) {
        ASSERT_TRUE(view->ChooseAction(QString::fromLatin1(code)));
        // Typed after the action is chosen, because choosing an adjustment empties the account
        // box.
        view->AccountEdit->setText(QStringLiteral("CL1"));
        ui().eAmount->setText(QStringLiteral("75.25"));
        view->BtnOKClick();
        EXPECT_EQ(LastLine(), QStringLiteral("ORD|depositcash|0|CNY|3|75.25|4|1|10|CL1|11|%1|13|alice|20|MFTS|40|2367488|"
                                             "490|1|400|S|23|CNY|191|S1|510|pw1|")
                                  .arg(QLatin1String(side)));
    }

    // The second argument picks the bank box of the balance tab instead of the one on the cash
    // tab.
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC"), true));
    ui().eQueryPwd->setText(QStringLiteral("qpw"));
    view->BtnQueryBankClick();
    // Tag 74 carries the view's request id, which lets the view recognise its own answer later.
    // The cash password goes into tag 1510 and the login's into tag 510, as in the cash orders.
    EXPECT_EQ(QString::fromLatin1(Sent.last()),
              QStringLiteral("BANK|QueryBankBal|13|alice|23|CNY|452|004-1|454|HSBC|10|alice|74|%1|1450|M-HK|1510|qpw|"
                             "20|BANK|510|pw1|")
                  .arg(view->RequestId));
    // Five lines: cash in, cash out, two adjustments and one query. A click that sent twice would
    // show here.
    EXPECT_EQ(Sent.size(), 5);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    // What the log keeps of them shows neither cash password nor the
    // login's.
    const QString logged = log.Lines().join(u'\n');
    // Checked first, since an empty log would pass the search for secrets below without proving
    // anything.
    EXPECT_TRUE(logged.contains(QStringLiteral("Bank balance query: BANK|QueryBankBal|"))) << logged.toStdString();
    for (const char *secret : {"cpw1", "|qpw|", "|pw1|"})
        EXPECT_FALSE(logged.contains(QLatin1String(secret))) << secret;
}

// A bank's value from the server that would split a line (here its
// merchant id) sends neither a cash order nor a balance query, and the log
// says so without the values.
TEST_F(BankInfo, ABankValueThatWouldSplitALineSendsNothing)
{
    // Set before the view opens, so that the desk lists this bank. Placed raw into a line, the
    // merchant id would read as value "M" followed by a second tag 10 with the value "EVIL".
    accounts.Banks.insert(QStringLiteral("alice"), {{"HSBC", "004-1", "HSBC HK", "M|10|EVIL", ""}});
    Open();
    testsupport::LogCapture log;
    CashIn(QStringLiteral("HSBC"), QStringLiteral("5"), QStringLiteral("cpw1"));
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC"), true));
    ui().eQueryPwd->setText(QStringLiteral("qpw"));
    view->BtnQueryBankClick();
    EXPECT_TRUE(Sent.isEmpty()) << QString::fromLatin1(Sent.value(0)).toStdString();
    // The two lines stop at different tags. In the cash order the merchant id first appears inside
    // tag 487, ahead of tag 1450; the balance query has no tag 487, so there tag 1450 is the first
    // to be refused.
    EXPECT_EQ(log.Count("Bank desk line not sent: The value of tag 487 must not contain \"|\""), 1);
    EXPECT_EQ(log.Count("Bank desk line not sent: The value of tag 1450 must not contain \"|\""), 1);
    EXPECT_FALSE(log.Lines().join(u'\n').contains(QStringLiteral("EVIL")));
}

// A cash order the user does not confirm is not sent and leaves the tab
// as it was.
TEST_F(BankInfo, ADeclinedCashOrderKeepsTheTab)
{
    Open();
    // Turns the answer to the confirmation into a cancel. It is given after the view opens and
    // before the click that asks.
    questions.answer = platform::mrCancel;
    CashIn(QStringLiteral("BOC"), QStringLiteral("1,000"), QStringLiteral("cpw1"));
    EXPECT_TRUE(Sent.isEmpty());
    // One question shows that the order passed all the checks and was stopped by the answer alone.
    // After a confirmed order the boxes below would be empty.
    EXPECT_EQ(questions.Asked.size(), 1);
    // Index 0 is "CashIn", the first action for a user with both rights.
    EXPECT_EQ(ui().cmbAction->currentIndex(), 0);
    EXPECT_EQ(ui().cmbBank->currentText(), QStringLiteral("Bank of China"));
    EXPECT_EQ(ui().eAmount->text(), QStringLiteral("1,000"));
    EXPECT_EQ(ui().ePwd->text(), QStringLiteral("cpw1"));
}

// AE-Mode: the own account goes onto every line whatever the boxes show
// (the hedge account for a senior member); adjustments keep the typed one.
TEST_F(BankInfo, AEModeSendsTheOwnAccount)
{
    for (const bool senior : {false, true}) {
        QStringList rights = kBoth;
        if (senior)
            rights << QStringLiteral("ROLE.SENIORMEM");
        Open(cmAEMode, rights);
        // The account expected on the lines. It differs from the "ALICE-C" the box shows, for an
        // ordinary user and a senior member alike, so a line built from the box would be caught.
        const QString own = senior ? QStringLiteral("HEDGE1") : QStringLiteral("AC1");
        EXPECT_EQ(view->AccountEdit->text(), QStringLiteral("ALICE-C"));
        CashIn(QStringLiteral("HSBC"), QStringLiteral("10"), QString());
        EXPECT_TRUE(LastLine().contains(QStringLiteral("|10|%1|11|1|").arg(own))) << LastLine().toStdString();
        // A foreign name is put into the box to prove that the query ignores it; tag 10 must still
        // hold the own account.
        view->QueryAccountEdit->setText(QStringLiteral("SOMEONE"));
        ASSERT_TRUE(view->ChooseBank(QStringLiteral("BOC"), true));
        view->BtnQueryBankClick();
        EXPECT_TRUE(LastLine().contains(QStringLiteral("|10|%1|74|").arg(own))) << LastLine().toStdString();
        ui().eOldPwd->setText(QStringLiteral("old"));
        ui().eNewPwd->setText(QStringLiteral("new"));
        ui().eNewPwd2->setText(QStringLiteral("new"));
        view->BtnChangePwdClick();
        ASSERT_EQ(session.CashPasswords.size(), 1);
        EXPECT_EQ(session.CashPasswords[0].account, own);
        // In AE-Mode the call carries kind 1; the same click in cmIMode gives 2, as
        // CashPasswordChecks shows.
        EXPECT_EQ(session.CashPasswords[0].kind, 1);
        ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustAdd")));
        // The adjustment is the exception: here tag 10 follows the box, because the money is
        // booked on the account that was typed.
        view->AccountEdit->setText(QStringLiteral("CL1"));
        ui().eAmount->setText(QStringLiteral("1"));
        view->BtnOKClick();
        EXPECT_TRUE(LastLine().contains(QStringLiteral("|10|CL1|"))) << LastLine().toStdString();
        TearDown();
        session.EntitlementTable().Clear();
        // The second round again expects exactly one password call, so the one from the first
        // round has to go.
        session.CashPasswords.clear();
        Sent.clear();
    }
}

// The amount box: the checks at OK and the text it shows on leaving.
TEST_F(BankInfo, Amounts)
{
    // Each case is run twice over the same text: once through the OK click, which decides sent and
    // message, and once through leaving the box, which decides shown.
    struct Case {
        const char *typed;
        const char *sent;    // empty: nothing sent
        const char *message; // empty: none
        const char *shown;   // after leaving the box
    };
    // The two paths judge differently. "0.004" is sent in full although the box shows "0", while
    // "1e5" is shown as "100,000" but refused at OK. The limit itself is allowed: 9999999999999
    // goes out, and one more is refused with a message of its own.
    const Case cases[] = {
        {"1,234.5", "1234.5", "", "1,234.5"},
        {"0", "", "Cash amount invalid", "0"},
        {"0.000001", "", "Cash amount invalid", "0"},
        {"0.004", "0.004", "", "0"},
        {"9999999999999", "9999999999999", "", "9,999,999,999,999"},
        {"10000000000000", "", "Cash amount over max allowed limit(9,999,999,999,999)", "10,000,000,000,000"},
        {"", "", "Cash amount invalid", "0"},
        {"1e5", "", "Cash amount invalid", "100,000"},
        {"12|3", "", "Cash amount invalid", "0"},
    };
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Boxes.clear();
        // Sent grows over the cases, so the test compares with the count before the click. Boxes
        // is cleared instead and can be compared whole.
        const qsizetype before = Sent.size();
        CashIn(QStringLiteral("HSBC"), QString::fromLatin1(c.typed), QString());
        if (*c.sent) {
            ASSERT_EQ(Sent.size(), before + 1);
            EXPECT_TRUE(LastLine().startsWith(QStringLiteral("ORD|depositcash|0|CNY|3|%1|4|1|").arg(QLatin1String(c.sent))))
                << LastLine().toStdString();
        } else {
            EXPECT_EQ(Sent.size(), before);
        }
        EXPECT_EQ(Boxes, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        // Typed again because a sent order has emptied the box.
        ui().eAmount->setText(QString::fromLatin1(c.typed));
        view->eAmountExit();
        EXPECT_EQ(ui().eAmount->text(), QString::fromLatin1(c.shown));
    }
}

// The cash tab's checks, each ending the click with its message.
TEST_F(BankInfo, CashChecksInOrder)
{
    Open();
    // Each click below gets one step further than the one before and adds one message. Here
    // nothing is chosen yet, so the missing action is reported before amount or account are looked
    // at.
    view->BtnOKClick();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustAdd")));
    // The action is now set but its account box is empty, which is reported although the amount is
    // empty as well.
    view->BtnOKClick();
    view->AccountEdit->setText(QStringLiteral("MEMHEDGE"));
    ui().eAmount->setText(QStringLiteral("5"));
    view->BtnOKClick();
    // Leaving the box makes the same check as OK, so the message about "MEMHEDGE" stands twice in
    // the expected list.
    view->AccountExit();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("CashIn")));
    ui().eAmount->setText(QStringLiteral("5"));
    view->BtnOKClick();
    // A bank routed to the ABC pages.
    accounts.Banks.insert(QStringLiteral("alice"), {{"ABC", "622-1", "ABC", "M-ABC", "ABC"}});
    // The view was opened with the two usual banks. The account's list is therefore emptied,
    // loaded again from the changed data and handed to the view, which fills its boxes from it.
    TAccount *own = accounts.GetAccountInfo(QStringLiteral("alice"));
    own->BankList.Clear();
    accounts.LoadBankList(QStringLiteral("alice"));
    view->UpdatebankList(own);
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("ABC")));
    ui().eAmount->setText(QStringLiteral("5"));
    // The bank exists and the amount is valid, yet the order is refused: the last field of its
    // entry routes it to the other pages, and this desk must not send for it.
    view->BtnOKClick();
    // No bank on the balance tab.
    view->BtnQueryBankClick();
    EXPECT_EQ(Boxes, (QStringList{"Please select operation type", "Account cannot be null!", "Can not adjust this account",
                                  "Can not adjust this account", "Please select a bank",
                                  "Please switch to ABC cash in/out UI for ABC operation", "Please select a bank"}));
    EXPECT_TRUE(Sent.isEmpty());
}

// A password or account a line cannot carry is refused with the reason,
// and nothing is sent.
TEST_F(BankInfo, TypedTextThatWouldSplitALineSendsNothing)
{
    Open();
    CashIn(QStringLiteral("HSBC"), QStringLiteral("5"), QStringLiteral("a|b"));
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC"), true));
    // A carriage return is refused as well as a bar.
    ui().eQueryPwd->setText(QStringLiteral("x\ry"));
    view->BtnQueryBankClick();
    ui().eOldPwd->setText(QStringLiteral("old"));
    // Both new boxes get the same text, so the comparison of the two cannot be what stops the
    // call; only the bar can.
    ui().eNewPwd->setText(QStringLiteral("a|b"));
    ui().eNewPwd2->setText(QStringLiteral("a|b"));
    view->BtnChangePwdClick();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustDec")));
    // Sent as typed, this would read as account "CL1" followed by tag 11 with 1, the value of an
    // addition, although "AdjustDec" was chosen.
    view->AccountEdit->setText(QStringLiteral("CL1|11|1"));
    ui().eAmount->setText(QStringLiteral("5"));
    view->BtnOKClick();
    EXPECT_TRUE(Sent.isEmpty());
    EXPECT_TRUE(session.CashPasswords.isEmpty());
    // One message for each of the four clicks. The wording is left open here; it only has to be
    // there.
    EXPECT_EQ(Boxes.size(), 4);
    for (const QString &box : std::as_const(Boxes))
        EXPECT_FALSE(box.isEmpty());
}

// Choosing an adjustment frees the account and puts italic placeholders
// into the bank and password boxes; a bank action takes them back.
TEST_F(BankInfo, AdjustmentPlaceholders)
{
    Open();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustAdd")));
    EXPECT_TRUE(view->AccountEdit->isEnabled());
    EXPECT_TRUE(view->AccountEdit->text().isEmpty());
    EXPECT_FALSE(ui().cmbBank->isEnabled());
    EXPECT_EQ(ui().cmbBank->currentText(), QStringLiteral("No Bank Required"));
    EXPECT_TRUE(ui().cmbBank->font().italic());
    // The placeholder is real text in the box, trailing space included, so anyone reading the box
    // during an adjustment gets these words and not a password.
    EXPECT_EQ(ui().ePwd->text(), QStringLiteral("No Password Required "));
    // Password echo would show the placeholder as dots, so it is switched off for as long as the
    // words stand there.
    EXPECT_EQ(ui().ePwd->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(ui().ePwd->font().italic());
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("CashOut")));
    EXPECT_FALSE(view->AccountEdit->isEnabled());
    EXPECT_EQ(view->AccountEdit->text(), QStringLiteral("alice"));
    EXPECT_TRUE(ui().cmbBank->isEnabled());
    // Back to the two banks: the placeholder entry is gone. None is selected, so a bank must be
    // chosen afresh after an adjustment.
    EXPECT_EQ(ui().cmbBank->count(), 2);
    EXPECT_EQ(ui().cmbBank->currentIndex(), -1);
    EXPECT_FALSE(ui().cmbBank->font().italic());
    EXPECT_TRUE(ui().ePwd->text().isEmpty());
    EXPECT_EQ(ui().ePwd->echoMode(), QLineEdit::Password);
}

// The password tab's own checks, and the call it makes.
TEST_F(BankInfo, CashPasswordChecks)
{
    Open();
    ui().eOldPwd->setText(QStringLiteral("same"));
    ui().eNewPwd->setText(QStringLiteral("one"));
    ui().eNewPwd2->setText(QStringLiteral("two"));
    view->BtnChangePwdClick();
    // After a mismatch the new password is emptied and has to be typed again, while the old one
    // stays for the next try.
    EXPECT_TRUE(ui().eNewPwd->text().isEmpty());
    ui().eNewPwd->setText(QStringLiteral("same"));
    ui().eNewPwd2->setText(QStringLiteral("same"));
    view->BtnChangePwdClick();
    EXPECT_TRUE(ui().eNewPwd2->text().isEmpty());
    // The blanks around the password belong to it: the call below must carry " new " untrimmed.
    ui().eNewPwd->setText(QStringLiteral(" new "));
    ui().eNewPwd2->setText(QStringLiteral(" new "));
    view->BtnChangePwdClick();
    EXPECT_EQ(Boxes, (QStringList{"The second new password not match first one", "New password the same as old password"}));
    ASSERT_EQ(session.CashPasswords.size(), 1);
    const auto &call = session.CashPasswords[0];
    EXPECT_EQ(call.account, QStringLiteral("alice"));
    EXPECT_EQ(call.fresh, QStringLiteral(" new "));
    EXPECT_EQ(call.old, QStringLiteral("same"));
    EXPECT_EQ(call.kind, 2);
    EXPECT_EQ(call.requestId, view->RequestId);
    EXPECT_EQ(ui().eOldPwd->text(), QStringLiteral("same"));
}

// Replies: only kind 7 with this view's request id is shown, then the
// session-server link is closed; two views have two identities.
TEST_F(BankInfo, CashPasswordReplies)
{
    Open();
    std::unique_ptr<TRv7BankInfoFrame> other(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
    EXPECT_NE(other->RequestId, view->RequestId);
    EXPECT_TRUE(view->RequestId.startsWith(QStringLiteral("alice_")));
    // Two underscores make three parts, the login being the first. The count holds because "alice"
    // has no underscore of its own.
    EXPECT_EQ(view->RequestId.count(u'_'), 2);

    // Sends one reply to all views through the session's channel. The lambda takes the code before
    // the text, the reply's constructor the text before the code. The reply stays alive until the
    // pumping ends, so a handler that runs late can still read it.
    const auto fire = [&](std::uint8_t kind, bool ok, int code, const QString &text, const QString &id) {
        const TResponceObject reply(kind, ok, text, code, id);
        session.Notifier().Fire(kSessionChangeCashPasswordChannel, &reply);
        testsupport::Pump(20);
    };
    // First the right kind with a foreign id, then the right id with the wrong kind. Either
    // mismatch alone must be enough to leave the reply, and the link stays open.
    fire(TResponceObject::rkChangeCashPassword, true, 0, QString(), QStringLiteral("someone_1_2"));
    fire(TResponceObject::rkChangePassword, true, 0, QString(), view->RequestId);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(session.Disconnects, 0);
    fire(TResponceObject::rkChangeCashPassword, true, 0, QString(), view->RequestId);
    EXPECT_EQ(Boxes, QStringList{"Change cash password successful"});
    EXPECT_EQ(session.Disconnects, 1);
    // A refusal closes the link just as a success does. Both views hear it, but only the one whose
    // id it bears may speak; a second box would make the count 3.
    fire(TResponceObject::rkChangeCashPassword, false, 9999, QStringLiteral("Invalid cash password"), other->RequestId);
    EXPECT_EQ(Boxes.last(), QStringLiteral("Invalid cash password"));
    EXPECT_EQ(Boxes.size(), 2) << "only the other view answered";
    EXPECT_EQ(session.Disconnects, 2);
}

// The balance arrives on the own account's bank item; only this view's
// answers fill the grid.
TEST_F(BankInfo, BalanceReplies)
{
    // Must be installed before the views open, because they attach themselves to its item
    // "BANKINFO_alice".
    orderITS its{nullptr, "ITS", "ITS"};
    orderITS::SetInstance(&its);
    Open();
    std::unique_ptr<TRv7BankInfoFrame> other(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
    EXPECT_EQ(ui().GridBankInfo->item(0, 0)->text(), QStringLiteral("Bank Account"));
    EXPECT_EQ(ui().GridBankInfo->item(1, 0)->text(), QStringLiteral("Bank Balance"));
    ASSERT_NE(its.Items.GetItem(QStringLiteral("BANKINFO_alice")), nullptr);
    // Both views watch the same item, so tag 74 is the only thing that tells their answers apart.
    // The line is complete except that it carries the other view's id, and this grid has to stay
    // empty.
    its.processITSMessage(nullptr, "update|BANKINFO_alice|10|alice|74|" + other->RequestId.toLatin1() +
                                       "|452|004-1|156|8800.256|");
    EXPECT_TRUE(ui().GridBankInfo->item(1, 1)->text().isEmpty());
    its.processITSMessage(nullptr, "update|BANKINFO_alice|10|alice|74|" + view->RequestId.toLatin1() +
                                       "|452|004-1|156|8800.256|");
    EXPECT_EQ(ui().GridBankInfo->item(0, 1)->text(), QStringLiteral("004-1"));
    // The balance is cut to two decimals, not rounded: 8800.256 becomes 8,800.25, where rounding
    // would give 8,800.26.
    EXPECT_EQ(ui().GridBankInfo->item(1, 1)->text(), QStringLiteral("8,800.25"));
    view->BtnQueryResetClick();
    EXPECT_TRUE(ui().GridBankInfo->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(ui().GridBankInfo->item(1, 1)->text().isEmpty());
    // Both views must be gone before the instance they are attached to. It lives on this
    // function's stack, while the fixture's own view would otherwise last until TearDown.
    other.reset();
    view.reset();
    orderITS::SetInstance(nullptr);
}

// The bank list of another account changes nothing; the own account's
// fills both boxes again.
TEST_F(BankInfo, BankListOfTheOwnAccountOnly)
{
    Open();
    TAccount *foreign = accounts.GetAccountInfo(QStringLiteral("CL1"));
    foreign->BankList.Add(QStringLiteral("X"), std::make_unique<TBankInfo>());
    foreign->BankList.GetItem(QStringLiteral("X"))->BankID = QStringLiteral("X");
    foreign->BankList.GetItem(QStringLiteral("X"))->BankName = QStringLiteral("Foreign");
    // The event reaches the view for any account, so the view itself has to compare the account
    // with its own.
    accounts.FireChannelizedEvent(QStringLiteral("CID_QUERYBANKLISTEND"), foreign);
    EXPECT_EQ(ui().cmbBank->count(), 2);
    EXPECT_EQ(ui().cmbQueryBank->count(), 2);
    TAccount *own = accounts.GetAccountInfo(QStringLiteral("alice"));
    auto bank = std::make_unique<TBankInfo>();
    bank->BankID = QStringLiteral("ICBC");
    bank->BankName = QStringLiteral("ICBC");
    own->BankList.Add(QStringLiteral("ICBC"), std::move(bank));
    // An entry without a bank id is not listed.
    own->BankList.Add(QStringLiteral(""), std::make_unique<TBankInfo>());
    accounts.FireChannelizedEvent(QStringLiteral("CID_QUERYBANKLISTEND"), own);
    // Three of the four entries are listed. The count also shows that the boxes are emptied before
    // they are filled; adding to the old two would give 5.
    EXPECT_EQ(ui().cmbBank->count(), 3);
    EXPECT_EQ(ui().cmbQueryBank->itemText(2), QStringLiteral("ICBC"));
}

// The menu entries of both kinds of bank views: by rights, work mode and
// whether the own account has an ABC bank.
TEST_F(BankInfo, MenuEntry)
{
    struct Case {
        int mode;
        QStringList rights;
        bool abc;
        bool visible;
        bool abcPages;
    };
    // The ABC pages need "OEBank" and an ABC bank together. That bank hides the desk from a user
    // with "OEBank" alone, but "OEAdjustCash" keeps it visible, since adjustments are made nowhere
    // else. With both rights and an ABC bank both kinds show.
    const Case cases[] = {
        {cmIMode, {}, false, false, false},
        {cmIMode, {}, true, false, false},
        {cmIMode, {"OEBank"}, false, true, false},
        {cmIMode, {"OEBank"}, true, false, true},
        {cmIMode, {"OEAdjustCash"}, true, true, false},
        {cmIMode, kBoth, true, true, true},
        {cmAEMode, {"OEBank"}, true, false, true},
        {cmAEMode, {"OEBank", "ROLE.SENIORMEM"}, false, true, false},
        {cmAEMode, {"OEBank", "ROLE.SENIORMEM"}, true, false, true},
        {cmDBMode, {"OEBank"}, true, false, true},
    };
    // Built once, before any login, and asked again in each case: visibility has to be worked out
    // at the call, not kept from construction.
    const TRV7ABCSignFrm sign;
    const TRV7ABCCashInOutFrm cash;
    const TRV7ABCUnSignFrm unsign;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights.join(u',').toStdString() + (c.abc ? " with ABC" : ""));
        // Must name the same account the login will use, or the banks below would be set up for
        // the wrong one.
        const QString own = c.mode == cmIMode ? QStringLiteral("alice")
                            : c.rights.contains(QStringLiteral("ROLE.SENIORMEM")) ? QStringLiteral("HEDGE1")
                                                                                  : QStringLiteral("AC1");
        QList<QStringList> banks = banktest::TwoBanks();
        if (c.abc)
            banks << QStringList{"ABC", "622-1", "ABC", "M-ABC", "ABC"};
        accounts.Banks.insert(own, banks);
        Login(c.mode, c.rights);
        EXPECT_EQ(prototype.GetIsVisible(), c.visible);
        // The casts give the list a single element type, which the braces need before the loop can
        // run over it.
        for (const TRV7ABCPageFrm *page : {static_cast<const TRV7ABCPageFrm *>(&sign),
                                           static_cast<const TRV7ABCPageFrm *>(&cash),
                                           static_cast<const TRV7ABCPageFrm *>(&unsign)})
            EXPECT_EQ(page->GetIsVisible(), c.abcPages) << page->GetFrameName().toStdString();
        // One of the two kinds of bank views shows for a user with "OEBank"
        // only.
        if (c.rights == QStringList{"OEBank"}) {
            EXPECT_NE(c.visible, c.abcPages);
        }
        TearDown();
        session.EntitlementTable().Clear();
        // Accounts are dropped along with their bank lists, so an ABC bank from one case cannot
        // decide the menu of the next.
        accounts.Accounts.Clear();
        accounts.Banks.clear();
    }
}

} // namespace
