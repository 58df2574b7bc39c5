/*
 * Fills the TRv7MainControl singleton with one prototype of each view and one object for each menu
 * function, passing ownership through unique_ptr together with a category number. The usual step
 * is to build the object, ask it for its category and move it into the registry. The account
 * pickers are installed in the same run, so a TRv7ViewRegistrations object covers the whole cycle:
 * its constructor registers everything and its destructor frees the pick dialogs and then what the
 * registry holds. The order of the calls matters, both for names registered twice and for classes
 * whose category depends on a style set beforehand.
 */
#include "Source/Views/Rv7ViewRegistration.h"

#include "Source/Views/Account/TAccountBrowseOpeners.h"
#include "Source/Views/Account/TRV7PositionFrm.h"
#include "Source/Views/Account/TRv7AccountInfoFrm.h"
#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/Views/Account/TRv7CutLossFrm.h"
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "Source/Views/Account/TRv7MonitorViews.h"
#include "Source/Views/Account/TRv7ReportFrame.h"
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "Source/Views/Market/TRv7ExchStatusFrm.h"
#include "Source/Views/Market/TRv7PlotvaneFrm.h"
#include "Source/Views/Market/TRv7PaneView.h"
#include "Source/Views/Market/TRv7ProductInfoView.h"
#include "Source/Views/Market/TRv7WskTimeFrm.h"
#include "Source/Views/Orders/TRv7AdjustPosition.h"
#include "Source/Views/Orders/TRv7MemberEntry.h"
#include "Source/Views/Orders/TRv7CompOrderBook.h"
#include "Source/Views/Orders/TRv7FundBookFrm.h"
#include "Source/Views/Orders/TRv7NonCompOrderBook.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TContactUsFrm.h"
#include "Source/Views/System/TOnlineHelpFrm.h"
#include "Source/Views/System/TRv7BroadCastMsgRev.h"
#include "Source/Views/System/TRv7ClosingDateFrm.h"
#include "Source/Views/System/TRv7BroadcastFrm.h"
#include "Source/Views/System/TRv7ServerStateFrm.h"
#include "Source/Views/System/TRv7SystemAnnouncementHistory.h"
#include "Source/Views/System/TRv7UserPreferenceFrm.h"
#include "Source/Views/System/TiAboutFrm.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/TRv7AcctGroupList.h"
#include "Source/Views/User/TRv7CustomKeyBoardFrm.h"
#include "Source/Views/User/TRv7CustomKeyboardTabFrm.h"
#include "Source/Views/User/TRv7SetAlertView.h"
#include "Source/Views/User/TRv7SetAlertViewerFrame.h"
#include "Source/Views/User/TRv7UserExplorer.h"
#include "Source/Views/User/TRv7UserListFrame.h"
#include "Source/Views/UpdateView/TUpdateFunc.h"
#include "Source/Views/User/TChangePwdFunc.h"

#include <memory>
#include <optional>

