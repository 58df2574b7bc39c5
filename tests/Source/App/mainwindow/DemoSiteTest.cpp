// The demo site of scripts/run as a new user meets it: DEMO logs in in
// i-Mode against the demo's own simulator script, the window comes up over
// the screen and the installed desktop opens its views at their places; the
// position view shows DEMO's positions whole, nothing selected, and its
// closes through the order entry window open that window in close mode.
#include "Source/App/Rv7StartUp.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/App/TServerNotices.h"
#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TFormMain.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TUnlockForm.h"
#include "Source/App/TViewWalk.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TAccountListView.h"
#include "Source/Views/Account/TRV7PositionFrm.h"
#include "Source/Views/Account/TRv7AccountInfoFrm.h"
#include "Source/Views/Account/TRv7BankInfoFrame.h"
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "Source/Views/Account/TRv7MargniSimFrame.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "Source/Views/Account/TTradeSummaryModel.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "Source/Views/Market/TRv7PaneView.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "tests/support/brokersim/SimTradingServer.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/System/TRv7SystemAnnouncementHistory.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/TRv7SetAlertView.h"
#include "Source/Views/User/TRv7SetAlertViewerFrame.h"
#include "Source/Views/User/TSetAlertGrids.h"
#include "Source/Views/System/TRv7BroadCastMsgRev.h"
#include "Source/Views/System/TiAboutFrm.h"
#include "Source/Views/UpdateView/TUpdateInfo.h"
#include "tests/support/brokersim/SimWebPages.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvNestedWait.h"
#include "tolvlib/tolvOpenLoop.h"
#include "Source/WorkModes/TAlertMessageWindow.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/FileNameSeam.h"
#include "platform/IdleTime.h"
#include "platform/ShellSeam.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "tests/Source/App/DemoOrderPrompts.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ProgramLanguage.h"
#include "tests/support/LogCapture.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tickpanes/TAMSPrice.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tickpanes/TfutureFr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tickpanes/TmultiPriceModel.h"
#include "tickpanes/TMultiPriceOptionsFrame.h"
#include "tickpanes/TorderDepthFr.h"
#include "Source/Views/Market/TRv7PlotvaneFrm.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "tests/support/brokersim/SimChartHistory.h"
#include "tests/support/brokersim/SimWebPages.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TCustomStockChart.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockSeries.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QDateEdit>
#include <QDir>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

// The configuration scripts/run writes for the demo in i-Mode, with the
// colour schemes it offers.
QByteArray DemoSchemes()
{
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/schemes.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nSummaryIDList=DEMO\nNonNetOffMarket=SEHK,HKFE\n" +
    DemoSchemes()));

QByteArray DemoFile(const char *name)
{
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DemoSite : public apptest::MainWindowWorld
{
protected:
    void SetUp() override
    {
        const QByteArray script = DemoFile("site.sim");
        ASSERT_FALSE(script.isEmpty());
        const brokersim::SimResult run = site.RunText(script);
        ASSERT_TRUE(run.ok) << run.failure.toStdString();
        LogIn("SIM-SESSION-1", cmIMode);
        // The program's views, as its start registers them.
        views.emplace();
        GrantRightsOf("DEMO");
        // The installed desktop, as a first run finds it.
        apptest::StoreAppValue("ClientLayout", QStringLiteral("Y"));
        InstallTheDesktopOf(QStringLiteral("DEMO"));
    }
    // The installed desktop as the user's own, as a first run finds it.
    static void InstallTheDesktopOf(const QString &user)
    {
        const QString own = TRv7BaseMain::UserLayoutFile(user);
        QDir().mkpath(QFileInfo(own).path());
        QFile::remove(own);
        QFile out(own);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(DemoFile("DockLayout_Default.dmlt"));
    }
    // Logs in as another of the demo's users, who finds the installed
    // desktop as DEMO does.
    void LogInAs(const QByteArray &user)
    {
        LogIn("SIM-SESSION-1", cmIMode, QString::fromLatin1(user));
        GrantRightsOf(user);
        InstallTheDesktopOf(QString::fromLatin1(user));
    }
    void TearDown() override
    {
        MainWindowWorld::TearDown();
        // The login's type is the session's: the next case logs in afresh.
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        // The message window outlives the main window (the program ends
        // with it); the next case must find none.
        if (auto *message = dynamic_cast<QWidget *>(TAlertMessageWindow::Existing())) {
            message->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        views.reset();
        QFile::remove(TRv7BaseMain::UserLayoutFile(QStringLiteral("DEMO")));
        QFile::remove(TRv7BaseMain::UserLayoutFile(loginUser));
        apptest::StoreAppValue("ClientLayout", QString());
    }
    // The login's rights, as the demo's user table gives them
    // (id|password|entitlements|...), instead of any held before.
    void GrantRightsOf(const QByteArray &user)
    {
        QStringList rights;
        for (const QByteArray &line : DemoFile("users.txt").split('\n'))
            if (line.startsWith(user + '|'))
                rights = QString::fromLatin1(line.split('|').value(2)).split(u',', Qt::SkipEmptyParts);
        ASSERT_FALSE(rights.isEmpty()) << user.constData();
        session.EntitlementTable().Clear();
        for (const QString &right : std::as_const(rights))
            session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    }
    void OpenDesktop()
    {
        NetworkSockets();
        AnswerBoxes();
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        form->show();
        // However busy the machine, as every wait of the tests.
        ASSERT_TRUE(WaitUntil([&] { return form->checkSocketsStatus(true); }));
        ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }));
    }
    std::optional<TRv7ViewRegistrations> views;

    static TFormChild *WindowOf(const char *frame)
    {
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (window->View() && window->View()->GetFrameName() == QLatin1String(frame))
                return window;
        return nullptr;
    }
    // Opens a view by its registered name, as its menu item does, and waits
    // for its window (null when none comes).
    TFormChild *OpenView(const char *frame, const QString &params = QString())
    {
        TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QLatin1String(frame), params);
        TFormChild *window = nullptr;
        WaitUntil([&] { return (window = WindowOf(frame)) != nullptr; });
        return window;
    }
};

} // namespace

// Every cell of a depth grid shows its text whole, in a readable font, and
// the best bid and ask are there.
static void ExpectEveryPriceWhole(const TStringAlignGrid *grid)
{
    const QFontMetrics metrics(grid->font());
    EXPECT_GE(metrics.height(), 12) << "a font that fills the rows, not the smallest";
    int prices = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int col = 0; col < grid->colCount(); ++col) {
            const QString text = grid->cells(col, row);
            if (text.isEmpty())
                continue;
            if (row > 0)
                ++prices;
            EXPECT_LE(metrics.horizontalAdvance(text), grid->colWidth(col))
                << text.toStdString() << " in column " << col << " of " << grid->colWidth(col);
            EXPECT_LE(metrics.height(), grid->rowHeight(row)) << text.toStdString() << " in row " << row;
        }
    }
    EXPECT_GE(prices, 2) << "the best bid and ask at least";
}

// The window covers the screen; each view of the installed desktop sits
// where the desktop puts it.
TEST_F(DemoSite, TheFirstRunOpensTheInstalledDesktop)
{
    OpenDesktop();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_TRUE(WaitUntil([&] {
        return form->frameGeometry().width() >= area.width() && form->frameGeometry().height() >= area.height();
    }));
    TRv7DockDesktop *desktop = form->Desktop();
    ASSERT_NE(desktop, nullptr);
    const struct {
        const char *frame;
        TRv7DockDesktop::TDockSite site;
    } placed[] = {{"Account Info", TRv7DockDesktop::TDockSite::Left},
                  {"Position ViewEx", TRv7DockDesktop::TDockSite::Centre},
                  {"svrStateWindow", TRv7DockDesktop::TDockSite::Bottom}};
    for (const auto &p : placed) {
        TFormChild *window = WindowOf(p.frame);
        ASSERT_NE(window, nullptr) << p.frame;
        EXPECT_EQ(desktop->SiteOf(*window), p.site) << p.frame;
        EXPECT_TRUE(window->isVisible()) << p.frame;
    }
    // Each view the desktop names opens: none is left out as one the user
    // may not use.
    EXPECT_EQ(TFormChild::ScreenOrder().size(), std::size(placed));
}

// DEMO's positions: every side with its name, side, quantity and what is
// left to close; long and short sides, a partly closed one; and no row
// selected until the user picks one.
TEST_F(DemoSite, ThePositionViewShowsDemosPositionsUnselected)
{
    OpenDesktop();
    TFormChild *window = WindowOf("Position ViewEx");
    ASSERT_NE(window, nullptr);
    TRv7PositionMonFrm *monitor = static_cast<TRV7PositionFrm *>(window->View())->PosMon();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return monitor->DataRowCount() >= 5 && monitor->WaitingItemCount() == 0; }, 10000))
        << monitor->DataRowCount();
    monitor->FlushPrint();
    QStringList keys;
    for (int row = 0; row < monitor->DataRowCount(); ++row) {
        keys << monitor->RowKey(row);
        for (const char *column : {"Name", "L/S", "Qty", "Available_Qty"})
            EXPECT_FALSE(monitor->CellText(row, QLatin1String(column)).trimmed().isEmpty())
                << monitor->RowKey(row).toStdString() << " " << column;
    }
    // Long and short sides of the demo's stocks and futures; the 00005
    // work order's buys, which carry no open/close instruction, closed the
    // short 400 first and left a long.
    for (const char *key : {"00700_L", "00005_L", "HSIZ6_L", "HSIZ6_S", "MHIZ6_S"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key << " in " << keys.join(u' ').toStdString();
    EXPECT_FALSE(keys.contains(QStringLiteral("00005_S"))) << keys.join(u' ').toStdString();
    // 00700: 2000 held at the start of the day, 800 sold since.
    for (int row = 0; row < monitor->DataRowCount(); ++row) {
        if (monitor->RowKey(row) == QLatin1String("00700_L")) {
            EXPECT_EQ(monitor->CellText(row, QStringLiteral("Qty")), QStringLiteral("1,200"));
        }
        if (monitor->RowKey(row) == QLatin1String("00005_L")) {
            EXPECT_EQ(monitor->CellText(row, QStringLiteral("Qty")), QStringLiteral("5,600"));
        }
    }
    EXPECT_TRUE(monitor->Grid()->selectionModel()->selectedRows().isEmpty());
    // Every amount and name shows whole in its column, once the grid that
    // showed after its last print has been fitted to its rows.
    const QAbstractItemModel *model = monitor->Grid()->model();
    const QFontMetrics metrics(monitor->Grid()->font());
    const auto allWhole = [&] {
        for (int row = 0; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col)
                if (!monitor->Grid()->isColumnHidden(col)
                    && metrics.horizontalAdvance(model->index(row, col).data(Qt::DisplayRole).toString())
                           > monitor->Grid()->columnWidth(col))
                    return false;
        return true;
    };
    WaitUntil(allWhole, 5000);
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = model->index(row, col).data(Qt::DisplayRole).toString();
            if (!monitor->Grid()->isColumnHidden(col)) {
                EXPECT_LE(metrics.horizontalAdvance(text), monitor->Grid()->columnWidth(col))
                    << text.toStdString() << " in column " << col;
            }
        }
}

// DEMO tries a buy of one HSIZ6 to open in the margin simulation window:
// the simulated account comes back from the demo's engine as the fill would
// leave it: 1 x 20,000 x 50 x 12% = 120,000 more I.Margin, 80% of that more
// M.Margin, 120,000 less TradeLimit, P&L and NAV as they were (an opening
// buy realises nothing), the changed values marked against the real ones.
TEST_F(DemoSite, TheMarginSimulationShowsTheMarginsOfAFuture)
{
    OpenDesktop();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Margin Simulation"), QString());
    ASSERT_TRUE(WaitUntil([&] { return WindowOf("Margin Simulation") != nullptr; }));
    auto *window = static_cast<TRv7MarginSimulationView *>(WindowOf("Margin Simulation")->View());
    TRv7MarginSimulationInfoView *result = window->InfoView();
    ASSERT_EQ(result->getAccount(), "DEMO");
    const auto rowOf = [result](const char *caption) {
        for (int row = 0; row < result->RowCount(); ++row)
            if (result->CellText(row, 0) == QLatin1String(caption))
                return row;
        return -1;
    };
    const int margin = rowOf("I.Margin"), maintenance = rowOf("M.Margin"), limit = rowOf("TradeLimit"),
              pnl = rowOf("P&L"), nav = rowOf("NAV");
    ASSERT_GE(margin, 0);
    ASSERT_GE(maintenance, 0);
    ASSERT_GE(limit, 0);
    ASSERT_GE(pnl, 0);
    ASSERT_GE(nav, 0);
    // DEMO holds positions, so its margin is above nothing once its account
    // has come.
    ASSERT_TRUE(WaitUntil([&] {
        const QString text = result->CellText(margin, 1);
        return !text.isEmpty() && text != QLatin1String("0.00");
    }, 10000)) << result->CellText(margin, 1).toStdString();
    const QLocale english(QLocale::English);
    const auto valueAt = [&](int row) { return english.toDouble(result->CellText(row, 1)); };
    const auto text = [&](double value) { return english.toString(value, 'f', 2); };
    const double realMargin = valueAt(margin), realMaintenance = valueAt(maintenance), realLimit = valueAt(limit);
    const QString realPnl = result->CellText(pnl, 1), realNav = result->CellText(nav, 1);
    TTempEdit *line = window->OrderList()->OrderLines()[0];
    line->dSymbol->SetSymbolText(QStringLiteral("HSIZ6"));
    line->dSymbolExit();
    line->dBorSBox->setCurrentIndex(0);
    line->dPrice->SetValue(20000);
    line->dQuantity->setText(QStringLiteral("1"));
    line->dOpenCloseSelect->SetValue(1);
    window->OrderList()->DoSimulate();
    ASSERT_TRUE(WaitUntil([&] { return result->ValueMarked(margin); }, 10000)) << result->CellText(margin, 1).toStdString();
    EXPECT_EQ(result->ValueHint(margin), "Before Simulation:" + text(realMargin));
    EXPECT_EQ(result->CellText(margin, 1), text(realMargin + 120000));
    EXPECT_EQ(result->CellText(maintenance, 1), text(realMaintenance + 96000));
    EXPECT_EQ(result->CellText(limit, 1), text(realLimit - 120000));
    EXPECT_TRUE(result->ValueMarked(limit));
    EXPECT_EQ(result->CellText(pnl, 1), realPnl);
    EXPECT_EQ(result->CellText(nav, 1), realNav);
    EXPECT_FALSE(result->ValueMarked(pnl));
}

// The "QTX" edition with DEMO's alert file as docs/views.md gives it: the alert
// on 00700 loads (stopped, as every loaded alert); started, it fires when a
// line of the commands file moves 00700's bid across its threshold, and the
// record is logged.
TEST_F(DemoSite, TheQTXEditionsAlertOn00700FiresWhenTheBidCrossesIt)
{
    QByteArray alertLine;
    for (const QByteArray &line : DemoFile("../../../../docs/views.md").split('\n'))
        if (line.trimmed().startsWith("1=Symbol=00700,"))
            alertLine = line.trimmed();
    ASSERT_FALSE(alertLine.isEmpty()) << "docs/views.md gives DEMO's alert line";
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    const QString file = TRV7PriceAlertModel::DefaultFileName();
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(alertLine + "\r\n");
    }
    testsupport::LogCapture log;
    OpenDesktop();
    TRV7PriceAlertModel *model = TRV7PriceAlertModel::Existing();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->AlertCount(), 1);
    EXPECT_FALSE(model->AlertAt(0)->IsMonitor);
    model->HandleRunAllAlert();
    ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("00700"); }));
    EXPECT_EQ(model->TriggerCount(), 0) << "380.2 is below the threshold";
    ASSERT_TRUE(site.RunText("item PRCDDS 00700 1|381.2|2|381.4|\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return model->TriggerCount() == 1; }));
    EXPECT_EQ(model->TriggerAt(0)->Text, "Bid:381.2");
    EXPECT_EQ(log.Count("Alert 1 triggered: Bid:381.2"), 1) << log.Lines().join('\n').toStdString();
    QFile::remove(file);
}

// DEMO sets a price alert on 00700 in "Set Alert" and watches it in "SetAlert
// Viewer": a line of the commands file moves 00700's bid across it, the
// message window shows the firing and the history lists it; closing the
// list writes DEMO's alert file.
TEST_F(DemoSite, APriceAlertSetInTheEditorFiresOnTheSimulatedBid)
{
    const QString file = TRV7PriceAlertModel::DefaultFileName();
    QFile::remove(file);
    OpenDesktop();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    for (const char *name : {"Set Alert", "SetAlert Viewer"})
        ASSERT_TRUE(registry->GetFunctionByName(name)->GetFunctionFrame()->GetIsVisible()) << name;
    registry->ExecuteFunction(nullptr, QStringLiteral("Set Alert"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("Set Alert")) != nullptr; }));
    auto *editor = static_cast<TRv7SetAlertView *>(window->View());
    ASSERT_TRUE(WaitUntil([&] { return editor->Products().contains("00700"); }));
    EXPECT_EQ(editor->AccountEdit()->text(), "DEMO");
    editor->SelectSymbol("00700");
    static_cast<QRadioButton *>(editor->Control("rbBid"))->setChecked(true);
    editor->Check("cbAbove")->setChecked(true);
    editor->PriceEdit("edtAbove")->SetValue(381);
    editor->Check("cbPopup")->setChecked(true);
    boxes.clear();
    editor->findChild<QPushButton *>("BtnOK")->click();
    EXPECT_EQ(boxes, QStringList{"New record added, sequence NO: 1"});

    registry->ExecuteFunction(nullptr, QStringLiteral("SetAlert Viewer"), QString());
    TFormChild *listWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (listWindow = WindowOf("SetAlert Viewer")) != nullptr; }));
    auto *list = static_cast<TRv7SetAlertViewerFrame *>(listWindow->View());
    ASSERT_EQ(list->Records()->rowCount(), 1);
    EXPECT_EQ(list->Records()->index(0, 3).data().toString(), "Bid>=381");
    EXPECT_EQ(list->Records()->index(0, 6).data().toString(), "Running");
    EXPECT_EQ(list->Triggers()->rowCount(), 0) << "380.2 is below the threshold";

    ASSERT_TRUE(site.RunText("item PRCDDS 00700 1|381.2|2|381.4|\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return list->Triggers()->rowCount() == 1; }));
    EXPECT_EQ(list->Triggers()->index(0, 3).data().toString(), "Bid:381.2");
    EXPECT_FALSE(list->Records()->index(0, 7).data().toString().isEmpty());
    auto *message = dynamic_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->MsgText.startsWith("[Price Alert 1]")) << message->MsgText.toStdString();

    listWindow->close();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(in.readAll().startsWith("1=Symbol=00700,"));
    in.close();
    QFile::remove(file);
}

// The system alert steps the simulator notes give for the demo's commands
// file, played as written there: DEMO's sliding message window shows the
// broadcast, the announcement and the account risk warning, each as the
// alert control words it.
TEST_F(DemoSite, TheNotedAlertStepsReachDemosMessageWindow)
{
    QList<QByteArray> steps;
    for (const QByteArray &line : DemoFile("../../../../docs/brokersim.md").split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith("echo 'send ") && text.contains("' >>build/run/demo/commands"))
            steps << text.mid(6, text.indexOf("' >>") - 6);
    }
    struct Case {
        const char *marker;
        QString text;
        bool replyBar;
    };
    const Case cases[] = {
        {"|broadcast|", QStringLiteral("Hi"), false},
        {"|Announcement|", QStringLiteral("[Announcement]\r\nMarket|closes early"), false},
        {"|ACCT_DEMO|", QStringLiteral("[Account Risk]\r\nYour risk ratio reach/cross 120%, current risk ratio is 110%"),
         true},
    };
    OpenDesktop();
    // The items the steps answer are open before they are played.
    ASSERT_TRUE(WaitUntil([&] {
        bool broadcast = false, balance = false;
        for (const QByteArray &line : site.Service("ITS")->Lines()) {
            broadcast = broadcast || line.contains("DDS|open|broadcast|broadcast|mode|both|");
            balance = balance || line.contains("DDS|open|ACCT_DEMO|");
        }
        return broadcast && balance;
    })) << site.Service("ITS")->Lines().join('\n').toStdString();
    EXPECT_EQ(TAlertMessageWindow::Existing(), nullptr);
    for (const Case &c : cases) {
        QByteArray step;
        // The first the notes give for the item: an i-Mode client's.
        for (const QByteArray &s : std::as_const(steps))
            if (step.isEmpty() && s.contains(c.marker) && !s.startsWith("send ORDDDS"))
                step = s;
        ASSERT_FALSE(step.isEmpty()) << "the notes give a step for " << c.marker;
        const brokersim::SimResult run = site.RunText(step + '\n');
        ASSERT_TRUE(run.ok) << run.failure.toStdString();
        TRv7BroadCastMsgRev *message = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            message = dynamic_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing());
            return message && message->isVisible();
        })) << c.marker;
        EXPECT_EQ(message->MsgText, c.text) << c.marker;
        EXPECT_TRUE(message->ShownText().endsWith(c.text.section(u'\n', -1))) << c.marker;
        EXPECT_EQ(message->ReplyBarVisible(), c.replyBar) << c.marker;
        // Closed as the user would: the next text makes a new window.
        message->close();
        EXPECT_EQ(TAlertMessageWindow::Existing(), nullptr);
    }

    // The ignore box ticked: the same reading again is silent, the noted
    // normal reading ends the silence, and the next breach warns once.
    QList<QByteArray> risk;
    for (const QByteArray &s : std::as_const(steps))
        if (s.contains("|ACCT_DEMO|"))
            risk << s;
    ASSERT_EQ(risk.size(), 2);
    TRv7ApplicationProfile::GetInstance()->IgnoreAlerts = true;
    QByteArray lower = risk[0];
    lower.replace("|3320|1.1|", "|3320|1.05|");
    const brokersim::SimResult run = site.RunText(risk[0] + '\n' + risk[1] + '\n' + lower + '\n');
    ASSERT_TRUE(run.ok) << run.failure.toStdString();
    TRv7BroadCastMsgRev *message = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        message = dynamic_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing());
        return message && message->MsgText.contains("105%");
    }));
    // Only the last: the ignored one made no window and left nothing before it.
    EXPECT_EQ(message->MsgText, "[Account Risk]\r\nYour risk ratio reach/cross 120%, current risk ratio is 105%");
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->IgnoreAlerts);
    message->close();
}

