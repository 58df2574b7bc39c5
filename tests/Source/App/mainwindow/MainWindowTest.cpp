// The main window in-process against the simulated trading server, price
// feed and depth feed of a logged-in i-Mode session: what it connects and
// shows, how a start without a vital socket or with a failing model ends,
// the desktop load and the setting tables it reads.
#include "Source/App/TFormMain.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TUnlockForm.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "Source/WorkModes/TiAlertControl.h"
#include "Source/WorkModes/TSimAccountModel.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "platform/MessageSeam.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using testsupport::WaitUntil;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\n"));

using apptest::StoreAppValue;

// A logged-in i-Mode session over a simulated site, and the message boxes
// the window shows while it is made (answered OK).
class MainWindowTest : public apptest::MainWindowWorld
{
protected:
    void SetUp() override
    {
        AddNetworkServices();
        LogIn("SIM-SESSION-1", cmIMode);
        ClearSymbolHistory();
    }

    void Open()
    {
        platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        form = std::make_unique<TFormMain>();
    }
    bool WaitUp() { return WaitUntil([&] { return form->checkSocketsStatus(true); }, 10000); }
};

} // namespace

// The window is made at its design size, centred, and shown maximised over
// the screen's work area.
TEST_F(MainWindowTest, OpensMaximisedOverItsDesignSize)
{
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize design = TFormMain::DesignSize.boundedTo(area.size());
    EXPECT_EQ(form->size(), design);
    EXPECT_LE((form->geometry().center() - area.center()).manhattanLength(), 1);
    form->show();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(WaitUntil([&] {
        return form->frameGeometry().width() >= area.width() && form->frameGeometry().height() >= area.height();
    })) << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_EQ(form->normalGeometry().size(), design);
}

// Up against the site: every feed attaches before anything else, the
// panels name the user and the feeds' addresses, the title names the
// login, and the models are installed.
TEST_F(MainWindowTest, ConnectsAndShowsTheLinks)
{
    ASSERT_TRUE(site.RunText("group PRCDDS QTX 700,5,HSIZ6\n").ok);
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(form->windowTitle(), "DEMO-iVelmora");
    EXPECT_EQ(form->objectName(), "TFormMain");
    for (const char *feed : {"PRCDDS", "DEPTH"}) {
        const QList<QByteArray> lines = site.Service(feed)->Lines();
        ASSERT_FALSE(lines.isEmpty()) << feed;
        EXPECT_EQ(lines.first(), "session|0|SIM-SESSION-1|13|DEMO|") << feed;
    }
    EXPECT_TRUE(site.Violations().isEmpty());
    EXPECT_EQ(form->PanelText(1), "USER - DEMO");
    // The peer's address only: the port is the site's business.
    EXPECT_EQ(form->PanelText(2), QStringLiteral("DDS - 127.0.0.1"));
    EXPECT_EQ(form->PanelText(3), QStringLiteral("DepthDDS - 127.0.0.1"));
    EXPECT_FALSE(form->PanelDisconnected(2));
    EXPECT_FALSE(form->PanelDisconnected(3));
    // The last panel reaches the right edge: the depth feed's address shows whole.
    form->resize(942, 546);
    form->show();
    QCoreApplication::processEvents();
    const auto *depthPanel = form->findChild<QLabel *>(QStringLiteral("statusPanel3"));
    ASSERT_NE(depthPanel, nullptr);
    EXPECT_GE(depthPanel->contentsRect().width(), depthPanel->fontMetrics().horizontalAdvance(depthPanel->text()));
    EXPECT_GT(depthPanel->geometry().right(), form->width() / 2);
    EXPECT_NE(TAccountModel::GetInstance(), nullptr);
    EXPECT_EQ(TOrderActionControl::GetInstance(), form->OrderActions());
    // The market's symbols reach the symbol list.
    ASSERT_TRUE(WaitUntil([] { return SymbolHistoryList().contains("700"); }));
    EXPECT_TRUE(SymbolHistoryList().contains("HSIZ6"));
    // The password never shows on the window.
    for (int i = 0; i < TFormMain::PanelCount; ++i)
        EXPECT_FALSE(form->PanelText(i).contains("secret-pw"));

    // A lost depth feed: its panel turns to the disconnected look.
    site.Service("DEPTH")->StopListening();
    site.Service("DEPTH")->Drop();
    ASSERT_TRUE(WaitUntil([&] { return form->PanelDisconnected(3); }));
    EXPECT_EQ(form->PanelText(3), "DepthDDS - Disconnected");
    EXPECT_FALSE(form->PanelDisconnected(2));
}