void Rv7RegisterViews()
{
    // Each view of the library adds its registration here, in the order of
    // its unit: where two register one name, the first one wins.
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // This pattern repeats below: the category is read into a local before the pointer is moved.
    // C++ leaves the order of argument evaluation open, so a single call that both asks the view
    // and moves it could read through a pointer that is already empty.
    auto accountList = std::make_unique<TRv7AccountListViewFrm>();
    const std::uint8_t category = accountList->GetFrameCategory();
    registry->RegisterFrame(category, std::move(accountList));
    auto preference = std::make_unique<TRv7UserPreferenceFrm>();
    const std::uint8_t tools = preference->GetFrameCategory();
    registry->RegisterFrame(tools, std::move(preference));
    auto keyboardTab = std::make_unique<TRv7CustomKeyboardTabFrm>();
    const std::uint8_t keyboardCategory = keyboardTab->GetFrameCategory();
    registry->RegisterFrame(keyboardCategory, std::move(keyboardTab));
    auto keyboard = std::make_unique<TRv7CustomKeyBoardFrm>();
    const std::uint8_t oldKeyboardCategory = keyboard->GetFrameCategory();
    registry->RegisterFrame(oldKeyboardCategory, std::move(keyboard));
    auto userList = std::make_unique<TRv7UserListFrame>();
    // Must run while the local still owns the frame, as the pointer is null after the move. It is
    // the only prototype that gets this call here; the others go to the registry as their
    // constructors leave them.
    userList->initializeFrame();
    const std::uint8_t userListCategory = userList->GetFrameCategory();
    registry->RegisterFrame(userListCategory, std::move(userList));
    auto serverState = std::make_unique<TRv7ServerStateFrm>();
    const std::uint8_t serverStateCategory = serverState->GetFrameCategory();
    registry->RegisterFrame(serverStateCategory, std::move(serverState));
    auto accountInfo = std::make_unique<TRv7AccountInfoFrm>();
    const std::uint8_t accountInfoCategory = accountInfo->GetFrameCategory();
    registry->RegisterFrame(accountInfoCategory, std::move(accountInfo));
    auto positionWindow = std::make_unique<TRV7PositionFrm>();
    const std::uint8_t positionCategory = positionWindow->GetFrameCategory();
    registry->RegisterFrame(positionCategory, std::move(positionWindow));
    auto entry = std::make_unique<TRv7QTXEntryFrm>();
    const std::uint8_t entryCategory = entry->GetFrameCategory();
    registry->RegisterFrame(entryCategory, std::move(entry));
    auto memberEntry = std::make_unique<TRv7MemberEntry>();
    const std::uint8_t memberEntryCategory = memberEntry->GetFrameCategory();
    registry->RegisterFrame(memberEntryCategory, std::move(memberEntry));
    auto adjustPosition = std::make_unique<TRv7AdjustPosition>();
    const std::uint8_t adjustCategory = adjustPosition->GetFrameCategory();
    registry->RegisterFrame(adjustCategory, std::move(adjustPosition));
    auto marginSimulation = std::make_unique<TRv7MarginSimulationView>();
    const std::uint8_t marginSimulationCategory = marginSimulation->GetFrameCategory();
    registry->RegisterFrame(marginSimulationCategory, std::move(marginSimulation));
    auto marketPrice = std::make_unique<TRV7MarketPriceFrm>();
    const std::uint8_t marketCategory = marketPrice->GetFrameCategory();
    registry->RegisterFrame(marketCategory, std::move(marketPrice));
    auto productInfo = std::make_unique<TRv7ProductInfoView>();
    // The category is a fixed 4 here and the view is not asked, so a change to the view's own
    // category would not move this registration.
    registry->RegisterFrame(4, std::move(productInfo));
    // Their menu place follows "NewCategoryStyle", read once here.
    TRv7WskTimeFrm::NewCategoryStyle(true);
    // Built and asked only after the static style call above; with the two swapped, the category
    // would be read before the style it follows is known.
    auto clocks = std::make_unique<TRv7WskTimeFrm>();
    const std::uint8_t clocksCategory = clocks->GetFrameCategory();
    registry->RegisterFrame(clocksCategory, std::move(clocks));
    // Same order as for the clocks: the style is set per class, so this view needs its own call
    // before its category is read.
    TRv7ExchStatusFrm::NewCategoryStyle(true);
    auto exchStatus = std::make_unique<TRv7ExchStatusFrm>();
    const std::uint8_t exchStatusCategory = exchStatus->GetFrameCategory();
    registry->RegisterFrame(exchStatusCategory, std::move(exchStatus));
    auto announcements = std::make_unique<TRv7SystemAnnouncementHistory>();
    const std::uint8_t announcementCategory = announcements->GetFrameCategory();
    registry->RegisterFrame(announcementCategory, std::move(announcements));
    auto broadcast = std::make_unique<TRv7BroadcastFrm>();
    // Here the object already exists when the style is set. What counts is that the call still
    // comes before GetFrameCategory on the next line.
    TRv7BroadcastFrm::NewCategoryStyle(true);
    const std::uint8_t broadcastCategory = broadcast->GetFrameCategory();
    registry->RegisterFrame(broadcastCategory, std::move(broadcast));
    // Read once ahead of the loop, so that both order books below are asked for their category
    // under the same style.
    TRv7OrderBookFrm::ReadCategoryStyle();
    // One class serves two registrations, told apart by the name given to the constructor. The
    // names have to differ, because a second registration under a name already taken would lose to
    // the first.
    for (const QString &name : {QStringLiteral("Order Book"), QStringLiteral("Order Book SA")}) {
        auto orderBook = std::make_unique<TRv7OrderBookFrm>(nullptr, name);
        const std::uint8_t orderBookCategory = orderBook->GetFrameCategory();
        registry->RegisterFrame(orderBookCategory, std::move(orderBook));
    }
    // Each hosts a clone of the "Order Book" registered above.
    registry->RegisterFrame(5, std::make_unique<TRv7CompOrderBook>());
    registry->RegisterFrame(5, std::make_unique<TRv7NonCompOrderBook>());
    registry->RegisterFrame(5, std::make_unique<TRv7FundBookFrm>());
    // As with the order books, the style comes first and the category is asked afterwards.
    TRv7TradeSummaryFrm::ReadCategoryStyle();
    auto tradeSummary = std::make_unique<TRv7TradeSummaryFrm>();
    const std::uint8_t tradeSummaryCategory = tradeSummary->GetFrameCategory();
    registry->RegisterFrame(tradeSummaryCategory, std::move(tradeSummary));
    auto setAlert = std::make_unique<TRv7SetAlertView>();
    const std::uint8_t setAlertCategory = setAlert->GetFrameCategory();
    registry->RegisterFrame(setAlertCategory, std::move(setAlert));
    auto alertViewer = std::make_unique<TRv7SetAlertViewerFrame>();
    const std::uint8_t alertViewerCategory = alertViewer->GetFrameCategory();
    registry->RegisterFrame(alertViewerCategory, std::move(alertViewer));
    auto report = std::make_unique<TRv7ReportFrame>();
    const std::uint8_t reportCategory = report->GetFrameCategory();
    registry->RegisterFrame(reportCategory, std::move(report));
    // The monitors and the cut-loss view are registered by functions of their own units. Calling
    // them at this point fixes their place in the order, which decides who wins when a name is
    // registered twice.
    Rv7RegisterMonitorViews();
    Rv7RegisterCutLossView();
    // The help menu's pages: the two disclosures (the risk disclosure first),
    // contact, online help and the closing-date notice.
    registry->RegisterMenuFunction(11, std::make_unique<TAnnouncementFunc>());
    // The 11 repeats what GetFunctionCategory of both disclosure functions returns, so a move to
    // another menu has to change the number in both places.
    registry->RegisterMenuFunction(11, std::make_unique<TDataDisclaimerFunc>());
    registry->RegisterFrame(11, std::make_unique<TContactUsFrm>());
    registry->RegisterFrame(11, std::make_unique<TOnlineHelpFrm>());
    registry->RegisterFrame(11, std::make_unique<TRv7ClosingDateFrm>());
    // Help > Check Update (also the main window's automatic check), Help >
    // About, and the password change from the menu.
    registry->RegisterMenuFunction(11, std::make_unique<TUpdateFunc>());
    registry->RegisterFrame(11, std::make_unique<TiAboutFrm>());
    // Goes under category 7, unlike the help entries around it, which use 11.
    registry->RegisterMenuFunction(7, std::make_unique<TChangePwdFunc>());
    // Opens nothing yet: it only stores the callbacks, and the dialogs behind them are made on
    // first use.
    Rv7InstallAccountPickers();
    // The market-data panes the market price window opens by name.
    for (const TRv7PaneView::TPaneKind kind : TRv7PaneView::Kinds) {
        // One prototype per kind, all of one class. Each pane is asked for its own category, so
        // the kinds need not share one, and a kind added to Kinds is registered without a change
        // here.
        auto pane = std::make_unique<TRv7PaneView>(kind);
        const std::uint8_t paneCategory = pane->GetFrameCategory();
        registry->RegisterFrame(paneCategory, std::move(pane));
    }
    // The alert controls and the alert engine show their texts in it.
    TRv7BroadCastMsgRev::Install();
    // The chart window's menu place follows "NewCategoryStyle", read once here.
    TRv7PlotvaneFrm::NewCategoryStyle(true);
    // Has to stay below the style call, since the category read on the next line depends on it.
    auto plotvane = std::make_unique<TRv7PlotvaneFrm>();
    const std::uint8_t plotvaneCategory = plotvane->GetFrameCategory();
    registry->RegisterFrame(plotvaneCategory, std::move(plotvane));
}

