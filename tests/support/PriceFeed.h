#pragma once
// A subscription manager connected over loopback to a fake price server:
// the server answers nothing by itself; a test sends images and updates and
// waits until the item has taken them.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class PriceFeed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        client->SetReconnectInterval(50);
        mgr = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        ASSERT_TRUE(server.WaitForConnection());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    void TearDown() override
    {
        mgr.reset();
        client.reset();
    }

    // Whether the consumers have caught up with the lines sent.
    virtual bool Settled() { return true; }
    // Sends a line for the symbol and waits until its item shows the value
    // the line gave the attribute and the consumers have settled.
    void Send(const QString &symbol, const QByteArray &line, int attr, const QString &value)
    {
        server.Send(line);
        TsubItem *item = mgr->symbolOf(symbol);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(attr) == value && item->State == 1; }))
            << line.constData() << "\n"
            << server.Transcript().toStdString();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return Settled(); }));
    }
    // Waits for the open line of a symbol; true when it came.
    bool Opened(const QString &symbol, int from = 0)
    {
        return server.WaitForLine(("open|" + symbol + "|" + symbol + "|mode|both|").toUtf8(), from) >= 0;
    }

    testsupport::LineServer server;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
};

} // namespace testsupport