// The trading-server alert control comes with the window: installed and on,
// the order actions hand it their pop-up ids, the trading server is asked
// for the broadcasts, its general errors come up as boxes; it goes with
// the window.
TEST_F(MainWindowTest, InstallsAndReleasesTheTradingServerAlertControl)
{
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    auto *control = dynamic_cast<TiAlertControl *>(TAlertControl::GetInstance());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->Enabled());
    ASSERT_EQ(TOrderActionControl::GetInstance(), form->OrderActions());
    ASSERT_TRUE(form->OrderActions()->OnAddPromptOrderID.Assigned());
    EXPECT_EQ(form->OrderActions()->OnAddPromptOrderID.Call(nullptr, QStringLiteral("P1")), std::optional<bool>(true));
    EXPECT_EQ(control->PromptOrderIDs(), QStringList{"P1"});
    EXPECT_TRUE(WaitUntil([&] {
        for (const QByteArray &line : site.Service("ITS")->Lines())
            if (line.contains("DDS|open|broadcast|broadcast|mode|both|"))
                return true;
        return false;
    }));
    // The trading server's general errors are boxed once the line is
    // handled; 110 is never shown.
    AnswerBoxes();
    ASSERT_TRUE(site.RunText("send ITS error|ITS|39|110|\nsend ITS error|ITS|39|123|\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }));
    EXPECT_EQ(boxes, QStringList{"Error(123):Trading password verification failed"});
    form.reset();
    EXPECT_EQ(TAlertControl::GetInstance(), nullptr);
}

// The window's screen lock: the manual-lock shortcut locks (menu off), the
// login password unlocks, and the preference dialog's save reaches the
// lock's settings at once.
TEST_F(MainWindowTest, ScreenLockFollowsTheShortcutAndTheSettings)
{
    StoreAppValue("AutoLockUI", "N");
    platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    });
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }));
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->LockTimer(), nullptr);

    bool menuWhileLocked = true;
    bool unlocked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TUnlockForm *dialog = lock->UnlockForm();
        if (!dialog || !dialog->isVisible() || unlocked)
            return;
        unlocked = true;
        menuWhileLocked = form->menuBar()->isEnabled();
        dialog->PasswordEdit()->setText(QStringLiteral("secret-pw"));
        dialog->UnlockButton()->click();
    });
    poll.start(5);
    QTimer::singleShot(0, form.get(), [&] { form->HandleShortcutExecute(form->keyManualLockUI); });
    ASSERT_TRUE(WaitUntil([&] { return unlocked && !lock->Locked(); }, 20000));
    poll.stop();
    EXPECT_FALSE(menuWhileLocked);
    EXPECT_TRUE(form->menuBar()->isEnabled());

    // The preference dialog's save: the new settings take effect at once.
    StoreAppValue("AutoLockUI", "Y");
    StoreAppValue("AutoLockInterval", "5");
    TRv7Desktop::GetInstance()->NotifyScreenLockSettings();
    EXPECT_TRUE(lock->LockEnabled());
    EXPECT_EQ(lock->LockInterval(), 300);
    ASSERT_NE(lock->LockTimer(), nullptr);
    StoreAppValue("AutoLockUI", "N");
    form.reset();
    // The hook goes with the window.
    TRv7Desktop::GetInstance()->NotifyScreenLockSettings();
}

