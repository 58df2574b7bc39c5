// The network test window: delay classes and colours, the fastest row
// kept selected, the rows that are never pinged or never answer, the
// choice handed back on Submit, and no result reaching a closed window.
#include "Source/Links/ICMPThread.h"
#include "Source/Links/Tping.h"
#include "Source/Views/User/TNetworkTest.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Echoes that answer only when the test opens the gate.
struct Gate
{
    // Guards open and waiting, which the test thread and the ping threads both touch; opened is
    // waited on with this same mutex.
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    // Counts echoes that have entered, and only ever goes up. While the gate is shut it equals the
    // number of ping threads held inside Echo.
    int waiting = 0;
    // The gate stays open once opened, so echoes that start later pass straight through instead of
    // waiting.
    void Open()
    {
        std::lock_guard<std::mutex> l(lock);
        open = true;
        opened.notify_all();
    }
    int Waiting()
    {
        std::lock_guard<std::mutex> l(lock);
        return waiting;
    }
};

// Blocks the calling ping thread until the gate opens, then gives the fixed answer: a delay in
// milliseconds, or -1 for a failed echo. It keeps only a reference, so the gate must outlive every
// thread still inside Echo.
class GatedEcho : public platform::EchoMethod
{
public:
    GatedEcho(Gate &gate, int answer) : m_gate(gate), m_answer(answer) {}
    int Echo(std::uint32_t, std::uint16_t, int) override
    {
        std::unique_lock<std::mutex> l(m_gate.lock);
        // Counted under the lock before waiting, so a test that sees the count knows the thread
        // has reached its echo. The wait then releases the lock, which lets Waiting and Open in.
        ++m_gate.waiting;
        // The predicate covers both a spurious wakeup and a gate opened before this echo arrived.
        m_gate.opened.wait(l, [this] { return m_gate.open; });
        return m_answer;
    }

private:
    Gate &m_gate;
    int m_answer;
};

// Targets as the login window builds them.
struct Targets
{
    TPingInfoList list;
    // The list takes ownership of the entry; the returned pointer lets a test read the running
    // figures the window writes into it. An empty host makes a row that is never pinged.
    TPingInfo *Add(const QString &region, const QString &server, const QString &host, int count = 1, int port = 0)
    {
        auto info = std::make_unique<TPingInfo>();
        info->Key = region + u',' + server;
        info->Region = region;
        info->Server = server;
        info->Host = host;
        info->PingCount = count;
        info->Port = port;
        info->TimeOut = QStringLiteral("2000");
        // Copied before the call, because passing info->Key beside std::move(info) would leave the
        // order of reading and moving open.
        const QString key = info->Key;
        return list.Add(key, std::move(info));
    }
};

// Every echo waits on a gate that stays shut, so the window's own pings
// never interfere with the results a test feeds it.
class NetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tping::SetEchoFactory([this] { return std::make_unique<GatedEcho>(gate, -1); });
    }
    void TearDown() override
    {
        // The gate has to open first, or the threads would stay blocked and WaitForAll would run
        // into its limit. The test's window and targets are already destroyed here, while the gate
        // is a fixture member and must last until no thread is alive.
        gate.Open();
        EXPECT_TRUE(ICMPThread::WaitForAll(30000));
        Tping::SetEchoFactory({});
        EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    }
    Gate gate;
};

QString Cell(TNetworkTest &w, int row, int column)
{
    return w.Model()->index(row, column).data().toString();
}

} // namespace

TEST(DelayClass, ByAverage)
{
    // The limits belong to the slower class: 49 is still "< 50" but 50 is "< 200", and 199 is "<
    // 200" but 200 is "> 200". Colours keep red in the lowest byte, so 65535 is red plus green,
    // yellow, and 255 is pure red.
    const struct {
        int ms;
        const char *text;
        platform::TColor color;
    } cases[] = {{0, "< 50", 32768},    {49, "< 50", 32768},   {50, "< 200", 65535},
                 {199, "< 200", 65535}, {200, "> 200", 255},   {5000, "> 200", 255}};
    for (const auto &c : cases) {
        const TDelayClass d = DelayClassOf(c.ms);
        EXPECT_EQ(d.Text, QString::fromLatin1(c.text)) << c.ms;
        EXPECT_EQ(d.Color, c.color) << c.ms;
    }
}

