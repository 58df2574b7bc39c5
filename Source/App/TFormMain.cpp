// The main window's creation, first show, desktop load and close.
#include "Source/App/TFormMain.h"

#include "Source/App/ui_TFormMain.h"
#include "Source/App/TRv7UILock.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TPLFilterRule.h"
#include "tolvlib/TsubMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "platform/MessageSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

// Main menu, desktop layouts, Windows menu and captions.
#include "Source/App/TLayoutCaptions.h"
#include "Source/App/TMessageBar.h"
#include "Source/App/TWindowsMenu.h"
#include <QProcess>

#include <QCloseEvent>
#include <QCoreApplication>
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
#include <QTcpSocket>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPreferenceSection = QStringLiteral("Preference");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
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
    CreateStatusPanels();
    // Main menu, desktop layouts, Windows menu and captions.
    CreateMainMenus();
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
    // Main menu, desktop layouts, Windows menu and captions.
    ReleaseMainMenus();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
    m_desktopTimer.reset();
    m_formShownTimer.reset();
    if (m_depthSubMgr)
        m_depthSubMgr->disconnect();
    ReleaseModels();
    // The start-up subscriptions' services hold items of the feed managers
    // that go with this window.
    if (m_startSubscribed) {
        TMarketStatusControl::SetInstance(nullptr);
        TCurrencyProcessor::SetInstance(nullptr);
    }
    // DB-Mode: the feed managers go after everything that reads them.
    ReleaseDBLinks();
    if (m_its && orderITS::GetInstance() == m_its.get())
        orderITS::SetInstance(nullptr);
    if (m_userProfile && TUserProfile::IsInstalled() && TUserProfile::GetInstance() == m_userProfile.get())
        TUserProfile::setInstance(nullptr);
    if (TSoundAlert::GetInstance() == m_soundPlayer.get())
        TSoundAlert::SetInstance(nullptr);
    if (TUserConfigMgr::GetInstance()->ExchangeList == &ExchangeList)
        TUserConfigMgr::GetInstance()->ExchangeList = nullptr;
}

void TFormMain::FormCreate()
{
    NewCategoryStyle = Yes(AppValue(QStringLiteral("NewCategoryStyle")));
    PriceFeedConnects = 0;
    PriceFeedFirstConnects = 0;
    TradingLinkUp = true;
    HostStatusNormal = true;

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
    if (!AppValue(QStringLiteral("DataDisclaimer")).isEmpty() && !PreferenceOn(QStringLiteral("NotPopupDataDisclaimer"))
        && !showAnnouncement(true, true)) {
        StartupAccepted = false;
        return;
    }

    initializeMainFormSetting();
    const QString login = session->GetLoginID();
    UpdateStatusPanel(1, ResourceLabel::User.Fetch(), true, login);
    LoadIcon();
    TUserConfigMgr::GetInstance()->ExchangeList = &ExchangeList;

    // The session server is only needed for the login (the close dials it
    // again to log out).
    session->DisConnectServer();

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

    // Server notices, heartbeats and summaries.
    StartServerNotices();

    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); },
                                     this, this);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), [this](void *, void *) { updateFont(); },
                                     this, this);
    updateColor();
    updateFont();
    CreateUILock();
    // Main menu, desktop layouts, Windows menu and captions.
    ResetAppCaption();
    queryBarMessage();
}