// A session over several instances: every instance's trading server is
// connected and verified, and the link counts only when all are.
TEST_F(MainWindowTest, SeveralInstancesEachGetTheirTradingServer)
{
    site.AddService("ITS2", "trading");
    NetworkSockets();
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    m->AddServerInstance("OTHER")->AddNewServer("ITS", "127.0.0.1", site.Port("ITS2"), "its2", true, false);
    session.InstanceList = "DEMO,OTHER";
    Open();
    session.InstanceList.clear();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    for (const char *its : {"ITS", "ITS2"})
        EXPECT_GE(site.Service(its)->WaitForLine("ITS|verify|13|DEMO|0|SIM-SESSION-1|"), 0) << its;
    EXPECT_TRUE(m->GetServerInstance("OTHER")->GetSocketInstance("ITS")->Connected);
    site.Service("ITS2")->StopListening();
    site.Service("ITS2")->Drop();
    ASSERT_TRUE(WaitUntil([&] { return !form->checkSocketsStatus(); }));
    EXPECT_EQ(form->DownServices(), QStringList{"ITS"});
}

// The trading server ends the session: the reason's message, no more
// reconnection of the links, and the program is asked to end.
TEST_F(MainWindowTest, TradingServerEndsTheSession)
{
    struct Case {
        const char *code;
        const char *text;
    } cases[] = {
        {"50", "Someone else is using your account!"},
        {"51", "Your session has expired!"},
        {"52", "Your session has been terminated!"},
        {"7", "SSM server is disconnected!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        NetworkSockets();
        Open();
        ASSERT_TRUE(form->StartupAccepted);
        ASSERT_TRUE(WaitUp());
        int ended = -1;
        SetRv7TerminateHandler([&](int code) { ended = code; });
        platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        boxes.clear();
        site.Service("ITS")->Send(QByteArray("disconnect|39|") + c.code + "|25|bye|");
        ASSERT_TRUE(WaitUntil([&] { return ended >= 0; }));
        SetRv7TerminateHandler({});
        EXPECT_EQ(boxes, QStringList{c.text});
        EXPECT_EQ(ended, 2);
        EXPECT_FALSE(form->PriceClient()->AutoReconnect);
        form.reset();
    }
}

// Orders from the order action control the window installed, over its own
// message sender and trading link (nothing of the sender set by hand): a new
// order, its change and its cancel arrive at the trading server as their
// lines and come back into the store; with the trading link really down the
// user is told and nothing is sent.
TEST_F(MainWindowTest, OrdersReachTheTradingServerThroughTheWindowsWiring)
{
    const QString hostBox = QStringLiteral(
        "Error:Cannot place order at the moment. Please try again later after host status resumes normal.");
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    });
    boxes.clear();
    TOrderActionControl *actions = TOrderActionControl::GetInstance();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions, form->OrderActions());
    TTOLVOrderList *store = TTOLVOrderList::getInstance();
    ASSERT_NE(store, nullptr);
    brokersim::SimTradingServer *its = site.TradingServer("ITS");
    const auto arrived = [&](const QByteArray &head) {
        return WaitUntil([&] {
            for (const QByteArray &line : its->Commands())
                if (line.startsWith(head))
                    return true;
            return false;
        });
    };

    TtolvOrder order;
    order.Symbol = "700";
    order.Exch = "SEHK";
    order.Side = 0;
    order.Quantity = 100;
    order.Price = 380;
    order.Account = "DEMO";
    ASSERT_TRUE(actions->AddOrderNoCheck(nullptr, &order));
    ASSERT_TRUE(arrived("ORD|add|")) << its->Commands().join('\n').toStdString();
    EXPECT_TRUE(its->Orders().first().contains("|0|700|")) << its->Orders().first().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return store->getOrderByOrderNum("SIM000001") != nullptr; }, 10000));
    TtolvOrder *stored = store->getOrderByOrderNum("SIM000001");
    EXPECT_EQ(stored->Status, 1);
    EXPECT_EQ(stored->Quantity, 100);

    TtolvOrder changed;
    changed.assign(*stored);
    changed.Quantity = 200;
    ASSERT_TRUE(actions->ChangeOrderNoCheck(nullptr, &changed));
    ASSERT_TRUE(arrived("ORD|change|")) << its->Commands().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return store->getOrderByOrderNum("SIM000001")->Quantity == 200; }));

    ASSERT_TRUE(actions->CancelOrderNoCheck(nullptr, store->getOrderByOrderNum("SIM000001")));
    ASSERT_TRUE(arrived("ORD|cancel|")) << its->Commands().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return store->getOrderByOrderNum("SIM000001")->Status == 4; }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The trading server goes away: the window's link state turns, and the
    // next order is refused with the host-status message.
    site.Service("ITS")->StopListening();
    site.Service("ITS")->Drop();
    ASSERT_TRUE(WaitUntil([&] { return !actions->TradingLinkUp(); }));
    const qsizetype sent = its->Commands().size();
    TtolvOrder late;
    late.Symbol = "5";
    late.Exch = "SEHK";
    late.Quantity = 400;
    late.Price = 45;
    late.Account = "DEMO";
    EXPECT_FALSE(actions->AddOrderNoCheck(nullptr, &late));
    ASSERT_TRUE(WaitUntil([&] { return boxes.contains(hostBox); })) << boxes.join('\n').toStdString();
    EXPECT_EQ(boxes.count(hostBox), 1);
    EXPECT_EQ(its->Commands().size(), sent);
    EXPECT_EQ(its->Orders().size(), 1);
}

