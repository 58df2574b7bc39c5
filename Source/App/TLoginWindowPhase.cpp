#include "Source/App/TLoginWindowPhase.h"

#include "Source/Views/User/TLoginSession.h"
#include "platform/MessageSeam.h"
#include "tolvlib/tolvLog.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

TLoginWindowPhase::TLoginWindowPhase(int maxTries, std::optional<Rv7AutoLogin> automated)
    : m_window(std::make_unique<TLoginSession>(nullptr, maxTries)), m_automated(std::move(automated))
{
    m_window->OnInstanceLogin = [this](TLoginSession *) {
        if (OnInstanceLogin)
            OnInstanceLogin();
    };
}

TLoginWindowPhase::~TLoginWindowPhase()
{
    if (QLineEdit *login = m_window->findChild<QLineEdit *>(QStringLiteral("loginEdit")))
        login->removeEventFilter(this);
    m_window->OnInstanceLogin = nullptr;
}

TLoginPhase::Result TLoginWindowPhase::Exec()
{
    if (m_automated)
        QTimer::singleShot(0, this, [this] { EnterAutomatedLogin(); });
    return m_window->exec() == platform::mrOk ? Ok : Cancel;
}

void TLoginWindowPhase::EnterAutomatedLogin()
{
    auto *login = m_window->findChild<QLineEdit *>(QStringLiteral("loginEdit"));
    auto *password = m_window->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    if (!login || !password || !m_window->isVisible()) {
        Abort();
        return;
    }
    login->setText(m_automated->LoginID);
    password->setText(m_automated->Password);
    // The controls come back enabled only when the login did not go through.
    login->installEventFilter(this);
    m_pressed = true;
    m_window->doLogin();
    // The controls never left: refused before anything went out.
    if (m_pressed && EndIfRefusedUncounted())
        m_pressed = false;
}

void TLoginWindowPhase::ReportFailure()
{
    // Nobody is there to read the window: say why on the console.
    const QString why = m_window->StatusText();
    tolvLogMsg(QStringLiteral("Automated login failed: ") + why, tolvLogError);
    std::fprintf(stderr, "rv7: automated login failed: %s\n", qPrintable(why));
}

bool TLoginWindowPhase::EndIfRefusedUncounted()
{
    const auto *login = m_window->findChild<QLineEdit *>(QStringLiteral("loginEdit"));
    if (!m_window->isVisible() || !login || !login->isEnabled())
        return false;
    ReportFailure();
    Abort();
    return true;
}

bool TLoginWindowPhase::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pressed && event->type() == QEvent::EnabledChange) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && edit->isEnabled()) {
            m_pressed = false;
            // After the window has shown its answer (an expired password
            // closes it by itself).
            QTimer::singleShot(0, this, [this] {
                if (!m_window->isVisible())
                    return;
                ReportFailure();
                // OK again, as a user would: the window allows the automated
                // login one attempt, so its attempt limit ends the start here
                // without a second login going out.
                m_window->doLogin();
                EndIfRefusedUncounted();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TLoginWindowPhase::Abort()
{
    if (m_window->isVisible())
        m_window->cancelLogin();
}

bool TLoginWindowPhase::RememberMe() const
{
    return m_window->RememberMe();
}

int TLoginWindowPhase::LastErrorCode() const
{
    return m_window->LastErrorCode;
}

void TLoginWindowPhase::DoInstanceLogin()
{
    m_window->DoInstanceLogin();
}