void TFormMain::initializeMainFormSetting()
{
    TMainFormSettings s;
    s.OptionsPLPrice = Yes(AppValue(QStringLiteral("OptionsPLPrice")));
    s.PopUpException = AppValue(QStringLiteral("PopUpException"));
    s.LogTime = Yes(AppValue(QStringLiteral("logtime")));
    const QString seedKey = AppValue(QStringLiteral("GroupSeedIDKey"));
    if (!seedKey.isEmpty())
        s.GroupSeedIDKey = seedKey;
    s.OrdBookSoundAlert = AppValue(QStringLiteral("OrdBookSoundAlert"));
    s.OrdBookSalesSoundAlert = AppValue(QStringLiteral("OrdBookSalesSoundAlert"));
    s.ErrOrdWarnSoundFile = AppValue(QStringLiteral("ErrOrdWarnSoundFile"));
    s.AllocateOrdSoundFile = AppValue(QStringLiteral("AllocateOrdSoundFile"));
    s.CombineOrdSoundFile = AppValue(QStringLiteral("CombineOrdSoundFile"));
    s.OrdBookFlash = Yes(AppValue(QStringLiteral("OrdBookFlash")));
    s.ErrOrdWarnFlash = Yes(AppValue(QStringLiteral("ErrOrdWarnFlash")));
    s.AllocateOrdFlash = Yes(AppValue(QStringLiteral("AllocateOrdFlash")));
    s.CombineOrdFlash = Yes(AppValue(QStringLiteral("CombineOrdFlash")));
    s.ManualTradeFlash = Yes(AppValue(QStringLiteral("ManualTradeFlash")));
    s.SymbolmapDLL = AppValue(QStringLiteral("SymbolmapDLL"));
    const QString interval = AppValue(QStringLiteral("PLUpdateInterval"));
    if (!interval.isEmpty()) {
        bool ok = false;
        const int value = interval.trimmed().toInt(&ok);
        s.PLUpdateInterval = ok ? value : 0;
    }
    const QString iop = AppValue(QStringLiteral("IRVOverrideOP"));
    if (!iop.isEmpty())
        s.IRVOverrideOP = iop;
    const QString op = AppValue(QStringLiteral("RVOverrideOP"));
    if (!op.isEmpty())
        s.RVOverrideOP = op;
    s.ComFeeCalculate = Yes(AppValue(QStringLiteral("ComFeeCalculate")));
    s.GuideLink = AppValue(QStringLiteral("GuideLink"));
    Settings = s;
    tolvLogTimeStamp(Settings.LogTime);
}

bool TFormMain::showAnnouncement(bool stayOnTop, bool disclaimer)
{
    Q_UNUSED(stayOnTop);
    tolvLogMsg(disclaimer ? QStringLiteral("Data disclaimer: no disclaimer window in this build; taken as agreed.")
                          : QStringLiteral("Announcement: no announcement window in this build; taken as agreed."),
               tolvLogInfo);
    return true;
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
    menuBar()->setEnabled(false);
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
    m_desktopTimer->setInterval(DesktopInterval(AppValue(QStringLiteral("LoadDesktopInterval"))));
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

void TFormMain::TimerLoadDefaultDesktop()
{
    if (m_desktopTimer) {
        m_desktopTimer->stop();
        m_desktopTimer->disconnect(this);
    }
    const QString exchanges = PendingSpreadExchanges(PendingSpreads);
    if (!exchanges.isEmpty())
        RV7MessageDlg(QStringLiteral("Loading spread (%1) error. Reset order input spread size to 1.").arg(exchanges),
                      TMsgDlgType::Warning, platform::mbOK, 0);

    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TRv7ApplicationProfile::GetInstance()->DesktopLoading = true;
    if (!AutoLoadLayout(login)) {
        tolvLogMsg(QStringLiteral("Auto Load layout failed:") + CurrentLayoutFile, tolvLogInfo);
        const QString own = UserLayoutFile(login);
        if (QFileInfo::exists(own)) {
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
    menuBar()->setEnabled(true);
    m_desktopLoaded = true;
    if (m_lock)
        m_lock->StartLockTimer();
    if (OnDesktopLoaded)
        OnDesktopLoaded();
}

// --- Close.

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    TRv7BaseMain::closeEvent(event);
}

void TFormMain::FormClose()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    if (PreferenceOn(QStringLiteral("AutoSave")) && !AutoSaveLayout(login))
        tolvLogMsg(QStringLiteral("Application Close auto save error:") + UserLayoutFile(login), tolvLogInfo);
    LogoutSession(3000);
    if (m_itsSocket)
        m_itsSocket->ITSVerified = false;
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
