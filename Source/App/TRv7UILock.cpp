#include "Source/App/TRv7UILock.h"

#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TUnlockForm.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TFormChild.h"
#include "platform/BoxPlace.h"
#include "platform/IdleTime.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const QString kRv7UILockPreference = QStringLiteral("Preference");

QPointer<TRv7UILock> &Current()
{
    static QPointer<TRv7UILock> current;
    return current;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7UILock", text);
}

} // namespace

TRv7UILock::TRv7UILock(TRv7BaseMain &main, Host host, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_host(std::move(host))
{
    Current() = this;
    platform::WatchUserInput();
    ReadSettings(m_lockEnabled, m_lockInterval);
    if (m_lockEnabled && m_lockInterval > 0) {
        tolvLogMsg(QStringLiteral("Auto Lock Interval = %1").arg(m_lockInterval), tolvLogInfo);
        CreateLockTimer();
    } else {
        tolvLogMsg(QStringLiteral("Disable auto lock UI"), tolvLogInfo);
    }
}

TRv7UILock::~TRv7UILock()
{
    delete m_cover.data();
    if (m_session)
        m_session->Notifier().Remove(kSessionChangePasswordChannel, this);
    if (Current() == this)
        Current() = nullptr;
}

TRv7UILock *TRv7UILock::GetInstance()
{
    return Current();
}

void TRv7UILock::NotifyAutoLockChanged()
{
    if (TRv7UILock *lock = Current())
        lock->ProcessAutoLockNotifyEvent();
}

QString TRv7UILock::LockFileName()
{
    return TUserConfigMgr::GetInstance()->GetUserDocumentPath() + QStringLiteral("/UILockLayout.mlt");
}

void TRv7UILock::ReadSettings(bool &enabled, int &interval) const
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    enabled = config->GetBooleanValue(kRv7UILockPreference, QStringLiteral("AutoLockUI"));
    const qint64 minutes = config->GetIntValue(kRv7UILockPreference, QStringLiteral("AutoLockInterval"));
    // A month of minutes is already "never"; more would overflow the seconds.
    interval = int(std::clamp<qint64>(minutes, 0, 60 * 24 * 31) * 60);
}

void TRv7UILock::CreateLockTimer()
{
    m_lockTimer = std::make_unique<QTimer>();
    m_lockTimer->setInterval(LockTimerIntervalMs);
    connect(m_lockTimer.get(), &QTimer::timeout, this, &TRv7UILock::ProcessAutoLockUI);
}

void TRv7UILock::StartLockTimer()
{
    if (!m_lockTimer)
        return;
    platform::NoteUserInput();
    m_lockTimer->start();
    tolvLogMsg(QStringLiteral("Auto lock timer has started!"), tolvLogInfo);
}

void TRv7UILock::ProcessAutoLockUI()
{
    if (m_locked || !m_lockEnabled || m_lockInterval <= 0
        || platform::UserIdleMs() <= qint64(m_lockInterval) * 1000)
        return;
    // Closing the views under someone's question or wait would free what
    // its caller goes on with after it returns. The lock waits (this timer
    // asks again each second) until it has.
    if (ViewsInUse())
        return;
    if (m_lockTimer)
        m_lockTimer->stop();
    LockAndWait();
}

bool TRv7UILock::ViewsInUse() const
{
    return platform::OpenMessageBoxes() > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || tolvNestedWait::Depth() > 0 || m_main.BuildingViews();
}

void TRv7UILock::HandleManualLockUI(QObject *)
{
    if (m_locked || m_manualLockPending)
        return;
    // The key may come while a view waits for a server's answer (its wait
    // runs the event loop): the lock comes once the wait has returned.
    if (ViewsInUse()) {
        m_manualLockPending = true;
        auto *retry = new QTimer(this);
        retry->setInterval(50);
        connect(retry, &QTimer::timeout, this, [this, retry] {
            if (ViewsInUse())
                return;
            retry->deleteLater();
            retry->stop();
            m_manualLockPending = false;
            HandleManualLockUI();
        });
        retry->start();
        return;
    }
    if (m_lockTimer)
        m_lockTimer->stop();
    tolvLogMsg(QStringLiteral("Manul Lock UI!"), tolvLogInfo);
    LockAndWait();
}

