/*
 * Groups trades by their Exch value into brokers, values each broker's trades by side and sums the
 * brokers into model totals. A load runs ClearBrokers, then AddTrade per trade, then Finish, which
 * calculates the brokers before the model and fires the result. Trades stay in memory, so a ratio
 * change needs no reload.
 */
#include "Source/WorkModes/TCTFDataModel.h"

#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

namespace {

std::unique_ptr<TCTFDataModel> &Installed()
{
    static std::unique_ptr<TCTFDataModel> instance;
    return instance;
}

// The ratio of the product's currency, 0 when there is none to apply.
double RatioOf(const QString &symbol, TsubMgr *prices, TCurrencyProcessor *ratios)
{
    if (!prices || !ratios)
        return 0;
    const TsubItem *item = prices->FindItem(symbol);
    if (!item || item->Count() == 0)
        return 0;
    const QString *currency = item->findValue(23);
    if (!currency || currency->isEmpty())
        return 0;
    const TCurrencyData *data = ratios->GetCurrencys(*currency);
    return data && data->HasRatio() ? data->Ratio : 0;
}

} // namespace

// --- TBrokerInfo

TBrokerInfo::TBrokerInfo(const QString &name)
    : Name(name)
{
}

TBrokerInfo::~TBrokerInfo() = default;

void TBrokerInfo::AddTrade(std::unique_ptr<TtolvTrade> trade)
{
    if (trade)
        m_trades.push_back(std::move(trade));
}

void TBrokerInfo::Calculate()
{
    Value0 = 0;
    Value1 = 0;
    TsubMgr *prices = TsubMgr::last();
    TCurrencyProcessor *ratios = TCurrencyProcessor::GetInstance();
    // Many trades share a product: its ratio is looked up once per run.
    QHash<QString, double> ratioBySymbol;
    for (const std::unique_ptr<TtolvTrade> &trade : m_trades) {
        if (trade->Status != TCTFDataModel::DoneStatus || (trade->Side != 0 && trade->Side != 1))
            continue;
        // A ratio of 0 is cached too, so a product without one is not looked up again for its next
        // trade.
        auto found = ratioBySymbol.constFind(trade->Symbol);
        if (found == ratioBySymbol.constEnd())
            found = ratioBySymbol.insert(trade->Symbol, RatioOf(trade->Symbol, prices, ratios));
        const double ratio = *found;
        // FillQty 200 at FillPrice 5 adds 1000 with no ratio and 2000 with ratio 2. Side was
        // checked above, so the other branch below means exactly side 1.
        const double value = double(trade->FillQty) * double(trade->FillPrice);
        (trade->Side == 0 ? Value0 : Value1) += ratio > 0 ? value * ratio : value;
    }
    Total = Value1 + Value0;
}

// --- TCTFDataModel

TCTFDataModel *TCTFDataModel::GetInstance()
{
    if (!Installed())
        Installed() = std::make_unique<TCTFDataModel>();
    return Installed().get();
}

void TCTFDataModel::SetInstance(std::unique_ptr<TCTFDataModel> model)
{
    // Destroys the previous model, so pointers from GetInstance must not be kept across this call.
    // After a null model the next GetInstance makes a plain base one.
    Installed() = std::move(model);
}

TCTFDataModel::TCTFDataModel() = default;

TCTFDataModel::~TCTFDataModel()
{
    ClearAllCallback();
    ClearAllChanelCallback();
}

void TCTFDataModel::ClearBrokers()
{
    // The map holds plain pointers into m_brokers, so it is emptied before their owners go.
    m_byName.clear();
    m_brokers.clear();
}

void TCTFDataModel::LoadAllData(const QStringList &, const QStringList &)
{
    ClearBrokers();
    FireCTFData(this);
}

void TCTFDataModel::AddTrade(std::unique_ptr<TtolvTrade> trade)
{
    if (!trade)
        return;
    // A new destination gets a null entry here, filled through the reference. Growth of m_brokers
    // moves the owning pointers, not the brokers, so mapped pointers stay valid.
    TBrokerInfo *&broker = m_byName[trade->Exch];
    if (!broker) {
        m_brokers.push_back(std::make_unique<TBrokerInfo>(trade->Exch));
        broker = m_brokers.back().get();
    }
    broker->AddTrade(std::move(trade));
}

void TCTFDataModel::Calculate()
{
    Total0 = 0;
    Total1 = 0;
    // Adds up values the brokers already stored; they must be calculated first, or the totals are
    // those of an earlier run.
    for (const std::unique_ptr<TBrokerInfo> &broker : m_brokers) {
        Total0 += broker->Value0;
        Total1 += broker->Value1;
    }
    GrandTotal = Total0 + Total1;
}

void TCTFDataModel::FireCTFData(const TCTFDataModel *data)
{
    Fire(AllCTFDataChannel, data);
}

void TCTFDataModel::Finish()
{
    for (const std::unique_ptr<TBrokerInfo> &broker : m_brokers)
        broker->Calculate();
    Calculate();
    FireCTFData(this);
}

void TCTFDataModel::UpdateRatio()
{
    Finish();
}
