// The broadcast sender: the lines each choice of recipients sends to the
// simulated order data feed, its checks and status, the length limit, its
// files and parameters, and the records of accounts-only mode.
#include "tests/Source/Views/System/BroadcastSite.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/System/TBroadcastMailer.h"
#include "platform/FileNameSeam.h"
#include "tests/support/LogCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace broadcasttest;

namespace {

// Delivers press and release straight to the widget, without needing focus, and returns when both
// are handled. The release matters as much as the press, because the view cuts the text to its
// limit there.
void Press(QWidget *widget, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Runs the memo through the view's own MemoText and CountedLength, so the tests count as the view
// does. The cast is needed because Form() is not const; nothing is changed through it.
QString Counted(const TRv7BroadcastFrm &view)
{
    return QString::number(TRv7BroadcastFrm::CountedLength(
        TRv7BroadcastFrm::MemoText(const_cast<TRv7BroadcastFrm &>(view).Form().memoMsg->toPlainText())));
}

} // namespace

TEST(Broadcast, ViewProperties)
{
    BroadcastSite site;
    TRv7BroadcastFrm &view = *site.prototype;
    EXPECT_EQ(view.GetFrameName(), "SymBroadcaseMsg");
    EXPECT_EQ(view.GetFrameCategory(), 9);
    EXPECT_EQ(view.GetRequireEntitlement(), "Broadcast");
    EXPECT_EQ(view.GetDefaultSize(), QRect(0, 0, 460, 317));
    EXPECT_FALSE(view.GetIsSingleInstance());
    // Without a stored preference the old group, index and caption apply.
    TRv7BroadcastFrm::NewCategoryStyle(true);
    EXPECT_EQ(view.GetFrameGroupIndex(), 0);
    EXPECT_EQ(view.GetFrameMenuItemIndex(), 3);
    EXPECT_EQ(view.GetMenuCaption(), "System Broadcast Message");
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", "Y");
    TRv7BroadcastFrm::NewCategoryStyle(true);
    // Emptied before the getters are checked: they still give the new style, so they answer from
    // what the call above read, not from the preference itself.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", "");
    EXPECT_EQ(view.GetFrameGroupIndex(), 1);
    EXPECT_EQ(view.GetFrameMenuItemIndex(), 2);
    EXPECT_EQ(view.GetMenuCaption(), "Client Messaging System");
    // Reads the emptied preference, which brings the old style back for the tests that follow.
    TRv7BroadcastFrm::NewCategoryStyle(true);
    EXPECT_TRUE(view.GetIsVisible());
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    EXPECT_FALSE(view.GetIsVisible()) << "DB-Mode only";
    SetRv7ConnectionModeSource([] { return int(cmDBMode); });
    // DB-Mode is back by now, so the missing right alone hides the view.
    site.session.ClearEntitlement();
    EXPECT_FALSE(view.GetIsVisible()) << "with the right only";
}

// Each choice of recipients and its lines at the order data feed, the text
// as its character codes.
TEST(Broadcast, LineTable)
{
    struct Case {
        const char *name;
        QString params; // SetupParam, before the choice
        std::function<void(Ui::TRv7BroadcastFrm &)> choose;
        QList<QByteArray> lines;
        int records; // send records announced (-1: none fired)
    };
    const std::vector<Case> cases = {
        {"Account, All Account", {},
         [](Ui::TRv7BroadcastFrm &f) {
             f.rbAccount->click();
             f.chkAllAccount->click();
             // The ID is ignored while All Account is checked: one line with *** goes out and none
             // for A1.
             f.edtID->setText("A1");
         },
         {"image|broadcast|10|***|25|#72#105|"}, -1},
        {"Account, two listed", "MsgID=M7",
         [](Ui::TRv7BroadcastFrm &f) {
             f.rbAccount->click();
             // Comma and space together part two ids, with no empty id between them.
             f.edtID->setText("A1, A2");
         },
         {"image|broadcast|10|A1|25|#72#105|0|M7|74|alice|", "image|broadcast|10|A2|25|#72#105|0|M7|74|alice|"}, -1},
        {"User, All Account, two users", {},
         [](Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             // All Account also goes with the User radio: each listed user gets a line of its own,
             // with *** in the place of the account.
             f.chkAllAccount->click();
             f.edtID->setText("U1,U2");
         },
         {"image|broadcast|13|U1|10|***|25|#72#105|", "image|broadcast|13|U2|10|***|25|#72#105|"}, -1},
        {"User, All User", {},
         [](Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             f.chkAllUser->click();
         },
         {"image|broadcast|13|***|25|#72#105|"}, -1},
        {"User, listed", {},
         [](Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             // Quotes keep the space inside an id, so this gives "U 1" and "U2", not three ids.
             f.edtID->setText("\"U 1\" U2");
         },
         {"image|broadcast|13|U 1|25|#72#105|", "image|broadcast|13|U2|25|#72#105|"}, -1},
        {"accounts only, the same account twice", "IsJustSendAcct=1,\"ACCOUNT=A1 A1\"", [](Ui::TRv7BroadcastFrm &) {},
         {"image|broadcast|10|A1|25|#72#105|0||74|alice|", "image|broadcast|10|A1|25|#72#105|0||74|alice|"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new site for each case gives it an empty feed, so lines of the case before cannot be
        // counted again.
        BroadcastSite site({"Broadcast", "BroadcastAllUser", "BroadcastAllAccount"});
        TRv7BroadcastFrm &view = site.Open();
        // Stays -1 if the callback never runs, which keeps "not announced" apart from an announced
        // list of no records.
        int records = -1;
        // The address of records is the key of this registration. The same address removes it
        // below, which must happen before the variable goes out of scope, as the callback writes
        // to it.
        TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
            QStringLiteral("CID_SENDBROADCASTMSG"),
            [&](void *data, void *) { records = static_cast<TBroadcastMsgList *>(data)->Count(); }, &records);
        view.SetupParam({c.params});
        // The blanks and the line break around the text are trimmed before it is coded, so the
        // lines hold just #72#105, for "H" and "i".
        view.Form().memoMsg->setPlainText(" Hi \n");
        c.choose(view.Form());
        view.btnSendClick();
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_SENDBROADCASTMSG"), &records);
        // Compares the whole list, so order, number and wording of the lines all count.
        EXPECT_EQ(site.Received(int(c.lines.size())), c.lines);
        EXPECT_EQ(view.StatusText(), "OK!");
        EXPECT_TRUE(site.boxes.isEmpty()) << site.boxes.join('\n').toStdString();
        // In the last case A1 is listed twice and gets two lines, but the announced list holds one
        // record for it.
        EXPECT_EQ(records, c.records);
    }
}

// A line break inside the text goes as its codes.
TEST(Broadcast, TheTextAsItsCodes)
{
    BroadcastSite site({"Broadcast", "BroadcastAllUser"});
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText(QStringLiteral(u"AB\n价"));
    view.Form().rbUser->click();
    view.Form().chkAllUser->click();
    view.btnSendClick();
    // "A" and "B" are 65 and 66, the memo's single line feed goes out as the pair 13 and 10, and
    // the last character, U+4EF7, is 20215 in decimal.
    EXPECT_EQ(site.Received(1), QList<QByteArray>{"image|broadcast|13|***|25|#65#66#13#10#20215|"});
}

// The checks in their order, and a send that does not go: each "Failed!",
// nothing (more) sent.
TEST(Broadcast, ChecksAndStatus)
{
    struct Case {
        const char *name;
        QStringList rights;
        int mode;
        std::function<void(BroadcastSite &, Ui::TRv7BroadcastFrm &)> set;
        QStringList boxes;
        int sent; // lines the feed gets
    };
    const std::vector<Case> cases = {
        {"an empty memo first", {"Broadcast"}, cmDBMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             // Blanks and a line break alone count as empty. No radio is chosen here either, so
             // the box also shows that the text is checked before the recipients.
             f.memoMsg->setPlainText(" \n ");
         },
         {"Broadcast message is null!"}, 0},
        {"no radio", {"Broadcast"}, cmDBMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &) {},
         {"Should choose user or account first!"}, 0},
        {"an empty ID", {"Broadcast"}, cmDBMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             f.rbAccount->click();
             f.edtID->setText("  ");
         },
         {"ID should be not null!"}, 0},
        {"only commas as ids", {"Broadcast"}, cmDBMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             // The edit is not blank, but splitting it gives no id, so it ends in the same box as
             // a blank one.
             f.edtID->setText(",");
         },
         {"ID should be not null!"}, 0},
        {"AE-Mode: nothing sent", {"Broadcast"}, cmAEMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             // Text and recipient pass the checks, so no box appears; the mode holds the send back
             // and the status alone tells of it.
             f.rbAccount->click();
             f.edtID->setText("A1");
         },
         {}, 0},
        {"\"***\" without the all-accounts right", {"Broadcast", "BroadcastAllUser"}, cmDBMode,
         [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             f.rbAccount->click();
             // A typed *** needs the same right as the All box. The right is checked before the
             // first line goes, so A1 gets nothing either.
             f.edtID->setText("A1,***");
         },
         {"You have no right to send to all accounts."}, 0},
        {"\"***\" without the all-users right", {"Broadcast"}, cmDBMode,
         [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             // The users' *** has a right of its own, separate from the one for accounts.
             f.edtID->setText("***");
         },
         {"You have no right to send to all users."}, 0},
        {"an id that would add fields", {"Broadcast"}, cmDBMode, [](BroadcastSite &, Ui::TRv7BroadcastFrm &f) {
             f.rbUser->click();
             // The bar parts the fields of a line, so this one quoted id would read there as U1
             // followed by a second 13 field holding ***. It is refused instead.
             f.edtID->setText("\"U1|13|***\"");
         },
         {"The ID U1|13|*** may not hold \"|\" or a line break."}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BroadcastSite site(c.rights, c.mode);
        TRv7BroadcastFrm &view = site.Open();
        // Set before the case's own step, so that a case can replace the text, as the first one
        // does.
        view.Form().memoMsg->setPlainText("Hi");
        c.set(site, view.Form());
        view.btnSendClick();
        EXPECT_EQ(site.boxes, c.boxes);
        EXPECT_EQ(view.StatusText(), "Failed!");
        // Received(0) does not wait for a line, so this pause is what gives an unwanted one time
        // to arrive.
        testsupport::Pump(100);
        EXPECT_EQ(site.Received(0).size(), c.sent);
    }
}

