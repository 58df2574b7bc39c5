// The store's line pipelines against its record pipelines: the same lines,
// fed once as records built from them and once as lines, must leave the
// same stored records (every wire field and every field the store keeps
// itself) and must fire the same listeners in the same order with the same
// values, the state before included.
#include "tests/Source/Orders/store/StoreWorld.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

using namespace storetest;

namespace {

enum class Kind { Order, Exch, Trade };

struct Pushed {
    Kind kind;
    QByteArray line;
};

QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Everything a record shows: its class, its wire image and the fields the
// store keeps beside it.
QString Describe(TPublishedRecord *record)
{
    if (!record)
        return QStringLiteral("nil");
    if (auto *o = dynamic_cast<TtolvOrder *>(record))
        return "order{" + o->DDSImageMessage() + " v35=" + QString::number(o->Value35) + " mark="
               + Flag(o->ChangeMark) + " exe=" + o->ExeTime + " grouped=" + Flag(o->Grouped) + " group="
               + Flag(o->GroupMark) + '/' + o->GroupNum + " oao=" + Flag(o->OAOMark) + " investor=" + o->getInvestorID()
               + " exch=" + QString::number(o->exchOrderList() ? o->exchOrderList()->Count() : -1) + " members="
               + QString::number(o->groupSubOrderList() ? o->groupSubOrderList()->Count() : -1) + " children="
               + QString::number(o->GetChildWorkOrderList() ? o->GetChildWorkOrderList()->Count() : -1) + '}';
    if (auto *x = dynamic_cast<TexchOrder *>(record))
        return "exch{" + x->DDSImageMessage() + " v35=" + QString::number(x->Value35) + " trades="
               + QString::number(x->tradeList() ? x->tradeList()->Count() : -1) + '}';
    if (auto *t = dynamic_cast<TtolvTrade *>(record))
        return "trade{" + t->TradeNo + ' ' + t->ExchNo + ' ' + t->TolvOrderNo + ' ' + t->Symbol + ' ' + t->Account + ' '
               + t->User + ' ' + QString::number(double(t->FillPrice)) + ' ' + QString::number(t->FillQty) + ' '
               + QString::number(t->Side) + ' ' + QString::number(t->Status) + ' ' + t->ExeTime + ' ' + t->Runner
               + ' ' + QString::number(t->TradeType) + ' ' + t->Remark + '}';
    return QStringLiteral("?");
}

QString DescribeData(void *data)
{
    return data ? Describe(TTOLVOrderBaseList::RecordOf(data)) : QStringLiteral("nil");
}

// Every fire of every layer, with the values the listener saw.
struct Transcript {
    TTOLVOrderList &store;
    QStringList seen;
    // The states before that the last-state listeners were handed.
    QStringList before;

