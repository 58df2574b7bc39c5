/*
 * Builds the models of a session over the trading server and installs each as the instance that
 * other code looks up. Build passes its steps as one lambda to the base class's BuildModels, and
 * announces a model's name through creating before making it. Some models stay owned by the
 * factory and are installed as raw pointers, others are handed over with their ownership. The
 * order list also listens on the trading client, and ReleaseModeModels takes that callback back.
 */
#include "Source/App/TIModeFactory.h"

#include "Source/App/TConnectionSupervisor.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TiAccountModel.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "Source/WorkModes/TiTOLVOrderList.h"
#include "Source/WorkModes/TiTradeWarnTable.h"

namespace {

// Registration and removal must use the same key together with the same factory pointer, or the
// callback stays behind.
const QString kMasterSubAccountLoaded = QStringLiteral("CID_MASTERSUBACCOUNTLOADED");

} // namespace

TIModeFactory::TIModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings)
    : TWorkModeFactory(links, settings)
{
}

TIModeFactory::~TIModeFactory()
{
    // Done here and not left to the base destructor, where a virtual call no longer reaches this
    // class's ReleaseModeModels.
    ReleaseModels();
}

bool TIModeFactory::Build()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();
    // The client has to exist before Build is called, since the steps below call through this
    // pointer.
    orderITS *its = m_links.ITSClient();
    return BuildModels([&](const Creating &creating) {
        creating("TiTradeWarnTable");
        m_tradeWarn = std::make_unique<TiTradeWarnTable>();
        TTradeWarnTable::SetInstance(m_tradeWarn.get());

        creating("TiAccountModel");
        m_accounts = std::make_unique<TiAccountModel>(its);
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TAERiskManModel");
        TRiskManModel::SetInstance(std::make_unique<TAERiskManModel>(its));

        creating("TiProductMaster");
        TProductMaster::SetInstance(std::make_unique<TiProductMaster>());

        creating("TiTOLVOrderList");
        auto orders = std::make_unique<TiTOLVOrderList>(TOrderListSettingReader{}, its);
        // Moving the list into m_orders empties the local pointer; this one keeps the concrete
        // type for the calls below. The channel callback captures it as well, so it is good only
        // as long as m_orders holds the list.
        TiTOLVOrderList *iOrders = orders.get();
        m_orders = std::move(orders);
        // Installed before the recovery starts, so code that asks for the order list meanwhile
        // gets this one.
        TTOLVOrderList::setInstance(m_orders.get());
        iOrders->recoverFromNetwork();
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });
        its->RegisterChannelizedCallback(
            kMasterSubAccountLoaded, [iOrders](void *data, void *custom) { iOrders->MasterSubAccountLoaded(data, custom); },
            this, this);

        creating("TQTXPortfolioList");
        // No price object subscribes while the list is being wired.
        TPriceClass::SetPriceSubscriptionEnabled(false);
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->CreatePortfolioByAcct(login);
        TPortfolioList::SetInstance(std::move(portfolios));
        // From now on the positions' price objects keep their prices live,
        // which the list's recalculation reads.
        TPriceClass::SetPriceSubscriptionEnabled(true);

        creating("tolvCharge");
        InstallCharges(std::make_unique<tolvCharge>());

        CreateOrderActionModels(creating, session->CheckEntitlement(QStringLiteral("MarginSim")), login);
        TAlerter *alerter = m_alerter.get();
        // The handler captures the raw pointer, so the alerter must outlive the binding.
        its->OnSettlement.Set(alerter, [alerter](const QString &line) { alerter->ProcessSettlement(line); });
        CreateAlertControl(creating, false);
    });
}

void TIModeFactory::ReleaseModeModels()
{
    // The client may be gone by the time the models are released; then there is nothing to
    // unregister from.
    if (orderITS *its = m_links.ITSClient())
        its->RemoveChannelizedCallback(kMasterSubAccountLoaded, this);
}
