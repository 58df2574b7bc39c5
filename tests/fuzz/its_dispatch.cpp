// Fuzz target: the trading-server client's handling of received lines, one
// line per input line, with every event and channel listened to. Checks,
// besides surviving any input (and no record lost or freed twice, which the
// sanitizers see): the log form of a line never holds a password that the
// line carried in attribute 21 or, for "password" lines, 25.
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/orderITS.h"
#include "platform/MessageSeam.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

struct Sink {
    int count = 0;
};

orderITS &Client()
{
    static orderITS *its = [] {
        tolvLogSetSink(&Quiet);
        platform::SetMessageResponder([](platform::MessageRequest &) { return int(platform::mrOk); });
        SetRv7TerminateHandler([](int) {});
        TRv7ApplicationProfile::GetInstance();
        auto *c = new orderITS(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
        static Sink sink;
        c->OnOrder.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnAcctOrder.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnOrderError.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnExchOrder.Set(&sink, [](std::unique_ptr<TexchOrder>) { ++sink.count; });
        c->OnSubOrderError.Set(&sink, [](std::unique_ptr<TexchOrder>) { ++sink.count; });
        c->OnTrade.Set(&sink, [](std::unique_ptr<TtolvTrade>) { ++sink.count; });
        c->OnCMPTrade.Set(&sink, [](std::unique_ptr<TtolvTrade>) { ++sink.count; });
        c->OnComm.Set(&sink, [](TtolvOrder *) { ++sink.count; });
        c->OnGeneralErr.Set(&sink, [](const TAttrObject &a) { sink.count += a.Count(); });
        c->OnSessionDisconnect.Set(&sink, [](const TResponceObject &) { ++sink.count; });
        c->OnBODQueryPosition.Set(&sink, [](const TAttrObject &, bool) { ++sink.count; });
        c->OnUserAccounts.Set(&sink, [](const TAttrObject &, const QByteArray &) { ++sink.count; });
        c->SubscribeList(QStringLiteral("CURRENCY"));
        c->SubscribeItemByITS(QStringLiteral("Announcement"));
        return c;
    }();
    return *its;
}

bool AllStars(const QString &v)
{
    for (QChar ch : v)
        if (ch != u'*')
            return false;
    return true;
}

void CheckMasked(const QByteArray &line)
{
    const bool password = line.startsWith("password|");
    if (!password && !line.startsWith("error|"))
        return;
    // Read the log form back as the server's line was read: its secrets
    // must be asterisks only.
    const QByteArray logged = orderITS::GenLogMsg(line).toUtf8();
    QList<QByteArray> fields = logged.split('|');
    qsizetype first = 0;
    bool ok = false;
    while (first < fields.size() && (fields[first].toLongLong(&ok), !ok))
        ++first;
    TAttrObject attrs;
    try {
        attrs.processCommand("image|K|" + fields.mid(first).join('|'));
    } catch (...) {
        return;
    }
    if (!AllStars(attrs.getValue(21)) || (password && !AllStars(attrs.getValue(25)))) {
        std::fprintf(stderr, "its_dispatch: secret in log form\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    orderITS &its = Client();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        its.processITSMessage(nullptr, line);
        CheckMasked(line);
    }
    return 0;
}