// The order entry window of a logged-in i-Mode session: Buy 10 HSIZ6 and
// Open go to the trading server as one "ORD|add|" line of the login's account
// with the i-Mode operator code and the window's pop-up id, and the
// pending order comes back into the store.
TEST_F(MainWindowTest, AMarketOrderFromTheEntryWindowComesBackPending)
{
    ASSERT_TRUE(site.RunText("item PRCDDS HSIZ6 1|20012|2|20014|20|HKFE|21|HSI DEC26|22|2|24|1|\n").ok);
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    AnswerBoxes();
    // The order question the control asks before it sends, answered OK.
    struct Confirm : TOrderDialogSeam {
        Confirm() : scope(this) {}
        int WarningBox(TWarningBoxRequest &request) override
        {
            asked << request.text;
            return platform::mrOk;
        }
        QStringList asked;
        TScopedOrderDialogSeam scope;
    } confirm;
    TTOLVOrderList *store = TTOLVOrderList::getInstance();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(WaitUntil([] {
        TAccountModel *accounts = TAccountModel::GetInstance();
        return accounts && accounts->GetAccountInfo("DEMO");
    }));
    TRv7QTXEntryFrm prototype;
    std::unique_ptr<TRv7QTXEntryFrm> entry(static_cast<TRv7QTXEntryFrm *>(prototype.Clone()));
    EXPECT_EQ(entry->edtAcct->text(), "DEMO");
    EXPECT_FALSE(entry->edtAcct->isEnabled());
    entry->SymbolEdit->SetSymbolText("HSIZ6");
    entry->SymbolEditExit();
    ASSERT_TRUE(WaitUntil([&] { return entry->FAsk > 0; }));
    entry->edtQty->SetValue(10);
    entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
    entry->BtnOpenClick();
    brokersim::SimTradingServer *its = site.TradingServer("ITS");
    ASSERT_TRUE(WaitUntil([&] { return !its->Orders().isEmpty(); })) << boxes.join('\n').toStdString();
    ASSERT_EQ(its->Orders().size(), 1);
    const QByteArray line = its->Orders().first();
    EXPECT_TRUE(line.startsWith("ORD|add|")) << line.constData();
    for (const char *pair : {"|0|HSIZ6|", "|10|DEMO|", "|11|0|", "|4|10|", "|40|1|", "|12|1|", "|400|I|"})
        EXPECT_TRUE(line.contains(pair)) << pair << " in " << line.constData();
    EXPECT_TRUE(line.contains("PopupID=" + entry->GetHandleText().toLatin1() + "-0")) << line.constData();
    ASSERT_TRUE(WaitUntil([&] { return store->getOrderByOrderNum("SIM000001") != nullptr; }, 10000));
    const TtolvOrder *stored = store->getOrderByOrderNum("SIM000001");
    EXPECT_EQ(stored->Status, 1);
    EXPECT_EQ(stored->Symbol, "HSIZ6");
    EXPECT_EQ(stored->Quantity, 10);
    // The order actions' own warning of the default lot limit, answered OK.
    EXPECT_EQ(boxes, QStringList{"Order size for [HSIZ6] is more than 5,Press OK to confirm."});
    EXPECT_EQ(confirm.asked, QStringList{"Place this order?\r\nHSIZ6 @ 10"});
}

