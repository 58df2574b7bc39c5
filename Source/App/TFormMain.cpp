// The main window: its creation, the start of its work mode, first show,
// desktop load and close, captions, colours and the language switch; and the
// public members it keeps for its parts.
#include "Source/App/TFormMain.h"

#include "Source/App/TMainContext.h"
#include "Source/App/ui_TFormMain.h"
#include "Source/App/TDBModeFactory.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/App/TRv7UILock.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/TsubMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Core/Text/ResourceLabel.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "platform/BoxPlace.h"
#include "platform/MessageSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvOpenLoop.h"
#include "tolvlib/tolvServiceClient.h"

#include "Source/App/TMainMenuTexts.h"
#include "Source/App/TWindowsMenu.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TLanguageControl.h"
#include "platform/Colors.h"
#include "platform/Locations.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QTemporaryFile>
#include <QTcpSocket>

namespace {

const QString kFormMainClientApp = QStringLiteral("CLIENT APP");
const QString kPreferenceSection = QStringLiteral("Preference");

QString FormMainAppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kFormMainClientApp, key);
}

bool Yes(const QString &text)
{
    return strToBool(text);
}

bool PreferenceOn(const QString &key)
{
    return Yes(TUserConfigMgr::GetInstance()->GetStrValue(kPreferenceSection, key));
}





} // namespace

TFormMain::TFormMain(QWidget *parent) : TRv7BaseMain(parent), ui(std::make_unique<Ui::TFormMain>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TFormMain"));
    // The design size, centred on the screen, is what a restore gives back
    // after the first show maximises the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, DesignSize.boundedTo(area.size()), area));
    }
    TMainStatusBar::Links links;
    links.PriceFeedUp = [this] { return PriceClient() && PriceClient()->GetIsConnected(); };
    links.DepthFeedUp = [this] { return DepthClient() && DepthClient()->GetIsConnected(); };
    links.HostStatusNormal = [this] { return HostStatusNormal(); };
    links.LinkState = [this](int panel) {
        return panel == 4 ? AcctDDSState() : panel == 5 ? OrdDDSState() : panel == 6 ? ORDState() : -1;
    };
    m_statusBar = std::make_unique<TMainStatusBar>(ui->statusAppMain, std::move(links));
    m_notices = std::make_unique<TServerNotices>([this] { HandleITSDDSDisconnect(); });
    TConnectionSupervisor::Host linkHost;
    linkHost.OrderActions = [this] { return m_models ? m_models->OrderActions() : nullptr; };
    linkHost.OrderFeedUp = [this](TSocketInstance *socket) {
        TTOLVOrderList *orders = m_models ? m_models->Orders() : nullptr;
        if (!orders)
            return false;
        orders->subscribeUpdate(socket ? socket->InstanceID : QString());
        return true;
    };
    linkHost.CloseWindow = [this] { close(); };
    m_links = std::make_unique<TConnectionSupervisor>(*m_statusBar, *m_notices, std::move(linkHost));
    TMainMenus::Host menuHost;
    menuHost.NewCategoryStyle = [this] { return NewCategoryStyle; };
    menuHost.GuideLink = [this] { return Settings.GuideLink; };
    menuHost.DaySwitchNightClick = [this] { EnterDaySwitchNightClick(); };
    m_menus = std::make_unique<TMainMenus>(*this, ui->MenuMain, ui->MenuFile, std::move(menuHost));
    m_messageBar = TMessageBar::CreateOn(this);
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_OBAUTOFILTERPREF"), [this](void *, void *) { HandleMainFormCaptionChanged(); }, this, this);
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_LANGUPDATE"), [this](void *, void *) { updateLanguage(); }, this, this);
    connect(ui->ActionExit, &QAction::triggered, this, &TFormMain::ActionExitExecute);
    FormCreate();
}

TFormMain::~TFormMain()
{
    // Whoever closes the window logs out; a window destroyed unclosed (a
    // start that ended early) has nothing to log out of the session server.
    // Torn down in the order of ownership: the views borrow the models and
    // the feeds' items, the models borrow the items; the feed managers that
    // own the items go last.
    ReleaseHostedWindows();
    ReleaseUILock();
    m_messageBar.reset();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_OBAUTOFILTERPREF"), this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_LANGUPDATE"), this);
    m_menus.reset();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
    m_desktopTimer.reset();
    m_formShownTimer.reset();
    if (TsubMgr *depth = DepthSubMgr())
        depth->disconnect();
    if (orderITS *its = ITSClient())
        its->OnQueryMembers.Clear(this);
    // The models go before the links they read; the supervisor takes the
    // links down with it.
    m_models.reset();
    if (TSoundAlert::GetInstance() == m_soundPlayer.get())
        TSoundAlert::SetInstance(nullptr);
}

