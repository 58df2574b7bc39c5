// The margin simulation window against the simulated trading server: the
// run's lines reach the server's engine, and the result view shows the
// simulated account it books, changed cells marked.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "Source/Views/Account/TRv7MargniSimFrame.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/FormatSettings.h"
#include "platform/ProcessId.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/brokersim/SimSessionServer.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace workmodetest;

namespace {

// Sends orders from the margin simulation window to a simulated trading server and checks the
// messages, the booked run and the cells of the result view. MarginSimSimFill enters an order line
// through its controls, and RowOf finds a result row by its caption. The long test starts the
// server and the real account model, waits for account B1, then installs the simulated model and
// the action control before it clones the window. Replies arrive through the event loop, hence the
// WaitUntil around each awaited value. The instances, the selected account and the number format
// are process-wide and are put back in the reverse order.
void MarginSimSimFill(TTempEdit *line, const char *symbol, int side, double price, const char *quantity, int status)
{
    line->dSymbol->SetSymbolText(symbol);
    line->dSymbolExit();
    line->dBorSBox->setCurrentIndex(side);
    line->dPrice->SetValue(price);
    line->dQuantity->setText(quantity);
    line->dStatus->setCurrentIndex(status);
}

// Compares the captions in column 0 and returns the first match. Without one it returns -1, which
// callers must rule out before using the result as a row.
int RowOf(const TRv7AccountInfoFrm &view, const QString &caption)
{
    for (int i = 0; i < view.RowCount(); ++i)
        if (view.CellText(i, 0) == caption)
            return i;
    return -1;
}

} // namespace

