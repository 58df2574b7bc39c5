#pragma once
// The program's one main window. Its creation checks the session, reads the
// work-mode settings, connects the servers of the work mode, builds the one
// set of work-mode models and installs each as its base's singleton; its
// first show starts the desktop timer that restores the user's desktop; its
// close saves the desktop and logs the session out.
//
// The window owns its parts, each a class of its own, and keeps the public
// members by which the rest of the program and the tests know it:
//   TMainStatusBar          the status bar panels
//   TServerNotices          lost-service boxes, forced end, summaries and
//                           the intraday refresh
//   TConnectionSupervisor   the links of the work mode and their states
//   TWorkModeFactory        the work-mode models (one factory per mode)
//   TMainMenus              the menus, desktop layouts and Windows menu
//   TMessageBar             the scrolling message bar
//   TRv7UILock              the screen lock
// Creation, first show, desktop load, close, captions, colours and the
// language switch are the window's own.
//
// Main thread only.
#include "Source/App/TConnectionSupervisor.h"
#include "Source/App/TMainFormSettings.h"
#include "Source/App/TMainMenus.h"
#include "Source/App/TMainStatusBar.h"
#include "Source/App/TMessageBar.h"
#include "Source/App/TServerNotices.h"
#include "Source/App/TWorkModeFactory.h"
#include "Source/App/TRv7BaseMain.h"

#include <QColor>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace Ui {
class TFormMain;
}

class orderITS;
class QAction;
class QMenu;
class TAlerter;
class TFormChild;
class TOrderActionControl;
class TRv7UILock;
class TSocketInstance;
class TSoundAlert;
class TsubItem;
class TsubList;
class TsubListData;
class TsubMgr;
class TtolvTrade;
class TVedizErezozi;
class TWindowsMenu;
class tolvServiceClient;

class TFormMain : public TRv7BaseMain
{
    Q_OBJECT
public:
    // Status bar panels.
    static constexpr int PanelCount = TMainStatusBar::PanelCount;
    static constexpr int DefaultDesktopIntervalMs = 5000;
    // The window's design size, and how long after the first show a
    // maximised window that did not grow covers the screen itself.
    static constexpr QSize DesignSize{942, 546};
    static constexpr int MaximiseCheckMs = 500;

    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // ======================================================================
    // Creation, first show, desktop load and close
    // ======================================================================
    // False when the start-up must end: the program then ends without its
    // event loop (exit 1).
    bool StartupAccepted = false;
    // Why the start ended, for the console (empty when it was silent).
    QString StartupError;
    bool NewCategoryStyle = false;
    TMainFormSettings Settings;

    void initializeMainFormSetting();
    // Until the announcement window exists the start-up questions are
    // answered agreed (and said so in the log).
    bool showAnnouncement(bool stayOnTop, bool disclaimer);
    void LoadIcon();
    void ProcessLogout();
    // Ends the session on the session server, dialling it again when it
    // was let go (at most waitMs); once per session.
    void LogoutSession(int waitMs);
    void ActionExitExecute();

    // "CLIENT APP" "LoadDesktopInterval" in ms; 5000 when missing, not a
    // number or not above 0.
    static int DesktopInterval(const QString &text);
    // The distinct exchanges of the missing spread tables ("SPREAD_" +
    // exchange + "_" + number), comma-separated; empty when none.
    static QString PendingSpreadExchanges(const QSet<QString> &pending);
    void TimerLoadDefaultDesktop();
    const QTimer *DesktopTimer() const { return m_desktopTimer.get(); }
    bool DesktopLoaded() const { return m_desktopLoaded; }

    // Called once the desktop is loaded (the scripted start listens).
    std::function<void()> OnDesktopLoaded;
    // The id of the session the close logged out; empty before.
    QString LoggedOutSession() const { return m_loggedOutSession; }
    // Raised once the close is done: the desktop saved, the session logged
    // out, every view freed and no other window of the program left on the
    // screen. The program's event loop ends on it with 0.
    std::function<void()> OnClosed;
    // A close asked for while a question is open (a dialog view, a box, a
    // menu, a nested wait) is put off: the questions are cancelled, and the
    // window closes, once, when every one of them has returned. True while
    // such a close waits.
    bool ClosePending() const { return m_closePending; }