// A line the sender drops is "Failed!" and logged; the other lines still go.
TEST(Broadcast, ADroppedLineFails)
{
    BroadcastSite site;
    // I2 gets a socket and a line client, but the client is never connected.
    site.Feed("I2", false);
    // Must follow the site, whose constructor sets the mode back to 0.
    TRv7ApplicationProfile::GetInstance()->InstanceMode = 1;
    testsupport::LogCapture log;
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText("Hi");
    view.Form().rbAccount->click();
    view.Form().edtID->setText("A1");
    view.btnSendClick();
    // An unconnected client is not counted as a missed instance, unlike a socket with no client or
    // an instance with no socket, which AnInstanceMissedIsNamed covers.
    EXPECT_EQ(view.StatusText(), "OK!") << "every instance's feed: one of two took it";
    EXPECT_EQ(site.Received(1), QList<QByteArray>{"image|broadcast|10|A1|25|#72#105|0||74|alice|"});

    // The login's own instance is none the client knows: the sender drops
    // the line (and says so in its own box).
    TRv7ApplicationProfile::GetInstance()->InstanceMode = 0;
    // Moves the login from I1 to I9, for which no server instance was added. With InstanceMode 0
    // the line goes to the login's own instance, so it has nowhere to go.
    TRv7ConnectionManager::GetInstance()->AddTolvId("alice", false, "I9");
    view.btnSendClick();
    EXPECT_EQ(view.StatusText(), "Failed!");
    // The log keeps the whole line, so a dropped broadcast can be found by its recipient and text.
    EXPECT_EQ(log.Count("Send to ORD_DDS failed:image|broadcast|10|A1|25|#72#105|0||74|alice|"), 1);
    EXPECT_EQ(site.boxes.size(), 1) << "the sender's own connection-failure box";
}