void TFormMain::FormCreate()
{
    NewCategoryStyle = Yes(FormMainAppValue(QStringLiteral("NewCategoryStyle")));

    if (PreferenceOn(QStringLiteral("AutoCheckUpdate")))
        TRv7MainControl::GetInstance()->ExecuteFunction(this, QStringLiteral("CheckUpdate"),
                                                        QStringLiteral("IsManualUpdate=n"));

    m_globalProfile = std::make_unique<TVedizErezozi>();
    TVedizErezozi::SetInstance(m_globalProfile.get());
    m_soundPlayer = std::make_unique<TSoundAlert>();
    TSoundAlert::SetInstance(m_soundPlayer.get());

    StartupAccepted = true;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (!session || session->GetSessionID().isEmpty()) {
        StartupAccepted = false;
        return;
    }

    Rv7ShortcutShares::AutoLoadKeyboard();
    RegisterShortcutActions();

    const short mode = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
    if (!PreferenceOn(QStringLiteral("NotPopupAnnouncement")) && mode == TRv7ApplicationProfile::IMode
        && !showAnnouncement(true, false)) {
        StartupAccepted = false;
        return;
    }
    if (!FormMainAppValue(QStringLiteral("DataDisclaimer")).isEmpty() && !PreferenceOn(QStringLiteral("NotPopupDataDisclaimer"))
        && !showAnnouncement(true, true)) {
        StartupAccepted = false;
        return;
    }

    initializeMainFormSetting();
    const QString login = session->GetLoginID();
    UpdateStatusPanel(1, ResourceLabel::User.Fetch(), true, login);
    LoadIcon();
    TUserConfigMgr::GetInstance()->ExchangeList = &m_links->ExchangeList;

    // The session server is only needed for the login (the close dials it
    // again to log out).
    session->DisConnectServer();

    m_models = TWorkModeFactory::Create(mode, *m_links, Settings);
    switch (mode) {
    case TRv7ApplicationProfile::IMode:
        tolvLogMsg(QStringLiteral("!!!Work in i-Mode!!!"), tolvLogInfo);
        QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-iVelmora"));
        setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("iVelmora")));
        if (!ConnectNetWork() || !InitialModeOfNetWorkMode()) {
            StartupAccepted = false;
            return;
        }
        InitialOthers();
        break;
    case TRv7ApplicationProfile::AEMode:
        if (!StartAEMode()) {
            StartupAccepted = false;
            return;
        }
        break;
    default:
        if (!StartDBMode()) {
            StartupAccepted = false;
            return;
        }
        break;
    }

    // The server summaries and the intraday refresh.
    StartServerNotices();

    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); },
                                     this, this);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), [this](void *, void *) { updateFont(); },
                                     this, this);
    updateColor();
    updateFont();
    CreateUILock();
    ResetAppCaption();
    queryBarMessage();
}

void TFormMain::initializeMainFormSetting()
{
    TMainFormSettings s;
    s.OptionsPLPrice = Yes(FormMainAppValue(QStringLiteral("OptionsPLPrice")));
    s.PopUpException = FormMainAppValue(QStringLiteral("PopUpException"));
    s.LogTime = Yes(FormMainAppValue(QStringLiteral("logtime")));
    const QString seedKey = FormMainAppValue(QStringLiteral("GroupSeedIDKey"));
    if (!seedKey.isEmpty())
        s.GroupSeedIDKey = seedKey;
    s.OrdBookSoundAlert = FormMainAppValue(QStringLiteral("OrdBookSoundAlert"));
    s.OrdBookSalesSoundAlert = FormMainAppValue(QStringLiteral("OrdBookSalesSoundAlert"));
    s.ErrOrdWarnSoundFile = FormMainAppValue(QStringLiteral("ErrOrdWarnSoundFile"));
    s.AllocateOrdSoundFile = FormMainAppValue(QStringLiteral("AllocateOrdSoundFile"));
    s.CombineOrdSoundFile = FormMainAppValue(QStringLiteral("CombineOrdSoundFile"));
    s.OrdBookFlash = Yes(FormMainAppValue(QStringLiteral("OrdBookFlash")));
    s.ErrOrdWarnFlash = Yes(FormMainAppValue(QStringLiteral("ErrOrdWarnFlash")));
    s.AllocateOrdFlash = Yes(FormMainAppValue(QStringLiteral("AllocateOrdFlash")));
    s.CombineOrdFlash = Yes(FormMainAppValue(QStringLiteral("CombineOrdFlash")));
    s.ManualTradeFlash = Yes(FormMainAppValue(QStringLiteral("ManualTradeFlash")));
    s.SymbolmapDLL = FormMainAppValue(QStringLiteral("SymbolmapDLL"));
    const QString interval = FormMainAppValue(QStringLiteral("PLUpdateInterval"));
    if (!interval.isEmpty()) {
        bool ok = false;
        const int value = interval.trimmed().toInt(&ok);
        s.PLUpdateInterval = ok ? value : 0;
    }
    const QString iop = FormMainAppValue(QStringLiteral("IRVOverrideOP"));
    if (!iop.isEmpty())
        s.IRVOverrideOP = iop;
    const QString op = FormMainAppValue(QStringLiteral("RVOverrideOP"));
    if (!op.isEmpty())
        s.RVOverrideOP = op;
    s.ComFeeCalculate = Yes(FormMainAppValue(QStringLiteral("ComFeeCalculate")));
    s.GuideLink = FormMainAppValue(QStringLiteral("GuideLink"));
    Settings = s;
    tolvLogTimeStamp(Settings.LogTime);
}

bool TFormMain::showAnnouncement(bool stayOnTop, bool disclaimer)
{
    return TAnnouncementForm::Show(this, true, disclaimer, stayOnTop) == platform::mrOk;
}

void TFormMain::LoadIcon()
{
    const QString path = TRV7AppInfoSettings::GetInstance()->GetAppIconPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QIcon icon(path);
    if (icon.isNull()) {
        setWindowIcon(QIcon());
        tolvLogMsg(QStringLiteral("Main From load app icon failed!Use default logo!"), tolvLogInfo);
        return;
    }
    setWindowIcon(icon);
}

