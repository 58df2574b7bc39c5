// Every product the demo site lists can be ordered and charged by the same
// figures: its price feed publishes the product's type and currency, a
// maximum order size (2031) and a margin (its own in margin mode "1", in
// mode "2" the rates of every group the demo's accounts are in, through the
// margin item it names), and QTX Entry's "<=n" over those figures is what
// the simulator charges a fill.
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Prices/TMarginRateModel.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimMonitorDemo.h"
#include "tests/support/brokersim/SimPairs.h"

#include <QFile>
#include <QLineEdit>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

using namespace orderentrytest;

namespace {

// The demo site as served: its script played, and the risk monitors' world
// (the AE-Mode clients and the members' accounts) beside it.
struct DemoSite {
    brokersim::BrokerSim sim;
    QByteArray script;
    brokersim::SimTradingServer *its = nullptr;

    bool Play()
    {
        QFile file(QStringLiteral(ORDERENTRY_DEMO_DIR "/site.sim"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        script = file.readAll();
        const brokersim::SimResult played = sim.RunText(script);
        EXPECT_TRUE(played.ok) << played.failure.toStdString();
        its = sim.TradingServer("ITS");
        if (!played.ok || !its)
            return false;
        brokersim::AddMonitorDemo(*its);
        return true;
    }
    QByteArray Value(const QByteArray &key, const QByteArray &tag) const { return sim.FeedValue(key, tag).trimmed(); }

    // The members of the feed's groups that are products (an item with a
    // product type), each once.
    QList<QByteArray> Products() const
    {
        QList<QByteArray> products;
        for (const QByteArray &line : script.split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 4 || words[0] != "group" || words[1] != "PRCDDS")
                continue;
            for (const QByteArray &symbol : words[3].split(','))
                if (!Value(symbol, "22").isEmpty() && !products.contains(symbol))
                    products << symbol;
        }
        return products;
    }
    // The margin groups of the site's accounts (3324), "DEFAULT" standing
    // for the accounts in none.
    QSet<QByteArray> Groups() const
    {
        QSet<QByteArray> groups;
        for (const brokersim::SimAccount &a : its->Accounts.Accounts) {
            const QByteArray group = brokersim::PairText(a.balances, "3324").trimmed().toUpper();
            groups << (group.isEmpty() ? QByteArray("DEFAULT") : group);
        }
        return groups;
    }
    // The rates of the list a margin item publishes (25), by group.
    QHash<QByteArray, double> Rates(const QByteArray &item) const
    {
        QHash<QByteArray, double> rates;
        for (const QByteArray &entry : Value(item, "25").split(','))
            if (const qsizetype colon = entry.indexOf(':'); colon > 0)
                rates.insert(entry.left(colon).trimmed().toUpper(), entry.mid(colon + 1).toDouble());
        return rates;
    }
};

} // namespace

TEST(DemoProducts, EachPublishesWhatItIsOrderedAndChargedBy)
{
    DemoSite site;
    ASSERT_TRUE(site.Play());
    const QList<QByteArray> products = site.Products();
    // The stock exchange's 25; the HSI, HHI, mini HSI and mini HHI futures
    // and spreads, gold and the bond, 15; the options and their spread, 25.
    EXPECT_EQ(products.size(), 65);
    const QSet<QByteArray> groups = site.Groups();
    EXPECT_EQ(groups, (QSet<QByteArray>{"DEFAULT", "VIP"}));
    for (const QByteArray &symbol : products) {
        SCOPED_TRACE(symbol.constData());
        const QByteArray type = site.Value(symbol, "22");
        EXPECT_TRUE(type == "1" || type == "2" || type == "3") << type.constData();
        EXPECT_FALSE(site.Value(symbol, "23").isEmpty()) << "a currency";
        bool ok = false;
        EXPECT_GT(site.Value(symbol, "2031").toLongLong(&ok), 0) << "a maximum order size";
        EXPECT_TRUE(ok);
        const QByteArray mode = site.Value(symbol, "3315");
        if (mode == "1") {
            EXPECT_GT(site.Value(symbol, "3301").toDouble(), 0) << "its own margin";
            continue;
        }
        ASSERT_EQ(mode, "2") << "a margin mode";
        const QByteArray item = site.Value(symbol, "3323");
        ASSERT_FALSE(item.isEmpty()) << "a margin item";
        const QHash<QByteArray, double> rates = site.Rates(item);
        for (const QByteArray &group : groups)
            EXPECT_GT(rates.value(group), 0) << item.constData() << " for " << group.constData();
    }
}

// For each product and each group: an account whose trading limit is what
// the simulator charged one unit bought at the ask (to the cent) affords one
// unit in QTX Entry, and a little more than half a cent less none: the two
// agree to the cent.
TEST(DemoProducts, TheEntrysBoundIsWhatAFillIsCharged)
{
    DemoSite site;
    ASSERT_TRUE(site.Play());
    TMarginRateModel::SetInstance(nullptr);
    World world;
    std::unique_ptr<TRv7QTXEntryFrm> frame = world.Open();
    frame->edtAcct->setEnabled(true);
    TAccount *account = TAccountModel::GetInstance()->GetAccountInfo(QStringLiteral("AC1"));
    ASSERT_NE(account, nullptr);
    const QLineEdit *bound = frame->findChild<QLineEdit *>(QStringLiteral("edtMaxOrderQty"));
    ASSERT_NE(bound, nullptr);
    const auto publish = [&](const QByteArray &key, std::initializer_list<int> tags) {
        TsubItem *item = world.market.manager.symbolOf(QString::fromLatin1(key));
        for (const int tag : tags)
            item->setValue(tag, QString::fromLatin1(site.Value(key, QByteArray::number(tag))));
        item->State = 1;
    };
    int checked = 0;
    for (const QByteArray &symbol : site.Products()) {
        publish(symbol, {1, 2, 3, 20, 22, 23, 24, 504, 2031, 3300, 3301, 3315, 3323});
        if (const QByteArray item = site.Value(symbol, "3323"); !item.isEmpty())
            publish(item, {25});
        const QByteArray ask = site.Value(symbol, "2");
        for (const char *group : {"VIP", ""}) {
            SCOPED_TRACE(symbol.toStdString() + " for the group " + group);
            // A fresh account of the group at the simulator, buying one unit
            // to open.
            const QByteArray code = "T" + QByteArray::number(++checked);
            site.its->Accounts.Accounts.append(
                {code, "DEMO", code, 0,
                 "607|0|185|0|155|0|604|0|606|0|" + (*group ? "3324|" + QByteArray(group) + '|' : QByteArray()),
                 "", {}});
            const brokersim::SimResult filled =
                site.sim.RunText("book add add|0|" + symbol + "|10|" + code + "|11|0|3|" + ask + "|4|1|13|DEMO|20|" +
                                 site.Value(symbol, "20") + "|12|1|\nbook fill {order}\n");
            ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
            const double charged =
                brokersim::PairText(site.its->Accounts.Find(code)->balances, "604").toDouble();
            ASSERT_GT(charged, 0);

            account->Text3324 = QString::fromLatin1(group);
            Fill(*frame, QStringLiteral("AC1"), QString::fromLatin1(symbol), 1, 0);
            account->Amount2 = charged + 0.0051;
            frame->UpdateMaxOrderQty();
            EXPECT_EQ(bound->text(), "<=1") << "a limit of " << charged;
            account->Amount2 = charged - 0.0051;
            frame->UpdateMaxOrderQty();
            EXPECT_EQ(bound->text(), "0") << "a limit of " << charged << " less half a cent and more";
        }
    }
    EXPECT_EQ(checked, 130);
    TMarginRateModel::SetInstance(nullptr);
}
