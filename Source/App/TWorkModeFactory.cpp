/*
 * Builds, connects and takes down the models that the work modes share. A mode runs its creation
 * steps inside BuildModels, which turns an exception into a complete release and an error message.
 * The helpers keep most objects in owning members, install the singletons and connect them to the
 * order store, the event bus and the trading link through callbacks that hold raw pointers.
 * ReleaseModels therefore disconnects and uninstalls before it frees. The order store has to exist
 * before CreateOrderActionModels, and CreateAlertControl uses the alerter made there.
 */
#include "Source/App/TWorkModeFactory.h"

#include "Source/App/TAEModeFactory.h"
#include "Source/App/TConnectionSupervisor.h"
#include "Source/App/TDBModeFactory.h"
#include "Source/App/TIModeFactory.h"
#include "Source/App/TMainFormSettings.h"
#include "Source/Core/Accounts/TAccountModel.h"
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
#include "Source/Core/Records/TPublishedRecord.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Views/Orders/TRv7OrderEntryControl.h"
#include "Source/WorkModes/TCTFDataModel.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TPLFilterRule.h"
#include "Source/WorkModes/TPosCallPortfolio.h"
#include "Source/WorkModes/TAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "Source/WorkModes/TiAlertControl.h"
#include "Source/WorkModes/TAEAlerter.h"
#include "Source/WorkModes/TiAlerter.h"
#include "Source/Views/System/TAlertControlMgr.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/TAttrObject.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "platform/HandlerMark.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QTimer>

#include <cstdint>
#include <stdexcept>

TWorkModeFactory::TWorkModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings)
    : m_links(links), m_settings(settings)
{
}

TWorkModeFactory::~TWorkModeFactory()
{
    // In this destructor the virtual ReleaseModeModels resolves to the empty base version, so a
    // subclass has to run the release itself. When it has, this second run finds the owning
    // members empty and only clears singletons again.
    ReleaseModels();
}

std::unique_ptr<TWorkModeFactory> TWorkModeFactory::Create(short mode, TConnectionSupervisor &links,
                                                           const TMainFormSettings &settings)
{
    switch (mode) {
    case TRv7ApplicationProfile::IMode: return std::make_unique<TIModeFactory>(links, settings);
    case TRv7ApplicationProfile::AEMode: return std::make_unique<TAEModeFactory>(links, settings);
    default: return std::make_unique<TDBModeFactory>(links, settings);
    }
}

bool TWorkModeFactory::IsMarvo(const QString &positionView, bool trimmed)
{
    // Case does not count in either form. " marvo " with blanks around it matches when trimmed is
    // set and does not match otherwise.
    return (trimmed ? positionView.trimmed() : positionView).toUpper() == QStringLiteral("MARVO");
}

QString TWorkModeFactory::ProductMasterClass(short mode, const QString &positionView, const QString &marginRatioMode)
{
    if (mode == TRv7ApplicationProfile::IMode)
        return QStringLiteral("TiProductMaster");
    if (mode == TRv7ApplicationProfile::AEMode)
        return IsMarvo(positionView, true) ? QStringLiteral("TAEMarvoProductMaster") : QStringLiteral("TAEProductMaster");
    // The Marvo setting wins over the margin ratio mode, which only this last branch looks at. The
    // ratio mode must be exactly "2"; " 2" falls through to the default master.
    if (IsMarvo(positionView, false))
        return QStringLiteral("TMarvoProductMaster");
    if (!marginRatioMode.isEmpty() && marginRatioMode == QStringLiteral("2"))
        return QStringLiteral("TMarginRatioMaster");
    return QStringLiteral("TdbProductMaster");
}

