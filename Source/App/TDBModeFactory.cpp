/*
 * Assembles the models of DB-Mode, whose accounts, risk data and products are read through one
 * database alias instead of a trading server. Build hands BuildModels a function that creates the
 * models in dependency order and installs them as the instances the rest of the program looks up:
 * accounts, risk, products, orders, charges, portfolios, then the order actions and alerts that
 * hook into the order list. Settings of the "CLIENT APP" section choose the product master and
 * decide whether account information follows trades and the selected account. ReleaseModeModels
 * undoes the callbacks that tie the order list and the global selection to this factory and its
 * alerter.
 */
#include "Source/App/TDBModeFactory.h"

#include "Source/App/TConnectionSupervisor.h"
#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TDBCTFDataModel.h"
#include "Source/WorkModes/TDBPosCallPortfolio.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "Source/WorkModes/TDBUserAccounts.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "Source/WorkModes/dbTolvCharge.h"

namespace {

// The one alias shared by the account loader, the risk model and the two product masters that take
// a database, so they all read the same source.
const QString kSeedDatabase = QStringLiteral("tolvdata");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}

} // namespace

TDBModeFactory::TDBModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings)
    : TWorkModeFactory(links, settings)
{
}

TDBModeFactory::~TDBModeFactory()
{
    // Called here because a virtual call made from the base destructor would no longer reach this
    // class's ReleaseModeModels.
    ReleaseModels();
}

