#include "Source/App/Rv7StartUp.h"

#include "Source/App/Rv7AutoLogin.h"
#include "Source/App/Rv7SessionClient.h"
#include "Source/App/TFormMain.h"
#include "Source/App/TLoginWindowPhase.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TUnlockForm.h"
#include "Source/App/TViewWalk.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/User/TChangePwdForm.h"
#include "platform/MessageSeam.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Said on the log and on the console, where a scripted start looks.
void Say(const QString &text, tolvLogLevel level)
{
    tolvLogMsg(text, level);
    std::fprintf(level == tolvLogError ? stderr : stdout, "rv7: %s\n", qPrintable(text));
    std::fflush(level == tolvLogError ? stderr : stdout);
}

// Under the automated login nobody reads the boxes: each is answered at once
// (OK where offered, else Cancel, else No) and its text goes to the console.
int g_questionsAsked = 0;

int AnswerUnattended(platform::MessageRequest &request)
{
    ++g_questionsAsked;
    std::fprintf(stderr, "rv7: message: %s\n", qPrintable(request.text));
    std::fflush(stderr);
    if (request.isInput)
        return platform::mrCancel;
    if (request.buttons & platform::mbOK)
        return platform::mrOk;
    if (request.buttons & platform::mbCancel)
        return platform::mrCancel;
    return platform::mrNo;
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

// While the start runs there is no event loop of the program's to leave: a
// request to end the program (the login window's attempt limit) is kept and
// ends the start instead. Leaving every event loop from inside the login
// window would also leave later waits of the start unable to run.
class StartTermination
{
public:
    StartTermination()
    {
        SetRv7TerminateHandler([this](int code) {
            Asked = true;
            Code = code;
        });
    }
    ~StartTermination() { SetRv7TerminateHandler({}); }
    StartTermination(const StartTermination &) = delete;
    StartTermination &operator=(const StartTermination &) = delete;

    bool Asked = false;
    int Code = 0;
};

// The views of the desk, one line each: view name, caption and layout data,
// in the order of the windows' names (which the restore keeps).
QStringList DeskLines()
{
    QList<TFormChild *> windows = TFormChild::ScreenOrder();
    std::sort(windows.begin(), windows.end(),
              [](const TFormChild *a, const TFormChild *b) { return a->objectName() < b->objectName(); });
    QStringList lines;
    for (const TFormChild *window : std::as_const(windows)) {
        if (window->View() && !window->IsDialog())
            lines << window->View()->GetFrameName() + QStringLiteral(" \"") + window->GetCustomCaption()
                         + QStringLiteral("\" ") + QString::fromLatin1(window->GetLayoutData().toHex());
    }
    return lines;
}

// The views of the desk by name, for the console.
QString DeskViews()
{
    QStringList names;
    for (const QString &line : DeskLines())
        names << line.section(QStringLiteral(" \""), 0, 0);
    return names.join(u',');
}

// The desk check of scripted starts (ZORVAL_CHECK_DESK): one view floated,
// another folded at an edge, then locks and unlocks with the session's
// password; each unlock must bring back the same views with the same
// captions and layout data, and ask nothing. Runs from timers: the unlock
// dialog's own loop runs while locked.
class DeskCheck : public QObject
{
public:
    DeskCheck(TFormMain &form, int rounds, std::function<void(bool ok)> done)
        : m_form(form), m_rounds(rounds), m_done(std::move(done))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
    }
    void Start()
    {
        if (TRv7DockDesktop *desktop = m_form.Desktop()) {
            QList<TFormChild *> docked;
            for (TFormChild *window : TFormChild::ScreenOrder())
                if (window->DockWidget() && !window->IsDialog())
                    docked << window;
            if (docked.size() >= 1)
                desktop->Float(*docked.at(0));
            if (docked.size() >= 2) {
                desktop->DockAt(*docked.at(1), TRv7DockDesktop::TDockSite::Right);
                desktop->AutoHide(*docked.at(1));
            }
        }
        m_before = DeskLines();
        m_questions = g_questionsAsked;
        NextRound();
    }

private:
    void NextRound()
    {
        if (m_round == m_rounds) {
            Say(QStringLiteral("Desk kept over %1 locks: %2 views.").arg(m_rounds).arg(m_before.size()), tolvLogInfo);
            m_done(true);
            return;
        }
        ++m_round;
        m_typed = false;
        m_poll.start();
        QTimer::singleShot(0, &m_form, [this] { m_form.HandleManualLockUI(nullptr); });
    }
    void Poll()
    {
        TRv7UILock *lock = m_form.UILock();
        if (!lock) {
            Fail(QStringLiteral("no screen lock"));
            return;
        }
        TUnlockForm *dialog = lock->UnlockForm();
        if (!m_typed) {
            if (dialog && dialog->isVisible()) {
                m_typed = true;
                dialog->PasswordEdit()->setText(TRv7BaseSessionModel::GetInstance()->GetPassword());
                dialog->UnlockButton()->click();
            }
            return;
        }
        if (lock->Locked())
            return;
        m_poll.stop();
        // What the event loop frees after the unlock goes first.
        QTimer::singleShot(100, this, [this] { Compare(); });
    }
    void Compare()
    {
        const QStringList after = DeskLines();
        if (g_questionsAsked != m_questions) {
            Fail(QStringLiteral("a question was asked at unlock %1").arg(m_round));
            return;
        }
        if (after != m_before) {
            QStringList lost, changed;
            for (const QString &line : std::as_const(m_before))
                if (!after.contains(line))
                    lost << line.section(QStringLiteral(" \""), 0, 0);
            Fail(QStringLiteral("unlock %1 changed or lost the views %2").arg(m_round).arg(lost.join(u',')));
            return;
        }
        NextRound();
    }
    void Fail(const QString &why)
    {
        m_poll.stop();
        Say(QStringLiteral("Desk not kept: ") + why, tolvLogError);
        m_done(false);
    }

    TFormMain &m_form;
    const int m_rounds;
    std::function<void(bool)> m_done;
    QTimer m_poll;
    QStringList m_before;
    int m_questions = 0;
    int m_round = 0;
    bool m_typed = false;
};

