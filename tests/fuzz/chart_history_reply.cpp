// History replies of the chart download: never a crash or a hang, every bar
// made of finite numbers, never more bars than "TICK" lines, daily opens
// inside their bar, customised bars on their slot grid, and
// "ERROR" always reported as a failure. With the choice byte's top bit the
// input is instead a run of price-feed update lines for a live chart.
#include "tests/fuzz/FuzzCheck.h"

#include "platform/CodePage.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TChartDataManager.h"
#include "tolvlib/TsubItem.h"

#include <cmath>
#include <exception>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Bar {
    double time, high, low, open, close;
};

class Collect : public TChartDataTarget
{
public:
    void AddData(const QString &, double time, double high, double low, double open, double close, int,
                 int) override
    {
        bars.push_back({time, high, low, open, close});
    }
    void UpdateData(const QString &, double time, double high, double low, double open, double close, int,
                    int) override
    {
        FUZZ_CHECK(live);
        bars.push_back({time, high, low, open, close});
    }
    void AddTickerData(const QString &, double time, double high, double low, double open, double close, int,
                       int) override
    {
        FUZZ_CHECK(live);
        bars.push_back({time, high, low, open, close});
    }
    bool live = false;
    std::vector<Bar> bars;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t choice = fuzz::TakeByte(data, size);
    const TChartType type = TChartType(choice % 7);
    const int custItv = 1 + (choice >> 3) % 30;
    Collect target;
    TChartDataManager manager(&target);
    if (choice & 0x80) {
        // Live bars: every feed line updates the item, then the chart's newest bar.
        static const bool clockSet = [] {
            SetPlotvaneClock([] { return QDateTime(QDate(2014, 7, 30), QTime(10, 7, 0)); });
            return true;
        }();
        (void)clockSet;
        target.live = true;
        manager.RealTimeDrawing = choice & 0x40;
        TsubItem item;
        TDataLoadRecord record;
        record.Symbol = QStringLiteral("HSIZ4");
        record.ChartType = TChartType(2 + choice % 5); // the intraday and tick types
        record.CustItv = 1 + (choice >> 3) % 7;
        for (const QByteArray &line : fuzz::Bytes(data, size).split('\n')) {
            try {
                item.processCommand("update|HSIZ4|" + line);
            } catch (const std::exception &) {
                // A pair without an integer id is refused by the item, as the feed's reader does.
                continue;
            }
            manager.ApplyLiveUpdate(record, item);
            FUZZ_CHECK(std::isfinite(record.LastBarTime) && std::isfinite(record.LastClose));
        }
        for (const Bar &b : target.bars)
            FUZZ_CHECK(std::isfinite(b.time) && std::isfinite(b.high) && std::isfinite(b.low) &&
                       std::isfinite(b.open) && std::isfinite(b.close));
        return 0;
    }
    const QString body = platform::ToUnicode(fuzz::Bytes(data, size), 950);

    int notFound = 0;
    manager.OnRecordNotFound = [&](QObject *) { ++notFound; };
    TDataLoadRecord record;
    record.Symbol = QStringLiteral("00005");
    record.ChartType = type;
    record.CustItv = custItv;
    if (type == ctDaily || type == ctWeekly)
        manager.InterdayHttpLoadedHandler(body, &record);
    else if (type == ctTickbyTick)
        manager.TickByTickHttpLoadedHandler(body, &record);
    else
        manager.IntervalHttpLoadedHandler(body, &record);

    FUZZ_CHECK(manager.Failed() == (notFound > 0));
    FUZZ_CHECK(notFound <= 1);
    if (body.startsWith(QLatin1String("ERROR|")))
        FUZZ_CHECK(manager.Failed() && target.bars.empty());
    FUZZ_CHECK(target.bars.size() <= size_t(body.count(QLatin1String("TICK"))));
    for (const Bar &b : target.bars) {
        FUZZ_CHECK(std::isfinite(b.time) && std::isfinite(b.high) && std::isfinite(b.low) && std::isfinite(b.open) &&
                   std::isfinite(b.close));
        // (A week's open is its first day's, which inconsistent lines may put outside the week.)
        if (type == ctDaily && b.low <= b.high)
            FUZZ_CHECK(b.open >= b.low && b.open <= b.high);
        if (type == ctCustomize) {
            const long long seconds = std::llround(b.time * 86400);
            const long long inDay = ((seconds % 86400) + 86400) % 86400;
            FUZZ_CHECK((((inDay - (9 * 3600 + 30 * 60)) % (custItv * 60)) + custItv * 60) % (custItv * 60) == 0);
        }
    }
    return 0;
}