int TWorkModeFactory::PVAcctInfoModeOf(const QString &text)
{
    // "3" and " 3 " give 3, while "3a" fails the conversion and gives 0. A caller cannot tell a
    // configured 0 from a missing or malformed value.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool TWorkModeFactory::BuildModels(const std::function<void(const Creating &creating)> &build)
{
    // Holds the name of the model being made, so that it still names the failing one when a step
    // throws: a throw after creating("TAlerter") reports "Cannot create TAlerter". BeforeCreate
    // runs inside the same try block, so an exception from it takes the same path.
    QString current;
    const Creating creating = [&current](const char *name) {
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
        // The exception object lives until the handler ends, so its text can still be read after
        // the release.
        const QString why = QString::fromLocal8Bit(e.what());
        m_error = QStringLiteral("Cannot create %1: %2").arg(current, why);
        tolvLogMsg(m_error, tolvLogError);
        // The log gets the untranslated text and the box the translated one. The timer's lambda
        // copies this string and does not touch the factory, which may be gone when the delayed
        // box opens.
        const QString shown = tr("Cannot create %1: %2").arg(current, why);
        // AE-Mode builds its models from the member list's line handler: the
        // box waits for the event loop there.
        if (platform::HandlerMark::Depth() > 0)
            QTimer::singleShot(0, [shown] { RV7MessageDlg(shown, TMsgDlgType::Error, platform::mbOK, 0); });
        else
            RV7MessageDlg(shown, TMsgDlgType::Error, platform::mbOK, 0);
        return false;
    }
    // Set only after the whole build has returned, so ModelsReady stays false while the set is
    // incomplete.
    m_modelsBuilt = true;
    // The "QTX" edition's user alerts follow the account, portfolio and
    // order models from now on (and their file is read); the other editions
    // make the alert model when something first asks for it.
    if (TRv7ApplicationProfile::GetInstance()->CustomView)
        TRV7PriceAlertModel::GetInstance();
    return true;
}

// The mode must have made m_orders before this call: the action control borrows it, and the
// alerter is registered on it near the end. The steps build on each other, since the entry control
// and the margin actions both refer to the order actions made first.
void TWorkModeFactory::CreateOrderActionModels(const Creating &creating, bool marginSim, const QString &login)
{
    creating("TOrderActionControl");
    // The order layer reaches the servers through the program's line link.
    TServerLineLink::Install();
    m_orderActions = std::make_unique<TOrderActionControl>();
    // The sender is looked up at each call instead of being captured, so no pointer to it is kept
    // here.
    m_orderActions->OnSendMessage.Set(this, [](const QByteArray &line, const QString &key, bool isAccount, int target) {
        return TMsgSenderControl::GetInstance()->HandleSendMessage(line, key, isAccount, std::uint8_t(target));
    });
    m_orderActions->OrderList = m_orders.get();
    // The message sender asks the installed control about the trading link
    // before every line: it starts from what the window knows now, in every
    // work mode, and follows each heartbeat, connect and disconnect.
    m_orderActions->SetHostStatusNormal(m_links.HostStatusNormal);
    m_orderActions->SetTradingLinkUp(m_links.TradingLinkUp);
    // Installed only once the order list and both link states are set, so that nobody reaching the
    // control through the singleton sees it half set up.
    TOrderActionControl::SetInstance(m_orderActions.get());
    creating("TRv7OrderEntryControl");
    m_entryControl = std::make_unique<TRv7OrderEntryControl>(*m_orderActions);

    if (marginSim) {
        creating("TiSimAccountModel");
        // Held by its concrete type until it is set up and installed, then moved into the member
        // of the base type. The move passes on ownership only, so the installed pointer stays
        // valid.
        auto sim = std::make_unique<TiSimAccountModel>(m_links.ITSClient());
        sim->ModelText1 = login;
        TSimAccountModel::SetInstance(sim.get());
        m_simAccounts = std::move(sim);
        creating("TMarginActionControl");
        m_marginActions = std::make_unique<TMarginActionControl>();
        // The margin actions borrow the order actions and the trading server client. ReleaseModels
        // frees them before the order actions for that reason.
        m_marginActions->BindOrderActions(m_orderActions.get());
        m_marginActions->BindTradingServer(m_links.ITSClient());
        TMarginActionControl::SetInstance(m_marginActions.get());
    }

    // The alerter of the mode: i-Mode and AE-Mode add the trading server's
    // general errors, i-Mode its own sounds and error windows.
    const short mode = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
    if (mode == TRv7ApplicationProfile::IMode) {
        creating("TiAlerter");
        m_alerter = std::make_unique<TiAlerter>();
    } else if (mode == TRv7ApplicationProfile::AEMode) {
        creating("TAEAlerter");
        m_alerter = std::make_unique<TAEAlerter>();
    } else {
        creating("TAlerter");
        m_alerter = std::make_unique<TAlerter>();
    }
    TAlerter *alerter = m_alerter.get();
    // The alerter's address is the key under which ReleaseModels later ends this subscription. The
    // lambda holds the alerter as a raw pointer, so the subscription must end before the alerter
    // is freed.
    m_orders->Listen(
        alerter, TStoreKinds::All(), [alerter](const TOrderStoreChange &change) { alerter->receiveChange(change); },
        alerter);
    CreateAlertManagers(creating);
}

void TWorkModeFactory::CreateAlertManagers(const Creating &creating)
{
    creating("TAlertControlMgr");
    const TMainFormSettings &s = m_settings;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    TSoundAlert *player = TSoundAlert::GetInstance();
    const auto make = [&](const QString &sound, bool flash) {
        auto manager = std::make_unique<TAlertControlMgr>();
        manager->SoundPlayer = player;
        manager->SoundFile = sound;
        manager->FlashOn = flash;
        return manager;
    };
    // Puts a manager on three channels: one brings the alert orders, the other two the views that
    // join and leave. The manager's own address is the owner key by which ReleaseAlertManagers
    // finds these registrations again.
    const auto listen = [&](TAlertControlMgr *manager, const char *alerts, const char *add, const char *remove) {
        bus->RegisterChannelizedCallback(
            QString::fromLatin1(alerts), [manager](void *item, void *) { manager->ReceiveAlertOrder(item); }, manager,
            manager);
        bus->RegisterChannelizedCallback(
            QString::fromLatin1(add), [manager](void *view, void *) { manager->ReceiveAddAlertForm(view); }, manager,
            manager);
        bus->RegisterChannelizedCallback(
            QString::fromLatin1(remove), [manager](void *view, void *) { manager->ReceiveRemoveAlertForm(view); },
            manager, manager);
    };
    m_errorAlerts = make(s.ErrOrdWarnSoundFile, s.ErrOrdWarnFlash);
    listen(m_errorAlerts.get(), "CID_ERRORALERTORDER", "CID_ADDERRORALERTHANDLE", "CID_REMOVEERRORALERTHANDLE");
    m_fixAlerts = make(s.OrdBookSoundAlert, s.OrdBookFlash);
    listen(m_fixAlerts.get(), "CID_FIXALERTORDER", "CID_ADDALERTHANDLE", "CID_REMOVEALERTHANDLE");
    // Sales alerts share the fixed-price manager when they sound the same;
    // one manager then counts both kinds and asks once per tick.
    if (s.OrdBookSalesSoundAlert.isEmpty()
        || s.OrdBookSalesSoundAlert.compare(s.OrdBookSoundAlert, Qt::CaseInsensitive) == 0) {
        // Taken for an empty sales sound or one that differs only in case, such as "ding.wav" and
        // "DING.WAV". The registration uses the address of the empty m_salesAlerts member as its
        // key, which keeps it apart from the manager's own. The view channels need nothing more,
        // because the fixed-price manager already listens on them.
        TAlertControlMgr *fixed = m_fixAlerts.get();
        bus->RegisterChannelizedCallback(
            QStringLiteral("CID_SALESALERTORDER"), [fixed](void *item, void *) { fixed->ReceiveAlertOrder(item); },
            &m_salesAlerts, fixed);
    } else {
        // A separate sales manager listens on the same two view channels as the fixed-price one,
        // so a view that joins or leaves is announced to both. They also share the flash switch.
        m_salesAlerts = make(s.OrdBookSalesSoundAlert, s.OrdBookFlash);
        listen(m_salesAlerts.get(), "CID_SALESALERTORDER", "CID_ADDALERTHANDLE", "CID_REMOVEALERTHANDLE");
    }
    m_combineAlerts = make(s.CombineOrdSoundFile, s.CombineOrdFlash);
    listen(m_combineAlerts.get(), "CID_COMBINEALERTORDER", "CID_ADDCOMBINEALERTHANDLE",
           "CID_REMOVECOMBINEALERTHANDLE");
    m_allocateAlerts = make(s.AllocateOrdSoundFile, s.AllocateOrdFlash);
    listen(m_allocateAlerts.get(), "CID_ALLOCATEALERTORDER", "CID_ADDALLOCATEALERTHANDLE",
           "CID_REMOVEALLOCATEALERTHANDLE");
    m_manualTradeAlerts = make(QString(), s.ManualTradeFlash);
    listen(m_manualTradeAlerts.get(), "CID_MANUALTRADEALERT", "CID_ADDMANUALTRADELAERTFORM",
           "CID_REMOVEMANUALTRADELAERTFORM");
    // The manual trade flash is read again from the user's preferences on each CID_FLASHUPDATE, so
    // a change takes effect while the program runs. The key is the member's address and not the
    // manager's, and the release has to use that same address.
    TAlertControlMgr *manual = m_manualTradeAlerts.get();
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_FLASHUPDATE"),
        [manual](void *, void *) {
            manual->FlashOn = TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                                            QStringLiteral("ManualTradeFlash"));
        },
        &m_manualTradeAlerts, manual);
}

