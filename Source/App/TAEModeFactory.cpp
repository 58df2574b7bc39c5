/*
 * Builds and releases the models that AE mode works with, publishing them as global instances for
 * the rest of the program. Build passes one callback to BuildModels, and the callback names a
 * model through creating before constructing it. Ownership is split: some models stay in members
 * of the factory and are published as borrowed pointers, while others are moved into their
 * SetInstance. ReleaseModeModels withdraws what this class adds itself, clearing a global before
 * the object behind it goes.
 */
#include "Source/App/TAEModeFactory.h"

#include "Source/App/TConnectionSupervisor.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/AETolvCharge.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "Source/WorkModes/TAEPosCallPortfolio.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TAETOLVOrderList.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "Source/WorkModes/TiTradeWarnTable.h"

namespace {

QString ClientAppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}

} // namespace

TAEModeFactory::TAEModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings)
    : TWorkModeFactory(links, settings)
{
}

TAEModeFactory::~TAEModeFactory()
{
    // Called here rather than left to the base destructor: once this part of the object is gone, a
    // virtual call no longer reaches this class's ReleaseModeModels.
    ReleaseModels();
}

bool TAEModeFactory::Build()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();

    // The feeds are dialled only when the manager finds a server instance for the login; without
    // one the models are still built.
    if (TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(login, false))
        m_links.ConnectFeeds();

    orderITS *its = m_links.ITSClient();
    // The callback refers to locals of Build, so it is valid only during this call.
    const bool built = BuildModels([&](const Creating &creating) {
        creating("TiTradeWarnTable");
        m_tradeWarn = std::make_unique<TiTradeWarnTable>();
        // The global borrows the pointer and m_tradeWarn stays the owner, so the global must be
        // cleared before that member is reset.
        TTradeWarnTable::SetInstance(m_tradeWarn.get());

        creating("TAEAccountModel");
        m_accounts = std::make_unique<TAEAccountModel>(its);
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TRv7QTXAccountModel");
        m_qtxAccounts = std::make_unique<TRv7QTXAccountModel>(its);
        TRv7QTXAccountModel::SetInstance(m_qtxAccounts.get());

        creating("TAERiskManModel");
        // Here the object is moved into the global, so the factory keeps no pointer of its own to
        // it.
        TRiskManModel::SetInstance(std::make_unique<TAERiskManModel>(its));

        const QString master = ProductMasterClass(TRv7ApplicationProfile::AEMode,
                                                  ClientAppValue(QStringLiteral("positionView")), QString());
        // The announced name and the class built below depend on the same comparison; any other
        // result of ProductMasterClass gives TAEProductMaster. A new class needs a branch in both
        // places.
        creating(master == QStringLiteral("TAEMarvoProductMaster") ? "TAEMarvoProductMaster" : "TAEProductMaster");
        if (master == QStringLiteral("TAEMarvoProductMaster"))
            TProductMaster::SetInstance(std::make_unique<TAEMarvoProductMaster>());
        else
            TProductMaster::SetInstance(std::make_unique<TAEProductMaster>());

        // The AE order store loads its orders with the AE data the client
        // asks for after the member list, not here.
        creating("TAETOLVOrderList");
        m_orders = std::make_unique<TAETOLVOrderList>(TOrderListSettingReader{}, its);
        // One order list is published under two globals, so both must be withdrawn before m_orders
        // is destroyed.
        TTOLVOrderList::setInstance(m_orders.get());
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });

        creating("TQTXPortfolioList");
        // No price object subscribes while the list is being wired.
        TPriceClass::SetPriceSubscriptionEnabled(false);
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        // Applied before the list is published, so code that finds it through the global already
        // sees the configured value.
        portfolios->JustCalcCurrentAcct =
            TPortfolioList::JustCalcFromSetting(ClientAppValue(QStringLiteral("justCalcCurrentAcct_portfolios")));
        TPortfolioList::SetInstance(std::move(portfolios));
        // From now on the positions' price objects keep their prices live,
        // which the list's recalculation reads.
        TPriceClass::SetPriceSubscriptionEnabled(true);

        InstallTurnoverModels(
            creating, "TAEPosCallPortfolio", [its] { return std::make_unique<TAEPosCallPortfolio>(its); },
            "TAECTFDataModel", [its] { return std::make_unique<TAECTFDataModel>(its); });

        creating("AETolvCharge");
        InstallCharges(std::make_unique<AETolvCharge>(its));

        // Has to precede the SetTradingLinkUp call, which works on m_orderActions.
        CreateOrderActionModels(creating, session->CheckEntitlement(QStringLiteral("MarginSim")), login);
        // The trading server is already up when the member list came.
        m_orderActions->SetTradingLinkUp(m_links.TradingLinkUp);
        CreateAlertControl(creating, false);

        creating("TRv7PositionFundMonModel");
        TRv7PositionFundMonModel::SetInstance(std::make_unique<TRv7PositionFundMonModel>());
        // Set only after the instance is in place, so a build that stops earlier leaves
        // ReleaseModeModels nothing to withdraw here.
        m_fundMonInstalled = true;
    });
    // Runs only after a complete build, since it may rely on the models installed above.
    if (built)
        InitialOthers();
    return built;
}

// Copes with a partly finished build and with a second call: the flag and the null test skip what
// was not installed or is already released. The fund monitor was installed last and is withdrawn
// first.
void TAEModeFactory::ReleaseModeModels()
{
    if (m_fundMonInstalled) {
        TRv7PositionFundMonModel::SetInstance(nullptr);
        m_fundMonInstalled = false;
    }
    ReleaseTurnoverModels();
    if (m_qtxAccounts) {
        // The global only borrows this pointer, so it is cleared before reset destroys the object.
        TRv7QTXAccountModel::SetInstance(nullptr);
        m_qtxAccounts.reset();
    }
}
