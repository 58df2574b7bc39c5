// The password-change window: the local checks, the outside rule library
// and its messages, the bounds from the configuration, the server's
// refusal and the success from the menu.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/User/TChangePwdForm.h"
#include "Source/Views/User/TChangePwdFunc.h"
#include "Source/Views/User/TPWDErrMsg.h"
#include "tests/Source/Views/User/LoginSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

using logintest::Boxes;
using logintest::SimSite;
using testsupport::WaitUntil;

namespace {

TUserConfigMgr *ChangePwdConfig() { return TUserConfigMgr::GetInstance(); }

// Both routes change state shared by the whole test program, so a value stays for later tests
// until it is stored again. TearDown clears through this same function, which keeps the route
// right for each key.
void ChangePwdStore(const char *section, const char *key, const QString &value)
{
    // The rules library is the installation's to name: the test puts it in memory.
    if (TUserConfigMgr::IsDeploymentOnly(QString::fromLatin1(section), QString::fromLatin1(key)))
        ChangePwdConfig()->GetSections(QString::fromLatin1(section))->SetValues(QString::fromLatin1(key), value);
    else
        ChangePwdConfig()->StoreIniValue(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// A session logged in as BOB (password "secret1") on the simulated server.
class ChangePwd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called for its effect alone: the profile singleton exists before the session is used.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return cmIMode; });
        // The windows under test find their session through this instance. It points to a member
        // of the test, so TearDown takes it back before the member is destroyed.
        TRv7BaseSessionModel::SetInstance(&session);
        // The test's own address is the listener's key; TearDown removes the listener by the same
        // key.
        session.Notifier().Listen(kSessionLoginChannel, this,
                                  [this](const TResponceObject *const &r) { logins << r->Success; });
        session.Login(QStringLiteral("BOB"), QStringLiteral("secret1"), 2, QStringLiteral("1.0"), QString());
        // The login is answered through the event loop, so the test waits for the first answer and
        // then checks that it was a success. A fatal failure here skips the test's body, but
        // TearDown still runs.
        ASSERT_TRUE(WaitUntil([&] { return !logins.isEmpty(); }));
        ASSERT_TRUE(logins.first());
    }
    void TearDown() override
    {
        session.Notifier().Remove(kSessionLoginChannel, this);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
        // An empty bound counts as not set, so the next test has the defaults of 6 and 20 again.
        ChangePwdStore("TOLV_Password", "UpperBoundLength", QString());
        ChangePwdStore("TOLV_Password", "LowerBoundLength", QString());
        ChangePwdStore("Preference", "IsNewSSM", QString());
        ChangePwdStore("Preference", "PWDDLL", QString());
    }
    static void Fill(TRv7ChangePwdFrm *view, const char *old, const char *fresh, const char *again)
    {
        view->OldEdit()->setText(QString::fromLatin1(old));
        view->NewEdit()->setText(QString::fromLatin1(fresh));
        view->ReEnterEdit()->setText(QString::fromLatin1(again));
    }
    // Counts the lines the server got that are not logins. It does not look for one kind of line,
    // so a result of 0 says that nothing at all followed the login of SetUp.
    int PasswordLines() const
    {
        int n = 0;
        for (const QByteArray &line : site.server.Lines())
            n += line.startsWith("login|") ? 0 : 1;
        return n;
    }

    // Declared before the session, so the server is there when the session is built and goes after
    // it.
    SimSite site;
    TRv7TestingSessionModel session;
    QList<bool> logins;
};

} // namespace

TEST(PasswordRuleMessages, ByCode)
{
    // Codes 2 to 9 have texts of their own; 0, 1, negative codes and those from 10 up share the
    // general one. Code 9 comes back with its %d still in place, and the number is put in later,
    // as TheOutsideRuleLibrary shows.
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {2, "The length of new password should not less than 6."},
        {3, "The new password should be numbers or alphabets."},
        {4, "The new password should include numbers."},
        {5, "The new password should include alphabets."},
        {6, "The new password should include numbers and alphabets at the same time."},
        {7, "The new password should not contain 3 same letters or numbers consecutively."},
        {8, "The new password should not contain special alphabets."},
        {9, "The length of new password should not less than %d"},
        {0, "The format of new password is not correct."},
        {1, "The format of new password is not correct."},
        {-4, "The format of new password is not correct."},
        {10, "The format of new password is not correct."},
        {12, "The format of new password is not correct."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPWDErrMsg::GetErrMsg(c.code), QString::fromLatin1(c.text)) << c.code;
}