void TFormMain::ProcessLogout()
{
    close();
}

void TFormMain::ActionExitExecute()
{
    close();
}

// --- The work mode's start: its links, its models, the notices.

bool TFormMain::StartAEMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    tolvLogMsg(QStringLiteral("!!!Work in AE-Mode!!!"), tolvLogInfo);
    QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-Velmora AE"));
    setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("Velmora AE")));
    if (!ConnectNetWork())
        return false;
    ITSClient()->OnQueryMembers.Set(this, [this](QObject *sender) { InitialModelOfAEMode(sender); });
    return true;
}

void TFormMain::InitialModelOfAEMode(QObject *sender)
{
    Q_UNUSED(sender);
    // The member list comes again after every reconnect: the models are
    // made once per run.
    if (!m_models || m_models->ModelsReady() || m_aeFactoryRan)
        return;
    m_aeFactoryRan = true;
    if (!m_models->Build()) {
        StartupError = m_models->Error();
        StartupAccepted = false;
        // No AE window without its models: the run ends as a failed start,
        // from the event loop, after the box that says why.
        QTimer::singleShot(0, [] { Rv7Terminate(1); });
        return;
    }
    if (m_shown)
        StartDesktopTimerWhenReady();
}

bool TFormMain::StartDBMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    tolvLogMsg(QStringLiteral("!!!Work in DB-Mode!!!"), tolvLogInfo);
    QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-HalvexSys Velmora"));
    setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("HalvexSys Velmora")));
    if (!ConnectDB() || !InitialModelofDBMode())
        return false;
    InitialOthers();
    return true;
}

bool TFormMain::ConnectNetWork()
{
    if (m_links->ConnectNetWork({Settings.IRVOverrideOP, Settings.RVOverrideOP, Settings.GroupSeedIDKey}))
        return true;
    StartupError = m_links->Error();
    return false;
}

bool TFormMain::ConnectDB()
{
    if (m_links->ConnectDB({Settings.IRVOverrideOP, Settings.RVOverrideOP, Settings.GroupSeedIDKey}))
        return true;
    StartupError = m_links->Error();
    return false;
}

bool TFormMain::InitialModeOfNetWorkMode()
{
    if (m_models->Build())
        return true;
    StartupError = m_models->Error();
    return false;
}

bool TFormMain::InitialModelofDBMode()
{
    if (m_models->Build())
        return true;
    StartupError = m_models->Error();
    return false;
}

void TFormMain::InitialOthers()
{
    m_models->InitialOthers();
}

void TFormMain::StartServerNotices()
{
    m_notices->Start(ITSClient());
}

// --- First show and the desktop.

