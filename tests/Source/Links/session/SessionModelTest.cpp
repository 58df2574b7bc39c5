// The session model against the simulated session server.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/Rv7SessionTimer.h"
#include "Source/Links/TRv7ModelManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogFiles.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/brokersim/SimSessionServer.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvlib/tolvIniFile.h"

#include <gtest/gtest.h>

using brokersim::SimSessionServer;
using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// The initializer runs during static initialization, so the environment is registered before the
// tests start, and gtest owns the object from then on. The host dds.example and port 7100 come
// back in the login lines as the values of tags 113 and 114.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=0\n[TOLV_DDS]\nhost=dds.example\nport=7100\n"));
// Fields are id, password, entitlements, kind and options, parted by bars. The tests lean on the
// details: alice's cash=c1 is the old cash password given to ChangeCashPassword, and the expired
// option makes the server answer a login of "old" with code 12.
const QList<brokersim::SimUser> kUsers = brokersim::ParseSimUsers(
    "alice|pw1|HKEXTrade,SHFEView|user|cash=c1\n"
    "acct9|pw9||account\n"
    "old|stale||user|expired\n");

// A session server on loopback and a model whose connection goes there.
struct Site {
    // Declared first because ssm is constructed with a reference to it. Members are destroyed in
    // reverse order, so the model goes before the two server objects.
    LineServer server;
    SimSessionServer ssm{server};
    TRv7TestingSessionModel model;
    // One list per channel, each holding copies in order of arrival. A test can therefore check
    // that a reply came on one channel and also that nothing came on the others.
    QList<TResponceObject> login, verify, password, cash;
    int instanceLogins = 0;

    // Sets up the configuration, the user table and the client factory before any request is made,
    // then listens on the channels, so a test can call Login or feed a line to the model at once.
    Site()
    {
        // Picks the section whose host and port the login line quotes. The connection itself does
        // not go there: the factory below replaces the address with loopback.
        TUserConfigMgr::GetInstance()->SetDDSSection("TOLV_DDS");
        ssm.SetUsers(kUsers);
        const quint16 port = server.Port();
        // The factory is static and outlasts this constructor, so the port is captured by value.
        // Both arguments are ignored, which gives each model a plain loopback client whatever host
        // or encryption it asks for.
        TRv7TestingSessionModel::SetClientFactory([port](const QString &, bool) {
            auto client = std::make_unique<TRv7TolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, true);
            client->SetReconnectInterval(50);
            // The move turns the derived pointer into the base pointer the factory has to return,
            // and hands over ownership.
            return std::unique_ptr<tolvServiceClient>(std::move(client));
        });
        // Builds a listener bound to one of the lists by reference. The channel delivers a
        // pointer, so the reply is copied and the test can read it after the notification is over.
        auto keep = [](QList<TResponceObject> &into) {
            return [&into](const TResponceObject *const &r) { into << *r; };
        };
        model.Notifier().Listen(kSessionLoginChannel, this, keep(login));
        model.Notifier().Listen(kSessionVerifyChannel, this, keep(verify));
        model.Notifier().Listen(kSessionChangePasswordChannel, this, keep(password));
        model.Notifier().Listen(kSessionChangeCashPasswordChannel, this, keep(cash));
        // This channel carries the model and not a reply, so there is nothing to collect and the
        // calls are just counted.
        model.Notifier().Listen(kSessionInstanceLoginChannel, this,
                                [this](TRv7BaseSessionModel *const &) { ++instanceLogins; });
    }
    // An empty function clears the static factory. Left in place, it would send models of a later
    // test to the port of a server that is gone.
    ~Site() { TRv7TestingSessionModel::SetClientFactory({}); }
};

// Takes the bytes up to the first NUL without any conversion, so the escapes in the table reach
// SBC2DBC exactly as written.
QByteArray Gb(const char *bytes)
{
    return QByteArray(bytes);
}

} // namespace