QList<TAlertControlMgr *> TWorkModeFactory::AlertManagers() const
{
    // The list has six entries in a fixed order, so a caller can go by position but must expect
    // null pointers. Before the managers are made and after their release, all six are null.
    QList<TAlertControlMgr *> managers;
    for (const auto *m : {&m_errorAlerts, &m_fixAlerts, &m_salesAlerts, &m_combineAlerts, &m_allocateAlerts,
                          &m_manualTradeAlerts})
        managers << m->get();
    return managers;
}

void TWorkModeFactory::ReleaseAlertManagers()
{
    // Tries each channel with each owner instead of recording which pairs were registered. A
    // channel added in CreateAlertManagers must be added here too, or its callback would stay on
    // the bus with a pointer to a freed manager.
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    for (const char *channel :
         {"CID_ERRORALERTORDER", "CID_ADDERRORALERTHANDLE", "CID_REMOVEERRORALERTHANDLE", "CID_FIXALERTORDER",
          "CID_ADDALERTHANDLE", "CID_REMOVEALERTHANDLE", "CID_SALESALERTORDER", "CID_COMBINEALERTORDER",
          "CID_ADDCOMBINEALERTHANDLE", "CID_REMOVECOMBINEALERTHANDLE", "CID_ALLOCATEALERTORDER",
          "CID_ADDALLOCATEALERTHANDLE", "CID_REMOVEALLOCATEALERTHANDLE", "CID_MANUALTRADEALERT",
          "CID_ADDMANUALTRADELAERTFORM", "CID_REMOVEMANUALTRADELAERTFORM", "CID_FLASHUPDATE"}) {
        const QString name = QString::fromLatin1(channel);
        // The two member addresses are the keys of the shared sales registration and of the flash
        // update. They are not null even when the managers are, so those registrations are removed
        // in any case, while managers that were not made are skipped.
        const void *owners[] = {m_errorAlerts.get(),    m_fixAlerts.get(),         &m_salesAlerts,
                                m_salesAlerts.get(),    m_combineAlerts.get(),     m_allocateAlerts.get(),
                                m_manualTradeAlerts.get(), &m_manualTradeAlerts};
        for (const void *owner : owners)
            if (owner)
                bus->RemoveChannelizedCallback(name, owner);
    }
    // The managers go only now, when the bus no longer holds a callback into them.
    m_manualTradeAlerts.reset();
    m_allocateAlerts.reset();
    m_combineAlerts.reset();
    m_salesAlerts.reset();
    m_fixAlerts.reset();
    m_errorAlerts.reset();
}