void TFormMain::showEvent(QShowEvent *event)
{
    TRv7BaseMain::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    TRv7Desktop::GetInstance()->SetMainFormShown(true);
    // Main menu, desktop layouts, Windows menu and captions.
    RefreshMainMenu();
    // Off until the desktop is loaded.
    m_startMenuHold = HoldMainMenu(QStringLiteral("start"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Where no window manager honours the state (a bare X server, a kiosk),
    // the window covers the screen's work area itself.
    QTimer::singleShot(MaximiseCheckMs, this, &TFormMain::CoverScreenWhenMaximised);

    m_formShownTimer = std::make_unique<QTimer>();
    m_formShownTimer->setSingleShot(true);
    m_formShownTimer->setInterval(500);
    connect(m_formShownTimer.get(), &QTimer::timeout, this, [this] {
        m_formShownTimer->stop();
        TRv7EventMgr::GetInstance()->DispatchOnFormShown(nullptr);
    });

    m_desktopTimer = std::make_unique<QTimer>();
    m_desktopTimer->setSingleShot(true);
    m_desktopTimer->setInterval(DesktopInterval(FormMainAppValue(QStringLiteral("LoadDesktopInterval"))));
    connect(m_desktopTimer.get(), &QTimer::timeout, this, &TFormMain::TimerLoadDefaultDesktop);
    StartDesktopTimerWhenReady();
}

void TFormMain::CoverScreenWhenMaximised()
{
    const QScreen *screen = this->screen();
    if (!screen || !(windowState() & Qt::WindowMaximized))
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.width() < area.width() || frame.height() < area.height())
        setGeometry(area);
}

int TFormMain::DesktopInterval(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : DefaultDesktopIntervalMs;
}

QString TFormMain::PendingSpreadExchanges(const QSet<QString> &pending)
{
    QStringList names(pending.begin(), pending.end());
    names.sort();
    QStringList exchanges;
    for (const QString &name : names) {
        const QStringList parts = name.split(u'_');
        const QString exchange = parts.size() > 1 ? parts.at(1) : QString();
        if (!exchange.isEmpty() && !exchanges.contains(exchange))
            exchanges << exchange;
    }
    return exchanges.join(u',');
}

void TFormMain::StartDesktopTimerWhenReady()
{
    if (!m_desktopTimer || m_desktopTimer->isActive() || m_desktopLoaded)
        return;
    // Views restored before the models are there would open without them.
    if (!ModelsReady()) {
        if (!m_desktopWaitLogged) {
            m_desktopWaitLogged = true;
            tolvLogMsg(QStringLiteral("Desktop waits for the member list"), tolvLogInfo);
        }
        return;
    }
    m_desktopTimer->start();
}

void TFormMain::TimerLoadDefaultDesktop()
{
    if (m_desktopTimer) {
        m_desktopTimer->stop();
        m_desktopTimer->disconnect(this);
    }
    if (TScreenLockGate::IsClosed()) {
        // Locked before the desktop came (the lock key in the first
        // seconds): loaded now, the user's views would open under the
        // unlock dialog, readable around it. The load runs once the desk is
        // back; the menu stays off until it has.
        if (!m_desktopWaitsForUnlock) {
            m_desktopWaitsForUnlock = true;
            tolvLogMsg(QStringLiteral("Desktop waits for the unlock"), tolvLogInfo);
            TScreenLockGate::Keep(this, [this] {
                m_desktopWaitsForUnlock = false;
                TimerLoadDefaultDesktop();
            });
        }
        return;
    }
    const TBuildingViews building(*this);
    const QString exchanges = PendingSpreadExchanges(PendingSpreads());
    if (!exchanges.isEmpty())
        RV7MessageDlg(tr("Loading spread (%1) error. Reset order input spread size to 1.").arg(exchanges),
                      TMsgDlgType::Warning, platform::mbOK, 0);

    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TRv7ApplicationProfile::GetInstance()->DesktopLoading = true;
    if (!AutoLoadLayout(login)) {
        tolvLogMsg(QStringLiteral("Auto Load layout failed:") + CurrentLayoutFile, tolvLogInfo);
        const QString own = UserLayoutFile(login);
        // Only the user's own file, when it was the one that failed, goes
        // aside: with "ClientLayout" off it was never read, and must still
        // be there when the user turns the setting on.
        if (AutoLayoutFile(login) == own && QFileInfo::exists(own)) {
            // The broken file is kept aside for support, and the next start
            // does not trip on it again.
            const QString renamed = own + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                                    + QString::number(QRandomGenerator::global()->bounded(100));
            if (QFile::rename(own, renamed))
                tolvLogMsg(QStringLiteral("Auto Load layout error,change the file name %1 to %2").arg(own, renamed),
                           tolvLogInfo);
            else
                tolvLogMsg(QStringLiteral("ReName file %1 failed:").arg(own) + QStringLiteral("cannot rename"),
                           tolvLogInfo);
        }
        LoadLayout(DefaultLayoutFile(), true);
    }
    TRv7ApplicationProfile::GetInstance()->DesktopLoading = false;
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(nullptr);
    if (!PreferenceOn(QStringLiteral("AutoCheckUpdate")) && !PreferenceOn(QStringLiteral("NeverShowUpdateAlert")))
        TRv7MainControl::GetInstance()->ExecuteFunction(this, QStringLiteral("CheckUpdate"),
                                                        QStringLiteral("IsManualUpdate=n"));
    m_desktopLoaded = true;
    m_startMenuHold.Release();
    if (m_lock)
        m_lock->StartLockTimer();
    if (OnDesktopLoaded)
        OnDesktopLoaded();
}

// --- Close.

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        TRv7BaseMain::closeEvent(event);
        return;
    }
    // Asked from under a question (the restart question over a dialog view,
    // Exit while a view's box waits): the frames below still hold their
    // windows and go on with them once their waits return. Cancel the
    // questions and close from the outermost event loop.
    if (LoopsOpen()) {
        event->ignore();
        // The close is bound to come: no lock may go up in between and hold
        // it behind an unlock.
        if (m_lock)
            m_lock->StopLockTimer();
        CancelQuestions();
        if (!m_closePending) {
            m_closePending = true;
            QTimer::singleShot(0, this, &TFormMain::CloseWhenQuestionsReturned);
        }
        return;
    }
    m_closePending = false;
    m_closed = true;
    // No lock comes once the window is closing: the close's own waits (the
    // logout) run the event loop.
    if (m_lock)
        m_lock->StopLockTimer();
    FormClose();
    // The main window is the program's last window. Its views go with it
    // wherever they are (docked, floating, folded at an edge, tabbed,
    // minimised), and with them their feed items, after the logout; then
    // whatever other window is still up (an alert, a message window).
    ReleaseHostedWindows();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->hide();
    }
    TRv7BaseMain::closeEvent(event);
    if (OnClosed)
        OnClosed();
}

void TFormMain::CancelQuestions()
{
    // A drag let go where it is; a language switch or a wait runs to its
    // own end.
    tolvOpenLoop::CancelAll();
    // A cancelled box answers as closed unanswered: nobody's caller goes on
    // as if the user had said yes.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->isModal())
            windows.append(window);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (!window || !window->isVisible())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    }
}

void TFormMain::CloseWhenQuestionsReturned()
{
    if (m_closed || !m_closePending)
        return;
    if (LoopsOpen()) {
        // A caller may ask again once its box is answered, and a nested
        // wait ends only by its own bound: look again shortly.
        CancelQuestions();
        QTimer::singleShot(20, this, &TFormMain::CloseWhenQuestionsReturned);
        return;
    }
    close();
}

void TFormMain::FormClose()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    if (PreferenceOn(QStringLiteral("AutoSave")) && !SaveDeskAtClose(login))
        tolvLogMsg(QStringLiteral("Application Close auto save error:") + UserLayoutFile(login), tolvLogInfo);
    TRV7PriceAlertModel::GetInstance()->SaveDataToFile();
    LogoutSession(3000);
    m_links->MarkTradingUnverified();
}