void TRv7UILock::LockAndWait()
{
    ProcessMaskUI(false);
    m_locked = true;
    if (!m_unlockForm) {
        // No owner: the dialog must stay up while every other window of the
        // program is closed or hidden.
        m_unlockForm = std::make_unique<TUnlockForm>();
        m_unlockForm->OnLogout = [this] { ProcessLogout(); };
        m_unlockForm->CheckPassword = [this](const QString &typed) { return m_passwordHash.MatchesTyped(typed); };
    }
    m_unlockForm->PasswordEdit()->clear();
    m_logoutPending = false;
    m_inUnlockDialog = true;
    m_unlockForm->exec();
    m_inUnlockDialog = false;
    if (m_unlockForm->Accepted) {
        ProcessMaskUI(true);
        m_locked = false;
        if (m_lockTimer) {
            platform::NoteUserInput();
            m_lockTimer->start();
        }
        return;
    }
    if (m_logoutPending) {
        m_logoutPending = false;
        // Last: the main window may go with everything it owns, this lock too.
        if (m_host.CloseAsExit)
            m_host.CloseAsExit();
        else
            m_main.close();
    }
}

void TRv7UILock::ProcessLogout()
{
    // Inside the dialog's modal loop the main window must not go yet: the
    // lock ends the dialog first and closes the window after it.
    m_logoutPending = true;
    if (m_inUnlockDialog)
        return;
    m_logoutPending = false;
    if (m_host.CloseAsExit)
        m_host.CloseAsExit();
    else
        m_main.close();
}

void TRv7UILock::ProcessMaskUI(bool restore)
{
    const auto menu = [this](bool enabled) {
        if (m_host.ToggleMainMenu)
            m_host.ToggleMainMenu(enabled);
    };
    const QString file = LockFileName();
    if (!restore) {
        menu(false);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!m_main.SaveLayout(file)) {
            // Closed now, the views could come back only from an older
            // desktop or the default one: they stay, covered, and the
            // unlock uncovers them as they were.
            tolvLogMsg(QStringLiteral("Save desktop failed[") + file
                           + QStringLiteral("]: the views stay open under the lock"),
                       tolvLogError);
            CoverDesktop();
            HideOtherWindows();
            return;
        }
        QList<QPointer<TFormChild>> forms;
        for (TFormChild *form : TFormChild::ScreenOrder())
            forms.append(form);
        for (const QPointer<TFormChild> &form : std::as_const(forms)) {
            // A modal view window is part of someone's wait: closed, it
            // would end that wait with an answer nobody gave. One freed
            // while the others closed is gone already.
            if (!form || form->IsDialog())
                continue;
            // Without its name a closing window that is not freed yet
            // cannot clash with the one the restore makes under that name.
            form->setObjectName(QString());
            form->close();
            QCoreApplication::processEvents();
        }
        // The closed windows are freed now, with their views and the views'
        // feed items: left for the event loop, they would outlive the
        // unlock dialog's own loop and go only after the restore, taking
        // with them items, selections and names the restored views share.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HideOtherWindows();
        return;
    }
    qApp->removeEventFilter(this);
    menu(true);
    if (m_cover) {
        delete m_cover.data();
        ShowOtherWindows();
        return;
    }
    if (QFileInfo::exists(file)) {
        menu(false);
        QString error;
        const bool loaded = m_main.LoadLayout(file, false, &error);
        menu(true);
        if (!loaded) {
            tolvLogMsg(QStringLiteral("Load desktop failed[") + file + QStringLiteral("]:") + error, tolvLogError);
            if (m_host.LoadDefaultLayout)
                m_host.LoadDefaultLayout();
            else
                m_main.LoadLayout(TRv7BaseMain::DefaultLayoutFile(), true);
        }
    } else {
        RV7MessageDlg(Tr("Loading layout error. Client default layout will be loaded."), TMsgDlgType::Error,
                      platform::mbOK, 0);
        if (m_host.LoadClientDefaultLayout)
            m_host.LoadClientDefaultLayout();
        else
            m_main.AutoLoadLayout(TRv7BaseSessionModel::GetInstance()->GetLoginID());
    }
    ShowOtherWindows();
}