// Every instance's feed when instances are assigned per user.
TEST(Broadcast, EveryInstanceInInstanceMode)
{
    BroadcastSite site({"Broadcast", "BroadcastAllUser"});
    site.Feed("I2");
    // Set after the site is built, because its constructor resets the mode to 0.
    TRv7ApplicationProfile::GetInstance()->InstanceMode = 1;
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText("Hi");
    view.Form().rbUser->click();
    view.Form().chkAllUser->click();
    view.btnSendClick();
    EXPECT_EQ(view.StatusText(), "OK!");
    // Each feed gets the same line once; the login belongs to I1, yet I2 is served too.
    EXPECT_EQ(site.Received(1, "I1"), QList<QByteArray>{"image|broadcast|13|***|25|#72#105|"});
    EXPECT_EQ(site.Received(1, "I2"), QList<QByteArray>{"image|broadcast|13|***|25|#72#105|"});
}

// With instances per user a broadcast is for every instance's users: an
// instance whose order data socket cannot take it fails the send, and the
// status names it; the others still get it.
TEST(Broadcast, AnInstanceMissedIsNamed)
{
    BroadcastSite site({"Broadcast", "BroadcastAllUser"});
    site.Feed("I2");
    // I3's order data socket has no line client, I4 has none at all.
    TRv7ConnectionManager::GetInstance()->AddServerInstance("I3")->AddNewServer(
        QStringLiteral("ORDDDS"), "127.0.0.1", 1, QStringLiteral("ORDDDS"), false, false);
    // An instance without any socket takes another path than I3, which has a socket but was given
    // no client; both must end up in the list of missed ones.
    TRv7ConnectionManager::GetInstance()->AddServerInstance("I4");
    TRv7ApplicationProfile::GetInstance()->InstanceMode = 1;
    testsupport::LogCapture log;
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText("Hi");
    view.Form().rbUser->click();
    view.Form().chkAllUser->click();
    view.btnSendClick();
    // The missed instances are joined with a comma and follow the usual "Failed!".
    EXPECT_EQ(view.StatusText(), "Failed! Not sent to I3,I4");
    // One entry covers both instances, not one for each.
    EXPECT_EQ(log.Count("Broadcast not sent to instance(s) I3,I4: image|broadcast|13|***|25|#72#105|"), 1);
    // A missed instance does not stop the send to the others.
    EXPECT_EQ(site.Received(1, "I1"), QList<QByteArray>{"image|broadcast|13|***|25|#72#105|"});
    EXPECT_EQ(site.Received(1, "I2"), QList<QByteArray>{"image|broadcast|13|***|25|#72#105|"});
}

