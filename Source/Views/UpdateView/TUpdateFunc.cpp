/*
 * Runs one update check from request to hand-over. Execute() lets a single check through and
 * startUpdate() wraps RunCheck(), which fetches and saves the description, compares versions,
 * shows up to two windows and starts the updater. Requests and windows spin an event loop in which
 * this object can be destroyed, so m_alive is copied to the stack and tested after them before a
 * member is touched again. The cancel window is kept between checks; the HTTP object lives for
 * one.
 */
#include "Source/Views/UpdateView/TUpdateFunc.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/UpdateView/TTCancelUpdateForm.h"
#include "Source/Views/UpdateView/TUCForm.h"
#include "Source/Views/UpdateView/TUCFrame.h"
#include "Source/Views/UpdateView/TUpdateAlertFm.h"
#include "Source/Views/UpdateView/TUpdateDescription.h"
#include "Source/Views/UpdateView/TUpdateHttp.h"
#include "Source/Views/UpdateView/TUpdateInfo.h"
#include "Source/Views/UpdateView/TUpdateTexts.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>

namespace {

// One flag for the whole process, so checks started from different TUpdateFunc objects exclude
// each other too.
bool g_checkRunning = false;

TUpdateFunc::WindowResponder &Responder()
{
    static TUpdateFunc::WindowResponder responder;
    return responder;
}

bool Preference(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"), QString::fromLatin1(key));
}

void DownloadError(const TUpdateHttp &http, const QString &url)
{
    tolvLogMsg(QStringLiteral("Download Update file error"), tolvLogInfo);
    if (!http.LastError.isEmpty())
        tolvLogMsg(QStringLiteral("Update download of %1: %2").arg(url, http.LastError), tolvLogInfo);
}

void CentreOnMainWindow(QWidget &window)
{
    // Sized first, because the centre is worked out from window.rect(). Without a visible main
    // window the position is left alone.
    window.adjustSize();
    if (const QMainWindow *main = TRv7Desktop::GetInstance()->MainForm(); main && main->isVisible())
        window.move(main->frameGeometry().center() - window.rect().center());
}

} // namespace

TUpdateFunc::TUpdateFunc() = default;

// The flag falls before Cancel() ends a pending wait, so a RunCheck() still on the stack finds the
// object gone and touches no member.
TUpdateFunc::~TUpdateFunc()
{
    *m_alive = false;
    if (m_http)
        m_http->Cancel();
}

QString TUpdateFunc::GetMenuCaption() const { return Rv7ResourceLabel::CheckUpdate.Fetch(); }

bool TUpdateFunc::GetIsVisible() const { return !TUpdateInfo::GetInstance()->getWebServer().trimmed().isEmpty(); }

void TUpdateFunc::SetupParam(const QStringList &params)
{
    m_isManual = true;
    if (params.isEmpty())
        return;
    // Only the first parameter is read; an empty value leaves the check manual.
    const QString value = platform::ValueOfName(platform::FromCommaText(params.first()), u"IsManualUpdate");
    if (value.startsWith(u'N', Qt::CaseInsensitive))
        m_isManual = false;
}

bool TUpdateFunc::CheckRunning() { return g_checkRunning; }

void TUpdateFunc::Execute(QObject *sender)
{
    TRv7FunctionBase::Execute(sender);
    if (g_checkRunning)
        return;
    g_checkRunning = true;
    // The guard captures nothing, so it clears the flag even when this object was destroyed during
    // the check.
    const auto running = qScopeGuard([] { g_checkRunning = false; });
    startUpdate(m_isManual);
}