// DEMO may open the announcement history; a search of the last weeks lists
// the demo's announcements, one of each state.
TEST_F(DemoSite, TheAnnouncementHistoryListsTheDemosAnnouncements)
{
    OpenDesktop();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("System Announcement"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("System Announcement")) != nullptr; }));
    auto *view = static_cast<TRv7SystemAnnouncementHistory *>(window->View());
    view->findChild<QCheckBox *>(QStringLiteral("chkPublishDate"))->setChecked(true);
    view->findChild<QDateEdit *>(QStringLiteral("dtCreateStart"))->setDate(QDate::currentDate().addDays(-20));
    view->BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view->RowCount() == 5; }, 10000)) << view->RowCount();
    QStringList states;
    for (int row = 0; row < view->RowCount(); ++row)
        states << view->CellText(row, 5);
    states.sort();
    EXPECT_EQ(states, (QStringList{"Cancelled", "Effective", "Effective", "Expired", "Not effective"}));
}

// DEMO may open the order book, which shows its three orders.
TEST_F(DemoSite, TheOrderBookShowsDemosOrders)
{
    OpenDesktop();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Order Book"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("Order Book")) != nullptr; }));
    auto *book = qobject_cast<TRv7OrderBookFrm *>(window->View());
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->Container(), nullptr);
    TOrderBookFlyTreeView *view = book->Container()->CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return view->OrderRowCount() >= 3; }, 10000)) << view->OrderRowCount();
}

// DEMO's trade summary sums its fills: the partly filled sell to close of
// 00700 and the completed buy to open of HSIZ6 (its pending order of 00005 has no
// fill yet; its work order in 00005 carries no open/close instruction, a row of
// blanks); the simulator completing the pending order sums it in.
TEST_F(DemoSite, TheTradeSummaryShowsDemosFills)
{
    OpenDesktop();
    TFormChild *window = OpenView("Trade Summary");
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<TRv7TradeSummaryFrm *>(window->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Account(), "DEMO");
    const auto rows = [&] {
        QStringList out;
        const TTradeSummaryModel *model = view->Model();
        for (int row = 0; row < model->DataRowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->CellText(row, column);
            out << cells.join(u'|');
        }
        return out;
    };
    ASSERT_TRUE(WaitUntil([&] { return rows() == QStringList{"00700||400||", "HSIZ6|2|||", "00005||||"}; }, 10000))
        << rows().join(u' ').toStdString();
    ASSERT_TRUE(site.RunText("book fill SIM000001\n").ok);
    EXPECT_TRUE(WaitUntil([&] { return rows() == QStringList{"00005|2,000|||", "00700||400||", "HSIZ6|2|||"}; }, 10000))
        << rows().join(u' ').toStdString();
}

// An order of DEMO's placed by this session and filled with "book fill"
// plays the completed-order sound once, with its log line.
TEST_F(DemoSite, AFilledOrderPlaysOneCompletedSound)
{
    OpenDesktop();
    testsupport::LogCapture log;
    const QByteArray operatorCode = TRv7BaseSessionModel::GetInstance()->OperatorCode.toLatin1();
    const brokersim::SimResult run = site.RunText(
        "book add add|0|00700|10|DEMO|13|DEMO|11|0|4|100|3|380|20|SEHK|400|" + operatorCode + "|\nbook fill {order}\n");
    ASSERT_TRUE(run.ok) << run.failure.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return log.Count("Play Sound,Receive order:") > 0; }, 10000));
    testsupport::Pump(300);
    EXPECT_EQ(log.Count("Play Sound,Receive order:"), 1) << log.Lines().join('\n').toStdString();
}

// DEMO's work order: the exchange's late-fill remark on a child's
// sub-order shows in the parent's remark cell, as scripts/run sets it up.
TEST_F(DemoSite, TheOrderBookGathersTheExchangesRemark)
{
    apptest::StoreAppValue("UpdateExchRemark", QStringLiteral("0"));
    const auto restore = qScopeGuard([] { apptest::StoreAppValue("UpdateExchRemark", QString()); });
    OpenDesktop();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Order Book"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("Order Book")) != nullptr; }));
    auto *book = qobject_cast<TRv7OrderBookFrm *>(window->View());
    ASSERT_NE(book, nullptr);
    TOrderBookFlyTreeView *view = book->Container()->CurrentView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->getColumnIndex(QStringLiteral("REMARKS(S)")), 0);
    EXPECT_TRUE(WaitUntil([&] { return view->DumpRows().contains(QStringLiteral("Late fill;")); }, 10000))
        << view->DumpRows().toStdString();
}

// The market monitor, opened as its menu entry does, fills its first page
// with the demo's market list, whose prices then move, and its product
// tree offers the market's exchanges.
TEST_F(DemoSite, TheMarketMonitorOpensWithMovingPrices)
{
    ASSERT_TRUE(site.RunText("tick PRCDDS 100\n").ok);
    OpenDesktop();
    TFormChild *window = OpenView("Market Price");
    ASSERT_NE(window, nullptr);
    auto *view = static_cast<TRV7MarketPriceFrm *>(window->View());
    TmultiPriceFr *page = view->PageFrame(0);
    ASSERT_TRUE(WaitUntil([&] { return page->getCount() == 12; }, 5000)) << page->getCommaSymbols().toStdString();
    // The product tree offers the exchanges of the server's market list.
    ASSERT_NE(view->ProductTree(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return view->ProductTree()->ExchangeList() == QStringLiteral("SEHK,HKFE"); }, 5000))
        << view->ProductTree()->ExchangeList().toStdString();
    auto lasts = [&] {
        QStringList out;
        for (int i = 0; i < page->getCount(); ++i)
            out << page->itemAt(i)->getValue(3);
        return out;
    };
    ASSERT_TRUE(WaitUntil([&] { return !lasts().contains(QString()); }, 5000)) << lasts().join(u',').toStdString();
    const QStringList first = lasts();
    EXPECT_TRUE(WaitUntil([&] {
        const QStringList now = lasts();
        for (int i = 0; i < now.size(); ++i)
            if (now[i] == first[i])
                return false;
        return true;
    }, 5000));
}

// The price depth view at the size it opens with: its font follows its
// height over the grid's rows, and every caption, price and quantity still
// shows whole in its column.
TEST_F(DemoSite, ThePriceDepthShowsWholePrices)
{
    OpenDesktop();
    TFormChild *window = OpenView("PriceDepth", QStringLiteral("Symbol=HSIZ6"));
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<TRv7PaneView *>(window->View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return view->HasData(); }, 5000));
    testsupport::Pump(200);
    const TStringAlignGrid *grid = view->PriceDepth()->grid();
    ExpectEveryPriceWhole(grid);
}

// A quote page of the market monitor offers exactly the entries the window
// asks its price list for in i-Mode, and the list's own: no entry that
// opens nothing.
TEST_F(DemoSite, TheMarketMonitorsPageOffersOnlyEntriesThatRun)
{
    OpenDesktop();
    TFormChild *window = OpenView("Market Price");
    ASSERT_NE(window, nullptr);
    TmultiPriceFr *page = static_cast<TRV7MarketPriceFrm *>(window->View())->PageFrame(0);
    ASSERT_TRUE(WaitUntil([&] { return page->getCount() > 0 && page->itemAt(0) && page->itemAt(0)->State != 0; }, 5000));
    page->grid()->setCurrentIndex(page->grid()->model()->index(1, 0));
    page->preparePopup();
    QStringList offered;
    for (QAction *action : page->popupMenu()->actions())
        if (action->isVisible() && !action->isSeparator())
            offered << action->text();
    EXPECT_EQ(offered, (QStringList{"Add Price", "Remove Price", "Clear Price List", "Rename Price List", "Price Alert",
                                    "Font...", "Edit"}))
        << offered.join(u',').toStdString();
}

namespace {

// A price pane opened by name, once it shows its first prices.
TRv7PaneView *OpenPane(TFormMain *form, const char *name, const QString &params)
{
    TRv7MainControl::GetInstance()->ExecuteFunction(form, QLatin1String(name), params);
    TRv7PaneView *pane = nullptr;
    WaitUntil([&] {
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (auto *view = qobject_cast<TRv7PaneView *>(window->View()); view && view->GetFrameName() == QLatin1String(name))
                pane = view;
        return pane && pane->HasData();
    }, 5000);
    return pane;
}

// The texts of a price list's row, by column caption.
QString CellOf(const TmultiPriceFr *list, int row, const char *caption)
{
    const TmultiPriceModel *model = list->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).caption == QLatin1String(caption))
            return model->cellText(row, c).trimmed();
    return QString();
}

} // namespace

// The futures chain from the Market menu, with no instrument given, offers
// the futures exchange's underlyers and lists the first one's contracts
// with their prices; choosing another underlyer lists its contracts.
TEST_F(DemoSite, TheFuturesChainFillsFromTheFeedWhenOpenedEmpty)
{
    OpenDesktop();
    TRv7PaneView *pane = OpenPane(form.get(), "FutureEntry", QString());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->HasData());
    TfutureFr *chain = pane->FuturesChain();
    QStringList underlyers;
    for (int i = 0; i < chain->underlyerCombo()->count(); ++i)
        underlyers << chain->underlyerCombo()->itemText(i);
    EXPECT_EQ(underlyers, (QStringList{"HHI", "HSI", "MCH", "MHI"}));
    EXPECT_EQ(chain->exch(), QStringLiteral("HKFE"));
    const TmultiPriceFr *list = chain->priceList();
    const auto rows = [&] {
        QStringList out;
        for (int i = 0; i < list->getCount(); ++i)
            out << list->getSymbol(i);
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{"HHIZ6", "HHIF7", "HHIG7", "HHIZ6/HHIF7"}));

    struct Case {
        const char *typed;
        QStringList symbols;
        const char *name;
        const char *bid;
    };
    const Case cases[] = {
        {"HSI", {"HSIZ6", "HSIF7", "HSIG7", "HSIZ6/HSIF7"}, "HSI FEB27", "20,044"},
        {"MCH", {"MCHZ6", "MCHF7"}, "MINI HHI JAN27", "2,816"},
        {"MHI", {"MHIZ6", "MHIF7", "MHIG7"}, "MINI HSI FEB27", "20,043"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        chain->underlyerCombo()->setEditText(QLatin1String(c.typed));
        // Enter in the box.
        emit chain->underlyerCombo()->lineEdit()->returnPressed();
        ASSERT_TRUE(WaitUntil([&] { return rows() == c.symbols; }, 5000)) << rows().join(u',').toStdString();
        // The second month's row (or the last) with its name and bid.
        const int row = c.symbols.size() > 2 ? 2 : 1;
        EXPECT_TRUE(WaitUntil([&] { return CellOf(list, row, "Bid") == QLatin1String(c.bid); }, 5000))
            << CellOf(list, row, "Bid").toStdString();
        EXPECT_EQ(CellOf(list, row, "Name"), QLatin1String(c.name));
    }
}

// The ticker pane of TENCENT shows every field the feed gives: the day
// figures with the open and the 52-week range, each level's size with its
// order count, the spread steps, the broker queues and the last five
// trades; and the walk's report of it names its prices.
TEST_F(DemoSite, TheTickerShowsTencentsFields)
{
    OpenDesktop();
    TRv7PaneView *pane = OpenPane(form.get(), "Ticker", QStringLiteral("Symbol=00700"));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->HasData());
    const TAMSPriceFr *page = pane->QuoteWindow()->page();
    const TStringAlignGrid *left = page->leftGrid();
    const TStringAlignGrid *right = page->rightGrid();
    ASSERT_TRUE(WaitUntil([&] { return !right->cells(1, 5).isEmpty(); }, 5000)) << "the newest trade";
    // The spread steps once the stock exchange's ladder has come.
    ASSERT_TRUE(WaitUntil([&] { return !right->cells(1, 7).isEmpty(); }, 5000));
    struct Cell {
        const TStringAlignGrid *grid;
        int col, row;
        const char *text;
    };
    const Cell cells[] = {
        {left, 0, 0, "Open"},      {left, 1, 0, "378.6"},     {left, 0, 11, "52w High"}, {left, 1, 11, "417.6"},
        {left, 0, 12, "52w Low"},  {left, 1, 12, "260.2"},    {left, 1, 1, "381.6"},     {left, 1, 2, "377.8"},
        {right, 1, 6, "380.2"},    {right, 3, 6, "380.4"},    {right, 0, 7, "BID SIZE"}, {right, 1, 7, "0.2"},
        {right, 0, 8, "12,000"},   {right, 1, 8, "(14)"},     {right, 2, 8, "8,500"},    {right, 3, 8, "(8)"},
        {right, 0, 12, "19,900"},  {right, 1, 12, "(9)"},     {right, 2, 12, "13,400"},  {right, 3, 12, "(4)"},
        {right, 2, 5, "800"},      {right, 3, 5, "380.4"},    {right, 2, 1, "500"},      {right, 3, 1, "380.2"},
        {page->queueGrid(), 0, 1, "5338"},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(c.grid->cells(c.col, c.row).trimmed(), QLatin1String(c.text)) << c.col << "," << c.row;
    EXPECT_TRUE(right->cells(1, 5).trimmed().startsWith(QLatin1String("10:02:17"))) << right->cells(1, 5).toStdString();
    const QString report = pane->FirstDataText();
    EXPECT_TRUE(report.startsWith(QLatin1String("00700 bid 380.2 ask 380.4 last 380.4"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QLatin1String("level 1: 12,000 (14) 8,500 (8)"))) << report.toStdString();
}

// Every series a list of the demo feed names comes with its name and a
// price, whichever list it is in, and the symbol column shows the longest
// codes whole.
TEST_F(DemoSite, EveryListedSeriesHasANameAndAPrice)
{
    OpenDesktop();
    TFormChild *window = OpenView("Market Price");
    ASSERT_NE(window, nullptr);
    TmultiPriceFr *page = static_cast<TRV7MarketPriceFrm *>(window->View())->PageFrame(1);
    QStringList series;
    for (const QByteArray &line : DemoFile("site.sim").split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 4 && words[0] == "group" && words[1] == "PRCDDS" && !words[2].startsWith("IMPLIEDVOL") &&
            words[2] != "HKFE" && words[2] != "SGX" && words[2] != "QTX")
            for (const QByteArray &member : words[3].split(','))
                if (!series.contains(QString::fromLatin1(member)))
                    series << QString::fromLatin1(member);
    }
    ASSERT_GT(series.size(), 60);
    for (int i = 0; i < series.size(); ++i)
        page->setSymbol(i, series[i]);
    const auto missing = [&] {
        QStringList out;
        for (int i = 0; i < page->getCount(); ++i) {
            const TsubItem *item = page->itemAt(i);
            if (!item || item->State == 0 || item->getValue(21).isEmpty() || item->getValue(1).isEmpty())
                out << page->getSymbol(i);
        }
        return out;
    };
    EXPECT_TRUE(WaitUntil([&] { return missing().isEmpty(); }, 5000)) << missing().join(u',').toStdString();
    const QFontMetrics metrics(page->grid()->font());
    const int symbolRow = int(series.indexOf(QStringLiteral("HSI19600A7")));
    ASSERT_GE(symbolRow, 0);
    const QString shown = CellOf(page, symbolRow, "Symbol");
    EXPECT_EQ(shown, QStringLiteral("HSI19600A7"));
    EXPECT_LT(metrics.horizontalAdvance(shown), page->grid()->columnWidth(0) - 4);
    // The underlyers of the futures exchanges have their names.
    for (const char *underlyer : {"SER_HSI", "SER_HHI", "SER_MHI", "SER_MCH", "SER_NK", "SER_CN", "SER_TW"}) {
        TsubItem *item = TsubMgr::last()->symbolOf(QLatin1String(underlyer));
        EXPECT_TRUE(WaitUntil([&] { return item->State != 0 && !item->getValue(21).isEmpty(); }, 5000)) << underlyer;
    }
}

// The desktop a first run opens, for a look by eye.
// The pictures show the demo in the language scripts/screens runs in, which
// the dealer's preference holds as after a pick at login: the views that
// follow the preference show it too.
class DemoSiteScreens : public DemoSite
{
protected:
    void SetUp() override
    {
        DemoSite::SetUp();
        apptest::StoreAppValue("Language", QString::number(testsupport::ScreensLanguageId()));
    }
    void TearDown() override
    {
        apptest::StoreAppValue("Language", QString());
        DemoSite::TearDown();
    }
};

TEST_F(DemoSiteScreens, TheFirstDesktop)
{
    OpenDesktop();
    TFormChild *window = WindowOf("Position ViewEx");
    ASSERT_NE(window, nullptr);
    TRv7PositionMonFrm *monitor = static_cast<TRV7PositionFrm *>(window->View())->PosMon();
    WaitUntil([&] { return monitor->DataRowCount() >= 5 && monitor->WaitingItemCount() == 0; }, 10000);
    testsupport::Pump(300);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/demo_first_desktop.png")));
}

namespace {

// A position window's row selected, by its key.
bool SelectRow(TRv7PositionMonFrm &monitor, const char *key)
{
    for (int row = 0; row <= monitor.DataRowCount(); ++row) {
        if (monitor.RowKey(row) == QLatin1String(key)) {
            monitor.Grid()->clearSelection();
            monitor.Grid()->selectRow(row);
            return true;
        }
    }
    return false;
}

} // namespace

// The position view's closes through the order entry window: each opens a
// window locked to that one close, in its close mode and type, with the
// closing side checked.
TEST_F(DemoSite, ThePositionViewClosesThroughTheEntryWindow)
{
    OpenDesktop();
    TFormChild *window = WindowOf("Position ViewEx");
    ASSERT_NE(window, nullptr);
    TRv7PositionMonFrm *monitor = static_cast<TRV7PositionFrm *>(window->View())->PosMon();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return monitor->DataRowCount() >= 5 && monitor->WaitingItemCount() == 0; }, 10000));
    monitor->FlushPrint();
    struct Case {
        const char *action;
        void (TRv7PositionMonFrm::*run)();
        int closeMode;
        const char *type;
    };
    const Case cases[] = {
        {"Close&&Reverse", &TRv7PositionMonFrm::CloseReverse1Click, 3, "Close Reverse"},
        {"Close with Stop Order", &TRv7PositionMonFrm::CloseWithStopOrder, 2, "Stop Close"},
        {"Close with Trail Stop", &TRv7PositionMonFrm::CloseWithTrailStop, 4, "Trail Close"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.action);
        ASSERT_TRUE(SelectRow(*monitor, "HSIZ6_L"));
        const qsizetype before = TFormChild::ScreenOrder().size();
        (monitor->*k.run)();
        ASSERT_TRUE(WaitUntil([&] { return TFormChild::ScreenOrder().size() == before + 1; }));
        TRv7QTXEntryFrm *entry = nullptr;
        for (TFormChild *child : TFormChild::ScreenOrder())
            if (auto *e = qobject_cast<TRv7QTXEntryFrm *>(child->View()); e && e->FCloseMode == k.closeMode)
                entry = e;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->OrderType(), k.type);
        EXPECT_EQ(entry->DoGetSymbol(), "HSIZ6");
        EXPECT_TRUE(entry->findChild<QRadioButton *>("rbSell")->isChecked()) << "a long position closes by selling";
        EXPECT_FALSE(entry->findChild<QRadioButton *>("rbBuy")->isEnabled());
        EXPECT_TRUE(entry->findChild<QWidget *>("BtnOpen")->isHidden());
        EXPECT_FALSE(entry->SymbolEdit->isEnabled());
        EXPECT_GT(entry->CloseQuantity(), 0);
        EXPECT_EQ(entry->edtQty->MaxValue, entry->CloseQuantity());
    }
}

// The order book at the simulator, for a look by eye.
TEST_F(DemoSiteScreens, TheOrderBook)
{
    OpenDesktop();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Order Book"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("Order Book")) != nullptr; }));
    auto *book = qobject_cast<TRv7OrderBookFrm *>(window->View());
    ASSERT_NE(book, nullptr);
    TOrderBookFlyTreeView *view = book->Container()->CurrentView();
    ASSERT_NE(view, nullptr);
    WaitUntil([&] { return view->OrderRowCount() >= 3; }, 10000);
    testsupport::Pump(300);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(window->grab().save(dir + QStringLiteral("/demo_order_book.png")));
}