// Closed while the screen lock holds the views put away (its Logout, the
// restart question answered while locked), the desk to keep is the one the
// lock would have restored, not the empty window behind it.
bool TFormMain::SaveDeskAtClose(const QString &login)
{
    // Closed before the start's desktop came (its load waits for an unlock
    // or for the member list): the user's desktop was never on the screen,
    // and the empty window saved over it would lose it.
    if (!m_desktopLoaded) {
        tolvLogMsg(QStringLiteral("Application Close: the desktop was not loaded yet, the saved one is kept"),
                   tolvLogInfo);
        return true;
    }
    const TDockLayout *putAway = m_lock ? m_lock->DeskPutAway() : nullptr;
    if (!putAway)
        return AutoSaveLayout(login);
    QDir().mkpath(TUserConfigMgr::GetInstance()->GetUserDocumentPath());
    return DockLayoutFile::Write(UserLayoutFile(login), *putAway);
}

// The session server was let go after the login: dial it again, at most for
// the time given, so that the server ends the session now instead of
// keeping it until it times out.
void TFormMain::LogoutSession(int waitMs)
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (!session || session->GetSessionID().isEmpty() || !m_loggedOutSession.isEmpty())
        return;
    auto *testing = qobject_cast<TRv7TestingSessionModel *>(session);
    QElapsedTimer clock;
    clock.start();
    // The logout's waits run the event loop under the close.
    const tolvOpenLoop loggingOut;
    if (testing) {
        testing->EnsureConnected();
        while (clock.elapsed() < waitMs && !(testing->Client() && testing->Client()->GetIsConnected()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (session->Logout(session->GetSessionID()) <= 0) {
        tolvLogMsg(QStringLiteral("Logout: the session server could not be reached."), tolvLogError);
        return;
    }
    m_loggedOutSession = session->GetSessionID();
    // The session id would let anyone who reads the log act as the user.
    tolvLogMsg(QStringLiteral(">SSM Logout : logout|0|****|"), tolvLogInfo);
    if (testing && testing->Client()) {
        tolvServiceClient *client = testing->Client();
        // A secured link holds the line until its key exchange is done.
        auto *secure = qobject_cast<tolvSecureClient *>(client);
        while (clock.elapsed() < waitMs) {
            QTcpSocket *socket = client->GetClientSocket();
            const bool held = secure && !secure->PendingLines().isEmpty();
            if (!held && (!socket || socket->bytesToWrite() == 0))
                break;
            if (socket && socket->bytesToWrite() > 0)
                socket->waitForBytesWritten(20);
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        testing->DisConnectServer();
    }
}

// --- The screen lock: made once the start-up is accepted, its idle check
// started with the desktop, and told of changed lock settings by the
// preference dialog through the desktop's hook.

void TFormMain::CreateUILock()
{
    TRv7UILock::Host host;
    host.HoldMainMenu = [this](const QString &holder) { return HoldMainMenu(holder); };
    host.LoadDefaultLayout = [this] { LoadDefaultLayout(); };
    host.LoadClientDefaultLayout = [this] { LoadClientDefaultLayout(); };
    // Logout in the unlock dialog ends the program as File > Exit does.
    host.CloseAsExit = [this] { ActionExitExecute(); };
    host.IsLockKey = [this](QKeyCombination key) {
        return keyManualLockUI && keyManualLockUI->isEnabled() && keyManualLockUI->GetShortCut() != 0
               && keyManualLockUI->GetShortCut() == platform::KeyCombinationToShortCut(key);
    };
    m_lock = std::make_unique<TRv7UILock>(*this, std::move(host));
    m_lock->WatchSession(TRv7BaseSessionModel::GetInstance());
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook([this] { ProcessAutoLockNotifyEvent(); });
}

void TFormMain::ReleaseUILock()
{
    if (!m_lock)
        return;
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook({});
    m_lock.reset();
}

void TFormMain::HandleManualLockUI(QObject *sender)
{
    if (m_lock)
        m_lock->HandleManualLockUI(sender);
}

void TFormMain::ProcessAutoLockNotifyEvent()
{
    if (m_lock)
        m_lock->ProcessAutoLockNotifyEvent();
}

// --- Captions.

QString TFormMain::RoleOf(const std::function<bool(const QString &)> &entitled)
{
    const std::pair<const char *, const TResourceText *> roles[] = {
        {"ROLE.EXCHANGE", &MainMenuText::RoleExchange},
        {"ROLE.SENIORMEM", &MainMenuText::RoleSeniorMember},
        {"ROLE.SYNTHETICMEM", &MainMenuText::RoleSyntheticMember},
        {"ROLE.AGENT", &MainMenuText::RoleAgentMember},
        {"ROLE.BRANCH", &MainMenuText::RoleBranch},
        {"ROLE.INTERBROKER", &MainMenuText::RoleInterbroker},
        {"ROLE.REGISTERMEM", &MainMenuText::RoleRegisterMember},
    };
    for (const auto &[entitlement, text] : roles)
        if (entitled && entitled(QLatin1String(entitlement)))
            return text->Fetch();
    return {};
}

void TFormMain::ResetAppCaption()
{
    const QString login = TMainContext::LoginId();
    const QString caption = TRV7AppInfoSettings::GetInstance()->GetAppCaption().trimmed();
    QString title = QGuiApplication::applicationDisplayName();
    QString window = windowTitle();
    if (!caption.isEmpty()) {
        title = login + u'-' + caption;
        window = QStringLiteral("%1-%2").arg(login, caption);
    }
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString role = RoleOf([session](const QString &name) { return session && session->CheckEntitlement(name); });
    if (!role.isEmpty()) {
        title = QStringLiteral("%1[%2]").arg(title, role);
        window = QStringLiteral("%1[%2]").arg(window, role);
    }
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(window);
    m_baseCaption = window;
}

QString TFormMain::AutoFilterHint(bool byAccount, bool bySymbol)
{
    const QString lead = MainMenuText::AutoFilterBy.Fetch();
    if (byAccount && bySymbol)
        return QStringLiteral("%1 %2,%3;").arg(lead, MainMenuText::Account.Fetch(), MainMenuText::Symbol.Fetch());
    if (byAccount)
        return QStringLiteral("%1 %2;").arg(lead, MainMenuText::Account.Fetch());
    if (bySymbol)
        return QStringLiteral("%1 %2;").arg(lead, MainMenuText::Symbol.Fetch());
    return {};
}

void TFormMain::HandleMainFormCaptionChanged()
{
    if (m_baseCaption.isEmpty())
        m_baseCaption = windowTitle();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool byAccount = strToBool(config->GetStrValue(kPreferenceSection, QStringLiteral("AutoFilterByAcct")));
    const bool bySymbol = strToBool(config->GetStrValue(kPreferenceSection, QStringLiteral("AutoFilterBySymbol")));
    setWindowTitle(m_baseCaption + QStringLiteral("   ") + AutoFilterHint(byAccount, bySymbol));
}

// --- Colours and the day/night switch.

void TFormMain::updateColor()
{
    TRv7BaseMain::updateColor();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreferenceSection, QStringLiteral("Color"));
    QAction *daySwitchNight = DaySwitchNightItem();
    if (NewCategoryStyle && daySwitchNight) {
        const bool night = scheme == QStringLiteral("BlackStyleColor");
        daySwitchNight->setText(night ? MainMenuText::Night.Fetch() : MainMenuText::Day.Fetch());
        DayScheme = !night;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("BackColor"))));
    setPalette(palette);
    m_statusBar->updateColor(scheme);
}