    // ======================================================================
    // Server connections (TConnectionSupervisor)
    // ======================================================================
    TConnectionSupervisor *Links() const { return m_links.get(); }
    int PriceFeedConnects() const { return m_links->PriceFeedConnects; }
    int PriceFeedFirstConnects() const { return m_links->PriceFeedFirstConnects; }
    bool TradingLinkUp() const { return m_links->TradingLinkUp; }
    bool HostStatusNormal() const { return m_links->HostStatusNormal; }
    // Spread tables asked for at start-up that have not arrived.
    const QSet<QString> &PendingSpreads() const { return m_links->PendingSpreads; }
    const QStringList &ExchangeList() const { return m_links->ExchangeList; }

    // False (StartupAccepted cleared, message shown) when a vital socket is
    // not configured.
    bool ConnectNetWork();
    void PriceDDSOnConnect(QObject *sender, bool connected);
    void DepthDDSOnConnect(QObject *sender, bool connected);
    void ITSOnConnect(QObject *sender);
    void ServerOnConnect(bool connected, TSocketInstance *socket, const QString &service, QString text, int panel);
    void DDSSubscriptionInit();
    void PriceDDSSubscriptionInit();
    void subscrbeMarketList();
    void HandleMarketListUpdate(TsubListData *list);
    void ProcessMarketSymbols(TsubList *list);
    void processSpreadUpdate(TsubItem *item);
    void ProcessSessionDisconnect(int reason);
    void HandleITSVerifyFailed();
    void HandleITSDDSDisconnect();
    // Every vital link is connected (and, when asked, verified).
    bool checkSocketsStatus(bool verified = false) const;
    // The names of the vital services that are down.
    QStringList DownServices(bool verified = false) const;
    void resetIsNewConnectStatus();

    orderITS *ITSClient() const;
    tolvServiceClient *PriceClient() const;
    tolvServiceClient *DepthClient() const;
    TsubMgr *PriceSubMgr() const;
    TsubMgr *DepthSubMgr() const;

    // ======================================================================
    // Work-mode models (TWorkModeFactory: one factory per mode)
    // ======================================================================
    // The factory of the work mode; null before the start picked it.
    TWorkModeFactory *Models() const { return m_models.get(); }
    // The i-Mode factory. False when a creator failed: the start ends, no
    // half model set stays installed.
    bool InitialModeOfNetWorkMode();
    void InitialOthers();
    TOrderActionControl *OrderActions() const;
    TAlerter *Alerter() const;
    bool HasMarginSimulation() const;
    // Called with each model's class before it is made; a test makes one
    // creator fail through it.
    static inline std::function<void(const QString &model)> &BeforeCreate = TWorkModeFactory::BeforeCreate;

    // ======================================================================
    // Status bar (TMainStatusBar)
    // ======================================================================
    void UpdateStatusPanel(int panel, const QString &service, bool connected, const QString &text);
    void modifyStatusBarColor();
    QString PanelText(int panel) const;
    // The panel is drawn in the disconnected look.
    bool PanelDisconnected(int panel) const;
    // The owner-draw handler's fill for a panel index in the disconnected
    // look (see TMainStatusBar).
    QColor statusAppMainDrawPanel(int panel) const;
    static constexpr int DrawnPanelIndexes = TMainStatusBar::DrawnPanelIndexes;
    TMainStatusBar *StatusBar() const { return m_statusBar.get(); }

    // ======================================================================
    // Screen lock (TRv7UILock)
    // ======================================================================
    // Made once the start-up is accepted; null before.
    TRv7UILock *UILock() const { return m_lock.get(); }
    // The manual-lock shortcut.
    void HandleManualLockUI(QObject *sender) override;
    // The lock settings changed (the preference dialog's save).
    void ProcessAutoLockNotifyEvent();