// Every view the demo's menus offer, opened as its menu entry opens it (with
// the symbol a double click in the market window gives), once its first
// data has come or its wait is over: one picture each, dialogs too
// (screens/app/demo_view_<name>.png), with the demo's price colour profiles.
// In the language scripts/screens runs in (the fixture keeps it as the
// user's preference, as a Chinese dealer's is).
TEST_F(DemoSiteScreens, EveryViewWithTheDemosData)
{
    // The price frames' colour profiles beside the settings, as scripts/run
    // puts them.
    const QString profile = QDir::current().filePath(QStringLiteral("tolvProfile.ini"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZORVAL_DEMO_DIR "/tolvProfile.ini"), profile));
    const int before = CurrentLangID;
    const auto restore = qScopeGuard([&] {
        QFile::remove(profile);
        TLanguageControl::GetInstance()->ChangeLanguage(before != 0 ? before : 1, true);
    });
    // The controls' palette from the user's scheme, as the start-up fills it.
    TRv7ColorManager::GetInstance()->UpdateColor();
    // The demo's web service, whose chart history the chart window loads, as
    // scripts/run names it.
    brokersim::SimWebPages web;
    web.SetPriceLookup([this](const QByteArray &symbol) { return site.FeedPrice(symbol); });
    QString error;
    ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();
    OpenDesktop();
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
    platform::ScopedShellOpenResponder shell([](const QUrl &) { return true; });
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const auto file = [&](QString name) {
        return dir + QStringLiteral("/demo_view_") +
               name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")) +
               QStringLiteral(".png");
    };
    const QStringList names = TViewWalk::MenuViews(*form);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // A dialog waits for its answer inside the call: its picture is
        // taken from the loop it runs, once it has been shown a while.
        int ticks = 0;
        QTimer probe;
        probe.setInterval(50);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || ++ticks < 10)
                return;
            EXPECT_TRUE(modal->grab().save(file(name)));
            modal->close();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        probe.start();
        const QList<TFormChild *> before = TFormChild::ScreenOrder();
        const int itemsBefore = TsubMgr::last() ? TsubMgr::last()->ItemCount() : 0;
        TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, name, QStringLiteral("Symbol=HSIZ6"));
        probe.stop();
        QList<QPointer<TFormChild>> opened;
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (!before.contains(window) && window->View())
                opened << window;
        WaitUntil([&] {
            for (const QPointer<TFormChild> &window : std::as_const(opened))
                if (window && window->View() && !TViewWalk::HasFirstData(window->View(), itemsBefore))
                    return false;
            return true;
        }, TViewWalk::FirstDataWaitMs);
        // A chart's history comes over the web service, after its prices.
        for (const QPointer<TFormChild> &window : std::as_const(opened)) {
            if (auto *chart = window ? qobject_cast<TRv7PlotvaneFrm *>(window->View()) : nullptr) {
                EXPECT_TRUE(WaitUntil([&] {
                    TChartLoader *loader = chart->Chart()->Loader();
                    return loader && loader->StockChart().MasterSeries() &&
                           loader->StockChart().MasterSeries()->Data()->GetItemCount() > 0;
                }, 5000));
            }
        }
        testsupport::Pump(300);
        for (const QPointer<TFormChild> &window : std::as_const(opened)) {
            if (!window || !window->View())
                continue;
            EXPECT_TRUE(window->grab().save(file(name)));
            window->View()->Close();
        }
        testsupport::Pump(50);
    }
}

// Every registered view, opened by name as a menu opens it, lies inside the
// available screen with its caption: docked, floating or as a dialog (which
// is looked at, then closed, while it waits for its answer). Run under each
// screen size the tests are configured with.
// The "Windows" menu lists the views the desktop opened, and opens.
TEST_F(DemoSite, TheWindowsMenuListsTheOpenViews)
{
    OpenDesktop();
    QMenu *windows = form->TopMenu("MenuWindow");
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->menuAction()->isVisible());
    EXPECT_TRUE(windows->menuAction()->isEnabled());
    QStringList items;
    for (const QAction *item : windows->actions())
        items << item->text();
    EXPECT_EQ(items.size(), qsizetype(TFormChild::ScreenOrder().size())) << items.join(u'|').toStdString();
    for (const QString &item : std::as_const(items))
        EXPECT_FALSE(item.trimmed().endsWith(u' ')) << item.toStdString();
    windows->popup(form->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(WaitUntil([&] { return windows->isVisible(); }, 2000));
    windows->hide();
}

// What the README has DEMO try: "Account Info" is in the shown "Account"
// menu (DEMO holds its right), and the account boxes of the account views
// take DEMO, the one account an i-Mode account login trades.
TEST_F(DemoSite, DemosAccountViewsAreInTheMenuAndTakeItsAccount)
{
    OpenDesktop();
    QMenu *account = form->TopMenu("MenuAccount");
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->menuAction()->isVisible());
    QStringList items;
    for (const QAction *item : account->actions())
        items << item->text();
    EXPECT_TRUE(items.contains(QStringLiteral("Account Info"))) << items.join(u'|').toStdString();

    // Items left out by one rebuild (their rights not in yet) come back with
    // the rebuild that gives them; "User Password" needs no right and stays.
    const auto shown = [account] {
        QStringList texts;
        for (const QAction *action : account->actions())
            if (action->isVisible() && !action->isSeparator())
                texts << action->text();
        return texts;
    };
    std::vector<std::unique_ptr<TCustomRecord>> taken;
    // The rights of the "Account" menu's items.
    for (const char *right : {"OEACCTINFO", "OEPOSITIONVIEW", "MARGINSIM", "TRADESUMMARY", "OEBANK", "OEADJUSTCASH"})
        if (auto held = session.EntitlementTable().Take(QLatin1String(right)))
            taken.push_back(std::move(held));
    ASSERT_EQ(taken.size(), 6u);
    form->RefreshMainMenu();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("User Password")}) << shown().join(u'|').toStdString();
    for (auto &right : taken) {
        const QString key = right->Id.toUpper();
        session.EntitlementTable().Add(key, std::move(right));
    }
    form->RefreshMainMenu();
    EXPECT_TRUE(account->menuAction()->isVisible());
    EXPECT_TRUE(shown().contains(QStringLiteral("Account Info"))) << shown().join(u'|').toStdString();

    TFormChild *info = WindowOf("Account Info");
    TFormChild *positions = WindowOf("Position ViewEx");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(positions, nullptr);
    const struct {
        const char *view;
        TAccountEdit *edit;
    } boxes[] = {
        {"Account Info", static_cast<TRv7AccountInfoFrm *>(info->View())->AccountEdit()},
        {"Position View", static_cast<TRV7PositionFrm *>(positions->View())->PosMon()->AccountEdit()},
    };
    for (const auto &box : boxes) {
        ASSERT_NE(box.edit, nullptr) << box.view;
        box.edit->setText(QStringLiteral("DEMO"));
        EXPECT_TRUE(box.edit->ValidateAccountId()) << box.view;
    }
}

// Run only under the screen sizes its own test entries give (the
// platform's default screen is smaller than any dealer's).
class DemoSiteOnScreens : public DemoSite
{
};

TEST_F(DemoSiteOnScreens, EveryViewOpensOnScreen)
{
    OpenDesktop();
    platform::ScopedShellOpenResponder shell([](const QUrl &) { return true; });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    QStringList names;
    for (int i = 0; i < registry->GetFunctionCount(); ++i) {
        TRv7FunctionBase *function = registry->GetFunctionByIndex(i);
        if (function && function->GetFunctionFrame() && function->GetFunctionFrame()->GetIsVisible())
            names << function->GetFunctionFrame()->GetFrameName();
    }
    ASSERT_FALSE(names.isEmpty());
    int dialogs = 0;
    const auto inside = [&](const QWidget *window) {
        return area.contains(window->frameGeometry()) && window->width() > 0 && window->height() > 0;
    };
    for (const QString &name : std::as_const(names)) {
        QRect dialogFrame;
        bool dialogSeen = false;
        // A dialog waits for its answer inside the call: look at it from
        // the loop it runs, then close it.
        QTimer probe;
        probe.setInterval(20);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (!dialogSeen)
                    dialogFrame = modal->frameGeometry();
                dialogSeen = true;
                modal->close();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        probe.start();
        const QList<TFormChild *> before = TFormChild::ScreenOrder();
        registry->ExecuteFunction(nullptr, name, QString());
        probe.stop();
        QCoreApplication::processEvents();
        if (dialogSeen) {
            ++dialogs;
            EXPECT_TRUE(area.contains(dialogFrame)) << name.toStdString() << " dialog at " << dialogFrame.x() << ","
                                                    << dialogFrame.y() << " " << dialogFrame.width() << "x"
                                                    << dialogFrame.height();
            continue;
        }
        for (TFormChild *window : TFormChild::ScreenOrder()) {
            if (before.contains(window) || !window->View())
                continue;
            const QWidget *host = window->HostWindow();
            const QRect global(host->mapToGlobal(QPoint(0, 0)), host->size());
            EXPECT_TRUE(host->isWindow() ? inside(host) : area.contains(global))
                << name.toStdString() << " at " << global.x() << "," << global.y() << " " << global.width() << "x"
                << global.height();
        }
    }
    // The preference and keyboard windows are dialogs: they were looked at.
    EXPECT_GE(dialogs, 2);
}

namespace {

// The line's tag/value pairs after the command word ("ORD|add|..." or
// "add|...").
QHash<QByteArray, QByteArray> WirePairs(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('|');
    if (!parts.isEmpty() && parts.first() == "ORD")
        parts.removeFirst();
    QHash<QByteArray, QByteArray> pairs;
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

// The client's order of that number in the order store.
TtolvOrder *StoredOrder(const QString &number)
{
    TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
    for (int i = 0; orders && i < orders->getOrderCount(); ++i)
        if (TtolvOrder *order = orders->getOrderByIndex(i); order && order->TolvOrderNo == number)
            return order;
    return nullptr;
}

QString PositionQty(TRv7PositionMonFrm &monitor, const char *key)
{
    monitor.FlushPrint();
    for (int row = 0; row < monitor.DataRowCount(); ++row)
        if (monitor.RowKey(row) == QLatin1String(key))
            return monitor.CellText(row, QStringLiteral("Qty"));
    return QString();
}

} // namespace

// A dealer's day at the demo site, as docs/views.md walks it for a person:
// the market and the depth of HSIZ6 with live ticks; a buy from the order
// entry window, seen in the order book and filled in two parts, the book
// and the position monitor following; a price alert that fires; the
// position closed from the position monitor; a second working order
// cancelled from the order book; the desktop saved, the session left and
// entered again, and the desktop back as it was. Every order line the
// trading server gets is checked against its command and tags.
TEST_F(DemoSite, ADealersDay)
{
    ASSERT_TRUE(site.RunText("tick PRCDDS 100\n").ok);
    OpenDesktop();
    // The dealer confirms each order in its confirmation box.
    struct Confirming : TOrderDialogSeam {
        int WarningBox(TWarningBoxRequest &request) override
        {
            asked << request.text;
            return platform::mrOk;
        }
        QStringList asked;
    } confirming;
    TScopedOrderDialogSeam confirmScope(&confirming);
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    const auto opened = [&](const char *frame) {
        TFormChild *window = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (window = WindowOf(frame)) != nullptr; })) << frame;
        return window ? window->View() : nullptr;
    };
    const auto orderLines = [&] { return site.TradingServer("ITS")->Orders(); };
    const auto cancelLines = [&] {
        QList<QByteArray> lines;
        for (const QByteArray &line : site.TradingServer("ITS")->Commands())
            if (line.startsWith("ORD|cancel|"))
                lines << line;
        return lines;
    };

    // The market price window and the price depth of HSIZ6, ticking.
    registry->ExecuteFunction(form.get(), QStringLiteral("Market Price"), QString());
    ASSERT_NE(opened("Market Price"), nullptr);
    registry->ExecuteFunction(form.get(), QStringLiteral("PriceDepth"), QStringLiteral("Symbol=HSIZ6"));
    auto *depth = qobject_cast<TRv7PaneView *>(opened("PriceDepth"));
    ASSERT_NE(depth, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return depth->HasData(); }, 5000));
    const TsubItem *hsi = TsubMgr::last()->FindItem("HSIZ6");
    const QString firstBid = hsi->getValue(1);
    EXPECT_TRUE(WaitUntil([&] { return hsi->getValue(1) != firstBid; }, 5000)) << "the bid ticks";

    // A buy of 2 HSIZ6 at a limit, from the order entry window.
    const qsizetype linesBefore = orderLines().size();
    registry->ExecuteFunction(form.get(), QStringLiteral("QTXEntry"), QString());
    auto *entry = qobject_cast<TRv7QTXEntryFrm *>(opened("QTXEntry"));
    ASSERT_NE(entry, nullptr);
    const auto placeBuy = [&](int quantity, double price) {
        entry->SetOrderType(QStringLiteral("Limit Order"));
        entry->SymbolEdit->SetSymbolText(QStringLiteral("HSIZ6"));
        entry->SymbolEditExit();
        entry->edtQty->SetValue(quantity);
        entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
        entry->edtprice->SetValue(price);
        entry->BtnOpenClick();
    };
    placeBuy(2, 20000);
    ASSERT_TRUE(WaitUntil([&] { return orderLines().size() == linesBefore + 1; }, 5000)) << boxes.join('\n').toStdString();
    const QByteArray buyLine = orderLines().last();
    EXPECT_TRUE(buyLine.startsWith("ORD|add|")) << buyLine.constData();
    auto pairs = WirePairs(buyLine);
    EXPECT_EQ(pairs.value("0"), "HSIZ6");
    EXPECT_EQ(pairs.value("10"), "DEMO");
    EXPECT_EQ(pairs.value("11"), "0");
    EXPECT_EQ(pairs.value("4"), "2");
    EXPECT_DOUBLE_EQ(pairs.value("3").toDouble(), 20000);
    EXPECT_EQ(pairs.value("12"), "1");
    EXPECT_EQ(pairs.value("13"), "DEMO");
    ASSERT_FALSE(site.Book().Orders().empty());
    const QString number = QString::fromLatin1(site.Book().Orders().back().number);

    // The order in the order book.
    registry->ExecuteFunction(form.get(), QStringLiteral("Order Book"), QString());
    auto *book = qobject_cast<TRv7OrderBookFrm *>(opened("Order Book"));
    ASSERT_NE(book, nullptr);
    TOrderBookFlyTreeView *bookView = book->Container()->CurrentView();
    ASSERT_NE(bookView, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return bookView->DumpRows().contains(number); }, 5000))
        << number.toStdString() << "\n" << bookView->DumpRows().toStdString();

    // The book's trade statistics before the fills.
    bookView->btnSTATClick();
    TTFilledShare *statistics = bookView->FilledShare();
    ASSERT_NE(statistics, nullptr);
    const auto bought = [&] {
        statistics->btnRefreshClick();
        QString figure = statistics->Figures().value(0);
        return figure.remove(u'+').remove(u',').toLongLong();
    };
    const qint64 boughtBefore = bought();

    // The position monitor before the fills: DEMO's long HSIZ6 of the day
    // so far.
    TFormChild *positionWindow = WindowOf("Position ViewEx");
    ASSERT_NE(positionWindow, nullptr);
    TRv7PositionMonFrm *positions = static_cast<TRV7PositionFrm *>(positionWindow->View())->PosMon();
    ASSERT_TRUE(WaitUntil([&] { return !PositionQty(*positions, "HSIZ6_L").isEmpty(); }, 10000));
    const int held = PositionQty(*positions, "HSIZ6_L").toInt();
    ASSERT_GT(held, 0);
    const auto longQty = [&](int more) { return QString::number(held + more); };

    // The simulator fills it in two parts; the store, the book and the
    // position monitor follow each.
    ASSERT_TRUE(site.RunText("book partfill " + number.toLatin1() + " 1\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return StoredOrder(number) && StoredOrder(number)->FillQty == 1; }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return PositionQty(*positions, "HSIZ6_L") == longQty(1); }, 5000))
        << PositionQty(*positions, "HSIZ6_L").toStdString();
    ASSERT_TRUE(site.RunText("book fill " + number.toLatin1() + "\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return StoredOrder(number)->FillQty == 2; }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return PositionQty(*positions, "HSIZ6_L") == longQty(2); }, 5000))
        << PositionQty(*positions, "HSIZ6_L").toStdString();
    EXPECT_TRUE(bookView->DumpRows().contains(number));
    // The trade statistics count both fills.
    EXPECT_EQ(bought(), boughtBefore + 2) << statistics->Figures().join('|').toStdString();

    // A price alert on 00700, fired by the bid crossing it (the feed stands
    // still meanwhile, so that only the line below moves the bid).
    ASSERT_TRUE(site.RunText("tick PRCDDS 0\nitem PRCDDS 00700 1|380.2|2|380.4|\n").ok);
    // Ticks sent before the feed stopped are read first: the alert starts
    // from the bid below its limit.
    ASSERT_TRUE(WaitUntil([&] {
        const TsubItem *item = TsubMgr::last() ? TsubMgr::last()->FindItem("00700") : nullptr;
        return item && item->getValue(1).toDouble() == 380.2;
    }, 5000));
    registry->ExecuteFunction(nullptr, QStringLiteral("Set Alert"), QString());
    auto *alert = static_cast<TRv7SetAlertView *>(opened("Set Alert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return alert->Products().contains("00700"); }));
    alert->SelectSymbol("00700");
    static_cast<QRadioButton *>(alert->Control("rbBid"))->setChecked(true);
    alert->Check("cbAbove")->setChecked(true);
    alert->PriceEdit("edtAbove")->SetValue(381);
    alert->Check("cbPopup")->setChecked(true);
    boxes.clear();
    alert->findChild<QPushButton *>("BtnOK")->click();
    EXPECT_EQ(boxes, QStringList{"New record added, sequence NO: 1"});
    registry->ExecuteFunction(nullptr, QStringLiteral("SetAlert Viewer"), QString());
    auto *alerts = static_cast<TRv7SetAlertViewerFrame *>(opened("SetAlert Viewer"));
    ASSERT_NE(alerts, nullptr);
    ASSERT_EQ(alerts->Records()->rowCount(), 1);
    EXPECT_EQ(alerts->Records()->index(0, 6).data().toString(), "Running");
    ASSERT_TRUE(site.RunText("item PRCDDS 00700 1|381.2|2|381.4|\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return alerts->Triggers()->rowCount() == 1; })) << [&] {
        const TPriceAlertObj *a = TRV7PriceAlertModel::GetInstance()->AlertAt(0);
        const TsubItem *item = TsubMgr::last() ? TsubMgr::last()->FindItem("00700") : nullptr;
        return QStringLiteral("alert %1 side %2 above %3 (%4) monitor %5 state %6 window %7-%8; bid %9")
            .arg(a->Symbol).arg(a->Side).arg(a->AbovePrice).arg(a->IsCheckAbvPrc).arg(a->IsMonitor)
            .arg(a->AlertState).arg(a->Begin).arg(a->End).arg(item ? item->getValue(1) : QStringLiteral("-"))
            .toStdString();
    }();
    EXPECT_EQ(alerts->Triggers()->index(0, 3).data().toString(), "Bid:381.2");
    auto *message = dynamic_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing());
    ASSERT_NE(message, nullptr);
    // Under the order messages of the day so far.
    EXPECT_TRUE(message->MsgText.contains("[Price Alert 1]")) << message->MsgText.toStdString();

    // The long HSIZ6 closed from the position monitor: a sell to close of
    // all that is held.
    const qsizetype beforeClose = orderLines().size();
    ASSERT_TRUE(SelectRow(*positions, "HSIZ6_L"));
    positions->FClosePositionClick();
    ASSERT_TRUE(WaitUntil([&] { return orderLines().size() > beforeClose; }, 5000)) << boxes.join('\n').toStdString();
    const QByteArray closeLine = orderLines().at(beforeClose);
    EXPECT_TRUE(closeLine.startsWith("ORD|add|")) << closeLine.constData();
    pairs = WirePairs(closeLine);
    EXPECT_EQ(pairs.value("0"), "HSIZ6");
    EXPECT_EQ(pairs.value("10"), "DEMO");
    EXPECT_EQ(pairs.value("11"), "1") << closeLine.constData();
    EXPECT_EQ(pairs.value("4"), longQty(2).toLatin1()) << closeLine.constData();
    EXPECT_EQ(pairs.value("12"), "2") << closeLine.constData();

    // A second working buy, cancelled from the order book.
    const qsizetype beforeSecond = orderLines().size();
    placeBuy(1, 19990);
    ASSERT_TRUE(WaitUntil([&] { return orderLines().size() == beforeSecond + 1; }, 5000));
    const QString second = QString::fromLatin1(site.Book().Orders().back().number);
    ASSERT_TRUE(WaitUntil([&] { return StoredOrder(second) != nullptr; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return book->HandleAutoFocus(*StoredOrder(second)); }, 5000));
    // The book's cancel action on the focused order.
    book->Container()->actCancelExecute(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cancelLines().size() == 1; }, 5000)) << boxes.join('\n').toStdString();
    const QByteArray cancelLine = cancelLines().first();
    EXPECT_TRUE(cancelLine.startsWith("ORD|cancel|")) << cancelLine.constData();
    pairs = WirePairs(cancelLine);
    EXPECT_EQ(pairs.value("6"), second.toLatin1()) << cancelLine.constData();
    EXPECT_EQ(pairs.value("13"), "DEMO") << cancelLine.constData();

    // The desktop saved, the session left and entered again: the same views
    // come back, the price depth on HSIZ6.
    ASSERT_TRUE(form->SaveLayout(TRv7BaseMain::UserLayoutFile(QStringLiteral("DEMO"))));
    QStringList before;
    for (TFormChild *window : TFormChild::ScreenOrder())
        before << window->View()->GetFrameName();
    form.reset();
    EXPECT_TRUE(TFormChild::ScreenOrder().isEmpty());
    LogIn("SIM-SESSION-2", cmIMode);
    OpenDesktop();
    QStringList after;
    for (TFormChild *window : TFormChild::ScreenOrder())
        after << window->View()->GetFrameName();
    before.sort();
    after.sort();
    EXPECT_EQ(after, before);
    auto *restored = qobject_cast<TRv7PaneView *>(opened("PriceDepth"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Symbol(), "HSIZ6");
    EXPECT_TRUE(WaitUntil([&] { return restored->HasData(); }, 5000));
}

// Help > Check Update asks the demo's web service, whose "update.ini" offers
// this build's version (the one installed, as scripts/run writes it): the
// check says the version is current. Help > About shows the build's texts.
TEST_F(DemoSite, HelpChecksForAnUpdateAndShowsTheAboutBox)
{
    brokersim::SimWebPages web;
    QString error;
    ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();
    QTemporaryDir program;
    ASSERT_TRUE(QDir().mkpath(program.filePath("bin")) && QDir().mkpath(program.filePath("update")));
    TUpdateInfo::GetInstance()->SetAppPath(program.filePath("bin"));
    QFile ini(tolvIniFileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    ini.close();
    const auto restore = qScopeGuard([&] {
        QFile back(tolvIniFileName());
        if (back.open(QIODevice::WriteOnly))
            back.write(saved);
        QFile::remove(QStringLiteral("installationinfo"));
        TUpdateInfo::GetInstance()->SetAppPath(QString());
    });
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("\n[TOLV_UPDATE]\nUpdateServer=http://127.0.0.1:%1/\nindex=update.ini\nUpdateProgram=rv7update\n")
                  .arg(web.Port())
                  .toLatin1());
    ini.close();
    const TProgramVersionInfo build;
    QFile installed(QStringLiteral("installationinfo"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("[Package]\nversion=" + build.GetVersionString(3).toLatin1() + "\n");
    installed.close();

    OpenDesktop();
    form->RefreshMainMenu();
    QMenu *help = form->TopMenu("MenuHelp");
    ASSERT_NE(help, nullptr);
    const auto item = [help](const QString &text) -> QAction * {
        for (QAction *action : help->actions())
            if (action->text().remove(u'&') == text)
                return action;
        return nullptr;
    };
    QAction *check = item(QStringLiteral("Check Update"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    QStringList boxes;
    {
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
            boxes << r.text;
            return int(platform::mrOk);
        });
        check->trigger();
    }
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Your version is latest, no need to update!")});

    QAction *about = item(QStringLiteral("About..."));
    ASSERT_NE(about, nullptr);
    QStringList texts;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *box = modal->findChild<TiAboutFrm *>(); box && texts.isEmpty()) {
            texts << modal->windowTitle() << box->lbl_AppName()->text() << box->lb_version()->text()
                  << box->lb_build()->text();
            box->but_OK()->click();
        }
    });
    probe.start();
    about->trigger();
    probe.stop();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("About"))) << texts[0].toStdString();
    EXPECT_EQ(texts[1], build.GetVersionString(8));
    EXPECT_EQ(texts[2], QStringLiteral("Version ") + build.GetVersionString(9));
    EXPECT_EQ(texts[3], QStringLiteral("Build ") + build.GetVersionString(3));
}

// DEMO's chart window: in the menu by DEMO's rights, it opens on a symbol
// and loads its history from the demo's web service, bars that end at the
// feed's price.
TEST_F(DemoSite, TheChartWindowLoadsTheDemosHistory)
{
    brokersim::SimWebPages web;
    web.SetPriceLookup([this](const QByteArray &symbol) { return site.FeedPrice(symbol); });
    QString error;
    ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();
    OpenDesktop();
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
    TRv7FunctionBase *chart = TRv7MainControl::GetInstance()->GetFunctionByFrameName(QStringLiteral("Plotvane"));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetFunctionFrame(), nullptr);
    EXPECT_TRUE(chart->GetFunctionFrame()->GetIsVisible());
    TFormChild *window = OpenView("Plotvane", QStringLiteral("Symbol=HSIZ6,ChartType=Daily,DateRange=3Month"));
    ASSERT_NE(window, nullptr);
    auto *view = static_cast<TRv7PlotvaneFrm *>(window->View());
    ASSERT_TRUE(WaitUntil([&] { return view->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 5000));
    EXPECT_EQ(view->Chart()->ChartType(), ctDaily);
    EXPECT_EQ(view->Chart()->DateRange(), dr3Month);
    EXPECT_EQ(SymbolHistoryList().value(0), QStringLiteral("HSIZ6"));
}

// DEMO's bank desk at the demo's simulator: its three banks arrive from the
// trading server (HSBC without a channel, BOC, and ABC, which the bank's own
// pages serve, so those are in the menu too) and both bank boxes list them
// by the banks' names; a cash in, an adjustment and a balance query reach
// the server as the view wrote them, and the answer shows in the view.
TEST_F(DemoSite, TheBankDeskSendsItsLinesToTheSimulator)
{
    apptest::StoreAppValue("ConfirmationSettlementOrd", QStringLiteral("N"));
    const auto restore = qScopeGuard([] { apptest::StoreAppValue("ConfirmationSettlementOrd", QString()); });
    OpenDesktop();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    for (const char *name : {"Bank Info", "ABC Sign", "ABC CashInout", "ABC UnSign"}) {
        TRv7FunctionBase *function = registry->GetFunctionByFrameName(QString::fromLatin1(name));
        ASSERT_NE(function, nullptr) << name;
        EXPECT_TRUE(WaitUntil([&] { return function->GetIsVisible(); }, 10000)) << name;
    }
    registry->ExecuteFunction(nullptr, QStringLiteral("Bank Info"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf("Bank Info")) != nullptr; }));
    auto *view = qobject_cast<TRv7BankInfoFrame *>(window->View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return view->ListedBanks().size() == 3; }, 10000));
    for (const char *name : {"cmbBank", "cmbQueryBank"}) {
        const auto *box = view->findChild<QComboBox *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        EXPECT_EQ(listed, (QStringList{"HSBC", "BOC", "ABC"})) << name;
    }
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("CashIn")));
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC")));
    view->findChild<QLineEdit *>(QStringLiteral("eAmount"))->setText(QStringLiteral("1,234.5"));
    view->findChild<QLineEdit *>(QStringLiteral("ePwd"))->setText(QStringLiteral("cash1234"));
    view->BtnOKClick();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustDec")));
    view->AccountEdit->setText(QStringLiteral("ACC1"));
    view->findChild<QLineEdit *>(QStringLiteral("eAmount"))->setText(QStringLiteral("20"));
    view->BtnOKClick();
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC"), true));
    view->BtnQueryBankClick();
    // None of the desk's refusals (the desktop's own notices may come and go).
    for (const char *refusal : {"Please select", "Cash amount", "Account cannot", "Can not adjust", "ABC"})
        EXPECT_TRUE(boxes.filter(QLatin1String(refusal)).isEmpty()) << boxes.join(u'\n').toStdString();

    const auto received = [&](const QByteArray &prefix) {
        QList<QByteArray> lines;
        for (const QByteArray &line : site.Service("ITS")->Lines())
            if (line.startsWith(prefix))
                lines << line;
        return lines;
    };
    ASSERT_TRUE(WaitUntil([&] { return received("ORD|depositcash|").size() == 2; }, 10000));
    const QList<QByteArray> cash = received("ORD|depositcash|");
    EXPECT_TRUE(cash[0].startsWith("ORD|depositcash|0|CNY|3|1234.5|4|1|10|DEMO|11|1|13|DEMO|20|BANK|40|2105344|490|1|"
                                   "400|S|23|CNY|454|HSBC|452|004-123456-001|"
                                   "487|BANKID=HSBC,BANKACCT=004-123456-001,MERCHANTID=HKD|1450|HKD|1510|cash1234|"))
        << cash[0].constData();
    EXPECT_TRUE(cash[1].startsWith("ORD|depositcash|0|CNY|3|20|4|1|10|ACC1|11|0|13|DEMO|20|MFTS|40|2367488|490|1|"
                                   "400|S|23|CNY|191|"))
        << cash[1].constData();
    ASSERT_TRUE(WaitUntil([&] { return !received("BANK|QueryBankBal|").isEmpty(); }, 10000));
    EXPECT_TRUE(received("BANK|QueryBankBal|").first().startsWith(
        "BANK|QueryBankBal|13|DEMO|23|CNY|452|004-123456-001|454|HSBC|10|DEMO|74|" + view->RequestId.toLatin1() +
        "|1450|HKD|1510||20|BANK|"))
        << received("BANK|QueryBankBal|").first().constData();
    auto *grid = view->findChild<QTableWidget *>(QStringLiteral("GridBankInfo"));
    EXPECT_TRUE(WaitUntil([&] { return grid->item(1, 1)->text() == QStringLiteral("100,000.00"); }, 10000))
        << grid->item(1, 1)->text().toStdString();
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("004-123456-001"));
}