namespace {

void SwitchScheme(const QString &scheme)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(kPreferenceSection, QStringLiteral("Color"), scheme);
    TRv7EventMgr::GetInstance()->DispatchColorUpdate(nullptr);
}
} // namespace

void TFormMain::TurnOnDayStyleColor()
{
    SwitchScheme(QStringLiteral("DayStyleColor"));
    if (QAction *daySwitchNight = DaySwitchNightItem())
        daySwitchNight->setText(MainMenuText::Day.Fetch());
    DayScheme = true;
}

void TFormMain::TurnOnNightStyleColor()
{
    SwitchScheme(QStringLiteral("BlackStyleColor"));
    if (QAction *daySwitchNight = DaySwitchNightItem())
        daySwitchNight->setText(MainMenuText::Night.Fetch());
    DayScheme = false;
}

void TFormMain::EnterDaySwitchNightClick()
{
    if (DayScheme)
        TurnOnNightStyleColor();
    else
        TurnOnDayStyleColor();
}

// --- The language switch.

void TFormMain::updateLanguage()
{
    // The desktop is kept in a file of the user's own, not beside the
    // program (which the user may not be allowed to write, and which every
    // user of the installation shares); it goes when the switch is done,
    // however it ends.
    QTemporaryFile layout(platform::PathJoin(TMainContext::DocumentsFolder(), QStringLiteral("LanguageSwitch-XXXXXX.dmlt")));
    if (!layout.open()) {
        tolvLogMsg(QStringLiteral("ChangeLanguage: cannot make the temporary layout file ") + layout.errorString(),
                   tolvLogError);
        return;
    }
    layout.close();
    const QString file = layout.fileName();
    if (!SaveLayout(file)) {
        tolvLogMsg(QStringLiteral("ChangeLanguage: cannot save the desktop to ") + file, tolvLogError);
        return;
    }
    // The views close and come back in the new language with the event
    // loop running in between: nothing may close or lock them meanwhile,
    // nor load another desktop from the menu.
    const tolvOpenLoop switching;
    const TMainMenuHolds::Hold switchingMenu = HoldMainMenu(QStringLiteral("language switch"));
    const QList<TFormChild *> forms = TFormChild::ScreenOrder();
    for (const QPointer<TFormChild> &form : QList<QPointer<TFormChild>>(forms.begin(), forms.end())) {
        if (!form)
            continue;
        form->SetSkipSingletonFlag(true);
        form->setObjectName(QString());
        form->close();
        QCoreApplication::processEvents();
    }
    std::array<QString, PanelCount> texts;
    std::array<bool, PanelCount> looks{};
    for (int i = 1; i < PanelCount; ++i) {
        texts[std::size_t(i)] = PanelText(i);
        looks[std::size_t(i)] = PanelDisconnected(i);
    }

    const int language = TMainContext::Language();
    if (!TLanguageControl::GetInstance()->ChangeLanguage(language, true))
        tolvLogMsg(QStringLiteral("ChangeLanguage: the texts of language %1 were not loaded").arg(language),
                   tolvLogError);

    const QString login = TMainContext::LoginId();
    if (TMainContext::IsIMode()) {
        QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-iVelmora"));
        setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("iVelmora")));
    }
    RefreshMainMenu();
    const QSize size = this->size();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
    for (int i = 1; i < PanelCount; ++i) {
        m_statusBar->SetPanelText(i, texts[std::size_t(i)]);
        m_statusBar->SetPanelLook(i, looks[std::size_t(i)]);
    }
    updateBarMessage();

    QString error;
    if (!LoadLayout(file, true, &error))
        tolvLogMsg(QStringLiteral("ChangeLanguage: ") + error, tolvLogError);
    m_menus->ShowDockingState();
    if (m_lock && m_desktopLoaded)
        m_lock->StartLockTimer();
}

