/*
 * Keeps the texts as one macro list and turns each entry into a named constant.
 * RV7_RV7RESOURCE_LABEL_TEXTS(X) calls the macro it is handed once per entry, with an identifier
 * and an English text: this header hands it a declaring macro, and Rv7ResourceLabel.cpp hands it
 * one that lists the names for All(). Both come from the one list, so adding, renaming or removing
 * an entry changes the constants and the array together, in the same order. Texts holding %s are
 * templates: ShortcutAssignedOverride takes two values and OrderPlaced one, and the code that
 * fills them depends on their number and order.
 */
#pragma once
// Texts of the main program's views and desktop: names of views and menu
// functions, captions of the main window, file and keyboard messages, names
// and categories of the shortcut actions, hints of the caption buttons, the
// order-placing question, the placed order's confirmation and the start's
// refusals of an instance without a trading server or price feed.
//
// Each constant names its text; Fetch gives it in the current language
// (TResourceText). A text is added here and to the translation table
// (Source/Core/i18n/texts.py) together: one missing from the table shows in
// English in every language.
#include "Source/Core/Text/TResourceText.h"

#include <span>

// clang-format off
#define RV7_RV7RESOURCE_LABEL_TEXTS(X) \
    X(EnterOrder, "Enter Order") \
    X(StandardOrderEntry, "Standard Order Entry") \
    X(AccountInfo, "Account Info") \
    X(OrderBook, "Order Book") \
    X(QuickPad, "Quick Pad") \
    X(PositionView, "Position View") \
    X(Plotvane, "Plotvane") \
    X(BulkCancel, "Bulk Cancel") \
    X(CustomizeKeyboard, "Customize Keyboard") \
    X(UserPreference, "User Preference") \
    X(CheckUpdate, "Check Update") \
    X(MarginSimulation, "Margin Simulation") \
    X(QTXEntry, "QTX Entry") \
    X(SystemAnnouncement, "System Announcement") \
    X(CutlossMonitor, "Cutloss Monitor") \
    X(ABCUnSign, "ABC UnSign") \
    X(UserList, "User List") \
    X(AccountShortcutSetting, "Account Shortcut Setting") \
    X(Shortcut, "Shortcut") \
    X(ServerStatus, "Server Status") \
    X(Clock, "Clock") \
    X(About, "About") \
    X(ContactUs, "Contact Us") \
    X(ExchStatus, "Exch Status") \
    X(MarketMonitor, "Market Monitor") \
    X(ClientMessagingSystem, "Client Messaging System") \
    X(SystemBroadcastMessage, "System Broadcast Message") \
    X(OnlineHelp, "Online Help") \
    X(LastDayForOpen, "Last Day for Open") \
    X(CashInOut, "Cash In/Out") \
    X(ProductInfo, "Product Info") \
    X(AlertViewer, "Alert Viewer") \
    X(AlertSetting, "Alert setting") \
    X(ClientPositionMonitor, "Client Position Monitor") \
    X(MemberPositionMonitor, "Member Position Monitor") \
    X(ClientFundMonitor, "Client Fund Monitor") \
    X(MemberFundMonitor, "Member Fund Monitor") \
    X(TradeSummary, "Trade Summary") \
    X(Report, "Report") \
    X(MarginSimulator, "Margin Simulator") \
    X(CompOrderBook, "Comp Order Book") \
    X(NonCompOrderBook, "Non-Comp Order Book") \
    X(MemberManualHedge, "Member Manual Hedge") \
    X(PositionAdjustmentEntry, "Position Adjustment Entry") \
    X(FundOrderBook, "Fund Order Book") \
    X(ABCCashInOut, "ABC Cash In/Out") \
    X(ABCSign, "ABC Sign") \
    X(RiskDisclosure, "Risk Disclosure") \
    X(DataRiskDisclosure, "Data Risk Disclosure") \
    X(UserPassword, "User Password") \
    X(Data, "Data") \
    X(LoadDesktop, "Load Desktop") \
    X(SaveDesktop, "Save Desktop") \
    X(LoadClientDefaultLayout, "Load Client Default Layout") \
    X(SaveAsClientDefaultLayout, "Save As Client Default Layout") \
    X(LoadDefaultLayout, "Load Default Layout") \
    X(RoleExchange, "Exchange") \
    X(RoleSeniorMember, "Senior member") \
    X(RoleSyntheticMember, "Synthetic member") \
    X(RoleAgentMember, "Agent member") \
    X(RoleBranch, "Branch") \
    X(RoleInterbroker, "Interbroker") \
    X(RoleRegisterMember, "Register member") \
    X(AutoFilterBy, "- Auto Filter By:") \
    X(Account, "Account") \
    X(Symbol, "Symbol") \
    X(FileDoesNotExist, "File does not exist!") \
    X(LoadFileFailed, "Load file failed:") \
    X(SaveFileFailed, "Save file failed!") \
    X(KeyAlreadyAssigned, "Key already assigned to [%s -> %s] ") \
    X(ShortcutAssignedOverride, "%s has been assinged to %s. Do you want to override it?") \
    X(InvisibleAction, "invisible action") \
    X(SingleKeyOnlyOrderEntry, "Single Key + - * only can assign to Order Entry") \
    X(SingleKeyAZOnlyQuantity, "Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!") \
    X(ErrorShortcutKeyCannotRemove, "Error Shortcut Key! Can not remove!") \
    X(PleaseSelectShortcutStyle, "Please select a shortcut style") \
    X(ShortcutPreview, "Shortcut Preview") \
    X(BuySubmit, "Buy Submit") \
    X(SellSubmit, "Sell Submit") \
    X(Clear, "Clear") \
    X(FocusOnAccount, "Focus on Account") \
    X(AskPrcFocusOnQty, "Ask Prc+Focus on Qty") \
    X(BidPrcFocusOnQty, "Bid Prc+Focus on Qty") \
    X(BidPrcWhenZeroFocusOnQty, "Bid Prc(When Prc=0)+Focus on Qty") \
    X(AskPrcWhenZeroFocusOnQty, "Ask Prc(When Prc=0)+Focus on Qty") \
    X(CallMaxQty, "Call Max Qty") \
    X(FocusOnSymbol, "Focus on Symbol") \
    X(SetBuy, "Set Buy") \
    X(SetSell, "Set Sell") \
    X(Work, "Work") \
    X(Submit, "Submit") \
    X(Store, "Store") \
    X(OpenEndSubmit, "Open End Submit") \
    X(BuyMOSubmit, "Buy MO Submit") \
    X(SellMOSubmit, "Sell MO Submit") \
    X(AskPrcFocusOnBuyQty, "Ask Prc+Focus on Buy Qty") \
    X(BidPrcFocusOnSellQty, "Bid Prc+Focus on Sell Qty") \
    X(BidPrcFocusOnBuyQty, "Bid Prc+Focus on Buy Qty") \
    X(AskPrcFocusOnSellQty, "Ask Prc+Focus on Sell Qty") \
    X(Cancel, "Cancel") \
    X(CancelAll, "Cancel All") \
    X(ChangeFocusOnPrice, "Change+Focus on Price") \
    X(Activate, "Activate") \
    X(Inactivate, "Inactivate") \
    X(Approve, "Approve") \
    X(Reject, "Reject") \
    X(Confirm, "Confirm") \
    X(ActivateAll, "Activate All") \
    X(InactivateAll, "Inactivate All") \
    X(CancelLastNewOrder, "Cancel Last New Order") \
    X(CancelReplace, "Cancel & Replace") \
    X(CancelReverse, "Cancel & Reverse") \
    X(FocusOnOrderBook, "Focus on Order Book") \
    X(FocusOnViewList, "Focus on View List") \
    X(ShowPendQueuPartOrdersOnly, "Show Pend/Queu/Part Orders Only") \
    X(ShowAllOrders, "Show All Orders") \
    X(ShowRejeOrdersOnly, "Show Reje Orders Only") \
    X(Print, "Print") \
    X(OpenSearchOrderForm, "Open Search Order Form") \
    X(FocusOnFilterValue, "Focus on Filter Value") \
    X(ShowCompPCXLOrdersOnly, "Show Comp/PCXL Orders Only") \
    X(ChangeFocusOnQty, "Change+Focus on Qty") \
    X(ExpandCollapse, "Expand/Collapse") \
    X(OneSpreadPlusOrder, "One Spread+ Order") \
    X(OneSpreadMinusOrder, "One Spread- Order") \
    X(OpenAccuntExplorer, "Open Accunt Explorer") \
    X(CloseOnePosition, "Close One Position") \
    X(CloseAllPositionByAccount, "Close All Position By Account") \
    X(SwitchToMultiPrice, "Switch To Multi Price") \
    X(ToggleFuturesMultiPrice, "Toggle Futures Multi Price") \
    X(OpenBulkCancel, "Open Bulk Cancel") \
    X(SwitchToAMSPrice, "Switch To AMS Price") \
    X(OpenPositionView, "Open Position View") \
    X(AutoFilterByAccount, "Auto Filter Record In Order Book By Account") \
    X(AutoFilterBySymbol, "Auto Filter Record In Order Book By Symbol") \
    X(LockUI, "Lock UI") \
    X(SetAO, "Set AO") \
    X(AskPrcBuySideConfigurable, "Ask Prc+Buy Side+Focus on...(Configurable)") \
    X(BidPrcSellSideConfigurable, "Bid Prc+Sell Side+Focus on...(Configurable)") \
    X(BidPrcWhenZeroConfigurable, "Bid Prc(When Prc=0)+Focus on...(Configurable)") \
    X(AskPrcWhenZeroConfigurable, "Ask Prc(When Prc=0)+Focus on...(Configurable)") \
    X(BidPrcBuySideConfigurable, "Bid Prc+Buy Side+Focus on...(Configurable)") \
    X(AskPrcSellSideConfigurable, "Ask Prc+Sell Side+Focus on...(Configurable)") \
    X(CopyPosition, "Copy Position") \
    X(SetOddLot, "Set Odd Lot") \
    X(SellAllPosition, "Sell All Position") \
    X(HitBuy, "Hit Buy") \
    X(HitSell, "Hit Sell") \
    X(JoinBuy, "Join Buy") \
    X(JoinSell, "Join Sell") \
    X(SubmitChangeOrder, "Submit Change Order") \
    X(Quantity1, "Quantity 1") \
    X(Quantity2, "Quantity 2") \
    X(Quantity3, "Quantity 3") \
    X(Quantity4, "Quantity 4") \
    X(Quantity5, "Quantity 5") \
    X(Quantity6, "Quantity 6") \
    X(Quantity7, "Quantity 7") \
    X(Quantity8, "Quantity 8") \
    X(Quantity9, "Quantity 9") \
    X(Quantity10, "Quantity 10") \
    X(CancelAllBuy, "Cancel All Buy") \
    X(CanceAllSell, "Cance All Sell") \
    X(NextClickNTradeForm, "Next ClickNTrade Form") \
    X(PreClickNTradeForm, "Pre ClickNTrade Form") \
    X(MoveNextNode, "Move Next Node") \
    X(MovePreNode, "Move Pre Node") \
    X(AdvancedOrderTypes, "Advanced Order Types") \
    X(EnterGenericOrder, "Enter Generic Order") \
    X(FuturesOrderEntry, "Futures Order Entry") \
    X(EnterFuture, "Enter Future") \
    X(SmartPriceTaker, "Smart Price Taker") \
    X(EnterFloating, "Enter Floating") \
    X(Global, "Global") \
    X(PowerOrders, "Power Orders") \
    X(FlashTradeFutures, "Flash Trade(Futures)") \
    X(FOManualTrades, "F&O Manual Trades") \
    X(ChangeOrder, "Change Order") \
    X(OEQuantityButtons, "OE Quantity Buttons") \
    X(CustomizedOrderEntry, "Customized Order Entry") \
    X(ClickAndTrade, "Click And Trade") \
    X(Close, "Close") \
    X(Learning, "Learning") \
    X(AutoHide, "Auto Hide") \
    X(Lock, "Lock") \
    X(Unlock, "Unlock") \
    X(Show, "Show") \
    X(Hide, "Hide") \
    X(ShowPart, "Show Part") \
    X(LockScrollBar, "Lock Scroll Bar") \
    X(UnlockScrollBar, "Unlock Scroll Bar") \
    X(FivePrice, "5 Price") \
    X(TenPrice, "10 Price") \
    X(TenMinusPrice, "10- Price") \
    X(Horizontal, "Horizontal") \
    X(OrderDepth, "Order Depth") \
    X(Basic, "Basic") \
    X(Distribution, "Distribution") \
    X(Full, "Full") \
    X(Maximize, "Maximize") \
    X(RestoreDown, "Restore Down") \
    X(PopUpOrderEnter, "Pop Up Order Enter") \
    X(DontPopUpOrderEnter, "Don't Pop Up Order Enter") \
    X(Vertical, "Vertical") \
    X(Input, "Input") \
    X(GoToLastPrice, "Go To Last Price") \
    X(SwitchConnection, "Switch Connection") \
    X(ShowExtra, "Show Extra") \
    X(HideExtra, "Hide Extra") \
    X(SaveRuntimeTemplate, "Save Runtime Template") \
    X(PlaceThisOrder, "Place this order?\r\nAccount : %s\r\n") \
    X(PlaceTheseOrders, "Place these orders?\r\nAccount : %s\r\n") \
    X(OrderPlaced, "Order Placed: %s") \
    X(CanNotWorkWithoutITS, "Can not work without ITS") \
    X(CanNotWorkWithoutPriceDDS, "Can not work without price DDS")
