// The AE-Mode start: the trading server is dialled at creation, and the
// models, together with the two feeds, wait for the member list it sends
// back, because the AE models are built over the members the login may
// act for.
#include "Source/App/TFormMain.h"

#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/tolvServiceClient.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/AETolvCharge.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TAEPosCallPortfolio.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TAETOLVOrderList.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "Source/WorkModes/TiTradeWarnTable.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QGuiApplication>
#include <QTimer>

#include <stdexcept>

namespace {

QString ClientAppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}

} // namespace

// The comparison ignores case, but spaces around the word are dropped only on request: " marvo "
// matches with trimmed true and fails with it false.
bool TFormMain::IsMarvo(const QString &positionView, bool trimmed)
{
    return (trimmed ? positionView.trimmed() : positionView).toUpper() == QStringLiteral("MARVO");
}

// Only picks a name; the caller builds the class. The mode is tested first, so IMode ignores both
// settings and AEMode ignores marginRatioMode. In the other modes a Marvo position view wins over
// the margin ratio.
QString TFormMain::ProductMasterClass(short mode, const QString &positionView, const QString &marginRatioMode)
{
    if (mode == TRv7ApplicationProfile::IMode)
        return QStringLiteral("TiProductMaster");
    if (mode == TRv7ApplicationProfile::AEMode)
        return IsMarvo(positionView, true) ? QStringLiteral("TAEMarvoProductMaster") : QStringLiteral("TAEProductMaster");
    // No trimming here, unlike AE-Mode: " MARVO" with a leading space falls through to the margin
    // ratio test.
    if (IsMarvo(positionView, false))
        return QStringLiteral("TMarvoProductMaster");
    // An exact text match: "2" selects TMarginRatioMaster, while "02" or "2 " ends at
    // TdbProductMaster.
    if (!marginRatioMode.isEmpty() && marginRatioMode == QStringLiteral("2"))
        return QStringLiteral("TMarginRatioMaster");
    return QStringLiteral("TdbProductMaster");
}

// Spaces around the number are accepted, so " 3 " gives 3. Text that is not a whole number, or
// does not fit an int, gives 0, the same result as a real "0".
int TFormMain::PVAcctInfoModeOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Names the window and dials; the models come later, in InitialModelOfAEMode. False means
// ConnectNetWork refused the start, and then no member list handler is attached.
bool TFormMain::StartAEMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    tolvLogMsg(QStringLiteral("!!!Work in AE-Mode!!!"), tolvLogInfo);
    QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-Velmora AE"));
    setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("Velmora AE")));
    if (!ConnectNetWork())
        return false;
    m_links->ITSClient()->OnQueryMembers.Set(this, [this](QObject *sender) { InitialModelOfAEMode(sender); });
    return true;
}