namespace {

// What a desk keeps of each of its windows: view, caption and layout data,
// in the order the windows were opened.
struct DeskWindow {
    QString frame;
    QString caption;
    QByteArray layout;
    bool operator==(const DeskWindow &) const = default;
};

QList<DeskWindow> Desk()
{
    QList<DeskWindow> out;
    QList<TFormChild *> windows = TFormChild::ScreenOrder();
    std::sort(windows.begin(), windows.end(),
              [](TFormChild *a, TFormChild *b) { return a->objectName() < b->objectName(); });
    for (TFormChild *window : std::as_const(windows)) {
        if (!window->View() || window->IsDialog())
            continue;
        // The chart window names its series in its caption only once it
        // was restored: its caption is left out.
        const QString frame = window->View()->GetFrameName();
        out.append({frame, frame == QLatin1String("Plotvane") ? QString() : window->GetCustomCaption(),
                    window->GetLayoutData()});
    }
    return out;
}

std::string Describe(const QList<DeskWindow> &desk)
{
    QStringList lines;
    for (const DeskWindow &w : desk)
        lines << w.frame + QStringLiteral(" \"") + w.caption + QStringLiteral("\" ") + QString::fromLatin1(w.layout.toHex());
    return lines.join(u'\n').toStdString();
}

// The dealer's desk: an order book (captioned when asked), the market
// monitor on HKFE's products, QTX Entry on a fixed symbol and a chart, next
// to the installed desktop's views.
class DemoDesk : public DemoSite
{
protected:
    // The desk as it stands, saved by Desktop > Save Desktop into a folder
    // of the case's own; the file dialog goes on answering with that file
    // for as long as this lives, so that Load Desktop takes it back.
    struct SavedDesk
    {
        QTemporaryDir folder;
        QString file = folder.filePath(QStringLiteral("Dealer.mlt"));
        platform::ScopedFileNameResponder chooser{[this](platform::FileNameRequest &request) {
            request.fileName = file;
            return true;
        }};
    };
    std::unique_ptr<SavedDesk> SaveDesk()
    {
        auto saved = std::make_unique<SavedDesk>();
        form->RealTimeSaveLayout();
        return saved;
    }

    void OpenDesk()
    {
        OpenDesktop();
        answer.emplace([this](platform::MessageRequest &request) {
            boxes << (request.isInput ? request.caption : request.text);
            if (request.isInput)
                request.value = QStringLiteral("Dealer book");
            return int(platform::mrOk);
        });
        web.SetPriceLookup([this](const QByteArray &symbol) { return site.FeedPrice(symbol); });
        QString error;
        ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();
        TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        registry->ExecuteFunction(form.get(), QStringLiteral("Order Book"), QString());
        ASSERT_NE(WindowOf("Order Book"), nullptr);
        registry->ExecuteFunction(form.get(), QStringLiteral("Market Price"), QString());
        TFormChild *market = WindowOf("Market Price");
        ASSERT_NE(market, nullptr);
        auto *monitor = static_cast<TRV7MarketPriceFrm *>(market->View());
        ASSERT_TRUE(WaitUntil([&] { return !monitor->ProductTree()->ExchangeList().isEmpty(); }, 5000));
        monitor->ProductTree()->SetExchange(QStringLiteral("HKFE"));
        registry->ExecuteFunction(form.get(), QStringLiteral("QTXEntry"), QStringLiteral("Symbol=HSIZ6"));
        TFormChild *entry = WindowOf("QTXEntry");
        ASSERT_NE(entry, nullptr);
        auto *fixSymbol = entry->View()->findChild<QCheckBox *>(QStringLiteral("chkSymbol"));
        ASSERT_NE(fixSymbol, nullptr);
        fixSymbol->setChecked(true);
        registry->ExecuteFunction(form.get(), QStringLiteral("Plotvane"),
                                  QStringLiteral("Symbol=HSIZ6,ChartType=Daily,DateRange=3Month"));
        TFormChild *chart = WindowOf("Plotvane");
        ASSERT_NE(chart, nullptr);
        auto *plot = static_cast<TRv7PlotvaneFrm *>(chart->View());
        ASSERT_TRUE(WaitUntil([&] { return plot->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 10000));
        ASSERT_EQ(boxes, QStringList{QStringLiteral("Please input the caption")});
        boxes.clear();
    }

    // Locks from the event loop, as the shortcut does, and unlocks with the
    // session's password once the unlock dialog is up.
    bool LockAndUnlock()
    {
        TRv7UILock *lock = form->UILock();
        if (!lock)
            return false;
        bool unlocked = false;
        QTimer poll;
        WhenUnlockAsks(poll, [&](TRv7UILock &, TUnlockForm &dialog) {
            unlocked = true;
            Unlock(dialog);
        });
        QTimer::singleShot(0, form.get(), [this] { form->HandleShortcutExecute(form->keyManualLockUI); });
        const bool done = WaitUntil([&] { return unlocked && !lock->Locked(); }, 20000);
        // What the event loop frees after the unlock goes now.
        testsupport::Pump(50);
        return done;
    }

    // The program's own run of the main window; start runs first, from its
    // event loop. A program that would not end is ended with 99.
    int RunProgram(const std::function<void()> &start)
    {
        QTimer::singleShot(0, form.get(), start);
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        bound.start(testsupport::MinimumWaitMs);
        const int code = Rv7ExecMainWindow(*qApp, *form);
        bound.stop();
        return code;
    }

    static QStringList WindowsLeft()
    {
        QStringList left;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                left << window->metaObject()->className() + QStringLiteral(" ") + window->windowTitle();
        return left;
    }

    // The program ended whole: no view on the screen and no window shown.
    static void ExpectNothingLeft()
    {
        EXPECT_TRUE(TFormChild::ScreenOrder().isEmpty());
        const QStringList left = WindowsLeft();
        EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
    }

    // Opens the User Preference dialog view as its menu item does; then runs
    // once, from the dialog's own loop, as soon as it is the modal window.
    // The poll is the caller's, to stop once the dialog is gone.
    void OpenUserPreference(QTimer &poll, std::function<void(TFormChild &)> then)
    {
        QObject::connect(&poll, &QTimer::timeout, [&poll, then = std::move(then)] {
            auto *dialog = qobject_cast<TFormChild *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->View() || dialog->View()->GetFrameName() != QLatin1String("User Preference"))
                return;
            poll.stop();
            then(*dialog);
        });
        poll.start(5);
        TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QStringLiteral("User Preference"), QString());
    }

    // A quantity no order can carry: the entry says so in a box.
    static void AskTooLargeAQuantity(TRv7QTXEntryFrm &entry)
    {
        entry.edtQty->setText(QStringLiteral("1,000,000,000,000"));
        entry.BtnOpenClick();
    }

    // Runs once, as soon as the lock's unlock dialog is up; the watch is the
    // caller's, to stop.
    void WhenUnlockAsks(QTimer &watch, std::function<void(TRv7UILock &, TUnlockForm &)> then)
    {
        QObject::connect(&watch, &QTimer::timeout, [this, &watch, then = std::move(then)] {
            TRv7UILock *lock = form->UILock();
            TUnlockForm *dialog = lock ? lock->UnlockForm() : nullptr;
            if (!dialog || !dialog->isVisible())
                return;
            watch.stop();
            then(*lock, *dialog);
        });
        watch.start(5);
    }

    // Unlocks with the session's password, as the user does.
    static void Unlock(TUnlockForm &dialog)
    {
        dialog.PasswordEdit()->setText(QStringLiteral("secret-pw"));
        dialog.UnlockButton()->click();
    }

    // A notice from the trading server, as the broker sends it.
    void Notice(const QByteArray &line)
    {
        const brokersim::SimResult run = site.RunText(line);
        EXPECT_TRUE(run.ok) << run.failure.toStdString();
    }

    // The user asked to be offered the restart when the price feed is lost
    // ("PopupExit" y); the fixture that asks puts the setting back.
    static void OfferTheRestart() { apptest::StoreAppValue("PopupExit", QStringLiteral("y")); }

    // The price feed lost: the program offers the restart.
    void LoseThePriceFeed() { Notice("notice PRCDDS lost\n"); }

    // Presses the manual-lock key as the user does.
    void PressTheLockKey() { form->HandleShortcutExecute(form->keyManualLockUI); }

    brokersim::SimWebPages web;
};

} // namespace

// File > Exit with one view floating and another folded at an edge: the
// program's event loop ends with 0, no view and no other window is left, and
// no view holds a price item of the feed any more.
TEST_F(DemoDesk, ExitEndsTheProgramWhateverTheViewsState)
{
    OpenDesk();
    TRv7DockDesktop *desktop = form->Desktop();
    ASSERT_NE(desktop, nullptr);
    TFormChild *floating = WindowOf("QTXEntry");
    TFormChild *folded = WindowOf("Market Price");
    desktop->Float(*floating);
    ASSERT_TRUE(floating->IsFloating());
    desktop->DockAt(*folded, TRv7DockDesktop::TDockSite::Right);
    ASSERT_TRUE(desktop->AutoHide(*folded));
    ASSERT_TRUE(desktop->FoldedAt(*folded).has_value());

    const int code = RunProgram([this] { form->ActionExitExecute(); });
    EXPECT_EQ(code, 0);
    ExpectNothingLeft();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Three locks and unlocks bring the same desk back each time: every view with
// its caption and layout data, no question asked (the order book's caption
// among them), the chart and the entry's fixed symbol there.
TEST_F(DemoDesk, UnlockingBringsTheSameDeskBack)
{
    OpenDesk();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(LockAndUnlock());
        const QList<DeskWindow> after = Desk();
        EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "\nafter:\n" << Describe(after);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_NE(WindowOf("Plotvane"), nullptr);
        TFormChild *book = WindowOf("Order Book");
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetCustomCaption(), QStringLiteral("Dealer book"));
        TFormChild *entry = WindowOf("QTXEntry");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(static_cast<TRv7QTXEntryFrm *>(entry->View())->DoGetSymbol(), QStringLiteral("HSIZ6"));
    }
}

// Desktop > Save Desktop, then Desktop > Load Desktop of that file, twice:
// the same views come back with their layout data, nothing is asked, and
// the views the load closed are gone before the loaded ones share their
// price items.
TEST_F(DemoDesk, LoadingASavedDesktopBringsTheSameDeskBack)
{
    OpenDesk();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    const std::unique_ptr<SavedDesk> saved = SaveDesk();
    ASSERT_TRUE(QFileInfo::exists(saved->file));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        bool loaded = false;
        QTimer::singleShot(0, form.get(), [&] {
            form->RealTimeLoadLayout();
            loaded = true;
        });
        ASSERT_TRUE(WaitUntil([&] { return loaded; }, 20000));
        testsupport::Pump(50);
        const QList<DeskWindow> after = Desk();
        EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "\nafter:\n" << Describe(after);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_NE(WindowOf("Plotvane"), nullptr);
        const TsubItem *hsi = TsubMgr::last()->FindItem("HSIZ6");
        ASSERT_NE(hsi, nullptr);
        EXPECT_FALSE(hsi->getValue(1).isEmpty()) << "HSIZ6 keeps its bid";
    }
}

