// Fuzz target: the combined-order model watching an order store fed any
// sequence of order and sub-order lines, with the store's reload and the
// model's cancels after it now and then.
//
// Input: one choice byte (bit 0: an order action control installed, bit 1:
// the store already reloaded), then lines separated by line feeds; the first
// character says what a line is ("O" order, "X" sub-order, "L" clear, "R"
// reload done), the rest are its tag/value pairs.
//
// Checks, besides surviving any input (the model holds order numbers only,
// so a cleared store leaves it nothing to touch):
// - every line the model writes is one line, a state change or a cancel,
//   and reads back to the order number it was written for, of a stored
//   order; a state change of the model never writes a flag word as 0 (the
//   servers read it as "unchanged");
// - a child's parent, when the model names one, is a stored parent whose
//   "combineKey" is the child's "combineRef".
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TFmsOrderModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"


#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::EnsureApp();
    fuzz::UseConfiguration("[CLIENT APP]\nConnectionMode=D\n");
    TUserProfile::setInstance(TiUserProfile::Create("alice", ""));
    tolvLogSetSink(&Quiet);
}

void CheckLine(const QByteArray &line, TTOLVOrderList &store, bool ownLine)
{
    FUZZ_CHECK(!line.contains('\n') && !line.contains('\r'));
    const QByteArray body = line.startsWith("ORD|") ? line.mid(4) : line;
    const qsizetype bar = body.indexOf('|');
    FUZZ_CHECK(bar > 0);
    const QByteArray verb = body.left(bar);
    FUZZ_CHECK(verb == "schange" || verb == "cancel");
    TAttrObject read;
    try {
        read.processCommand("image|ORDER_ORD|" + body.mid(bar + 1));
    } catch (const std::exception &) {
        FUZZ_CHECK(!"a line the model wrote reads back");
    }
    FUZZ_CHECK(store.getOrderByOrderNum(read.getValue(6)) != nullptr);
    // A flag word of 0 reads as "unchanged" at the servers.
    if (ownLine && verb == "schange")
        for (const int tag : {489, 491})
            FUZZ_CHECK(!read.findValue(tag) || *read.findValue(tag) != QLatin1String("0"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    const uint8_t choice = fuzz::TakeByte(data, size);
    TTOLVOrderList store([](const QString &) { return QString(); });
    store.Reloaded = (choice & 2) != 0;
    QList<QByteArray> sent, controlSent;
    std::unique_ptr<TOrderActionControl> control;
    if (choice & 1) {
        control = std::make_unique<TOrderActionControl>();
        control->OrderList = &store;
        control->OnSendMessage.Set(&controlSent, [&](const QByteArray &line, const QString &, bool, int) {
            controlSent << line;
            return true;
        });
        TOrderActionControl::SetInstance(control.get());
    }
    {
        std::unique_ptr<TFmsOrderModel> model = InstallFmsOrderModel(store);
        model->OnSendMessage.Set(&sent, [&](const QByteArray &line, const QString &, bool, int) {
            sent << line;
            return true;
        });
        const QList<QByteArray> lines = fuzz::Bytes(data, size).split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            const QByteArray pairs = "image|" + line.mid(1);
            sent.clear();
            controlSent.clear();
            switch (line.at(0)) {
            case 'O': store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(pairs)); break;
            case 'X': store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(pairs)); break;
            case 'L': store.clearOrders(); break;
            case 'R':
                store.Reloaded = true;
                model->DoCancelAfterReload();
                break;
            default: break;
            }
            for (const QByteArray &written : sent)
                CheckLine(written, store, true);
            for (const QByteArray &written : controlSent)
                CheckLine(written, store, false);
        }
        for (int i = 0; i < store.getOrderCount(); ++i) {
            const TtolvOrder *order = store.getOrderByIndex(i);
            if (const TtolvOrder *parent = model->GetFmsParentOrd(order)) {
                FUZZ_CHECK(parent->OrderFlags4 & TFmsOrderModel::kParent);
                FUZZ_CHECK(parent->OptionValue(QStringLiteral("combineKey")) ==
                           order->OptionValue(QStringLiteral("combineRef")));
            }
        }
    }
    TOrderActionControl::SetInstance(nullptr);
    return 0;
}
