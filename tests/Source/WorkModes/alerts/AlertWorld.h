#pragma once
// What the alert model's tests share: a price feed over loopback (a fake
// server the test sends images and updates through), a clock the test sets,
// and a recorder of the model's channels.
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace alerttest {

// "hh:nn" as a time of day.
inline double At(int hour, int minute, int second = 0)
{
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

struct Feed {
    testsupport::LineServer server;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;

    Feed()
    {
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        EXPECT_TRUE(server.WaitForConnection());
        EXPECT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    ~Feed()
    {
        mgr.reset();
        client.reset();
    }
    // Sends the line and waits until the item has applied it. The feed is
    // a consumer of the item itself (an item nobody listens to is closed).
    void Send(const QString &symbol, const QByteArray &line)
    {
        TsubItem *item = mgr->symbolOf(symbol);
        if (item->CallbackCount() == 0)
            item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        const quint64 before = item->LinesApplied();
        server.Send(line);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->LinesApplied() > before; }))
            << line.constData() << "\n"
            << server.Transcript().toStdString();
    }
    int OpenLines(const QString &symbol) const
    {
        const QByteArray open = ("open|" + symbol + "|" + symbol + "|mode|both|").toUtf8();
        int n = 0;
        for (const QByteArray &l : server.Lines())
            n += l == open;
        return n;
    }
};

// The model's channels as "channel:alert id" (records as "record:text").
struct Recorder {
    TRV7PriceAlertModel &model;
    QStringList seen;
    explicit Recorder(TRV7PriceAlertModel &m) : model(m)
    {
        for (const auto *c : {&TRV7PriceAlertModel::AlertAddChannel, &TRV7PriceAlertModel::AlertChangeChannel,
                              &TRV7PriceAlertModel::AlertDelChannel, &TRV7PriceAlertModel::AlertTriggerChannel}) {
            const QString name = c->Name();
            model.Notifier().Listen(*c, this, [this, name](TPriceAlertObj *a) { seen << name + ':' + a->Id; });
        }
        model.Notifier().Listen(TRV7PriceAlertModel::TriggerRecordChannel, this,
                                [this](TTriggerRecord *r) { seen << "record:" + r->Text; });
    }
    ~Recorder()
    {
        for (const QString c : {"CID_ALERTADD", "CID_ALERTCHANGE", "CID_ALERTDEL", "CID_ALERTTRIGGER", "CID_TRIGGERRECORD"})
            model.RemoveChannelizedCallback(c, this);
    }
    QStringList Take() { return std::exchange(seen, {}); }
    // Only the records' texts.
    QStringList Records()
    {
        QStringList out;
        for (const QString &s : Take())
            if (s.startsWith("record:"))
                out << s.mid(7);
        return out;
    }
};

inline TPriceAlertObj PriceAlert(const QString &symbol, bool running = true)
{
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyPrice;
    a.Symbol = symbol;
    a.Side = 1;
    a.IsMonitor = running;
    return a;
}

} // namespace alerttest
