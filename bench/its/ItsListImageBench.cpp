// A list image as the trading server sends it (one line per row: currencies,
// exchanges, markets, session monitors), into the list the trading-server
// client keeps, then the same rows updated. Images of 1,000 and 20,000 rows.
// Aim: the cost of a row at 20,000 at most 1.5x that at 1,000 (a line finds
// its row by the row's key, not by a walk of the rows).
#include "bench/support/BenchReport.h"
#include "bench/support/PerItemRun.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/tolvLog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

std::vector<QByteArray> ImageLines(int rows, const char *command, const char *value)
{
    std::vector<QByteArray> lines;
    lines.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        lines.push_back(QByteArray(command) + "|CURRENCY|0|C" + QByteArray::number(i * 7919 % 1000003) + "|1|" +
                        value + "|2|7.8|3|HKD|");
    return lines;
}

void BM_ListImage(benchmark::State &state)
{
    const int n = int(state.range(0));
    const std::vector<QByteArray> images = ImageLines(n, "image", "first");
    const std::vector<QByteArray> updates = ImageLines(n, "update", "second");
    benchreport::PerItem(state, "rows/s", [&](int rows, benchreport::Stopwatch &watch) -> const char * {
        orderITS its{nullptr, "ITS", "ITS"};
        TsubListData *list = its.SubscribeList(QStringLiteral("CURRENCY"));
        watch.Start();
        for (const QByteArray &line : images)
            its.processDDSMessage(nullptr, line);
        for (const QByteArray &line : updates)
            its.processDDSMessage(nullptr, line);
        watch.Stop();
        return list && list->getDataCount() == rows ? nullptr : "rows missing from the list";
    });
}

BENCHMARK(BM_ListImage)->Arg(1000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchreport::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    tolvLogSetSink(&Quiet);
    TRv7ApplicationProfile::GetInstance();
    benchreport::Ratio("list image rows, 20000 / 1000 (cost per row)", "BM_ListImage/20000", "BM_ListImage/1000",
                       "rows/s", "<= 1.5", true);
    return benchreport::Run(argc, argv);
}