TEST(SessionText, FullWidthToAscii)
{
    // In the first row the second byte of each pair less 0x80 is the ASCII code: 0xC1 gives 0x41,
    // "A", and 0xB1 gives 0x31, "1". The ideographic space is the exception to this, and other
    // pairs stay as they are.
    struct Case {
        QByteArray in, out;
    } cases[] = {
        {Gb("\xA3\xC1\xA3\xB1"), "A1"},          // full-width A and 1
        {Gb("\xA1\xA1"), "   "},                 // ideographic space: three spaces
        {"plain ascii 123", "plain ascii 123"},
        {Gb("\xA1\xA2"), Gb("\xA1\xA2")},        // copied byte by byte
        {Gb("\xB0\xA1x"), Gb("\xB0\xA1x")},      // a GB character stays whole
        {Gb("x\xB0"), Gb("x\xB0")},              // a cut lead byte gets no NUL
        {"", ""},
    };
    // Failures print the input in hex, since a cut or GB-encoded text would not be readable in the
    // output.
    for (const Case &c : cases)
        EXPECT_EQ(SBC2DBC(c.in), c.out) << c.in.toHex().constData();
    // The QString overload follows the same rule, down to the three spaces for one ideographic
    // space.
    EXPECT_EQ(SBC2DBC(QString::fromUtf8("ＡＢ１　x")), QStringLiteral("AB1   x"));
}

// The exact login line of each login type, and what the log shows of it.
TEST(SessionModel, LoginLinesPerType)
{
    // suffix is what follows the common head on the wire, and {ip} stands for the local address.
    // The logged text is more than a masked copy: for type 2 the wire has 157|Internet after tag
    // 115, while the log shows it before tag 113. Type 3 has no tag 22 at all.
    struct Case {
        std::uint8_t type;
        const char *suffix;
        const char *logged;
    } cases[] = {
        {1, "113|dds.example|114|7100|115|{ip}|22|0|",
         "login|13|alice|21|****|99|APP|110|7.0|113|dds.example|114|7100|115|{ip}|22|0|"},
        {2, "113|dds.example|114|7100|115|{ip}|157|Internet|22|1|",
         "login|13|alice|21|****|99|APP|110|7.0|157|Internet|113|dds.example|114|7100|115|{ip}|22|1|"},
        {3, "113|dds.example|114|7100|115|{ip}|",
         "login|13|alice|21|****|99|APP|110|7.0|113|dds.example|114|7100|115|{ip}|"},
    };
    for (const Case &c : cases) {
        // A new site for each case makes the login line number 0 of its own server.
        Site site;
        site.server.OnClientLine = nullptr; // only look
        testsupport::LogCapture log;
        // The name is typed in full-width letters and has to arrive as plain "alice". The result 1
        // does not depend on an answer, as the server gives none here.
        EXPECT_EQ(site.model.Login(QString::fromUtf8("ａｌｉｃｅ"), "pw1", c.type, "7.0", "APP"), 1);
        ASSERT_TRUE(site.server.WaitForLineCount(1));
        const QByteArray line = site.server.Lines().at(0);
        const QByteArray head = "login|13|alice|21|pw1|99|APP|110|7.0|";
        ASSERT_TRUE(line.startsWith(head)) << line.constData();
        // The address depends on the machine, so it is read from the field after tag 115. Were the
        // tag missing, indexOf would give -1 and the lookup field 0, "login", and the comparison
        // below would fail.
        const QByteArray ip = line.split('|').value(line.split('|').indexOf("115") + 1);
        EXPECT_EQ(line.mid(head.size()), QByteArray(c.suffix).replace("{ip}", ip)) << int(c.type);
        EXPECT_TRUE(log.Contains(">SSM Login : " + QString::fromLatin1(QByteArray(c.logged).replace("{ip}", ip))))
            << log.Lines().join('\n').toStdString();
        EXPECT_EQ(site.model.LoginID, "alice");
        EXPECT_EQ(site.model.LoginType, c.type);
    }
}

