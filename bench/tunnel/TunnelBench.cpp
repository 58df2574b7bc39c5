// Lines per second from a line client to a simulated service through the
// HTTP tunnel (proxy and tunnel server of the broker simulator), against the
// same lines over a direct line client in the same run.
#include "bench/support/BenchReport.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QByteArray kLine = "update|0005|1|12.340000000|2|12.360000000|3|1200000|17|145|31|12.300000000|38|HK.00005|40|";

// Turns the event loop until the condition holds, testing it before the first pass. Without these
// passes a client living on this thread could not finish connecting.
void Spin(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Sends `total` lines in batches as the event loop lets them go; returns
// lines per second as the service received them.
double Pump(tolvServiceClient &client, testsupport::LineServer &server, int total)
{
    // Lines counted before this call are subtracted, so only lines arriving from here on end the
    // loop.
    const int start = server.LineCount();
    QElapsedTimer t;
    t.start();
    int sent = 0;
    // Once all lines are handed over, after 40 passes for 20,000 lines, the loop only runs events
    // until the server has counted them, so the time covers delivery and not just sending.
    while (server.LineCount() - start < total) {
        for (int i = 0; i < 500 && sent < total; ++i, ++sent)
            client.SendMessage(kLine);
        QCoreApplication::processEvents();
    }
    return double(total) / (t.nsecsElapsed() / 1e9);
}

void BM_LinesDirect(benchmark::State &state)
{
    for (auto _ : state) {
        brokersim::BrokerSim sim;
        testsupport::LineServer &server = sim.AddService("PRC");
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), true);
        client.SetKeepAlive(false);
        client.Connect();
        Spin([&] { return client.GetIsConnected(); });
        const double rate = Pump(client, server, int(state.range(0)));
        // Turns the rate back into seconds: 20,000 lines at 40,000 per second give 0.5. Connecting
        // is left out, because Pump starts its clock after it.
        state.SetIterationTime(double(state.range(0)) / rate);
        state.counters["lines/s"] = rate;
    }
}
BENCHMARK(BM_LinesDirect)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LinesThroughTunnel(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString oldCwd = QDir::currentPath();
    // The settings file is named without a path, so the working directory moves to the temporary
    // one, and goes back before that directory is removed.
    QDir::setCurrent(dir.path());
    tolvIniSetDefaultFileName("tolv.ini");
    for (auto _ : state) {
        brokersim::BrokerSim sim;
        testsupport::LineServer &server = sim.AddService("PRC");
        const QByteArray port = QByteArray::number(sim.HttpTunnel().Port());
        QFile ini(dir.filePath("tolv.ini"));
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write("[HTTPTUNNEL]\r\nproxyHost=127.0.0.1\r\nproxyPort=" + port + "\r\nTunnelHost=127.0.0.1\r\nTunnelPort=" + port +
                  "\r\n");
        // Closing flushes the settings to disk before the client is created.
        ini.close();
        htcDriverReset();
        double rate = 0;
        {
            ThtcService client(QStringLiteral("127.0.0.1"), server.Port(), false);
            client.Connect();
            Spin([&] { return client.GetIsConnected(); });
            rate = Pump(client, server, int(state.range(0)));
        }
        // The inner block has already destroyed the client here, so the reset runs after the
        // client is gone but while the simulator still exists.
        htcDriverReset();
        state.SetIterationTime(double(state.range(0)) / rate);
        state.counters["lines/s"] = rate;
    }
    QDir::setCurrent(oldCwd);
}
BENCHMARK(BM_LinesThroughTunnel)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Proxy settings inherited from the shell are removed before a benchmark runs, leaving the
    // proxy named in tolv.ini.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    benchreport::Ratio("tunnel / direct lines per second", "BM_LinesThroughTunnel", "BM_LinesDirect", "lines/s", "");
    return benchreport::Run(argc, argv);
}