void TWorkModeFactory::CreateAlertControl(const Creating &creating, bool dbMode)
{
    std::unique_ptr<TAlertControl> control;
    if (dbMode) {
        creating("TAlertControl");
        control = std::make_unique<TAlertControl>();
    } else {
        creating("TiAlertControl");
        control = std::make_unique<TiAlertControl>(m_links.ITSClient());
    }
    // The callbacks below capture this raw pointer, while m_alertControl owns the object.
    // ReleaseAlertControl has to take back those held by the account model and the order actions
    // before it frees the control.
    TAlertControl *raw = control.get();
    m_alertControl = std::move(control);
    TAlertControl::SetInstance(raw);
    raw->SetEnabled(true);
    // The functions set here capture the alerter as a raw pointer. ReleaseModels frees this
    // control before the alerter, so they do not outlive it. Without an alerter the control is
    // still installed and subscribed, but none of these receivers are set.
    if (TAlerter *alerter = m_alerter.get()) {
        // The alert kind travels as a number inside a void pointer: akAlertControl or akMFTSError
        // is cast to a pointer at registration and cast back to a byte here. The pointer must not
        // be dereferenced.
        const auto receive = [alerter](void *data, void *kind) {
            alerter->receiveMessage(static_cast<TPublishedRecord *>(data),
                                    std::uint8_t(reinterpret_cast<std::uintptr_t>(kind)));
        };
        raw->RegisterCallback(receive, reinterpret_cast<void *>(std::uintptr_t(TAlerter::akAlertControl)), alerter);
        if (dbMode)
            raw->RegisterMFTSError(reinterpret_cast<void *>(std::uintptr_t(TAlerter::akMFTSError)), receive, alerter);
        raw->OnErrorBox = [alerter](const QString &text) { alerter->ShowErrorBox(text); };
        // The general errors the control has no text for go on to the
        // alerter of i-Mode or AE-Mode, which looks further.
        if (auto *i = dynamic_cast<TiAlerter *>(alerter))
            raw->OnGeneralMessage = [i](const TAttrObject &message) { i->processGeneralErr(message); };
        else if (auto *ae = dynamic_cast<TAEAlerter *>(alerter))
            raw->OnGeneralMessage = [ae](const TAttrObject &message) { ae->processGeneralErr(message); };
    }
    // This registration is skipped when no account model is installed, so the mode has to install
    // its own before this call. The key is the factory, not the control, and the removal uses the
    // same one.
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        accounts->RegisterChannelizedCallback(
            QStringLiteral("CID_RISKRATIOALERT"), [raw](void *account, void *custom) { raw->OnReceiveRiskAccount(account, custom); },
            this, raw);
    if (m_orderActions)
        m_orderActions->OnAddPromptOrderID.Set(raw, [raw](void *, const QString &popupId) {
            return raw->AddPromtOrderID(popupId);
        });
    // Subscribing comes last, when the receivers are in place, so that an early update does not
    // find the control half connected.
    raw->SubscribeUpdate();
}