TEST(SessionModel, FullLoginVerifyAndPasswordChangeLeaveNoSecretInTheLog)
{
    // Both captures are created before the site and destroyed after it, so they cover the whole
    // life of the model, its construction included.
    testsupport::LogFiles files;
    testsupport::LogCapture log;
    Site site;
    site.model.Login("alice", "pw1", 1, "7.0", "APP");
    // The reply arrives through the event loop, so the test has to wait for it. The ASSERT also
    // guards the first() below against an empty list.
    ASSERT_TRUE(WaitUntil([&] { return !site.login.isEmpty(); }));
    ASSERT_TRUE(site.login.first().Success) << site.login.first().Text.toStdString();
    const QString session = site.model.SessionID;
    EXPECT_EQ(session.toLatin1(), site.ssm.SessionOf("alice"));
    EXPECT_EQ(session.size(), 24);
    // The short id is the first 20 of the 24 characters. An id of 20 or fewer is kept whole, as
    // the 12-character one in LoginModeCheckAndShortSessionId shows.
    EXPECT_EQ(site.model.ShortSessionID, session.left(20));
    EXPECT_EQ(site.model.ServerLoginID, "alice");
    EXPECT_TRUE(site.model.LoggedIn);
    // Entitlements are matched without regard to case: the user table has HKEXTrade and SHFEView.
    EXPECT_TRUE(site.model.CheckEntitlement("hkextrade"));
    EXPECT_TRUE(site.model.CheckEntitlement("SHFEVIEW"));
    EXPECT_FALSE(site.model.CheckEntitlement("HKEXView"));

    // The timer's handler is called directly, so the test need not wait for an interval. Verifying
    // is set before the call returns and cleared once the reply has come in.
    site.model.OnVerifyTimer();
    EXPECT_TRUE(site.model.Verifying);
    ASSERT_TRUE(WaitUntil([&] { return !site.verify.isEmpty(); }));
    EXPECT_TRUE(site.verify.first().Success);
    EXPECT_FALSE(site.model.Verifying);

    // The last argument is the old password and must match the server's table, which holds pw1
    // until this request succeeds and pw2 afterwards.
    site.model.ChangePassword("alice", "pw2", 1, QString(), "pw1");
    ASSERT_TRUE(WaitUntil([&] { return !site.password.isEmpty(); }));
    EXPECT_TRUE(site.password.first().Success);
    EXPECT_EQ(site.ssm.User("alice")->password, "pw2");
    EXPECT_FALSE(site.model.ChangingPassword);

    // REQ7 is the caller's own mark. It comes back in Extra, so a reply can be matched to its
    // request.
    site.model.ChangeCashPassword("alice", "c2", 1, "REQ7", "c1");
    ASSERT_TRUE(WaitUntil([&] { return !site.cash.isEmpty(); }));
    EXPECT_TRUE(site.cash.first().Success);
    EXPECT_EQ(site.cash.first().Extra, "REQ7");

    EXPECT_TRUE(log.Contains("SSM *** - Change password successfully"));
    // What a user finds on disk: every request in its masked form, no secret.
    const QString written = files.All();
    // The session id in the verify line is masked just as the passwords are, and a password change
    // masks both the old and the new one.
    for (const char *masked : {">SSM Login : login|13|alice|21|****|99|APP|110|7.0|",
                               ">SSM Verify : verify|0|****|13|alice|",
                               ">SSM ChangePassword : password|13|alice|21|****|25|****|",
                               ">SSM ChangeCashPassword : cashpassword|13|alice|21|****|25|****|"})
        EXPECT_TRUE(written.contains(QLatin1String(masked))) << masked << "\n" << written.toStdString();
    // The cash passwords are searched with the bar that would end their field, because two
    // characters alone could turn up by chance in unrelated text.
    for (const char *secret : {"pw1", "pw2", "c1|", "c2|"})
        EXPECT_FALSE(written.contains(QLatin1String(secret))) << secret;
    EXPECT_FALSE(written.contains(session));
    // The same search over the captured lines, which are collected separately from the files on
    // disk.
    for (const QString &line : log.Lines()) {
        for (const char *secret : {"pw1", "pw2", "c1|", "c2|"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
        EXPECT_FALSE(line.contains(session)) << line.toStdString();
    }
    // The log must not show the id, but the server has to receive it in full, so the logout line
    // is checked on the server's side.
    EXPECT_EQ(site.model.Logout(session), 1);
    ASSERT_TRUE(site.server.WaitForLine("logout|0|" + session.toLatin1() + "|") >= 0);
}

// Errors of the server reach the channels by their code.
TEST(SessionModel, ErrorRepliesByCode)
{
    // fired is an index into lists below. Codes 14 and 40 reach none of the four channels, so
    // their kind is not compared, and the unlisted code 99 goes to the login channel.
    struct Case {
        int code;
        std::uint8_t kind;
        int fired; // 0 login, 1 password, 2 verify, 3 cash, -1 none
    } cases[] = {
        {10, 0, 0}, {11, 3, 1}, {12, 0, 0}, {13, 0, 0}, {14, 4, -1},
        {15, 0, 0}, {17, 7, 3}, {20, 2, 2}, {40, 1, -1}, {99, 0, 0},
    };
    for (const Case &c : cases) {
        Site site;
        testsupport::LogCapture log;
        // The line is handed straight to the model, so no login or connection is needed. Tag 39
        // holds the code, 25 the text and 74 the mark that code 17 returns in Extra.
        site.model.ProcessStockMessage("error|39|" + QByteArray::number(c.code) + "|25|Bad thing|74|T74|");
        // The order must agree with the numbers used in fired.
        const QList<TResponceObject> *lists[] = {&site.login, &site.password, &site.verify, &site.cash};
        int total = 0;
        for (const auto *l : lists)
            total += int(l->size());
        if (c.fired < 0) {
            EXPECT_EQ(total, 0) << c.code;
        } else {
            ASSERT_EQ(lists[c.fired]->size(), 1) << c.code;
            const TResponceObject &r = lists[c.fired]->first();
            EXPECT_EQ(r.Kind, c.kind);
            EXPECT_FALSE(r.Success);
            EXPECT_EQ(r.Code, c.code);
            EXPECT_EQ(r.Text, "Bad thing");
            EXPECT_EQ(r.Extra, c.code == 17 ? "T74" : "");
            // Together with the size check above, this shows that the other three lists stayed
            // empty.
            EXPECT_EQ(total, 1);
        }
        EXPECT_TRUE(log.Contains("Error : Bad thing"));
        EXPECT_EQ(site.model.PasswordExpired, c.code == 12);
    }
    // A rejection with nobody listening is handled all the same.
    TRv7TestingSessionModel lonely;
    // The second line has tag 22 set to 1 although Login was not called, and it leaves the model
    // logged out. The last one has no separator to split at and must simply be survived.
    lonely.ProcessStockMessage("error|39|10|25|No|");
    lonely.ProcessStockMessage("session|0|S|13|u|22|1|");
    EXPECT_FALSE(lonely.LoggedIn);
    lonely.ProcessStockMessage("no bar at all");
}

TEST(SessionModel, LoginModeCheckAndShortSessionId)
{
    // The reply's tag 22 is checked against the login type: "1" fits type 2 alone and "0" is
    // refused for type 2, each mismatch with its own text. An empty value is accepted.
    struct Case {
        std::uint8_t type;
        const char *tag22;
        bool accepted;
        const char *text;
    } cases[] = {
        {2, "1", true, ""},
        {1, "1", false, "Account cannot login in this mode"},
        {3, "1", false, "Account cannot login in this mode"},
        {2, "0", false, "User cannot login in this mode"},
        {1, "0", true, ""},
        {2, "", true, ""},
    };
    for (const Case &c : cases) {
        Site site;
        // Set by hand because no Login precedes the reply, and Login is what normally records the
        // type that the check compares with.
        site.model.LoginType = c.type;
        site.model.ProcessStockMessage(QByteArray("session|0|ABCDEFGHIJKL|13|u1|22|") + c.tag22 + "|");
        ASSERT_EQ(site.login.size(), 1);
        EXPECT_EQ(site.login.first().Success, c.accepted) << int(c.type) << c.tag22;
        EXPECT_EQ(site.model.LoggedIn, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(site.model.ShortSessionID, "ABCDEFGHIJKL");
        } else {
            // The model itself turns the session down, yet reports code 10, the same as for a
            // wrong password. Nothing of the refused session is kept, neither its id nor the
            // server's login name.
            EXPECT_EQ(site.login.first().Code, 10);
            EXPECT_EQ(site.login.first().Text, c.text);
            EXPECT_TRUE(site.model.SessionID.isEmpty());
            EXPECT_TRUE(site.model.ServerLoginID.isEmpty());
        }
    }
}

TEST(SessionModel, InstanceLogin)
{
    // The profile is shared by the whole process, so the flag applies to the models of all three
    // blocks and is put back at the end.
    TRv7ApplicationProfile::GetInstance()->InstanceLogin = true;
    {
        Site site;
        // Tag 77 names an instance. The reply announces it on the instance channel and stores it,
        // but the login is not complete yet, so the login channel stays silent.
        site.model.ProcessStockMessage("session|0|S1|13|u|77|INST2|");
        EXPECT_EQ(site.instanceLogins, 1);
        EXPECT_TRUE(site.login.isEmpty());
        EXPECT_EQ(site.model.InstanceID, "INST2");
        EXPECT_FALSE(site.model.LoggedIn);
        // The second reply, on the instance, logs in.
        site.model.ProcessStockMessage("session|0|S1|13|u|");
        EXPECT_TRUE(site.model.LoggedIn);
    }
    {
        Site site;
        // The same line completed the login above, where an InstanceID was already stored. Here
        // none came before it, so it is a failed login.
        site.model.ProcessStockMessage("session|0|S1|13|u|");
        ASSERT_EQ(site.login.size(), 1);
        EXPECT_EQ(site.login.first().Text, "No InstanceID");
        EXPECT_FALSE(site.login.first().Success);
    }
    {
        Site site;
        // With the list in tag 78 and the mark in tag 200, a single reply both announces the
        // instance and logs in, and the entitlements of tag 201 take effect.
        site.model.ProcessStockMessage("session|0|S1|13|u|77|I1|78|I1,I2|200|MULTIINSTANE|201|HKEXTrade|");
        EXPECT_TRUE(site.model.LoggedIn);
        EXPECT_EQ(site.model.InstanceList, "I1,I2");
        EXPECT_EQ(site.instanceLogins, 1);
        EXPECT_TRUE(site.model.CheckEntitlement("HKEXTrade"));
    }
    // Later tests share this profile and expect a plain session reply to log in at once.
    TRv7ApplicationProfile::GetInstance()->InstanceLogin = false;
}

// While one request waits, the other is answered busy or skipped; a lost
// connection frees both flags and says so.
TEST(SessionModel, BusyFlags)
{
    Site site;
    site.server.OnClientLine = nullptr; // the server never answers
    site.model.Login("alice", "pw1", 1, "7.0", "APP");
    ASSERT_TRUE(site.server.WaitForLineCount(1));
    // With no answer coming, Verifying stays set, and this is the state that makes the next two
    // requests busy.
    site.model.OnVerifyTimer();
    ASSERT_TRUE(site.model.Verifying);
    site.model.ChangePassword("alice", "new", 1, QString(), "pw1");
    // The busy answer is there as soon as the call returns, without a wait, because the model
    // produces it itself. It uses code 11, the one that also reports a failed password change by
    // the server.
    ASSERT_EQ(site.password.size(), 1);
    EXPECT_EQ(site.password.first().Code, 11);
    EXPECT_EQ(site.password.first().Text, "Server is busy , please try later .");
    site.model.ChangeCashPassword("alice", "new", 1, "X1", "old");
    ASSERT_EQ(site.cash.size(), 1);
    // The busy answer still carries the caller's mark, so the caller knows which request was
    // refused.
    EXPECT_EQ(site.cash.first().Extra, "X1");

    QList<TResponceObject> lost;
    // The address of the list serves as the listener's key.
    site.model.OnSocketStatus.Set(static_cast<const void *>(&lost), [&](const TResponceObject &r) { lost << r; });
    // Closing the connection from the server's side makes the model report the loss with code -1
    // and release the pending verify.
    site.server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !lost.isEmpty(); }));
    EXPECT_EQ(lost.first().Kind, TResponceObject::rkConnectionLost);
    EXPECT_EQ(lost.first().Code, -1);
    EXPECT_EQ(lost.first().Text, "Can not connect to Server !");
    EXPECT_FALSE(site.model.Verifying);

    // With Verifying released the change is taken this time, and ChangingPassword now blocks the
    // verify below.
    site.model.ChangePassword("alice", "new", 1, QString(), "pw1");
    EXPECT_TRUE(site.model.ChangingPassword);
    // Counting first limits the search below to lines that arrive after this point.
    const int before = site.server.LineCount();
    testsupport::LogCapture log;
    site.model.OnVerifyTimer();
    EXPECT_TRUE(log.Contains(">SSM Verify : Changing Password, egnore this request"));
    // A line that should not come cannot be waited for, so the loop runs for a while to give a
    // wrongly sent verify time to arrive.
    testsupport::Pump(50);
    EXPECT_FALSE(site.server.Lines().mid(before).join('\n').contains("verify|"));
}