// Desktop > Load Desktop of a file that cannot give a desktop back (empty,
// another kind of file, one cut short or damaged) says why and leaves every
// view open: nothing closes first. Desktop > Load Client Default Layout of
// such a file does the same; the whole file still loads.
TEST_F(DemoSite, ADesktopFileThatCannotBeLoadedLeavesTheDeskAsItIs)
{
    OpenDesktop();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString chosen = folder.filePath(QStringLiteral("Whole.mlt"));
    platform::ScopedFileNameResponder chooser([&](platform::FileNameRequest &request) {
        request.fileName = chosen;
        return true;
    });
    boxes.clear();
    form->RealTimeSaveLayout();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll().trimmed();
    saved.close();
    const qsizetype lastLine = whole.lastIndexOf('\n') + 1;
    ASSERT_TRUE(whole.mid(lastLine).startsWith("Site")) << whole.mid(lastLine).toStdString();
    for (const char *mark : {"[ExtraInfo\\Item1]", "[ExtraInfo]", "[DockState]", "Count="})
        ASSERT_TRUE(whole.contains(mark)) << mark;
    const auto upTo = [&](const char *mark, int more = 0) { return whole.left(whole.indexOf(mark) + more); };
    const auto with = [&](const char *from, const char *to) { return QByteArray(whole).replace(from, to); };
    const QByteArray count = whole.mid(whole.indexOf("Count="), whole.indexOf('\r', whole.indexOf("Count=")) - whole.indexOf("Count="));

    // The windows on the desk, the same objects, not new ones alike.
    const auto windows = [] {
        const QList<TFormChild *> order = TFormChild::ScreenOrder();
        return QList<QPointer<TFormChild>>(order.begin(), order.end());
    };
    const QList<QPointer<TFormChild>> desk = windows();
    ASSERT_GE(desk.size(), 3);
    const QString notADesktop = QStringLiteral("it is not a desktop layout file");
    const QString damaged = QStringLiteral("it is cut short or damaged (");
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"empty.mlt", "", notADesktop},
        {"notes.mlt", "Things to buy\r\nmilk=2\r\n", notADesktop},
        {"picture.mlt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20), notADesktop},
        {"first-window-only.mlt", upTo("[ExtraInfo\\Item1]"), damaged + "the count of its windows is missing)"},
        {"windows-only.mlt", upTo("[ExtraInfo]"), damaged + "the count of its windows is missing)"},
        {"no-dock-entries.mlt", upTo("[DockState]", 13), damaged},
        {"last-line-lost.mlt", whole.left(lastLine), damaged},
        {"last-line-cut.mlt", whole.left(whole.indexOf('=', lastLine) + 3), damaged},
        {"count-too-high.mlt", with(count.constData(), "Count=9"), damaged + "it names 9 windows but holds "},
        {"count-not-a-number.mlt", with(count.constData(), "Count=three"),
         damaged + "the count of its windows is damaged)"},
        {"site-garbled.mlt", with("Site0=", "Site0=Nowhere"), damaged + "its dock state entry Site0 is damaged)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chosen = folder.filePath(QLatin1String(c.name));
        QFile out(chosen);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        boxes.clear();
        testsupport::LogCapture log;
        form->RealTimeLoadLayout();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("The desktop was not loaded from %1: %2")
                                                 .arg(QLatin1String(c.name), c.reason)))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().endsWith(QStringLiteral(". The desktop stays as it is.")))
            << boxes.first().toStdString();
        EXPECT_EQ(log.Count(QStringLiteral("Load desktop failed[") + chosen + QStringLiteral("]:")), 1);
        EXPECT_EQ(log.Count(QStringLiteral("Before/After close all child forms")), 0);
        EXPECT_EQ(windows(), desk);
        EXPECT_TRUE(form->menuBar()->isEnabled());
    }

    // The user's own desktop, when it is such a file, is refused the same way.
    const QString own = TRv7BaseMain::UserLayoutFile(QStringLiteral("DEMO"));
    QFile::remove(own);
    {
        QFile out(own);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    boxes.clear();
    form->LoadClientDefaultLayout();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The client default layout was not loaded from DockLayout_DEMO.dmlt: "
                                                "it is not a desktop layout file. The desktop stays as it is.")});
    EXPECT_EQ(windows(), desk);

    // The whole file loads as before.
    QStringList frames;
    for (const TFormChild *window : TFormChild::ScreenOrder())
        frames << window->View()->GetFrameName();
    chosen = folder.filePath(QStringLiteral("Whole.mlt"));
    boxes.clear();
    bool loaded = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->RealTimeLoadLayout();
        loaded = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return loaded; }, 20000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    QStringList back;
    for (const TFormChild *window : TFormChild::ScreenOrder())
        back << window->View()->GetFrameName();
    std::sort(frames.begin(), frames.end());
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, frames);
}

// Desktop > Save Desktop under a name as long as the file system takes (239
// or 251 characters and ".mlt") saves it and Load Desktop brings it back; a
// name longer than the file system takes says so and leaves nothing behind,
// and Save As Client Default Layout that cannot write says so.
TEST_F(DemoSite, ADesktopSavedUnderALongNameComesBackAndOneTooLongSaysSo)
{
    OpenDesktop();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString chosen;
    platform::ScopedFileNameResponder chooser([&](platform::FileNameRequest &request) {
        request.fileName = chosen;
        return true;
    });
    const auto frames = [] {
        QStringList names;
        for (const TFormChild *window : TFormChild::ScreenOrder())
            names << window->View()->GetFrameName();
        std::sort(names.begin(), names.end());
        return names;
    };
    const QStringList desk = frames();
    ASSERT_GE(desk.size(), 3);
    const auto files = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };
    for (const int length : {239, 250, 251}) {
        SCOPED_TRACE(length);
        const QString name = QString(length, u'd') + QStringLiteral(".mlt");
        chosen = folder.filePath(name);
        boxes.clear();
        form->RealTimeSaveLayout();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(files(), QStringList{name});
        bool loaded = false;
        QTimer::singleShot(0, form.get(), [&] {
            form->RealTimeLoadLayout();
            loaded = true;
        });
        ASSERT_TRUE(WaitUntil([&] { return loaded; }, 20000));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(frames(), desk);
        // Saved again over itself.
        form->RealTimeSaveLayout();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(files(), QStringList{name});
        EXPECT_TRUE(QFile::remove(chosen));
    }

    const QString tooLong = QString(252, u'd') + QStringLiteral(".mlt");
    chosen = folder.filePath(tooLong);
    boxes.clear();
    form->RealTimeSaveLayout();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The desktop was not saved to %1: File name too long.").arg(tooLong)});
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(frames(), desk);

    // A folder stands where the user's own desktop file goes.
    const QString own = TRv7BaseMain::UserLayoutFile(QStringLiteral("DEMO"));
    QFile::remove(own);
    ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/inside")));
    boxes.clear();
    form->SaveAsClientDefaultLayout();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("The client default layout was not saved: ")))
        << boxes.first().toStdString();
    EXPECT_TRUE(QFileInfo(own + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(QFileInfo(own).path()).entryList({QStringLiteral("DockLayout_DEMO*")}, QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(QDir(own).removeRecursively());
}

namespace {

// The program closed from under an open question: the restart question of a
// lost price feed ("PopupExit" y) answered Yes, File > Exit asked twice, or
// the trading server's forced end, while a dialog view (User Preference) or a
// view's box waits for its answer. The question is cancelled, the frame that
// opened it gets its window back whole, and the program's event loop ends
// with its code; nothing is freed under a frame that still uses it (the
// address checker of the test build stops the case if it is).
enum class Under { DialogView, ViewBox };
enum class Ending { RestartYes, ExitTwice, ForcedEnd };

struct EndCase {
    const char *name;
    Under under;
    Ending ending;
};

const QString kRestart = QStringLiteral("Server is ready to connect. Please restart Velmora");
const QString kForcedEnd = QStringLiteral("Someone else is using your account!");

// The desk of a user who asked to be offered the restart when the price
// feed is lost ("PopupExit" y).
class DemoDeskOffersRestart : public DemoDesk
{
protected:
    void TearDown() override
    {
        apptest::StoreAppValue("PopupExit", QString());
        DemoDesk::TearDown();
    }
};

class DemoDeskEnd : public DemoDeskOffersRestart, public ::testing::WithParamInterface<EndCase>
{
protected:
    // What ends the program, asked from inside the open question.
    void End()
    {
        switch (GetParam().ending) {
        case Ending::RestartYes: LoseThePriceFeed(); break;
        case Ending::ExitTwice:
            form->ActionExitExecute();
            closePendingSeen = form->ClosePending();
            form->ActionExitExecute();
            break;
        case Ending::ForcedEnd: Notice("notice ITS end 50\n"); break;
        }
    }

    // A view's box that waits for its answer as the real one does, in a
    // modal window's own loop, until something closes it; the bound closes
    // it for a program that never would.
    int WaitingBox()
    {
        QDialog box;
        box.setModal(true);
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &box, [&] {
            boxOutlived = true;
            box.reject();
        });
        bound.start(testsupport::MinimumWaitMs);
        QTimer::singleShot(0, &box, [this] { End(); });
        box.exec();
        return platform::mrNone;
    }

    bool viewBoxShown = false;
    bool boxOutlived = false;
    bool preferenceShown = false;
    bool closePendingSeen = false;
};

} // namespace

TEST_P(DemoDeskEnd, TheProgramEndsFromUnderAnOpenQuestion)
{
    const EndCase &c = GetParam();
    OfferTheRestart();
    OpenDesk();
    answer.emplace([this, &c](platform::MessageRequest &request) {
        boxes << request.text;
        if (request.text == kRestart) {
            // The Yes closes the window at once, from under the question:
            // held, it is pending when the event loop next runs.
            QTimer::singleShot(0, form.get(), [this] { closePendingSeen = closePendingSeen || form->ClosePending(); });
            return int(platform::mrYes);
        }
        if (request.text == kForcedEnd)
            return int(platform::mrOk);
        if (c.under == Under::ViewBox && !viewBoxShown) {
            viewBoxShown = true;
            return WaitingBox();
        }
        return int(platform::mrOk);
    });
    TFormChild *entryWindow = WindowOf("QTXEntry");
    ASSERT_NE(entryWindow, nullptr);
    const QPointer<TRv7QTXEntryFrm> entry = qobject_cast<TRv7QTXEntryFrm *>(entryWindow->View());
    ASSERT_FALSE(entry.isNull());

    QTimer poll;
    const int code = RunProgram([&] {
        if (c.under == Under::DialogView) {
            OpenUserPreference(poll, [this](TFormChild &) {
                preferenceShown = true;
                End();
            });
            return;
        }
        AskTooLargeAQuantity(*entry);
    });
    poll.stop();

    EXPECT_TRUE(c.under == Under::DialogView ? preferenceShown : viewBoxShown) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(boxOutlived);
    if (c.ending == Ending::ForcedEnd) {
        // The forced end leaves the event loop with its code; it closes no
        // window, so no close is held.
        EXPECT_EQ(code, TServerNotices::ForcedEndExitCode);
        EXPECT_TRUE(boxes.contains(kForcedEnd)) << boxes.join(u'\n').toStdString();
        EXPECT_FALSE(closePendingSeen);
        return;
    }
    EXPECT_EQ(code, 0);
    if (c.ending == Ending::RestartYes) {
        EXPECT_TRUE(boxes.contains(kRestart)) << boxes.join(u'\n').toStdString();
    }
    EXPECT_TRUE(closePendingSeen) << "the close was not held while the question was open";
    EXPECT_FALSE(form->ClosePending());
    ExpectNothingLeft();
    // A close asked for once more after the end changes nothing.
    form->close();
    EXPECT_FALSE(form->ClosePending());
}

INSTANTIATE_TEST_SUITE_P(
    States, DemoDeskEnd,
    ::testing::Values(EndCase{"RestartYesOverUserPreference", Under::DialogView, Ending::RestartYes},
                      EndCase{"RestartYesOverAViewsBox", Under::ViewBox, Ending::RestartYes},
                      EndCase{"ExitTwiceOverUserPreference", Under::DialogView, Ending::ExitTwice},
                      EndCase{"ExitTwiceOverAViewsBox", Under::ViewBox, Ending::ExitTwice},
                      EndCase{"ForcedEndLeavesWithItsCodeOverUserPreference", Under::DialogView, Ending::ForcedEnd},
                      EndCase{"ForcedEndLeavesWithItsCodeOverAViewsBox", Under::ViewBox, Ending::ForcedEnd}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

namespace {

// A window's cover: a child of the lock's that hides all of it.
bool Covered(const QWidget *window)
{
    for (const QWidget *cover : window->findChildren<QWidget *>(QStringLiteral("UILockCover"), Qt::FindDirectChildrenOnly))
        if (cover->isVisible() && cover->geometry() == window->rect())
            return true;
    return false;
}

// The windows of the program a passer-by could read: shown and not covered,
// the unlock dialog aside.
QStringList Readable(const QWidget *unlock)
{
    QStringList out;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == unlock || !window->isVisible() || Covered(window))
            continue;
        out << window->metaObject()->className() + QStringLiteral(" ") + window->windowTitle();
    }
    return out;
}

// The idle lock over what a dealer may leave open: the User Preference
// dialog, a view's box, a menu of the main window, a wait for a server's
// answer. "AutoLockInterval" is one minute; the program's clock runs with
// the real one and skips ahead once the question is up, to a minute and a
// moment since the last input, so the lock must come within the interval
// plus two seconds of idleness. While locked nothing of the desk is
// readable and nothing is answered; after the unlock the desk and the
// question are there as left, and the question's caller goes on with the
// user's own answer.
enum class Left { UserPreference, ViewBox, Menu, ServerWait };

struct IdleCase {
    const char *name;
    Left left;
};

// The desk of a user whose desktop locks after a minute of idleness; the
// program's clock runs with the real one and can skip ahead.
class DemoIdleDesk : public DemoDesk
{
protected:
    void SetUp() override
    {
        apptest::StoreAppValue("AutoLockUI", QStringLiteral("Y"));
        apptest::StoreAppValue("AutoLockInterval", QStringLiteral("1"));
        DemoDesk::SetUp();
    }
    void TearDown() override
    {
        DemoDesk::TearDown();
        apptest::StoreAppValue("AutoLockUI", QString());
        apptest::StoreAppValue("AutoLockInterval", QString());
    }

    // The user's last input is now a minute and a moment ago.
    void LeaveTheDesk()
    {
        const qint64 idle = platform::UserIdleMs();
        skipped += std::max<qint64>(0, 60001 - idle);
        left = true;
    }

    QElapsedTimer running = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    qint64 skipped = 0;
    platform::ScopedMsClock clock{[this] { return running.elapsed() + skipped; }};
    bool left = false;
};

class DemoIdleLock : public DemoIdleDesk, public ::testing::WithParamInterface<IdleCase>
{
protected:

    // Notes the locked screen once the unlock dialog is up, then lets the
    // server's answer in (for the wait) and unlocks as the user does.
    void WatchTheLock(QTimer &watch, const QList<DeskWindow> &before)
    {
        WhenUnlockAsks(watch, [this, &before](TRv7UILock &lock, TUnlockForm &dialog) {
            unlocked = true;
            idleAtLock = platform::UserIdleMs();
            readable = Readable(&dialog);
            deskKeptWhileLocked = lock.DeskCovered() && Desk() == before;
            questionWhileLocked = question && question->isVisible();
            if (wait)
                wait->Quit();
            Unlock(dialog);
        });
    }

    bool unlocked = false;
    qint64 idleAtLock = -1;
    QStringList readable;
    bool deskKeptWhileLocked = false;
    bool questionWhileLocked = false;
    QPointer<QWidget> question;
    tolvNestedWait *wait = nullptr;
};

} // namespace

TEST_P(DemoIdleLock, LocksOverWhatIsLeftOpenAndGivesItBack)
{
    const IdleCase &c = GetParam();
    OpenDesk();
    // One view floats: a window of its own, hidden while locked.
    TFormChild *floating = WindowOf("QTXEntry");
    ASSERT_NE(floating, nullptr);
    form->Desktop()->Float(*floating);
    ASSERT_TRUE(floating->IsFloating());
    const QPointer<QDockWidget> floatingWindow = floating->DockWidget();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(lock->LockTimer(), nullptr);
    ASSERT_TRUE(lock->LockTimer()->isActive());

    QTimer watch;
    WatchTheLock(watch, before);
    // What the question's caller sees once the question returns.
    bool questionAfterUnlock = false, lockedWhenReturned = true;
    QList<DeskWindow> deskAfterUnlock;
    int userAnswer = -1;
    bool menuChose = true;
    tolvNestedWait::Outcome waited = tolvNestedWait::TimedOut;
    // Answers the question as the user, once the unlock is done.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!unlocked || lock->Locked() || !question)
            return;
        user.stop();
        questionAfterUnlock = question->isVisible() && QApplication::activeModalWidget() == question;
        deskAfterUnlock = Desk();
        if (auto *dialog = qobject_cast<QDialog *>(question.data()))
            c.left == Left::ViewBox ? dialog->accept() : dialog->reject();
    });
    user.start(5);

    answer.emplace([&](platform::MessageRequest &request) {
        boxes << request.text;
        if (c.left != Left::ViewBox || question)
            return int(platform::mrOk);
        // The entry's box as the real one waits: in a modal window's own
        // loop, until its user answers.
        QDialog box;
        box.setModal(true);
        box.setWindowTitle(QStringLiteral("Entry question"));
        question = &box;
        QTimer::singleShot(0, &box, [this] { LeaveTheDesk(); });
        userAnswer = box.exec();
        return int(userAnswer == QDialog::Accepted ? platform::mrOk : platform::mrCancel);
    });
    QTimer preference;
    const int code = RunProgram([&] {
        switch (c.left) {
        case Left::UserPreference:
            OpenUserPreference(preference, [this](TFormChild &dialog) {
                question = &dialog;
                LeaveTheDesk();
            });
            break;
        case Left::ViewBox: {
            auto *entry = qobject_cast<TRv7QTXEntryFrm *>(floating->View());
            ASSERT_NE(entry, nullptr);
            AskTooLargeAQuantity(*entry);
            break;
        }
        case Left::Menu: {
            QMenu *menu = form->TopMenu(QStringLiteral("MenuView"));
            ASSERT_NE(menu, nullptr);
            QTimer::singleShot(0, menu, [this] { LeaveTheDesk(); });
            menuChose = menu->exec(form->mapToGlobal(QPoint(60, 60))) != nullptr;
            deskAfterUnlock = Desk();
            break;
        }
        case Left::ServerWait: {
            tolvNestedWait serverWait(testsupport::MinimumWaitMs);
            wait = &serverWait;
            QTimer::singleShot(0, form.get(), [this] { LeaveTheDesk(); });
            waited = serverWait.Run();
            wait = nullptr;
            deskAfterUnlock = Desk();
            break;
        }
        }
        lockedWhenReturned = lock->Locked();
        form->ActionExitExecute();
    });
    watch.stop();
    user.stop();
    preference.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(left);
    ASSERT_TRUE(unlocked) << "no lock came";
    EXPECT_GE(idleAtLock, 60000);
    EXPECT_LE(idleAtLock, 62000) << "the lock came late";
    EXPECT_TRUE(readable.isEmpty()) << readable.join(u'\n').toStdString();
    EXPECT_TRUE(deskKeptWhileLocked);
    EXPECT_FALSE(lockedWhenReturned) << "the question returned while locked";
    EXPECT_EQ(deskAfterUnlock, before) << "before:\n" << Describe(before) << "\nafter:\n" << Describe(deskAfterUnlock);
    switch (c.left) {
    case Left::UserPreference:
    case Left::ViewBox:
        EXPECT_TRUE(questionWhileLocked) << "the question was hidden or answered under the lock";
        EXPECT_TRUE(questionAfterUnlock) << "the question is not back after the unlock";
        break;
    case Left::Menu: EXPECT_FALSE(menuChose) << "a menu item was chosen for the user"; break;
    case Left::ServerWait: EXPECT_EQ(waited, tolvNestedWait::Ended); break;
    }
    if (c.left == Left::ViewBox) {
        EXPECT_EQ(userAnswer, int(QDialog::Accepted)) << "the box was answered for the user";
    }
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Open, DemoIdleLock,
    ::testing::Values(IdleCase{"OverUserPreference", Left::UserPreference}, IdleCase{"OverAViewsBox", Left::ViewBox},
                      IdleCase{"OverAMenu", Left::Menu}, IdleCase{"OverAServerWait", Left::ServerWait}),
    [](const ::testing::TestParamInfo<IdleCase> &info) { return std::string(info.param.name); });

namespace {

// A close while the lock holds the desk put away: the unlock dialog's
// Logout, its Escape, or the restart question of a lost price feed
// answered Yes while locked. The program ends with 0 and the saved desktop
// is the desk the lock put away, never the empty window behind it.
enum class LockedEnd { Logout, Escape, RestartYes };

struct LockedEndCase {
    const char *name;
    LockedEnd end;
};

class DemoLockedEnd : public DemoDeskOffersRestart, public ::testing::WithParamInterface<LockedEndCase>
{};

QStringList FramesOf(const QList<DeskWindow> &desk)
{
    QStringList frames;
    for (const DeskWindow &window : desk)
        frames << window.frame + u'|' + window.caption;
    frames.sort();
    return frames;
}

// The desktop the close saved for the login holds the views of the desk
// given.
void ExpectTheDeskSaved(const QList<DeskWindow> &desk, const QString &login = QStringLiteral("DEMO"))
{
    TDockLayout saved;
    QString error;
    ASSERT_TRUE(DockLayoutFile::Read(TRv7BaseMain::UserLayoutFile(login), saved, &error))
        << error.toStdString();
    QList<DeskWindow> savedDesk;
    for (const TConstructMeta &item : std::as_const(saved.Items))
        savedDesk.append({item.FrameID, item.FrameID == QLatin1String("Plotvane") ? QString() : item.Caption, {}});
    EXPECT_EQ(FramesOf(savedDesk), FramesOf(desk)) << "saved:\n" << Describe(savedDesk);
    EXPECT_TRUE(saved.HasDockState);
}

} // namespace

