// A service's section of the configuration file and what is wrong with it.
#include "tolvlib/tolvServiceClient.h"
#include "tolvlib/tolvServiceServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The configuration file in the current folder, which the lookup tries first.
class ConfigDir
{
public:
    // The current folder belongs to the whole process, so tests that use this class cannot run
    // side by side in one process.
    explicit ConfigDir(const QByteArray &content)
        : m_old(QDir::currentPath())
    {
        QFile f(m_dir.filePath(QStringLiteral("tolv.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        QDir::setCurrent(m_dir.path());
    }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time QTemporaryDir removes it.
    ~ConfigDir() { QDir::setCurrent(m_old); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct BadSection {
    const char *name;
    QByteArray ini;
    const char *error;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadSection.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadSection &c, std::ostream *os)
{
    *os << c.name;
}

class SetNameErrors : public ::testing::TestWithParam<BadSection>
{
};

TEST_P(SetNameErrors, RaisesWithTheText)
{
    ConfigDir dir(GetParam().ini);
    try {
        tolvServiceClient client(nullptr, QStringLiteral("PRCDDS"));
        FAIL() << "no exception";
    } catch (const tolvServiceError &e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

// A section with no keys is reported like a missing one, and the host of the section after it is
// not borrowed. An empty host counts as no host, and a port that is not a number as no port.
INSTANTIATE_TEST_SUITE_P(
    Table, SetNameErrors,
    ::testing::Values(
        BadSection{"NoSection", "[OTHER]\nhost=a\nport=1\n", "Cannot find section PRCDDS in configuration file"},
        BadSection{"EmptySection", "[PRCDDS]\n[OTHER]\nhost=a\n", "Cannot find section PRCDDS in configuration file"},
        BadSection{"NoHost", "[PRCDDS]\nport=5000\n", "Cannot get host name of service PRCDDS"},
        BadSection{"EmptyHost", "[PRCDDS]\nhost=\nport=5000\n", "Cannot get host name of service PRCDDS"},
        BadSection{"PortNotNumber", "[PRCDDS]\nhost=10.0.0.1\nport=abc\n", "Cannot get port number of service PRCDDS"},
        BadSection{"NoPort", "[PRCDDS]\nhost=10.0.0.1\n", "Cannot get port number of service PRCDDS"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetName, ReadsTheSection)
{
    // The section is in small letters and one key has blanks around its equals sign; both must
    // still be found.
    ConfigDir dir("[prcdds]\nhost = 10.1.2.3\nport=7001\nnodelay=yes\ndelaythreshold=250\n");
    tolvServiceClient client(nullptr, QStringLiteral("PRCDDS"));
    EXPECT_EQ(client.ServiceName, QStringLiteral("PRCDDS"));
    EXPECT_EQ(client.Host, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(client.Port, 7001);
    EXPECT_TRUE(client.NoDelay);
    EXPECT_EQ(client.DelayThreshold, 250);
    EXPECT_EQ(client.MaxLineLength, tolvMsgReader::DefaultMaxLineLength);
    // Reading the settings does not open the connection.
    EXPECT_FALSE(client.GetActive());
}

TEST(SetName, Defaults)
{
    ConfigDir dir("[ORD]\nhost=h\nport=$10\nnodelay=N\n");
    tolvServiceClient client(nullptr, QStringLiteral("ORD"));
    // A leading $ marks a hexadecimal number: $10 is 16.
    EXPECT_EQ(client.Port, 16);
    EXPECT_FALSE(client.NoDelay);
    EXPECT_EQ(client.DelayThreshold, 5000);
    EXPECT_EQ(client.MaxLineLength, 1024 * 1024);
    // The file has no section ORD2, yet nothing is raised and the host stays: a new name does not
    // read the settings again.
    client.ChangeName(QStringLiteral("ORD2"));
    EXPECT_EQ(client.ServiceName, QStringLiteral("ORD2"));
    EXPECT_EQ(client.Host, QStringLiteral("h"));
}

TEST(SetName, LineLengthLimitIsASetting)
{
    ConfigDir dir("[PRCDDS]\nhost=h\nport=1\nmaxlinelength=65536\n");
    tolvServiceClient client(nullptr, QStringLiteral("PRCDDS"));
    EXPECT_EQ(client.MaxLineLength, 65536);
}

TEST(SetName, ExplicitHostAndPortNeedNoConfiguration)
{
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), 6123, true);
    // With no section to name it, the service takes its port number as its name.
    EXPECT_EQ(client.ServiceName, QStringLiteral("6123"));
    EXPECT_TRUE(client.NoDelay);
    EXPECT_EQ(client.ReconnectInterval(), 60000);
    EXPECT_EQ(client.KeepAliveInterval(), 30000);
    EXPECT_EQ(client.ShortRetryInterval, 5000);
    EXPECT_TRUE(client.AutoReconnect);
    EXPECT_TRUE(client.KeepAlive());
    // Nothing has been lost yet, so no reconnect is pending, while the keep-alive timer already
    // runs before the first connection.
    EXPECT_FALSE(client.ReconnectTimer()->isActive());
    EXPECT_TRUE(client.KeepAliveTimer()->isActive());
}

TEST(SetName, ServerBindsToTheSectionsHostAndOpensItsLog)
{
    QTemporaryDir logs;
    const QString logFile = logs.filePath(QStringLiteral("srv.log"));
    // Port 0 is accepted in a section too and leaves the choice to the system.
    ConfigDir dir("[LOCALSRV]\nhost=127.0.0.1\nport=0\nlogfile=" + logFile.toUtf8() + "\n");
    {
        tolvServiceServer server(nullptr, QStringLiteral("LOCALSRV"));
        EXPECT_TRUE(server.IsListening());
        EXPECT_EQ(server.ListenAddress(), QHostAddress(QHostAddress::LocalHost));
        EXPECT_TRUE(tolvLogIsOpen());
    }
    // The log is shared by the process and not tied to the server object. It is closed before the
    // temporary folder goes, since Windows does not remove a file that is open.
    tolvLogClose();
    EXPECT_TRUE(QFile::exists(logFile));
}

} // namespace
