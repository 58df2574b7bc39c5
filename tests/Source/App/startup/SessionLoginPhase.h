#pragma once
// The start-up context's tests log in without a window: once, through the
// session model, with an id and password given to the phase; it waits for
// the session server's answer and closes as the login window would. The session model it makes is installed as the process-wide
// one and lives as long as the phase's parent.
#include "Source/App/TLoginPhase.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QEventLoop;
#include "Source/Links/TRv7TestingSessionModel.h"
class TResponceObject;

class TSessionLoginPhase : public QObject, public TLoginPhase
{
    Q_OBJECT
public:
    // The session model becomes a child of sessionOwner (the start-up context).
    TSessionLoginPhase(const QString &loginId, const QString &password, QObject *sessionOwner);
    ~TSessionLoginPhase() override;

    Result Exec() override;
    void Abort() override;
    bool RememberMe() const override { return false; }
    int LastErrorCode() const override { return m_lastErrorCode; }
    void DoInstanceLogin() override;

    // The session server's text of the last refused login.
    QString LastErrorText() const { return m_lastErrorText; }
    TRv7TestingSessionModel *Session() const { return m_session.data(); }

    // Login type by work mode: 1 DB-Mode, 2 i-Mode, 3 AE-Mode.
    static int LoginTypeOfWorkMode(int workMode);

private:
    void processMessage(const TResponceObject *response);
    void OnConnectError(const TResponceObject &response);
    void Close(Result result);

    QString m_loginId;
    QString m_password;
    QPointer<TRv7TestingSessionModel> m_session;
    QEventLoop *m_loop = nullptr; // while Exec runs
    Result m_result = Cancel;
    int m_lastErrorCode = 0;
    QString m_lastErrorText;
};
