#pragma once
// The work-mode model factories. Views reach the models through the
// singletons of their base classes; which concrete class stands behind each
// base depends on the work mode, and exactly one factory, chosen by the
// mode, makes one object per base and installs it with the base's
// SetInstance. The factory keeps what it made until it goes, and uninstalls
// all of it then, newest first, so that nothing reaches a freed model through
// its base.
//
// The main window owns the factory of its mode; the factory borrows the
// window's links and settings. Main thread only.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TAccountModel;
class TAlertControl;
class TAlertControlMgr;
class TAlerter;
class TCTFDataModel;
class TConnectionSupervisor;
class TcomfeeCalculator;
class TMarginActionControl;
class TOrderActionControl;
class TPLFilterRule;
class TPosCallPortfolio;
class TRv7OrderEntryControl;
class TTOLVOrderList;
class TTradeWarnTable;
class tolvCharge;
struct TMainFormSettings;

class TWorkModeFactory : public QObject
{
    Q_OBJECT
public:
    // Names each model as it is about to be made.
    using Creating = std::function<void(const char *model)>;

    // The factory of the connection mode (i-Mode, AE-Mode, anything else
    // DB-Mode).
    static std::unique_ptr<TWorkModeFactory> Create(short mode, TConnectionSupervisor &links,
                                                    const TMainFormSettings &settings);
    ~TWorkModeFactory() override;

    // Makes and installs the mode's models. False when a creator failed:
    // nothing of the set stays installed, Error() says why and a box showed
    // it.
    virtual bool Build() = 0;
    // The common part, run once per start in every mode.
    void InitialOthers();

    bool ModelsReady() const { return m_modelsBuilt; }
    const QString &Error() const { return m_error; }
    TTOLVOrderList *Orders() const { return m_orders.get(); }
    TOrderActionControl *OrderActions() const { return m_orderActions.get(); }
    TAlerter *Alerter() const { return m_alerter.get(); }
    TAlertControl *AlertControl() const { return m_alertControl.get(); }
    // The pending-alert managers: error, fixed-price, sales (nullptr when it
    // shares the fixed-price one), combination, allocation, manual trade.
    QList<TAlertControlMgr *> AlertManagers() const;
    bool HasMarginSimulation() const { return m_marginActions != nullptr; }

    // Called with each model's class before it is made; a test makes one
    // creator fail through it.
    static inline std::function<void(const QString &model)> BeforeCreate;

    // "positionView" names the Marvo master (AE-Mode trims it, DB-Mode not).
    static bool IsMarvo(const QString &positionView, bool trimmed);
    // The product master class a mode installs for these settings.
    static QString ProductMasterClass(short mode, const QString &positionView, const QString &marginRatioMode);
    // "PVAcctInfoMode" as a number; 0 when missing or not a number.
    static int PVAcctInfoModeOf(const QString &text);

protected:
    TWorkModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings);

    // Runs build(), which names each model through creating() before it
    // makes it. A model that cannot be made releases every model made so
    // far, shows "Cannot create <model>: <reason>" and returns false;
    // otherwise the models count as built.
    bool BuildModels(const std::function<void(const Creating &creating)> &build);
    // The order action control with the order entry control over it, the
    // margin simulation (when entitled) and the alerter, over the order store the mode made.
    void CreateOrderActionModels(const Creating &creating, bool marginSim, const QString &login);
    // The system alert control of the mode (DB-Mode: the order data feeds;
    // otherwise the trading server), installed and subscribed, with the
    // alerter on it and the order actions' pop-up ids going to it.
    void CreateAlertControl(const Creating &creating, bool dbMode);
    void ReleaseAlertControl();
    // One pending-alert manager per alert kind, on its bus channels, with
    // the main window's sound files and flash switches.
    void CreateAlertManagers(const Creating &creating);
    void ReleaseAlertManagers();
    // The charges of the mode and the charge calculator over them.
    void InstallCharges(std::unique_ptr<tolvCharge> charges);
    // Installs the position-call portfolio and the turnover model of a work
    // mode (each made after creating() names it), the turnover model
    // following the currency ratios.
    void InstallTurnoverModels(const Creating &creating, const char *portfolioName,
                               const std::function<std::unique_ptr<TPosCallPortfolio>()> &makePortfolio,
                               const char *turnoverName,
                               const std::function<std::unique_ptr<TCTFDataModel>()> &makeTurnover);
    // Uninstalls and frees every model, newest first; a subclass's own
    // models go first through ReleaseModeModels. Each subclass runs it from
    // its destructor, while its own part still exists.
    void ReleaseModels();
    virtual void ReleaseModeModels() {}
    void ReleaseTurnoverModels();

    TConnectionSupervisor &m_links;
    const TMainFormSettings &m_settings;
    std::unique_ptr<TTradeWarnTable> m_tradeWarn;
    std::unique_ptr<TAccountModel> m_accounts;
    std::unique_ptr<TTOLVOrderList> m_orders;
    std::unique_ptr<tolvCharge> m_charges;
    std::unique_ptr<TcomfeeCalculator> m_comfee;
    std::unique_ptr<TOrderActionControl> m_orderActions;
    // Binds the order actions' dialog events: made after them, freed before.
    std::unique_ptr<TRv7OrderEntryControl> m_entryControl;
    std::unique_ptr<TAccountModel> m_simAccounts;
    std::unique_ptr<TMarginActionControl> m_marginActions;
    std::unique_ptr<TAlerter> m_alerter;
    std::unique_ptr<TAlertControl> m_alertControl;
    std::unique_ptr<TAlertControlMgr> m_errorAlerts;
    std::unique_ptr<TAlertControlMgr> m_fixAlerts;
    std::unique_ptr<TAlertControlMgr> m_salesAlerts;
    std::unique_ptr<TAlertControlMgr> m_combineAlerts;
    std::unique_ptr<TAlertControlMgr> m_allocateAlerts;
    std::unique_ptr<TAlertControlMgr> m_manualTradeAlerts;
    std::unique_ptr<TPLFilterRule> m_plRule;

private:
    QString m_error;
    bool m_modelsBuilt = false;
    bool m_turnoverModelsInstalled = false;
    bool m_turnoverRatioRegistered = false;
};