// Wrong password, then an expired one changed at login time and used again.
TEST(SessionModel, RejectedAndExpiredLogins)
{
    Site site;
    site.model.Login("alice", "nope", 1, "7.0", "APP");
    ASSERT_TRUE(WaitUntil([&] { return !site.login.isEmpty(); }));
    EXPECT_EQ(site.login.first().Code, 10);
    EXPECT_FALSE(site.model.LoggedIn);

    // Without clearing, the next wait would end at once on the reply to the first login.
    site.login.clear();
    site.model.Login("old", "stale", 1, "7.0", "APP");
    ASSERT_TRUE(WaitUntil([&] { return !site.login.isEmpty(); }));
    EXPECT_EQ(site.login.first().Code, 12);
    EXPECT_TRUE(site.model.PasswordExpired);
    // The change works without a session, on id and old password. That is how a user with an
    // expired password gets in again.
    site.model.ChangePassword("old", "fresh", 1, QString(), "stale");
    ASSERT_TRUE(WaitUntil([&] { return !site.password.isEmpty(); }));
    // Success stores the new password in the model and drops the expired mark, so the values
    // passed to reLogin are already the right ones.
    EXPECT_EQ(site.model.Password, "fresh");
    EXPECT_FALSE(site.model.PasswordExpired);
    site.login.clear();
    site.model.reLogin(site.model.LoginID, site.model.Password, 1, "7.0", "APP");
    ASSERT_TRUE(WaitUntil([&] { return !site.login.isEmpty(); }));
    EXPECT_TRUE(site.login.first().Success) << site.login.first().Text.toStdString();
    // reLogin is told apart on the wire by its capital letter: "Login" here, "login" in the lines
    // of Login.
    EXPECT_TRUE(site.server.WaitForLine("Login|13|old|21|fresh|{any}") >= 0);
}

