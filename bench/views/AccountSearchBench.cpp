// The account edit's search drop-down: the matches of one keystroke (a list
// full of them) among 1,000 and 100,000
// normal accounts that arrived in no particular order. Aim: the cost at
// 100,000 at most 1.5x that at 1,000 (the codes are searched in code order,
// not walked).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Views/Account/TAccountCodeIndex.h"
#include "Source/WorkModes/TAEAccountModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString Code(int i)
{
    return QStringLiteral("%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0'));
}

void BM_KeystrokeMatches(benchmark::State &state)
{
    const int n = int(state.range(0));
    TAEAccountModel accounts;
    TAccountModel::SetInstance(&accounts);
    accounts.SetEnabled(false);
    for (int i = 0; i < n; ++i) {
        auto a = std::make_unique<TAccount>();
        a->AcctId = Code(i);
        a->UserId = QStringLiteral("U0");
        accounts.AddNewAccount(std::move(a));
    }
    accounts.SetEnabled(true);
    QObject owner;
    TAccountCodeIndex index(&owner);
    index.Matches(QStringLiteral("0"), 5); // built once, as at the first keystroke
    // Two typed digits: at both sizes more codes begin with them than the
    // list shows, so each keystroke finds the same number of matches.
    QStringList typed;
    for (int i = 0; i < 64; ++i)
        typed << Code((i * (n / 64 + 1)) % n).left(2);
    int at = 0;
    for (auto _ : state) {
        const QStringList found = index.Matches(typed.at(at), 5);
        benchmark::DoNotOptimize(found.size());
        at = (at + 1) % int(typed.size());
    }
    TAccountModel::SetInstance(nullptr);
    state.counters["keys/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KeystrokeMatches)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    TUserProfile::setInstance(TiUserProfile::Create("U0", QString()));

    benchreport::Ratio("matches of one keystroke, 100000 / 1000 accounts (cost)", "BM_KeystrokeMatches/100000",
                       "BM_KeystrokeMatches/1000", "keys/s", "<= 1.5", true);
    const int result = benchreport::Run(argc, argv);
    TUserProfile::setInstance(nullptr);
    TUserProfileList::SetInstance(nullptr);
    return result;
}
