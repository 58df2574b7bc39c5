// Fuzz target: the order store fed any sequence of order, sub-order, trade
// and company-trade lines (and a clear now and then).
//
// Input: one choice byte (bit 0: "ReceiveOrderMode" 1, bit 1: template
// filter, bit 2: order requests), then lines separated by line feeds; the
// first character of a line says what it is ("O" order, "X" sub-order, "T"
// trade, "C" company trade, "L" clear), the rest are its tag/value pairs.
//
// Checks, besides surviving any input (and leaking nothing: the store owns
// all it keeps):
// - one object per number: every table entry is found under its own number,
//   and no two positions hold the same object;
// - every link points into the store: the sub-orders of an order, the trades
//   of a sub-order, the members of a group, the orphans;
// - no quantity the store derives reads negative where none can be (sums of
//   fills, company trades and children are held in 64 bits: the sanitizers
//   abort on a sum that wraps).
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/tolvLog.h"

#include <QSet>

#include <QVariant>

#include <cstdint>

namespace {

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::EnsureApp();
    fuzz::UseConfiguration("[CLIENT APP]\nConnectionMode=D\n");
    TiUserProfile *profile = TiUserProfile::Create("alice", "");
    profile->SetMemberList("bob\r\ncarol");
    TUserProfile::setInstance(profile);
}

// Every object of the store once, each under its own number.
void CheckStore(TTOLVOrderList &store)
{
    QSet<const void *> orders, exchOrders, trades;
    for (int i = 0; i < store.getOrderCount(); ++i) {
        TtolvOrder *o = store.getOrderByIndex(i);
        FUZZ_CHECK(o && !orders.contains(o));
        orders.insert(o);
        FUZZ_CHECK(store.getOrderByOrderNum(o->TolvOrderNo) == o);
    }
    const TElHashList<TexchOrder> &exchTable = store.getExchNumList();
    for (int i = 0; i < store.getExchOrderCount(); ++i) {
        TexchOrder *x = store.getExchOrderByIndex(i);
        FUZZ_CHECK(x && !exchOrders.contains(x));
        exchOrders.insert(x);
        FUZZ_CHECK(exchTable.GetItem(x->OrderNo) == x);
    }
    for (int i = 0; i < store.getTradeCount(); ++i) {
        TtolvTrade *t = store.getTradeByIndex(i);
        FUZZ_CHECK(t && !trades.contains(t));
        trades.insert(t);
        FUZZ_CHECK(store.getTradeByTradeNum(t->TradeNo) == t);
    }
    QSet<const void *> company;
    for (int i = 0; i < store.getCMPTradeCount(); ++i) {
        TtolvTrade *t = store.getCMPTradeByIndex(i);
        FUZZ_CHECK(t && !company.contains(t) && !trades.contains(t));
        company.insert(t);
    }
    // Links point at stored objects only.
    for (int i = 0; i < store.getOrderCount(); ++i) {
        const TtolvOrder *o = store.getOrderByIndex(i);
        if (const auto *subs = o->exchOrderList())
            for (const auto &[no, x] : *subs)
                FUZZ_CHECK(exchOrders.contains(x));
        if (const auto *members = o->groupSubOrderList())
            for (int m = 0; m < members->Count(); ++m)
                FUZZ_CHECK(orders.contains(members->GetByIndex(m)));
        if (const auto *children = o->GetChildWorkOrderList())
            for (const auto &[no, c] : *children)
                FUZZ_CHECK(orders.contains(c));
        FUZZ_CHECK(o->Quantity >= 0 && o->FillQty >= 0 && o->CMPTradeQty >= 0);
        FUZZ_CHECK(o->GetRemainingQty() >= 0 && o->getAvailableQty() >= 0);
        FUZZ_CHECK(o->GetWorkOrderOutQty() >= 0 && o->CalculateFillQty() >= 0);
    }
    for (int i = 0; i < store.getExchOrderCount(); ++i) {
        const TexchOrder *x = store.getExchOrderByIndex(i);
        if (const auto *list = x->tradeList())
            for (const auto &[no, t] : *list)
                FUZZ_CHECK(trades.contains(t));
        if (const auto *list = x->cmpTradeList())
            for (const auto &[no, t] : *list)
                FUZZ_CHECK(company.contains(t));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    const uint8_t choice = fuzz::TakeByte(data, size);
    TTOLVOrderList store([choice](const QString &key) {
        if (key == QLatin1String("ReceiveOrderMode"))
            return QString::fromLatin1((choice & 1) ? "1" : "0");
        if (key == QLatin1String("CustomerType"))
            return QString::fromLatin1((choice & 2) ? "G" : "");
        return QString();
    });
    store.OrderRequests = (choice & 4) != 0;
    // A listener that reads what it is given, as a view would.
    int listener = 0;
    store.RegisterLastCallback(&listener, [](TPublishedRecord *data, TPublishedRecord *original, void *) {
        QVariant v;
        if (data)
            data->readProperty(QStringLiteral("RStatus"), v);
        if (original)
            original->readProperty(QStringLiteral("RStatus"), v);
    });
    const QList<QByteArray> lines = fuzz::Bytes(data, size).split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QByteArray pairs = "image|" + line.mid(1);
        switch (line.at(0)) {
        case 'O': store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(pairs)); break;
        case 'X': store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(pairs)); break;
        case 'T': store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(pairs)); break;
        case 'C': store.ProcessCMPTradeReceived(TtolvTrade::CreateFromCommand(pairs)); break;
        // The same through the line pipelines, which reuse their records.
        case 'o': store.ProcessTOLVOrderLine(pairs); break;
        case 'x': store.ProcessExchOrderLine(pairs); break;
        case 't': store.ProcessTradeLine(pairs); break;
        case 'L': store.clearOrders(); break;
        default: break;
        }
    }
    CheckStore(store);
    TElHashList<TtolvOrder> shown;
    store.getDisplayCMPOrders(&shown);
    store.RemoveLastCallback(&listener);
    return 0;
}
