// The sending step of every order command: "add|" lines of realistic new
// orders through SendCommandToORD (read back, exchange removal with
// "sendEXCH" off, session and password tags, "ORD|", routing) to a no-op
// route, next to only rendering the same orders (DDSImageMessage). Aims: at
// least 100,000 lines/s, and at most 3x the rendering of the same orders.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "tolvlib/tolvIniFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// New orders as order entry makes them: symbol, account, side, price,
// quantity, exchange, user reference and options.
std::vector<std::unique_ptr<TtolvOrder>> Orders()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> ticks(100, 400000), lots(1, 200), pick(0, 2999);
    std::vector<std::unique_ptr<TtolvOrder>> orders;
    for (int i = 0; i < 2000; ++i) {
        auto o = std::make_unique<TtolvOrder>();
        o->Symbol = QString::number(pick(rng)).rightJustified(5, '0');
        o->Account = "A" + QString::number(100000 + i % 700);
        o->User = "U0";
        o->Side = i % 2;
        o->Price = ticks(rng) / 1000.0L;
        o->Quantity = lots(rng) * 100;
        o->Exch = i % 10 == 0 ? "MANU" : "SEHK";
        o->OrderFlags = 128;
        o->OpenClose = 1;
        o->OrderSource = "I";
        o->Currency = "HKD";
        (void)o->SetUserRef("REF" + QString::number(i));
        (void)o->SetOption("PopupID", "65540_" + QString::number(i));
        (void)o->SetOption("IdentifyID", "ID" + QString::number(i));
        orders.push_back(std::move(o));
    }
    return orders;
}

const std::vector<std::unique_ptr<TtolvOrder>> &TheOrders()
{
    static const auto orders = Orders();
    return orders;
}

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DDSImageMessage(benchmark::State &state)
{
    const auto &orders = TheOrders();
    size_t i = 0;
    for (auto _ : state) {
        QString line = QStringLiteral("add|") + orders[i]->DDSImageMessage();
        benchmark::DoNotOptimize(line.data());
        if (++i == orders.size())
            i = 0;
    }
    Count(state);
}

// The same orders' lines, rendered once, through the sending step.
void BM_SendCommandToORD(benchmark::State &state)
{
    const bool sendExch = state.range(0) != 0;
    TOrderActionControl control([sendExch](const QString &, const QString &key) {
        return key == QLatin1String("sendEXCH") ? QString::fromLatin1(sendExch ? "Y" : "N") : QString();
    });
    qint64 bytes = 0;
    control.OnSendMessage.Set(&bytes, [&bytes](const QByteArray &line, const QString &, bool, int) {
        bytes += line.size();
        return true;
    });
    std::vector<QString> lines;
    for (const auto &o : TheOrders())
        lines.push_back(QStringLiteral("add|") + o->DDSImageMessage());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(control.SendCommandToORD(lines[i], true));
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
    state.counters["bytes/line"] = double(bytes) / double(state.iterations());
    state.SetLabel(sendExch ? "sendEXCH on" : "sendEXCH off");
}

BENCHMARK(BM_DDSImageMessage);
BENCHMARK(BM_SendCommandToORD)->Arg(1)->Arg(0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=I\n");
    // An i-Mode login: every line gets 191, 510 and "ORD|".
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    TRv7TestingSessionModel session;
    session.LoginID = "U0";
    session.SessionID = "S0123456789";
    session.Password = "pw";
    TRv7BaseSessionModel::SetInstance(&session);

    benchreport::Ratio("order line sending, sendEXCH on / rendering the order (aim also: >= 100000 lines/s)",
                       "BM_SendCommandToORD/1", "BM_DDSImageMessage", "lines/s", "<= 3", true);
    benchreport::Ratio("order line sending, sendEXCH off / rendering the order", "BM_SendCommandToORD/0",
                       "BM_DDSImageMessage", "lines/s", "<= 3", true);
    const int result = benchreport::Run(argc, argv);
    TRv7BaseSessionModel::SetInstance(nullptr);
    return result;
}
