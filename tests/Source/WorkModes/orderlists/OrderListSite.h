#pragma once
// The trading site of the work-mode tests with the simulated order book
// behind its trading server, and what the order lists read besides the
// client: an account model and the channels' records.
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/brokersim/SimOrderBook.h"

#include <QStringList>

#include <memory>

namespace orderlisttest {

// The lines that contain the text.
inline QList<QByteArray> Containing(const QList<QByteArray> &lines, const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &line : lines)
        if (line.contains(text))
            out << line;
    return out;
}

// Settings of the "CLIENT APP" section the order lists read.
inline TOrderListSettingReader Settings(QHash<QString, QString> values)
{
    return [values = std::move(values)](const QString &key) { return values.value(key); };
}

struct OrderSite : workmodetest::Site {
    brokersim::SimOrderBook book;
    TAEAccountModel accounts;

    OrderSite()
    {
        sim.ServeOrders(&book);
        TAccountModel::SetInstance(&accounts);
    }
    ~OrderSite()
    {
        TAccountModel::SetInstance(nullptr);
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        sim.ServeOrders(nullptr);
    }
    // An account the login's own queries brought (own-account mark set).
    void OwnAccount(const QString &code)
    {
        auto account = std::make_unique<TAccount>();
        account->AcctId = code;
        account->UserId = QStringLiteral("alice");
        account->Flag20 = true;
        accounts.Accounts.Add(code, std::move(account));
    }
    // Lines the client sent to the trading server that start with head.
    QList<QByteArray> Sent(const QByteArray &head) const
    {
        QList<QByteArray> out;
        for (const QByteArray &line : server.Lines())
            if (line.startsWith(head))
                out << line;
        return out;
    }
    bool WaitTopic(const QByteArray &topic)
    {
        return testsupport::WaitUntil([&] { return sim.Topics().contains(topic); });
    }
};

// Records the store's fires as "<channel>:<number>" ("plain" for the change
// notices, "removed" for a removal).
struct Fires {
    QStringList seen;
    void Watch(TTOLVOrderList &list, const QStringList &channels)
    {
        list.Listen(this, TStoreKinds::All(),
                    [this](const TOrderStoreChange &change) {
                        seen << (change.What() == TStoreChangeKind::Removed ? "removed:" : "plain:") +
                                    Number(change.Record());
                    });
        for (const QString &channel : channels)
            list.RegisterChannelizedCallback(
                channel,
                [this, channel](void *data, void *) {
                    // The refresh names the user filter's entry, not a record.
                    seen << channel + ':' +
                                (channel == QLatin1String("CID_REFRESHORDERLIST")
                                     ? static_cast<const TListObject *>(data)->Value
                                     : Number(data));
                },
                this);
    }
    static QString Number(void *data) { return Number(TTOLVOrderBaseList::RecordOf(data)); }
    static QString Number(TPublishedRecord *record)
    {
        if (const TtolvOrder *o = dynamic_cast<TtolvOrder *>(record))
            return o->TolvOrderNo;
        if (const TexchOrder *x = dynamic_cast<TexchOrder *>(record))
            return x->OrderNo;
        if (const TtolvTrade *t = dynamic_cast<TtolvTrade *>(record))
            return t->TradeNo;
        return QStringLiteral("nil");
    }
};

} // namespace orderlisttest
