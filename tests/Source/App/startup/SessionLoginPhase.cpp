/*
 * Turns an asynchronous session login into a blocking call that returns Ok or Cancel. The
 * constructor hooks the phase to the session model's channels, Exec sends the login and spins a
 * local event loop, and the handlers end it through Close. Close and Exec share m_loop and
 * m_result: a null m_loop during Exec means the outcome is already known.
 */
#include "tests/Source/App/startup/SessionLoginPhase.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLog.h"

#include <QEventLoop>

TSessionLoginPhase::TSessionLoginPhase(const QString &loginId, const QString &password, QObject *sessionOwner)
    : m_loginId(loginId), m_password(password)
{
    m_session = new TRv7TestingSessionModel(sessionOwner);
    TRv7BaseSessionModel::SetInstance(m_session);
    // The address of this phase is the key under which the destructor removes these listeners, so
    // both places must pass the same pointer.
    m_session->Notifier().Listen(kSessionLoginChannel, static_cast<void *>(this),
                                 [this](const TResponceObject *r) { processMessage(r); }, this);
    m_session->Notifier().Listen(kSessionInstanceLoginChannel, static_cast<void *>(this),
                                 [this](TRv7BaseSessionModel *) {
                                     if (OnInstanceLogin)
                                         OnInstanceLogin();
                                 },
                                 this);
    m_session->OnSocketStatus.Set(this, [this](const TResponceObject &r) { OnConnectError(r); });
}

TSessionLoginPhase::~TSessionLoginPhase()
{
    // The session belongs to sessionOwner and may be gone first, in which case the QPointer reads
    // null. If it is still alive, its callbacks capture this and must be detached here.
    if (m_session) {
        m_session->Notifier().Remove(kSessionLoginChannel, this);
        m_session->Notifier().Remove(kSessionInstanceLoginChannel, this);
        m_session->OnSocketStatus.Clear(this);
    }
}

int TSessionLoginPhase::LoginTypeOfWorkMode(int workMode)
{
    // Any mode other than the two named falls back to 1.
    return workMode == cmIMode ? 2 : workMode == cmAEMode ? 3 : 1;
}

TLoginPhase::Result TSessionLoginPhase::Exec()
{
    // Set before Login, because a handler may store the real result while Login is still running.
    m_result = Cancel;
    const QString applicationId = TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"),
                                                                                   QStringLiteral("ApplicationID"))
                                      .trimmed();
    QEventLoop loop;
    // Published before Login so that an answer arriving inside that call can clear it. Exec then
    // skips the loop, which would otherwise wait for a quit that had already happened.
    m_loop = &loop;
    m_session->Login(SBC2DBC(m_loginId.trimmed()), SBC2DBC(m_password),
                     std::uint8_t(LoginTypeOfWorkMode(Rv7ConnectionMode())),
                     TProgramVersionInfo().GetVersionString(3), applicationId);
    // The answer (or the lost connection) closes the phase.
    if (m_loop)
        loop.exec();
    m_loop = nullptr;
    return m_result;
}

void TSessionLoginPhase::Abort()
{
    Close(Cancel);
}

void TSessionLoginPhase::DoInstanceLogin()
{
    // Reuses the credentials held by the session, not the phase's own, and returns without
    // waiting.
    const QString applicationId = TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"),
                                                                                   QStringLiteral("ApplicationID"))
                                      .trimmed();
    m_session->Login(m_session->GetLoginID(), m_session->GetPassword(),
                     std::uint8_t(LoginTypeOfWorkMode(Rv7ConnectionMode())),
                     TProgramVersionInfo().GetVersionString(3), applicationId);
}

void TSessionLoginPhase::processMessage(const TResponceObject *response)
{
    // A null response is ignored, so a running Exec keeps waiting.
    if (!response)
        return;
    if (response->Success) {
        Close(Ok);
        return;
    }
    m_lastErrorCode = response->Code;
    // The text looked up by code wins; the server's own text is used only when the lookup gives
    // none.
    m_lastErrorText = GetSSMErrorMsg(response->Code);
    if (m_lastErrorText.isEmpty())
        m_lastErrorText = response->Text;
    tolvLogMsg(QStringLiteral("Cannot login: ") + m_lastErrorText, tolvLogInfo);
    // Nobody can type another password: one refusal ends the phase.
    Close(Cancel);
}

void TSessionLoginPhase::OnConnectError(const TResponceObject &response)
{
    // Only the text changes here; m_lastErrorCode keeps its previous value.
    m_lastErrorText = response.Text;
    tolvLogMsg(QStringLiteral("Cannot login: ") + response.Text, tolvLogInfo);
    Close(Cancel);
}

void TSessionLoginPhase::Close(Result result)
{
    m_result = result;
    // Outside Exec there is no loop to quit, and only the result is recorded.
    if (m_loop) {
        m_loop->quit();
        m_loop = nullptr;
    }
}
