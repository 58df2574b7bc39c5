// Balance images of the accounts the AE-Mode account model holds: "ACCT_"
// images of about 40 tags each, through the trading-server client's line
// handling to the model's balance notice and one listener, for a model of
// 200 and of 20,000 accounts, next to only tokenising the same lines. Aims: the cost
// of an image with 20,000 accounts at most 1.3x that with 200 (no cost
// grows with the number of accounts), and at most 3x the tokenising.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvIniFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

QString Code(int i)
{
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// As many images for every model size, spread evenly over its accounts in a
// shuffled order: 39 balance tags after tag 10. A feed's line arrives fresh
// whatever the number of accounts; with one image per account the small
// model would read its few lines from the cache and the large one from
// memory, which is no cost of the model.
constexpr int kImages = 20000;

std::vector<QByteArray> Images(int accounts)
{
    static const int tags[] = {185, 155, 186, 156, 604, 606, 605, 607, 446, 894, 895, 3310, 1502,
                               3320, 3321, 3322, 700,  471, 472,  473,  474, 3324, 11,  12,   14,
                               23,  25,   26,   27,   28,   29,   30,   31,  32,   33,  34,   35, 36, 37};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cents(0, 99999999);
    std::vector<QByteArray> lines;
    for (int i = 0; i < kImages; ++i) {
        const QByteArray code = Code(i % accounts).toLatin1();
        QByteArray line = "image|ACCT_" + code + "|10|" + code + '|';
        for (int tag : tags)
            line += QByteArray::number(tag) + '|' + QByteArray::number(cents(rng) / 100.0, 'f', 2) + '|';
        lines.push_back(line);
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    return lines;
}

const std::vector<QByteArray> &TheImages(int accounts)
{
    static std::map<int, std::vector<QByteArray>> made;
    auto it = made.find(accounts);
    if (it == made.end())
        it = made.emplace(accounts, Images(accounts)).first;
    return it->second;
}

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["images/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TokeniseImages(benchmark::State &state)
{
    const auto &lines = TheImages(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        LineParser parser(lines[i], false, "|");
        QByteArrayView token;
        int n = 0;
        while (parser.Next(token))
            n += int(token.size());
        benchmark::DoNotOptimize(n);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

void BM_AccountImages(benchmark::State &state)
{
    const int accounts = int(state.range(0));
    const auto &lines = TheImages(accounts);
    orderITS its(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
    orderITS::SetInstance(&its);
    {
        TAEAccountModel model(&its);
        TAccountModel::SetInstance(&model);
        for (int a = 0; a < accounts; ++a) {
            auto account = std::make_unique<TAccount>();
            account->AcctId = Code(a);
            account->UserId = QStringLiteral("U1");
            model.AddNewAccount(std::move(account));
        }
        double seen = 0;
        model.RegisterCallback([&seen](void *a, void *) { seen += static_cast<TAccount *>(a)->Amount19; }, &seen);
        size_t i = 0;
        for (auto _ : state) {
            its.processITSMessage(nullptr, lines[i]);
            if (++i == lines.size())
                i = 0;
        }
        benchmark::DoNotOptimize(seen);
        model.RemoveCallback(&seen);
        TAccountModel::SetInstance(nullptr);
    }
    orderITS::SetInstance(nullptr);
    Count(state);
}

BENCHMARK(BM_TokeniseImages)->Arg(20000);
BENCHMARK(BM_AccountImages)->Arg(200)->Arg(20000);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\nJustSubscribeCurrentAcct=N\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    TRv7TestingSessionModel session;
    session.LoginID = "U0";
    session.SessionID = "S0123456789";
    TRv7BaseSessionModel::SetInstance(&session);
    TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    TUserProfile::setInstance(TiUserProfile::Create("U0", QString()));
    TUserProfile::GetInstance()->AddAccessableUser("U1");

    benchreport::Ratio("balance image, 20000 accounts / 200 accounts (cost)", "BM_AccountImages/20000",
                       "BM_AccountImages/200", "images/s", "<= 1.3", true);
    benchreport::Ratio("balance image through the model / tokenising it (cost)", "BM_AccountImages/20000",
                       "BM_TokeniseImages/20000", "images/s", "<= 3", true);
    const int result = benchreport::Run(argc, argv);
    TUserProfile::setInstance(nullptr);
    TUserProfileList::SetInstance(nullptr);
    TRv7BaseSessionModel::SetInstance(nullptr);
    return result;
}
