// The login window against the simulated session server: a login, a wrong
// password, the attempt limit, tunnel mode without a proxy, an expired
// password and its change with the re-login, a lost connection, the
// network modes offered, the remembered id and the language switch.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TSecurityLink.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Views/User/TChangePwdForm.h"
#include "Source/Views/User/TLoginSession.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/User/LoginSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeldPort.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using logintest::Boxes;
using logintest::SimSite;
using testsupport::WaitUntil;

namespace {

// Registered while the program's globals are set up, before the tests run. GoogleTest owns the
// environment and deletes it, so nobody else may. HK2 names SSM_HK2, for which there is no
// section; SecurityLinkWithoutTheSessionServersSection relies on that gap.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=1\nNetworkMode=T,S\nApplicationID=APP\n"
    "[Zonedex]\nHK=HK1,HK2\n"
    "[HK1]\nTOLV_SSM=SSM_HK1\n[HK2]\nTOLV_SSM=SSM_HK2\n"
    "[SSM_HK1]\nhost=127.0.0.1\nport=1\n"));

TUserConfigMgr *Config() { return TUserConfigMgr::GetInstance(); }

// The value goes into the shared configuration and stays there for the tests that follow, which is
// why SetUp stores a full set of starting values.
void Store(const char *section, const char *key, const QString &value)
{
    Config()->StoreIniValue(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// Finds a child by both type and object name, so renaming a widget in the window breaks the tests
// using it. A miss is reported with the name that was looked for, and the pointer returned is then
// null.
template <class T>
T *Child(QWidget &w, const char *name)
{
    T *child = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types text as the keyboard does, key by key.
void TypeInto(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        // The key code is 0 because the edit inserts the text of the event, not the key. Unlike
        // setText, this goes through the edit's handling of keys.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// sendEvent delivers at once, so whatever Enter sets off directly has happened when this returns.
void PressEnter(QLineEdit *edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
}

// Remembered settings that each case starts from, put back afterwards.
class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called for its effect alone: the profile singleton exists before a window is built.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return cmIMode; });
        // Region and server select HK1, the one whose session server section exists in the
        // configuration above.
        Store("LoginSetting", "Region", QStringLiteral("HK"));
        Store("LoginSetting", "Server", QStringLiteral("HK1"));
        // With nothing remembered the window starts in Direct mode.
        Store("Preference", "NetworkType", QString());
        Store("Preference", "RememberID", QString());
        Store("Preference", "Language", QStringLiteral("1"));
        // Gives the list Direct, Tunnel, Security. The tests choose modes by the indices 0, 1 and
        // 2 and so depend on this order.
        Store("Preference", "NetworkMode", QStringLiteral("T,S"));
        // The driver is shared by all tests; a proxy left in it would let the tunnel be taken
        // where a test expects it to be turned down.
        htcDriver().ProxyHost.clear();
        htcDriver().ProxyPort = 0;
        // Records the exit code, so the attempt limit can be tested without ending the test
        // program.
        SetRv7TerminateHandler([this](int code) { terminated << code; });
    }
    void TearDown() override
    {
        SetRv7TerminateHandler({});
        SetRv7ConnectionModeSource({});
        // Choosing a mode changes this member at once, and some tests end with T or S in it.
        Config()->NetworkType = QStringLiteral("D");
    }
    // Types the id and password and presses OK.
    static void Enter(TLoginSession &w, const QString &id, const QString &password)
    {
        // Fills the two edits and nothing more; the tests follow with PressOK or doLogin. Both
        // edits are emptied first, since typing adds to what an earlier attempt left there.
        auto *login = Child<QLineEdit>(w, "loginEdit");
        auto *pass = Child<QLineEdit>(w, "passwordEdit");
        login->clear();
        pass->clear();
        TypeInto(login, id);
        TypeInto(pass, password);
    }
    // click does nothing on a disabled button, so both edits have to be filled before this has an
    // effect.
    static void PressOK(TLoginSession &w) { Child<QPushButton>(w, "BtnOK")->click(); }

    QList<int> terminated;
};

} // namespace