namespace {

// Turns a dialog's optional answer into the result the account edit expects. With no value, the
// result keeps its default state and mrOk is not set. A value counts as a choice even when its
// text is empty: an optional holding "" gives mrOk with an empty Text.
TAccountBrowseResult Picked(const std::optional<QString> &choice)
{
    TAccountBrowseResult result;
    if (choice) {
        result.ModalResult = platform::mrOk;
        result.Text = *choice;
    }
    return result;
}

} // namespace

void Rv7InstallAccountPickers()
{
    // Starts from a copy of the openers now installed and replaces two of them, so the rest, such
    // as the explorer of accounts, stay as they were. Starting from a fresh object would drop
    // them.
    TAccountBrowseOpeners openers = AccountBrowseOpeners();
    // Captures nothing, so the callback can be kept for as long as the openers live. The owner
    // comes with each request.
    openers.MemberExplorer = [](const TAccountBrowseRequest &request) {
        return Picked(TRv7UserExplorer::ChooseMember(request.Owner));
    };
    openers.AccountGroup = [](const TAccountBrowseRequest &request) {
        return Picked(TRv7AcctGroupList::ChooseAccounts(request.Owner));
    };
    // The changes above were made to a local copy and take effect only through this call.
    SetAccountBrowseOpeners(std::move(openers));
}

// Construction does all the registering. Declared after the application object in the same scope,
// it is also destroyed before it, because C++ destroys locals in reverse order; the widgets freed
// by the destructor depend on that.
TRv7ViewRegistrations::TRv7ViewRegistrations()
{
    Rv7RegisterViews();
}

TRv7ViewRegistrations::~TRv7ViewRegistrations()
{
    // The pick dialogs made on first use are widgets as well.
    TRv7AcctGroupList::FreeInstance();
    TRv7UserExplorer::FreeInstance();
    // Frees the registry's contents last, after both dialogs; the singleton itself is not deleted
    // here.
    TRv7MainControl::GetInstance()->FreeFunctions();
}
