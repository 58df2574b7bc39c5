#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvLogFlush.h"

#include "platform/CodePage.h"
#include "tolvlib/TProgramVersionInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// What is on disk now, without writing what the log has gathered.
QStringList OnDisk(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The file once the log has written what it gathered.
QStringList Lines(const QString &path)
{
    tolvLogFlush();
    return OnDisk(path);
}

void Write(const QString &path, const QByteArray &content, const QDateTime &modified = QDateTime())
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.flush();
    if (modified.isValid()) {
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QStringList Heading()
{
    TProgramVersionInfo v;
    return {v.GetVersionString(8) + "(" + v.GetVersionString(4) + ") " + v.GetVersionString(3),
            v.GetVersionString(1) + " " + v.GetVersionString(5)};
}

class Log : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        tolvLogTimeStamp(false);
        tolvLogClose();
    }
    QString Path(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Log, OpeningWritesTheHeadingAndCreatesTheFolder)
{
    const QString log = dir.filePath("a/b/rv7.log");
    tolvLogOpen(log, QString());
    EXPECT_TRUE(tolvLogIsOpen());
    tolvLogMsg("started", tolvLogInfo);
    EXPECT_EQ(Lines(log), Heading() + QStringList{"started"});
}

TEST_F(Log, FilesAreTheUsersAloneInAFolderOfTheirOwn)
{
    const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions folder = file | QFileDevice::ExeOwner;
    const auto mode = [](const QString &path) {
        return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    const QString log = dir.filePath("new/rv7.log");
    const QString dump = dir.filePath("new/rv7.dump");
    tolvLogOpen(log, dump);
    tolvLogMsg("line", tolvLogDump);
    EXPECT_EQ(mode(dir.filePath("new")), folder);
    EXPECT_EQ(mode(log), file);
    EXPECT_EQ(mode(dump), file);

    // A file an earlier run left readable to others is closed down.
    tolvLogClose();
    const QString old = Path("old.log");
    Write(old, "x\n");
    ASSERT_TRUE(QFile::setPermissions(old, file | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    tolvLogOpen(old, QString());
    EXPECT_EQ(mode(old), file);
}

TEST_F(Log, SameDayContinuesAndOlderDayStartsAnew)
{
    const struct {
        const char *name;
        int daysAgo;
        bool kept;
    } cases[] = {
        {"written today", 0, true},
        {"written yesterday", 1, false},
        {"written last year", 400, false},
    };
    for (const auto &c : cases) {
        const QString log = Path("day.log");
        Write(log, "earlier line\n", QDateTime::currentDateTime().addDays(-c.daysAgo));
        tolvLogOpen(log, QString());
        tolvLogMsg("now", tolvLogInfo);
        tolvLogClose();
        QStringList expected = Heading() + QStringList{"now"};
        if (c.kept)
            expected.prepend("earlier line");
        EXPECT_EQ(Lines(log), expected) << c.name;
    }
}

TEST_F(Log, LinesByLevelAndStamp)
{
    const QString log = Path("levels.log");
    tolvLogOpen(log, Path("levels.dump"));
    tolvLogMsg("e", tolvLogError);
    tolvLogMsg("w", tolvLogWarning);
    tolvLogMsg("i", tolvLogInfo);
    tolvLogMsg(QByteArray("\x80 bytes"), tolvLogInfo); // system code page (Windows-1252)
    tolvLogTimeStamp(true);
    tolvLogMsg("stamped", tolvLogError);
    tolvLogTimeStamp(false);
    tolvLogMsg("plain again", tolvLogInfo);
    const QStringList lines = Lines(log).mid(2);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Error: e", "Warning: w", "i", QString::fromUtf8("€ bytes")}));
    EXPECT_TRUE(QRegularExpression(R"(^\[\d{8} \d\d:\d\d:\d\d\.\d{3}\] Error: stamped$)").match(lines[4]).hasMatch())
        << lines[4].toStdString();
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(lines[4].startsWith("[" + today)) << "a date of year, month, day";
    EXPECT_EQ(lines[5], "plain again");
}

// Single-byte text is logged as its wide form would be: in order with
// the other lines, Latin-1 above ASCII as such, with the level word and
// the stamp, to a sink, and not at all while the log is closed.
TEST_F(Log, SingleByteTextIsLoggedAsItsWideForm)
{
    const QString log = Path("bytes.log");
    tolvLogMsg(QLatin1StringView("before open"), tolvLogInfo);
    tolvLogOpen(log, Path("bytes.dump"));
    tolvLogMsg("wide", tolvLogInfo);
    tolvLogMsg(QLatin1StringView("DDS>|1|6|O1|"), tolvLogInfo);
    tolvLogMsg(QLatin1StringView("caf\xe9"), tolvLogInfo);
    tolvLogMsg(QLatin1StringView("bad"), tolvLogError);
    tolvLogTimeStamp(true);
    tolvLogMsg(QLatin1StringView("stamped"), tolvLogInfo);
    tolvLogTimeStamp(false);
    tolvLogMsg(QLatin1StringView("dumped"), tolvLogDump);
    static QStringList sunk;
    sunk.clear();
    tolvLogSetSink([](const QString &line, tolvLogLevel) { sunk << line; });
    tolvLogMsg(QLatin1StringView("to the sink"), tolvLogInfo);
    tolvLogSetSink(nullptr);
    EXPECT_EQ(sunk, QStringList{"to the sink"});
    const QStringList lines = Lines(log).mid(2);
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 4), QStringList({"wide", "DDS>|1|6|O1|", QString::fromUtf8("café"), "Error: bad"}));
    EXPECT_TRUE(lines[4].startsWith(u'[') && lines[4].endsWith("] stamped")) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "to the sink");
    EXPECT_EQ(Lines(Path("bytes.dump")), QStringList{"dumped"});
    tolvLogClose();
    tolvLogMsg(QLatin1StringView("after close"), tolvLogInfo);
    EXPECT_FALSE(Lines(log).join(u'\n').contains("after close"));
}

TEST_F(Log, DumpLinesGoOnlyToTheDumpFile)
{
    const QString log = Path("d.log");
    const QString dump = Path("d.dump");
    Write(dump, "dump of an earlier run\n");
    tolvLogOpen(log, dump);
    EXPECT_EQ(Lines(dump), QStringList{"dump of an earlier run"}) << "opened on the first dump line only";
    tolvLogMsg("info", tolvLogInfo);
    tolvLogMsg(QByteArray("ORD|add|1|x|"), tolvLogDump);
    tolvLogTimeStamp(true);
    tolvLogMsg("second", tolvLogDump);
    EXPECT_EQ(Lines(log), Heading() + QStringList{"info"});
    const QStringList dumped = Lines(dump);
    ASSERT_EQ(dumped.size(), 2) << "created anew";
    EXPECT_EQ(dumped[0], "ORD|add|1|x|");
    EXPECT_TRUE(dumped[1].endsWith("] second"));

    tolvLogClose();
    tolvLogOpen(Path("e.log"), QString());
    tolvLogMsg("no dump file named", tolvLogDump);
    EXPECT_EQ(Lines(Path("e.log")), Heading());
}

TEST_F(Log, DumpFileThatCannotBeCreatedTurnsDumpingOff)
{
    const QString log = Path("f.log");
    Write(Path("plainfile"), "x");
    const QString dump = Path("plainfile/dump.txt"); // a folder that is a file
    tolvLogOpen(log, dump);
    tolvLogMsg("lost", tolvLogDump);
    tolvLogMsg("still logging", tolvLogWarning);
    QFile::remove(Path("plainfile"));
    QDir().mkpath(Path("plainfile"));
    tolvLogMsg("also lost", tolvLogDump);
    EXPECT_FALSE(QFile::exists(dump)) << "the dump name was cleared";
    EXPECT_EQ(Lines(log), Heading() + QStringList{"Warning: still logging"});
}

TEST_F(Log, LogThatCannotBeOpenedLeavesLoggingOff)
{
    Write(Path("file"), "x");
    for (const QString &bad : {Path("file/x.log"), dir.path()}) {
        tolvLogOpen(bad, Path("g.dump"));
        EXPECT_FALSE(tolvLogIsOpen()) << bad.toStdString();
        tolvLogMsg("nothing", tolvLogError);
        tolvLogMsg("nothing", tolvLogDump);
        EXPECT_FALSE(QFile::exists(Path("g.dump")));
    }
}

TEST_F(Log, NothingIsWrittenBeforeOpenOrAfterClose)
{
    tolvLogClose();
    EXPECT_FALSE(tolvLogIsOpen());
    tolvLogMsg("before", tolvLogError);
    const QString log = Path("h.log");
    tolvLogOpen(log, QString());
    tolvLogMsg("during", tolvLogError);
    tolvLogClose();
    EXPECT_FALSE(tolvLogIsOpen());
    tolvLogMsg("after", tolvLogError);
    EXPECT_EQ(Lines(log), Heading() + QStringList{"Error: during"});
}

TEST_F(Log, ExceptionReports)
{
    const QString log = Path("x.log");
    tolvLogOpen(log, QString());
    tolvLogTrace(std::runtime_error("boom"), "while handling");
    tolvLogTrace(std::runtime_error("quiet"), QString());
    dumpTrace(std::invalid_argument("bad line"), QByteArray("image|K|"));
    dumpTrace(QByteArray("update|K|"));
    EXPECT_EQ(Lines(log).mid(2), QStringList({"Error: Exception boom", "while handling", "Error: Exception quiet",
                                              "Error: Exception bad line", "image|K|",
                                              "Error: Exception (unknown)", "update|K|"}));
}

TEST_F(Log, GatheredLinesAreWrittenWholeAndInOrder)
{
    const QString log = Path("w.log");
    const QString dump = Path("w.dump");
    tolvLogOpen(log, dump);
    EXPECT_EQ(OnDisk(log), Heading()) << "the heading at once";

    // Information and dump lines gather; an error or warning line is on
    // disk at once, with every line logged before it, in both files.
    for (const tolvLogLevel level : {tolvLogError, tolvLogWarning}) {
        tolvLogMsg("before", tolvLogInfo);
        tolvLogMsg("wire", tolvLogDump);
        tolvLogMsg("trouble", level);
        EXPECT_EQ(OnDisk(log).mid(OnDisk(log).size() - 2),
                  QStringList({"before", level == tolvLogError ? "Error: trouble" : "Warning: trouble"}));
        EXPECT_EQ(OnDisk(dump).last(), "wire");
    }

    // Written by the application's timer shortly after the first line.
    tolvLogMsg("later", tolvLogInfo);
    tolvLogMsg("wire later", tolvLogDump);
    QElapsedTimer waited;
    waited.start();
    while (OnDisk(log).last() != "later" && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(OnDisk(log).last(), "later");
    EXPECT_EQ(OnDisk(dump).last(), "wire later");

    // A large amount is written in blocks of whole lines without waiting.
    const QString text = QString(200, u'x') + QString::fromUtf8("é");
    const int count = 1000;
    for (int i = 0; i < count; ++i)
        tolvLogMsg(QString::number(i) + text, tolvLogInfo);
    const QStringList written = OnDisk(log);
    const qsizetype start = written.indexOf("later") + 1;
    EXPECT_GT(written.size() - start, count / 2);
    for (qsizetype i = start; i < written.size(); ++i)
        ASSERT_EQ(written[i], QString::number(i - start) + text);

    // Closing writes the rest.
    tolvLogClose();
    EXPECT_EQ(OnDisk(log).size(), start + count);
}

TEST_F(Log, LinesFromAWorkerThreadArriveWholeAndInOrder)
{
    const QString log = Path("t.log");
    tolvLogOpen(log, QString());
    constexpr int kLines = 2000;
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                tolvLogMsg(QStringLiteral("worker %1 line %2").arg(t).arg(i), tolvLogInfo);
        });
    for (int i = 0; i < 50; ++i)
        tolvLogMsg(QStringLiteral("main line %1").arg(i), tolvLogInfo);
    for (std::thread &w : workers)
        w.join();

    // The timer the workers asked for writes them without a flush call.
    tolvLogMsg("last", tolvLogInfo);
    QElapsedTimer waited;
    waited.start();
    while (OnDisk(log).last() != "last" && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QStringList lines = OnDisk(log).mid(2);
    ASSERT_EQ(lines.size(), 2 * kLines + 50 + 1);
    int next[2] = {0, 0};
    int mainNext = 0;
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        const QStringList w = line.split(u' ');
        ASSERT_EQ(w.size(), w[0] == "worker" ? 4 : 3) << line.toStdString();
        if (w[0] == "worker")
            EXPECT_EQ(w[3].toInt(), next[w[1].toInt()]++) << line.toStdString();
        else
            EXPECT_EQ(w[2].toInt(), mainNext++) << line.toStdString();
    }
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
    EXPECT_EQ(lines.last(), "last");
}

} // namespace
