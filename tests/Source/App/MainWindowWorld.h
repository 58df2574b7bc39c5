#pragma once
// What the main window finds after a login, for the tests that open it
// in-process: a logged-in session of DEMO in one connection mode, a fresh
// connection manager, a simulated site whose services the user's instance
// names, and the message boxes the window shows (answered OK once
// AnswerBoxes() is called). TearDown closes the window before it puts the
// process-wide state back.
#include "Source/App/TFormMain.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "platform/MessageSeam.h"
#include "tests/Source/App/DisclosureAnswer.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace apptest {

// The program reads "CLIENT APP" values through the user's settings.
inline void StoreAppValue(const char *key, const QString &value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key), value);
}

// Answers the boxes take() accepts with OK, for as long as it lives, and
// hands every other box to the responder installed before it.
class SpreadWarningAnswer
{
public:
    explicit SpreadWarningAnswer(std::function<bool(const platform::MessageRequest &)> take)
        : m_outer(platform::SetMessageResponder([this, take = std::move(take)](platform::MessageRequest &request) {
              if (take(request))
                  return int(platform::mrOk);
              return m_outer ? m_outer(request) : int(platform::mrCancel);
          }))
    {
    }
    ~SpreadWarningAnswer() { platform::SetMessageResponder(std::move(m_outer)); }
    SpreadWarningAnswer(const SpreadWarningAnswer &) = delete;
    SpreadWarningAnswer &operator=(const SpreadWarningAnswer &) = delete;

private:
    platform::MessageResponder m_outer;
};

class MainWindowWorld : public ::testing::Test
{
protected:
    // The login (DEMO unless a test says otherwise) logged in with the
    // session id in mode (cmIMode, cmAEMode or cmDBMode); the desktop loads
    // 100 ms after the window is up.
    void LogIn(const QString &sessionId, int mode, const QString &user = QStringLiteral("DEMO"))
    {
        loginUser = user;
        session.LoginID = user;
        session.ServerLoginID = user;
        session.SessionID = sessionId;
        session.Password = "secret-pw";
        TRv7BaseSessionModel::SetInstance(&session);
        // Made first: a profile made later would take over the mode source.
        TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([mode] { return mode; });
        profile->ConnectionMode = mode == cmAEMode   ? TRv7ApplicationProfile::AEMode
                                  : mode == cmDBMode ? TRv7ApplicationProfile::DBMode
                                                     : TRv7ApplicationProfile::IMode;
        profile->CustomView = false;
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        StoreAppValue("LoadDesktopInterval", "100");
    }

    // The site of a network-mode instance: a trading server and the price
    // and depth feeds.
    void AddNetworkServices()
    {
        site.AddService("ITS", "trading");
        site.AddService("PRCDDS", "feed");
        site.AddService("DEPTH", "feed");
    }

    // DEMO's instance with the network-mode sockets named (ITS, PRCDDS,
    // ORDDEPDDS) at the site's services, and DEMO mapped to it as an account
    // and as a user, as the login does.
    void NetworkSockets(bool its = true, bool price = true, bool depth = true)
    {
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TServerInstance *instance = m->AddServerInstance("DEMO");
        if (its)
            instance->AddNewServer("ITS", "127.0.0.1", site.Port("ITS"), "its", true, false);
        if (price)
            instance->AddNewServer("PRCDDS", "127.0.0.1", site.Port("PRCDDS"), "prc", true, true);
        if (depth)
            instance->AddNewServer("ORDDEPDDS", "127.0.0.1", site.Port("DEPTH"), "dep", true, true);
        m->AddTolvId(loginUser, true, "DEMO");
        m->AddTolvId(loginUser, false, "DEMO");
    }

    // Every message box from now on is noted in boxes and answered OK.
    void AnswerBoxes()
    {
        answer.emplace([this](platform::MessageRequest &request) {
            if (!TakeSpreadWarning(request))
                boxes << request.text;
            return int(platform::mrOk);
        });
    }

    // Notes the start's spread warning (in the language shown) in
    // spreadWarnings; false for any other box.
    bool TakeSpreadWarning(const platform::MessageRequest &request)
    {
        const QString warning = QCoreApplication::translate(
            "TFormMain", "Loading spread (%1) error. Reset order input spread size to 1.");
        if (!request.text.startsWith(warning.left(warning.indexOf(QLatin1String("%1")))))
            return false;
        spreadWarnings << request.text;
        return true;
    }

    void TearDown() override
    {
        form.reset();
        TFormMain::BeforeCreate = {};
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = TRv7ApplicationProfile::IMode;
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }

    brokersim::BrokerSim site;
    QString loginUser = QStringLiteral("DEMO");
    // The start-up disclosures are agreed to, unless a test says otherwise.
    DisclosureAnswer disclosures;
    TRv7TestingSessionModel session;
    std::unique_ptr<TFormMain> form;
    QStringList boxes;
    QStringList spreadWarnings;
    // Under every responder a test installs: the spread warning is answered
    // OK; any other box goes to the responder that was there before.
    SpreadWarningAnswer spreadAnswer{[this](const platform::MessageRequest &r) { return TakeSpreadWarning(r); }};
    std::optional<platform::ScopedMessageResponder> answer;
};

} // namespace apptest