    explicit Transcript(TTOLVOrderList &s) : store(s)
    {
        store.RegisterLastCallback(this, [this](TPublishedRecord *data, TPublishedRecord *original, void *) {
            seen << "last " + Describe(data) + " before " + Describe(original);
            before << Describe(original);
        });
        store.Listen(this, TStoreKinds::All(),
                     [this](const TOrderStoreChange &c) { seen << "change " + Describe(c.Record()); });
        for (const QString &channel : Recorder::Channels())
            store.RegisterChannelizedCallback(
                channel, [this, channel](void *data, void *) { seen << channel + ' ' + DescribeData(data); }, this);
        for (const QString &channel : {TTOLVOrderBaseList::AllTradeChannel, TTOLVOrderBaseList::AllExchChannel})
            store.RegisterLastChannelizedCallback(
                channel, this, [this, channel](TPublishedRecord *data, TPublishedRecord *original, void *) {
                    seen << "last" + channel + ' ' + Describe(data) + " before " + Describe(original);
                    before << Describe(original);
                });
    }
    ~Transcript()
    {
        store.RemoveLastCallback(this);
        store.StopListening(this);
        for (const QString &channel : Recorder::Channels())
            store.RemoveChannelizedCallback(channel, this);
        store.RemoveLastChannelizedCallback(TTOLVOrderBaseList::AllTradeChannel, this);
        store.RemoveLastChannelizedCallback(TTOLVOrderBaseList::AllExchChannel, this);
    }
};

const std::vector<Pushed> &Day()
{
    static const std::vector<Pushed> day = {
        // A sub-order and a trade before their order; the order, a change of
        // a few fields, its full image again, an invalid quantity.
        {Kind::Exch, ExchLine("X1", "N1", "35|7|33|09:30:00|")},
        {Kind::Trade, TradeLine("T1", "X1")},
        {Kind::Order, OrderLine("N1", "alice", "25|note|487|InvestorID=I7,DLR=bob|35|3|501|09:29:00|23|HKD|")},
        {Kind::Order, "image|ORD_alice|6|N1|13|alice|5|2|34|200|42|45.5|122|800|463|bob|"},
        {Kind::Order, OrderLine("N1", "alice", "25|note 2|487|InvestorID=I8|35|9|33|09:31:02|")},
        {Kind::Order, "image|ORD_alice|6|N1|13|alice|4|abc|5|3|33|09:32:00|"},
        // The sub-order and trade change; a trade of the known sub-order.
        {Kind::Exch, ExchLine("X1", "N1", "35|8|34|200|")},
        {Kind::Trade, TradeLine("T1", "X1", "25|amended|")},
        {Kind::Trade, TradeLine("T2", "X1")},
        {Kind::Exch, ExchLine("X2", "N1")},
        // Another user's line for a stored order, a template order, a line
        // without number, the number given twice.
        {Kind::Order, OrderLine("N1", "zed")},
        {Kind::Order, OrderLine("N2", "bob", "456|template|")},
        {Kind::Order, "image|ORD_alice|13|alice|5|1|"},
        {Kind::Order, "image|ORD_alice|6|N9|6|N2|13|carol|4|300|5|1|"},
        {Kind::Order, "image|ORD_alice|6|N2|13|carol|4|400|5|4|"},
        // Both numbers stored: the one read last is the line's, whatever
        // the line pipeline found for the first before reading it.
        {Kind::Order, "image|ORD_alice|6|N1|6|N2|13|carol|4|450|5|4|"},
        // An OCO pair and a child work order with its parent.
        {Kind::Order, OrderLine("G1", "alice", "489|134217728|490|8388608|440|OCO:OCOGroup=GRP1|")},
        {Kind::Order, OrderLine("G2", "alice", "489|134217728|490|8388608|440|OCO:OCOGroup=GRP1|5|3|33|09:40:00|")},
        {Kind::Order, OrderLine("G1", "alice", "489|134217728|490|8388608|440|OCO:OCOGroup=GRP1|5|4|")},
        {Kind::Order, OrderLine("P1", "alice", "489|268435456|")},
        {Kind::Order, OrderLine("C1", "alice", "489|536870912|455|P1|")},
        {Kind::Order, OrderLine("C1", "alice", "489|536870912|455|P1|5|4|4|500|")},
        // A sub-order moved to another order, another user's trade.
        {Kind::Exch, ExchLine("X2", "N2", "487|fOrd=N1|")},
        {Kind::Trade, "image|TRADE_SEHK|8|T9|7|X99|13|zed|4|100|3|1|5|3|43|1|"},
        {Kind::Trade, TradeLine("T2", "X2", "5|-1|")},
    };
    return day;
}

// A pushed line as the trading-server client hands it on: without its
// command, the topic standing as the record line's leading word.
QByteArray AsRecordLine(const QByteArray &pushed)
{
    return pushed.mid(pushed.indexOf('|') + 1);
}

// What a listener must be handed as the state before a line: a new record
// given every field of the stored one that a copy takes, or nil.
QString ExpectedBefore(TTOLVOrderList &store, const Pushed &p)
{
    switch (p.kind) {
    case Kind::Order:
        for (int i = 0; i < store.getOrderCount(); ++i)
            if (const TtolvOrder *stored = store.getOrderByIndex(i);
                stored->TolvOrderNo == TtolvOrder::CreateFromCommand(p.line)->TolvOrderNo) {
                TtolvOrder copy;
                copy.assign(*stored);
                return Describe(&copy);
            }
        break;
    case Kind::Exch:
        if (const TexchOrder *stored = store.getExchNumList().GetItem(TexchOrder::CreateFromCommand(p.line)->OrderNo)) {
            TexchOrder copy;
            copy.assign(*stored);
            return Describe(&copy);
        }
        break;
    case Kind::Trade:
        for (int i = 0; i < store.getTradeCount(); ++i)
            if (const TtolvTrade *stored = store.getTradeByIndex(i);
                stored->TradeNo == TtolvTrade::CreateFromCommand(p.line)->TradeNo) {
                TtolvTrade copy;
                copy.assign(*stored);
                return Describe(&copy);
            }
        break;
    }
    return QStringLiteral("nil");
}

// The day pushed into a new store, as records or as lines; what fired and
// then every stored record, in table order.
QStringList RunDay(bool asLines)
{
    Store world(Settings{{"ReceiveOrderMode", "0"}});
    TTOLVOrderList &store = world.store;
    QStringList out;
    {
        Transcript transcript(store);
        for (const Pushed &pushed : Day()) {
            const Pushed p{pushed.kind, AsRecordLine(pushed.line)};
            transcript.seen << "line " + QString::fromLatin1(p.line);
            const QString expected = ExpectedBefore(store, p);
            transcript.before.clear();
            switch (p.kind) {
            case Kind::Order:
                if (asLines)
                    store.ProcessTOLVOrderLine(p.line);
                else
                    store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(p.line));
                break;
            case Kind::Exch:
                if (asLines)
                    store.ProcessExchOrderLine(p.line);
                else
                    store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(p.line));
                break;
            case Kind::Trade:
                if (asLines)
                    store.ProcessTradeLine(p.line);
                else
                    store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(p.line));
                break;
            }
            for (const QString &handed : std::as_const(transcript.before))
                EXPECT_EQ(handed, expected) << p.line.constData();
        }
        out = transcript.seen;
    }
    for (int i = 0; i < store.getOrderCount(); ++i)
        out << "stored " + Describe(store.getOrderByIndex(i));
    for (int i = 0; i < store.getExchOrderCount(); ++i)
        out << "stored " + Describe(store.getExchOrderByIndex(i));
    for (int i = 0; i < store.getTradeCount(); ++i)
        out << "stored " + Describe(store.getTradeByIndex(i));
    const TElHashList<TtolvTrade> &moved = store.movedTrades();
    for (int i = 0; i < moved.Count(); ++i)
        out << "moved " + Describe(moved.GetByIndex(i));
    return out;
}