    // ======================================================================
    // AE-Mode start
    // ======================================================================
    // Dials the trading server; the models and the feeds wait for its
    // member list. False when the start must end.
    bool StartAEMode();
    // The AE-Mode factory: run once, when the trading server has sent the
    // member list; a failing creator ends the run (exit 1).
    void InitialModelOfAEMode(QObject *sender);
    // The work-mode models are installed (AE-Mode builds them late).
    bool ModelsReady() const { return m_models && m_models->ModelsReady(); }
    // "positionView" names the Marvo master (AE-Mode trims it, DB-Mode not).
    static bool IsMarvo(const QString &positionView, bool trimmed);
    // The product master class a mode installs for these settings.
    static QString ProductMasterClass(short mode, const QString &positionView, const QString &marginRatioMode);
    // "PVAcctInfoMode" as a number; 0 when missing or not a number.
    static int PVAcctInfoModeOf(const QString &text);

    // ======================================================================
    // DB-Mode start
    // ======================================================================
    // Opens the broker database, dials every socket of every instance and
    // builds the DB-Mode models. False when the start must end (exit 1).
    bool StartDBMode();
    // False (StartupError set, the driver's text shown) when the database
    // cannot be opened.
    bool ConnectDB();
    // The DB-Mode factory; false when a creator failed (nothing installed).
    bool InitialModelofDBMode();
    void RVPriceDDSOnConnect(QObject *sender, bool connected);
    // The connect state of a socket of a server instance changed.
    void RVServerOnConnect(TSocketInstance *socket);
    // The service name a DB-Mode socket shows ("ORDDDS" → "OrdDDS").
    static QString DBServiceName(const QString &socketName);
    // Looks at trades of the selected account and at account selections.
    // A trade of the store (nullptr: the selected account changed).
    void HandleLoadAccountInfo4CBTL(const TtolvTrade *trade);
    // "CLIENT APP" "PVAcctInfoMode" as the DB-Mode factory read it.
    int PVAcctInfoMode() const;
    bool AccountInfoHandlerRegistered() const;
    // The DB-Mode price-feed socket made from the price-feed section.
    TSocketInstance *DBPriceSocket() const;
    // The last states of the order-data feed, the order server and the
    // account feed of the user's instance (-1 unknown, 0 down, 1 up).
    int OrdDDSState() const { return m_links->OrdDDSState; }
    int ORDState() const { return m_links->ORDState; }
    int AcctDDSState() const { return m_links->AcctDDSState; }

    // ======================================================================
    // Main menu, desktop layouts and Windows menu (TMainMenus)
    // ======================================================================
    TMainMenus *Menus() const { return m_menus.get(); }
    // The top-level menu of that object name ("MenuEdit" ...); nullptr when
    // none.
    QMenu *TopMenu(const QString &name) const;
    QAction *DaySwitchNightItem() const;
    void RefreshMainMenu();
    void clearMainMenu();
    void SetMenuCategoryStyle();
    // What the menu's holds apply (see TMainMenuHolds); a holder takes a
    // hold instead.
    void ToggleMainMenu(bool enabled);
    // The main menu is off until the hold goes, and on once no hold is out.
    [[nodiscard]] TMainMenuHolds::Hold HoldMainMenu(const QString &holder);
    // The View menu's "Docking" (tag 0) and "Floating" (tag 1).
    using TRv7BaseMain::ModeSwitch;
    void ModeSwitch(QAction *sender);
    void RealTimeLoadLayout();
    void RealTimeSaveLayout();
    void LoadClientDefaultLayout();
    void SaveAsClientDefaultLayout();
    void LoadDefaultLayout();
    void LoadMultiDefaultLayout(QAction *sender);
    void LoadDefaultKeyboard();
    void OpenCalculator();
    void OpenUserGuide();
    void HandleSupportUpload();
    bool SupportUploaderRunning() const;
    void CloseAllScreenForm();
    void InitialLayoutLang();
    QString MapLayoutCaption(const QString &name);
    static QString DefaultLayoutFolder();
    // Set by tests: the folder DefaultLayoutFolder gives instead.
    static inline QString &DefaultLayoutFolderOverride = TMainMenus::DefaultLayoutFolderOverride;
    static QString ResolveProgram(const QString &key, const QString &fallback);

    // The Windows menu.
    void HandleFormChildCreated(QObject *sender, TFormChild *window);
    void HandleFormClose(TFormChild *window);
    void HandleFormCaptionChanged(TFormChild *window);
    void MenuWindowClick();
    TWindowsMenu *WindowsMenu() const;

