// Main-thread cost of a busy price list: 500 rows of a shown list
// (offscreen) kept current by 50,000 updates a second through the
// subscription manager's line handler; next to the bare dispatch of the same
// kind of updates (a second manager with the same items and a no-op callback
// each, no list). The two run in one event loop in alternating slices of a
// quarter second (bare, list, list, bare, ...; the same total each), so that
// a change of load on the machine falls on both alike. The cost is the main
// thread's CPU time per second of feed: line handling and callbacks, the
// list's timers (gathered change announcements, flash reset) and painting
// the window. Timers and paints go to the side whose objects receive them,
// whichever slice they fall in.
#include "bench/support/BenchReport.h"
#include "bench/support/ThreadTime.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <random>
#include <time.h>

namespace {

constexpr int kRows = 500;
constexpr int kRate = 50000;
constexpr double kSeconds = 3;      // of feed for each side
constexpr double kSliceSeconds = 0.25;
constexpr int kSlices = int(kSeconds / kSliceSeconds); // for each side

using benchsupport::ThreadNs;

enum Side { Bare = 0, List = 1 };

// Times every repaint of a window (the backing store paints all widgets of
// a window inside its UpdateRequest event) and every timer other than the
// feed's own, for the side that owns the receiver.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool paint = type == QEvent::UpdateRequest || type == QEvent::Paint;
        const bool timer = type == QEvent::Timer && receiver != feed;
        if ((!paint && !timer) || m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const int side = SideOf(receiver);
        const qint64 start = ThreadNs();
        const bool r = QApplication::notify(receiver, event);
        (paint ? paintNs : timerNs)[side] += ThreadNs() - start;
        --m_depth;
        return r;
    }
    int SideOf(const QObject *o) const
    {
        for (; o; o = o->parent()) {
            if (o == owners[Bare])
                return Bare;
            if (o == owners[List])
                return List;
        }
        return current;
    }
    QObject *feed = nullptr;
    const QObject *owners[2] = {};
    int current = Bare;
    qint64 paintNs[2] = {};
    qint64 timerNs[2] = {};

private:
    int m_depth = 0;
};

TimingApplication *App() { return static_cast<TimingApplication *>(qApp); }

// The feed: random walks of bid, ask, last and volume over the rows, the
// lines made before the run so that making them is not measured.
std::vector<QByteArray> FeedLines(const std::vector<QByteArray> &keys, int count)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pickRow(0, int(keys.size()) - 1), pickTick(-3, 3);
    std::vector<int> level(keys.size(), 1000);
    std::vector<QByteArray> lines;
    lines.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        const int r = pickRow(rng);
        int &p = level[size_t(r)];
        p = std::max(100, p + pickTick(rng));
        const QByteArray bid = QByteArray::number(p / 100.0, 'f', 2);
        const QByteArray ask = QByteArray::number((p + 2) / 100.0, 'f', 2);
        lines.push_back("update|" + keys[size_t(r)] + "|1|" + bid + "|2|" + ask + "|3|" + bid + "|17|" +
                        QByteArray::number(100000 + n) + "|");
    }
    return lines;
}

void BM_PriceListInterleaved(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList symbols;
        std::vector<QByteArray> keys;
        for (int i = 0; i < kRows; ++i) {
            symbols << QString::number(10000 + i);
            keys.push_back(QByteArray::number(10000 + i));
        }
        // The list finds its items in the manager made last.
        TsubMgr bareMgr(nullptr);
        QObject listener;
        for (const QString &s : symbols)
            bareMgr.symbolOf(s)->AddOnData(&listener, [](TsubItem *) {});
        TsubMgr listMgr(nullptr);
        auto frame = std::make_unique<TmultiPriceFr>();
        frame->SetNeedFlashCell(true);
        frame->resize(1200, 900);
        frame->setCommaSymbols(symbols.join(u','));
        TsubMgr *mgrs[2] = {&bareMgr, &listMgr};
        for (TsubMgr *mgr : mgrs)
            for (const QByteArray &k : keys)
                mgr->processDDSMessage(nullptr, "image|" + k + "|36|NAME " + k +
                                                    "|16|1000|1|10.00|2|10.02|19|2000|3|10.01|31|9.90|17|100000|38|1001000|");
        frame->show();
        QCoreApplication::processEvents();
        const long total = long(kRate * kSeconds);
        const long perSlice = total / kSlices;
        const std::vector<QByteArray> lines = FeedLines(keys, int(total));

        TimingApplication *app = App();
        app->owners[Bare] = &bareMgr;
        app->owners[List] = frame.get();
        for (int side : {Bare, List})
            app->paintNs[side] = app->timerNs[side] = 0;
        long sent[2] = {}, sliceEnd = perSlice;
        qint64 applyNs[2] = {}, wallNs[2] = {};
        int slice = 0;
        auto sideOfSlice = [](int n) { return ((n + 1) / 2) % 2 == 0 ? Bare : List; }; // bare, list, list, bare...
        app->current = sideOfSlice(0);
        QElapsedTimer clock;
        clock.start();
        qint64 sliceStart = 0;
        QTimer feed;
        feed.setInterval(1);
        app->feed = &feed;
        QEventLoop loop;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            const int side = app->current;
            // Catch up with the slice's schedule: the lines that would have
            // arrived by now are handled in one go, as a socket read would.
            const qint64 now = clock.nsecsElapsed();
            const long due = std::min(sliceEnd, sliceEnd - perSlice + long(double(now - sliceStart) * kRate / 1e9));
            const qint64 start = ThreadNs();
            for (long &n = sent[side]; n < due; ++n)
                mgrs[side]->processDDSMessage(nullptr, lines[size_t(n)]);
            applyNs[side] += ThreadNs() - start;
            if (sent[side] < sliceEnd)
                return;
            wallNs[side] += now - sliceStart;
            sliceStart = now;
            if (++slice == 2 * kSlices) {
                loop.quit();
                return;
            }
            app->current = sideOfSlice(slice);
            sliceEnd = sent[app->current] + perSlice;
        });
        feed.start();
        loop.exec();
        app->feed = nullptr;
        app->owners[Bare] = app->owners[List] = nullptr;
        const double wallAll = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(wallAll);
        for (int side : {Bare, List}) {
            const std::string name = side == Bare ? "bare " : "list ";
            const double wall = double(wallNs[side]) / 1e9;
            const double busy = double(applyNs[side] + app->timerNs[side] + app->paintNs[side]);
            state.counters[name + "updates/s"] = benchmark::Counter(double(sent[side]) / wall);
            state.counters[name + "main ms/s"] = benchmark::Counter(busy / 1e6 / wall);
            state.counters[name + "lines ms/s"] = benchmark::Counter(double(applyNs[side]) / 1e6 / wall);
            state.counters[name + "timers ms/s"] = benchmark::Counter(double(app->timerNs[side]) / 1e6 / wall);
            state.counters[name + "paint ms/s"] = benchmark::Counter(double(app->paintNs[side]) / 1e6 / wall);
            state.counters[name + "us/update"] = benchmark::Counter(busy / 1e3 / double(sent[side]));
        }
    }
}
BENCHMARK(BM_PriceListInterleaved)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    benchreport::CounterRatio("price list / bare dispatch, main-thread cost", "BM_PriceListInterleaved",
                              "list main ms/s", "bare main ms/s", "(<= 1.5)");
    return benchreport::Run(argc, argv);
}