// Each refused entry shows its message, empties the new and re-entered
// password and sends nothing.
TEST_F(ChangePwd, LocalChecks)
{
    // Each row is built to pass the checks before the one it is about. The long password has 21
    // characters, one over the limit, and abc has 3, three under it. In the last row the blanks
    // are trimmed, so both entries agree as secret1, its 7 characters are within the bounds, and
    // the comparison with the old password refuses it.
    const struct {
        const char *old, *fresh, *again, *message;
    } cases[] = {
        {"secret1", "abcdef1", "abcdef2", "The new password is not same as the re-enter password\r\nPlease enter again"},
        {"secret1", "abc", "abc", "Your password length should between 6 to 20"},
        {"secret1", "a23456789012345678901", "a23456789012345678901", "Your password length should between 6 to 20"},
        {"secret1", " secret1", "secret1 ", "New password the same as old password"},
    };
    for (const auto &c : cases) {
        // New for each row, so the count of one box belongs to this row alone.
        Boxes boxes;
        TChangePwdForm form(nullptr, false);
        Fill(form.View(), c.old, c.fresh, c.again);
        form.View()->but_okClick();
        ASSERT_EQ(boxes.texts.size(), 1) << c.fresh;
        EXPECT_EQ(boxes.texts.first(), QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.types.first(), platform::MsgDlgType::Warning);
        EXPECT_TRUE(form.View()->NewEdit()->text().isEmpty());
        EXPECT_TRUE(form.View()->ReEnterEdit()->text().isEmpty());
        EXPECT_EQ(form.View()->OldEdit()->text(), QString::fromLatin1(c.old));
        // A result of 0 means the dialog was neither accepted nor rejected: the user can type
        // again.
        EXPECT_EQ(form.result(), 0);
    }
    // Gives a line sent by mistake the time to arrive; without the wait a count of 0 would prove
    // little.
    testsupport::Pump(100);
    EXPECT_EQ(PasswordLines(), 0);
}

// Typed text that would change the line or go out as another password is
// refused with its message; nothing reaches the session server.
TEST_F(ChangePwd, TypedTextThatCannotGoOnTheLine)
{
    // The bar separates the fields of a line and a line break ends it. Within numbered fields,
    // abc123|22|1 would read as the password abc123 followed by a field 22 with the value 1. The
    // last row has a good new password, so its message must come from the old one.
    const struct {
        QString old, fresh;
    } cases[] = {
        {QStringLiteral("secret1"), QStringLiteral("abc123|22|1")},
        {QStringLiteral("secret1"), QStringLiteral(" abc|123 ")},
        {QStringLiteral("secret1"), QStringLiteral("abc\r123")},
        {QStringLiteral("secret1"), QStringLiteral("abc\n123")},
        {QStringLiteral("secret1"), QString::fromUtf8("p\u00e4ssw\u00f6rd")},
        {QStringLiteral("secr|et1"), QStringLiteral("abcdef1")},
    };
    for (const auto &c : cases) {
        Boxes boxes;
        TChangePwdForm form(nullptr, false);
        form.View()->OldEdit()->setText(c.old);
        form.View()->NewEdit()->setText(c.fresh);
        // The same text in both entries, so the comparison with the re-entry passes and the
        // refusal comes from the text itself.
        form.View()->ReEnterEdit()->setText(c.fresh);
        form.View()->but_okClick();
        ASSERT_EQ(boxes.texts.size(), 1) << c.fresh.toStdString();
        // The new password's problem is reported ahead of the old one's. It is looked up in the
        // trimmed text, since that is what would be sent.
        EXPECT_EQ(boxes.texts.first(), TypedWireTextProblem(c.fresh.trimmed()).isEmpty()
                                           ? TypedWireTextProblem(c.old)
                                           : TypedWireTextProblem(c.fresh.trimmed()));
        // Two empty texts would satisfy the comparison above, so the message is also checked to
        // say something.
        EXPECT_FALSE(boxes.texts.first().isEmpty());
        EXPECT_EQ(form.result(), 0);
    }
    testsupport::Pump(100);
    EXPECT_EQ(PasswordLines(), 0);
    EXPECT_EQ(site.ssm.User("BOB")->password, QByteArray("secret1"));
}