// The "All" boxes follow the radio buttons and the rights; at most one is
// checked; the ID edit is off while an "All" box covers it.
TEST(Broadcast, RecipientRules)
{
    {
        // The block ends this site before the next one is built. Otherwise its destructor would
        // clear the singletons the second site had just installed.
        BroadcastSite site;
        Ui::TRv7BroadcastFrm &f = site.Open().Form();
        for (QRadioButton *radio : {f.rbUser, f.rbAccount}) {
            radio->click();
            EXPECT_FALSE(f.chkAllUser->isEnabled());
            EXPECT_FALSE(f.chkAllAccount->isEnabled());
            EXPECT_FALSE(f.gbAll->isEnabled());
        }
    }
    BroadcastSite site({"Broadcast", "BroadcastAllUser", "BroadcastAllAccount"});
    TRv7BroadcastFrm &view = site.Open();
    Ui::TRv7BroadcastFrm &f = view.Form();
    EXPECT_FALSE(f.rbUser->isChecked());
    EXPECT_FALSE(f.rbAccount->isChecked());
    f.rbAccount->click();
    EXPECT_TRUE(f.chkAllAccount->isEnabled());
    // With the Account radio there are no users to choose, so All User stays off although the
    // right is there.
    EXPECT_FALSE(f.chkAllUser->isEnabled());
    f.chkAllAccount->click();
    EXPECT_FALSE(f.edtID->isEnabled());
    f.rbUser->click();
    EXPECT_FALSE(f.chkAllAccount->isChecked()) << "a radio click unchecks both";
    EXPECT_TRUE(f.chkAllUser->isEnabled());
    EXPECT_TRUE(f.edtID->isEnabled());
    f.chkAllUser->click();
    EXPECT_FALSE(f.edtID->isEnabled());
    // Checking All Account takes All User away, so the users have to be listed again and the ID
    // edit comes back on.
    f.chkAllAccount->click();
    EXPECT_FALSE(f.chkAllUser->isChecked()) << "at most one of the two";
    EXPECT_TRUE(f.edtID->isEnabled());
    f.edtID->setText("u1, a2");
    // setText does not emit editingFinished, and the upper-casing hangs on that signal, so it is
    // raised by hand. It also explains why ids set by parameter keep their lower case.
    emit f.edtID->editingFinished();
    EXPECT_EQ(f.edtID->text(), "U1, A2");
    f.btnClear->click();
    EXPECT_FALSE(f.rbUser->isChecked());
    EXPECT_FALSE(f.chkAllAccount->isChecked());
    EXPECT_TRUE(f.edtID->text().isEmpty());
    EXPECT_EQ(view.StatusText(), "");
}