// ==========================================================================
// The public members the window keeps for the parts that do the work.
// ==========================================================================

// --- The status bar.

void TFormMain::UpdateStatusPanel(int panel, const QString &service, bool connected, const QString &text)
{
    m_statusBar->UpdateStatusPanel(panel, service, connected, text);
}

void TFormMain::modifyStatusBarColor()
{
    m_statusBar->modifyStatusBarColor();
}

QString TFormMain::PanelText(int panel) const
{
    return m_statusBar->PanelText(panel);
}

bool TFormMain::PanelDisconnected(int panel) const
{
    return m_statusBar->PanelDisconnected(panel);
}

QColor TFormMain::statusAppMainDrawPanel(int panel) const
{
    return m_statusBar->statusAppMainDrawPanel(panel);
}

// --- The notices and the message bar.

void TFormMain::QuerySummaryMessage()
{
    m_notices->QuerySummaryMessage();
}

void TFormMain::HandleSummaryUpdate(TsubItem *item)
{
    m_notices->HandleSummaryUpdate(item);
}

void TFormMain::QueryIntraDayUpdate()
{
    m_notices->QueryIntraDayUpdate();
}

void TFormMain::HandleIntraDayRefresh(TsubItem *item)
{
    m_notices->HandleIntraDayRefresh(item);
}

void TFormMain::processMsgBoxClickEven(const QString &service)
{
    m_notices->processMsgBoxClickEven(service);
}

void TFormMain::queryBarMessage()
{
    if (m_messageBar)
        m_messageBar->queryBarMessage(ITSClient());
}

void TFormMain::updateBarMessage()
{
    if (m_messageBar)
        m_messageBar->updateBarMessage();
}

// --- The server connections.

void TFormMain::PriceDDSOnConnect(QObject *sender, bool connected)
{
    m_links->PriceDDSOnConnect(sender, connected);
}

void TFormMain::DepthDDSOnConnect(QObject *sender, bool connected)
{
    m_links->DepthDDSOnConnect(sender, connected);
}

void TFormMain::ITSOnConnect(QObject *sender)
{
    m_links->ITSOnConnect(sender);
}

void TFormMain::ServerOnConnect(bool connected, TSocketInstance *socket, const QString &service, QString text,
                                int panel)
{
    m_links->ServerOnConnect(connected, socket, service, std::move(text), panel);
}

void TFormMain::RVPriceDDSOnConnect(QObject *sender, bool connected)
{
    m_links->RVPriceDDSOnConnect(sender, connected);
}

void TFormMain::RVServerOnConnect(TSocketInstance *socket)
{
    m_links->RVServerOnConnect(socket);
}

QString TFormMain::DBServiceName(const QString &socketName)
{
    return TConnectionSupervisor::DBServiceName(socketName);
}

void TFormMain::DDSSubscriptionInit()
{
    m_links->DDSSubscriptionInit();
}

void TFormMain::PriceDDSSubscriptionInit()
{
    m_links->PriceDDSSubscriptionInit();
}

void TFormMain::subscrbeMarketList()
{
    m_links->subscrbeMarketList();
}

void TFormMain::HandleMarketListUpdate(TsubListData *list)
{
    m_links->HandleMarketListUpdate(list);
}

void TFormMain::ProcessMarketSymbols(TsubList *list)
{
    m_links->ProcessMarketSymbols(list);
}

void TFormMain::processSpreadUpdate(TsubItem *item)
{
    m_links->processSpreadUpdate(item);
}

void TFormMain::ProcessSessionDisconnect(int reason)
{
    m_links->ProcessSessionDisconnect(reason);
}

void TFormMain::HandleITSVerifyFailed()
{
    m_links->HandleITSVerifyFailed();
}

void TFormMain::HandleITSDDSDisconnect()
{
    m_links->HandleITSDDSDisconnect();
}

bool TFormMain::checkSocketsStatus(bool verified) const
{
    return m_links->checkSocketsStatus(verified);
}

QStringList TFormMain::DownServices(bool verified) const
{
    return m_links->DownServices(verified);
}

void TFormMain::resetIsNewConnectStatus()
{
    m_links->resetIsNewConnectStatus();
}

void TFormMain::DispatchServerState(TSocketInstance *socket, bool connected)
{
    m_links->DispatchServerState(socket, connected);
}

void TFormMain::processITSHeartBeat(QObject *sender, int value)
{
    m_links->processITSHeartBeat(sender, value);
}

orderITS *TFormMain::ITSClient() const
{
    return m_links->ITSClient();
}

tolvServiceClient *TFormMain::PriceClient() const
{
    return m_links->PriceClient();
}