// A limit order with a gain and a loss leg from a logged-in i-Mode session:
// the main window asked the trading server for the group seed at connect,
// so the legs go out tied by ids made of the login and that seed.
TEST_F(MainWindowTest, ALinkedOrderTakesItsGroupIdsFromTheServersSeed)
{
    ASSERT_TRUE(site.RunText("item PRCDDS HSIZ6 1|20012|2|20014|20|HKFE|21|HSI DEC26|22|2|24|1|3307|0.2|3308|0.5|\n").ok);
    for (const QString &right : {QStringLiteral("OELO"), QStringLiteral("OEStop")})
        session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUp());
    AnswerBoxes();
    struct Confirm : TOrderDialogSeam {
        Confirm() : scope(this) {}
        int WarningBox(TWarningBoxRequest &) override { return platform::mrYes; }
        TScopedOrderDialogSeam scope;
    } confirm;
    brokersim::SimTradingServer *its = site.TradingServer("ITS");
    ASSERT_TRUE(WaitUntil([] {
        TSeedProcessor *seeds = TSeedProcessor::GetInstance();
        return seeds && seeds->Seeds.GetItem(QStringLiteral("RVGroupID"));
    })) << "the seed is asked at connect";
    ASSERT_TRUE(WaitUntil([] {
        TAccountModel *accounts = TAccountModel::GetInstance();
        return accounts && accounts->GetAccountInfo("DEMO");
    }));
    TRv7QTXEntryFrm prototype;
    std::unique_ptr<TRv7QTXEntryFrm> entry(static_cast<TRv7QTXEntryFrm *>(prototype.Clone()));
    entry->SetOrderType("Limit Order");
    entry->SymbolEdit->SetSymbolText("HSIZ6");
    entry->SymbolEditExit();
    ASSERT_TRUE(WaitUntil([&] { return entry->FAsk > 0; }));
    entry->edtQty->SetValue(1);
    entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
    entry->findChild<QCheckBox *>("cbGain")->setChecked(true);
    entry->findChild<QCheckBox *>("cbLoss")->setChecked(true);
    entry->edtprice->SetValue(20000);
    entry->edtGain->SetValue(20010);
    entry->edtLoss->SetValue(19990);
    entry->BtnOpenClick();
    ASSERT_TRUE(WaitUntil([&] { return its->Orders().size() >= 3; })) << boxes.join('\n').toStdString();
    static const QRegularExpression group(QStringLiteral("OAOGroup=(GDEMO_\\d+_\\d+),SEQ=1"));
    const QRegularExpressionMatch m = group.match(QString::fromLatin1(its->Orders().first()));
    ASSERT_TRUE(m.hasMatch()) << its->Orders().first().constData();
    for (const QByteArray &leg : its->Orders().mid(1, 2))
        EXPECT_TRUE(leg.contains("OAO:OAOGroup=" + m.captured(1).toLatin1() + ",SEQ=2;OCO:OCOGroup=GDEMO_"))
            << leg.constData();
}

// "MaskAddress" hides the feeds' addresses on the status bar.
TEST_F(MainWindowTest, MaskAddressShowsConnected)
{
    TRv7ApplicationProfile::GetInstance()->MaskAddress = true;
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted);
    ASSERT_TRUE(WaitUp());
    TRv7ApplicationProfile::GetInstance()->MaskAddress = false;
    EXPECT_EQ(form->PanelText(2), "DDS - Connected");
    EXPECT_EQ(form->PanelText(3), "DepthDDS - Connected");
    EXPECT_FALSE(form->PanelDisconnected(2));
}

