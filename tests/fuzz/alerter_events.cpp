// Any record through the i-Mode and the AE-Mode alerters. Each input line is
// a kind digit (0 the order store, 1 the alert control, 2 the MFTS channel,
// 3 manual trades), a record letter (o order, e sub-order, t trade, g a
// general error) and the record's tag/value text. Every line reaches both
// alerters; no box opens inside the line's handler; every queued box opens
// within a bounded number of event-loop rounds; a general error opens at
// most one box per alerter and none for the codes 110, 130 and -2.
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TAEAlerter.h"
#include "Source/WorkModes/TiAlerter.h"
#include "platform/MessageSeam.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TAttrObject.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace {

int g_boxes = 0;
bool g_inLine = false;

struct Alerters {
    TiAlerter i{[](const QString &, const QString &key) {
        return key == QLatin1String("CompSoundTime") ? QStringLiteral("5") : QStringLiteral("Y");
    }};
    TAEAlerter ae{[](const QString &, const QString &) { return QStringLiteral("Y"); }};
};

Alerters &Both()
{
    static Alerters *both = [] {
        platform::SetMessageResponder([](platform::MessageRequest &) {
            FUZZ_CHECK(!g_inLine);
            ++g_boxes;
            return int(platform::mrOk);
        });
        return new Alerters;
    }();
    return *both;
}

void Drain(Alerters &both)
{
    for (int round = 0; round < 1000 && (both.i.PendingAlerts() > 0 || both.ae.PendingAlerts() > 0); ++round)
        QCoreApplication::processEvents();
    FUZZ_CHECK(both.i.PendingAlerts() == 0 && both.ae.PendingAlerts() == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Alerters &both = Both();
    for (const QByteArray &line : fuzz::Bytes(data, size).split('\n')) {
        if (line.size() < 2)
            continue;
        const std::uint8_t kind = std::uint8_t(line[0] - '0');
        const QByteArray pairs = "image|" + line.mid(2);
        g_boxes = 0;
        g_inLine = true;
        switch (line[1]) {
        case 'g': {
            TAttrObject message;
            try {
                message.processCommand(pairs);
            } catch (const EInvalidAttrId &) {
            }
            both.i.processGeneralErr(message);
            both.ae.processGeneralErr(message);
            g_inLine = false;
            Drain(both);
            const QString code = message.getValue(39);
            const bool silent = code == QLatin1String("110") || code == QLatin1String("130") || code == QLatin1String("-2");
            FUZZ_CHECK(silent ? g_boxes == 0 : g_boxes <= 2);
            continue;
        }
        case 'o': {
            std::unique_ptr<TtolvOrder> order = TtolvOrder::CreateFromCommand(pairs);
            if (order) {
                both.i.receiveMessage(order.get(), kind);
                both.ae.receiveMessage(order.get(), kind);
            }
            break;
        }
        case 'e': {
            std::unique_ptr<TexchOrder> order = TexchOrder::CreateFromCommand(pairs);
            if (order) {
                both.i.receiveMessage(order.get(), kind);
                both.ae.receiveMessage(order.get(), kind);
            }
            break;
        }
        case 't': {
            std::unique_ptr<TtolvTrade> trade = TtolvTrade::CreateFromCommand(pairs);
            if (trade) {
                both.i.receiveMessage(trade.get(), kind);
                both.ae.receiveMessage(trade.get(), kind);
            }
            break;
        }
        default: break;
        }
        g_inLine = false;
        Drain(both);
    }
    return 0;
}
