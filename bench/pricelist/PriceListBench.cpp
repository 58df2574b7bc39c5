// Main-thread cost of a busy price list: 500 rows of a shown list (offscreen)
// kept current by 50,000 updates a second through the subscription
// manager's line handler, for a few seconds of event loop. Reports the time
// (CPU time of the main thread) per second spent applying the updates (line handling, item callbacks and
// the rows' drawing into the model) and painting the window.
//
//   pricelist_bench [seconds] [updates per second] [rows] [bare]
#include "tickpanes/MultiPriceFrame.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <random>
#include <time.h>

namespace {

// CPU time of the main thread: other programs on the machine do not count.
qint64 ThreadNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Times every repaint of a window: the backing store paints all widgets of
// a window inside the UpdateRequest event of the window.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool paint = type == QEvent::UpdateRequest || type == QEvent::Paint;
        // Timers other than the feed's own: the list's deferred drawing of
        // busy rows and the model's gathered change announcements.
        const bool deferred = type == QEvent::Timer && receiver != feed;
        if ((!paint && !deferred) || m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const qint64 start = ThreadNs();
        const bool r = QApplication::notify(receiver, event);
        (paint ? paintNs : deferredNs) += ThreadNs() - start;
        if (paint)
            ++paints;
        --m_depth;
        return r;
    }
    QObject *feed = nullptr;
    qint64 paintNs = 0;
    qint64 deferredNs = 0;
    long paints = 0;

private:
    int m_depth = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 5;
    const int rate = argc > 2 ? atoi(argv[2]) : 50000;
    const int rows = argc > 3 ? atoi(argv[3]) : 500;

    TsubMgr mgr(nullptr);
    TmultiPriceFr frame;
    frame.SetNeedFlashCell(true);
    frame.resize(1200, 900);
    QStringList symbols;
    std::vector<QByteArray> keys;
    for (int i = 0; i < rows; ++i) {
        const QString s = QStringLiteral("%1").arg(10000 + i);
        symbols << s;
        keys.push_back(s.toLatin1());
    }
    // "bare": the items only, for the share of the line handling itself.
    const bool bare = argc > 4 && qstrcmp(argv[4], "bare") == 0;
    QObject listener;
    if (bare)
        for (const QString &s : symbols)
            mgr.symbolOf(s)->AddOnData(&listener, [](TsubItem *) {});
    else
        frame.setCommaSymbols(symbols.join(u','));
    for (const QByteArray &k : keys)
        mgr.processDDSMessage(nullptr, "image|" + k + "|36|NAME " + k + "|16|1000|1|10.00|2|10.02|19|2000|3|10.01|31|9.90|17|100000|38|1001000|");
    frame.show();
    app.processEvents();

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pickRow(0, rows - 1), pickTick(-3, 3);
    std::vector<int> level(size_t(rows), 1000);
    long sent = 0;
    qint64 applyNs = 0;
    const long total = long(rate) * seconds;
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuStart = ThreadNs();
    QTimer feed;
    feed.setInterval(1);
    app.feed = &feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        // Catch up with the feed's schedule: the lines that would have
        // arrived by now are handled in one go, as a socket read would.
        const long due = std::min(total, long(double(clock.nsecsElapsed()) * rate / 1e9));
        const qint64 start = ThreadNs();
        for (; sent < due; ++sent) {
            const int r = pickRow(rng);
            int &p = level[size_t(r)];
            p = std::max(100, p + pickTick(rng));
            const QByteArray bid = QByteArray::number(p / 100.0, 'f', 2);
            const QByteArray ask = QByteArray::number((p + 2) / 100.0, 'f', 2);
            mgr.processDDSMessage(nullptr, "update|" + keys[size_t(r)] + "|1|" + bid + "|2|" + ask + "|3|" + bid +
                                               "|17|" + QByteArray::number(100000 + sent) + "|");
        }
        applyNs += ThreadNs() - start;
        if (sent >= total)
            app.quit();
    });
    feed.start();
    app.exec();
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    std::printf("rows %d, updates %ld in %.2f s (%.0f/s)\n", rows, sent, wall, sent / wall);
    std::printf("apply: %.1f ms per second (%.2f us per update): lines %.1f, deferred row drawing %.1f\n",
                (applyNs + app.deferredNs) / 1e6 / wall, (applyNs + app.deferredNs) / 1e3 / sent, applyNs / 1e6 / wall,
                app.deferredNs / 1e6 / wall);
    std::printf("paint: %.1f ms per second (%ld repaints, %.2f ms each)\n", app.paintNs / 1e6 / wall, app.paints,
                app.paints ? app.paintNs / 1e6 / app.paints : 0.0);
    std::printf("main thread busy: %.1f ms per second (all main-thread CPU: %.1f ms per second)\n",
                (applyNs + app.deferredNs + app.paintNs) / 1e6 / wall, (ThreadNs() - cpuStart) / 1e6 / wall);
    return 0;
}
