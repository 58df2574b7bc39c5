#pragma once
// The cancel, change, held-line and bracket tests: the order action
// control of the action tests (session of "alice", operator code "I",
// clock 09:30:15) over an order store of their own, a recorder of the
// questions asked, preferences set for one test, and the market status of
// the "SEHK" main market set by hand.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/actions/ActionWorld.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cancelchangetest {

using actiontest::Settings;

// A preference of "Preference" for one test.
class Pref
{
public:
    Pref(const char *key, const char *value) : m_key(QString::fromLatin1(key))
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), m_key, QString::fromLatin1(value));
    }
    ~Pref() { TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), m_key, QStringLiteral("N")); }
    Pref(const Pref &) = delete;
    Pref &operator=(const Pref &) = delete;

private:
    QString m_key;
};

struct Question {
    QString text;
    int kind = -1;
    bool askPassword = false;
};

// The control over a store, its questions answered by `answer`.
struct World {
    actiontest::Control c;
    TTOLVOrderList store;
    QList<Question> asked;
    int answer = platform::mrYes;

    explicit World(int mode = cmDBMode, Settings settings = {}) : c(mode, std::move(settings))
    {
        c.control.OrderList = &store;
        // A dealer's rights: the actions are worked out again with them.
        actiontest::GrantOrderRights(c.login.session);
        TOrderActionSet all;
        all.set();
        c.control.AllowedActions = c.control.FilterEntitlement(all);
        c.control.OnOrderMsgDlg.Set(this, [this](const QString &text, platform::MsgDlgType, int, int kind, bool pw) {
            asked << Question{text, kind, pw};
            return answer;
        });
    }
    // An order as the store holds it, from its pairs.
    TtolvOrder *Put(const QByteArray &pairs)
    {
        return store.AddOrder(TtolvOrder::CreateFromCommand(QByteArray("image|") + pairs));
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (const actiontest::Sent &s : c.sent)
            lines << QString::fromLatin1(s.line);
        return lines;
    }
    TOrderActionControl &control() { return c.control; }
};

// A pending order of "alice" on AC1: 1000 @ 45.5 of "00005" on "SEHK".
inline QByteArray OrderPairs(const QByteArray &no, const QByteArray &rest = {})
{
    return "6|" + no + "|13|alice|0|00005|10|AC1|11|0|4|1000|3|45.5|5|1|20|SEHK|" + rest;
}

// The status of the main markets, set and announced by hand.
class MarketStatus
{
public:
    MarketStatus()
    {
        auto control = std::make_unique<TMarketStatusControl>(std::unique_ptr<TPriceLink>());
        m_control = control.get();
        TMarketStatusControl::SetInstance(std::move(control));
    }
    ~MarketStatus() { TMarketStatusControl::SetInstance(nullptr); }
    MarketStatus(const MarketStatus &) = delete;
    MarketStatus &operator=(const MarketStatus &) = delete;

    void Set(const QString &market, int status)
    {
        TMarketStatusObj *entry = m_control->SubMarkets.GetItem(market + QStringLiteral("_MAIN"));
        if (!entry) {
            m_entries.push_back(std::make_unique<TMarketStatusObj>());
            entry = m_entries.back().get();
            entry->Market = market;
            entry->SubMarket = QStringLiteral("MAIN");
            m_control->SubMarkets.AddItem(market + QStringLiteral("_MAIN"), entry);
        }
        entry->Status = status;
        m_control->Notifier().Fire(TMarketStatusControl::SubMarketStatusChannel,
                                   static_cast<const TMarketStatusObj *>(entry));
    }

private:
    std::vector<std::unique_ptr<TMarketStatusObj>> m_entries;
    TMarketStatusControl *m_control = nullptr;
};

} // namespace cancelchangetest