// The re-entry may differ by blanks at the ends; what goes out is the new
// password as it was checked, trimmed. Bounds are inclusive.
TEST_F(ChangePwd, AcceptedFromTheMenu)
{
    // The lengths lie on the bounds: fresh1 without its blank and abcdef have 6 characters, the
    // last password has 20. The flag stored as IsNewSSM decides which of the two success messages
    // is shown.
    const struct {
        const char *fresh, *again;
        bool newServer;
        const char *message;
    } cases[] = {
        {"fresh1 ", "fresh1", false,
         "Password change successful . New password will be activated upon next login! "},
        {"abcdef", "abcdef", true, "Password change successful."},
        {"a2345678901234567890", "a2345678901234567890", false,
         "Password change successful . New password will be activated upon next login! "},
    };
    // The rows build on each other. Each success becomes the old password of the next row:
    // secret1, fresh1, abcdef, then the one with 20 characters. A row taken out or moved still
    // works, because the value follows the loop.
    QByteArray current = "secret1";
    for (const auto &c : cases) {
        ChangePwdStore("Preference", "IsNewSSM", c.newServer ? QStringLiteral("Y") : QStringLiteral("N"));
        Boxes boxes;
        TChangePwdForm form(nullptr, false);
        Fill(form.View(), current.constData(), c.fresh, c.again);
        form.View()->but_okClick();
        // Success is known only when the server has answered, so the result is waited for. If it
        // does not come, the boxes shown so far are printed as the reason.
        ASSERT_TRUE(WaitUntil([&] { return form.result() == platform::mrOk; })) << boxes.texts.join('|').toStdString();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.types.first(), platform::MsgDlgType::Information);
        current = QByteArray(c.fresh).trimmed();
        EXPECT_EQ(site.ssm.User("BOB")->password, current);
    }
}

TEST_F(ChangePwd, TheServersRefusalEmptiesEveryEntry)
{
    Boxes boxes;
    TChangePwdForm form(nullptr, false);
    // These entries pass the local checks, so the refusal comes from the server. That is why the
    // box is waited for, and why the old password is emptied too, which the local checks leave in
    // place.
    Fill(form.View(), "wrongold", "fresh12", "fresh12");
    form.View()->but_okClick();
    ASSERT_TRUE(WaitUntil([&] { return !boxes.texts.isEmpty(); }));
    // The message table may have no text for code 11; the expected message is then the wording
    // given below.
    QString reason = GetSSMErrorMsg(11);
    if (reason.isEmpty())
        reason = QStringLiteral("Invalid old password");
    EXPECT_EQ(boxes.texts.first(), reason);
    EXPECT_TRUE(form.View()->OldEdit()->text().isEmpty());
    EXPECT_TRUE(form.View()->NewEdit()->text().isEmpty());
    EXPECT_TRUE(form.View()->ReEnterEdit()->text().isEmpty());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(site.ssm.User("BOB")->password, QByteArray("secret1"));
}