// 140 counted characters: at the limit only Copy, Backspace, Enter and Paste
// pass; more is cut on key release; line breaks do not count.
TEST(Broadcast, LengthLimit)
{
    // The outer blanks are trimmed and the line break is left out, so "ab" and "cd" make 4.
    EXPECT_EQ(TRv7BroadcastFrm::CountedLength("  ab\r\ncd  "), 4);
    // The 139 letters leave room for one more: "b" stays and "c" goes, while both line breaks are
    // kept because they do not count.
    EXPECT_EQ(TRv7BroadcastFrm::CutToLimit(QString(139, u'a') + "\r\n\r\nbc   "), QString(139, u'a') + "\r\n\r\nb");
    BroadcastSite site;
    TRv7BroadcastFrm &view = site.Open();
    QPlainTextEdit *memo = view.Form().memoMsg;
    memo->setPlainText(QString(140, u'a'));
    // Return and Backspace act at the cursor, so it has to stand behind the last letter.
    memo->moveCursor(QTextCursor::End);
    Press(memo, Qt::Key_X, "x");
    EXPECT_EQ(memo->toPlainText(), QString(140, u'a')) << "a letter is dropped";
    EXPECT_EQ(view.StatusText(), "Still can enter 0 characters");
    Press(memo, Qt::Key_Return, "\r");
    EXPECT_EQ(Counted(view), "140") << "Enter passes and is not counted";
    EXPECT_TRUE(memo->toPlainText().endsWith(u'\n'));
    // The first Backspace takes the line break, the second a letter, which brings the count from
    // 140 to 139.
    Press(memo, Qt::Key_Backspace, "\b");
    Press(memo, Qt::Key_Backspace, "\b");
    EXPECT_EQ(Counted(view), "139") << "Backspace passes";
    EXPECT_EQ(view.StatusText(), "Still can enter 1 characters");

    memo->clear();
    QApplication::clipboard()->setText(QString(150, u'p'));
    // Character 22 is the control code that Ctrl+V carries as its text.
    Press(memo, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    // Inserting text directly raises no key event, so a bare Control key follows to bring the
    // release on which the view cuts the text.
    if (memo->toPlainText().isEmpty()) // no clipboard on this platform: as a paste leaves it
        memo->insertPlainText(QString(150, u'p')), Press(memo, Qt::Key_Control, QString());
    // 150 characters come in and the last 10 are cut, whichever way they came.
    EXPECT_EQ(memo->toPlainText(), QString(140, u'p'));
    EXPECT_EQ(view.StatusText(), "Still can enter 0 characters");
}

// Save and Load in the user's documents through the file dialog's seam.
TEST(Broadcast, SaveAndLoad)
{
    QTemporaryDir dir;
    BroadcastSite site;
    TRv7BroadcastFrm &view = site.Open();
    QList<platform::FileNameRequest> asked;
    QString chosen = dir.filePath("msg.txt");
    // Answers as a user who picks the file in chosen. The variable is captured by reference, so
    // changing it below redirects the next dialog.
    platform::ScopedFileNameResponder files([&](platform::FileNameRequest &r) {
        // Copied before the answer is filled in, so asked holds the name the view proposed.
        asked << r;
        r.fileName = chosen;
        return true;
    });
    view.Form().memoMsg->setPlainText(QStringLiteral("line one\nline two"));
    view.btnSaveClick();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].save);
    EXPECT_TRUE(asked[0].overwritePrompt);
    EXPECT_EQ(asked[0].fileName, "BroadcastMsg.txt");
    EXPECT_EQ(asked[0].filter, "Broadcast File (*.txt)|*.txt");
    EXPECT_EQ(asked[0].defaultExt, "txt");
    EXPECT_EQ(asked[0].initialDir, TUserConfigMgr::GetInstance()->GetUserDocumentPath());
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The memo's line feeds become CR LF in the file, and the last line is ended as well.
    EXPECT_EQ(saved.readAll(), "line one\r\nline two\r\n");

    // Empties the memo first, so the text checked below can only come from the file.
    view.btnClearClick();
    view.btnLoadClick();
    EXPECT_EQ(view.Form().memoMsg->toPlainText(), "line one\nline two");
    // Two lines of 8 characters count 16, the break between them nothing, which leaves 124 of 140.
    EXPECT_EQ(view.StatusText(), "Still can enter 124 characters");
    // The dialog is still accepted, but no such file exists; the view has to find that out itself.
    chosen = dir.filePath("none.txt");
    view.btnLoadClick();
    EXPECT_EQ(site.boxes, QStringList{"File does not exist!"});
}