void TWorkModeFactory::ReleaseAlertControl()
{
    // Without a control there is nothing to take back, which makes a second call do nothing.
    if (!m_alertControl)
        return;
    // Both sources may outlive the control and hold callbacks into it, so they are disconnected
    // before it is uninstalled and freed.
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        accounts->RemoveChannelizedCallback(QStringLiteral("CID_RISKRATIOALERT"), this);
    if (m_orderActions)
        m_orderActions->OnAddPromptOrderID.Clear(m_alertControl.get());
    TAlertControl::SetInstance(nullptr);
    m_alertControl.reset();
}

void TWorkModeFactory::InstallCharges(std::unique_ptr<tolvCharge> charges)
{
    // charges must not be null, as it is used at once. The calculator keeps a raw pointer to it,
    // so ReleaseModels frees the calculator first.
    m_charges = std::move(charges);
    // Commissions are kept per account and market in every mode; the
    // loaders query a commission by its market.
    m_charges->CommissionByMarket = true;
    tolvCharge::SetInstance(m_charges.get());
    m_comfee = std::make_unique<TcomfeeCalculator>(m_charges.get());
    m_comfee->ComFeeCalculate = m_settings.ComFeeCalculate;
    TcomfeeCalculator::SetInstance(m_comfee.get());
}