    // ======================================================================
    // Language, colours and captions
    // ======================================================================
    // The caption after start-up with the application caption and the role.
    void ResetAppCaption();
    // The base caption and the auto-filter hint.
    void HandleMainFormCaptionChanged();
    static QString AutoFilterHint(bool byAccount, bool bySymbol);
    // "CID_LANGUPDATE": the same views, menus, panels and message bar in the
    // language "Preference" "Language" names.
    void updateLanguage();
    // The first role among the entitlements the check grants; empty when
    // none.
    static QString RoleOf(const std::function<bool(const QString &)> &entitled);

    // The day and night colour schemes ("DayStyleColor", "BlackStyleColor").
    bool DayScheme = true;
    void updateColor() override;
    void TurnOnDayStyleColor();
    void TurnOnNightStyleColor();
    void EnterDaySwitchNightClick();

    // The message bar (TMessageBar): on when "CLIENT APP"
    // "MessageBarUrl_EN" is set; nullptr when off.
    TMessageBar *MessageBar() const { return m_messageBar.get(); }
    QWidget *MessageBarPanel() const { return m_messageBar ? m_messageBar->Panel() : nullptr; }
    // Watches the ticker item "<BrokerID>_Ticker".
    void queryBarMessage();
    // Fetches the text for the current "Language".
    void updateBarMessage();

    // ======================================================================
    // Server notices (TServerNotices), heartbeats and server states
    // ======================================================================
    // Binds the heartbeat and opens the summary and refresh items; once the
    // work mode's links exist.
    void StartServerNotices();
    // value: the trading server's host state, 1 when normal.
    void processITSHeartBeat(QObject *sender, int value);
    void QuerySummaryMessage();
    void HandleSummaryUpdate(TsubItem *item);
    void QueryIntraDayUpdate();
    void HandleIntraDayRefresh(TsubItem *item);
    // The server-state event of the socket (nothing without one).
    void DispatchServerState(TSocketInstance *socket, bool connected);
    void processMsgBoxClickEven(const QString &service);
    TServerNotices *Notices() const { return m_notices.get(); }
    // The items opened for the notices (empty before the start).
    const QStringList &NoticeItems() const { return m_notices->NoticeItems(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void CoverScreenWhenMaximised();
    void FormClose();
    // The desktop the close keeps for the user (AutoSave).
    bool SaveDeskAtClose(const QString &login);
    void CancelQuestions();
    void CloseWhenQuestionsReturned();

    void CreateUILock();
    void ReleaseUILock();
    // AE-Mode start.
    void StartDesktopTimerWhenReady();

    std::unique_ptr<Ui::TFormMain> ui;
    // The parts, in the order they are made; the later borrow the earlier,
    // so that they go first.
    std::unique_ptr<TMainStatusBar> m_statusBar;
    std::unique_ptr<TServerNotices> m_notices;
    std::unique_ptr<TConnectionSupervisor> m_links;
    bool m_shown = false;
    bool m_closed = false;
    bool m_closePending = false;
    bool m_desktopLoaded = false;
    QString m_loggedOutSession;
    std::unique_ptr<QTimer> m_desktopTimer;
    std::unique_ptr<QTimer> m_formShownTimer;
    // The start's hold of the main menu, from the first show until the
    // desktop is loaded.
    TMainMenuHolds::Hold m_startMenuHold;
    bool m_desktopWaitsForUnlock = false;

    std::unique_ptr<TVedizErezozi> m_globalProfile;
    std::unique_ptr<TSoundAlert> m_soundPlayer;
    // The models, kept until the window goes; after the links they read.
    std::unique_ptr<TWorkModeFactory> m_models;
    bool m_aeFactoryRan = false;
    bool m_desktopWaitLogged = false;

    std::unique_ptr<TMainMenus> m_menus;
    QString m_baseCaption;
    std::unique_ptr<TMessageBar> m_messageBar;

    // Last, so that it goes first: it borrows the desktop and the session.
    std::unique_ptr<TRv7UILock> m_lock;
};
