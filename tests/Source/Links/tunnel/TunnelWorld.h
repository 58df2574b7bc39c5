/*
 * Runs each test against settings and process-wide state of its own. The fixture moves the process
 * into a fresh folder, clears the proxy variables, speeds up polling and writes an ini file that
 * points at the simulator's port. Tests then add services and clients, whose handlers append to
 * lists that the test inspects. Teardown drops the clients before it puts the shared state back.
 */
#pragma once
// The world of the tunnel tests: a temporary folder with the tunnel's
// settings, the simulated proxy and tunnel server, and tunnelled clients
// that record their lines and connect reports.
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/ThttpConnect.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

namespace tunneltest {

using brokersim::BrokerSim;
using brokersim::SimHttpTunnel;
using testsupport::LineServer;

// One poll-pace second, in milliseconds, for these tests.
constexpr int kUnit = 20;

class TunnelWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        oldProxy = qgetenv("http_proxy");
        oldProxyUpper = qgetenv("HTTP_PROXY");
        // Both spellings are cleared so that a proxy set in the surrounding shell cannot reach the
        // test.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        tolvIniSetDefaultFileName("tolv.ini");
        htcDriverReset();
        // With a 20 ms unit, a three-second wait takes 60 ms.
        ThttpConnect::SetPollUnitMs(kUnit);
        // Must come before WriteConfig, which reads the port through this pointer.
        proxy = &sim.HttpTunnel();
        WriteConfig();
    }
    void TearDown() override
    {
        // Still null if SetUp stopped at its first assertion, as TearDown runs even then.
        if (proxy)
            proxy->OnRequest = nullptr;
        services.clear();
        htcDriverReset();
        ThttpConnect::SetPollUnitMs(1000);
        QDir::setCurrent(oldCwd);
        // A null value means the variable was unset, while one set to empty text is non-null and
        // is put back.
        if (!oldProxy.isNull())
            qputenv("http_proxy", oldProxy);
        if (!oldProxyUpper.isNull())
            qputenv("HTTP_PROXY", oldProxyUpper);
        if (HasFailure())
            std::printf("%s\n", qPrintable(sim.Transcript()));
    }
    // Replaces the whole file on each call; extra lands inside the HTTPTUNNEL section unless it
    // opens another.
    void WriteConfig(const QByteArray &extra = QByteArray(), bool withProxy = true)
    {
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[HTTPTUNNEL]\r\n";
        if (withProxy)
            text += "proxyHost=127.0.0.1\r\nproxyPort=" + QByteArray::number(proxy->Port()) + "\r\n";
        // Proxy and tunnel server share one port, so the same simulator object plays both roles.
        text += "TunnelHost=127.0.0.1\r\nTunnelPort=" + QByteArray::number(proxy->Port()) + "\r\n" + extra;
        f.write(text);
    }

    // A service that echoes every line back.
    LineServer &EchoService(const QByteArray &name)
    {
        LineServer &server = sim.AddService(name);
        server.OnClientLine = [&server](const QByteArray &line) { server.Send("echo:" + line); };
        return server;
    }

    struct Client {
        std::unique_ptr<ThtcService> service;
        QList<QByteArray> lines;
        QList<bool> connects;
        // The latest report decides: none yet gives false, and up followed by down gives false.
        bool Connected() const { return !connects.isEmpty() && connects.last(); }
    };
    Client &NewClient(quint16 port, bool secure = false)
    {
        auto client = std::make_unique<Client>();
        client->service = std::make_unique<ThtcService>(QStringLiteral("127.0.0.1"), port, false);
        client->service->Secure = secure;
        client->service->SetReconnectInterval(50);
        Client *c = client.get();
        c->service->OnMessage.Set(static_cast<const void *>(c), [c](QObject *, const QByteArray &line) { c->lines << line; });
        c->service->OnConnect.Set(static_cast<const void *>(c), [c](QObject *, bool up) { c->connects << up; });
        // The Client stays at its heap address when the vector grows, so the captured pointer and
        // earlier returned references remain valid until TearDown.
        services.push_back(std::move(client));
        return *services.back();
    }

    QTemporaryDir dir;
    QString oldCwd;
    QByteArray oldProxy, oldProxyUpper;
    BrokerSim sim;
    SimHttpTunnel *proxy = nullptr;
    std::vector<std::unique_ptr<Client>> services;
};

} // namespace tunneltest
