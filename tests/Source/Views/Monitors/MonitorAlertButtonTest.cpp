// The fund monitors' "Alert" button: the dialog opens from the monitor's
// own file, Apply colours the deciding cell of each row by its level and
// writes the file; position monitors have no button.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "Source/Views/Account/TRv7MonitorAlert.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace monitortest;

namespace {

// Initialising this variable registers the environment before main runs the tests. GoogleTest
// takes ownership of the object, so nothing here deletes it.
const auto *kMonitorAlertButtonWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

} // namespace

TEST_F(MonitorTest, AlertAppliesLevelsThatColourTheDecidingCell)
{
    QTemporaryDir docs;
    ASSERT_TRUE(docs.isValid());
    // The document path lives in a process-wide singleton, so it is kept here and put back after
    // the dialog has run.
    const QString saved = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    TUserConfigMgr::GetInstance()->SetUserDocumentPath(docs.path());
    const QString file = TMonitorAlertFile::UserFileName(false);
    {
        // The inner block closes the file, and so flushes it, before the monitor gets to read it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=0,FirstLvlValue=3000,"
                  "SecondLvlValue=2000,ThirdLvlValue=1000,FirstLvlEnable=1,SecondLvlEnable=1,ThirdLvlEnable=1\r\n");
    }
    AddClients(1, 20);
    // Replaces the spread values AddClients gave the simulator with a plain ladder in the account
    // model, where client i has i * 200.
    for (int i = 1; i <= 20; ++i)
        site->accounts.GetAccountInfo(Client(i))->Amount19 = i * 200; // net equity 200 ... 4000
    MakeFrame();
    Click("BtnOK");

    // Context object for both timers: once it is destroyed at the end of the test, a timer still
    // waiting is dropped and cannot close a window of a later test.
    QObject guard;
    // Queued before the click, because a modal dialog runs its own event loop and the press on
    // Apply has to happen inside it.
    QTimer::singleShot(0, &guard, [] {
        QWidget *window = QApplication::activeModalWidget();
        if (auto *dialog = window ? window->findChild<TRv7MonitorAlert *>() : nullptr)
            dialog->Button("btnApply")->click();
    });
    // Fallback: a modal window still open after two seconds is closed, so the test fails on its
    // checks and does not hang.
    QTimer::singleShot(2000, &guard, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    Click("BtnAlert");
    TUserConfigMgr::GetInstance()->SetUserDocumentPath(saved);

    ASSERT_EQ(frame->Alerts().Conditions().Count(), 1);
    TMonitorGridModel *rows = frame->GridModel();
    const int equity = rows->ColumnOf(1503), bod = rows->ColumnOf(185);
    const auto colour = [&](int row, int column) { return rows->index(row, column).data(Qt::BackgroundRole); };
    // Rows top to bottom are C0001 ... C0020.
    const struct {
        int client;
        bool coloured;
    } cases[] = {{1, true}, {5, true}, {10, true}, {14, true}, {15, false}, {20, false}};
    // The edge lies between clients 14 and 15: 14 * 200 = 2800 is under the first level of 3000,
    // while 15 * 200 = 3000 equals it and stays uncoloured.
    for (const auto &c : cases) {
        EXPECT_EQ(colour(c.client - 1, equity).isValid(), c.coloured) << c.client;
        EXPECT_FALSE(colour(c.client - 1, bod).isValid()) << "only the deciding column";
    }
    // Client 1 with 200 is under all three levels. Client 10 with 2000 only equals the second
    // level, so just the first applies.
    EXPECT_NE(colour(0, equity), colour(9, equity)) << "level 3 and level 1";
}
