#pragma once
// A simulated session server on loopback (the users are i-Mode accounts) that every session model of the
// test reaches, whatever section it asks for; and the message boxes the
// windows show, answered with OK and kept.
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "platform/MessageSeam.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimSessionServer.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace logintest {

inline const char kUsers[] = "ALICE|pw1|HKEXTrade|account\n"
                             "OLD|stale||account|expired\n"
                             "BOB|secret1||account\n";

struct SimSite {
    testsupport::LineServer server;
    brokersim::SimSessionServer ssm{server};

    explicit SimSite(quint16 port = 0)
    {
        QString error;
        ssm.SetUsers(brokersim::ParseSimUsers(kUsers, &error));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const quint16 target = port ? port : server.Port();
        TRv7TestingSessionModel::SetClientFactory([target](const QString &, bool) {
            auto client = std::make_unique<TRv7TolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), target, true);
            client->SetReconnectInterval(50);
            return std::unique_ptr<tolvServiceClient>(std::move(client));
        });
    }
    ~SimSite() { TRv7TestingSessionModel::SetClientFactory({}); }
    // Login lines the server has seen.
    int LoginLines() const
    {
        int n = 0;
        for (const QByteArray &line : server.Lines())
            n += line.startsWith("login|") ? 1 : 0;
        return n;
    }
};

// Every box is answered with OK; its text is kept.
struct Boxes {
    QStringList texts;
    QList<platform::MsgDlgType> types;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        texts << r.text;
        types << r.type;
        return int(platform::mrOk);
    }};
};

} // namespace logintest
