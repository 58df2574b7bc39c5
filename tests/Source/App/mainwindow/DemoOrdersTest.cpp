// What the demo's trading server answers to a dealer's orders, seen through
// the program as a new user meets it (i-Mode, the site of scripts/run played
// from its own script, the trading server in the role scripts/run starts):
// a refused order brings the order-error prompt with the server's text once
// per refusal, for DEMO and for MASTER placing for its sub-accounts; a
// deposit and a withdrawal come back as fund orders of their own numbers,
// shown in the Fund Order Book alone, every earlier order kept as it was;
// and a work order's parent carries its children's fills.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Account/TRv7BankInfoFrame.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/TAlertMessageWindow.h"
#include "tests/Source/App/DemoSiteFiles.h"
#include "tests/Source/App/DemoOrderPrompts.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

#include <map>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nSummaryIDList=DEMO\nNonNetOffMarket=SEHK,HKFE\n" +
    apptest::DemoFile("schemes.ini")));

// The order windows answered as a dealer does: every order confirmed, and
// each order-error prompt noted (the order's number and the text shown).
struct PromptNoting : apptest::OrderErrorPrompts {
    int WarningBox(TWarningBoxRequest &) override { return platform::mrOk; }
};

// The client's order of that number in the order store.
TtolvOrder *StoredOrder(const QString &number)
{
    TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
    return orders && !number.isEmpty() ? orders->getOrderByOrderNum(number) : nullptr;
}

// What a dealer reads of an order in a book.
struct Seen {
    QString account, symbol;
    int side = 0, status = 0;
    qint64 quantity = 0, filled = 0;
    double price = 0;
    bool operator==(const Seen &) const = default;
};

Seen SeenOf(const TtolvOrder &order)
{
    return {order.Account, order.Symbol, order.Side, order.Status, order.Quantity, order.FillQty, double(order.Price)};
}

std::map<QString, Seen> EveryStoredOrder()
{
    std::map<QString, Seen> seen;
    TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
    for (int i = 0; orders && i < orders->getOrderCount(); ++i)
        if (const TtolvOrder *order = orders->getOrderByIndex(i))
            seen.emplace(order->TolvOrderNo, SeenOf(*order));
    return seen;
}

class DemoOrders : public apptest::MainWindowWorld
{
protected:
    void SetUp() override
    {
        const brokersim::SimResult run = site.RunText(apptest::DemoFile("site.sim"));
        ASSERT_TRUE(run.ok) << run.failure.toStdString();
        views.emplace();
        LogInAs("DEMO");
    }
    void TearDown() override
    {
        seam.reset();
        MainWindowWorld::TearDown();
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        if (auto *message = dynamic_cast<QWidget *>(TAlertMessageWindow::Existing())) {
            message->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        views.reset();
        QFile::remove(TRv7BaseMain::UserLayoutFile(loginUser));
    }
    // Logs in as one of the demo's users, with its rights from the demo's
    // user table and the installed desktop a first run finds.
    void LogInAs(const QByteArray &user)
    {
        LogIn("SIM-SESSION-1", cmIMode, QString::fromLatin1(user));
        const QStringList rights = apptest::DemoRightsOf(user);
        ASSERT_FALSE(rights.isEmpty()) << user.constData();
        apptest::GrantRights(session, rights);
        const QString own = TRv7BaseMain::UserLayoutFile(loginUser);
        QDir().mkpath(QFileInfo(own).path());
        QFile::remove(own);
        QFile out(own);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(apptest::DemoFile("DockLayout_Default.dmlt"));
    }
    void OpenDesktop()
    {
        NetworkSockets();
        AnswerBoxes();
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return form->checkSocketsStatus(true); }, 10000));
        ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 10000));
        // Over the window's own: the dealer's answers.
        seam.emplace(&prompter);
    }
    static TFormChild *WindowOf(const char *frame)
    {
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (window->View() && window->View()->GetFrameName() == QLatin1String(frame))
                return window;
        return nullptr;
    }
    TFrameRv7Base *OpenView(const char *frame)
    {
        TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QLatin1String(frame), QString());
        TFormChild *window = nullptr;
        WaitUntil([&] { return (window = WindowOf(frame)) != nullptr; });
        return window ? window->View() : nullptr;
    }
    // The rows a book window's shown view lists.
    static QString BookRows(TFrameRv7Base *view)
    {
        auto *book = qobject_cast<TRv7OrderBookFrm *>(view);
        // The typed books host an order book of their type.
        if (auto *wrapper = qobject_cast<TRv7OrderBookWrapper *>(view))
            book = wrapper->Hosted();
        TOrderBookFlyTreeView *rows = book && book->Container() ? book->Container()->CurrentView() : nullptr;
        return rows ? rows->DumpRows() : QStringLiteral("<no book>");
    }
    QList<QByteArray> OrderLines() const { return site.TradingServer("ITS")->Orders(); }

    std::optional<TRv7ViewRegistrations> views;
    PromptNoting prompter;
    std::optional<TScopedOrderDialogSeam> seam;
};

