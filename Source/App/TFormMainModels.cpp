// The work-mode models: the one set the main window builds after it has
// connected the servers, each installed as its base's singleton so that
// views see only the base interfaces.
#include "Source/App/TFormMain.h"
#include "platform/HandlerMark.h"

#include <QTimer>

#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TCTFDataModel.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TPLFilterRule.h"
#include "Source/WorkModes/TPosCallPortfolio.h"
#include "Source/WorkModes/TiAccountModel.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "Source/WorkModes/TiTOLVOrderList.h"
#include "Source/WorkModes/TiTradeWarnTable.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <stdexcept>

namespace {

const QString kMasterSubAccountLoaded = QStringLiteral("CID_MASTERSUBACCOUNTLOADED");

} // namespace

// Expects m_orders to be in place: the store is linked into the order control and listened to
// here. With marginSim false, m_simAccounts and m_marginActions are not created, which
// ReleaseModels tolerates. A failure is reported under the name last given to creating.
void TFormMain::CreateOrderActionModels(const std::function<void(const char *)> &creating, bool marginSim,
                                        const QString &login)
{
    creating("TOrderActionControl");
    // The order layer reaches the servers through the program's line link.
    TServerLineLink::Install();
    m_orderActions = std::make_unique<TOrderActionControl>();
    // The target is narrowed to eight bits, so 2 passes through unchanged while 258 would also
    // arrive as 2.
    m_orderActions->OnSendMessage.Set(this, [](const QByteArray &line, const QString &key, bool isAccount, int target) {
        return TMsgSenderControl::GetInstance()->HandleSendMessage(line, key, isAccount, std::uint8_t(target));
    });
    m_orderActions->OrderList = m_orders.get();
    // The message sender asks the installed control about the trading link
    // before every line: it starts from what the window knows now, in every
    // work mode, and follows each heartbeat, connect and disconnect.
    m_orderActions->SetHostStatusNormal(HostStatusNormal);
    m_orderActions->SetTradingLinkUp(TradingLinkUp);
    // Installed only after its handler, order list and link states are set, so whoever finds the
    // control through the singleton does not meet a half-configured one.
    TOrderActionControl::SetInstance(m_orderActions.get());

    if (marginSim) {
        creating("TiSimAccountModel");
        auto sim = std::make_unique<TiSimAccountModel>(m_its.get());
        sim->ModelText1 = login;
        TSimAccountModel::SetInstance(sim.get());
        m_simAccounts = std::move(sim);
        creating("TMarginActionControl");
        m_marginActions = std::make_unique<TMarginActionControl>();
        m_marginActions->BindOrderActions(m_orderActions.get());
        m_marginActions->BindTradingServer(m_its.get());
        TMarginActionControl::SetInstance(m_marginActions.get());
    }

    // The alert windows of the work mode come with their views; the plain
    // alerter reports the order store meanwhile.
    creating("TAlerter");
    m_alerter = std::make_unique<TAlerter>();
    TAlerter *alerter = m_alerter.get();
    // The callback holds the raw alerter pointer, so StopListening has to be called before the
    // alerter is freed, as ReleaseModels does; otherwise a store change would call a dead object.
    m_orders->Listen(
        alerter, TStoreKinds::All(), [alerter](const TOrderStoreChange &change) { alerter->receiveChange(change); },
        alerter);
}

// Each maker runs only after its name has been announced, so an exception from it is reported
// under the right model. The portfolio is installed before the turnover maker runs, so that maker
// can already find it through the singleton.
void TFormMain::InstallTurnoverModels(const std::function<void(const char *)> &creating, const char *portfolioName,
                                      const std::function<std::unique_ptr<TPosCallPortfolio>()> &makePortfolio,
                                      const char *turnoverName,
                                      const std::function<std::unique_ptr<TCTFDataModel>()> &makeTurnover)
{
    creating(portfolioName);
    TPosCallPortfolio::SetInstance(makePortfolio());
    // Set at once: a failing turnover creator must still see the portfolio
    // released.
    m_turnoverModelsInstalled = true;
    creating(turnoverName);
    TCTFDataModel::SetInstance(makeTurnover());
    // The window pointer is the key that RemoveRatioUpdate is given later. The callback looks the
    // model up on each call instead of capturing it, so with none installed an update does
    // nothing.
    TCurrencyProcessor::GetInstance()->RegisterRatioUpdate(
        this,
        [](void *, void *) {
            if (TCTFDataModel *model = TCTFDataModel::GetInstance())
                model->UpdateRatio();
        },
        this);
    // A second flag, because the steps can fail apart: if makeTurnover throws, the portfolio flag
    // is true and this one false, and the release clears the models without removing a callback
    // that was never registered.
    m_turnoverRatioRegistered = true;
}