// clang-format on

namespace Rv7ResourceLabel {

// Has to stand before the list is expanded, because the declaration made for each entry is handed
// this name. Being inline constexpr, it can be defined in a header that many sources include and
// still be one object. The namespace keeps it, and entry names as common as Close, Data, Print or
// Lock, apart from the same words elsewhere; a using-directive for this namespace would bring them
// all into the caller's scope. Macros know no namespaces, which is why the macro names here carry
// the module's name instead.
inline constexpr const char *Context = "Rv7ResourceLabel";

// The list passes two arguments and RV7_DECLARE_RESOURCE_TEXT takes three, so this adapter fills
// in Context: X(Clock, "Clock") becomes RV7_DECLARE_RESOURCE_TEXT(Context, Clock, "Clock"). No
// semicolon stands here or between the entries, so that macro has to complete its own declaration.
// The adapter is undefined after use, while the list macro stays defined for All() to expand. When
// editing the list, keep a backslash on each line but the last; an entry added at the end needs
// one on the line above it. A // comment inside the list would swallow the entries after it, since
// the backslash continues the comment too.
#define RV7_RV7RESOURCE_LABEL_TEXTS_DECLARE(name, text) RV7_DECLARE_RESOURCE_TEXT(Context, name, text)
// An identifier may occur only once in the list, as a second entry of that name would declare the
// constant twice; two identifiers may share a text. Some texts hold a single "&", such as
// CancelReplace and FOManualTrades. Qt menus and buttons take that as the mark of a mnemonic and
// do not show it, so there such a text needs CaptionEx (Rv7Utils) first: "Cancel & Replace"
// becomes "Cancel && Replace" and shows one "&". PlaceThisOrder and PlaceTheseOrders end in a line
// break, so text appended to them starts on a new line.
RV7_RV7RESOURCE_LABEL_TEXTS(RV7_RV7RESOURCE_LABEL_TEXTS_DECLARE)
#undef RV7_RV7RESOURCE_LABEL_TEXTS_DECLARE

// Every constant of the module, in declaration order.
std::span<const TResourceText> All();

} // namespace Rv7ResourceLabel