TEST_F(Login, ASuccessfulLoginStoresTheChoicesAndClosesWithOK)
{
    SimSite site;
    // The second argument is the number of attempts allowed, as TheAttemptLimitEndsTheProgram
    // shows.
    TLoginSession w(nullptr, 5);
    EXPECT_EQ(w.size(), QSize(580, 412));
    // The window makes its own session the current one. Code that asks for the current session,
    // such as the password window, then works on the session of this login.
    EXPECT_EQ(TRv7BaseSessionModel::GetInstance(), w.Session.data());
    EXPECT_FALSE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    // Lower-case letters typed become upper case.
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    EXPECT_EQ(w.LoginText(), QStringLiteral("ALICE"));
    ASSERT_TRUE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    PressOK(w);
    // Checked without running the event loop: the edits are locked within the click itself, so
    // they cannot change while the answer is on its way.
    EXPECT_FALSE(Child<QLineEdit>(w, "loginEdit")->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; }))
        << w.StatusText().toStdString() << site.server.Lines().join('\n').toStdString();
    EXPECT_EQ(w.Tries, 1);
    EXPECT_TRUE(w.Session->LoggedIn);
    EXPECT_EQ(w.Session->GetLoginID(), QStringLiteral("ALICE"));
    // WaitForLine gives the index of the matching line. In the line a number comes before each
    // value: 13 the id, 21 the password and 99 the application, whose APP is the ApplicationID of
    // the configuration above. {any} stands for the rest.
    ASSERT_GE(site.server.WaitForLine("login|13|ALICE|21|pw1|99|APP|{any}"), 0);
    EXPECT_EQ(Config()->GetStrValue("LoginSetting", "Region"), QStringLiteral("HK"));
    EXPECT_EQ(Config()->GetStrValue("LoginSetting", "Server"), QStringLiteral("HK1"));
    EXPECT_EQ(Config()->GetStrValue("Preference", "NetworkType"), QStringLiteral("D"));
    // The chosen server's sections are the run's.
    EXPECT_EQ(Config()->GetSSMSection(), QStringLiteral("SSM_HK1"));
}

TEST_F(Login, EnterLogsInWhenBothEditsAreFilled)
{
    SimSite site;
    TLoginSession w(nullptr, 5);
    auto *login = Child<QLineEdit>(w, "loginEdit");
    TypeInto(login, QStringLiteral("alice"));
    PressEnter(login); // no password yet: nothing is sent
    TypeInto(Child<QLineEdit>(w, "passwordEdit"), QStringLiteral("pw1"));
    // The first Enter must not have counted as an attempt, so this is checked before the second
    // one.
    EXPECT_EQ(w.Tries, 0);
    PressEnter(Child<QLineEdit>(w, "passwordEdit"));
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; }));
}

TEST_F(Login, AnIdTypedFullWidthIsSentInAsciiUpperCase)
{
    SimSite site;
    TLoginSession w(nullptr, 5);
    // The full-width a is U+FF41, not the letter U+0061. The id is folded to ASCII and put in
    // upper case, so the server gets the same ALICE as from a plain keyboard.
    Enter(w, QString::fromUtf8("ａｌｉｃｅ"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; })) << w.StatusText().toStdString();
    EXPECT_GE(site.server.WaitForLine("login|13|ALICE|{any}"), 0);
}

TEST_F(Login, AWrongPasswordKeepsTheWindowOpenWithTheError)
{
    SimSite site;
    TLoginSession w(nullptr, 5);
    Enter(w, QStringLiteral("alice"), QStringLiteral("nope"));
    PressOK(w);
    // The status is empty in a new window, so the first text in it is the answer to this login.
    ASSERT_TRUE(WaitUntil([&] { return !w.StatusText().isEmpty(); }));
    QString reason = GetSSMErrorMsg(10);
    // The table may have no text for code 10; the expected reason is then the wording given below.
    if (reason.isEmpty())
        reason = QStringLiteral("Invalid user id or password");
    EXPECT_EQ(w.StatusText(), QStringLiteral("Cannot login: ") + reason);
    EXPECT_EQ(w.result(), 0);
    // An ordinary refusal leaves the code at 0 and the window open, while an expired password
    // closes the window with 12.
    EXPECT_EQ(w.LastErrorCode, 0);
    EXPECT_TRUE(Child<QLineEdit>(w, "loginEdit")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>(w, "cbMode")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    // The next attempt with the right password goes through.
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; }));
    // The refused attempt counts as well: one refused and one accepted make 2.
    EXPECT_EQ(w.Tries, 2);
}

