// The DB-Mode start: the broker database, the price and depth feeds of the
// configured sections, every service socket of every server instance, and
// the models that read the database and the order data feeds.
#include "Source/App/TFormMain.h"

#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TdbSeedProcessor.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TDBCTFDataModel.h"
#include "Source/WorkModes/TDBPosCallPortfolio.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "Source/WorkModes/TrvSubMgr.h"
#include "Source/WorkModes/dbTolvCharge.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QGuiApplication>
#include <QSqlDatabase>

#include <stdexcept>

namespace {

// Starts the window on a broker database: StartDBMode sets the titles, opens the database and has
// InitialModelofDBMode build the models inside one BuildModels run. Later models borrow earlier
// ones, so the order in that run matters: the fee calculator takes the charges, and the
// manual-trade callback needs both the order store and the alerter. Some models stay owned by the
// window while others are moved into their base's singleton. With the account mode on, trades and
// account selections then reach HandleLoadAccountInfo4CBTL, until ReleaseDBModeModels takes the
// listeners off.
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kSeedDatabase = QStringLiteral("tolvdata");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}

} // namespace

// The test stops at the first failure: without a database no model is built, and InitialOthers
// runs only after both steps succeeded. The titles are set before ConnectDB, so they are in place
// should it show the driver's text.
bool TFormMain::StartDBMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    tolvLogMsg(QStringLiteral("!!!Work in DB-Mode!!!"), tolvLogInfo);
    QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-HalvexSys Velmora"));
    setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("HalvexSys Velmora")));
    if (!ConnectDB() || !InitialModelofDBMode())
        return false;
    InitialOthers();
    return true;
}

// Runs the creators in one lambda handed to BuildModels and returns its result unchanged. Each
// creating call comes before the constructor it names, so the last name announced tells which step
// was under way when one fails.
bool TFormMain::InitialModelofDBMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    const bool built = BuildModels([&](const std::function<void(const char *)> &creating) {
        creating("TAEAccountModel");
        // The account model, order store, charges and fee calculator stay owned by the window and
        // are installed as plain pointers; the singletons must not be used once those members are
        // reset. The risk, product and portfolio models are moved into their singletons instead.
        m_accounts = std::make_unique<TAEAccountModel>();
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TDBRiskManModel");
        auto risk = std::make_unique<TDBRiskManModel>();
        // Set before the move: afterwards the local pointer is empty.
        risk->DatabaseAlias = kSeedDatabase;
        TRiskManModel::SetInstance(std::move(risk));

        // Two settings pick the class. A name other than the two tested below ends in
        // TdbProductMaster, so a product master is installed in each case.
        const QString master = ProductMasterClass(TRv7ApplicationProfile::DBMode,
                                                  AppValue(QStringLiteral("positionView")),
                                                  AppValue(QStringLiteral("MarginRatioMode")));
        if (master == QLatin1String("TMarvoProductMaster")) {
            creating("TMarvoProductMaster");
            TProductMaster::SetInstance(std::make_unique<TMarvoProductMaster>(kSeedDatabase));
        } else if (master == QLatin1String("TMarginRatioMaster")) {
            creating("TMarginRatioMaster");
            auto ratios = std::make_unique<TMarginRatioMaster>();
            // Loaded before SetInstance, so the master is filled by the time it can be reached
            // through the singleton.
            ratios->LoadAllData();
            TProductMaster::SetInstance(std::move(ratios));
        } else {
            creating("TdbProductMaster");
            auto products = std::make_unique<TdbProductMaster>();
            products->DatabaseAlias = kSeedDatabase;
            TProductMaster::SetInstance(std::move(products));
        }

        creating("TTOLVOrderList");
        m_orders = std::make_unique<TTOLVOrderList>();
        TTOLVOrderList::setInstance(m_orders.get());
        // Stored orders are read back before the new-order callback is registered, so
        // HandleOBAutoFocus is not yet hooked up during the recovery.
        m_orders->recoverFromDB();
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });

        creating("dbTolvCharge");
        // The charges come first because the calculator is built on a plain pointer to them.
        // ComFeeCalculate is taken from Settings at this moment, so the settings must have been
        // read by now.
        m_charges = std::make_unique<dbTolvCharge>();
        tolvCharge::SetInstance(m_charges.get());
        m_comfee = std::make_unique<TcomfeeCalculator>(m_charges.get());
        m_comfee->ComFeeCalculate = Settings.ComFeeCalculate;
        TcomfeeCalculator::SetInstance(m_comfee.get());

        creating("TQTXPortfolioList");
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->JustCalcCurrentAcct =
            TPortfolioList::JustCalcFromSetting(AppValue(QStringLiteral("justCalcCurrentAcct_portfolios")));
        TPortfolioList::SetInstance(std::move(portfolios));

        // No margin simulation in this mode.
        CreateOrderActionModels(creating, false, login);
        // CreateOrderActionModels has to run first, as m_alerter is used here without a check. The
        // callback captures the plain pointer, which is also the key ReleaseDBModeModels removes
        // it by.
        TAlerter *alerter = m_alerter.get();
        m_orders->RegisterManualTrade(alerter, [alerter](void *data, void *) {
            alerter->receiveMessage(TTOLVOrderBaseList::RecordOf(data), TAlerter::akManualTrade);
        });
        alerter->SetMFTSUser(login);

        InstallTurnoverModels(
            creating, "TDBPosCallPortfolio", [] { return std::make_unique<TDBPosCallPortfolio>(); },
            "TDBCTFDataModel", [] { return std::make_unique<TDBCTFDataModel>(); });

        PVAcctInfoMode = PVAcctInfoModeOf(AppValue(QStringLiteral("PVAcctInfoMode")));
        // A missing or non-numeric setting reads as 0 and leaves both listeners off. The flag set
        // at the end tells ReleaseDBModeModels that there is something to take off.
        if (PVAcctInfoMode > 0) {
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

void TFormMain::HandleLoadAccountInfo4CBTL(const TtolvTrade *trade)
{
    // No trade means the selection changed, and then only a non-empty selection counts. A trade
    // passes when its account is the selected one or nothing is selected: with "A1" selected a
    // trade of "B2" is dropped, with no selection it goes through under "B2".
    const QString selected = TGlobalSelection::GetInstance()->getValue(10);
    if (!trade) {
        if (!selected.isEmpty())
            LoadAccountInfo4CBTL(selected);
        return;
    }
    if (selected.isEmpty() || trade->Account == selected)
        LoadAccountInfo4CBTL(trade->Account);
}

void TFormMain::LoadAccountInfo4CBTL(const QString &account)
{
    // The account-level information of this broker edition is not kept by
    // the client; the hook stays for editions that do.
    Q_UNUSED(account);
}

// --- Release.

void TFormMain::ReleaseDBModeModels()
{
    // Must run while the order store and the alerter still exist, since the callback holds the
    // alerter's plain pointer. Both are tested because a start that ended early may have made
    // neither.
    if (m_orders && m_alerter)
        m_orders->RemoveManualTradeCallback(m_alerter.get());
    if (m_accountInfoRegistered) {
        if (m_orders)
            m_orders->StopListening(this);
        // Channel and owner match those given at registration. Clearing the flag makes a second
        // call skip this block.
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(10), this);
        m_accountInfoRegistered = false;
    }
    ReleaseTurnoverModels();
}
