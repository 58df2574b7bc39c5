#pragma once
// A DB-Mode world over the loopback price feed: the test's subscription
// manager is the order-data line of the login's server instance, the
// settings and the base currency come from the test, and the process-wide
// currency processor and market status control are fresh for every test.
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "tests/support/PriceFeed.h"

#include <QHash>

namespace markettest {

inline constexpr const char *kInstance = "I1";

class MarketFeed : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        if (HasFatalFailure())
            return;
        TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmDB); });
        TWorkModePriceLink::SetLoginInstanceReader([] { return QString::fromLatin1(kInstance); });
        TCurrencyProcessor::SetSettingReader(
            [this](const QString &section, const QString &key) { return settings.value(section + u'/' + key); });
        TPriceClass::SetBaseCurrencyReader([this] { return base; });
        TPriceClass::SetPriceSubscriptionEnabled(true);
        TPriceClass::SetOptionsPLPrice(false);
        ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(
            TSubMgrTable::OrderDataKey(QString::fromLatin1(kInstance)), mgr.get()));
        TMarketStatusControl::SetInstance(nullptr);
        TCurrencyProcessor::SetInstance(nullptr);
    }
    void TearDown() override
    {
        TCurrencyProcessor::SetInstance(nullptr);
        TMarketStatusControl::SetInstance(nullptr);
        PriceFeed::TearDown();
        TPriceClass::SetPriceSubscriptionEnabled(false);
        TPriceClass::SetBaseCurrencyReader(nullptr);
        TCurrencyProcessor::SetSettingReader(nullptr);
        TWorkModePriceLink::ResetHooks();
    }

    // A symbol no other test has used: price objects live for the whole run.
    static QString Fresh(const char *stem)
    {
        static int counter = 0;
        return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(++counter);
    }
    // Sends a line for the symbol and waits until its item has taken it:
    // a running number in attribute 900 (which nothing reads) marks it.
    void Feed(const QString &symbol, const QByteArray &line)
    {
        const QString n = QString::number(++m_sequence);
        Send(symbol, line + "900|" + n.toUtf8() + "|", 900, n);
    }
    std::unique_ptr<TPriceLink> Link() { return std::make_unique<TSubMgrPriceLink>(mgr.get()); }

    QHash<QString, QString> settings; // "section/key" -> value
    QString base = QStringLiteral("HKD");

private:
    int m_sequence = 0;
};

} // namespace markettest