// Returns BuildModels' result unchanged. Each creating(name) call comes before the construction it
// announces, so the last name reported is the step in progress.
bool TDBModeFactory::Build()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    const bool built = BuildModels([&](const Creating &creating) {
        creating("TAEAccountModel");
        auto accounts = std::make_unique<TAEAccountModel>();
        // Keeps the concrete type at hand after ownership moves to m_accounts. The source function
        // below captures this pointer and is stored in the very object it points to.
        TAEAccountModel *model = accounts.get();
        m_accounts = std::move(accounts);
        m_accounts->ModelText1 = login;
        // No trading server in this mode: the users' accounts come from the
        // broker database. Those of the login's users are read now, so that
        // the account boxes know them before any list is opened.
        model->UserAccountsSource = [model](const QStringList &users) {
            TDBUserAccounts(kSeedDatabase).Load(*model, users);
        };
        TAccountModel::SetInstance(m_accounts.get());
        // Must follow the assignment of UserAccountsSource, which supplies the accounts for this
        // first read.
        model->EnumAccountByUserNMember(false, 0, 0, {});

        creating("TDBRiskManModel");
        auto risk = std::make_unique<TDBRiskManModel>();
        risk->DatabaseAlias = kSeedDatabase;
        TRiskManModel::SetInstance(std::move(risk));

        // Two names are matched exactly; whatever else ProductMasterClass returns ends in the last
        // branch, so a product master is installed in each case.
        const QString master = ProductMasterClass(TRv7ApplicationProfile::DBMode,
                                                  AppValue(QStringLiteral("positionView")),
                                                  AppValue(QStringLiteral("MarginRatioMode")));
        if (master == QLatin1String("TMarvoProductMaster")) {
            creating("TMarvoProductMaster");
            TProductMaster::SetInstance(std::make_unique<TMarvoProductMaster>(kSeedDatabase));
        } else if (master == QLatin1String("TMarginRatioMaster")) {
            creating("TMarginRatioMaster");
            auto ratios = std::make_unique<TMarginRatioMaster>();
            // Loaded before it is installed, so whoever looks up the product master finds the
            // ratios already read.
            ratios->LoadAllData();
            TProductMaster::SetInstance(std::move(ratios));
        } else {
            creating("TdbProductMaster");
            auto products = std::make_unique<TdbProductMaster>();
            products->DatabaseAlias = kSeedDatabase;
            TProductMaster::SetInstance(std::move(products));
        }

        creating("TTOLVOrderList");
        // The factory keeps ownership and both SetInstance calls get a plain pointer, unlike the
        // risk, product and portfolio models, which are moved into their holders. The new-order
        // callback is registered after recoverFromDB returns, so orders added during that call do
        // not trigger the auto focus through it.
        m_orders = std::make_unique<TTOLVOrderList>();
        TTOLVOrderList::setInstance(m_orders.get());
        m_orders->recoverFromDB();
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });

        creating("dbTolvCharge");
        InstallCharges(std::make_unique<dbTolvCharge>());

        creating("TQTXPortfolioList");
        // No price object subscribes while the list is being wired.
        TPriceClass::SetPriceSubscriptionEnabled(false);
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->JustCalcCurrentAcct =
            TPortfolioList::JustCalcFromSetting(AppValue(QStringLiteral("justCalcCurrentAcct_portfolios")));
        TPortfolioList::SetInstance(std::move(portfolios));
        // From now on the positions' price objects keep their prices live,
        // which the list's recalculation reads.
        TPriceClass::SetPriceSubscriptionEnabled(true);

        // No margin simulation in this mode.
        CreateOrderActionModels(creating, false, login);
        // Read only after CreateOrderActionModels, and used without a null check, so that call has
        // to leave an alerter in m_alerter. The same pointer is the key under which the callback
        // is registered and later removed.
        TAlerter *alerter = m_alerter.get();
        m_orders->RegisterManualTrade(alerter, [alerter](void *data, void *) {
            alerter->receiveMessage(TTOLVOrderBaseList::RecordOf(data), TAlerter::akManualTrade);
        });
        alerter->SetMFTSUser(login);
        CreateAlertControl(creating, true);

        InstallTurnoverModels(
            creating, "TDBPosCallPortfolio", [] { return std::make_unique<TDBPosCallPortfolio>(); },
            "TDBCTFDataModel", [] { return std::make_unique<TDBCTFDataModel>(); });

        m_pvAcctInfoMode = PVAcctInfoModeOf(AppValue(QStringLiteral("PVAcctInfoMode")));
        // With a mode of 0 or below neither listener is added and the flag stays false, so release
        // skips both. Trades pass their record to the handler; a change on selection channel 10
        // passes null, meaning "use the selected account".
        if (m_pvAcctInfoMode > 0) {
            m_orders->Listen(
                this, TStoreRecordKind::Trade,
                [this](const TOrderStoreChange &change) { HandleLoadAccountInfo4CBTL(change.Trade()); }, this);
            TGlobalSelection::GetInstance()->Listen(
                TGlobalSelection::Channel(10), this,
                [this](const TSelectionChange &) { HandleLoadAccountInfo4CBTL(nullptr); }, this);
            m_accountInfoRegistered = true;
        }
    });
    return built;
}

// --- Account information of the selected account.

void TDBModeFactory::HandleLoadAccountInfo4CBTL(const TtolvTrade *trade)
{
    const QString selected = TGlobalSelection::GetInstance()->getValue(10);
    if (!trade) {
        if (!selected.isEmpty())
            LoadAccountInfo4CBTL(selected);
        return;
    }
    if (selected.isEmpty() || trade->Account == selected)
        LoadAccountInfo4CBTL(trade->Account);
}

void TDBModeFactory::LoadAccountInfo4CBTL(const QString &account)
{
    // The account-level information of this broker edition is not kept by
    // the client; the hook stays for editions that do.
    Q_UNUSED(account);
}

// --- Release.

void TDBModeFactory::ReleaseModeModels()
{
    // The callback holds a plain alerter pointer, so it has to go while both objects still exist.
    // Either may be null when the build stopped early.
    if (m_orders && m_alerter)
        m_orders->RemoveManualTradeCallback(m_alerter.get());
    if (m_accountInfoRegistered) {
        if (m_orders)
            m_orders->StopListening(this);
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(10), this);
        // Cleared so that a repeated release does not remove the listeners twice.
        m_accountInfoRegistered = false;
    }
}
