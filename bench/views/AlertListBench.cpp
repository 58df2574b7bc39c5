// The alert list open (offscreen) while a price alert fires: each firing is
// one price line that crosses the alert's threshold (and one that goes back,
// which fires nothing), the list taking the new history row at its top and
// refilling the alert's row, and the event loop's pass after it. Measured
// with 100 and with 10,000 earlier firings listed. Aim: the firing with
// 10,000 costs at most 1.5x the one with 100 (a row inserted at the top, no
// rebuild of the history). Each run adds its own firings to the history, the
// same number in both (a fixed number of iterations).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Views/User/TRv7SetAlertViewerFrame.h"
#include "Source/Views/User/TSetAlertGrids.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kIterations = 2000;
const QByteArray kCross = "update|700|1|11|";
const QByteArray kBack = "update|700|1|9|";

void BM_FiringWithListOpen(benchmark::State &state)
{
    const int earlier = int(state.range(0));
    QTemporaryDir dir;
    TsubMgr mgr(nullptr);
    auto owned = std::make_unique<TRV7PriceAlertModel>(false, dir.filePath("bench_RV7Alert.alt"), [] { return 0.5; });
    TRV7PriceAlertModel *model = owned.get();
    TRV7PriceAlertControl::SetInstance(std::make_unique<TRV7PriceAlertControl>(model, [](const QString &) {
        return QString();
    }));
    mgr.processDDSMessage(nullptr, "image|700|1|9|2|12|");
    TPriceAlertObj alert;
    alert.Type = TPriceAlertObj::tyPrice;
    alert.Symbol = QStringLiteral("700");
    alert.Side = 1;
    alert.IsCheckAbvPrc = true;
    alert.AbovePrice = 10;
    // No pop-up and no sound: the list's share is measured, not the window's.
    alert.Action = TPriceAlertObj::atNull;
    alert.IsMonitor = true;
    QString id;
    model->HandleAddAlert(&alert, id);
    for (int i = 0; i < earlier; ++i) {
        mgr.processDDSMessage(nullptr, kCross);
        mgr.processDDSMessage(nullptr, kBack);
    }
    {
        TRv7SetAlertViewerFrame prototype;
        std::unique_ptr<TRv7SetAlertViewerFrame> list(static_cast<TRv7SetAlertViewerFrame *>(prototype.Clone()));
        list->resize(720, 420);
        list->show();
        QApplication::processEvents();
        const int before = list->Triggers()->rowCount();
        for (auto _ : state) {
            mgr.processDDSMessage(nullptr, kCross);
            mgr.processDDSMessage(nullptr, kBack);
            QApplication::processEvents();
        }
        if (list->Triggers()->rowCount() != before + int(state.iterations()))
            state.SkipWithError("a firing was not listed");
        state.counters["firings/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    TRV7PriceAlertControl::FreeInstance();
    owned.reset();
}
BENCHMARK(BM_FiringWithListOpen)->Arg(100)->Arg(10000)->Iterations(kIterations);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=I\n");
    benchreport::Ratio("alert firing with the list open, 10000 earlier firings / 100 (cost)",
                       "BM_FiringWithListOpen/10000/iterations:2000", "BM_FiringWithListOpen/100/iterations:2000",
                       "firings/s", "<= 1.5", true);
    return benchreport::Run(argc, argv);
}
