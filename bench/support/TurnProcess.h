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
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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

} // namespace benchsupport
