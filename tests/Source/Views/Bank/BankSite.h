/*
 * Supplies a test fixture that puts recording fakes in the places where bank views look up their
 * session, profile, accounts, order control and web engine. A case sets rights, and any accounts
 * or bank rows of its own, and then calls Login, which registers the fixture's members as the
 * process-wide instances. From then on the fakes collect what the views do in plain lists that the
 * case reads back. TearDown takes the instances out again before the members they point to are
 * destroyed.
 */
#pragma once
// The bank desk's world: a session with the rights a case gives (its cash
// password requests and session-server disconnects recorded), a user profile
// (user alice, own trading account AC1, hedge account HEDGE1, user code
// ALICE-C), an account model whose accounts load the bank lists the case
// gives, an order action control whose lines are recorded, a fake page
// engine, and message boxes answered OK and recorded.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Views/Account/TWebEngine.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"

#include <QHash>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace banktest {

// The login, password, verify and logout requests answer 0 and leave no trace; the cash password
// request and the disconnect are what a case can check.
class FakeSession : public TRv7BaseSessionModel
{
public:
    FakeSession()
    {
        LoginID = "alice";
        SessionID = "S1";
        Password = "pw1";
    }
    // The table key is the upper-cased name, while the record keeps the spelling given:
    // Grant("Cash") files a record made from "Cash" under "CASH".
    void Grant(const QString &right) { EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right)); }
    void DisConnectServer() override { ++Disconnects; }

    // Filled by position in DoChangeCashPassword, so the field order matters: the four strings
    // come first and kind last, unlike the order of that method's arguments.
    struct CashPassword {
        QString account, fresh, requestId, old;
        int kind = 0;
    };
    QList<CashPassword> CashPasswords;
    int Disconnects = 0;

protected:
    int DoLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoReLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoChangePassword(const QString &, const QString &, std::uint8_t, const QString &) override { return 0; }
    // Answers 1 where the other requests answer 0.
    int DoChangeCashPassword(const QString &account, const QString &fresh, std::uint8_t kind, const QString &requestId,
                             const QString &old) override
    {
        CashPasswords << CashPassword{account, fresh, requestId, old, kind};
        return 1;
    }
    int DoVerify(const QString &) override { return 0; }
    int DoLogout(const QString &) override { return 0; }
};

// A profile as the server fills it.
class Profile : public TUserProfile
{
public:
    Profile() : TUserProfile(ServerFilled{}, QStringLiteral("alice"), QString())
    {
        SelfAccount = QStringLiteral("AC1");
        SecondAccount = QStringLiteral("HEDGE1");
        UserRefValue = QStringLiteral("ALICE-C");
    }
};

// Accounts whose bank lists load from Banks (rows of BankID, BankAcct,
// BankName, MerchantID, BankChannel).
class BankAccounts : public TAccountModel
{
public:
    // Neither enumeration calls back, so the accounts a view can find are the ones put in with
    // Add.
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
    // The id is noted before the account is looked up, so a load for an unknown account is counted
    // too. An account without an entry in Banks gets no banks, and a row with fewer than five
    // values leaves the remaining fields empty.
    void LoadBankList(const QString &acctId) override
    {
        Loads << acctId;
        if (TAccount *a = Accounts.GetItem(acctId))
            for (const QStringList &row : Banks.value(acctId)) {
                auto bank = std::make_unique<TBankInfo>();
                bank->BankID = row.value(0);
                bank->BankAcct = row.value(1);
                bank->BankName = row.value(2);
                bank->MerchantID = row.value(3);
                bank->BankChannel = row.value(4);
                // Copied out first: the next call moves bank away, and the order in which its
                // arguments are evaluated is not fixed.
                const QString key = bank->BankID;
                a->BankList.Add(key, std::move(bank));
            }
    }
    // Accounts takes ownership; the returned pointer is for setting further fields on the stored
    // account.
    TAccount *Add(const QString &acctId, int type = 0)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = acctId;
        a->UserId = QStringLiteral("alice");
        a->AcctType = type;
        return Accounts.Add(acctId, std::move(a));
    }
    QHash<QString, QList<QStringList>> Banks;
    QStringList Loads;
};

