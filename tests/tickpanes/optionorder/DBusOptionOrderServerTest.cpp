// The order hand-off over a private D-Bus message bus: a dbus-daemon of the
// test's own on a socket in a temporary folder, and a fake order program in
// a child process (this program, running only OrderProgramChild), which
// prints every call it receives.
#include "tests/support/EventLoop.h"

#include "tickpanes/TDBusOptionOrderServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QString kService = QStringLiteral("org.example.OptionOrders");
const char *const kAddressVar = "ZORVAL_TEST_ORDER_BUS";

// The fake order program: prints "CALL symbol value quantity" per call.
class OrderProgram : public QObject
{
    Q_OBJECT
public slots:
    void selectOrder(const QString &symbol, double value, int quantity)
    {
        std::printf("CALL %s\n", qPrintable(QStringLiteral("%1 %2 %3").arg(symbol).arg(value).arg(quantity)));
        std::fflush(stdout);
    }
};

// Runs only as the child the bus test starts.
TEST(OrderProgramChild, Serve)
{
    const QString address = qEnvironmentVariable(kAddressVar);
    if (address.isEmpty())
        GTEST_SKIP() << "the fake order program of the bus test";
    OrderProgram program;
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("order-program"));
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/"), &program, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kService));
    std::printf("READY\n");
    std::fflush(stdout);
    // Serves until the test ends it (bounded, should it not).
    testsupport::WaitUntil([] { return false; }, 60000);
}

class PrivateBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath("bus.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir=" +
                     dir.path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\"/><allow own=\"*\"/>"
                     "<allow receive_sender=\"*\"/></policy></busconfig>\n");
        config.close();
        daemon.setProgram(QStringLiteral("dbus-daemon"));
        daemon.setArguments({"--config-file=" + config.fileName(), "--print-address", "--nofork"});
        daemon.start();
        ASSERT_TRUE(daemon.waitForStarted(5000));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return daemon.canReadLine(); }, 10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // The program's connection is the session bus: this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kAddressVar), address);
        child.setProcessEnvironment(env);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--gtest_filter=OrderProgramChild.Serve"});
        child.start();
        ASSERT_TRUE(child.waitForStarted(5000));
        ASSERT_TRUE(waitForLine("READY")) << childOutput.join('\n').toStdString();
    }
    void TearDown() override
    {
        child.kill();
        child.waitForFinished(5000);
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    // Collects the child's lines until one starts with prefix.
    bool waitForLine(const QString &prefix)
    {
        return testsupport::WaitUntil(
            [&] {
                while (child.canReadLine())
                    childOutput << QString::fromUtf8(child.readLine()).trimmed();
                for (const QString &line : childOutput)
                    if (line.startsWith(prefix))
                        return true;
                return false;
            },
            15000);
    }
    QStringList calls() const
    {
        QStringList found;
        for (const QString &line : childOutput)
            if (line.startsWith("CALL "))
                found << line.mid(5);
        return found;
    }

    QTemporaryDir dir;
    QProcess daemon;
    QProcess child;
    QString address;
    QStringList childOutput;
};

TEST_F(PrivateBus, HandsTheOptionToTheProgramThatHoldsTheName)
{
    std::unique_ptr<TOptionOrderServer> server = TDBusOptionOrderServer::Connect(kService);
    ASSERT_NE(server, nullptr);
    double value = 0.25;
    int quantity = 1;
    EXPECT_TRUE(server->selectOrder("HSI24000A6", value, quantity));
    ASSERT_TRUE(waitForLine("CALL "));
    EXPECT_EQ(calls(), QStringList{"HSI24000A6 0.25 1"});

    // Names nobody holds, and texts that are no bus names, make no server.
    for (const char *name : {"org.example.Nobody", "no name", "", "org..x", "1org.example"})
        EXPECT_EQ(TDBusOptionOrderServer::Connect(name), nullptr) << name;

    // The program gone: the call fails.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(5000));
    EXPECT_FALSE(server->selectOrder("HSI24000A6", value, quantity));
}

} // namespace

#include "DBusOptionOrderServerTest.moc"