struct RefusalCase {
    const char *name;
    const char *login;
    const char *account; // typed into the entry; empty: the login's own
    const char *type;    // the entry's order type
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class DemoRefusal : public DemoOrders, public ::testing::WithParamInterface<RefusalCase>
{
};

} // namespace

// The demo's trading server refuses new orders of 00005 (the step a person
// plays into the running site); the order placed from QTX Entry brings the
// program's order-error prompt with the server's text, and a second order
// a second prompt: once per refusal. DEMO places a limit order for itself;
// MASTER, whose rights place market orders only, for each sub-account.
TEST_P(DemoRefusal, ARefusedOrderBringsTheErrorPromptOncePerRefusal)
{
    const RefusalCase &k = GetParam();
    if (QByteArray(k.login) != "DEMO")
        LogInAs(k.login);
    OpenDesktop();
    if (*k.account) {
        ASSERT_TRUE(WaitUntil(
            [&] { return TAccountModel::GetInstance()->Accounts.GetItem(QLatin1String(k.account)) != nullptr; }, 10000))
            << "the master's sub-accounts";
    }
    ASSERT_TRUE(site.RunText("book refuse 00005 1001 Symbol suspended\n").ok);
    auto *entry = qobject_cast<TRv7QTXEntryFrm *>(OpenView("QTXEntry"));
    ASSERT_NE(entry, nullptr);
    if (*k.account) {
        entry->edtAcct->setText(QLatin1String(k.account));
        entry->edtAcct->DoExit();
    }
    entry->SetOrderType(QLatin1String(k.type));
    ASSERT_EQ(entry->OrderType(), QLatin1String(k.type));
    entry->SymbolEdit->SetSymbolText(QStringLiteral("00005"));
    entry->SymbolEditExit();
    // A market order is priced from the feed's ask.
    ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("00005"); }, 10000));
    const auto place = [&] {
        const qsizetype before = OrderLines().size();
        entry->edtQty->SetValue(400);
        entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
        if (QByteArray(k.type) == "Limit Order")
            entry->edtprice->SetValue(42);
        entry->BtnOpenClick();
        EXPECT_TRUE(WaitUntil([&] { return OrderLines().size() == before + 1; }, 10000))
            << "the order at the server; boxes: " << boxes.join(u'\n').toStdString();
    };
    place();
    ASSERT_TRUE(WaitUntil([&] { return prompter.shown.size() == 1; }, 10000))
        << "no prompt; boxes: " << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(prompter.shown[0].endsWith(QStringLiteral(" Symbol suspended"))) << prompter.shown[0].toStdString();
    const QByteArray line = OrderLines().last();
    EXPECT_TRUE(line.contains("|0|00005|")) << line.constData();
    EXPECT_TRUE(line.contains(QByteArray("|10|") + (*k.account ? k.account : k.login) + '|')) << line.constData();

    place();
    ASSERT_TRUE(WaitUntil([&] { return prompter.shown.size() == 2; }, 10000)) << prompter.shown.join(u'\n').toStdString();
    testsupport::Pump(300);
    ASSERT_EQ(prompter.shown.size(), 2) << prompter.shown.join(u'\n').toStdString();
    EXPECT_TRUE(prompter.shown[1].endsWith(QStringLiteral(" Symbol suspended"))) << prompter.shown[1].toStdString();
    // Each prompt names the refused order's own number.
    EXPECT_NE(prompter.shown[0].section(u' ', 0, 0), prompter.shown[1].section(u' ', 0, 0));
    EXPECT_FALSE(prompter.shown[0].startsWith(u' '));
    // Refused, the orders are in no book.
    EXPECT_EQ(StoredOrder(prompter.shown[0].section(u' ', 0, 0)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Logins, DemoRefusal,
                         ::testing::Values(RefusalCase{"Demo", "DEMO", "", "Limit Order"},
                                           RefusalCase{"MasterForSub1", "MASTER", "SUB1", "Market Order"},
                                           RefusalCase{"MasterForSub2", "MASTER", "SUB2", "Market Order"}),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// DEMO places an order beside the site's, then deposits through HSBC and
// withdraws through BOC: each cash order comes back under a number of its
// own, as a fund order, and shows in the Fund Order Book and in no other
// book; every order the store held before is still there as it was.
TEST_F(DemoOrders, ACashInstructionKeepsEveryOrderAndShowsInTheFundBookAlone)
{
    apptest::StoreAppValue("ConfirmationSettlementOrd", QStringLiteral("N"));
    const auto restore = qScopeGuard([] { apptest::StoreAppValue("ConfirmationSettlementOrd", QString()); });
    OpenDesktop();
    // The site's pending buy of 00005, SIM000001, first among DEMO's orders.
    ASSERT_TRUE(WaitUntil([] { return StoredOrder(QStringLiteral("SIM000001")) != nullptr; }, 10000));
    const Seen pending = SeenOf(*StoredOrder(QStringLiteral("SIM000001")));
    EXPECT_EQ(pending, (Seen{"DEMO", "00005", 0, 1, 2000, 0, 45.5}));

    // An order of the session's own.
    auto *entry = qobject_cast<TRv7QTXEntryFrm *>(OpenView("QTXEntry"));
    ASSERT_NE(entry, nullptr);
    entry->SetOrderType(QStringLiteral("Limit Order"));
    entry->SymbolEdit->SetSymbolText(QStringLiteral("00700"));
    entry->SymbolEditExit();
    // The entry places an order once its symbol's prices are in.
    ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("00700"); }, 10000));
    entry->edtQty->SetValue(100);
    entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
    entry->edtprice->SetValue(370);
    entry->BtnOpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !OrderLines().isEmpty(); }, 10000)) << boxes.join(u'\n').toStdString();
    const QString placed = QString::fromLatin1(site.Book().Orders().back().number);
    ASSERT_TRUE(WaitUntil([&] { return StoredOrder(placed) != nullptr; }, 10000));
    const std::map<QString, Seen> before = EveryStoredOrder();
    ASSERT_GE(before.size(), 6u);

    TFrameRv7Base *plain = OpenView("Order Book");
    ASSERT_NE(plain, nullptr);
    TFrameRv7Base *fund = OpenView("Fund Order Book");
    ASSERT_NE(fund, nullptr);
    auto *bank = qobject_cast<TRv7BankInfoFrame *>(OpenView("Bank Info"));
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return bank->ListedBanks().size() == 3; }, 10000));
    const auto cash = [&](const char *action, const char *bankId, const char *amount) {
        ASSERT_TRUE(bank->ChooseAction(QLatin1String(action)));
        ASSERT_TRUE(bank->ChooseBank(QLatin1String(bankId)));
        bank->findChild<QLineEdit *>(QStringLiteral("eAmount"))->setText(QLatin1String(amount));
        bank->findChild<QLineEdit *>(QStringLiteral("ePwd"))->setText(QStringLiteral("cash1234"));
        bank->BtnOKClick();
    };
    cash("CashIn", "HSBC", "100");
    cash("CashOut", "BOC", "50");
    const auto cashOrders = [] {
        QList<const TtolvOrder *> found;
        TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
        for (int i = 0; orders && i < orders->getOrderCount(); ++i)
            if (const TtolvOrder *order = orders->getOrderByIndex(i); order && order->Symbol == QLatin1String("CNY"))
                found << order;
        return found;
    };
    ASSERT_TRUE(WaitUntil([&] { return cashOrders().size() == 2; }, 10000))
        << "boxes: " << boxes.join(u'\n').toStdString();

    QStringList numbers;
    for (const TtolvOrder *order : cashOrders()) {
        SCOPED_TRACE(order->TolvOrderNo.toStdString());
        EXPECT_EQ(before.count(order->TolvOrderNo), 0u) << "a number of its own";
        EXPECT_TRUE(order->OrderFlags3 & 1) << "a fund order (490 bit 0)";
        EXPECT_EQ(order->Status, 3);
        EXPECT_EQ(order->Account, QStringLiteral("DEMO"));
        numbers << order->TolvOrderNo;
    }
    EXPECT_EQ(cashOrders()[0]->Side, 1) << "the deposit";
    EXPECT_EQ(cashOrders()[1]->Side, 0) << "the withdrawal";
    EXPECT_NE(numbers[0], numbers[1]);

    // Every order held before, as it was.
    const std::map<QString, Seen> after = EveryStoredOrder();
    for (const auto &[number, seen] : before) {
        SCOPED_TRACE(number.toStdString());
        const auto found = after.find(number);
        ASSERT_NE(found, after.end());
        EXPECT_EQ(found->second, seen);
    }
    EXPECT_EQ(after.size(), before.size() + 2);

    // The fund book lists the two and nothing else; the plain book keeps
    // its orders and lists neither.
    EXPECT_TRUE(WaitUntil([&] {
        const QString rows = BookRows(fund);
        return rows.contains(numbers[0]) && rows.contains(numbers[1]);
    }, 10000)) << BookRows(fund).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return BookRows(plain).contains(placed); }, 10000)) << BookRows(plain).toStdString();
    for (const QString &number : std::as_const(numbers))
        EXPECT_FALSE(BookRows(plain).contains(number)) << BookRows(plain).toStdString();
    for (const QString &number : {QStringLiteral("SIM000001"), placed})
        EXPECT_FALSE(BookRows(fund).contains(number)) << BookRows(fund).toStdString();
}