// Five attempts are allowed: the fifth is still sent, the sixth ends the
// program before anything goes out.
TEST_F(Login, TheAttemptLimitEndsTheProgram)
{
    SimSite site;
    Boxes boxes;
    TLoginSession w(nullptr, 5);
    // PressOK works only when the button is enabled, so the loop also shows that each refusal
    // gives the controls back.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        Enter(w, QStringLiteral("alice"), QStringLiteral("wrong"));
        PressOK(w);
        ASSERT_TRUE(WaitUntil([&] { return !w.StatusText().isEmpty(); })) << attempt;
        // Ties the wait to this attempt: in pass 3, for example, the server must have exactly 3
        // login lines.
        ASSERT_TRUE(WaitUntil([&] { return site.LoginLines() == attempt; })) << attempt;
    }
    EXPECT_TRUE(terminated.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The right password this time, so that the limit alone can be what stops the sixth attempt.
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("You have login for more than max times,the Application will exit!"));
    EXPECT_EQ(boxes.types.first(), platform::MsgDlgType::Error);
    EXPECT_EQ(terminated, QList<int>{1});
    EXPECT_EQ(w.result(), platform::mrCancel);
    // Leaves time for a login sent by mistake to reach the server before the lines are counted.
    testsupport::Pump(200);
    EXPECT_EQ(site.LoginLines(), 5);
    // The attempt turned away is not added, so the counter stays at the limit.
    EXPECT_EQ(w.Tries, 5);
}

TEST_F(Login, TunnelModeWithoutAProxyFallsBackToDirect)
{
    SimSite site;
    Boxes boxes;
    TLoginSession w(nullptr, 5);
    auto *mode = Child<QComboBox>(w, "cbMode");
    ASSERT_EQ(w.ModeNames, (QStringList{"Direct", "Tunnel", "Security"}));
    // setCurrentIndex does not emit activated, the signal of a user's own choice, so the handler
    // is called directly. The other tests that switch modes do the same.
    mode->setCurrentIndex(1);
    w.cbModeSelect();
    EXPECT_EQ(Config()->NetworkType, QStringLiteral("T"));
    EXPECT_FALSE(Child<QPushButton>(w, "btnProxy")->isHidden());
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(),
              QStringLiteral("You cannot use TUNNEL without proxy server. Please configure your proxy setting and try "
                             "again!"));
    // The fallback shows in three places that must agree: the configuration, the list and the
    // hidden proxy button.
    EXPECT_EQ(Config()->NetworkType, QStringLiteral("D"));
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_TRUE(Child<QPushButton>(w, "btnProxy")->isHidden());
    EXPECT_TRUE(Child<QLineEdit>(w, "loginEdit")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    testsupport::Pump(100);
    EXPECT_EQ(site.LoginLines(), 0);
    // Direct now: the next press logs in.
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; }));
    EXPECT_EQ(Config()->GetStrValue("Preference", "NetworkType"), QStringLiteral("D"));
}