bool TRv7UILock::MayHide(const QWidget *window) const
{
    if (!window || !window->isWindow() || window == &m_main || window == m_unlockForm.get())
        return false;
    // A modal window is someone's wait (the unlock dialog's own boxes
    // among them): hidden, nobody could answer it.
    if (window->isModal() || window->windowModality() != Qt::NonModal)
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

void TRv7UILock::CoverDesktop()
{
    m_cover = new QWidget(&m_main);
    m_cover->setObjectName(QStringLiteral("UILockCover"));
    m_cover->setAutoFillBackground(true);
    m_cover->setGeometry(m_main.rect());
    m_cover->show();
    m_cover->raise();
}

void TRv7UILock::HideOtherWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && MayHide(window)) {
            m_hidden.append(window);
            window->hide();
        }
    }
    // Windows that open while locked (an alert, say) are hidden as well.
    qApp->installEventFilter(this);
}

void TRv7UILock::ShowOtherWindows()
{
    const QList<QPointer<QWidget>> hidden = std::exchange(m_hidden, {});
    for (const QPointer<QWidget> &window : hidden) {
        if (window)
            window->show();
    }
}

bool TRv7UILock::eventFilter(QObject *watched, QEvent *event)
{
    // The cover follows the main window's size, and stays on top of views
    // docked while it is up.
    if (m_cover && watched == &m_main) {
        if (event->type() == QEvent::Resize)
            m_cover->setGeometry(m_main.rect());
        else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(m_cover.data(), &QWidget::raise, Qt::QueuedConnection);
    }
    if (m_locked && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && MayHide(window)) {
            QPointer<QWidget> guard(window);
            // Hidden once its showing is over; hiding inside it would be undone.
            QMetaObject::invokeMethod(
                this,
                [this, guard] {
                    if (guard && m_locked && guard->isVisible()) {
                        m_hidden.append(guard);
                        guard->hide();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRv7UILock::ProcessAutoLockNotifyEvent()
{
    bool enabled = false;
    int interval = 0;
    ReadSettings(enabled, interval);
    if (enabled == m_lockEnabled && interval == m_lockInterval)
        return;
    if (m_lockTimer) {
        // It may be the timer whose tick is waiting in the unlock dialog.
        m_lockTimer->stop();
        m_lockTimer.release()->deleteLater();
    }
    m_lockEnabled = enabled;
    m_lockInterval = interval;
    if (enabled && interval > 0) {
        tolvLogMsg(QStringLiteral("Auto Lock Interval = %1").arg(interval), tolvLogInfo);
        CreateLockTimer();
        // While locked it starts with the unlock.
        if (!m_locked)
            StartLockTimer();
    }
}

void TRv7UILock::SetLoginPassword(const QString &password)
{
    m_passwordHash = TPasswordHash::Of(password);
}

void TRv7UILock::WatchSession(TRv7BaseSessionModel *session)
{
    if (m_session)
        m_session->Notifier().Remove(kSessionChangePasswordChannel, this);
    m_session = session;
    if (!session)
        return;
    SetLoginPassword(session->GetPassword());
    // The session takes on the new password when the server says so (at
    // once, or only at the next login with older servers): whichever the
    // session now holds is the one that unlocks.
    session->Notifier().Listen(
        kSessionChangePasswordChannel, this,
        [this](const TResponceObject *const &reply) {
            if (reply && reply->Success && m_session)
                SetLoginPassword(m_session->GetPassword());
        },
        this);
}
