#pragma once
// The action dispatch's tests: the session of "alice" with the rights a
// test gives (granted before the control is made, as at a login), a store
// the control finds its orders in, a recorder of the lines it sends, spies
// on every event it raises, and the boxes it shows.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/LogCapture.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace dispatchtest {

using actiontest::Login;
using actiontest::Reader;
using actiontest::Settings;

inline const QStringList kAllRights = {"ORDReset", "ORDChange", "ORDCancel"};

inline TOrderActionSet Codes(std::initializer_list<int> codes)
{
    TOrderActionSet set;
    for (int code : codes)
        set.set(size_t(code));
    return set;
}

// "5 6 7": failures name the codes.
inline QString Text(const TOrderActionSet &set)
{
    QStringList codes;
    for (size_t i = 0; i < set.size(); ++i)
        if (set.test(i))
            codes << QString::number(i);
    return codes.join(' ');
}

// A control whose CancelOrderNoCheck also says which multi-selection its
// sender stood for.
class SpiedControl : public TOrderActionControl
{
public:
    using TOrderActionControl::TOrderActionControl;
    bool CancelOrderNoCheck(void *sender, TtolvOrder *order) override
    {
        const QStringList *selection = SelectionOf(sender);
        cancelSelections << (selection ? selection->join(',') : QStringLiteral("-"));
        return TOrderActionControl::CancelOrderNoCheck(sender, order);
    }
    QStringList cancelSelections;
};

struct World {
    // Made first: making the profile installs the configured work mode,
    // which the login then replaces with its own.
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    Login login;
    std::unique_ptr<SpiedControl> control;
    TTOLVOrderList store;
    // What reached OnSendMessage, as text.
    QStringList lines;
    // Every event the control raised: "event:number:quantity:side[:options]".
    QStringList events;
    QList<platform::MessageRequest> boxes;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        boxes << r;
        return int(platform::mrOk);
    }};
    testsupport::LogCapture log;

    explicit World(const QStringList &rights = kAllRights, Settings settings = {}, int mode = cmDBMode)
        : login(mode)
    {
        for (const QString &right : rights)
            login.session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
        control = std::make_unique<SpiedControl>(Reader(std::move(settings)));
        control->Clock = [] { return QTime(9, 30, 15); };
        control->OrderList = &store;
        control->OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            lines << QString::fromLatin1(line);
            return true;
        });
        auto spy = [this](const char *name) {
            return [this, name](void *, TtolvOrder *o) {
                QString entry = QStringLiteral("%1:%2:%3:%4").arg(QLatin1String(name), o->TolvOrderNo).arg(o->Quantity).arg(o->Side);
                if (!o->OptionList.isEmpty())
                    entry += ':' + o->OptionList.join(',');
                if (const TElHashList<TtolvOrder> *members = o->groupSubOrderList())
                    entry += QStringLiteral(":members=%1").arg(members->Count());
                events << entry;
                return true;
            };
        };
        control->OnChangeOrder.Set(this, spy("change"));
        control->OnChangeOrderQty.Set(this, spy("changeQty"));
        control->OnCopyOrder.Set(this, spy("copy"));
        control->OnSliceWorkOrder.Set(this, spy("slice"));
        control->OnReverseOrder.Set(this, [spy](void *s, void *o) { return spy("reverse")(s, static_cast<TtolvOrder *>(o)); });
        control->OnReplaceOrder.Set(this, [spy](void *s, void *o) { return spy("replace")(s, static_cast<TtolvOrder *>(o)); });
        control->OnAmendExchOrder.Set(this, [this](void *, TexchOrder *e) {
            events << "amendExch:" + e->OrderNo;
            return true;
        });
        control->OnChangeExch.Set(this, [this](void *, TexchOrder *e) {
            events << "changeExch:" + e->OrderNo;
            return true;
        });
        control->OnAmendTrade.Set(this, [this](void *, const QString &trade) {
            events << "amendTrade:" + trade;
            return true;
        });
        control->OnManualCancel.Set(this, [this](void *o) {
            events << "manualCancel:" + static_cast<TtolvOrder *>(o)->TolvOrderNo;
            return true;
        });
    }
    ~World() { TRv7ApplicationProfile::GetInstance()->LoginType = 0; }

    // An order of alice's in the store: account AC1, 1,000 of 00005 at
    // 45.5, bought.
    TtolvOrder *Add(const QString &number, int status, qint32 flags489 = 0, int filled = 0)
    {
        auto o = actiontest::MakeOrder(number, "AC1", 0, 1000);
        o->User = "alice";
        o->Status = status;
        o->OrderFlags2 = flags489;
        o->FillQty = filled;
        return store.AddOrder(std::move(o));
    }
    // A sub-order of a stored order.
    TexchOrder *AddExch(const QString &number, const QString &orderNo, int status)
    {
        auto e = TTOLVOrderList::createExchOrder();
        e->OrderNo = number;
        e->TolvOrderNo = orderNo;
        e->Status = status;
        e->Account = "AC1";
        e->Exch = "SEHK";
        return store.AddExchOrder(std::move(e));
    }
};

} // namespace dispatchtest