TEST_F(ChangePwd, BoundsFromTheConfiguration)
{
    // Text that is not a number counts as not set: abc gives 20 and x gives 6, just as an empty
    // value does. Blanks around a number are ignored, so " 16 " gives 16. The two bounds fall back
    // separately: in the last row both are taken, in the first neither.
    const struct {
        const char *upper, *lower;
        int wantUpper, wantLower;
    } cases[] = {{"abc", "", 20, 6}, {"12", "8", 12, 8}, {"", "x", 20, 6}, {" 16 ", "4", 16, 4}};
    for (const auto &c : cases) {
        // Stored before the form is built, because the form has its bounds as soon as it is
        // constructed.
        ChangePwdStore("TOLV_Password", "UpperBoundLength", QString::fromLatin1(c.upper));
        ChangePwdStore("TOLV_Password", "LowerBoundLength", QString::fromLatin1(c.lower));
        TChangePwdForm form(nullptr, false);
        EXPECT_EQ(form.View()->UpperBound, c.wantUpper) << c.upper;
        EXPECT_EQ(form.View()->LowerBound, c.wantLower) << c.lower;
    }
}

// The rule library comes from the program's folder; its codes become the
// messages of the table, code 9 with the lower bound.
TEST_F(ChangePwd, TheOutsideRuleLibrary)
{
    {
        // The two failures come before the library that loads. The routine is held for the whole
        // class, not for one form, and stays once it is found, so a null pointer could not be
        // expected later in this test.
        testsupport::LogCapture log;
        ChangePwdStore("Preference", "PWDDLL", QStringLiteral("no_such_rules.dll"));
        TChangePwdForm form(nullptr, false);
        EXPECT_TRUE(log.Contains("Change PassWord Can not Load PassWord DLL:no_such_rules.dll"));
        EXPECT_EQ(TRv7ChangePwdFrm::ValidatePassword(), nullptr);
    }
    {
        // Here the library itself is found but has no ValidatePassword, which is logged with a
        // different message.
        testsupport::LogCapture log;
        ChangePwdStore("Preference", "PWDDLL", QStringLiteral("test_norules.dll"));
        TChangePwdForm form(nullptr, false);
        EXPECT_TRUE(log.Contains("Change PassWord Can not Load PassWord DLL Function ValidatePassword"));
        EXPECT_EQ(TRv7ChangePwdFrm::ValidatePassword(), nullptr);
    }
    // A folder in the setting is dropped: the program's folder is searched.
    ChangePwdStore("Preference", "PWDDLL", QStringLiteral("C:\\Windows\\test_pwdrules.dll"));
    // The new passwords below have 9 characters, so they pass the length check of 8 and reach the
    // library. The bound also shows up in the message of code 9, where 8 takes the place of %d.
    ChangePwdStore("TOLV_Password", "LowerBoundLength", QStringLiteral("8"));
    // The digits after "rule" match the codes of PasswordRuleMessages: 4 and 9 have their own
    // texts, while 1 and 12 end in the general one.
    const struct {
        const char *fresh;
        const char *message;
    } cases[] = {
        {"rule9abcd", "The length of new password should not less than 8"},
        {"rule12abc", "The format of new password is not correct."},
        {"rule1abcd", "The format of new password is not correct."},
        {"rule4abcd", "The new password should include numbers."},
    };
    for (const auto &c : cases) {
        Boxes boxes;
        TChangePwdForm form(nullptr, false);
        ASSERT_NE(TRv7ChangePwdFrm::ValidatePassword(), nullptr);
        Fill(form.View(), "secret1", c.fresh, c.fresh);
        form.View()->but_okClick();
        ASSERT_EQ(boxes.texts.size(), 1) << c.fresh;
        EXPECT_EQ(boxes.texts.first(), QString::fromLatin1(c.message)) << c.fresh;
    }
    // An empty setting leaves the loaded routine in place; a password the
    // rules accept goes to the server.
    ChangePwdStore("Preference", "PWDDLL", QString());
    // The lower bound is still 8, and goodpass has exactly 8 characters.
    Boxes boxes;
    TChangePwdForm form(nullptr, false);
    EXPECT_NE(TRv7ChangePwdFrm::ValidatePassword(), nullptr);
    Fill(form.View(), "secret1", "goodpass", "goodpass");
    form.View()->but_okClick();
    ASSERT_TRUE(WaitUntil([&] { return form.result() == platform::mrOk; })) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(site.ssm.User("BOB")->password, QByteArray("goodpass"));
}