// Undoes InstallTurnoverModels in reverse order: callback, turnover, portfolio. Each flag is
// cleared after its step, so a second call does nothing.
void TFormMain::ReleaseTurnoverModels()
{
    if (m_turnoverRatioRegistered) {
        TCurrencyProcessor::GetInstance()->RemoveRatioUpdate(this);
        m_turnoverRatioRegistered = false;
    }
    if (m_turnoverModelsInstalled) {
        TCTFDataModel::SetInstance(nullptr);
        TPosCallPortfolio::SetInstance(nullptr);
        m_turnoverModelsInstalled = false;
    }
}

// The order of the steps matters: the order list must exist before the order control and alerter
// that use it, and the charges before the calculator. Returns false when a step threw; BuildModels
// has then already released the models and reported the error.
bool TFormMain::InitialModeOfNetWorkMode()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();
    const bool built = BuildModels([&](const std::function<void(const char *)> &creating) {
        creating("TiTradeWarnTable");
        m_tradeWarn = std::make_unique<TiTradeWarnTable>();
        TTradeWarnTable::SetInstance(m_tradeWarn.get());

        creating("TiAccountModel");
        m_accounts = std::make_unique<TiAccountModel>(m_its.get());
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TAERiskManModel");
        // Ownership goes with the unique_ptr here, as for the product master and the portfolio
        // list. The other singletons set in this method stay owned by window members and are
        // installed as plain pointers.
        TRiskManModel::SetInstance(std::make_unique<TAERiskManModel>(m_its.get()));

        creating("TiProductMaster");
        TProductMaster::SetInstance(std::make_unique<TiProductMaster>());

        creating("TiTOLVOrderList");
        auto orders = std::make_unique<TiTOLVOrderList>(TOrderListSettingReader{}, m_its.get());
        // Still points at the same object after m_orders takes ownership. The sub-account callback
        // below captures it, so that callback must be removed before m_orders is freed, as
        // ReleaseModels does.
        TiTOLVOrderList *iOrders = orders.get();
        m_orders = std::move(orders);
        TTOLVOrderList::setInstance(m_orders.get());
        iOrders->recoverFromNetwork();
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });
        m_its->RegisterChannelizedCallback(
            kMasterSubAccountLoaded, [iOrders](void *data, void *custom) { iOrders->MasterSubAccountLoaded(data, custom); },
            this, this);

        creating("TQTXPortfolioList");
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->CreatePortfolioByAcct(login);
        TPortfolioList::SetInstance(std::move(portfolios));

        creating("tolvCharge");
        m_charges = std::make_unique<tolvCharge>();
        tolvCharge::SetInstance(m_charges.get());
        // The calculator is not announced under a name of its own: a failure here is reported as
        // tolvCharge, the last name given.
        m_comfee = std::make_unique<TcomfeeCalculator>(m_charges.get());
        m_comfee->ComFeeCalculate = Settings.ComFeeCalculate;
        TcomfeeCalculator::SetInstance(m_comfee.get());

        CreateOrderActionModels(creating, session->CheckEntitlement(QStringLiteral("MarginSim")), login);
        TAlerter *alerter = m_alerter.get();
        m_its->OnSettlement.Set(alerter, [alerter](const QString &line) { alerter->ProcessSettlement(line); });
    });
    return built;
}