void TWorkModeFactory::InstallTurnoverModels(const Creating &creating, const char *portfolioName,
                                             const std::function<std::unique_ptr<TPosCallPortfolio>()> &makePortfolio,
                                             const char *turnoverName,
                                             const std::function<std::unique_ptr<TCTFDataModel>()> &makeTurnover)
{
    // Unlike the models kept in members, these two are handed over to SetInstance with their
    // ownership. Flags therefore record what the release has to undo.
    creating(portfolioName);
    TPosCallPortfolio::SetInstance(makePortfolio());
    // Set at once: a failing turnover creator must still see the portfolio
    // released.
    m_turnoverModelsInstalled = true;
    creating(turnoverName);
    TCTFDataModel::SetInstance(makeTurnover());
    // The callback looks the turnover model up at each ratio change and checks it for null, so it
    // does not depend on one particular object.
    TCurrencyProcessor::GetInstance()->RegisterRatioUpdate(
        this,
        [](void *, void *) {
            if (TCTFDataModel *model = TCTFDataModel::GetInstance())
                model->UpdateRatio();
        },
        this);
    // A flag of its own, because makeTurnover may throw after the portfolio is installed: the
    // release then drops the portfolio without removing a registration that was not made.
    m_turnoverRatioRegistered = true;
}

void TWorkModeFactory::ReleaseTurnoverModels()
{
    // The ratio callback goes first, then the turnover model, then the portfolio, which is the
    // reverse of how they were set up.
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

void TWorkModeFactory::InitialOthers()
{
    if (TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode
        && m_links.UserProfile())
        TGlobalSelection::GetInstance()->setValue(10, m_links.UserProfile()->UserId);

    // The handler is set with the alerter as its key, and ReleaseModels clears it by that key
    // before freeing the alerter. It ignores its argument and always returns true.
    if (m_orderActions && m_alerter) {
        TAlerter *alerter = m_alerter.get();
        m_orderActions->OnActivateErrorHandle.Set(alerter, [alerter](bool) {
            alerter->activateErrorHandle();
            return true;
        });
    }
    TPriceClass::SetOptionsPLPrice(m_settings.OptionsPLPrice);
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->setTimerInterval(m_settings.PLUpdateInterval);

    // Made here and not during BuildModels, but released with the other models.
    m_plRule = std::make_unique<TPLFilterRule>();
    TPLFilterRule::SetInstance(m_plRule.get());
}

// Frees borrowers before what they borrow. The owning members are tested before use, so this works
// on a set that broke off halfway and can run more than once.
void TWorkModeFactory::ReleaseModels()
{
    // The user alerts follow the models below: they go first.
    TRV7PriceAlertControl::FreeInstance();
    TRV7PriceAlertModel::FreeInstance();
    // Goes while the alerter, the order actions and the account model still exist: the control's
    // functions point to the first, and its callbacks have to be removed from the other two.
    ReleaseAlertControl();
    ReleaseModeModels();
    ReleaseTurnoverModels();
    if (m_plRule) {
        TPLFilterRule::SetInstance(nullptr);
        m_plRule.reset();
    }
    ReleaseAlertManagers();
    // The order store, the trading server client and the order actions all outlive the alerter, so
    // its entries are taken off them first. Each of the three is tested, since a build that failed
    // early may not have got that far.
    if (m_alerter) {
        if (m_orders)
            m_orders->StopListening(m_alerter.get());
        if (orderITS *its = m_links.ITSClient())
            its->OnSettlement.Clear(m_alerter.get());
        if (m_orderActions)
            m_orderActions->OnActivateErrorHandle.Clear(m_alerter.get());
        m_alerter.reset();
    }
    if (m_marginActions) {
        TMarginActionControl::SetInstance(nullptr);
        m_marginActions.reset();
    }
    if (m_simAccounts) {
        TSimAccountModel::SetInstance(nullptr);
        m_simAccounts.reset();
    }
    m_entryControl.reset();
    if (m_orderActions) {
        TOrderActionControl::SetInstance(nullptr);
        m_orderActions.reset();
    }
    if (m_comfee) {
        TcomfeeCalculator::SetInstance(nullptr);
        m_comfee.reset();
    }
    if (m_charges) {
        tolvCharge::SetInstance(nullptr);
        m_charges.reset();
    }
    // No member here holds the portfolio list, so its singleton is cleared without a test. The
    // same goes for the product master and the risk model below.
    TPortfolioList::SetInstance(nullptr);
    if (m_orders) {
        m_orders->StopListening(this);
        // The one order store is cleared from two singletons, that of the base list and that of
        // the derived list. Both must be empty before it is freed, or a lookup through either
        // would return a dangling pointer.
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
    // The error text is left as it is, so Error() can still tell why a build failed after its
    // models are gone.
    m_modelsBuilt = false;
}