TEST(SessionModel, RegistryAndProcessModel)
{
    // Kind 0 has a model, and the kinds tried in the loop give null.
    EXPECT_NE(TRv7ModelManager::GetInstance()->GetModel(0), nullptr);
    for (int kind : {1, 2, 3, 7})
        EXPECT_EQ(TRv7ModelManager::GetInstance()->GetModel(kind), nullptr);
    TRv7BaseSessionModel *made = TRv7BaseSessionModel::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TRv7BaseSessionModel::GetInstance(), made);
    TRv7TestingSessionModel own;
    // The registered object lives on the stack, so it is taken out again below, well before it is
    // destroyed.
    TRv7BaseSessionModel::SetInstance(&own);
    EXPECT_EQ(TRv7BaseSessionModel::GetInstance(), &own);
    TRv7BaseSessionModel::SetInstance(nullptr);

    own.SetVerifyInterval(2);
    EXPECT_TRUE(own.VerifyTimer()->isActive());
    // The interval is given in minutes and the timer counts milliseconds: 2 * 60 * 1000 = 120000.
    EXPECT_EQ(own.VerifyTimer()->interval(), 120000);

    testsupport::LogCapture log;
    setTolvSessionTimer1(15);
    EXPECT_EQ(Rv7SessionTimeout(), 15);
    EXPECT_TRUE(log.Contains("set SSM timeout to 15"));
}