TEST_P(DemoLockedEnd, TheDesktopSavedIsTheDeskThatWasLocked)
{
    const LockedEndCase &c = GetParam();
    OfferTheRestart();
    OpenDesk();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    answer.emplace([this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(request.text == kRestart ? platform::mrYes : platform::mrOk);
    });
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    bool acted = false;
    int viewsWhileLocked = -1;
    QTimer watch;
    WhenUnlockAsks(watch, [&](TRv7UILock &, TUnlockForm &dialog) {
        acted = true;
        viewsWhileLocked = int(TFormChild::ScreenOrder().size());
        switch (c.end) {
        case LockedEnd::Logout: dialog.LogoutButton()->click(); break;
        case LockedEnd::Escape: {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &escape);
            break;
        }
        case LockedEnd::RestartYes: LoseThePriceFeed(); break;
        }
    });
    const int code = RunProgram([this] { form->HandleShortcutExecute(form->keyManualLockUI); });
    watch.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(acted);
    EXPECT_EQ(viewsWhileLocked, 0) << "the lock did not put the desk away";
    if (c.end == LockedEnd::RestartYes) {
        EXPECT_TRUE(boxes.contains(kRestart)) << boxes.join(u'\n').toStdString();
    }
    ExpectTheDeskSaved(before);
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Locked, DemoLockedEnd,
    ::testing::Values(LockedEndCase{"Logout", LockedEnd::Logout}, LockedEndCase{"Escape", LockedEnd::Escape},
                      LockedEndCase{"RestartYes", LockedEnd::RestartYes}),
    [](const ::testing::TestParamInfo<LockedEndCase> &info) { return std::string(info.param.name); });

namespace {

// The restart question of a lost price feed answered Yes while the idle
// lock covers a question left open: the Account Explorer of Account Info's
// account box ("...", which a master login has), the User Preference
// dialog, or QTX Entry's order
// confirmation. The close cancels the questions (the unlock dialog's cancel
// is its Logout) and waits until the question's frame has returned, with
// every view it may still use there; only then does it end the program,
// with 0 and the desk saved. Nothing is freed under a frame that still uses
// it (the address checker of the test build stops the case if it is).
enum class Asked { AccountExplorer, UserPreference, OrderQuestion };

struct AskedCase {
    const char *name;
    Asked asked;
};

class DemoIdleLockEnd : public DemoIdleDesk, public ::testing::WithParamInterface<AskedCase>
{
protected:
    void SetUp() override
    {
        OfferTheRestart();
        DemoIdleDesk::SetUp();
    }
    void TearDown() override
    {
        DemoIdleDesk::TearDown();
        apptest::StoreAppValue("PopupExit", QString());
    }
};

// The order confirmation as the real box waits: in a modal window's own
// loop, until something closes it; the bound closes it for a program that
// never would.
struct WaitingConfirmation : TOrderDialogSeam {
    int WarningBox(TWarningBoxRequest &) override
    {
        QDialog box;
        box.setModal(true);
        box.setWindowTitle(QStringLiteral("Order confirmation"));
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &box, [&] {
            outlived = true;
            box.reject();
        });
        bound.start(testsupport::MinimumWaitMs);
        shown = true;
        if (OnShown)
            QTimer::singleShot(0, &box, OnShown);
        return box.exec() == QDialog::Accepted ? int(platform::mrOk) : int(platform::mrCancel);
    }
    std::function<void()> OnShown;
    bool shown = false;
    bool outlived = false;
};

} // namespace

TEST_P(DemoIdleLockEnd, TheRestartOverTheLockEndsOnceTheQuestionHasReturned)
{
    const AskedCase &c = GetParam();
    if (c.asked == Asked::AccountExplorer)
        LogInAs("MASTER");
    OpenDesk();
    if (c.asked == Asked::AccountExplorer) {
        // The master's login type comes with the account model's first
        // answer: an Account Info the desktop made before it came offers no
        // "...". The user opens one afresh.
        ASSERT_TRUE(WaitUntil([] { return TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin(); }, 10000));
        if (TFormChild *early = WindowOf("Account Info")) {
            early->close();
            ASSERT_TRUE(WaitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return WindowOf("Account Info") == nullptr;
            }));
        }
        ASSERT_NE(OpenView("Account Info"), nullptr);
    }
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    answer.emplace([this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(request.text == kRestart ? platform::mrYes : platform::mrOk);
    });
    WaitingConfirmation confirmation;
    confirmation.OnShown = [this] { LeaveTheDesk(); };
    TScopedOrderDialogSeam confirming(&confirmation);
    TFormChild *infoWindow = WindowOf("Account Info");
    ASSERT_NE(infoWindow, nullptr);
    TAccountEdit *account = static_cast<TRv7AccountInfoFrm *>(infoWindow->View())->AccountEdit();
    ASSERT_NE(account, nullptr);
    if (c.asked == Asked::AccountExplorer) {
        ASSERT_TRUE(account->BrowseButton()->isEnabled());
    }
    TFormChild *entryWindow = WindowOf("QTXEntry");
    ASSERT_NE(entryWindow, nullptr);
    auto *entry = qobject_cast<TRv7QTXEntryFrm *>(entryWindow->View());
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(form->UILock(), nullptr);

    bool locked = false, coveredWhileLocked = false;
    QTimer watch;
    WhenUnlockAsks(watch, [&](TRv7UILock &lock, TUnlockForm &) {
        locked = true;
        coveredWhileLocked = lock.DeskCovered();
        LoseThePriceFeed();
    });
    // The user leaves the Explorer open once it is up.
    bool asked = false;
    QTimer explorer;
    QObject::connect(&explorer, &QTimer::timeout, [&] {
        if (!qobject_cast<TAccountListView *>(QApplication::activeModalWidget()))
            return;
        explorer.stop();
        asked = true;
        LeaveTheDesk();
    });
    // What the question's caller finds once its question returns.
    bool returned = false, closedWhenReturned = true;
    QList<DeskWindow> deskWhenReturned;
    QTimer preference;
    const int code = RunProgram([&] {
        switch (c.asked) {
        case Asked::AccountExplorer:
            explorer.start(5);
            account->BrowseButton()->click();
            break;
        case Asked::UserPreference:
            OpenUserPreference(preference, [&](TFormChild &) {
                asked = true;
                LeaveTheDesk();
            });
            break;
        case Asked::OrderQuestion:
            entry->SetOrderType(QStringLiteral("Limit Order"));
            entry->edtQty->SetValue(1);
            entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
            entry->edtprice->SetValue(20000);
            entry->BtnOpenClick();
            asked = confirmation.shown;
            break;
        }
        returned = true;
        closedWhenReturned = !form->LoggedOutSession().isEmpty();
        deskWhenReturned = Desk();
    });
    watch.stop();
    explorer.stop();
    preference.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(asked) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(confirmation.outlived);
    EXPECT_TRUE(locked) << "no lock came";
    EXPECT_TRUE(coveredWhileLocked) << "the lock put the views away from under the question";
    EXPECT_TRUE(boxes.contains(kRestart)) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(closedWhenReturned) << "the program closed under the question's frame";
    EXPECT_EQ(deskWhenReturned, before) << "before:\n" << Describe(before) << "\nwhen returned:\n"
                                        << Describe(deskWhenReturned);
    EXPECT_FALSE(form->ClosePending());
    ExpectTheDeskSaved(before, loginUser);
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Covered, DemoIdleLockEnd,
    ::testing::Values(AskedCase{"OverTheAccountExplorer", Asked::AccountExplorer},
                      AskedCase{"OverUserPreference", Asked::UserPreference},
                      AskedCase{"OverTheOrderQuestion", Asked::OrderQuestion}),
    [](const ::testing::TestParamInfo<AskedCase> &info) { return std::string(info.param.name); });

namespace {

// The lock key pressed a second time while the lock goes up (the views
// close with the event loop let run after each), after the key or after the
// idle check: one lock, one unlock dialog, and the one unlock brings the
// desk back whole with the menu; the key's lock is logged once, the idle
// one not at all.
enum class FirstLock { ByKey, ByIdleness };

struct TwiceCase {
    const char *name;
    FirstLock first;
};

class DemoLockTwice : public DemoIdleDesk, public ::testing::WithParamInterface<TwiceCase>
{};

} // namespace

TEST_P(DemoLockTwice, OneUnlockBringsTheDeskBack)
{
    const TwiceCase &c = GetParam();
    OpenDesk();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    testsupport::LogCapture log;
    // Every unlock dialog that comes up is answered with the password.
    int dialogs = 0;
    QTimer unlocker;
    QObject::connect(&unlocker, &QTimer::timeout, [&] {
        TUnlockForm *dialog = lock->UnlockForm();
        if (!dialog || !dialog->isVisible())
            return;
        ++dialogs;
        Unlock(*dialog);
    });
    unlocker.start(5);
    // The second press, once the lock is going up.
    bool pressed = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (pressed || tolvOpenLoop::Count() == 0)
            return;
        pressed = true;
        PressTheLockKey();
    });
    presser.start(1);
    if (c.first == FirstLock::ByKey)
        QTimer::singleShot(0, form.get(), [this] { PressTheLockKey(); });
    else
        LeaveTheDesk();
    ASSERT_TRUE(WaitUntil([&] { return dialogs > 0 && !lock->Locked(); }, 20000));
    // What the event loop frees after the unlock goes now.
    testsupport::Pump(50);
    unlocker.stop();
    presser.stop();

    EXPECT_TRUE(pressed) << "the lock went up without the event loop running";
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_FALSE(lock->UnlockForm()->isVisible());
    EXPECT_EQ(log.Count(QStringLiteral("Manul Lock UI!")), c.first == FirstLock::ByKey ? 1 : 0);
    const QList<DeskWindow> after = Desk();
    EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "\nafter:\n" << Describe(after);
    EXPECT_TRUE(form->menuBar()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    GoingUp, DemoLockTwice,
    ::testing::Values(TwiceCase{"KeyThenKey", FirstLock::ByKey}, TwiceCase{"IdlenessThenKey", FirstLock::ByIdleness}),
    [](const ::testing::TestParamInfo<TwiceCase> &info) { return std::string(info.param.name); });

namespace {

// The lock key in the first second after the main window shows, before the
// start's desktop timer (a second here) has fired; a view asked for by name
// while locked, as a server's event asks. While locked nothing of the desk
// shows: the desktop's load waits, the view waits, and no view is on the
// screen uncovered (the unlock is given only after the timer has fired
// and the desk has been looked at for a while). Then either the unlock:
// the installed desktop comes (Account Info, Position View, Server Status)
// with the view asked for, and the main menu is on and opens; or the
// lock's Logout: the program ends with 0 and the desktop the user had saved
// is kept, not the empty window saved over it.
enum class AtStart { Unlock, Logout };

struct AtStartCase {
    const char *name;
    AtStart end;
};

class DemoLockAtStart : public DemoDesk, public ::testing::WithParamInterface<AtStartCase>
{
protected:
    void TearDown() override
    {
        DemoDesk::TearDown();
        apptest::StoreAppValue("AutoSave", QString());
    }
};

// What of the desk a passer-by could read: a view's window shown and not
// covered (docked in the main window, or a window of its own), a window
// docked in the main window while that is not covered, and any other window
// of the program shown and not covered; the unlock dialog and the main
// window's own frame (menu and status bar) aside.
QStringList DeskShown(const QWidget *unlock, const QWidget *main)
{
    QStringList shown;
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        const QWidget *host = form->HostWindow();
        if (host && host->isVisible() && !Covered(host->window()))
            shown << QStringLiteral("view ") + (form->View() ? form->View()->GetFrameName() : QString());
    }
    if (!Covered(main)) {
        for (const QDockWidget *dock : main->findChildren<QDockWidget *>()) {
            if (dock->isVisible() && !dock->isWindow())
                shown << QStringLiteral("docked ") + dock->windowTitle();
        }
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == unlock || window == main || !window->isVisible() || Covered(window)
            || qobject_cast<QDockWidget *>(window))
            continue;
        shown << window->metaObject()->className() + QStringLiteral(" ") + window->windowTitle();
    }
    shown.removeDuplicates();
    return shown;
}

// A click on a top-level menu's title in the menu bar, as the user gives
// it; true when the menu opens (it is closed again).
bool OpensFromTheBar(QMenuBar *bar, QMenu *menu)
{
    const QRect title = bar->actionGeometry(menu->menuAction());
    if (title.isEmpty())
        return false;
    const QPoint at = title.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    const bool opened = WaitUntil([&] { return menu->isVisible(); }, 2000);
    menu->hide();
    return opened;
}

} // namespace

TEST_P(DemoLockAtStart, NothingOfTheDeskShowsAndTheMenuComesBack)
{
    const AtStartCase &c = GetParam();
    apptest::StoreAppValue("LoadDesktopInterval", QStringLiteral("1000"));
    apptest::StoreAppValue("AutoSave", QStringLiteral("Y"));
    NetworkSockets();
    // The order book opened by name asks for its caption (after the unlock).
    QStringList askedWhileLocked;
    answer.emplace([&](platform::MessageRequest &request) {
        const QString what = request.isInput ? request.caption : request.text;
        boxes << what;
        if (form && form->UILock() && form->UILock()->Locked())
            askedWhileLocked << what;
        return int(platform::mrOk);
    });
    form = std::make_unique<TFormMain>();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    QElapsedTimer sinceShown;
    qint64 lockedAfterMs = -1;
    bool timerFiredWhileLocked = false;
    QElapsedTimer sinceFired;
    QStringList shownWhileLocked;
    bool loadedWhileLocked = false;
    bool loadedBeforeTheLock = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TUnlockForm *dialog = lock->UnlockForm();
        if (!dialog || !dialog->isVisible())
            return;
        if (lockedAfterMs < 0) {
            lockedAfterMs = sinceShown.elapsed();
            loadedBeforeTheLock = form->DesktopLoaded();
            // A server's event asks for a view meanwhile.
            TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QStringLiteral("Order Book"), QString());
        }
        for (const QString &what : DeskShown(dialog, form.get()))
            if (!shownWhileLocked.contains(what))
                shownWhileLocked << what;
        loadedWhileLocked = loadedWhileLocked || form->DesktopLoaded();
        const QTimer *desktopTimer = form->DesktopTimer();
        if (!timerFiredWhileLocked && desktopTimer && !desktopTimer->isActive()) {
            timerFiredWhileLocked = true;
            sinceFired.start();
        }
        // The desk looked at for half a second after the timer fired.
        if (!timerFiredWhileLocked || sinceFired.elapsed() < 500)
            return;
        watch.stop();
        if (c.end == AtStart::Logout) {
            dialog->LogoutButton()->click();
            return;
        }
        Unlock(*dialog);
    });
    watch.start(5);
    // Once the desk is back: what the user finds, then File > Exit.
    QStringList frames;
    bool menuOn = false, editOpens = false, orderBookAfter = false;
    QStringList offItems;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (c.end != AtStart::Unlock || lockedAfterMs < 0 || lock->Locked() || !form->DesktopLoaded()
            || !WindowOf("Order Book"))
            return;
        user.stop();
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (window->View() && window->HostWindow()->isVisible())
                frames << window->View()->GetFrameName();
        frames.sort();
        orderBookAfter = WindowOf("Order Book") != nullptr;
        QMenuBar *bar = form->menuBar();
        menuOn = bar->isEnabled();
        // Every menu on the bar (a hidden one counts as disabled).
        for (QAction *top : bar->actions()) {
            if (top->isVisible() && !top->isEnabled())
                offItems << top->text();
        }
        menuOn = menuOn && offItems.isEmpty();
        editOpens = OpensFromTheBar(bar, form->TopMenu(QStringLiteral("MenuEdit")));
        form->ActionExitExecute();
    });
    user.start(5);
    const int code = RunProgram([&] {
        sinceShown.start();
        PressTheLockKey();
    });
    watch.stop();
    user.stop();

    EXPECT_EQ(code, 0);
    ASSERT_GE(lockedAfterMs, 0) << "no lock came";
    // However long the lock took to go up on a busy machine, the key came
    // before the desktop's time and the desk waited for the unlock.
    EXPECT_FALSE(loadedBeforeTheLock) << "the desktop loaded before the lock, " << lockedAfterMs << " ms after the window";
    EXPECT_TRUE(timerFiredWhileLocked) << "the unlock came before the desktop's time";
    EXPECT_TRUE(shownWhileLocked.isEmpty()) << shownWhileLocked.join(u'\n').toStdString();
    EXPECT_FALSE(loadedWhileLocked) << "the desktop loaded under the lock";
    if (c.end == AtStart::Unlock) {
        EXPECT_EQ(frames, (QStringList{QStringLiteral("Account Info"), QStringLiteral("Order Book"),
                                       QStringLiteral("Position ViewEx"), QStringLiteral("svrStateWindow")}));
        EXPECT_TRUE(orderBookAfter) << "the view asked for while locked did not come";
        EXPECT_TRUE(menuOn) << "the main menu stayed off after the unlock: "
                            << offItems.join(u',').toStdString();
        EXPECT_TRUE(editOpens) << "the Edit menu did not open";
    } else {
        // The desktop the user had saved is still the one saved.
        TDockLayout saved;
        QString error;
        ASSERT_TRUE(DockLayoutFile::Read(TRv7BaseMain::UserLayoutFile(QStringLiteral("DEMO")), saved, &error))
            << error.toStdString();
        QStringList savedFrames;
        for (const TConstructMeta &item : std::as_const(saved.Items))
            savedFrames << item.FrameID;
        savedFrames.sort();
        EXPECT_EQ(savedFrames, (QStringList{QStringLiteral("Account Info"), QStringLiteral("Position ViewEx"),
                                            QStringLiteral("svrStateWindow")}));
    }
    EXPECT_TRUE(askedWhileLocked.isEmpty()) << askedWhileLocked.join(u'\n').toStdString();
    const QStringList asked = c.end == AtStart::Unlock ? QStringList{QStringLiteral("Please input the caption")}
                                                        : QStringList();
    EXPECT_EQ(boxes, asked);
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    FirstSecond, DemoLockAtStart,
    ::testing::Values(AtStartCase{"Unlock", AtStart::Unlock}, AtStartCase{"Logout", AtStart::Logout}),
    [](const ::testing::TestParamInfo<AtStartCase> &info) { return std::string(info.param.name); });

// File > Exit, and the lock key pressed while the close logs out (its wait
// for the session server, up to 3 s, runs the event loop): no lock comes,
// no unlock dialog holds the exit, and the program ends with 0.
TEST_F(DemoDesk, TheLockKeyDuringTheClosesLogoutLocksNothing)
{
    OpenDesk();
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    bool exitAsked = false, pressed = false, unlockShown = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (!exitAsked || pressed)
            return;
        pressed = true;
        PressTheLockKey();
    });
    presser.start(1);
    QTimer watch;
    WhenUnlockAsks(watch, [&](TRv7UILock &, TUnlockForm &dialog) {
        unlockShown = true;
        dialog.LogoutButton()->click();
    });
    const int code = RunProgram([&] {
        exitAsked = true;
        form->ActionExitExecute();
    });
    presser.stop();
    watch.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(pressed) << "the close ran no loop to press the key in";
    EXPECT_FALSE(unlockShown) << "a lock came over the close";
    EXPECT_FALSE(lock->Locked());
    ExpectNothingLeft();
}

// Desktop > Load Desktop, and the lock key pressed while the views close
// before the load: the lock covers the desk, and after its unlock the menu
// stays off until the load is done, so that no second load can start inside
// the first; then the menu is back and the desk is the one loaded.
TEST_F(DemoDesk, ALockDuringADesktopLoadLeavesTheMenuOffUntilTheLoadIsDone)
{
    OpenDesk();
    const QList<DeskWindow> before = Desk();
    ASSERT_GE(before.size(), 4);
    const std::unique_ptr<SavedDesk> saved = SaveDesk();
    ASSERT_TRUE(QFileInfo::exists(saved->file));
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    const QMenuBar *bar = form->menuBar();
    ASSERT_TRUE(bar->isEnabled());

    bool loading = false, loaded = false, pressed = false, unlocked = false, coveredWhileLocked = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (!loading || pressed || tolvOpenLoop::Count() == 0)
            return;
        pressed = true;
        PressTheLockKey();
    });
    presser.start(1);
    QTimer watch;
    WhenUnlockAsks(watch, [&](TRv7UILock &locked, TUnlockForm &dialog) {
        coveredWhileLocked = locked.DeskCovered();
        Unlock(dialog);
        unlocked = true;
    });
    // The menu as the user finds it between the unlock and the load's end.
    int looks = 0;
    bool menuOnWhileLoading = false;
    QTimer menuWatch;
    QObject::connect(&menuWatch, &QTimer::timeout, [&] {
        if (!unlocked || loaded || lock->Locked())
            return;
        ++looks;
        menuOnWhileLoading = menuOnWhileLoading || bar->isEnabled();
    });
    menuWatch.start(1);
    QTimer::singleShot(0, form.get(), [&] {
        loading = true;
        form->RealTimeLoadLayout();
        loaded = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return loaded; }, 20000));
    testsupport::Pump(50);
    presser.stop();
    watch.stop();
    menuWatch.stop();

    EXPECT_TRUE(pressed);
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(coveredWhileLocked) << "the lock put the views away from under the load";
    EXPECT_GT(looks, 0) << "the load was over with the unlock";
    EXPECT_FALSE(menuOnWhileLoading) << "the unlock gave the menu back inside the load";
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_FALSE(lock->Locked());
    const QList<DeskWindow> after = Desk();
    EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "\nafter:\n" << Describe(after);
}