void TFormMain::InitialModelOfAEMode(QObject *sender)
{
    Q_UNUSED(sender);
    // The member list comes again after every reconnect: the models are
    // made once per run.
    if (m_modelsBuilt || m_aeFactoryRan)
        return;
    // Set before the build and not after it, so a second member list is turned away even when the
    // build failed or is still running.
    m_aeFactoryRan = true;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();

    // ConnectNetWork wires the feeds in AE-Mode but leaves them undialled. It also ties the login
    // to an instance when none was found, which is the entry looked up here.
    if (TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(login, false))
        m_links->ConnectFeeds();

    // A class name goes to creating just before the object is made, so the last name given is the
    // step in progress if a constructor throws. Objects held in members reach SetInstance as raw
    // pointers and stay owned by the form; those passed as unique_ptr change owner.
    const bool built = BuildModels([&](const std::function<void(const char *)> &creating) {
        creating("TiTradeWarnTable");
        m_tradeWarn = std::make_unique<TiTradeWarnTable>();
        TTradeWarnTable::SetInstance(m_tradeWarn.get());

        creating("TAEAccountModel");
        m_accounts = std::make_unique<TAEAccountModel>(m_links->ITSClient());
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TRv7QTXAccountModel");
        m_qtxAccounts = std::make_unique<TRv7QTXAccountModel>(m_links->ITSClient());
        TRv7QTXAccountModel::SetInstance(m_qtxAccounts.get());

        creating("TAERiskManModel");
        TRiskManModel::SetInstance(std::make_unique<TAERiskManModel>(m_links->ITSClient()));

        // The AE branch of ProductMasterClass does not read the margin ratio, so the last argument
        // has no effect.
        const QString master = ProductMasterClass(TRv7ApplicationProfile::AEMode,
                                                  ClientAppValue(QStringLiteral("positionView")), QString());
        creating(master == QStringLiteral("TAEMarvoProductMaster") ? "TAEMarvoProductMaster" : "TAEProductMaster");
        if (master == QStringLiteral("TAEMarvoProductMaster"))
            TProductMaster::SetInstance(std::make_unique<TAEMarvoProductMaster>());
        else
            TProductMaster::SetInstance(std::make_unique<TAEProductMaster>());

        // The AE order store loads its orders with the AE data the client
        // asks for after the member list, not here.
        creating("TAETOLVOrderList");
        m_orders = std::make_unique<TAETOLVOrderList>(TOrderListSettingReader{}, m_links->ITSClient());
        TTOLVOrderList::setInstance(m_orders.get());
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });

        creating("TQTXPortfolioList");
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->JustCalcCurrentAcct =
            TPortfolioList::JustCalcFromSetting(ClientAppValue(QStringLiteral("justCalcCurrentAcct_portfolios")));
        TPortfolioList::SetInstance(std::move(portfolios));

        orderITS *its = m_links->ITSClient();
        InstallTurnoverModels(
            creating, "TAEPosCallPortfolio", [its] { return std::make_unique<TAEPosCallPortfolio>(its); },
            "TAECTFDataModel", [its] { return std::make_unique<TAECTFDataModel>(its); });

        creating("AETolvCharge");
        // The fee calculator takes the charge object in its constructor, so the charges have to be
        // made first.
        m_charges = std::make_unique<AETolvCharge>(m_links->ITSClient());
        tolvCharge::SetInstance(m_charges.get());
        m_comfee = std::make_unique<TcomfeeCalculator>(m_charges.get());
        m_comfee->ComFeeCalculate = Settings.ComFeeCalculate;
        TcomfeeCalculator::SetInstance(m_comfee.get());

        CreateOrderActionModels(creating, session->CheckEntitlement(QStringLiteral("MarginSim")), login);
        // The trading server is already up when the member list came.
        m_orderActions->SetTradingLinkUp(m_links->TradingLinkUp);

        creating("TRv7PositionFundMonModel");
        TRv7PositionFundMonModel::SetInstance(std::make_unique<TRv7PositionFundMonModel>());
        // Tells ReleaseModeModels that there is an instance to take down; a build that stops
        // earlier does not set it.
        m_fundMonInstalled = true;
    });
    if (!built) {
        StartupAccepted = false;
        // No AE window without its models: the run ends as a failed start,
        // from the event loop, after the box that says why.
        QTimer::singleShot(0, [] { Rv7Terminate(1); });
        // InitialOthers and the desktop start are skipped. As m_aeFactoryRan stays set, a later
        // member list does not try the build again.
        return;
    }
    // A desktop start tried before the models were there has been turned away, so it is asked for
    // again below once the window is shown.
    InitialOthers();
    if (m_shown)
        StartDesktopTimerWhenReady();
}

// May be called repeatedly: it does nothing without a timer, while the timer runs or once the
// desktop is loaded. A call made too early starts nothing later by itself; InitialModelOfAEMode
// has to call again after the build.
void TFormMain::StartDesktopTimerWhenReady()
{
    if (!m_desktopTimer || m_desktopTimer->isActive() || m_desktopLoaded)
        return;
    // Views restored before the models are there would open without them.
    if (!m_modelsBuilt) {
        if (!m_desktopWaitLogged) {
            m_desktopWaitLogged = true;
            tolvLogMsg(QStringLiteral("Desktop waits for the member list"), tolvLogInfo);
        }
        return;
    }
    m_desktopTimer->start();
}

void TFormMain::ReleaseModeModels()
{
    // The handler captures the form, so it is removed first: a member list arriving later must not
    // start the model build again.
    if (orderITS *its = m_links->ITSClient())
        its->OnQueryMembers.Clear(this);
    if (m_fundMonInstalled) {
        TRv7PositionFundMonModel::SetInstance(nullptr);
        m_fundMonInstalled = false;
    }
    ReleaseTurnoverModels();
    if (m_qtxAccounts) {
        // The shared instance pointer is cleared before the object is destroyed, so it is not left
        // pointing at a deleted model.
        TRv7QTXAccountModel::SetInstance(nullptr);
        m_qtxAccounts.reset();
    }
}