// The tag-400 text: the network modes read "IRVOverrideOP", DB-Mode
// "RVOverrideOP", each with its own default for an empty value.
TEST(SessionModel, OperatorCodeFromTheSettingOfTheWorkMode)
{
    // The third row has "Q" in the setting of the other mode and still gives "D". Likewise "X"
    // with an empty IRVOverrideOP gives "I" in cmIMode, so neither setting stands in for the
    // other.
    struct Case {
        int mode;
        const char *rvOverride;  // "RVOverrideOP"
        const char *irvOverride; // "IRVOverrideOP"
        const char *expected;
    };
    const Case cases[] = {
        {cmDBMode, "", "", "D"},    {cmDBMode, "X", "Q", "X"}, {cmDBMode, "", "Q", "D"},
        {cmIMode, "", "", "I"},     {cmIMode, "X", "Q", "Q"},  {cmIMode, "X", "", "I"},
        {cmAEMode, "", "", "I"},    {cmAEMode, "X", "Q", "Q"},
    };
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    for (const Case &c : cases) {
        config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("RVOverrideOP"), c.rvOverride);
        config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("IRVOverrideOP"), c.irvOverride);
        // The source keeps a reference to an element of cases, so it has to be cleared before this
        // function returns.
        SetRv7ConnectionModeSource([&c] { return c.mode; });
        TRv7TestingSessionModel model;
        EXPECT_EQ(model.OperatorCode, "D") << "before the main window sets it";
        model.LoadOperatorCode();
        EXPECT_EQ(model.OperatorCode, c.expected) << c.mode << c.rvOverride << c.irvOverride;
        // The static function takes the mode as an argument and must agree with what the model
        // loaded through the mode source.
        EXPECT_EQ(TRv7BaseSessionModel::OperatorCodeSetting(c.mode), c.expected);
    }
    SetRv7ConnectionModeSource({});
    // The configuration is shared by the process, so both settings are emptied for the tests that
    // follow.
    config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("RVOverrideOP"), "");
    config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("IRVOverrideOP"), "");
}