// With a proxy the tunnel is taken, and a successful login remembers the
// mode and the proxy's address.
TEST_F(Login, TunnelModeWithAProxyRemembersTheProxy)
{
    SimSite site;
    // Set before the window is built, as the proxy dialog is not part of this test.
    htcDriver().ProxyHost = "proxy.lan";
    htcDriver().ProxyPort = 8080;
    TLoginSession w(nullptr, 5);
    Child<QComboBox>(w, "cbMode")->setCurrentIndex(1);
    w.cbModeSelect();
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; })) << w.StatusText().toStdString();
    EXPECT_EQ(Config()->GetStrValue("Preference", "NetworkType"), QStringLiteral("T"));
    EXPECT_EQ(Config()->GetStrValue("HTTPTUNNEL", "proxyHost"), QStringLiteral("proxy.lan"));
    EXPECT_EQ(Config()->GetStrValue("HTTPTUNNEL", "proxyPort"), QStringLiteral("8080"));
    // The next window takes the remembered proxy and mode.
    htcDriver().ProxyHost.clear();
    htcDriver().ProxyPort = 0;
    TLoginSession next(nullptr, 5);
    EXPECT_EQ(Child<QComboBox>(next, "cbMode")->currentIndex(), 1);
    EXPECT_EQ(htcDriver().ProxyHost, QByteArray("proxy.lan"));
    EXPECT_EQ(htcDriver().ProxyPort, 8080);
    // SetUp does not touch this section. A proxy left in it would be taken by the windows of later
    // tests, among them the test that needs a tunnel without one.
    Store("HTTPTUNNEL", "proxyHost", QString());
    Store("HTTPTUNNEL", "proxyPort", QString());
}

TEST_F(Login, ALostConnectionIsReported)
{
    // The site is given the port held here, so the connection fails. The holder is declared first
    // and so keeps the port until the site and the window are gone.
    testsupport::HeldPort refused;
    SimSite site(refused.Port());
    TLoginSession w(nullptr, 5);
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return !w.StatusText().isEmpty(); }));
    EXPECT_EQ(w.StatusText(), QStringLiteral("Cannot login: Can not connect to Server !"));
    EXPECT_TRUE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(w, "passwordEdit")->isEnabled());
    // A lost connection does not close the window: the user can try again with the same entries.
    EXPECT_EQ(w.result(), 0);
    w.Session->DisConnectServer();
}

// An expired password closes the window with Cancel and code 12; the
// password window changes it and logs in again with the new one.
TEST_F(Login, AnExpiredPasswordIsChangedAndTheUserLoggedInAgain)
{
    SimSite site;
    Boxes boxes;
    TLoginSession w(nullptr, 5);
    // Typed in lower case and sent in upper case, which is why the account is looked up as OLD
    // below.
    Enter(w, QStringLiteral("old"), QStringLiteral("stale"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrCancel; })) << w.StatusText().toStdString();
    EXPECT_EQ(w.LastErrorCode, 12);
    EXPECT_FALSE(w.Session->LoggedIn);

    // The second argument says that the form is opened at login. The form takes no session; it
    // works on the current one, which belongs to the window above, so that window has to stay
    // alive until the form is done.
    TChangePwdForm form(nullptr, true);
    TRv7ChangePwdFrm *view = form.View();
    EXPECT_TRUE(view->AtLogin);
    view->OldEdit()->setText(QStringLiteral("stale"));
    view->NewEdit()->setText(QStringLiteral("fresh1"));
    view->ReEnterEdit()->setText(QStringLiteral("fresh1"));
    view->but_okClick();
    // The form reports OK once the password is changed and the new login has gone through, as the
    // checks on the session below confirm.
    ASSERT_TRUE(WaitUntil([&] { return form.result() == platform::mrOk; })) << boxes.texts.join('|').toStdString();
    // At login no success message is shown, unlike the change from the menu, which reports it in a
    // box.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(site.ssm.User("OLD")->password, QByteArray("fresh1"));
    EXPECT_TRUE(w.Session->LoggedIn);
    EXPECT_EQ(w.Session->GetPassword(), QStringLiteral("fresh1"));
}

TEST_F(Login, CancelAtTheExpiredPasswordClosesWithCancel)
{
    SimSite site;
    // No login came before, so giving up needs neither a session that is logged in nor an answer
    // from the server.
    TChangePwdForm form(nullptr, true);
    form.reject();
    EXPECT_EQ(form.result(), platform::mrCancel);
}