// The smoke check of scripted starts: once the desktop is loaded and every
// vital link is connected and verified, say so and close as File > Exit
// would; when that has not happened within the time given, name the links
// that are down and end with 3.
class CloseWhenUp : public QObject
{
public:
    CloseWhenUp(TFormMain &form, int seconds) : m_form(form)
    {
        m_check.setInterval(100);
        QObject::connect(&m_check, &QTimer::timeout, this, [this] { Check(); });
        m_check.start();
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, this, [this] { GiveUp(); });
        m_deadline.start(seconds * 1000);
    }
    bool Done = false;
    bool Failed = false;

private:
    void Check()
    {
        if (Done || !m_form.DesktopLoaded() || !m_form.checkSocketsStatus(true))
            return;
        Done = true;
        m_check.stop();
        m_deadline.stop();
        QStringList panels;
        for (int i = 1; i < TFormMain::PanelCount; ++i) {
            if (!m_form.PanelText(i).isEmpty())
                panels << m_form.PanelText(i);
        }
        Say(QStringLiteral("Main window up: ") + panels.join(QStringLiteral(" | ")), tolvLogInfo);
        // With ZORVAL_OPEN_EVERY_VIEW (the open parameters, such as
        // "Symbol=HSIZ6") every view of the menus is opened and closed first.
        Say(QStringLiteral("Views at start: ") + DeskViews(), tolvLogInfo);
        if (!qEnvironmentVariableIsEmpty("ZORVAL_OPEN_EVERY_VIEW")) {
            m_walk = std::make_unique<TViewWalk>(
                m_form, qEnvironmentVariable("ZORVAL_OPEN_EVERY_VIEW"),
                [](const QString &line) { Say(line, tolvLogInfo); },
                [this](int failed) {
                    Failed = failed > 0;
                    CheckDeskThenExit();
                });
            m_walk->Start();
            return;
        }
        CheckDeskThenExit();
    }
    // With ZORVAL_CHECK_DESK (the number of locks) the desk check runs
    // before the close.
    void CheckDeskThenExit()
    {
        bool ok = false;
        const int rounds = qEnvironmentVariableIntValue("ZORVAL_CHECK_DESK", &ok);
        if (!ok || rounds <= 0) {
            Exit();
            return;
        }
        m_desk = std::make_unique<DeskCheck>(m_form, rounds, [this](bool kept) {
            if (!kept)
                Failed = true;
            // Out of the check's own handler: the close frees the views.
            QTimer::singleShot(0, &m_form, [this] { Exit(); });
        });
        m_desk->Start();
    }
    void Exit()
    {
        Say(QStringLiteral("Views at exit: ") + DeskViews(), tolvLogInfo);
        m_form.ActionExitExecute();
    }
    void GiveUp()
    {
        if (Done)
            return;
        Done = true;
        Failed = true;
        m_check.stop();
        QStringList down = m_form.DownServices(true);
        if (!m_form.DesktopLoaded())
            down << QStringLiteral("desktop not loaded");
        Say(QStringLiteral("Main window not up: ") + down.join(QStringLiteral(", ")) + QStringLiteral(" down."),
            tolvLogError);
        QCoreApplication::exit(3);
    }

    TFormMain &m_form;
    QTimer m_check;
    QTimer m_deadline;
    std::unique_ptr<TViewWalk> m_walk;
    std::unique_ptr<DeskCheck> m_desk;
};

