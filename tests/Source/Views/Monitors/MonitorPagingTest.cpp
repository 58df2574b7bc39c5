// Paging of the client fund monitor against the simulated trading server:
// the page count, the buttons and the page box, the page taken when the
// first accounts arrive, and that later arrivals leave the page alone.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include <QTest>

using namespace monitortest;

namespace {

const auto *kWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

} // namespace

// Pages hold 20 rows, so 5000 / 20 = 250, and page p runs from client (p - 1) * 20 + 1 to p * 20.
// Page 250 therefore starts at 4981.
TEST_F(MonitorTest, FiveThousandClientsMakeTwoHundredFiftyPages)
{
    AddClients(1, 5000);
    MakeFrame();
    Click("BtnOK");
    EXPECT_EQ(PageText(), "1");
    EXPECT_EQ(TotalText(), "/250");
    EXPECT_EQ(Rows(), Range(1, 20));

    Click("btnEnd");
    EXPECT_EQ(PageText(), "250");
    EXPECT_EQ(Rows(), Range(4981, 5000));
    Click("BtnPrev");
    EXPECT_EQ(Rows(), Range(4961, 4980));
    Click("BtnFirst");
    EXPECT_EQ(Rows(), Range(1, 20));
    Click("btnNext");
    EXPECT_EQ(PageText(), "2");
    EXPECT_EQ(Rows(), Range(21, 40));
}

// With no accounts the monitor shows page 0 of 0 but remembers the wish for page 1, which the
// first tick after the arrivals fulfils.
TEST_F(MonitorTest, NoAccountsYetThenPageOneWhenTheFirstArrive)
{
    MakeFrame();
    Click("BtnOK");
    EXPECT_EQ(PageText(), "0");
    EXPECT_EQ(TotalText(), "/0");
    EXPECT_EQ(frame->PendingPage(), 1);

    // Announcing passes each account to the monitor model as a new arrival. The refresh tick is
    // then called by hand, so the test does not depend on the real timer.
    AddClients(1, 3, true);
    frame->RefreshTimerTimer();
    EXPECT_EQ(PageText(), "1");
    EXPECT_EQ(TotalText(), "/1");
    EXPECT_EQ(Rows(), Range(1, 3));
}

TEST_F(MonitorTest, LaterArrivalsKeepThePageAndOnlyCountPages)
{
    // The page asked for before any existed is taken once: moving on to
    // page 3 must hold however many accounts arrive afterwards.
    MakeFrame();
    Click("BtnOK");
    AddClients(1, 10, true);
    frame->RefreshTimerTimer();
    AddClients(11, 70, true);
    frame->RefreshTimerTimer();
    // 70 accounts fill three pages of 20 and leave 10 for a fourth.
    EXPECT_EQ(TotalText(), "/4");
    static_cast<QLineEdit *>(frame->Part("eCurrentPage"))->setText("3");
    Click("BtnGo");
    ASSERT_EQ(frame->CurrentPage(), 3);

    // 95 accounts need a fifth page, but page 3 is already full and must still show clients 41 to
    // 60.
    AddClients(71, 95, true);
    frame->RefreshTimerTimer();
    EXPECT_EQ(frame->CurrentPage(), 3);
    EXPECT_EQ(PageText(), "3");
    EXPECT_EQ(TotalText(), "/5");
    EXPECT_EQ(Rows(), Range(41, 60));
}

TEST_F(MonitorTest, GoMovesOnlyToAnotherPageInRange)
{
    AddClients(1, 5000);
    MakeFrame();
    Click("BtnOK");
    auto *box = static_cast<QLineEdit *>(frame->Part("eCurrentPage"));
    box->setText("3");
    Click("BtnGo");
    ASSERT_EQ(frame->CurrentPage(), 3);

    // Covers one below the range, one above it, the current page itself and an empty box, by
    // button or by Enter. In each case the page stays and the box goes back to 3.
    const struct {
        const char *typed;
        bool enter;
    } cases[] = {{"0", false}, {"251", false}, {"3", false}, {"0", true}, {"251", true}, {"", false}};
    for (const auto &c : cases) {
        box->setText(c.typed);
        if (c.enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            Click("BtnGo");
        EXPECT_EQ(frame->CurrentPage(), 3) << c.typed;
        EXPECT_EQ(box->text(), "3") << c.typed;
        EXPECT_EQ(Rows(), Range(41, 60)) << c.typed;
    }

    // Letters cannot be typed; Tab and Enter go.
    box->clear();
    // The letters are refused key by key, so only the 7 gets through. Typing is needed here
    // because setText would not go through the keyboard.
    QTest::keyClicks(box, "a7b");
    EXPECT_EQ(box->text(), "7");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(frame->CurrentPage(), 7);
    box->setText("9");
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(frame->CurrentPage(), 9);
    EXPECT_EQ(Rows(), Range(161, 180));
}

TEST_F(MonitorTest, RepaintWaitsForTheTickOrTheMouse)
{
    AddClients(1, 40);
    MakeFrame();
    Click("BtnOK");
    int told = 0;
    QObject::connect(frame->GridModel(), &QAbstractItemModel::dataChanged, frame.get(), [&] { ++told; });
    // 100 updates reach only the 20 rows of page 1, and a row marked again still counts once, so
    // 20 are dirty and no repaint has been announced.
    for (int n = 0; n < 5; ++n)
        for (int i = 1; i <= 20; ++i)
            Model()->AccountUpdate(site->accounts.GetAccountInfo(Client(i)));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(frame->GridModel()->DirtyCount(), 20);
    // An account off the page marks nothing.
    Model()->AccountUpdate(site->accounts.GetAccountInfo(Client(30)));
    EXPECT_EQ(frame->GridModel()->DirtyCount(), 20);
    // One tick announces all the marked rows in a single dataChanged.
    frame->RefreshTimerTimer();
    EXPECT_EQ(told, 1);

    Model()->AccountUpdate(site->accounts.GetAccountInfo(Client(2)));
    EXPECT_EQ(told, 1);
    frame->show();
    // No tick runs between the update of client 2 and this check, so the second signal comes from
    // the mouse moving over the grid.
    QTest::mouseMove(frame->Grid()->viewport(), QPoint(5, 5));
    EXPECT_EQ(told, 2);
}