TUpdateFunc::WindowResponder TUpdateFunc::SetWindowResponder(WindowResponder responder)
{
    WindowResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

int TUpdateFunc::ShowModal(QDialog &window)
{
    CentreOnMainWindow(window);
    if (const WindowResponder &responder = Responder())
        return responder(window);
    return window.exec();
}

bool TUpdateFunc::startUpdate(bool isManual)
{
    // Copied, since m_alive itself goes with the object; the copy stays readable after a
    // destruction inside RunCheck().
    const std::shared_ptr<bool> alive = m_alive;
    bool failed = false;
    const bool result = RunCheck(isManual, failed);
    if (!*alive)
        return result;
    m_http.reset();
    if (failed)
        Fail(isManual);
    return result;
}

void TUpdateFunc::Fail(bool isManual) const
{
    if (isManual)
        RV7MessageDlg(UpdateTexts::UpdateFailed(), TMsgDlgType::Warning, platform::mbOK, 0);
}

// Sets failed where a manual check is to end in the failure box. A false result with failed unset,
// as after a cancel or a "No", ends without that box.
bool TUpdateFunc::RunCheck(bool isManual, bool &failed)
{
    const std::shared_ptr<bool> alive = m_alive;
    TUpdateInfo *info = TUpdateInfo::GetInstance();
    const int language = info->Language;
    const QString server = info->getWebServer().trimmed();
    // The parts are joined as they are, so the slash between them has to be part of one of them.
    const QString indexAddress = server + info->getIndexFile().trimmed();
    const bool force = Preference("ForceUpdate");
    if (server.isEmpty() || indexAddress.isEmpty())
        return false;
    if (!TUpdateHttp::IsAllowedUrl(server)) {
        tolvLogMsg(QStringLiteral("Update server refused (only http and https are asked): ") + server, tolvLogInfo);
        failed = true;
        return false;
    }

    const QString folder = info->UpdateFolder();
    const QString localFile = folder + QStringLiteral("update.ini");
    if (!QFileInfo(folder).isDir()) {
        tolvLogMsg(QStringLiteral("Update folder not found: ") + folder, tolvLogInfo);
        failed = true;
        return false;
    }
    if (!m_http)
        m_http = std::make_unique<TUpdateHttp>();
    if (!m_cancelForm) {
        m_cancelForm = std::make_unique<TTCancelUpdateForm>();
        // The window outlives a check, so its handler can run while m_http is empty; hence both
        // tests.
        m_cancelForm->OnCancel = [this, alive](QObject *) {
            if (*alive && m_http)
                m_http->Cancel();
        };
    }
    if (force)
        m_cancelForm->ApplyForce();
    // Shown with show(), not exec(), because Get() below runs the event loop itself.
    m_cancelForm->show();

    // The description is saved only when it arrived whole: a part of it
    // would be read like any other.
    QByteArray description;
    // Without a Cancel button the user cannot break off the wait, so a forced request relies on
    // the stall limit instead.
    m_http->CancelShown = !force;
    const TUpdateHttp::Outcome got = m_http->Get(indexAddress, description);
    if (!*alive || got == TUpdateHttp::Gone)
        return false;
    // This fires the cancel event as well. The request is over by now, and the mark it leaves in
    // m_http is cleared when the next request starts.
    m_cancelForm->CloseWindow();
    m_http->CancelShown = false;
    if (got != TUpdateHttp::Done) {
        DownloadError(*m_http, indexAddress);
        return false;
    }
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves an
    // earlier update.ini as it was.
    QSaveFile saved(localFile);
    if (!saved.open(QIODevice::WriteOnly) || saved.write(description) != description.size() || !saved.commit()) {
        tolvLogMsg(QStringLiteral("Update file could not be saved: ") + localFile, tolvLogInfo);
        failed = true;
        return false;
    }

    const TUpdateDescription offer = TUpdateDescription::Read(localFile, language);
    if (offer.LatestVersion.isEmpty()) {
        if (!isManual)
            tolvLogMsg(UpdateTexts::UpdateFailed(), tolvLogInfo);
        return false;
    }
    if (!TUpdateDescription::IsNewVersion(offer.LatestVersion, TUpdateDescription::InstalledVersion())) {
        if (isManual)
            RV7MessageDlg(UpdateTexts::VersionIsLatest(), TMsgDlgType::Warning, platform::mbOK, 0);
        return true;
    }
    // Both paths are judged before a window asks the user or either is requested; an empty one
    // passes and is skipped further down.
    for (const QString &path : {offer.SetupFile, offer.ReleaseNote}) {
        if (!TUpdateDescription::IsSafePath(path)) {
            tolvLogMsg(QStringLiteral("Update description refused: the path leaves the update server: ") + path,
                       tolvLogInfo);
            failed = true;
            return false;
        }
    }

    // Stays yes when the alert is skipped, so a manual check, or an automatic one with the alert
    // turned off, goes straight to the confirmation.
    int answer = platform::mrYes;
    if (!isManual && !Preference("NeverShowUpdateAlert")) {
        TUpdateAlertFm alert(TRv7Desktop::GetInstance()->MainForm());
        if (force)
            alert.ApplyForce();
        answer = ShowModal(alert);
        if (!*alive)
            return false;
    }
    if (answer != platform::mrYes)
        return false;

    // Size and note are extras: a failed request for either is logged, and MemoText() leaves the
    // size line blank or uses the new-version line.
    qint64 size = 0;
    if (!offer.SetupFile.isEmpty()) {
        const QString url = server + offer.SetupFile;
        const TUpdateHttp::Outcome asked = m_http->Head(url, size);
        if (!*alive || asked == TUpdateHttp::Gone)
            return false;
        if (asked != TUpdateHttp::Done)
            DownloadError(*m_http, url);
    }
    QString note;
    if (!offer.ReleaseNote.isEmpty()) {
        const QString url = server + offer.ReleaseNote;
        QByteArray bytes;
        const TUpdateHttp::Outcome fetched = m_http->Get(url, bytes);
        if (!*alive || fetched == TUpdateHttp::Gone)
            return false;
        if (fetched == TUpdateHttp::Done)
            note = QString::fromUtf8(bytes);
        else
            DownloadError(*m_http, url);
    }

    TUCForm confirm(TRv7Desktop::GetInstance()->MainForm());
    if (force)
        confirm.ApplyForce();
    confirm.Frame()->SetNote(TUpdateDescription::MemoText(note, size));
    answer = ShowModal(confirm);
    if (!*alive || answer != platform::mrYes)
        return false;

    const QString program = info->getUpdateProgram();
    // A plain name keeps the path built below inside the update folder.
    if (!TUpdateDescription::IsPlainProgramName(program)) {
        tolvLogMsg(QStringLiteral("Updater refused: \"UpdateProgram\" is no plain program file name: ") + program,
                   tolvLogInfo);
        failed = true;
        return false;
    }
    const QString path = folder + program;
    if (!QFileInfo(path).isFile()) {
        if (!isManual)
            tolvLogMsg(UpdateTexts::UpdateFailed(), tolvLogInfo);
        return false;
    }
    // Detached, so the updater keeps running after this program ends.
    if (!QProcess::startDetached(path, {info->UpdateSection(), QStringLiteral("/0")}, QString())) {
        tolvLogMsg(QStringLiteral("Updater could not be started: ") + path, tolvLogInfo);
        failed = true;
        return false;
    }
    tolvLogMsg(QStringLiteral("Updater started: ") + path, tolvLogInfo);
    // Only queues the exit, so the calls above this one still return and the running flag is
    // cleared first.
    EndProgram();
    return true;
}

void TUpdateFunc::EndProgram()
{
    // From the event loop, once the check has unwound: the main window closes
    // as File > Exit does (saving the desktop, logging out); a start still
    // running, or no main window, ends through the program's one way out.
    QTimer::singleShot(0, qApp, [] {
        if (QMainWindow *main = TRv7Desktop::GetInstance()->MainForm(); main && main->isVisible())
            main->close();
        Rv7Terminate(0);
    });
}