// Under the automated login the start-up disclosures are agreed to once
// their page has loaded (or has failed to, or after a while), and the console
// says so.
class UnattendedAgreement
{
public:
    UnattendedAgreement()
    {
        m_saved = TAnnouncementForm::SetResponder([](TRv7AnnouncementFrm &page) {
            QPointer<TRv7AnnouncementFrm> view(&page);
            auto agree = [view](const QString &how) {
                if (!view || view->Answer() != 0)
                    return;
                Say(QStringLiteral("%1: Agree pressed by the automated login (%2).").arg(view->GetTitleCaption(), how),
                    tolvLogInfo);
                view->btnAgreeClick();
            };
            QObject::connect(page.WebBrowser1, &TEmbeddedWB::LoadFinished, &page, [agree](bool ok) {
                // Once the window's own wait has begun.
                QTimer::singleShot(0, [agree, ok] {
                    agree(ok ? QStringLiteral("page loaded") : QStringLiteral("page not loaded"));
                });
            });
            QTimer::singleShot(kAgreeAfterMs, &page, [agree] { agree(QStringLiteral("no page after 30 s")); });
        });
    }
    ~UnattendedAgreement() { TAnnouncementForm::SetResponder(std::move(m_saved)); }
    UnattendedAgreement(const UnattendedAgreement &) = delete;
    UnattendedAgreement &operator=(const UnattendedAgreement &) = delete;

private:
    static constexpr int kAgreeAfterMs = 30000;
    TAnnouncementForm::Responder m_saved;
};

int RunMainWindow(QApplication &app)
{
    // A request to end the program from now on leaves the event loop.
    SetRv7TerminateHandler([](int code) { QCoreApplication::exit(code); });
    auto form = std::make_unique<TFormMain>();
    if (!form->StartupAccepted) {
        if (!form->StartupError.isEmpty())
            Say(QStringLiteral("Start-up ended: ") + form->StartupError, tolvLogError);
        else
            Say(QStringLiteral("Start-up ended."), tolvLogInfo);
        form->LogoutSession(3000);
        return 1;
    }
    std::unique_ptr<CloseWhenUp> smoke;
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZORVAL_CLOSE_WHEN_UP", &ok);
    if (ok && seconds > 0)
        smoke = std::make_unique<CloseWhenUp>(*form, seconds);
    int code = Rv7ExecMainWindow(app, *form);
    if (smoke && smoke->Failed)
        code = 3;
    else if (!form->LoggedOutSession().isEmpty())
        Say(QStringLiteral("Logged out."), tolvLogInfo);
    return code;
}

} // namespace

int Rv7ExecMainWindow(QApplication &app, TFormMain &form)
{
    // The close of the main window ends the program, whatever other window
    // is still about: a floating view or folded one (which refuses the
    // application's own last-window quit) must not keep it running.
    app.setQuitOnLastWindowClosed(false);
    form.OnClosed = [] { QCoreApplication::exit(0); };
    form.show();
    const int code = app.exec();
    form.OnClosed = {};
    return code;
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
    // Every view is known to the registry before any window asks for one.
    TRv7ViewRegistrations views;

    // The automated login of scripted starts, when asked for.
    Rv7AutoLogin login;
    QString error;
    std::optional<Rv7AutoLogin> automated;
    if (ReadRv7AutoLogin(login, &error)) {
        if (!error.isEmpty()) {
            Say(QStringLiteral("Automated login refused: ") + error, tolvLogError);
            return 1;
        }
        automated = login;
    }
    std::optional<platform::ScopedMessageResponder> unattended;
    std::optional<UnattendedAgreement> agreement;
    if (automated) {
        unattended.emplace(&AnswerUnattended);
        agreement.emplace();
    }

    // The session server is reached the way the network mode says.
    Rv7SessionClientScope sessionClient;
    StartTermination termination;
    int exitCode = 1;
    {
        TAppContext context([automated](int maxTries, QObject *) {
            return std::make_unique<TLoginWindowPhase>(automated ? 1 : maxTries, automated);
        });
        context.OnColorUpdate = [] { TRv7ColorManager::GetInstance()->UpdateColor(); };
        context.OnPasswordChange = [automated] {
            if (automated) {
                Say(QStringLiteral("The password has expired: the automated login cannot change it."),
                    tolvLogError);
                return false;
            }
            TChangePwdForm change(nullptr, true);
            return change.exec() == platform::mrOk;
        };
        try {
            const bool loggedIn = context.FormCreate();
            if (loggedIn && !termination.Asked) {
                Say(QStringLiteral("Logged in as %1.").arg(TRv7BaseSessionModel::GetInstance()->GetLoginID()),
                    tolvLogInfo);
                exitCode = RunMainWindow(app);
            } else {
                if (loggedIn)
                    Logout();
                Say(QStringLiteral("Start-up ended without a login."), tolvLogInfo);
                // Whatever code the end was asked with: no login is a failed start.
                if (termination.Asked && termination.Code != 0)
                    exitCode = termination.Code;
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
    return exitCode;
}