TEST_F(NetworkTest, RowsStartPingingOrNull)
{
    Targets t;
    t.Add("HK", "HK1", "127.0.0.1");
    t.Add("HK", "HK2", QString());
    TNetworkTest w(nullptr, t.list.List());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Network Test"));
    EXPECT_EQ(w.size(), QSize(466, 221));
    ASSERT_EQ(w.Model()->rowCount(), 2);
    EXPECT_EQ(w.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Network Delay(ms)"));
    EXPECT_EQ(Cell(w, 0, 0), QStringLiteral("HK"));
    EXPECT_EQ(Cell(w, 0, 1), QStringLiteral("HK1"));
    EXPECT_EQ(Cell(w, 0, 2), QStringLiteral("..."));
    EXPECT_EQ(Cell(w, 1, 2), QStringLiteral("NULL"));
    // Only the row with a host gets a thread; the one showing NULL starts none.
    EXPECT_EQ(w.Threads.size(), 1);
    EXPECT_EQ(w.CurrentRow(), -1);
}

// Echoes of 40, 60 and 100 ms: averages 40, 50 and 66.
TEST_F(NetworkTest, TheClassFollowsTheAverage)
{
    // Declared before the window so that it is destroyed after it; the window works on these
    // entries without owning them.
    Targets t;
    TPingInfo *a = t.Add("HK", "HK1", "127.0.0.1", 3);
    TNetworkTest w(nullptr, t.list.List());
    const struct {
        int echo;
        int average;
        const char *text;
    } steps[] = {{40, 40, "< 50"}, {60, 50, "< 200"}, {100, 66, "< 200"}};
    // The class comes from the average and not from the last echo. The average is a whole-number
    // division: 200 / 3 gives 66, and (40 + 60) / 2 gives exactly 50, which already falls in the
    // middle class.
    for (const auto &s : steps) {
        w.UpdateNetworkGrid(a->Key, s.echo);
        EXPECT_EQ(a->Average, s.average);
        EXPECT_EQ(Cell(w, 0, 2), QString::fromLatin1(s.text));
    }
    EXPECT_EQ(a->Replies, 3);
    EXPECT_EQ(a->Total, 200);
    EXPECT_EQ(w.Model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    // A fourth result is still counted although the row asked for three pings.
    w.UpdateNetworkGrid(a->Key, 900); // 1100 / 4 = 275
    EXPECT_EQ(Cell(w, 0, 2), QStringLiteral("> 200"));
    EXPECT_EQ(w.Model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(NetworkTest, FailedEchoes)
{
    Targets t;
    TPingInfo *a = t.Add("A", "A1", "127.0.0.1", 2);
    TPingInfo *b = t.Add("B", "B1", "127.0.0.1", 2);
    TNetworkTest w(nullptr, t.list.List());
    w.UpdateNetworkGrid(a->Key, -1);
    w.UpdateNetworkGrid(a->Key, -1);
    // With both of its two pings failed and no reply, the row reads N/A and has no colour at all.
    EXPECT_EQ(Cell(w, 0, 2), QStringLiteral("N/A"));
    EXPECT_FALSE(w.Model()->DelayColor(0).has_value());
    // A success after a failure shows its class; a failure after a success
    // changes nothing.
    w.UpdateNetworkGrid(b->Key, -1);
    w.UpdateNetworkGrid(b->Key, 250);
    EXPECT_EQ(Cell(w, 1, 2), QStringLiteral("> 200"));
    EXPECT_EQ(w.Model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    w.UpdateNetworkGrid(b->Key, -1);
    EXPECT_EQ(Cell(w, 1, 2), QStringLiteral("> 200"));
    // Failures are left out of Replies, so the average stays 250 / 1 and is not pulled down by
    // them.
    EXPECT_EQ(b->Replies, 1);
    // Unknown tags are ignored.
    w.UpdateNetworkGrid(QStringLiteral("C,C1"), 10);
    // The unknown tag carried 10 ms, which would have beaten B's 250 had it been taken for a row.
    EXPECT_EQ(w.Best, b);
}

// The fastest row is selected as results come in; equal averages keep the
// earlier best.
TEST_F(NetworkTest, TheBestRowIsSelected)
{
    Targets t;
    TPingInfo *a = t.Add("A", "A1", "127.0.0.1");
    TPingInfo *b = t.Add("B", "B1", "127.0.0.1");
    TPingInfo *c = t.Add("C", "C1", "127.0.0.1");
    TNetworkTest w(nullptr, t.list.List());
    w.UpdateNetworkGrid(b->Key, 30);
    EXPECT_EQ(w.Best, b);
    EXPECT_EQ(w.CurrentRow(), 1);
    // A tie at 30 ms: A stands higher in the grid, yet B stays selected because it got there
    // first.
    w.UpdateNetworkGrid(a->Key, 30);
    EXPECT_EQ(w.Best, b);
    EXPECT_EQ(w.SelectedKey, QStringLiteral("B,B1"));
    EXPECT_EQ(w.SelectedRegion, QStringLiteral("B"));
    EXPECT_EQ(w.SelectedServer, QStringLiteral("B1"));
    w.UpdateNetworkGrid(c->Key, 12);
    EXPECT_EQ(w.Best, c);
    EXPECT_EQ(w.CurrentRow(), 2);
    EXPECT_EQ(w.SelectedKey, QStringLiteral("C,C1"));
}

TEST_F(NetworkTest, SubmitHandsBackTheSelectedRow)
{
    Targets t;
    t.Add("A", "A1", "127.0.0.1");
    t.Add("B", "B1", QString());
    const struct {
        int row;
        const char *region, *server, *key;
    } cases[] = {{-1, "", "", ""}, {1, "B", "B1", "B,B1"}, {0, "A", "A1", "A,A1"}};
    // Each case opens a fresh window on the same list. With no row selected Submit still accepts
    // and hands back empty strings, and a row without a host can be chosen like the others. The
    // server callback runs before the key callback.
    for (const auto &c : cases) {
        TNetworkTest w(nullptr, t.list.List());
        QStringList calls;
        w.OnSelectServer = [&](const QString &r, const QString &s) { calls << "server:" + r + "/" + s; };
        w.OnSelectKey = [&](const QString &k) { calls << "key:" + k; };
        if (c.row >= 0)
            w.findChild<QTableView *>(QStringLiteral("NetworkGrid"))->setCurrentIndex(w.Model()->index(c.row, 0));
        w.findChild<QPushButton *>(QStringLiteral("btnSubmit"))->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(calls, QStringList({QStringLiteral("server:%1/%2").arg(c.region, c.server),
                                      QStringLiteral("key:%1").arg(c.key)}));
    }
    TNetworkTest w(nullptr, t.list.List());
    int calls = 0;
    w.OnSelectKey = [&](const QString &) { ++calls; };
    w.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(calls, 0);
}

// Pings answer after the window closed, and after it is gone: nothing
// reaches it and the threads end on their own.
TEST(NetworkTestLate, ResultsAfterCloseReachNothing)
{
    // This gate answers 20, a success, so a result that slipped through would show as "< 50" and
    // raise Replies.
    Gate gate;
    Tping::SetEchoFactory([&gate] { return std::make_unique<GatedEcho>(gate, 20); });
    Targets t;
    TPingInfo *a = t.Add("A", "A1", "127.0.0.1", 3);
    TPingInfo *b = t.Add("B", "B1", "127.0.0.1", 3);
    {
        auto closed = std::make_unique<TNetworkTest>(nullptr, t.list.List());
        // Two rows mean two threads, each held in its first of three echoes, so the count stops at
        // 2. Waiting for it makes sure the pings are under way before the window closes.
        ASSERT_TRUE(WaitUntil([&] { return gate.Waiting() == 2; }));
        closed->reject();
        gate.Open();
        ASSERT_TRUE(ICMPThread::WaitForAll(10000));
        // Gives results still queued for this thread a chance to arrive, so that the unchanged
        // cell below means something.
        testsupport::Pump(50);
        EXPECT_EQ(Cell(*closed, 0, 2), QStringLiteral("..."));
        EXPECT_EQ(a->Replies, 0);
    }
    // Written without the lock because WaitForAll has just reported the ping threads done. The
    // count must return to zero, or the next wait for 2 would pass before the new threads had
    // started.
    gate.open = false;
    gate.waiting = 0;
    {
        auto gone = std::make_unique<TNetworkTest>(nullptr, t.list.List());
        // The window is destroyed at the end of this block while both echoes are still blocked.
        ASSERT_TRUE(WaitUntil([&] { return gate.Waiting() == 2; }));
    }
    gate.Open();
    EXPECT_TRUE(ICMPThread::WaitForAll(10000));
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    EXPECT_EQ(b->Replies, 0);
    Tping::SetEchoFactory({});
}

// Real echoes: a timed connect to a loopback service, three times.
TEST(NetworkTestLive, PingsALoopbackService)
{
    Tping::SetEchoFactory([] { return platform::MakeConnectEcho(); });
    LineServer server;
    Targets t;
    TPingInfo *a = t.Add("Local", "Loopback", "127.0.0.1", 3, server.Port());
    TNetworkTest w(nullptr, t.list.List());
    // All three replies have to come in, each from a real connect to the port the server listens
    // on.
    ASSERT_TRUE(WaitUntil([&] { return a->Replies == 3; }, 10000));
    EXPECT_EQ(Cell(w, 0, 2), QStringLiteral("< 50"));
    EXPECT_EQ(w.SelectedKey, QStringLiteral("Local,Loopback"));
    EXPECT_TRUE(ICMPThread::WaitForAll(10000));
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    Tping::SetEchoFactory({});
}

// Over a maximised main window the test opens centred on its screen.
class TFormMain : public QMainWindow
{
    Q_OBJECT
};

TEST_F(NetworkTest, CentredOverAMaximisedMainWindow)
{
    // The window under test gets a null parent, so nothing in its constructor call points to this
    // one. Q_OBJECT gives this class its own name in Qt's meta-object system.
    TFormMain main;
    main.showMaximized();
    // A window system may maximise later than the call, so the state is awaited before the other
    // window works out its place.
    ASSERT_TRUE(WaitUntil([&] { return main.isMaximized(); }));
    Targets t;
    TNetworkTest w(nullptr, t.list.List());
    const QPoint centre = main.screen()->availableGeometry().center();
    // Two pixels of slack absorb the rounding when odd and even sizes are halved.
    EXPECT_LE(std::abs(w.geometry().center().x() - centre.x()), 2);
    EXPECT_LE(std::abs(w.geometry().center().y() - centre.y()), 2);
}

// Picture of the window with every kind of row, for a look by eye
// (build/<config>/screens/views/).
TEST(NetworkTestScreens, EveryKindOfRow)
{
    Gate gate;
    Tping::SetEchoFactory([&gate] { return std::make_unique<GatedEcho>(gate, -1); });
    Targets t;
    TPingInfo *hk1 = t.Add("Hong Kong", "HK Primary", "127.0.0.1");
    TPingInfo *hk2 = t.Add("Hong Kong", "HK Backup", "127.0.0.1");
    TPingInfo *sg = t.Add("Singapore", "SG Primary", "127.0.0.1");
    TPingInfo *ln = t.Add("London", "LN Primary", "127.0.0.1");
    t.Add("London", "LN Backup", "127.0.0.1");
    t.Add("Tokyo", "TK Primary", QString());
    {
        // The four results give one row of each delay class and one N/A. LN Backup gets no result
        // and keeps "...", and the Tokyo row has no host and shows NULL. The block ends before the
        // gate opens, so the threads' own -1 answers cannot alter the picture.
        TNetworkTest w(nullptr, t.list.List());
        w.UpdateNetworkGrid(hk1->Key, 18);
        w.UpdateNetworkGrid(hk2->Key, 95);
        w.UpdateNetworkGrid(sg->Key, 240);
        w.UpdateNetworkGrid(ln->Key, -1);
        w.show();
        testsupport::Pump(50);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(w.grab().save(dir + "/networktest.png"));
    }
    gate.Open();
    EXPECT_TRUE(ICMPThread::WaitForAll(10000));
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    Tping::SetEchoFactory({});
}

#include "NetworkTestTest.moc"