// Starts that end before the event loop: the session id, then the vital
// sockets, each with its message (or none).
TEST_F(MainWindowTest, StartEndsWithoutVitalParts)
{
    struct Case {
        const char *name;
        bool session, its, price;
        const char *box;
    } cases[] = {
        {"empty session id", false, true, true, nullptr},
        {"no trading server", true, false, true, "Can not work without ITS"},
        {"no price feed", true, true, false, "Can not work without price DDS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        session.SessionID = c.session ? "SIM-SESSION-1" : "";
        boxes.clear();
        NetworkSockets(c.its, c.price, true);
        Open();
        EXPECT_FALSE(form->StartupAccepted);
        if (c.box)
            EXPECT_EQ(boxes, QStringList{c.box});
        else
            EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(TAccountModel::GetInstance(), nullptr);
        form.reset();
    }
}

// The start's refusals and its spread warning in the language the dealer
// chose on the login window; what the start logs stays in English.
TEST_F(MainWindowTest, StartMessagesInEachLanguage)
{
    const struct {
        int language;
        const char *noTradingServer, *noPriceFeed, *cannotCreate, *spread;
    } cases[] = {
        {1, "Can not work without ITS", "Can not work without price DDS", "Cannot create TiProductMaster: no memory",
         "Loading spread (HKFE) error. Reset order input spread size to 1."},
        {2, "沒有 ITS，程式無法運作", "沒有價格 DDS，程式無法運作", "無法建立 TiProductMaster：no memory",
         "載入價位表（HKFE）出錯，落盤價位已重設為 1。"},
        {3, "没有 ITS，程序无法运行", "没有价格 DDS，程序无法运行", "无法创建 TiProductMaster：no memory",
         "载入价位表（HKFE）出错，下单价位已重设为 1。"},
    };
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        const struct {
            bool its, price, creatorFails;
            const char *box, *logged;
        } refusals[] = {
            {false, true, false, c.noTradingServer, "Can not work without ITS"},
            {true, false, false, c.noPriceFeed, "Can not work without price DDS"},
            {true, true, true, c.cannotCreate, "Cannot create TiProductMaster: no memory"},
        };
        for (const auto &r : refusals) {
            SCOPED_TRACE(r.logged);
            TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
            boxes.clear();
            NetworkSockets(r.its, r.price, true);
            if (r.creatorFails)
                TFormMain::BeforeCreate = [](const QString &model) {
                    if (model == "TiProductMaster")
                        throw std::runtime_error("no memory");
                };
            Open();
            TFormMain::BeforeCreate = nullptr;
            EXPECT_FALSE(form->StartupAccepted);
            EXPECT_EQ(boxes, QStringList{QString::fromUtf8(r.box)});
            EXPECT_EQ(form->StartupError, QString::fromUtf8(r.logged));
            form.reset();
        }
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        NetworkSockets();
        Open();
        ASSERT_TRUE(form->StartupAccepted);
        ASSERT_TRUE(WaitUp());
        boxes.clear();
        platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 5000));
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.spread)});
        form.reset();
    }
}

// The margin simulation exists only with its entitlement; a creator that
// fails ends the start with no model left installed.
TEST_F(MainWindowTest, ModelFactory)
{
    NetworkSockets();
    {
        SCOPED_TRACE("without MarginSim");
        Open();
        ASSERT_TRUE(form->StartupAccepted);
        EXPECT_FALSE(form->HasMarginSimulation());
        EXPECT_EQ(TSimAccountModel::GetInstance(), nullptr);
        form.reset();
    }
    {
        SCOPED_TRACE("with MarginSim");
        session.EntitlementTable().Add("MARGINSIM", std::make_unique<TCustomRecord>("MarginSim"));
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        NetworkSockets();
        Open();
        ASSERT_TRUE(form->StartupAccepted);
        EXPECT_TRUE(form->HasMarginSimulation());
        EXPECT_NE(TSimAccountModel::GetInstance(), nullptr);
        form.reset();
        EXPECT_EQ(TSimAccountModel::GetInstance(), nullptr);
    }
}