class FakePage : public TWebPageView
{
public:
    explicit FakePage(QWidget *parent) : m_widget(new QLabel(parent)) {}
    ~FakePage() override { delete m_widget; }
    QWidget *Widget() const override { return m_widget; }
    // Loaded keeps the percent-encoded form for exact comparison, while the label shows Qt's
    // default, more readable form.
    void Navigate(const QUrl &url) override
    {
        Loaded << url.toString(QUrl::FullyEncoded);
        m_url = url;
        m_widget->setText(url.toString());
    }
    void SetSilent(bool silent) override { m_silent = silent; }
    bool Silent() const override { return m_silent; }
    QUrl Url() const override { return m_url; }
    // Calls back before returning, with an invalid QVariant, so code waiting for a script result
    // goes on at once; done must be callable.
    void RunScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }
    QStringList Loaded;

private:
    QLabel *m_widget;
    QUrl m_url;
    bool m_silent = false;
};

// The caller owns each page. Pages only borrows them, so an entry may be read only while the view
// holding that page is alive.
class FakeEngine : public TWebEngine
{
public:
    std::unique_ptr<TWebPageView> CreatePage(QWidget *parent) override
    {
        auto page = std::make_unique<FakePage>(parent);
        Pages << page.get();
        return page;
    }
    QList<FakePage *> Pages;
};

// The default banks of the own accounts: one without a channel, one on
// "BOC".
inline QList<QStringList> TwoBanks()
{
    return {{"HSBC", "004-1", "HSBC HK", "M-HK", ""}, {"BOC", "012-2", "Bank of China", "M-CN", "BOC"}};
}

// Answers the order actions' questions (the cash instruction's
// confirmation) with `answer` and notes them.
class Questions : public TOrderDialogSeam
{
public:
    // m_scope is declared last, so it is destroyed before the Asked and answer fields that
    // WarningBox uses.
    Questions() : m_scope(this) {}
    int WarningBox(TWarningBoxRequest &request) override
    {
        Asked << request.text;
        return answer;
    }
    QStringList Asked;
    int answer = platform::mrOk;

private:
    TScopedOrderDialogSeam m_scope;
};

class BankWorld : public ::testing::Test
{
protected:
    // mode: cmIMode, cmAEMode or cmDBMode.
    void Login(int mode, const QStringList &rights)
    {
        TRv7ApplicationProfile::GetInstance();
        // The mode is captured by value because the source is still called after Login has
        // returned.
        SetRv7ConnectionModeSource([mode] { return mode; });
        for (const QString &right : rights)
            session.Grant(right);
        TRv7BaseSessionModel::SetInstance(&session);
        TUserProfile::setInstance(&profile);
        // Accounts and bank rows the case has already set are kept; only the absent ones get
        // defaults. To test an own account with no banks, insert an empty list for it before
        // Login, since an existing key blocks TwoBanks.
        for (const char *account : {"alice", "AC1", "HEDGE1"})
            if (!accounts.GetAccountInfo(QString::fromLatin1(account)))
                accounts.Add(QString::fromLatin1(account));
        for (const char *account : {"alice", "AC1", "HEDGE1"})
            if (!accounts.Banks.contains(QString::fromLatin1(account)))
                accounts.Banks.insert(QString::fromLatin1(account), TwoBanks());
        // These two get no default banks, so their lists stay empty unless the case fills Banks
        // for them.
        accounts.Add(QStringLiteral("MEMHEDGE"), 2);
        accounts.Add(QStringLiteral("CL1"));
        TAccountModel::SetInstance(&accounts);
        control = std::make_unique<TOrderActionControl>();
        // Returning true reports each line as sent; nothing leaves the process.
        control->OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            Sent << line;
            return true;
        });
        TOrderActionControl::SetInstance(control.get());
        m_oldEngine = TWebEngine::SetInstance(&engine);
        // Held in an optional so that answering starts here and ends at the reset in TearDown,
        // rather than lasting as long as the fixture.
        m_responder.emplace([this](platform::MessageRequest &request) {
            Boxes << request.text;
            return int(platform::mrOk);
        });
    }
    // Each instance is cleared while its object still exists; the control in particular is
    // unregistered before it is destroyed.
    void TearDown() override
    {
        m_responder.reset();
        TWebEngine::SetInstance(m_oldEngine);
        TOrderActionControl::SetInstance(nullptr);
        control.reset();
        TAccountModel::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
    // The lines the order path sent, as it sent them.
    QList<QByteArray> Sent;
    FakeSession session;
    Profile profile;
    BankAccounts accounts;
    std::unique_ptr<TOrderActionControl> control;
    FakeEngine engine;
    QStringList Boxes;
    Questions questions;

private:
    TWebEngine *m_oldEngine = nullptr;
    std::optional<platform::ScopedMessageResponder> m_responder;
};

} // namespace banktest