TEST(SimSessionServer, UserTableFaults)
{
    QString error;
    // Commas part the options, so the list inside instances uses semicolons.
    EXPECT_EQ(brokersim::ParseSimUsers("a|b|E1,E2|account|expired,cash=x,instance=I,instances=I;J\n", &error).size(), 1);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(brokersim::ParseSimUsers("# c\n\nx\n", &error).isEmpty());
    EXPECT_EQ(error, "line 3: a user needs at least an id and a password");
    brokersim::ParseSimUsers("a|b||robot\n", &error);
    EXPECT_EQ(error, "line 1: the kind is user or account");
    brokersim::ParseSimUsers("a|b||user|flying\n", &error);
    EXPECT_EQ(error, "line 1: unknown option");
}

// The same login over the secured session server: key exchange first, then
// encrypted lines; nothing of the password is in the log.
TEST(SessionModel, LoginOverTheSecuredServer)
{
    SimSessionServer secure;
    secure.SetUsers(kUsers);
    ASSERT_NE(secure.SecurePort(), 0);
    // Read once the server is up and captured by value, as the factory is called later, from
    // within the model.
    const quint16 port = secure.SecurePort();
    TRv7TestingSessionModel::SetClientFactory([port](const QString &, bool encrypt) {
        // Checks that the model asks for an encrypted connection by itself.
        EXPECT_TRUE(encrypt);
        auto client = std::make_unique<tolvSecureClient>(nullptr, QStringLiteral("127.0.0.1"), port, true);
        client->setSecurity(true);
        return std::unique_ptr<tolvServiceClient>(std::move(client));
    });
    testsupport::LogCapture log;
    TRv7TestingSessionModel model;
    QList<TResponceObject> login;
    model.Notifier().Listen(kSessionLoginChannel, &login,
                            [&](const TResponceObject *const &r) { login << *r; });
    model.Login("acct9", "pw9", 2, "7.0", "APP");
    // The key exchange comes before the login line, so this wait is given a longer limit.
    ASSERT_TRUE(WaitUntil([&] { return !login.isEmpty(); }, 10000));
    EXPECT_TRUE(login.first().Success) << login.first().Text.toStdString();
    // The cast holds because the factory above made this client. Secured() shows that the login
    // did not go through on a plain connection.
    EXPECT_TRUE(static_cast<tolvSecureClient *>(model.Client())->Secured());
    for (const QString &line : log.Lines())
        EXPECT_FALSE(line.contains("pw9")) << line.toStdString();
    TRv7TestingSessionModel::SetClientFactory({});
}