// A file loads line by line until the text passes the limit.
TEST(Broadcast, FilesLoadToTheLimit)
{
    EXPECT_EQ(TRv7BroadcastFrm::TextFromFile(QByteArray(200, 'x')), QString(140, u'x'));
    // The break that ends the last line is not kept, so a saved text loads back without an empty
    // line at its end.
    EXPECT_EQ(TRv7BroadcastFrm::TextFromFile("a\r\nb\r\n"), "a\r\nb");
    // The first line takes 100 and leaves 40 for the second; the third is not reached.
    EXPECT_EQ(TRv7BroadcastFrm::TextFromFile(QByteArray(100, 'x') + "\r\n" + QByteArray(100, 'y') + "\r\nzzz"),
              QString(100, u'x') + "\r\n" + QString(40, u'y'));
}

// Opened with parameters: a preset account and text, accounts only, a
// message id, close after sending, the text from a file; the send records
// are announced once per account.
TEST(Broadcast, Parameters)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("risk.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Margin call\r\n");
    // Closed before the view is opened, so that the text is flushed to disk when the view reads
    // it.
    file.close();
    // All the rights are given, so that the boxes disabled below are off because of accounts-only
    // mode and not for want of a right.
    BroadcastSite site({"Broadcast", "BroadcastAllUser", "BroadcastAllAccount"});
    TRv7BroadcastFrm &view = site.Open();
    int closed = 0;
    view.OnFrameClose.Set(&closed, [&](TFrameRv7Base *) { ++closed; });
    std::vector<TBroadcastMsgObj> records;
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_SENDBROADCASTMSG"),
        [&](void *data, void *) {
            // Copies each record out, so the checks after the send do not depend on how long the
            // list lives.
            const auto *list = static_cast<TBroadcastMsgList *>(data);
            for (int i = 0; i < list->Count(); ++i)
                records.push_back(*list->GetByIndex(i));
        },
        &records);
    // The quotes keep the comma between the two accounts from ending the parameter. MsgInfo and a
    // message file are both given to show that the file wins.
    view.SetupParam({"\"ACCOUNT=a1,A2\",MsgInfo=ignored,IsJustSendAcct=1,NeedCloseForm=1,MsgID=M9,"
                     "RiskNotifyMsgFile=" + file.fileName()});
    Ui::TRv7BroadcastFrm &f = view.Form();
    EXPECT_TRUE(f.rbAccount->isChecked());
    EXPECT_EQ(f.edtID->text(), "a1,A2");
    EXPECT_EQ(f.memoMsg->toPlainText(), "Margin call") << "the file's text";
    EXPECT_TRUE(view.AccountsOnly());
    EXPECT_FALSE(f.rbUser->isEnabled());
    EXPECT_FALSE(f.chkAllAccount->isEnabled());
    EXPECT_FALSE(f.chkAllUser->isEnabled());
    EXPECT_TRUE(f.chkEMail->isHidden()) << "no mail service: no e-mail";
    EXPECT_EQ(view.MessageId(), "M9");
    view.btnSendClick();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_SENDBROADCASTMSG"), &records);
    EXPECT_EQ(site.Received(2).size(), 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].AcctID, "a1");
    EXPECT_EQ(records[0].User, "alice");
    EXPECT_EQ(records[0].MsgID, "M9");
    // A record carries its text inside quotation marks, unlike the line to the feed.
    EXPECT_EQ(records[0].MsgInfo, "\"Margin call\"");
    EXPECT_EQ(records[1].AcctID, "A2");
    // NeedCloseForm=1 makes the view ask to be closed once, after the send.
    EXPECT_EQ(closed, 1);
    // The handler writes to closed, which dies before the site and its view do, so it is taken off
    // here.
    view.OnFrameClose.Clear();
}

