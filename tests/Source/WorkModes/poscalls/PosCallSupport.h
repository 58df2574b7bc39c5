#pragma once
// What the position-call and turnover tests share: the broker database of
// the test PostgreSQL server under "tolvdata" with the four tables, a price
// feed over loopback that serves the simulator's items, and the currency
// ratios installed as the main window installs them.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Orders/TTolvDM.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/SimPosCallBook.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace poscalltest {

using testsupport::TestDatabase;

// The broker database with the four tables, empty.
struct BrokerDb {
    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;

    void Open()
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("BROKERDB")).toUtf8());
        f.close();
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("BROKERDB") : QString();
        });
        TDatabaseLink::SetInstance(dm.get());
        ASSERT_TRUE(tdb.ExecScript("poscalls.sql")) << tdb.Error().toStdString();
    }
    ~BrokerDb()
    {
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }
    void Exec(const QString &sql) { ASSERT_TRUE(tdb.Exec(sql)) << tdb.Error().toStdString(); }
};

// A price feed that answers every open with the book's item, and the
// subscription manager on it (the one made last).
struct Prices {
    brokersim::SimPosCallBook book = brokersim::SimPosCallBook::Demo();
    testsupport::LineServer server;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> manager;

    bool Start()
    {
        server.OnClientLine = [this](const QByteArray &line) {
            QList<QByteArray> replies;
            if (book.AnswerItem(line, replies))
                for (const QByteArray &reply : replies)
                    server.Send(reply);
        };
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        manager = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        return server.WaitForConnection() && testsupport::WaitUntil([&] { return client->GetIsConnected(); });
    }
    ~Prices()
    {
        server.OnClientLine = nullptr;
        manager.reset();
        client.reset();
    }
};

// A currency processor without a price link, installed; ratios are set as
// their items would set them.
struct Ratios {
    TCurrencyProcessor *processor;
    Ratios()
    {
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>());
        processor = TCurrencyProcessor::GetInstance();
    }
    ~Ratios() { TCurrencyProcessor::SetInstance(nullptr); }
    void Set(const QString &code, double ratio, bool fire = true)
    {
        TCurrencyData *data = processor->GetCurrencys(code);
        data->Ratio = ratio;
        data->RatioState = 1;
        data->RatioValid = true;
        if (fire)
            processor->FireRatioUpdate(data);
    }
};

} // namespace poscalltest