// Through the security link the session server's section must exist: the
// link forwards its address. Without it nothing is sent and the window
// stays disabled.
TEST_F(Login, SecurityLinkWithoutTheSessionServersSection)
{
    SimSite site;
    testsupport::LogCapture log;
    Boxes boxes; // the link has no agent here: it says so
    TLoginSession w(nullptr, 5);
    w.Regions.cbServerChange(1); // HK2 names a section the file lacks
    Child<QComboBox>(w, "cbMode")->setCurrentIndex(2);
    w.cbModeSelect();
    EXPECT_EQ(Config()->NetworkType, QStringLiteral("S"));
    Enter(w, QStringLiteral("alice"), QStringLiteral("pw1"));
    PressOK(w);
    // Checked with no wait after the press: the section is looked up within the click, before any
    // connection is made.
    EXPECT_TRUE(log.Contains(QStringLiteral("Cannot find section SSM_HK2 in configuration file")));
    // The window says why and gives the controls back; the attempt does
    // not count, and the link is not opened for nothing.
    EXPECT_EQ(w.StatusText(), QStringLiteral("Cannot find section SSM_HK2 in configuration file"));
    EXPECT_TRUE(Child<QLineEdit>(w, "loginEdit")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(w, "passwordEdit")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>(w, "cbMode")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "BtnOK")->isEnabled());
    EXPECT_EQ(w.Tries, 0);
    testsupport::Pump(100);
    EXPECT_EQ(site.LoginLines(), 0);
    // The link is a singleton and outlives this test, so its timer would go on firing during the
    // tests that follow.
    TSecurityLink::GetInstance()->StatusTimer()->stop();
}

// Typed text that would change the login line, or go out as other text, is
// refused in the window before anything is sent; the attempt does not count.
// What is sent is what was checked: the id trimmed, the password as typed.
TEST_F(Login, TypedTextThatCannotGoOnTheLine)
{
    // The rows cover both fields. The password " | " is refused as typed, whereas the id is
    // trimmed before it is looked at. In abc123|22|1 the bars would end the password early and add
    // a field 22 with the value 1.
    const struct {
        QString id, password;
        const char *field;
    } cases[] = {
        {QStringLiteral("ali|ce"), QStringLiteral("pw1"), "User ID"},
        {QStringLiteral(" alice|13 "), QStringLiteral("pw1"), "User ID"},
        {QStringLiteral("alice\r"), QStringLiteral("pw1"), "User ID"},
        {QStringLiteral("alice"), QStringLiteral("abc123|22|1"), "Password"},
        {QStringLiteral("alice"), QStringLiteral(" | "), "Password"},
        {QStringLiteral("alice"), QStringLiteral("pw\n1"), "Password"},
        {QStringLiteral("alice"), QString::fromUtf8("p\u00e4ssw\u00f6rd"), "Password"},
        {QString::fromUtf8("\u00e4lice"), QStringLiteral("pw1"), "User ID"},
    };
    SimSite site;
    for (const auto &c : cases) {
        TLoginSession w(nullptr, 5);
        // Uses setText, so each text arrives in one piece and not key by key.
        Child<QLineEdit>(w, "loginEdit")->setText(c.id);
        Child<QLineEdit>(w, "passwordEdit")->setText(c.password);
        // An edit that does not take a line break leaves nothing to refuse.
        if (TypedWireTextProblem(Child<QLineEdit>(w, "loginEdit")->text().trimmed()).isEmpty()
            && TypedWireTextProblem(Child<QLineEdit>(w, "passwordEdit")->text()).isEmpty())
            continue;
        // Called directly, so the check inside the login itself is tested whatever the state of
        // the OK button.
        w.doLogin();
        EXPECT_TRUE(w.StatusText().startsWith(QLatin1String(c.field) + QStringLiteral(": ")))
            << w.StatusText().toStdString();
        // The name alone is not enough. "Password" has 8 characters and the colon with its blank 2
        // more, so the status must be longer than 10 and give a reason.
        EXPECT_GT(w.StatusText().size(), int(qstrlen(c.field)) + 2);
        EXPECT_EQ(w.Tries, 0);
        EXPECT_EQ(w.result(), 0);
        EXPECT_TRUE(Child<QLineEdit>(w, "loginEdit")->isEnabled());
    }
    testsupport::Pump(100);
    EXPECT_EQ(site.LoginLines(), 0);
    // Stricter than the count of logins: no line of any kind may have reached the server.
    EXPECT_TRUE(site.server.Lines().isEmpty());

    // Blanks around the id are no refusal: it goes out trimmed.
    TLoginSession w(nullptr, 5);
    Enter(w, QStringLiteral("  alice  "), QStringLiteral("pw1"));
    w.doLogin();
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; })) << w.StatusText().toStdString();
    EXPECT_GE(site.server.WaitForLine("login|13|ALICE|21|pw1|{any}"), 0);
}

