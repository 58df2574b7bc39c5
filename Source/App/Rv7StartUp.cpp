#include "Source/App/Rv7StartUp.h"

#include "Source/App/Rv7AutoLogin.h"
#include "Source/App/TSessionLoginPhase.h"
#include "Source/Core/TLanguageControl.h"
#include "Source/Core/TRv7ApplicationProfile.h"
#include "Source/Core/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "platform/MessageSeam.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QApplication>
#include <QTcpSocket>

#include <cstdio>

namespace {

// Said on the log and on the console, where a scripted start looks.
void Say(const QString &text, tolvLogLevel level)
{
    tolvLogMsg(text, level);
    std::fprintf(level == tolvLogError ? stderr : stdout, "rv7: %s\n", qPrintable(text));
    std::fflush(level == tolvLogError ? stderr : stdout);
}

// Tells the session server the session is over, and gives the line a moment
// to leave before the process ends.
void Logout()
{
    auto *session = qobject_cast<TRv7TestingSessionModel *>(TRv7BaseSessionModel::GetInstance());
    if (!session || session->GetSessionID().isEmpty())
        return;
    session->Logout(session->GetSessionID());
    if (tolvServiceClient *client = session->Client()) {
        if (QTcpSocket *socket = client->GetClientSocket())
            socket->waitForBytesWritten(1000);
    }
}

} // namespace

std::unique_ptr<TLoginPhase> MakeRv7LoginPhase(int maxTries, QObject *context)
{
    Q_UNUSED(maxTries);
    Rv7AutoLogin login;
    QString error;
    if (ReadRv7AutoLogin(login, &error)) {
        if (!error.isEmpty()) {
            Say(QStringLiteral("Automated login refused: ") + error, tolvLogError);
            return nullptr;
        }
        return std::make_unique<TSessionLoginPhase>(login.LoginID, login.Password, context);
    }
    Say(QStringLiteral("The login window is not built yet: name a login file in ") + kAutoLoginVariable,
        tolvLogError);
    return nullptr;
}

int Rv7Run(QApplication &app)
{
    QApplication::setApplicationDisplayName(QString::fromLatin1(kRv7Title));
    // Settings first: the profile loads every configuration layer and opens the log.
    TRv7ApplicationProfile::SetDefaultSection(QStringLiteral("CLIENT APP"));
    TRv7ApplicationProfile::SetInstanceId(QStringLiteral("TOLVClient"));
    TRv7ApplicationProfile::GetInstance();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    int language = config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    if (TLanguageControl::LocaleOfLanguage(language) == 0)
        language = 1;
    TLanguageControl::GetInstance()->ChangeLanguage(language, true);

    int exitCode = 1;
    {
        TAppContext context(&MakeRv7LoginPhase);
        context.OnColorUpdate = [] { TRv7ColorManager::GetInstance()->UpdateColor(); };
        try {
            if (context.FormCreate()) {
                Say(QStringLiteral("Logged in as %1; the main window is not built yet, so the program ends here.")
                        .arg(TRv7BaseSessionModel::GetInstance()->GetLoginID()),
                    tolvLogInfo);
                Logout();
                exitCode = 0;
            } else {
                Say(QStringLiteral("Start-up ended without a login."), tolvLogInfo);
            }
        } catch (const TStartUpError &e) {
            Say(e.Text, tolvLogError);
            platform::MessageRequest request;
            request.text = e.Text;
            request.type = platform::MsgDlgType::Error;
            request.buttons = platform::mbOK;
            platform::ShowMessageRequest(request);
        }
    }
    Q_UNUSED(app);
    return exitCode;
}
