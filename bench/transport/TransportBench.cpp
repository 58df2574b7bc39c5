// Lines per second over loopback from a line client to a line server, both
// on the main thread's event loop as in the program.
#include "tolvlib/tolvServiceClient.h"
#include "tolvlib/tolvServiceServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_LinesClientToServer(benchmark::State &state)
{
    const int total = int(state.range(0));
    // ~100 bytes with CR LF, shaped like a price update.
    const QByteArray body = "update|0005|1|12.340000000|2|12.360000000|3|1200000|17|145|31|12.300000000|38|HK.00005|40|";
    for (auto _ : state) {
        tolvServiceServer server(nullptr, 0, false);
        qint64 received = 0;
        qint64 bytes = 0;
        QObject owner;
        server.OnMessage.Set(&owner, [&](QObject *, const QByteArray &line) {
            ++received;
            bytes += line.size() + 2;
        });
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.ListenPort(), false);
        client.SetKeepAlive(false);
        client.Connect();
        while (!client.GetIsConnected())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        QElapsedTimer t;
        t.start();
        int sent = 0;
        while (received < total) {
            // Keep the send queue bounded, as a real producer paced by the
            // event loop would.
            const int queued = client.Writer() ? client.Writer()->Count() : 0;
            for (int i = 0; i < 2000 && sent < total && queued + i < 50000; ++i, ++sent)
                client.SendMessage(body);
            QCoreApplication::processEvents();
        }
        const double secs = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secs);
        state.counters["lines/s"] = benchmark::Counter(double(received) / secs);
        state.counters["MB/s"] = benchmark::Counter(double(bytes) / secs / 1e6);
    }
}
BENCHMARK(BM_LinesClientToServer)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