namespace {

// Picks an entry of a combo as a click in its list does; false when the
// combo does not offer it.
bool Pick(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

QStringList ComboEntries(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList Rows(const TmultiPriceFr *list)
{
    QStringList out;
    for (int i = 0; i < list->getCount(); ++i)
        out << list->getSymbol(i);
    return out;
}

// What a chain window shows: its view, the underlyer, the kind with its
// month and side, and the contracts (or the option chain's strike rows).
QString ChainState(const TRv7PaneView *view)
{
    QStringList parts{view->GetFrameName(), view->Symbol()};
    if (const TfutureFr *chain = view->FuturesChain()) {
        parts << QString::number(chain->TypeIndex());
        if (chain->TypeIndex() == TfutureFr::kOptions)
            parts << chain->monthCombo()->currentText() << chain->sideCombo()->currentText();
        parts << Rows(chain->priceList()).join(u',');
    } else if (const TMultiPriceOptionsFrame *chain = view->OptionChain()) {
        parts << chain->monthFilter() << chain->monthCombo()->currentText();
        QStringList strikes;
        for (const QString &key : chain->rowKeys())
            strikes << key.mid(6).trimmed();
        parts << strikes.join(u',');
    }
    return parts.join(u' ');
}

// The chain windows of the desk, by what they show.
QStringList Chains()
{
    QStringList out;
    for (TFormChild *window : TFormChild::ScreenOrder())
        if (auto *view = qobject_cast<TRv7PaneView *>(window->View());
            view && (view->FuturesChain() || view->OptionChain()))
            out << ChainState(view);
    out.sort();
    return out;
}

// How a desk comes back: started again after File > Exit saved it
// ("Enable Client Layout" with AutoSave), unlocked after a lock, or loaded
// with Desktop > Load Desktop from a saved file.
enum class TDeskReturn { Restart, Unlock, LoadDesktop };

class DemoChains : public DemoDesk, public ::testing::WithParamInterface<TDeskReturn>
{
protected:
    void TearDown() override
    {
        DemoDesk::TearDown();
        apptest::StoreAppValue("AutoSave", QString());
    }

    // A new window of the pane view of that name, as its menu entry opens it.
    TRv7PaneView *Open(const char *name)
    {
        const auto panes = [name] {
            QList<TRv7PaneView *> out;
            for (TFormChild *window : TFormChild::ScreenOrder())
                if (auto *view = qobject_cast<TRv7PaneView *>(window->View());
                    view && view->GetFrameName() == QLatin1String(name))
                    out << view;
            return out;
        };
        const QList<TRv7PaneView *> before = panes();
        TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QLatin1String(name), QString());
        TRv7PaneView *opened = nullptr;
        WaitUntil([&] {
            for (TRv7PaneView *view : panes())
                if (!before.contains(view))
                    opened = view;
            return opened != nullptr;
        }, 5000);
        return opened;
    }

    // File > Exit, as its menu entry runs it, then the same user logs in
    // again.
    bool ExitAndStartAgain()
    {
        QTimer::singleShot(0, form.get(), [this] { form->ActionExitExecute(); });
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        bound.start(testsupport::MinimumWaitMs);
        const int code = Rv7ExecMainWindow(*qApp, *form);
        bound.stop();
        if (code != 0)
            return false;
        form.reset();
        LogIn("SIM-SESSION-2", cmIMode);
        OpenDesktop();
        return form != nullptr && form->DesktopLoaded();
    }

    bool LoadSavedDesktop()
    {
        bool loaded = false;
        QTimer::singleShot(0, form.get(), [&] {
            form->RealTimeLoadLayout();
            loaded = true;
        });
        const bool done = WaitUntil([&] { return loaded; }, 20000);
        testsupport::Pump(50);
        return done;
    }
};

} // namespace

// A futures chain left on HSI's futures, another on HSI's February puts and
// an option chain left on HSI's February month come back on the same
// underlyer, kind, month and side, with the same rows, however the desk
// comes back; and their layout data names them.
TEST_P(DemoChains, TheChainsComeBackAsTheyWereLeft)
{
    apptest::StoreAppValue("AutoSave", QStringLiteral("Y"));
    OpenDesktop();

    // The futures chain opens on the first underlyer; the user picks HSI.
    TRv7PaneView *futures = Open("FutureEntry");
    ASSERT_NE(futures, nullptr);
    TfutureFr *chain = futures->FuturesChain();
    ASSERT_TRUE(WaitUntil([&] { return ComboEntries(chain->underlyerCombo()).contains("HSI"); }, 5000));
    ASSERT_TRUE(Pick(chain->underlyerCombo(), "HSI"));
    const QStringList hsiFutures{"HSIZ6", "HSIF7", "HSIG7", "HSIZ6/HSIF7"};
    ASSERT_TRUE(WaitUntil([&] { return Rows(chain->priceList()) == hsiFutures; }, 5000))
        << Rows(chain->priceList()).join(u',').toStdString();

    // A second one on HSI's options, February, puts.
    TRv7PaneView *options = Open("FutureEntry");
    ASSERT_NE(options, nullptr);
    TfutureFr *optionList = options->FuturesChain();
    ASSERT_TRUE(WaitUntil([&] { return ComboEntries(optionList->underlyerCombo()).contains("HSI"); }, 5000));
    ASSERT_TRUE(Pick(optionList->underlyerCombo(), "HSI"));
    optionList->kindButton(TfutureFr::kOptions)->click();
    ASSERT_TRUE(WaitUntil([&] { return ComboEntries(optionList->monthCombo()).contains("2027-02"); }, 5000));
    ASSERT_TRUE(Pick(optionList->monthCombo(), "2027-02"));
    ASSERT_TRUE(Pick(optionList->sideCombo(), "Put"));
    const QStringList februaryPuts{"HSI19800N7", "HSI20000N7", "HSI20200N7"};
    ASSERT_TRUE(WaitUntil([&] { return Rows(optionList->priceList()) == februaryPuts; }, 5000))
        << Rows(optionList->priceList()).join(u',').toStdString();

    // The option chain: HSI typed and Enter, then February.
    TRv7PaneView *optionChain = Open("Options");
    ASSERT_NE(optionChain, nullptr);
    TMultiPriceOptionsFrame *strikes = optionChain->OptionChain();
    strikes->symbolCombo()->setEditText(QStringLiteral("HSI"));
    emit strikes->symbolCombo()->lineEdit()->returnPressed();
    ASSERT_TRUE(WaitUntil([&] { return ComboEntries(strikes->monthCombo()).contains("2027-02"); }, 5000));
    ASSERT_TRUE(Pick(strikes->monthCombo(), "2027-02"));
    ASSERT_TRUE(WaitUntil([&] { return strikes->rowKeys().size() == 3; }, 5000));

    const QStringList left = Chains();
    ASSERT_EQ(left, (QStringList{"FutureEntry HSI 0 HSIZ6,HSIF7,HSIG7,HSIZ6/HSIF7",
                                 "FutureEntry HSI 1 2027-02 Put HSI19800N7,HSI20000N7,HSI20200N7",
                                 "Options HSI 2027-02 2027-02 19800.000,20000.000,20200.000"}));
    for (const TRv7PaneView *view : {futures, options})
        EXPECT_EQ(view->GetTitleCaption(), QStringLiteral("Futures Chain - HSI"));
    EXPECT_EQ(optionChain->GetTitleCaption(), QStringLiteral("Option Chain - HSI"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Chains.mlt"));
    platform::ScopedFileNameResponder chooser([&](platform::FileNameRequest &request) {
        request.fileName = file;
        return true;
    });
    switch (GetParam()) {
    case TDeskReturn::Restart:
        ASSERT_TRUE(ExitAndStartAgain());
        // A second login in one process reloads what the first one loaded
        // and says so; the chains ask nothing.
        boxes.clear();
        break;
    case TDeskReturn::Unlock:
        ASSERT_TRUE(LockAndUnlock());
        break;
    case TDeskReturn::LoadDesktop:
        form->RealTimeSaveLayout();
        ASSERT_TRUE(QFileInfo::exists(file));
        ASSERT_TRUE(LoadSavedDesktop());
        break;
    }
    EXPECT_TRUE(WaitUntil([&] { return Chains() == left; }, 10000))
        << "left:\n" << left.join(u'\n').toStdString() << "\nback:\n" << Chains().join(u'\n').toStdString();
    for (TFormChild *window : TFormChild::ScreenOrder()) {
        auto *view = qobject_cast<TRv7PaneView *>(window->View());
        if (view && (view->FuturesChain() || view->OptionChain())) {
            EXPECT_EQ(view->GetTitleCaption(), view->GetMenuCaption() + QStringLiteral(" - HSI"));
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desk, DemoChains,
                         ::testing::Values(TDeskReturn::Restart, TDeskReturn::Unlock, TDeskReturn::LoadDesktop),
                         [](const ::testing::TestParamInfo<TDeskReturn> &info) {
                             switch (info.param) {
                             case TDeskReturn::Restart:
                                 return std::string("Restart");
                             case TDeskReturn::Unlock:
                                 return std::string("Unlock");
                             case TDeskReturn::LoadDesktop:
                                 break;
                             }
                             return std::string("LoadDesktop");
                         });

// Right-click a row of the futures chain, "Show Price Depth" and "Show Order
// Depth": each opens in a window of its own as large as the same window of
// the Market menu, and the price depth shows every caption, price and
// quantity whole.
TEST_F(DemoSite, DepthWindowsOfTheFuturesChainAreReadable)
{
    OpenDesktop();
    TRv7PaneView *pane = OpenPane(form.get(), "FutureEntry", QString());
    ASSERT_NE(pane, nullptr);
    TfutureFr *chain = pane->FuturesChain();
    TmultiPriceFr *list = chain->priceList();
    ASSERT_EQ(list->getSymbol(0), QStringLiteral("HHIZ6"));
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    ASSERT_EQ(list->GetSelectedSymbol(), QStringLiteral("HHIZ6"));

    chain->priceDepthAction()->trigger();
    chain->orderDepthAction()->trigger();
    const QList<TpriceDepthFr *> priceWindows = pane->findChildren<TpriceDepthFr *>();
    const QList<TorderDepthFr *> orderWindows = pane->findChildren<TorderDepthFr *>();
    ASSERT_EQ(priceWindows.size(), 1);
    ASSERT_EQ(orderWindows.size(), 1);
    TpriceDepthFr *price = priceWindows.first();
    TorderDepthFr *order = orderWindows.first();
    EXPECT_TRUE(price->isWindow());
    EXPECT_TRUE(order->isWindow());
    EXPECT_EQ(price->symbol(), QStringLiteral("HHIZ6"));
    EXPECT_EQ(order->symbol(), QStringLiteral("HHIZ6"));
    EXPECT_GE(price->width(), TpriceDepthFr::ReadableSize().width());
    EXPECT_GE(price->height(), TpriceDepthFr::ReadableSize().height());
    EXPECT_GE(order->width(), TorderDepthFr::ReadableSize().width());
    EXPECT_GE(order->height(), TorderDepthFr::ReadableSize().height());

    const TsubItem *item = TsubMgr::last()->FindItem(QStringLiteral("HHIZ6"));
    ASSERT_NE(item, nullptr);
    const auto filled = [&] {
        int cells = 0;
        for (int row = 1; row < price->grid()->rowCount(); ++row)
            for (int col = 0; col < price->grid()->colCount(); ++col)
                cells += price->grid()->cells(col, row).trimmed().isEmpty() ? 0 : 1;
        return cells;
    };
    ASSERT_TRUE(WaitUntil([&] { return !item->getValue(1).isEmpty() && filled() >= 2; }, 5000));
    testsupport::Pump(200);
    const TStringAlignGrid *grid = price->grid();
    ExpectEveryPriceWhole(grid);
}

// A quote page's "Price Alert" on a row opens the alert setting on that
// row's symbol.
TEST_F(DemoSite, ThePriceAlertOfAQuotePageOpensTheAlertSetting)
{
    OpenDesktop();
    TFormChild *window = OpenView("Market Price");
    ASSERT_NE(window, nullptr);
    TmultiPriceFr *page = static_cast<TRV7MarketPriceFrm *>(window->View())->PageFrame(0);
    int row = -1;
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < page->getCount() && row < 0; ++i)
            if (page->getSymbol(i) == QLatin1String("00700"))
                row = i;
        return row >= 0;
    }, 5000));
    page->grid()->setCurrentIndex(page->grid()->model()->index(row, 0));
    ASSERT_EQ(page->GetSelectedSymbol(), QStringLiteral("00700"));
    page->preparePopup();
    QAction *entry = page->menuAction(TmultiPriceFr::miPriceAlert);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled());
    entry->trigger();
    TFormChild *alertWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alertWindow = WindowOf("Set Alert")) != nullptr; }, 5000));
    auto *alert = static_cast<TRv7SetAlertView *>(alertWindow->View());
    const auto chosen = [&] {
        const int index = alert->ProductBox()->currentIndex();
        return index >= 0 && index < alert->Products().size() ? alert->Products().at(index) : QString();
    };
    EXPECT_TRUE(WaitUntil([&] { return chosen() == QLatin1String("00700"); }, 5000)) << chosen().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// The master login MASTER: its Account Info shows a sub-account typed into
// its box as that account's own login shows it (name, user, balances), its
// order entry names the account, and its order book holds the
// sub-accounts' orders.
TEST_F(DemoSite, TheMasterSeesItsSubAccountsAsTheyThemselvesDo)
{
    LogIn("SIM-SESSION-1", cmIMode, QStringLiteral("MASTER"));
    GrantRightsOf("MASTER");
    OpenDesktop();
    TAccountModel *accounts = TAccountModel::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return accounts->Accounts.GetItem(QStringLiteral("SUB2")) != nullptr; }, 10000))
        << site.Transcript().toStdString();
    EXPECT_TRUE(TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin());

    TFormChild *window = OpenView("Account Info");
    ASSERT_NE(window, nullptr);
    auto *info = static_cast<TRv7AccountInfoFrm *>(window->View());
    const auto valueOf = [info](const char *caption) {
        for (int i = 0; i < info->RowCount(); ++i)
            if (info->CellText(i, 0) == QLatin1String(caption))
                return info->CellText(i, 1);
        return QStringLiteral("<no row>");
    };
    const brokersim::SimTradingServer *its = site.TradingServer("ITS");
    for (const char *code : {"SUB1", "SUB2"}) {
        SCOPED_TRACE(code);
        // What the account's own login shows: its name and user from its
        // details, its trading limit from its balances.
        const brokersim::SimAccount *own = its->Accounts.Find(code);
        ASSERT_NE(own, nullptr);
        const QList<QByteArray> pairs = own->balances.split('|');
        const double limit = pairs.value(pairs.indexOf("155") + 1).toDouble();
        const QString limitText = QLocale(QLocale::English).toString(limit, 'f', 2);
        // Typed and left, as the user does.
        info->AccountEdit()->setText(QLatin1String(code));
        info->AccountEdit()->DoExit();
        EXPECT_TRUE(WaitUntil([&] {
            return valueOf("Name") == QString::fromLatin1(own->name) && valueOf("TradeLimit") == limitText;
        }, 10000)) << valueOf("Name").toStdString() << " / " << valueOf("TradeLimit").toStdString() << " / "
                   << limitText.toStdString();
        EXPECT_EQ(valueOf("UserID"), QStringLiteral("MASTER"));
    }
    // The order entry names the sub-account it is given.
    TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QStringLiteral("QTXEntry"), QString());
    TFormChild *entryWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (entryWindow = WindowOf("QTXEntry")) != nullptr; }));
    auto *entry = qobject_cast<TRv7QTXEntryFrm *>(entryWindow->View());
    ASSERT_NE(entry, nullptr);
    entry->edtAcct->setText(QStringLiteral("SUB1"));
    entry->edtAcct->DoExit();
    const QLabel *name = entry->findChild<QLabel *>(QStringLiteral("lblAcctName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("SUB ACCOUNT ONE"));

    // The order book holds the sub-accounts' orders beside the master's own.
    TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QStringLiteral("Order Book"), QString());
    TFormChild *bookWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (bookWindow = WindowOf("Order Book")) != nullptr; }));
    auto *book = qobject_cast<TRv7OrderBookFrm *>(bookWindow->View());
    ASSERT_NE(book, nullptr);
    TOrderBookFlyTreeView *rows = book->Container()->CurrentView();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        const QString dump = rows->DumpRows();
        return dump.contains(QStringLiteral("SUB1")) && dump.contains(QStringLiteral("SUB2"))
               && dump.contains(QStringLiteral("MASTER"));
    }, 10000)) << rows->DumpRows().toStdString();
    // Every account box took the sub-accounts.
    EXPECT_FALSE(boxes.contains(QStringLiteral("Account Invalid."))) << boxes.join(u'|').toStdString();
}

// MASTER logs in: its sub-accounts' orders load with their sub-orders (SUB1's
// SIM000004, SUB2's SIM000005 with the trade of its part fill), and the log
// names nothing the store could not find: the server sends every order
// before its sub-order and every sub-order before its trades, though the
// master opens its exchanges' items before its sub-accounts' orders.
TEST_F(DemoSite, TheMastersLoginFindsTheOrderOfEverySubOrder)
{
    testsupport::LogCapture log;
    LogIn("SIM-SESSION-1", cmIMode, QStringLiteral("MASTER"));
    GrantRightsOf("MASTER");
    OpenDesktop();
    const auto loaded = [](const char *number, int trades) {
        const TtolvOrder *order = StoredOrder(QLatin1String(number));
        if (!order || !order->exchOrderList() || order->exchOrderList()->Count() != 1)
            return false;
        const TexchOrder *exchOrder = order->exchOrderList()->Item(0);
        const int held = exchOrder && exchOrder->tradeList() ? exchOrder->tradeList()->Count() : 0;
        return held == trades;
    };
    ASSERT_TRUE(WaitUntil([&] { return loaded("SIM000004", 0) && loaded("SIM000005", 1); }, 10000))
        << site.Transcript().toStdString();
    EXPECT_EQ(log.Count(QStringLiteral("Cannot find")), 0)
        << log.Matching(QStringLiteral("Cannot find")).join(u'\n').toStdString();
}

// MASTER's Position View on a sub-account typed into its box shows that
// account's positions as the trading server publishes them ("ACCTPOS_" +
// account, asked for when the account is chosen; they show at the
// portfolio list's next look, within five seconds): SUB1's long 00700,
// SUB2's short HSIZ6 and the short 00005 the site's script opened for it.
// A fill of the sub-account moves its row. The view is opened from the
// menu once the server has told the login's type (the box of a view made
// before that stays an account login's, closed).
TEST_F(DemoSite, TheMastersPositionViewShowsItsSubAccountsPositions)
{
    LogInAs("MASTER");
    OpenDesktop();
    TAccountModel *accounts = TAccountModel::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return accounts->Accounts.GetItem(QStringLiteral("SUB2")) != nullptr; }, 10000))
        << site.Transcript().toStdString();
    ASSERT_TRUE(TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin());
    const QList<TFormChild *> before = TFormChild::ScreenOrder();
    TRv7MainControl::GetInstance()->ExecuteFunction(form.get(), QStringLiteral("Position ViewEx"), QString());
    TFormChild *window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (TFormChild *each : TFormChild::ScreenOrder())
            if (!before.contains(each) && each->View()
                && each->View()->GetFrameName() == QLatin1String("Position ViewEx"))
                window = each;
        return window != nullptr;
    }));
    TRv7PositionMonFrm *monitor = static_cast<TRV7PositionFrm *>(window->View())->PosMon();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->AccountEdit()->isEnabled()) << "a master's box takes its sub-accounts";
    // Each side's row: key, side and quantity.
    const auto rows = [monitor] {
        QStringList out;
        for (int row = 0; row < monitor->DataRowCount(); ++row)
            out << monitor->RowKey(row) + u' ' + monitor->CellText(row, QStringLiteral("L/S")) + u' '
                       + monitor->CellText(row, QStringLiteral("Qty"));
        out.sort();
        return out;
    };
    const auto shows = [&](const QString &account, const QStringList &wanted) {
        monitor->AccountEdit()->setText(account);
        monitor->AccountEdit()->DoExit();
        return WaitUntil([&] { return monitor->CurrentAccount() == account && rows() == wanted; }, 10000);
    };
    EXPECT_TRUE(shows(QStringLiteral("SUB1"), {QStringLiteral("00700_L Long 500")})) << rows().join(u'|').toStdString();
    EXPECT_TRUE(shows(QStringLiteral("SUB2"), {QStringLiteral("00005_S Short 800"), QStringLiteral("HSIZ6_S Short 1")}))
        << rows().join(u'|').toStdString();
    // A closing sell of 200 of SUB1's 00700.
    const brokersim::SimResult filled =
        site.RunText("book add add|0|00700|10|SUB1|11|1|3|380.2|4|200|13|MASTER|20|SEHK|12|2|\nbook fill {order}\n");
    ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
    EXPECT_TRUE(shows(QStringLiteral("SUB1"), {QStringLiteral("00700_L Long 300")})) << rows().join(u'|').toStdString();
    EXPECT_FALSE(boxes.contains(QStringLiteral("Account Invalid."))) << boxes.join(u'|').toStdString();
}

