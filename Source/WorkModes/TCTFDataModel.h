#pragma once
// Turnover: the value of the day's completed trades (status 3) per exchange
// destination and in total, in the two order types (the trade's side, 0 and
// 1), each trade converted into the base currency by the ratio of its
// product's currency. A trade whose product has no price data, no currency
// or no usable ratio counts at its own price.
//
// The base keeps one TBrokerInfo per exchange destination and announces the
// model on "ALLCTFData"; the DB-Mode and AE-Mode models load the trades.
// The main window registers UpdateRatio on the currency ratios. Main thread
// only.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TtolvTrade;

class TBrokerInfo
{
public:
    explicit TBrokerInfo(const QString &name);
    ~TBrokerInfo();
    TBrokerInfo(const TBrokerInfo &) = delete;
    TBrokerInfo &operator=(const TBrokerInfo &) = delete;

    // Takes the trade, filed under its trade number.
    void AddTrade(std::unique_ptr<TtolvTrade> trade);
    int TradeCount() const { return int(m_trades.size()); }
    const TtolvTrade &Trade(int index) const { return *m_trades.at(size_t(index)); }

    // Recomputes the three values from the trades and today's ratios.
    void Calculate();

    double Value0 = 0; // order type 0
    double Value1 = 0; // order type 1
    double Total = 0;
    QString Name;      // the exchange destination

private:
    std::vector<std::unique_ptr<TtolvTrade>> m_trades;
};

class TCTFDataModel : public TChangeNotifier
{
public:
    // Fired with the model after every load and every recalculation.
    static inline const TNotifyChannel<const TCTFDataModel *> AllCTFDataChannel{QStringLiteral("ALLCTFData")};
    // Only trades of this status count and are loaded.
    static constexpr int DoneStatus = 3;

    TCTFDataModel();
    ~TCTFDataModel() override;

    // The installed model; a plain base model is made on first use.
    static TCTFDataModel *GetInstance();
    static void SetInstance(std::unique_ptr<TCTFDataModel> model);

    // Replaces the trades with those of the exchange destinations listed
    // (empty: all), leaving out the accounts listed (empty: none). The base
    // only empties the brokers and announces the model.
    virtual void LoadAllData(const QStringList &exchanges, const QStringList &accounts);
    // The model's totals from its brokers' values.
    void Calculate();
    void FireCTFData(const TCTFDataModel *data);
    // A currency ratio changed: every broker, the totals, then "ALLCTFData".
    void UpdateRatio();

    int BrokerCount() const { return int(m_brokers.size()); }
    TBrokerInfo *BrokerAt(int index) const { return m_brokers.at(size_t(index)).get(); }
    // nullptr when no trade of that destination is loaded.
    TBrokerInfo *Broker(const QString &name) const { return m_byName.value(name, nullptr); }

    double Total0 = 0;
    double Total1 = 0;
    double GrandTotal = 0;

protected:
    void ClearBrokers();
    // The broker of the trade's destination (made when missing) takes it.
    void AddTrade(std::unique_ptr<TtolvTrade> trade);
    // Every broker's values, the totals and the announcement.
    void Finish();

private:
    std::vector<std::unique_ptr<TBrokerInfo>> m_brokers;
    QHash<QString, TBrokerInfo *> m_byName;
};