TEST(LinePipeline, LinesLeaveTheStoreAndFireAsRecordsDo)
{
    const QStringList records = RunDay(false);
    const QStringList lines = RunDay(true);
    ASSERT_EQ(records.size(), lines.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(lines[i], records[i]) << "entry " << i;
    // The day did reach the store: every kind stored and the states before
    // handed to the last-state listeners.
    EXPECT_TRUE(records.filter("stored order{").size() >= 5);
    EXPECT_TRUE(records.filter(QRegularExpression("^last order.* before order")).size() >= 3);
    EXPECT_TRUE(records.filter(QRegularExpression("^lastALLEXCH exch.* before exch")).size() >= 1);
    EXPECT_TRUE(records.filter(QRegularExpression("^lastALLTRADE trade.* before trade")).size() >= 1);
}

// A listener that keeps asking for the state before sees it each time,
// though the store keeps its record for the next line.
TEST(LinePipeline, EachLineHandsItsOwnStateBefore)
{
    Store world;
    QStringList before;
    world.store.RegisterLastCallback(&before, [&before](TPublishedRecord *, TPublishedRecord *original, void *) {
        auto *o = dynamic_cast<TtolvOrder *>(original);
        before << (o ? o->TolvOrderNo + ':' + QString::number(o->Quantity) + ':' + o->Remark : QStringLiteral("nil"));
    });
    world.store.ProcessTOLVOrderLine(AsRecordLine(OrderLine("N1", "alice", "4|100|25|a|")));
    world.store.ProcessTOLVOrderLine(AsRecordLine(OrderLine("N1", "alice", "4|200|")));
    world.store.ProcessTOLVOrderLine("ORD_alice|6|N1|13|alice|4|300|25|b|");
    world.store.ProcessTOLVOrderLine(AsRecordLine(OrderLine("N1", "alice", "4|400|")));
    world.store.RemoveLastCallback(&before);
    EXPECT_EQ(before, QStringList({"nil", "N1:100:a", "N1:200:", "N1:300:b"}));
    const TtolvOrder *stored = world.Order("N1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Quantity, 400);
    EXPECT_EQ(stored->Symbol, "00005");
    EXPECT_TRUE(stored->Remark.isEmpty());
}

} // namespace