TEST_F(MainWindowTest, FailingCreatorEndsTheStart)
{
    NetworkSockets();
    TFormMain::BeforeCreate = [](const QString &model) {
        if (model == "TiProductMaster")
            throw std::runtime_error("no memory");
    };
    Open();
    TFormMain::BeforeCreate = nullptr;
    EXPECT_FALSE(form->StartupAccepted);
    EXPECT_EQ(boxes, QStringList{"Cannot create TiProductMaster: no memory"});
    // Nothing of the half-built set stays installed.
    EXPECT_EQ(TAccountModel::GetInstance(), nullptr);
    EXPECT_EQ(TOrderActionControl::GetInstance(), nullptr);
}

// The desktop load reports the spread tables still missing once, with the
// exchanges named once, and a user layout that cannot be read (here a
// folder of its name) is put aside.
TEST_F(MainWindowTest, DesktopLoad)
{
    NetworkSockets();
    StoreAppValue("ClientLayout", "Y");
    const QString own = TFormMain::UserLayoutFile("DEMO");
    QDir().mkpath(QFileInfo(own).path());
    // A desk an earlier case of this process left there (its close saves
    // one) gives way to the folder.
    QFile::remove(own);
    ASSERT_TRUE(QDir().mkpath(own));
    Open();
    ASSERT_TRUE(form->StartupAccepted);
    ASSERT_TRUE(WaitUp());
    boxes.clear();
    platform::ScopedMessageResponder answer([this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    });
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 5000));
    EXPECT_EQ(boxes, QStringList{"Loading spread (HKFE) error. Reset order input spread size to 1."});
    EXPECT_FALSE(QFile::exists(own));
    const QStringList kept = QDir(QFileInfo(own).path()).entryList({"DockLayout_DEMO.dmlt*"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QRegularExpression("^DockLayout_DEMO\\.dmlt\\d{14}\\d{1,2}$").match(kept.first()).hasMatch())
        << kept.first().toStdString();
    QDir().rmdir(QFileInfo(own).path() + "/" + kept.first());
    StoreAppValue("ClientLayout", "");
}

// With "Enable Client Layout" off (its default) the start reads the
// installed default and never touches the user's own saved desktop, which
// must still be there when the user turns the setting on.
TEST_F(MainWindowTest, DesktopLoadLeavesTheUserFileWhileClientLayoutIsOff)
{
    NetworkSockets();
    StoreAppValue("ClientLayout", "");
    const QString own = TFormMain::UserLayoutFile("DEMO");
    QDir().mkpath(QFileInfo(own).path());
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[ExtraInfo]\r\nCount=0\r\n");
    }
    Open();
    ASSERT_TRUE(form->StartupAccepted);
    ASSERT_TRUE(WaitUp());
    platform::ScopedMessageResponder answer([](platform::MessageRequest &) { return int(platform::mrOk); });
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 5000));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_EQ(QDir(QFileInfo(own).path()).entryList({"DockLayout_DEMO.dmlt*"}), QStringList{"DockLayout_DEMO.dmlt"});
    QFile::remove(own);
}

TEST(MainWindowSettings, DesktopInterval)
{
    struct Case {
        const char *text;
        int ms;
    } cases[] = {{"", 5000}, {"0", 5000}, {"-5", 5000}, {"abc", 5000}, {"1500", 1500}};
    for (const Case &c : cases)
        EXPECT_EQ(TFormMain::DesktopInterval(c.text), c.ms) << c.text;
}

TEST(MainWindowSettings, ReconnectSettings)
{
    struct Case {
        const char *count, *silent, *normal;
        int c, s, n;
    } cases[] = {
        {"", "", "", 1, 1000, 60000},
        {"-1", "500", "20000", 1, 1000, 30000},
        {"3", "2000", "90000", 3, 2000, 90000},
        {"x", "y", "z", 1, 1000, 30000},
        {"0", "1000", "30000", 0, 1000, 30000},
    };
    for (const Case &c : cases) {
        const QHash<QString, QString> values{
            {"SilentReconCount", c.count}, {"SilentReconInterval", c.silent}, {"NormalReconInterval", c.normal}};
        const TReconnectSettings s = TReconnectSettings::Read([&](const QString &key) { return values.value(key); });
        EXPECT_EQ(s.SilentReconCount, c.c) << c.count;
        EXPECT_EQ(s.SilentReconInterval, c.s) << c.silent;
        EXPECT_EQ(s.NormalReconInterval, c.n) << c.normal;
    }
    EXPECT_EQ(TReconnectSettings{}.LogLine(),
              "--Reconn Value:..SilentReconCount: 1, SilentReconInterval: 1000 NormalReconInterval:60000");
}