// When the session server names the user's instance, the window hands
// itself to its listener, which logs in again once the instance is up.
TEST_F(Login, InstanceLogin)
{
    SimSite site;
    // Replaces the site's accounts. The instance named for CAROL is what makes her login take this
    // path; a plain account would close the window with OK.
    site.ssm.SetUsers(brokersim::ParseSimUsers("CAROL|pw3||account|instance=I7\n"));
    // The profile is shared by all tests, so the flag is switched off again at the end of this
    // one.
    TRv7ApplicationProfile::GetInstance()->InstanceLogin = true;
    TLoginSession w(nullptr, 5);
    QList<TLoginSession *> announced;
    // The listener only takes note of the window. The test then does the listener's work itself by
    // calling DoInstanceLogin, as if the instance had just come up.
    w.OnInstanceLogin = [&](TLoginSession *window) { announced << window; };
    Enter(w, QStringLiteral("carol"), QStringLiteral("pw3"));
    PressOK(w);
    ASSERT_TRUE(WaitUntil([&] { return !announced.isEmpty(); }));
    EXPECT_EQ(announced.first(), &w);
    EXPECT_EQ(w.Session->InstanceID, QStringLiteral("I7"));
    w.DoInstanceLogin();
    ASSERT_TRUE(WaitUntil([&] { return w.result() == platform::mrOk; })) << w.StatusText().toStdString();
    // The first login brought the instance's name, the second was sent by DoInstanceLogin.
    EXPECT_EQ(site.LoginLines(), 2);
    // An index of 1 or more means the match is not the first line the server got, so it cannot be
    // the first login.
    EXPECT_GE(site.server.WaitForLine("login|13|CAROL|21|pw3|{any}", 1), 1);
    TRv7ApplicationProfile::GetInstance()->InstanceLogin = false;
}

TEST_F(Login, TheNetworkModesOffered)
{
    // Direct comes first whether the setting names it or not, and D does not add it twice. The
    // other modes follow in the order of the setting; case and blanks do not matter, and unknown
    // letters are dropped. From the remembered mode the first letter counts, so "tunnel" chooses
    // index 1. A remembered mode that is not offered, as t with only S, falls back to index 0.
    const struct {
        const char *setting;
        const char *remembered;
        QStringList items;
        int chosen;
    } cases[] = {
        {"D,T", "", {"Direct", "Tunnel"}, 0},
        {"S, t", "", {"Direct", "Security", "Tunnel"}, 0},
        {"X,Y", "T", {"Direct"}, 0},
        {"", "", {"Direct"}, 0},
        {"T", "tunnel", {"Direct", "Tunnel"}, 1},
        {"S", "t", {"Direct", "Security"}, 0},
        {"T,S", "s", {"Direct", "Tunnel", "Security"}, 2},
    };
    for (const auto &c : cases) {
        Store("Preference", "NetworkMode", QString::fromLatin1(c.setting));
        Store("Preference", "NetworkType", QString::fromLatin1(c.remembered));
        TLoginSession w(nullptr, 5);
        EXPECT_EQ(w.ModeItems(), c.items) << c.setting;
        EXPECT_EQ(Child<QComboBox>(w, "cbMode")->currentIndex(), c.chosen) << c.setting << " " << c.remembered;
        // The proxy button is shown only while Tunnel is the chosen mode.
        EXPECT_EQ(Child<QPushButton>(w, "btnProxy")->isHidden(), c.items.value(c.chosen) != "Tunnel") << c.setting;
    }
}