// A work order of DEMO's through its fills (the site's script adds it as a
// person would play it in): the parent, worked through its two children,
// reads what its children filled, partly filled and then completed, with
// neither an exchange order nor a trade of its own. The site's own work
// order (SIM000010, its children filled by the script) stands completed.
TEST_F(DemoOrders, AWorkOrdersParentCarriesItsChildrensFills)
{
    OpenDesktop();
    ASSERT_TRUE(WaitUntil([] { return StoredOrder(QStringLiteral("SIM000012")) != nullptr; }, 10000));
    const TtolvOrder *demos = StoredOrder(QStringLiteral("SIM000010"));
    ASSERT_NE(demos, nullptr);
    EXPECT_EQ(demos->Status, 3);
    EXPECT_EQ(demos->FillQty, 6000);

    const brokersim::SimResult added = site.RunText(
        "book add add|0|00005|10|DEMO|11|0|3|45.6|4|6000|13|DEMO|20|SEHK|489|268435456|\n"
        "book add add|0|00005|10|DEMO|11|0|3|45.6|4|4000|13|DEMO|20|SEHK|489|536870912|455|{parent}|\n");
    ASSERT_TRUE(added.ok) << added.failure.toStdString();
    const QString parent = QString::fromLatin1(site.Captures().value("parent"));
    const QString first = QString::fromLatin1(site.Captures().value("order"));
    ASSERT_TRUE(site.RunText("book add add|0|00005|10|DEMO|11|0|3|45.5|4|2000|13|DEMO|20|SEHK|489|536870912|455|" +
                             parent.toLatin1() + "|\n")
                    .ok);
    const QString second = QString::fromLatin1(site.Captures().value("order"));
    ASSERT_TRUE(WaitUntil([&] { return StoredOrder(second) && StoredOrder(parent); }, 10000));

    const struct Step {
        QString order;
        const char *quantity; // empty: the rest
        qint64 filled;
        int status;
    } steps[] = {
        {first, "1000", 1000, 2},
        {first, "", 4000, 2},
        {second, "", 6000, 3},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.filled);
        const QByteArray step = *s.quantity ? "book partfill " + s.order.toLatin1() + ' ' + s.quantity + '\n'
                                            : "book fill " + s.order.toLatin1() + '\n';
        ASSERT_TRUE(site.RunText(step).ok) << step.constData();
        EXPECT_TRUE(WaitUntil([&] {
            const TtolvOrder *p = StoredOrder(parent);
            return p && p->FillQty == s.filled && p->Status == s.status;
        }, 10000)) << StoredOrder(parent)->FillQty << " " << StoredOrder(parent)->Status;
        const TtolvOrder *p = StoredOrder(parent);
        EXPECT_EQ(p->Quantity - p->FillQty, 6000 - s.filled) << "remaining";
        EXPECT_TRUE(!p->exchOrderList() || p->exchOrderList()->Count() == 0) << "no exchange order of its own";
    }
    EXPECT_NEAR(StoredOrder(parent)->getAveragePrice(), (4000 * 45.6 + 2000 * 45.5) / 6000, 1e-6);
    for (const auto &trade : site.Book().Trades())
        EXPECT_NE(QString::fromLatin1(trade.orderNo), parent);
}