// The e-mail report against a mail service: accounts without an address,
// then those whose mail failed, in one warning.
TEST(Broadcast, EMailReport)
{
    // Gives each account one outcome: A1 has no address, A2 gets its mail, and A3 has an address
    // but the mail fails.
    struct Mailer : TBroadcastMailer {
        QString EMailOf(const QString &account) override { return account == "A1" ? QString() : account + "@x"; }
        bool Send(const TBroadcastMsgObj &record, const QString &) override { return record.AcctID != "A3"; }
    } mailer;
    TBroadcastMailer::SetInstance(&mailer);
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "WebServerWSDL", "http://mail.example/ws");
    {
        BroadcastSite site;
        TRv7BroadcastFrm &view = site.Open();
        view.SetupParam({"IsJustSendAcct=1,\"ACCOUNT=A1,A2,A3\",MsgInfo=Hello"});
        EXPECT_TRUE(view.EMailPossible());
        EXPECT_FALSE(view.Form().chkEMail->isHidden());
        view.Form().chkEMail->setChecked(true);
        view.btnSendClick();
        // A2 went through and is not named; the two kinds of failure share a single box.
        EXPECT_EQ(site.boxes, QStringList{"The account not e-mail address: A1!The account send e-mail failed: A3!"});
    }
    // Preference and mailer are process-wide, so both are put back for the tests that follow.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "WebServerWSDL", "");
    TBroadcastMailer::SetInstance(nullptr);
}
