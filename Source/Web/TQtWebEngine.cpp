/*
 * Puts Qt WebEngine behind the program's own page interface. The engine creates one profile on
 * first use and makes every page on it; each page view owns a browser widget whose page object
 * handles certificate errors, new windows and script dialogs. Load results and a crashed render
 * process come back to the caller as signals of the page view. MayStart has to be asked by the
 * caller, as CreatePage does not check it, and page views must be gone before the engine, whose
 * destructor deletes the profile.
 */
#include "Source/Web/TQtWebEngine.h"

#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Replaces the browser's default answers to certificate errors, new windows and script dialogs
// with the program's own.
class TQtWebPage : public QWebEnginePage
{
public:
    TQtWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
    {
        connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError &error) {
            // The signal hands over a const reference and rejecting is not a const call, hence the
            // copy; copies refer to the same pending error.
            QWebEngineCertificateError refused = error;
            tolvLogMsg(QStringLiteral("Web page refused: the certificate of %1 does not check out (%2).")
                           .arg(error.url().toDisplayString(), error.description()),
                       tolvLogWarning);
            refused.rejectCertificate();
        });
        connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest &request) {
            // The client keeps no browser windows of its own.
            platform::ShellOpen(request.requestedUrl());
        });
    }

    // Looked up each time a dialog is asked for, so a change also holds for a page already loaded.
    bool Silent = false;

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        if (Silent)
            return;
        // The page goes on at once: the box does not wait.
        platform::MessageRequest request;
        request.caption = title();
        request.text = msg;
        request.modeless = true;
        platform::ShowMessageRequest(request);
    }
    // Waits for the answer, as the script needs it. Silent pages get false, the same as Cancel.
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        if (Silent)
            return false;
        platform::MessageRequest request;
        request.caption = title();
        request.text = msg;
        request.type = platform::MsgDlgType::Confirmation;
        request.buttons = platform::mbOK | platform::mbCancel;
        return platform::ShowMessageRequest(request) == platform::mrOk;
    }
    // The result is written only after OK. False without a value tells the script that the prompt
    // was cancelled.
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue, QString *result) override
    {
        if (Silent)
            return false;
        platform::MessageRequest request;
        request.caption = title();
        request.isInput = true;
        request.prompt = msg;
        request.value = defaultValue;
        request.buttons = platform::mbOK | platform::mbCancel;
        if (platform::ShowMessageRequest(request) != platform::mrOk)
            return false;
        *result = request.value;
        return true;
    }
};

class TQtWebPageView : public TWebPageView
{
public:
    TQtWebPageView(QWebEngineProfile *profile, QWidget *parent)
    {
        m_view = new QWebEngineView(parent);
        m_page = new TQtWebPage(profile, m_view);
        m_view->setPage(m_page);
        connect(m_page, &QWebEnginePage::loadFinished, this, &TWebPageView::LoadFinished);
        connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                    // An orderly exit of the render process is no failure; only a crash, a kill or
                    // an abnormal exit is logged and passed on.
                    if (status == QWebEnginePage::NormalTerminationStatus)
                        return;
                    tolvLogMsg(QStringLiteral("Web page process ended (status %1, code %2).").arg(int(status)).arg(code),
                               tolvLogWarning);
                    emit EngineEnded();
                });
    }
    // The parent widget may have deleted the view already. The QPointer is null then, and deleting
    // null does nothing.
    ~TQtWebPageView() override
    {
        // The page goes before its view, and both before the profile.
        delete m_view.data();
    }

    QWidget *Widget() const override { return m_view.data(); }
    void Navigate(const QUrl &url) override { m_page->load(url); }
    void SetSilent(bool silent) override { m_page->Silent = silent; }
    bool Silent() const override { return m_page->Silent; }
    QUrl Url() const override { return m_page->url(); }
    void RunScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        // The result arrives later, so the callback is moved into the lambda. It may be empty, and
        // calling an empty std::function would throw.
        m_page->runJavaScript(script, [done = std::move(done)](const QVariant &value) {
            if (done)
                done(value);
        });
    }

private:
    QPointer<QWebEngineView> m_view;
    // A child of the view, which deletes it.
    TQtWebPage *m_page = nullptr;
};

// Any of three places is enough. In the first variable "1" counts, while an empty value or "0"
// does not and the search goes on; the flags variable is searched for the switch as a substring,
// the arguments for an exact match.
bool SandboxSwitchSet(const QStringList &arguments)
{
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "0")
        return true;
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return true;
    return arguments.contains(QStringLiteral("--no-sandbox"));
}

} // namespace

TQtWebEngine::TQtWebEngine() = default;

TQtWebEngine::~TQtWebEngine()
{
    // Qt requires a profile to outlive its pages. The pointer is null if no page was ever made.
    delete m_profile;
}

void TQtWebEngine::PrepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool TQtWebEngine::MayStart(const QStringList &arguments, QString *why)
{
    // The effective user counts, so a program started by another user but running with root's
    // rights is held back too.
    if (::geteuid() == 0 && !SandboxSwitchSet(arguments)) {
        if (why)
            *why = QStringLiteral("the web engine's sandbox cannot run as root (QTWEBENGINE_DISABLE_SANDBOX=1 "
                                  "turns it off)");
        return false;
    }
    return true;
}

// Made on first use and then shared, so pages of one run see the same cookies and sign-ins.
QWebEngineProfile *TQtWebEngine::Profile()
{
    // A profile without a storage name keeps everything in memory.
    if (!m_profile)
        m_profile = new QWebEngineProfile();
    return m_profile;
}

std::unique_ptr<TWebPageView> TQtWebEngine::CreatePage(QWidget *parent)
{
    return std::make_unique<TQtWebPageView>(Profile(), parent);
}