TEST_F(Login, TheRememberedId)
{
    {
        TLoginSession w(nullptr, 5);
        EXPECT_FALSE(w.RememberMe());
        EXPECT_TRUE(w.LoginText().isEmpty());
    }
    Store("Preference", "RememberID", QStringLiteral("BOB"));
    TLoginSession w(nullptr, 5);
    EXPECT_TRUE(w.RememberMe());
    EXPECT_EQ(w.LoginText(), QStringLiteral("BOB"));
    // The remembered id fills one of the two edits; without a password the button stays disabled.
    EXPECT_FALSE(Child<QPushButton>(w, "BtnOK")->isEnabled());
}

TEST_F(Login, TheLanguageSwitch)
{
    TLoginSession w(nullptr, 5);
    w.show();
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Logon "))) << w.windowTitle().toStdString();
    w.rbChsClick();
    EXPECT_EQ(w.Language, 3);
    EXPECT_EQ(Config()->GetIntValue("Preference", "Language"), 3);
    EXPECT_TRUE(w.windowTitle().startsWith(QString::fromUtf8("登录 "))) << w.windowTitle().toStdString();
    // Title and mode list are checked straight after the switch, the button captions only after
    // the event loop has run. A test of another caption needs the same wait.
    EXPECT_EQ(w.ModeItems().value(0), QString::fromUtf8("直接连接"));
    testsupport::Pump(50);
    EXPECT_EQ(Child<QPushButton>(w, "BtnCancel")->text(), QString::fromUtf8("取消"));
    w.rbChtClick();
    EXPECT_EQ(w.ModeItems().value(1), QString::fromUtf8("通道"));
    testsupport::Pump(50);
    EXPECT_EQ(Child<QPushButton>(w, "BtnNetwork")->text(), QString::fromUtf8("網絡測試"));
    // Going back to English also shows that the captions can be switched more than once within the
    // same window.
    w.rbEngClick();
    testsupport::Pump(50);
    EXPECT_EQ(Child<QPushButton>(w, "BtnCancel")->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Logon ")));
    EXPECT_EQ(w.ModeItems().value(0), QStringLiteral("Direct"));
}

// Pictures of the login window in English and simplified Chinese.
TEST(LoginScreens, EnglishAndChinese)
{
    // This suite does not use the Login class, so it makes the settings it needs itself and takes
    // them back at the end.
    TRv7ApplicationProfile::GetInstance();
    SetRv7ConnectionModeSource([] { return cmIMode; });
    Store("LoginSetting", "Region", QStringLiteral("HK"));
    Store("LoginSetting", "Server", QStringLiteral("HK1"));
    Store("Preference", "RememberID", QStringLiteral("ALICE"));
    Store("Preference", "NetworkMode", QStringLiteral("T,S"));
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const auto &[language, file] : {std::pair{1, "login_en.png"}, std::pair{3, "login_zh.png"}}) {
        // Stored before the window is built, since the window takes its language when it is
        // constructed.
        Store("Preference", "Language", QString::number(language));
        TLoginSession w(nullptr, 5);
        w.show();
        testsupport::Pump(50);
        // A password is typed so that the picture shows both edits filled and the OK button
        // enabled.
        TypeInto(Child<QLineEdit>(w, "passwordEdit"), QStringLiteral("secret"));
        EXPECT_TRUE(w.grab().save(dir + u'/' + QString::fromLatin1(file)));
    }
    Store("Preference", "Language", QStringLiteral("1"));
    Store("Preference", "RememberID", QString());
    // The last login window was in Chinese. The password window gets its language from this call,
    // so its picture does not depend on the order of the loop above.
    TLanguageControl::GetInstance()->ChangeLanguage(testsupport::ScreensLanguageId(), true);
    TChangePwdForm password(nullptr, true);
    password.show();
    testsupport::Pump(50);
    EXPECT_TRUE(password.grab().save(dir + QStringLiteral("/changepwd.png")));
    SetRv7ConnectionModeSource({});
}