TEST_F(ChangePwd, TheWindow)
{
    TChangePwdForm form(nullptr, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("User Password"));
    EXPECT_EQ(form.View()->GetFrameName(), QStringLiteral("ChangePWD"));
    EXPECT_EQ(form.View()->OldEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.View()->ReEnterEdit()->echoMode(), QLineEdit::Password);
    // Rejecting the form gives mrCancel, which callers can tell from the 0 of a window still open.
    form.reject();
    EXPECT_EQ(form.result(), platform::mrCancel);
}

TEST_F(ChangePwd, TheMenuPlaceFollowsTheCategoryStyle)
{
    for (const bool newStyle : {false, true}) {
        // Stored before the function object is built, and a new object is made in each pass, so
        // the place is worked out from the current setting. The category stays 7 in both styles;
        // group and item move from 1 and 13 to 3 and 16.
        ChangePwdStore("Preference", "NewCategoryStyle", newStyle ? QStringLiteral("Y") : QStringLiteral("N"));
        const TChangePwdFunc func;
        EXPECT_EQ(func.GetFunctionName(), QStringLiteral("ChangePWD"));
        EXPECT_EQ(func.GetFunctionCategory(), 7);
        EXPECT_EQ(func.GetFunctionGroupIndex(), newStyle ? 3 : 1);
        EXPECT_EQ(func.GetFunctionMenuItemIndex(), newStyle ? 16 : 13);
        EXPECT_EQ(func.GetMenuCaption(), QStringLiteral("User Password"));
        EXPECT_EQ(func.GetTitleCaption(), QStringLiteral("User Password"));
    }
    // TearDown does not clear this key, so the test does it itself.
    ChangePwdStore("Preference", "NewCategoryStyle", QString());
}

// From the menu: the window (not at login) says the change succeeded, is
// freed once it closed, and the session server is let go.
TEST_F(ChangePwd, TheMenuFunctionShowsTheWindowThenLetsTheSessionServerGo)
{
    // The first pass changes the password to menu123. The second sends none, so it does not matter
    // that secret1 is no longer valid by then.
    for (const int closedWith : {int(platform::mrOk), int(platform::mrCancel)}) {
        TChangePwdFunc func;
        Boxes boxes;
        // Execute closed the connection in the pass before. The test waits for it to be open
        // again, so that finding it closed afterwards shows that Execute let it go.
        session.EnsureConnected();
        ASSERT_TRUE(WaitUntil([&] { return session.Client() && session.Client()->GetIsConnected(); }));
        // A QPointer turns null when its object is deleted, which is how the test sees that the
        // window was freed.
        QPointer<TRv7ChangePwdFrm> shown;
        // Starts as true, so the later check for false also fails if the responder did not run.
        bool atLogin = true;
        // Acts as the user: it works the form and returns its result. It refers to variables of
        // this pass, so the former responder is put back straight after Execute.
        const auto saved = TChangePwdFunc::SetResponder([&](TChangePwdForm &form) {
            shown = form.View();
            atLogin = form.View()->AtLogin;
            if (closedWith == platform::mrCancel) {
                form.reject();
                return form.result();
            }
            Fill(form.View(), "secret1", "menu123", "menu123");
            form.View()->but_okClick();
            WaitUntil([&] { return form.result() == platform::mrOk; });
            return form.result();
        });
        func.Execute(nullptr);
        TChangePwdFunc::SetResponder(saved);
        EXPECT_FALSE(atLogin);
        EXPECT_TRUE(shown.isNull());
        EXPECT_FALSE(session.Client()->GetIsConnected()) << closedWith;
        if (closedWith == platform::mrOk) {
            EXPECT_EQ(boxes.texts, QStringList{QStringLiteral(
                                       "Password change successful . New password will be activated upon next login! ")});
            EXPECT_EQ(site.ssm.User("BOB")->password, QByteArray("menu123"));
        } else {
            EXPECT_TRUE(boxes.texts.isEmpty());
        }
    }
}