// Runs build with a callback that records each name before the model is made, so the message can
// tell where it broke off: an exception saying "no memory" while TiProductMaster is being made
// gives "Cannot create TiProductMaster: no memory". m_modelsBuilt becomes true only when the whole
// build has returned.
bool TFormMain::BuildModels(const std::function<void(const std::function<void(const char *)> &creating)> &build)
{
    QString current;
    const auto creating = [&current](const char *name) {
        current = QString::fromLatin1(name);
        if (BeforeCreate)
            BeforeCreate(current);
    };
    try {
        build(creating);
    } catch (const std::exception &e) {
        // Half a model set would let views trade against models that are
        // not there: nothing of it stays, and the start ends.
        ReleaseModels();
        StartupError = QStringLiteral("Cannot create %1: %2").arg(current, QString::fromLocal8Bit(e.what()));
        tolvLogMsg(StartupError, tolvLogError);
        // AE-Mode builds its models from the member list's line handler: the
        // box waits for the event loop there.
        if (platform::HandlerMark::Depth() > 0)
            QTimer::singleShot(0, [text = StartupError] {
                // Shows the copy taken when the timer was set, since StartupError may have changed
                // by the time the event loop gets here. The closure captures only that text, so it
                // does not depend on the window.
                RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0);
            });
        else
            RV7MessageDlg(StartupError, TMsgDlgType::Error, platform::mbOK, 0);
        return false;
    }
    m_modelsBuilt = true;
    return true;
}

void TFormMain::InitialOthers()
{
    if (TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode && m_userProfile)
        TGlobalSelection::GetInstance()->setValue(10, m_userProfile->UserId);

    if (m_orderActions && m_alerter) {
        TAlerter *alerter = m_alerter.get();
        // The bool argument is ignored and the answer is always true. ReleaseModels clears this
        // handler before the alerter goes.
        m_orderActions->OnActivateErrorHandle.Set(alerter, [alerter](bool) {
            alerter->activateErrorHandle();
            return true;
        });
    }
    TPriceClass::SetOptionsPLPrice(Settings.OptionsPLPrice);
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->setTimerInterval(Settings.PLUpdateInterval);

    m_plRule = std::make_unique<TPLFilterRule>();
    TPLFilterRule::SetInstance(m_plRule.get());
}

// Without an order control nothing is passed on; CreateOrderActionModels hands TradingLinkUp to
// the control when it is made.
void TFormMain::SetOrderActionsLinkUp(bool up)
{
    if (m_orderActions)
        m_orderActions->SetTradingLinkUp(up);
}

// Uninstalls every model before it goes, newest first, so that nothing
// reaches a freed one through its base's singleton.
void TFormMain::ReleaseModels()
{
    // Also runs after a build that broke off half-way, so members are tested before they are
    // uninstalled and reset afterwards; a repeated call finds them empty.
    ReleaseModeModels();
    ReleaseDBModeModels();
    if (m_its)
        m_its->RemoveChannelizedCallback(kMasterSubAccountLoaded, this);
    if (m_plRule) {
        TPLFilterRule::SetInstance(nullptr);
        m_plRule.reset();
    }
    // The sources that call the alerter are disconnected before it is freed, each only if it still
    // exists.
    if (m_alerter) {
        if (m_orders)
            m_orders->StopListening(m_alerter.get());
        if (m_its)
            m_its->OnSettlement.Clear(m_alerter.get());
        if (m_orderActions)
            m_orderActions->OnActivateErrorHandle.Clear(m_alerter.get());
        m_alerter.reset();
    }
    // Goes before the order control, to which it was bound.
    if (m_marginActions) {
        TMarginActionControl::SetInstance(nullptr);
        m_marginActions.reset();
    }
    if (m_simAccounts) {
        TSimAccountModel::SetInstance(nullptr);
        m_simAccounts.reset();
    }
    if (m_orderActions) {
        TOrderActionControl::SetInstance(nullptr);
        m_orderActions.reset();
    }
    // The calculator was built with a pointer to m_charges, so it goes before the charges.
    if (m_comfee) {
        TcomfeeCalculator::SetInstance(nullptr);
        m_comfee.reset();
    }
    if (m_charges) {
        tolvCharge::SetInstance(nullptr);
        m_charges.reset();
    }
    // No window member tracks this singleton, so it is cleared without a test; the same holds for
    // the product master and the risk model below.
    TPortfolioList::SetInstance(nullptr);
    if (m_orders) {
        m_orders->StopListening(this);
        TTOLVOrderBaseList::SetInstance(nullptr);
        TTOLVOrderList::setInstance(nullptr);
        m_orders.reset();
    }
    TProductMaster::SetInstance(nullptr);
    TRiskManModel::SetInstance(nullptr);
    if (m_accounts) {
        TAccountModel::SetInstance(nullptr);
        m_accounts.reset();
    }
    if (m_tradeWarn) {
        TTradeWarnTable::SetInstance(nullptr);
        m_tradeWarn.reset();
    }
    m_modelsBuilt = false;
}