TEST(MainWindowSettings, PendingSpreadExchanges)
{
    EXPECT_EQ(TFormMain::PendingSpreadExchanges({"SPREAD_HKFE_34", "SPREAD_HKFE_16"}), "HKFE");
    EXPECT_EQ(TFormMain::PendingSpreadExchanges({"SPREAD_HKFE_34", "SPREAD_SEHK_1", "NOEXCH"}), "HKFE,SEHK");
    EXPECT_EQ(TFormMain::PendingSpreadExchanges({}), "");
}

namespace {

// Pictures of the main window against the site, for a look by eye (not
// part of the test run): all links up, then the depth feed lost.
class MainWindowScreens : public MainWindowTest
{
};

} // namespace

TEST_F(MainWindowScreens, UpAndDepthFeedLost)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    QByteArray ladders;
    for (const char *n : {"34", "16", "20", "48", "49", "50", "51", "27", "38"})
        ladders += QByteArray("item PRCDDS SPREAD_HKFE_") + n + " 73|99999999,1|\n";
    ASSERT_TRUE(site.RunText(ladders).ok);
    NetworkSockets();
    Open();
    ASSERT_TRUE(form->StartupAccepted);
    ASSERT_TRUE(WaitUp());
    ASSERT_TRUE(WaitUntil([&] { return form->PendingSpreads().isEmpty(); }));
    form->resize(942, 546);
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 5000));
    EXPECT_TRUE(form->grab().save(dir + "/main-window-up.png"));
    site.Service("DEPTH")->StopListening();
    site.Service("DEPTH")->Drop();
    ASSERT_TRUE(WaitUntil([&] { return form->PanelDisconnected(3); }));
    EXPECT_TRUE(form->grab().save(dir + "/main-window-depth-lost.png"));
}

// The "QTX" edition's user alerts: the window's models bring the alert model
// up, which reads DEMO's alert file; the close writes it back. Another
// edition makes no alert model while it starts.
TEST_F(MainWindowTest, TheQTXEditionReadsTheUserAlertsAndTheCloseSavesThem)
{
    struct Case {
        bool qtx;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.qtx ? "QTX" : "other");
        NetworkSockets();
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        const QString file = TRV7PriceAlertModel::DefaultFileName();
        ASSERT_TRUE(file.endsWith("/DEMO_RV7Alert.alt")) << file.toStdString();
        QFile::remove(file);
        const QByteArray line = "1=Symbol=700,AbovePrice=700,Side=1,Action=Null,IsCheckAbvPrc=-1,Type=Price\r\n";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(line);
        }
        Open();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        ASSERT_TRUE(WaitUp());
        TRV7PriceAlertModel *model = TRV7PriceAlertModel::Existing();
        if (c.qtx) {
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(model->QTXEdition());
            ASSERT_EQ(model->AlertCount(), 1);
            EXPECT_EQ(model->AlertAt(0)->Symbol, "700");
            TPriceAlertObj more = *model->AlertAt(0);
            more.Symbol = "5";
            QString id;
            model->HandleAddAlert(&more, id);
        } else {
            EXPECT_EQ(model, nullptr);
        }
        form->close();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        if (c.qtx) {
            EXPECT_EQ(saved.count("\r\n"), 2);
            EXPECT_TRUE(saved.startsWith("1=Symbol=700,")) << saved.constData();
            EXPECT_TRUE(saved.contains("\r\n2=Symbol=5,"));
        } else {
            EXPECT_EQ(saved, line) << "a file this edition never read stays as it was";
        }
        form.reset();
        EXPECT_EQ(TRV7PriceAlertModel::Existing(), nullptr) << "the alert model goes with the models it follows";
        QFile::remove(file);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
}
