// Main-thread cost of a busy price list: 500 rows of a shown list
// (offscreen) kept current by 50,000 updates a second through the
// subscription manager's line handler, for a few seconds of event loop;
// next to the bare dispatch of the same updates (the same items with a
// no-op callback each, no list). The cost is the main thread's CPU time per
// second of feed: line handling and callbacks, the list's timers (gathered
// change announcements, flash reset) and painting the window.
#include "bench/support/BenchReport.h"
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
constexpr double kSeconds = 3;

// CPU time of the main thread: other programs on the machine do not count.
qint64 ThreadNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Times every repaint of a window (the backing store paints all widgets of
// a window inside its UpdateRequest event) and every timer other than the
// feed's own.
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
        const qint64 start = ThreadNs();
        const bool r = QApplication::notify(receiver, event);
        (paint ? paintNs : timerNs) += ThreadNs() - start;
        --m_depth;
        return r;
    }
    QObject *feed = nullptr;
    qint64 paintNs = 0;
    qint64 timerNs = 0;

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

void Run(benchmark::State &state, bool shown)
{
    for (auto _ : state) {
        TsubMgr mgr(nullptr);
        std::unique_ptr<TmultiPriceFr> frame;
        QObject listener;
        QStringList symbols;
        std::vector<QByteArray> keys;
        for (int i = 0; i < kRows; ++i) {
            symbols << QString::number(10000 + i);
            keys.push_back(QByteArray::number(10000 + i));
        }
        if (shown) {
            frame = std::make_unique<TmultiPriceFr>();
            frame->SetNeedFlashCell(true);
            frame->resize(1200, 900);
            frame->setCommaSymbols(symbols.join(u','));
        } else {
            for (const QString &s : symbols)
                mgr.symbolOf(s)->AddOnData(&listener, [](TsubItem *) {});
        }
        for (const QByteArray &k : keys)
            mgr.processDDSMessage(nullptr, "image|" + k + "|36|NAME " + k +
                                               "|16|1000|1|10.00|2|10.02|19|2000|3|10.01|31|9.90|17|100000|38|1001000|");
        if (frame)
            frame->show();
        QCoreApplication::processEvents();
        const long total = long(kRate * kSeconds);
        const std::vector<QByteArray> lines = FeedLines(keys, int(total));

        TimingApplication *app = App();
        app->paintNs = app->timerNs = 0;
        long sent = 0;
        qint64 applyNs = 0;
        QElapsedTimer clock;
        clock.start();
        QTimer feed;
        feed.setInterval(1);
        app->feed = &feed;
        QEventLoop loop;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            // Catch up with the feed's schedule: the lines that would have
            // arrived by now are handled in one go, as a socket read would.
            const long due = std::min(total, long(double(clock.nsecsElapsed()) * kRate / 1e9));
            const qint64 start = ThreadNs();
            for (; sent < due; ++sent)
                mgr.processDDSMessage(nullptr, lines[size_t(sent)]);
            applyNs += ThreadNs() - start;
            if (sent >= total)
                loop.quit();
        });
        feed.start();
        loop.exec();
        app->feed = nullptr;
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double busy = double(applyNs + app->timerNs + app->paintNs);
        state.SetIterationTime(wall);
        state.counters["updates/s"] = benchmark::Counter(double(sent) / wall);
        state.counters["main ms/s"] = benchmark::Counter(busy / 1e6 / wall);
        state.counters["lines ms/s"] = benchmark::Counter(double(applyNs) / 1e6 / wall);
        state.counters["timers ms/s"] = benchmark::Counter(double(app->timerNs) / 1e6 / wall);
        state.counters["paint ms/s"] = benchmark::Counter(double(app->paintNs) / 1e6 / wall);
        state.counters["us/update"] = benchmark::Counter(busy / 1e3 / double(sent));
    }
}

void BM_PriceListBareDispatch(benchmark::State &state) { Run(state, false); }
BENCHMARK(BM_PriceListBareDispatch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PriceListShown(benchmark::State &state) { Run(state, true); }
BENCHMARK(BM_PriceListShown)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    benchreport::Ratio("price list / bare dispatch, main-thread cost", "BM_PriceListShown", "BM_PriceListBareDispatch",
                       "main ms/s", "(<= 1.5)");
    return benchreport::Run(argc, argv);
}
