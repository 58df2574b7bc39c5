#pragma once
// A turn run in a fresh run of the benchmark program itself. Two sizes of one
// workload run in turns (TInTurns) within one process would share its heap:
// a round of 1,000 records after one of 20,000 takes its blocks from the free
// lists and pools the large round left, scattered over far more memory than
// a small round ever uses. A forked child does not escape that either, as it
// inherits the heap the parent's earlier benchmarks left (a small round in a
// child of a process that had replayed 20,000 orders cost ten times what it
// costs in a fresh one). So each turn starts the program again, which runs
// only that turn, from an empty heap as a benchmark of that side alone does,
// and prints what it charges; both sides still run under the same load.
//
// In the program's main, once its setup is done:
//   if (const QString turn = benchsupport::AskedTurn(argc, argv); !turn.isEmpty())
//       return RunTheTurn(turn) (printing benchsupport::TurnResult);
#include "bench/support/InTurns.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace benchsupport {

inline const char *TurnOption()
{
    return "--turn=";
}

// The turn the program was started for (what follows "--turn="), or empty.
inline QString AskedTurn(int argc, char **argv)
{
    const QByteArray option = TurnOption();
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith(option))
            return QString::fromLatin1(QByteArray(argv[i]).mid(option.size()));
    return QString();
}

// The turn's side: its figure, the last line of the output. -1 for a turn
// that went wrong.
inline int TurnResult(qint64 value)
{
    std::printf("%lld\n", static_cast<long long>(value));
    std::fflush(stdout);
    return value < 0 ? 1 : 0;
}

// The runner's side: the figure the program, started again for turn,
// printed; -1 when it did not run, failed, or took longer than ten minutes.
inline qint64 RunTurn(const QString &turn)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(TurnOption()) + turn});
    if (!run.waitForFinished(10 * 60 * 1000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = run.readAllStandardOutput().trimmed().split('\n');
    bool ok = false;
    const qint64 value = lines.isEmpty() ? -1 : lines.last().trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

// Two sizes of one workload in turns, each turn a fresh run of the program
// for "<kind>:<size>:<rounds>": the small size takes as many rounds as make
// up the large size's count, so that both handle as many items a turn. Sets
// "ns/order at <small>" and "ns/order at <large>"; a turn that did not run
// or failed fails the benchmark with the message.
inline void SizesInTurns(benchmark::State &state, const QString &kind, int small, int large, const char *failure)
{
    bool failed = false;
    const auto turn = [&](int size, int rounds) {
        const qint64 charged = RunTurn(QStringLiteral("%1:%2:%3").arg(kind).arg(size).arg(rounds));
        failed = failed || charged < 0;
        return std::max<qint64>(charged, 0);
    };
    TInTurns turns;
    turns.RunCharged(state, [&] { return turn(small, large / small); }, [&] { return turn(large, 1); });
    if (failed)
        state.SkipWithError(failure);
    if (turns.Both()) {
        const QLocale english(QLocale::English);
        state.counters[("ns/order at " + english.toString(small)).toStdString()] = turns.NsPerTurn(0) / large;
        state.counters[("ns/order at " + english.toString(large)).toStdString()] = turns.NsPerTurn(1) / large;
    }
}

// The size and rounds of a turn "<kind>:<size>:<rounds>" of this kind;
// false for any other text.
inline bool TurnOf(const QString &turn, const QString &kind, int &size, int &rounds)
{
    const QStringList parts = turn.split(u':');
    size = parts.size() == 3 && parts[0] == kind ? parts[1].toInt() : 0;
    rounds = size > 0 ? parts[2].toInt() : 0;
    return rounds > 0;
}

} // namespace benchsupport