tolvServiceClient *TFormMain::DepthClient() const
{
    return m_links->DepthClient();
}

TsubMgr *TFormMain::PriceSubMgr() const
{
    return m_links->PriceSubMgr();
}

TsubMgr *TFormMain::DepthSubMgr() const
{
    return m_links->DepthSubMgr();
}

TSocketInstance *TFormMain::DBPriceSocket() const
{
    return m_links->DBPriceSocket();
}

// --- The work-mode models.

TOrderActionControl *TFormMain::OrderActions() const
{
    return m_models ? m_models->OrderActions() : nullptr;
}

TAlerter *TFormMain::Alerter() const
{
    return m_models ? m_models->Alerter() : nullptr;
}

bool TFormMain::HasMarginSimulation() const
{
    return m_models && m_models->HasMarginSimulation();
}

bool TFormMain::IsMarvo(const QString &positionView, bool trimmed)
{
    return TWorkModeFactory::IsMarvo(positionView, trimmed);
}

QString TFormMain::ProductMasterClass(short mode, const QString &positionView, const QString &marginRatioMode)
{
    return TWorkModeFactory::ProductMasterClass(mode, positionView, marginRatioMode);
}

int TFormMain::PVAcctInfoModeOf(const QString &text)
{
    return TWorkModeFactory::PVAcctInfoModeOf(text);
}

void TFormMain::HandleLoadAccountInfo4CBTL(const TtolvTrade *trade)
{
    if (auto *db = dynamic_cast<TDBModeFactory *>(m_models.get()))
        db->HandleLoadAccountInfo4CBTL(trade);
}

int TFormMain::PVAcctInfoMode() const
{
    const auto *db = dynamic_cast<const TDBModeFactory *>(m_models.get());
    return db ? db->PVAcctInfoMode() : 0;
}

bool TFormMain::AccountInfoHandlerRegistered() const
{
    const auto *db = dynamic_cast<const TDBModeFactory *>(m_models.get());
    return db && db->AccountInfoHandlerRegistered();
}

// --- The menus.

QMenu *TFormMain::TopMenu(const QString &name) const
{
    return m_menus->TopMenu(name);
}

QAction *TFormMain::DaySwitchNightItem() const
{
    return m_menus ? m_menus->DaySwitchNightItem() : nullptr;
}

TWindowsMenu *TFormMain::WindowsMenu() const
{
    return m_menus->WindowsMenu();
}

void TFormMain::RefreshMainMenu()
{
    m_menus->RefreshMainMenu();
}

void TFormMain::clearMainMenu()
{
    m_menus->clearMainMenu();
}

void TFormMain::SetMenuCategoryStyle()
{
    m_menus->SetMenuCategoryStyle();
}

void TFormMain::ToggleMainMenu(bool enabled)
{
    m_menus->ToggleMainMenu(enabled);
}

TMainMenuHolds::Hold TFormMain::HoldMainMenu(const QString &holder)
{
    return m_menus->HoldMainMenu(holder);
}

void TFormMain::ModeSwitch(QAction *sender)
{
    m_menus->ModeSwitch(sender);
}

void TFormMain::RealTimeLoadLayout()
{
    m_menus->RealTimeLoadLayout();
}

void TFormMain::RealTimeSaveLayout()
{
    m_menus->RealTimeSaveLayout();
}

void TFormMain::LoadClientDefaultLayout()
{
    m_menus->LoadClientDefaultLayout();
}

void TFormMain::SaveAsClientDefaultLayout()
{
    m_menus->SaveAsClientDefaultLayout();
}

void TFormMain::LoadDefaultLayout()
{
    m_menus->LoadDefaultLayout();
}

void TFormMain::LoadMultiDefaultLayout(QAction *sender)
{
    m_menus->LoadMultiDefaultLayout(sender);
}

void TFormMain::LoadDefaultKeyboard()
{
    m_menus->LoadDefaultKeyboard();
}

void TFormMain::OpenCalculator()
{
    m_menus->OpenCalculator();
}

void TFormMain::OpenUserGuide()
{
    m_menus->OpenUserGuide();
}

void TFormMain::HandleSupportUpload()
{
    m_menus->HandleSupportUpload();
}

bool TFormMain::SupportUploaderRunning() const
{
    return m_menus->SupportUploaderRunning();
}

void TFormMain::CloseAllScreenForm()
{
    m_menus->CloseAllScreenForm();
}

void TFormMain::InitialLayoutLang()
{
    m_menus->InitialLayoutLang();
}

QString TFormMain::MapLayoutCaption(const QString &name)
{
    return m_menus->MapLayoutCaption(name);
}

QString TFormMain::DefaultLayoutFolder()
{
    return TMainMenus::DefaultLayoutFolder();
}

QString TFormMain::ResolveProgram(const QString &key, const QString &fallback)
{
    return TMainMenus::ResolveProgram(key, fallback);
}

void TFormMain::HandleFormChildCreated(QObject *sender, TFormChild *window)
{
    m_menus->HandleFormChildCreated(sender, window);
}

void TFormMain::HandleFormClose(TFormChild *window)
{
    m_menus->HandleFormClose(window);
}

void TFormMain::HandleFormCaptionChanged(TFormChild *window)
{
    m_menus->HandleFormCaptionChanged(window);
}

void TFormMain::MenuWindowClick()
{
    m_menus->MenuWindowClick();
}