// The demo site's account login may open the window.
TEST(MarginSimSim, TheDemoUserHoldsTheRight)
{
    QFile file(QStringLiteral(MARGINSIM_DEMO_USERS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const QList<brokersim::SimUser> users = brokersim::ParseSimUsers(file.readAll(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto demo = std::find_if(users.begin(), users.end(), [](const auto &u) { return u.id == "DEMO"; });
    // Guards the dereference below, since find_if returns end() when no user has the id.
    ASSERT_NE(demo, users.end());
    EXPECT_TRUE(demo->entitlements.contains("MarginSim"));
}

TEST(MarginSimSim, ARunFromTheWindowComesBackMarked)
{
    platform::FormatSettings &fs = platform::GlobalFormatSettings();
    // A copy by value, because fs refers to the process-wide settings. The texts compared below,
    // such as "1,200.00", need exactly these separators.
    const platform::FormatSettings saved = fs;
    fs.ThousandSeparator = u',';
    fs.DecimalSeparator = u'.';
    Site site;
    SetWorkMode(cmAEMode);
    UseTestAccounts(site);
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", QLatin1String(TAEAccountModel::FollowKey), "N");
    // Holds the address of site.its, so site is declared earlier and outlives it.
    auto real = std::make_unique<TAEAccountModel>(&site.its);
    TAccountModel::SetInstance(real.get());
    ASSERT_TRUE(site.Start());
    real->EnumAccountByUserNMember(false, 0, 0, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return real->Accounts.Count() == 4; }));
    real->SubscribeAcctInfo(QString());
    // The real figures have to be in before the window opens, as the simulated ones are compared
    // with them.
    ASSERT_TRUE(WaitUntil([&] { return real->GetAccountInfo("B1")->IsInfoReceived(); }));
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", QLatin1String(TAEAccountModel::FollowKey), "");
    {
        TiSimAccountModel simulated(&site.its);
        TSimAccountModel::SetInstance(&simulated);
        platform::ScopedProcessId pid(4242);
        TMarginActionControl control([](const QString &, const QString &) { return QString(); });
        control.BindTradingServer(&site.its);
        TMarginActionControl::SetInstance(&control);

        // B1 holds 20 of 00005 bought at 38.
        site.sim.Positions.Positions << brokersim::SimPosition{"B1", "00005", "16|20|19|0|479|0|480|0|1|38|2|0|"};
        // Selected before the clone, so the window opens on B1.
        TGlobalSelection::GetInstance()->setValue(10, "B1");
        TRv7MarginSimulationView prototype;
        std::unique_ptr<TRv7MarginSimulationView> window(static_cast<TRv7MarginSimulationView *>(prototype.Clone()));
        TRv7MarginSimulationInfoView *view = window->InfoView();
        const int pl = RowOf(*view, "P&L");
        ASSERT_GE(pl, 0);
        // The starting value on which both the expected 1,210.00 and the hint rest.
        ASSERT_TRUE(WaitUntil([&] { return view->CellText(pl, 1) == "1,200.00"; })) << view->CellText(pl, 1).toStdString();

        TRv7MargniSimFrame *orders = window->OrderList();
        // Arguments run symbol, side, price, quantity, status: a buy of 10 at 50 here, and below a
        // sale of 5 at 40 whose status 1 makes it a completed order.
        MarginSimSimFill(orders->OrderLines()[0], "700", 0, 50, "10", 0);
        orders->AddOrderBtnClick();
        MarginSimSimFill(orders->OrderLines()[1], "5", 1, 40, "5", 1);
        orders->DoSimulate();
        // The buy opens and realises nothing; the sale closes 5 of the 20:
        // 1,200 + (40 - 38) × 5.
        ASSERT_TRUE(WaitUntil([&] { return view->CellText(pl, 1) == "1,210.00"; }))
            << view->CellText(pl, 1).toStdString() << "\n" << site.server.Transcript().toStdString();
        EXPECT_TRUE(view->ValueMarked(pl));
        EXPECT_EQ(view->ValueHint(pl), "Before Simulation:1,200.00");

        const QList<QByteArray> lines = SentLines(site, "MAM|");
        // One begin message, one per order and one end message: 1 + 2 + 1 = 4.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith("MAM|beginsim|455|" + control.SimulationId().toUtf8() + "|10|B1|13|alice|"));
        // The typed 700 leaves as 00700, and the price carries nine decimals. The 0 after tag 11
        // is the buy; the sale in the next line has 1 there.
        EXPECT_TRUE(lines[1].startsWith("MAM|simtrade|0|00700|10|B1|13|alice|3|50.000000000|11|0|4|10|")) << lines[1].constData();
        EXPECT_TRUE(lines[2].startsWith("MAM|simtrade|0|00005|10|B1|13|alice|3|40.000000000|11|1|4|5|")) << lines[2].constData();
        EXPECT_TRUE(lines[2].contains("|5|3|34|5|")) << "the completed order carries its fill";
        EXPECT_TRUE(lines[3].startsWith("MAM|endsim|"));
        ASSERT_EQ(site.sim.MarginRuns.Runs().size(), 1);
        EXPECT_TRUE(site.sim.MarginRuns.Refused().isEmpty());

        // "Clear" brings the real values back.
        orders->bClearClick();
        EXPECT_EQ(view->CellText(pl, 1), "1,200.00");
        EXPECT_FALSE(view->ValueMarked(pl));

        // A future's contract raises the simulated margins.
        const int im = RowOf(*view, "I.Margin");
        ASSERT_GE(im, 0);
        // Kept as the cell's text, because the hint quotes the earlier value in the same form.
        const QString realMargin = view->CellText(im, 1);
        MarginSimSimFill(orders->OrderLines()[0], "HSIZ6", 0, 20000, "2", 0);
        orders->DoSimulate();
        // Waits for the mark rather than for an amount, so the test does not depend on the margin
        // rate.
        ASSERT_TRUE(WaitUntil([&] { return view->ValueMarked(im); })) << view->CellText(im, 1).toStdString();
        EXPECT_EQ(view->ValueHint(im), "Before Simulation:" + realMargin);
        EXPECT_EQ(view->CellText(pl, 1), "1,200.00") << "an opening buy realises nothing";
        EXPECT_FALSE(view->ValueMarked(pl));
        // The window goes first. It follows the selection and the two instances, which are cleared
        // next.
        window.reset();
        TMarginActionControl::SetInstance(nullptr);
        TSimAccountModel::SetInstance(nullptr);
        TGlobalSelection::GetInstance()->setValue(10, QString());
    }
    // Cleared before real is destroyed at the end of the test, so the instance never points at a
    // dead model.
    TAccountModel::SetInstance(nullptr);
    fs = saved;
}
