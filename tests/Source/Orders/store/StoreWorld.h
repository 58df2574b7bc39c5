/*
 * Turns one pushed text line into the list of store callbacks it fired, so a test can compare that
 * list in one step. Feed hands the line to orderITS, which parses it and raises a record event;
 * the handler moves the record into the matching Process method of the store, and the Recorder
 * notes what fires meanwhile. The line builders link the records by number: an exchange order
 * names its order and a trade names its exchange order, so tests feed them in the sequence they
 * want to examine. Session, profile, store instances and the order-request switch are
 * process-wide, so a second Store alive at the same time would take them over.
 */
#pragma once
// The order store's tests: a DB-Mode configuration with order requests on,
// the session of "alice", her profile with members "bob" and "carol", and a
// store fed through the trading-server client's record events, as the
// work-mode lists will bind them. A recorder writes down every fire of
// every layer as "layer:number" (last-state fires as "last:number/original
// number or nil").
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TTOLVOrderList.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace storetest {

// A record that is also a TtolvOrder is named by TolvOrderNo and any other TexchOrder by OrderNo,
// so the inner cast decides which number is read. Null gives "nil" and a record of another type
// "?", so an unexpected fire shows up as a mismatch in the list.
inline QString NumberOf(TPublishedRecord *record)
{
    if (!record)
        return QStringLiteral("nil");
    if (auto *o = dynamic_cast<TexchOrder *>(record))
        return dynamic_cast<TtolvOrder *>(record) ? o->TolvOrderNo : o->OrderNo;
    if (auto *t = dynamic_cast<TtolvTrade *>(record))
        return t->TradeNo;
    return QStringLiteral("?");
}

// Settings of one store, by key.
using Settings = QHash<QString, QString>;

// The settings are captured by value because the store keeps calling the reader after the argument
// is gone. A key that was not given yields an empty string.
inline TOrderListSettingReader Reader(Settings settings)
{
    return [settings](const QString &key) { return settings.value(key); };
}

struct Recorder {
    TTOLVOrderList &store;
    QStringList seen;

    // Registers under its own address and captures this in the callbacks, so a Recorder must stay
    // where it was built and must not be copied.
    explicit Recorder(TTOLVOrderList &s) : store(s)
    {
        store.RegisterLastCallback(this, [this](TPublishedRecord *data, TPublishedRecord *original, void *) {
            seen << "last:" + NumberOf(data) + '/' + NumberOf(original);
        });
        store.Listen(this, TStoreKinds::All(),
                     [this](const TOrderStoreChange &change) { seen << "plain:" + NumberOf(change.Record()); });
        // Both lambdas below capture the channel by value, since the loop variable is gone by the
        // time they fire. RecordOf turns the untyped pointer back into a record before its number
        // is read.
        for (const QString &channel : Channels())
            store.RegisterChannelizedCallback(
                channel,
                [this, channel](void *data, void *) {
                    seen << channel + ':' + (data ? NumberOf(TTOLVOrderBaseList::RecordOf(data)) : QStringLiteral("nil"));
                },
                this);
        for (const QString &channel : {TTOLVOrderBaseList::AllTradeChannel, TTOLVOrderBaseList::AllExchChannel})
            store.RegisterLastChannelizedCallback(channel, this,
                                                  [this, channel](TPublishedRecord *data, TPublishedRecord *original, void *) {
                                                      seen << "last" + channel + ':' + NumberOf(data) + '/' + NumberOf(original);
                                                  });
    }
    // Mirrors the constructor call for call. A registration left behind would call into a dead
    // Recorder the next time the store fires.
    ~Recorder()
    {
        store.RemoveLastCallback(this);
        store.StopListening(this);
        for (const QString &channel : Channels())
            store.RemoveChannelizedCallback(channel, this);
        store.RemoveLastChannelizedCallback(TTOLVOrderBaseList::AllTradeChannel, this);
        store.RemoveLastChannelizedCallback(TTOLVOrderBaseList::AllExchChannel, this);
    }
    // Used for registering and for removing alike, so a channel added here is covered on both
    // sides.
    static QStringList Channels()
    {
        return {TTOLVOrderBaseList::NewOrderChannel,   TTOLVOrderBaseList::UpdateParentOrderChannel,
                TTOLVOrderBaseList::TransferTraderChannel, TTOLVOrderBaseList::TakeOwnerChannel,
                TTOLVOrderBaseList::AllTradeChannel,   TTOLVOrderBaseList::AllExchChannel,
                TTOLVOrderBaseList::CMPTradeChannel,   TTOLVOrderBaseList::ManualTradeChannel,
                TTOLVOrderBaseList::ReloadChannel,     TTOLVOrderBaseList::AccountOrderChannel};
    }
    QStringList Take()
    {
        QStringList out = seen;
        seen.clear();
        return out;
    }
};

// Session, profile and the application profile's order-request switch.
struct Login {
    TRv7TestingSessionModel session;
    Login()
    {
        session.LoginID = "alice";
        TRv7BaseSessionModel::SetInstance(&session);
        TiUserProfile *profile = TiUserProfile::Create("alice", "");
        profile->SetMemberList("bob\r\n carol \r\n\r\n");
        TUserProfile::setInstance(profile);
        TRv7ApplicationProfile::GetInstance()->ReceiveOrdReq = true;
    }
    // The session is a member of this object, so the global pointer to it has to be cleared before
    // it goes.
    ~Login()
    {
        TRv7ApplicationProfile::GetInstance()->ReceiveOrdReq = false;
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
};

// A store, installed, fed through the trading-server client.
struct Store {
    // Member order matters: the login is in place before the store is built, and on the way out
    // the recorder unregisters while the store still exists.
    Login login;
    TTOLVOrderList store;
    orderITS its{nullptr, "ITS", "ITS"};
    Recorder rec{store};

    explicit Store(Settings settings = {}) : store(Reader(std::move(settings)))
    {
        TTOLVOrderBaseList::SetInstance(&store);
        TTOLVOrderList::setInstance(&store);
        its.OnOrder.Set(&store, [this](std::unique_ptr<TtolvOrder> o) { store.ProcessTOLVOrderReceived(std::move(o)); });
        its.OnExchOrder.Set(&store,
                            [this](std::unique_ptr<TexchOrder> x) { store.ProcessExchOrderReceived(std::move(x)); });
        its.OnTrade.Set(&store, [this](std::unique_ptr<TtolvTrade> t) { store.ProcessTradeReceived(std::move(t)); });
        its.OnCMPTrade.Set(&store,
                           [this](std::unique_ptr<TtolvTrade> t) { store.ProcessCMPTradeReceived(std::move(t)); });
    }
    // Feeds one pushed line and answers what fired.
    QStringList Feed(const QByteArray &line)
    {
        // Drops what earlier direct calls on the store left behind, so the answer belongs to this
        // line alone.
        rec.seen.clear();
        its.processITSMessage(nullptr, line);
        return rec.Take();
    }
    TtolvOrder *Order(const QString &no) { return store.getOrderByOrderNum(no); }
};

// Lines as the order feed pushes them.
inline QByteArray OrderLine(const QByteArray &no, const QByteArray &user, const QByteArray &rest = {})
{
    // After the item name the line is a run of tag|value| pairs, so rest must be whole pairs too,
    // such as "9|x|". OrderLine("1", "bob") starts image|ORD_bob|6|1|13|bob|.
    return "image|ORD_" + user + "|6|" + no + "|13|" + user + "|0|00005|10|AC1|11|0|4|1000|3|45.5|5|1|" + rest;
}
inline QByteArray ExchLine(const QByteArray &exchNo, const QByteArray &orderNo, const QByteArray &rest = {})
{
    // Tag 7 carries the exchange order's own number and tag 6 the order it belongs to, the same
    // tag under which OrderLine puts its number.
    return "image|SUBORDER_SEHK|7|" + exchNo + "|6|" + orderNo + "|13|alice|0|00005|10|AC1|4|1000|3|45.5|5|2|" + rest;
}
inline QByteArray TradeLine(const QByteArray &tradeNo, const QByteArray &exchNo, const QByteArray &rest = {})
{
    // The trade refers to its exchange order through tag 7 and carries no tag 6, so the order
    // itself can be reached only by way of the exchange order.
    return "image|TRADE_SEHK|8|" + tradeNo + "|7|" + exchNo + "|13|alice|0|00005|4|200|3|45.5|5|3|33|09:31:02|" + rest;
}

} // namespace storetest