namespace {

// One login's QTX Entry on one account: the quantity bound it shows for a
// buy of the symbol.
struct EntryBoundCase {
    const char *name;
    const char *login;
    const char *account;
    const char *symbol;
    const char *bound;
    // An account the login may switch the window to; none for a login tied
    // to its own.
    const char *other;
};

class DemoEntryBound : public DemoSite, public ::testing::WithParamInterface<EntryBoundCase>
{
};

} // namespace

// QTX Entry alone on an account (no Account Info or Position View shows it)
// reads the account's balances as that account's own login does, a
// master's window on a sub-account too, and shows what the account can buy
// at the margin the simulator charges its fills: the window holds the
// account in the shown-accounts list while it shows it, lets it go for the
// next account, and when it closes.
TEST_P(DemoEntryBound, TheOrderEntryAloneShowsTheAccountsBound)
{
    const EntryBoundCase &k = GetParam();
    const QString login = QLatin1String(k.login);
    const QString account = QLatin1String(k.account);
    LogIn("SIM-SESSION-1", cmIMode, login);
    GrantRightsOf(k.login);
    OpenDesktop();
    TAccountModel *accounts = TAccountModel::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return accounts->Accounts.GetItem(account) != nullptr; }, 10000))
        << site.Transcript().toStdString();
    // No other view shows an account.
    for (const char *frame : {"Account Info", "Position ViewEx"}) {
        for (int tries = 0; tries < 5; ++tries) {
            TFormChild *window = WindowOf(frame);
            if (!window)
                break;
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(WindowOf(frame), nullptr) << frame;
    }
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    constexpr int kShownAccounts = 10;

    TFormChild *window = OpenView("QTXEntry");
    ASSERT_NE(window, nullptr);
    const QPointer<TRv7QTXEntryFrm> entry = qobject_cast<TRv7QTXEntryFrm *>(window->View());
    ASSERT_NE(entry, nullptr);
    entry->SymbolEdit->SetSymbolText(QLatin1String(k.symbol));
    entry->SymbolEditExit();
    entry->edtAcct->setText(account);
    entry->edtAcct->DoExit();
    entry->findChild<QRadioButton *>("rbBuy")->click();
    const QLineEdit *bound = entry->findChild<QLineEdit *>("edtMaxOrderQty");
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return bound->text() == QLatin1String(k.bound); }, 10000))
        << bound->text().toStdString() << " / " << k.bound;
    EXPECT_TRUE(selection->IsInDataList(kShownAccounts, account));

    // Another account: the first one is let go, and held again on return.
    if (k.other) {
        const QString other = QLatin1String(k.other);
        entry->edtAcct->setText(other);
        entry->edtAcct->DoExit();
        EXPECT_TRUE(selection->IsInDataList(kShownAccounts, other));
        EXPECT_FALSE(selection->IsInDataList(kShownAccounts, account));
        entry->edtAcct->setText(account);
        entry->edtAcct->DoExit();
        EXPECT_TRUE(selection->IsInDataList(kShownAccounts, account));
        EXPECT_FALSE(selection->IsInDataList(kShownAccounts, other));
    }

    // Closed: nothing held any more.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitUntil([&] { return entry.isNull(); }, 5000));
    EXPECT_FALSE(selection->IsInDataList(kShownAccounts, account));
}

INSTANTIATE_TEST_SUITE_P(
    Logins, DemoEntryBound,
    // Worked by hand from the site's figures after its script's fills and
    // the feed's asks: n = trading limit / margin of one unit, truncated.
    ::testing::Values(
        // SUB1, in no margin group: 00700 at MRG_00700's DEFAULT 0.5, 380.40
        // x 0.5 x 1 = 190.20 a share; 60,000 / 190.20 = 315.46.
        EntryBoundCase{"SubAccountsOwnLogin", "SUB1", "SUB1", "00700", "<=315", nullptr},
        EntryBoundCase{"MasterOnSub1", "MASTER", "SUB1", "00700", "<=315", "SUB2"},
        // SUB2: 40,000 less the 14,592 its script's 800 00005 sold short at
        // 45.60 tie up (x 0.4) = 25,408; / 190.20 = 133.58.
        EntryBoundCase{"MasterOnSub2", "MASTER", "SUB2", "00700", "<=133", "SUB1"},
        // DEMO (group VIP), trading limit 1,225,094.50: HSIF7 "F", 120,000 a
        // lot: 10.2.
        EntryBoundCase{"DemoOnHSIF7", "DEMO", "DEMO", "HSIF7", "<=10", nullptr},
        // HSIZ6 at MRG_HSI's VIP 0.12: 20,014 x 0.12 x 50 = 120,084 a lot:
        // 10.2.
        EntryBoundCase{"DemoOnHSIZ6", "DEMO", "DEMO", "HSIZ6", "<=10", nullptr},
        // 00700 at MRG_00700's VIP 0.3: 380.40 x 0.3 = 114.12 a share:
        // 10,735.1.
        EntryBoundCase{"DemoOn00700", "DEMO", "DEMO", "00700", "<=10,735", nullptr},
        // 00005 "R" 0.4: 45.50 x 0.4 = 18.20 a share: 67,312.9.
        EntryBoundCase{"DemoOn00005", "DEMO", "DEMO", "00005", "<=67,312", nullptr}),
    [](const ::testing::TestParamInfo<EntryBoundCase> &info) { return std::string(info.param.name); });

// DEMO's position sides follow their prices: the portfolio list's
// recalculation ("PLUpdateInterval", every 5 s by default) reprints a
// position whose price moved, its Nominal and P/L with it; so again once
// the price feed is back after it was lost.
TEST_F(DemoSite, ThePositionViewFollowsThePricesAlsoAfterTheFeedCameBack)
{
    ASSERT_TRUE(site.RunText("tick PRCDDS 100\n").ok);
    OpenDesktop();
    TFormChild *window = WindowOf("Position ViewEx");
    ASSERT_NE(window, nullptr);
    TRv7PositionMonFrm *monitor = static_cast<TRV7PositionFrm *>(window->View())->PosMon();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return monitor->DataRowCount() >= 5 && monitor->WaitingItemCount() == 0; }, 10000));
    const auto cell = [monitor](const char *keyword) {
        for (int row = 0; row < monitor->DataRowCount(); ++row)
            if (monitor->RowKey(row) == QLatin1String("HSIZ6_L"))
                return monitor->CellText(row, QLatin1String(keyword));
        return QStringLiteral("<no row>");
    };
    // What each print of the grid puts on the screen for the long HSIZ6 side.
    QStringList printed;
    const auto figures = [&] { return cell("L_PRICE") + QStringLiteral(" / ") + cell("P/L"); };
    QObject::connect(monitor->Grid()->model(), &QAbstractItemModel::modelReset, monitor,
                     [&] { printed << figures(); });
    // Waits (bounded) for a print that shows both figures moved.
    const auto moves = [&] {
        const QString nominal = cell("L_PRICE");
        const QString pl = cell("P/L");
        const qsizetype from = printed.size();
        return WaitUntil([&] {
            for (qsizetype i = from; i < printed.size(); ++i)
                if (!printed[i].startsWith(nominal + QStringLiteral(" / ")) && !printed[i].endsWith(QStringLiteral(" / ") + pl))
                    return true;
            return false;
        }, 25000);
    };
    EXPECT_TRUE(moves()) << printed.join(u'|').toStdString();

    // The feed drops every connection; the program dials it again.
    testsupport::LineServer *feed = site.Service("PRCDDS");
    ASSERT_NE(feed, nullptr);
    const int accepted = feed->AcceptedCount();
    ASSERT_TRUE(site.RunText("drop PRCDDS\n").ok);
    ASSERT_TRUE(WaitUntil([&] { return feed->AcceptedCount() > accepted; }, 10000)) << "the feed is dialled again";
    EXPECT_TRUE(moves()) << printed.join(u'|').toStdString();
}

namespace {

// What fires while the desk is locked, the lock lasting longer than the
// message window's few seconds: a price alert, two broadcasts, an
// announcement and a risk warning, and an announcement over a broadcast
// that was showing when the lock came. While locked nothing of it shows;
// after the unlock the message window shows every text, in the order they
// came, for its whole time from the unlock.
enum class Fires { PriceAlert, Broadcasts, AnnouncementAndRisk, OverAShowingWindow };

struct UnderLockCase {
    const char *name;
    Fires fires;
    // The message window's text after the unlock; a price alert's
    // starts with it.
    const char *text;
    bool replyBar;
};

class DemoAlertUnderLock : public DemoDesk, public ::testing::WithParamInterface<UnderLockCase>
{
protected:
    void TearDown() override
    {
        DemoDesk::TearDown();
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        QFile::remove(TRV7PriceAlertModel::DefaultFileName());
    }
    // The broadcast, balance and announcement items are open before
    // anything is sent.
    bool ItemsOpen()
    {
        return WaitUntil([&] {
            bool broadcast = false, balance = false, announcement = false;
            for (const QByteArray &line : site.Service("ITS")->Lines()) {
                broadcast = broadcast || line.contains("DDS|open|broadcast|broadcast|mode|both|");
                balance = balance || line.contains("DDS|open|ACCT_DEMO|");
            }
            for (const QByteArray &line : site.Service("PRCDDS")->Lines())
                announcement = announcement || line.contains("|Announcement|");
            return broadcast && balance && announcement;
        });
    }
    static TRv7BroadCastMsgRev *Message() { return dynamic_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing()); }
};

const char kHi[] = "send ITS image|broadcast|0|B1|10|***|13||25|#72#105|74|ADMIN|\n";
const char kBye[] = "send ITS image|broadcast|0|B2|10|***|13||25|#66#121#101|74|ADMIN|\n";
const char kAnnouncement[] = "send PRCDDS image|Announcement|10|***|13|***|25|Market#31closes early|\n";
const char kRisk[] = "send ITS update|ACCT_DEMO|10|DEMO|604|12000|606|9000|3320|1.1|3321|1.2|\n";

} // namespace

TEST_P(DemoAlertUnderLock, ShowsAfterTheUnlockForItsWholeTime)
{
    const UnderLockCase &c = GetParam();
    TRV7PriceAlertModel *model = nullptr;
    if (c.fires == Fires::PriceAlert) {
        // DEMO's alert on 00700 (docs/views.md), with a popup.
        TRv7ApplicationProfile::GetInstance()->CustomView = true;
        QFile out(TRV7PriceAlertModel::DefaultFileName());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("1=Symbol=00700,AbovePrice=381,Side=1,Action=PopUpMsg,IsCheckAbvPrc=-1,Type=Price\r\n");
    }
    OpenDesktop();
    ASSERT_TRUE(ItemsOpen()) << site.Service("ITS")->Lines().join('\n').toStdString();
    // Sent one by one while locked, each once the program has it (the
    // feeds' lines may cross otherwise): the line, and the end of its text.
    QList<std::pair<QByteArray, QString>> underLock;
    switch (c.fires) {
    case Fires::PriceAlert:
        model = TRV7PriceAlertModel::Existing();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->AlertCount(), 1);
        // The alert engine, as Tools > Alert setting makes it.
        ASSERT_NE(TRV7PriceAlertControl::GetInstance(), nullptr);
        model->HandleRunAllAlert();
        ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("00700"); }));
        underLock = {{"item PRCDDS 00700 1|381.2|2|381.4|\n", QString()}};
        break;
    case Fires::Broadcasts:
        underLock = {{kHi, QStringLiteral("Hi")}, {kBye, QStringLiteral("Bye")}};
        break;
    case Fires::AnnouncementAndRisk:
        underLock = {{kAnnouncement, QStringLiteral("closes early")}, {kRisk, QStringLiteral("is 110%")}};
        break;
    case Fires::OverAShowingWindow:
        ASSERT_TRUE(site.RunText(kHi).ok);
        ASSERT_TRUE(WaitUntil([&] { return Message() && Message()->isVisible(); }));
        underLock = {{kAnnouncement, QStringLiteral("closes early")}};
        break;
    }

    testsupport::LogCapture log;
    enum class Phase { Locking, Arriving, TimeRunsOut, Unlocked, Done } phase = Phase::Locking;
    QStringList shownWhileLocked;
    QElapsedTimer since;
    QElapsedTimer sinceUnlock;
    QString text, lastShown;
    bool visible = false, replyBar = false, counting = false;
    qint64 remaining = -1, seenAfterMs = -1;
    qsizetype sent = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TRv7UILock *lock = form->UILock();
        TUnlockForm *dialog = lock->UnlockForm();
        switch (phase) {
        case Phase::Locking:
            if (!dialog || !dialog->isVisible())
                return;
            since.start();
            phase = Phase::Arriving;
            return;
        case Phase::Arriving: {
            // Arrived: kept for the unlock, or put into the hidden window.
            TRv7BroadCastMsgRev *message = Message();
            const auto arrived = [&](int step) {
                if (model)
                    return model->TriggerCount() >= 1;
                const QString &end = underLock[step].second;
                return log.Count(QStringLiteral("Message waits for the unlock")) > step
                       || (message && message->MsgText.endsWith(end) && message->MsgText.count(end) == 1);
            };
            if (sent > 0 && !arrived(sent - 1) && since.elapsed() < testsupport::MinimumWaitMs)
                return;
            if (sent < underLock.size()) {
                EXPECT_TRUE(site.RunText(underLock[sent++].first).ok);
                since.start();
                return;
            }
            // The lock lasts longer than the window's time: whatever counts
            // down meanwhile runs out now.
            if (message && message->CloseTimer().isActive())
                message->CloseTimer().start(1);
            since.start();
            phase = Phase::TimeRunsOut;
            return;
        }
        case Phase::TimeRunsOut:
            for (const QString &what : DeskShown(dialog, form.get()))
                if (!shownWhileLocked.contains(what))
                    shownWhileLocked << what;
            if (since.elapsed() < 300)
                return;
            sinceUnlock.start();
            phase = Phase::Unlocked;
            Unlock(*dialog);
            return;
        case Phase::Unlocked: {
            TRv7BroadCastMsgRev *message = Message();
            if (message && message->isVisible())
                lastShown = message->MsgText;
            const bool all = message && message->isVisible()
                             && (model ? message->MsgText.startsWith(QLatin1String(c.text))
                                       : message->MsgText == QLatin1String(c.text));
            if (!all && sinceUnlock.elapsed() < testsupport::MinimumWaitMs)
                return;
            seenAfterMs = sinceUnlock.elapsed();
            if (message) {
                text = message->MsgText;
                visible = message->isVisible();
                replyBar = message->ReplyBarVisible();
                counting = message->CloseTimer().isActive();
                remaining = message->CloseTimer().remainingTime();
            }
            phase = Phase::Done;
            watch.stop();
            form->ActionExitExecute();
            return;
        }
        case Phase::Done:
            return;
        }
    });
    watch.start(5);
    const int code = RunProgram([this] { PressTheLockKey(); });
    watch.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shownWhileLocked.isEmpty()) << shownWhileLocked.join(u'\n').toStdString();
    EXPECT_TRUE(visible) << "no message window after the unlock; the last shown: " << lastShown.toStdString();
    if (model) {
        EXPECT_TRUE(text.startsWith(QLatin1String(c.text))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Bid:381.2"))) << text.toStdString();
    } else {
        EXPECT_EQ(text, QLatin1String(c.text));
    }
    EXPECT_EQ(replyBar, c.replyBar);
    // Counting down from its showing after the unlock, not from the firing.
    EXPECT_TRUE(counting);
    EXPECT_GE(remaining + seenAfterMs, TRv7BroadCastMsgRev::kCloseInterval - 300)
        << remaining << " ms left " << seenAfterMs << " ms after the unlock";
}

INSTANTIATE_TEST_SUITE_P(
    Locked, DemoAlertUnderLock,
    ::testing::Values(
        UnderLockCase{"PriceAlert", Fires::PriceAlert, "[Price Alert 1]", false},
        // The second broadcast came over a showing window, and offers its
        // reply, as without the lock.
        UnderLockCase{"Broadcasts", Fires::Broadcasts, "Hi\r\n\r\nBye", true},
        UnderLockCase{"AnnouncementAndRisk", Fires::AnnouncementAndRisk,
                      "[Announcement]\r\nMarket|closes early\r\n\r\n[Account Risk]\r\nYour risk ratio reach/cross 120%, "
                      "current risk ratio is 110%",
                      true},
        UnderLockCase{"OverAShowingWindow", Fires::OverAShowingWindow,
                      "Hi\r\n\r\n[Announcement]\r\nMarket|closes early", false}),
    [](const ::testing::TestParamInfo<UnderLockCase> &info) { return std::string(info.param.name); });

namespace {

// The lock key in the first second keeps the desktop back; the unlock
// brings it, and the lock key is pressed again (the keyboard map's key, sent
// where a key press goes) at once or within 0.1 s of the unlock, while the
// desk is coming back or the held-back desktop loads: it locks again, and
// the next unlock brings the whole installed desktop.
struct KeyAfterUnlockCase {
    const char *name;
    // -1: while the right password is being checked (its digest takes a
    // while, and the keys pressed meanwhile wait for the dialog).
    int afterMs;
};

class DemoLockKeyAfterUnlock : public DemoDesk, public ::testing::WithParamInterface<KeyAfterUnlockCase>
{
protected:
    // The keyboard map's "Lock UI" key, pressed as a user presses it: to
    // the widget with the focus (the main window when none shows).
    void PressTheMappedLockKey()
    {
        QWidget *target = QApplication::focusWidget();
        if (!target || !target->isVisible())
            target = form.get();
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_L, Qt::ControlModifier));
    }
};

} // namespace

TEST_P(DemoLockKeyAfterUnlock, LocksAgain)
{
    const KeyAfterUnlockCase &c = GetParam();
    apptest::StoreAppValue("LoadDesktopInterval", QStringLiteral("1000"));
    NetworkSockets();
    AnswerBoxes();
    form = std::make_unique<TFormMain>();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    form->keyManualLockUI->SetShortCut(platform::KeyCombinationToShortCut(QKeyCombination(Qt::CTRL, Qt::Key_L)));
    TRv7UILock *lock = form->UILock();
    ASSERT_NE(lock, nullptr);
    enum class Phase { First, Again, Done } phase = Phase::First;
    bool lockedAgain = false;
    bool loadedBeforeTheFirstUnlock = true;
    QElapsedTimer sinceUnlock;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TUnlockForm *dialog = lock->UnlockForm();
        const bool asking = dialog && dialog->isVisible();
        switch (phase) {
        case Phase::First: {
            // Unlocked once the desktop's time has come under the lock.
            const QTimer *desktopTimer = form->DesktopTimer();
            if (!asking || !desktopTimer || desktopTimer->isActive())
                return;
            loadedBeforeTheFirstUnlock = form->DesktopLoaded();
            phase = Phase::Again;
            sinceUnlock.start();
            if (c.afterMs < 0) {
                dialog->CheckPassword = [this, dialog, check = dialog->CheckPassword](const QString &typed) {
                    PressTheMappedLockKey();
                    // Once: the original check back (this closure goes with it).
                    const TUnlockForm::PasswordCheck original = check;
                    TUnlockForm *const form = dialog;
                    form->CheckPassword = original;
                    return original(typed);
                };
                Unlock(*dialog);
                return;
            }
            Unlock(*dialog);
            if (c.afterMs == 0)
                PressTheMappedLockKey();
            else
                QTimer::singleShot(c.afterMs, form.get(), [this] { PressTheMappedLockKey(); });
            return;
        }
        case Phase::Again:
            if (asking) {
                lockedAgain = true;
                phase = Phase::Done;
                Unlock(*dialog);
                return;
            }
            // Lost: no lock came.
            if (sinceUnlock.elapsed() > testsupport::MinimumWaitMs / 2) {
                phase = Phase::Done;
                form->ActionExitExecute();
            }
            return;
        case Phase::Done:
            return;
        }
    });
    watch.start(5);
    QStringList frames;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!lockedAgain || lock->Locked() || !form->DesktopLoaded())
            return;
        user.stop();
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (window->View() && window->HostWindow()->isVisible())
                frames << window->View()->GetFrameName();
        frames.sort();
        form->ActionExitExecute();
    });
    user.start(5);
    // Pressed before the program's loop runs: the first thing it takes,
    // before the desktop's time (already past on a busy machine) is seen.
    PressTheMappedLockKey();
    const int code = RunProgram([] {});
    watch.stop();
    user.stop();

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(loadedBeforeTheFirstUnlock) << "the desktop was not held back";
    EXPECT_TRUE(lockedAgain) << "the lock key " << c.afterMs << " ms after the unlock was lost";
    EXPECT_EQ(frames, (QStringList{QStringLiteral("Account Info"), QStringLiteral("Position ViewEx"),
                                   QStringLiteral("svrStateWindow")}));
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Unlocked, DemoLockKeyAfterUnlock,
    ::testing::Values(KeyAfterUnlockCase{"WhileThePasswordIsChecked", -1}, KeyAfterUnlockCase{"AtOnce", 0},
                      KeyAfterUnlockCase{"After20ms", 20},
                      KeyAfterUnlockCase{"After60ms", 60}, KeyAfterUnlockCase{"After100ms", 100}),
    [](const ::testing::TestParamInfo<KeyAfterUnlockCase> &info) { return std::string(info.param.name); });
