#pragma once
// The one object through which every order command of the client is
// confirmed, rendered as a command line and sent. This file holds the
// object itself: its settings, its events, the confirmation prompts, the
// common sending step SendCommandToORD, the direct quote and depth requests,
// the user's choice in an order-error pop-up and the closable quantity of a
// position. The action families (new orders, cancels, changes, lists) build
// on it (below).
//
// Command lines are a verb ending in "|" followed by tag and value pairs,
// each closed by "|". The builders write them as TOrderLine, which notes the
// account and order number that decide the route as they are added; only a
// line from elsewhere (SendCommandToORD) is read for them. The sending step
// strips the exchange when the deployment says so (DeleteExch), works out
// the route and the trader (45, "CustomView" "QTX") and hands the rest to
// the order line finisher (TOrderLineFinisher): the session id (191) and, in
// i-Mode and AE-Mode, the login password (510) behind the prefix "ORD|";
// then OnSendMessage, whose answer (whether the line was written or waits
// for the trading server's session) it returns. Nothing bound there:
// nothing is sent and the answer is false, which every operation passes on.
//
// The command lines are written by TOrderCommandBuilder and the order
// records the actions make or mark (new-order marks, close orders, copies,
// reverses, slices) by TOrderRecordBuilder; the confirmation questions are
// TOrderQuestions'; the action codes meet their operations in one table of
// entries (TOrderActionTable). This control holds the flow between them:
// the checks, the questions' texts, the stored orders found again, and the
// sending.
//
// Events are hooks identified by their owner (TOrderHook). The order entry
// control is a layer above: its events (change order and quantity, amend
// exchange order and trade, change exchange, slice work order, bulk change
// of references, close a single position) are hooks it binds when it
// exists; unbound, the step is skipped.
//
// The action families are parts of their own, owned by the control and
// working with its settings, questions, builders and sending step; the
// control's functions of the same names hand on to them: new orders and
// close-position orders (TNewOrderSubmission), cancels (TOrderCancels),
// changes, resets and reverses (TOrderChanges), the held lines of the Marvo
// edition (TMarvoLineHolder), bracket legs (TBracketLegActions), alert
// flags (TOrderAlertFlags), work orders and single-order commands
// (TWorkOrderCommands), actions on a multi-selection (TSelectionActions),
// closing positions (TPositionClosing) and cash instructions
// (TCashInstructions). The dispatch, the allowed actions and the checks
// stay here.
//
// The control is also what the message sender asks about the trading link
// (TOrderLinkState): both flags are true when it is made; the main window
// sets them as the trading server reports.
//
// Main thread only; every prompt is modal and a sending path runs to its
// end before the next user action.
#include "Source/Orders/TBusRegistration.h"
#include "Source/Orders/THeldOrderLines.h"
#include "Source/Orders/TLotSizeTemplate.h"
#include "Source/Orders/TNewOrderChecks.h"
#include "Source/Orders/TOrderCommandBuilder.h"
#include "Source/Orders/TOrderActionSettings.h"
#include "Source/Orders/TOrderHook.h"
#include "Source/Orders/TOrderLine.h"
#include "Source/Orders/TOrderQuestions.h"
#include "Source/Orders/TOrderRecordBuilder.h"
#include "Source/Orders/TOrderStoreChange.h"
#include "Source/Orders/TOrderLinkState.h"
#include "platform/MessageSeam.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBracketLegActions;
class TCashInstructions;
class TFmsOrderModel;
class TFormatter;
class TMarvoLineHolder;
class TNewOrderSubmission;
class TOrderAlertFlags;
class TOrderCancels;
class TOrderChanges;
class TPositionClosing;
class TPositionDataClass;
class TSelectionActions;
class TTOLVOrderList;
class TWorkOrderCommands;
class TexchOrder;
class TtolvOrder;

// The order action codes 0 to 87 in which the order book, the price alerts
// and the position monitor speak to the order actions.
using TOrderActionSet = std::bitset<88>;

// The exchange removal of an outgoing line: the leading words (up to the
// first integer field) stay as they are; the tag/value pairs come back in
// the order of their tag texts, without tag 20 unless its value is one of
// the special exchanges (none: no exchange is kept). A line whose pairs
// cannot be read stays as it is. True when the line changed.
bool DeleteExch(QString &line, const std::optional<QStringList> &specialExchanges);
// The same for a line already in the system code page (lineBytes).
bool DeleteExch(QString &line, const QByteArray &lineBytes, const std::optional<QStringList> &specialExchanges);

class TOrderActionControl : public TOrderLinkState
{
    // The parts work with the control's settings, questions, builders and
    // sending step.
    friend class TBracketLegActions;
    friend class TCashInstructions;
    friend class TMarvoLineHolder;
    friend class TNewOrderSubmission;
    friend class TOrderAlertFlags;
    friend class TOrderCancels;
    friend class TOrderChanges;
    friend class TPositionClosing;
    friend class TSelectionActions;
    friend class TWorkOrderCommands;

public:
    // The prompt answers callers go on with.
    static bool Confirmed(int modalResult) { return modalResult == 1 || modalResult == 6; }

    // The installed control; nullptr until the main window installs one.
    static TOrderActionControl *GetInstance();
    // Borrowed: the installer keeps the control alive while it is installed.
    static void SetInstance(TOrderActionControl *control);

    // Reads its settings through the reader (default: the application
    // profile's "CLIENT APP" and the user's "Preference") in the work mode
    // of the running client, binds its prompts and the event bus.
    explicit TOrderActionControl(TOrderSettingReader reader = {});
    ~TOrderActionControl() override;
    TOrderActionControl(const TOrderActionControl &) = delete;
    TOrderActionControl &operator=(const TOrderActionControl &) = delete;

    // --- link state
    bool HostStatusNormal() const override { return m_hostStatusNormal; }
    bool TradingLinkUp() const override { return m_tradingLinkUp; }
    void SetHostStatusNormal(bool normal) { m_hostStatusNormal = normal; }
    void SetTradingLinkUp(bool up) { m_tradingLinkUp = up; }

    // --- sending
    // The one exit of every order command; withPopup only for new orders
    // placed with checks. True when OnSendMessage wrote the line.
    virtual bool SendCommandToORD(const QString &line, bool withPopup);
    // A new order as "add|" with its image: with withCheck after the checks
    // and questions of a new order (see "new orders" below).
    virtual bool AddOrder(void *sender, TtolvOrder *order, bool withCheck);
    bool AddOrder(void *sender, TtolvOrder *order) { return AddOrder(sender, order, true); }
    // The plain cancel of an order, without a question.
    virtual bool CancelOrderNoCheck(void *sender, TtolvOrder *order);
    // "direct|<exchange>|quoterequest|" and "direct|<exchange>|orderdepth|":
    // only for an order with a symbol and an exchange; true when sent.
    virtual bool QuoteRequest(void *sender, TtolvOrder *order);
    virtual bool OrderDepth(void *sender, TtolvOrder *order);
    // The removal of tag 20 as the control's special list says.
    void DeleteExch(QString &line) const;

    // The local time of the injected clock as "hh:mm:ss" (tag 33).
    QString ActionTimeStamp() const;

    // --- new orders
    // AddOrder (above) with withCheck runs, in this order: the order-sent
    // sound, the better-price question, the lot-size template, the quantity
    // and price limits (skipped once a template applied), the split of a
    // futures order into close and open parts, the fixed-price default, the
    // refusal of auction orders on "NonAOExchList" exchanges and the
    // trade-warning question; then it marks the order (request flags,
    // "Master", desk, the 3M symbol, short-sell cover, compliance, the
    // workstation options of a work order) and sends "add|" with its image.
    // Every operation here answers true only when its line went out.

    // The marks and the "add|" line without checks, sound or questions.
    bool AddOrderNoCheck(void *sender, TtolvOrder *order);
    // Close-position orders (borrowed): checked one by one, auction orders
    // on "NonAOExchList" exchanges refused in one warning, the rest asked
    // once ("ConfirmationClosePosition"), priced by the close-position mode
    // and sent. The result is that of the last order sent.
    bool AddAllOrder(const QList<TtolvOrder *> &orders, bool closeMode);
    // The position views' form: one close order with OnCloseSinglePosition
    // bound is priced and handed to order entry; otherwise as above, asked
    // under "ConfirmationClosePosition" (closePosition) or
    // "ConfirmationPlaceOrd", and always in the trading-password mode.
    bool AddAllOrder(const QList<TtolvOrder *> &orders, void *sender, bool closePosition);
    // A linked order group: the sound, one question when confirm (the
    // caller's preference) or the trading password asks for it, then every
    // order in list order. True only when every order was sent.
    bool AddStrategyOrderNoCheck(const QList<TtolvOrder *> &orders, bool confirm);
    // The close-position price of the order by mode (-5 to 5) from the
    // symbol's live prices. Data that is missing or not a number leaves the
    // price as order entry built it.
    void setCloseOrderPrice(TtolvOrder *order, int mode);
    // "CID_CLOSEPOSMODEL" and "CID_SOUNDUPDATE": the preferences again.
    void updateClosePosModel();
    void updateSound();
    int ClosePositionMode() const { return m_settings.ClosePositionMode; }

    // The checks, each on its own; true when the order passes
    // (NonAOExchChecking: true when it refuses the order).
    bool BestPriceChecking(TtolvOrder *order);
    bool ValidateOrderLotSizePrice(TtolvOrder *order, bool showMessages);
    bool ValidateOrderQty(TtolvOrder *order, bool showMessages);
    bool ValidateOrderPrice(TtolvOrder *order, bool showMessages);
    bool NonAOExchChecking(TtolvOrder *order, bool showMessages);
    bool TradeWarningChecking(TtolvOrder *order);
    // Set by ValidateOrderLotSizePrice when a template entry applied.
    bool TemplateApplied() const { return m_checks.TemplateApplied(); }
    // A buy above the ask, a sell below the bid (live prices with data).
    bool isBetterPrice(const QString &symbol, int side, double price) const;
    // The account's net position in the symbol (long positive); 0 without.
    qint64 QueryPosition(const QString &account, const QString &symbol) const;
    void Convert3Msymbol(TtolvOrder *order);
    void coverBuyOrderSS(TtolvOrder *order);
    void AddComplianceCheckInstruct(TtolvOrder *order);
    // The entries of "LotSizePrice_Warning" (the earlier ones discarded).
    void ParserTemplateString(const QString &text);
    const TLotSizeTemplate &LotSizeTemplate() const { return m_checks.LotSizeTemplate(); }
    // The last order placed with checks (nullptr before the first); also
    // under keys 12000 and 12001 of the global selection.
    const TtolvOrder *LastOrder() const;

    // --- the order-error pop-up's choice and position quantities
    // A new order (no number) and choices 0 to 5: changed and submitted
    // again without checks; an existing order and choice 6: its remainder
    // opened in order entry, then cancelled. Anything else: nothing.
    void OnOrderErrorReply(TtolvOrder *order, int choice);
    // The position's long (side 0) or short (side 1) quantity less what the
    // account's live close orders of the other side already hold; never
    // below 0.
    int GetAvailCloseQty(const TPositionDataClass *position, const QString &account, int side) const;

    // --- allowed actions and dispatch
    // The action codes the order allows now. No order: the empty set, and
    // the miss is logged.
    TOrderActionSet getOrderActions(const TtolvOrder *order) const;
    // Withdraws from actions, in place, the codes the login may not use and
    // returns what is left.
    TOrderActionSet FilterEntitlement(TOrderActionSet &actions) const;
    // The order book's entry: orderId is an exchange order's number for the
    // codes that address one (20 to 23, 39, 44, 63), a trade's for 45, else
    // an order's. A price alert asks with no sender.
    bool OnActionTaken(void *sender, const QString &orderId, int code);
    // The same on a multi-selection of order numbers: the first selected
    // order that allows the code is acted on, with the selection as sender
    // (SelectionOf tells the operations).
    bool OnActionTaken(const QStringList &selection, const QString &orderId, int code);
    // The dispatch of a code on an order, on an exchange order, and on the
    // order numbers of a multi-selection (the all-order operations).
    virtual bool OnActionTaken(void *sender, TtolvOrder *order, int code);
    virtual bool OnActionTaken(void *sender, TexchOrder *exchOrder, int code);
    virtual bool OnActionTaken(void *sender, const QStringList &orderNumbers, int code);
    // The multi-selection a sender stands for while an action on it is
    // being carried out; nullptr for any other sender.
    const QStringList *SelectionOf(const void *sender) const;
    // The master account the account model records for an account; bound
    // by whoever holds that record. Unbound, the sub-account rule finds no
    // master and never refuses.
    TOrderHook<QString(const QString &account)> OnMasterAccountOf;

    // --- high-touch orders and alert flags
    // Whether the action may go ahead on the order in order-request mode:
    // only on a direct-market order. A work order that is not final is
    // refused with a message saying why.
    bool HighTouchDealerChecking(const TtolvOrder *order, int code) const;
    static bool IsDMAOrder(const TexchOrder *order);
    static bool IsHighTouchOrder(const TexchOrder *order);
    static bool isInFinalStatus(const TtolvOrder *order);
    // Sets or clears the order's alert ("schange|" with 489); a parent work
    // order's children lose theirs first.
    bool OnAlertAction(void *sender, TtolvOrder *order, bool setAlert);
    // Clears the alert of a parent work order's children; true when the
    // order is a parent work order.
    bool RemoveChildOrderAlert(TtolvOrder *order);
    void OnInactiveFmsAlert(void *sender, TtolvOrder *order);
    // While no combined-order model is installed (TFmsOrderModel) the
    // combined alerts are left alone.
    bool RemoveCombineChildOrdAlert(TtolvOrder *order);
    bool RemoveCombineParentOrdAlert(TtolvOrder *order);

    // --- work orders and single-order commands
    // Offers the odd-lot remainder of a work order as a slice
    // (OnSliceWorkOrder); true when one was offered.
    bool WorkOddLot(TtolvOrder *order);
    // Quantity less the quantity out in the work order's live orders.
    static qint64 GetWorkOrderSilceQty(const TtolvOrder *order);
    // False when a parent work order entered by a dealer is changed below
    // its quantity out.
    bool ChangeDownChecking(const TtolvOrder *changed) const;
    // "completeManualChange|": 5 is 1 for code 76, -1 for 77.
    bool ChangeDownOrder(void *sender, TtolvOrder *order, int code);
    // "trdMove|": moves the trade of the reference to the stored order.
    bool TradeMovement(const QString &reference, const QString &orderNo);
    // Sends a line the order book finished; only one command line that
    // starts with a verb of the order commands.
    bool EdtMsg(void *sender, const QString &line);
    // The remaining quantity of the stored order with the order's number; 0
    // when the store does not hold it.
    int getRemainQtyB4Changing(const TtolvOrder *order) const;

    // --- reject window's confirm: rejection is withdrawn from every login,
    // so it logs and sends nothing.
    void RejectOrder(void *window, TtolvOrder *order);

    // --- cancels, changes, reverses, held lines and bracket legs
    // Every question goes through OnOrderMsgDlg and goes on only on OK or
    // Yes. The stored order is never changed here: a line's request flags
    // are worked out on a copy, and the order changes only by the servers'
    // updates.
    //
    // Cancels. CancelOrder asks (when the preferences say so), then
    // CancelOrderNoCheck; a group order is cancelled member by member.
    void CancelOrder(void *sender, TtolvOrder *order);
    // The outstanding child work orders of a parent work order, else the
    // order's live exchange orders; never the order itself.
    void CancelWorkOrder(void *sender, TtolvOrder *order);
    // "direct|<exchange>|cancel|" after the question ("ConfirmationPlaceOrd");
    // false when refused.
    bool CancelExchorder(void *sender, TexchOrder *exchOrder);
    bool CancelNoExchOrder(void *sender, TexchOrder *exchOrder);
    // "cancelExch|" after the same question; false when refused.
    bool CancelNonWorkExchOrder(TexchOrder *exchOrder);
    // A plain cancel of a working stop leg: no question, no master tags.
    void CancelStopOrder(TtolvOrder *order);
    // Every pending or inactive order of the account (not partly filled ones).
    void CancelAccountOrders(void *sender, const QString &account);
    // The orders of the list that allow cancelling, after one question.
    bool CancelAllOrder(void *sender, const QStringList &orderNumbers);
    // Every listed order that allows activation (8), or inactivation (1),
    // through the one-order dispatch with its checks; false when none does.
    // The allowed actions never hold 8 or 1 in this system, so both end as
    // a log line.
    bool ActivateAllOrder(void *sender, const QStringList &orderNumbers);
    bool InactiveAllOrder(void *sender, const QStringList &orderNumbers);
    // A multi-selection (selection non-null) is cancelled as CancelAllOrder.
    bool OnMutiSelectCancel(const QStringList *selection, TtolvOrder *order);

    // Changes. order carries the new values and the number of the stored
    // order to change.
    bool ChangeOrder(void *sender, TtolvOrder *order);
    bool ChangeOrderNoCheck(void *sender, TtolvOrder *order);
    bool ChangeOrderState(void *sender, TtolvOrder *order);
    bool ChangeOrdSysRef(void *sender, TtolvOrder *order);
    void ResetOrder(TtolvOrder *order);
    // One spread up or down (with the question of "OrderBookActionWarn" in
    // the checked forms).
    void OnOrdAdd(void *sender, TtolvOrder *order);
    void OnOrdAddNoCheck(void *sender, TtolvOrder *order);
    void OnOrdDed(void *sender, TtolvOrder *order);
    void OnOrdDedNoCheck(void *sender, TtolvOrder *order);
    // The reverse: a cancellable order is cancelled first and reversed once
    // it is reported cancelled; anything else at once, for its filled part.
    void OnOrdRevs(void *sender, TtolvOrder *order);
    void OnOrdRevsNoCheck(void *sender, TtolvOrder *order);
    void DoOrdRevs(TtolvOrder *order);
    // The order store's callback of the reverse (data: the stored record).
    void OrdRevs(const TOrderStoreChange &change);
    // Order numbers waiting for their cancel before they are reversed.
    QStringList PendingReverses() const;

    // The checks of a changed price and quantity (lot size, then quantity
    // and price unless a lot-size template applied); true when they pass.
    virtual bool ValidateChangedOrder(TtolvOrder *order);
    // Whether the order allows the action code now (getOrderActions), and
    // the order book's entry for an order number that reports whether the
    // action was carried out: false for an order not stored or a code it
    // does not allow.
    bool OrderAllowsAction(TtolvOrder *order, int code);
    bool ActOnEachAllowing(void *sender, const QStringList &orderNumbers, int code, const char *what);
    bool TakeOrderAction(void *sender, const QString &orderNo, int code);

    // Held lines (the Marvo edition with "PendOrder").
    // Sends the line or holds it, by the status of the "SEHK" main market;
    // true when it was sent or held.
    bool HandleOrderForMarvo(const QString &line, TtolvOrder *order, bool isChange);
    void StorePendOrder(const QString &line, TtolvOrder *order, bool isChange);
    void AddChangeList(TtolvOrder *order, const QString &line);
    void AddCancelList(TtolvOrder *order, const QString &line);
    void RemoveChangeList(const QString &orderNo);
    void RemoveCancelList(const QString &orderNo);
    // "StartTime" <= now <= "EndTime" of "CLIENT APP" in the main
    // configuration file, read at each use; false when either is missing
    // or no time.
    bool IsStoreOrderTime() const;
    // The stored record of the order's number shows "Queu".
    bool isQueuOrder(const TtolvOrder *order) const;
    // The sub-market status callback: an opening of the "SEHK" main market
    // releases the held lines.
    void OnReceiveMarketStatus(void *sender, const TMarketStatusObj *status);
    const THeldOrderLines &HeldLines() const;

    // Bracket legs.
    // Code 85: the working stop legs of a bracket (or a lone leg) to market.
    void ChangeStopToMarketOrder(void *sender, TtolvOrder *order);
    bool ChangeGainOrLossOrder(TtolvOrder *leg);
    bool ChangeGainLossOrder(TtolvOrder *gainLeg, TtolvOrder *lossLeg);
    // order: the group's number, the new gain trigger in tag 41 and the new
    // loss trigger in tag 42.
    bool ChangeStopGroupOrder(void *sender, TtolvOrder *order);

    // --- confirmation preferences, read at each use from "Preference"
    bool GetIsCancelAllWarning() const;
    bool GetIsCancelWarning() const;
    bool GetIsChangeWarning() const;
    bool GetIsParentCancelWarning() const;

    // --- prompts: (text, dialog type, buttons, kind, askPassword) → modal
    // result. kind: 0 none, 1 buy, 2 sell, 3 deposit, 4 withdraw.
    int DefaultMessageDlg(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind, bool askPassword);
    int ORDMessageDlg(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind, bool askPassword);
    int ActMessageDlg(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind, bool askPassword);
    // The trading-password mode (i-Mode with "EnableTradingPwd").
    bool HasTradingPasswordDialog() const { return m_questions.TradingPassword(); }

    // --- cash and bank lines, trades of combined orders
    // A cash deposit or withdrawal line from the bank view: asked (see
    // SettleCashWarning) and sent unchanged; true only when the line went
    // out (false without a sender bound, when declined or not written).
    bool AddCashInOutOrder(void *sender, const QString &line);
    // The cash instruction's question ("Place this instruction?"), asked
    // only with "EnableTradingPwd" or the Preference
    // "ConfirmationSettlementOrd" on; true to go on.
    bool SettleCashWarning(const TtolvOrder *order, bool showDvp);
    // "BANK|" + line + the password tag, straight to the trading server
    // under the login id; true when passed on.
    bool CheckBankBalance(void *sender, const QString &line);
    // A manual trade for a combined child's exchange order,
    // "direct|<exchange>|addtrade|", without a question; always true.
    bool MFTSAmendExchOrder(void *sender, const TexchOrder *exchOrder);

    // Code 79: a change of a combined order with the detailed question
    // (quantities, remaining quantity, total), then its 491 flags stated
    // again in a second line; true when the change went out.
    bool FmsChangeOrder(void *sender, TtolvOrder *order);

    // --- reference changes of a selection, outstanding orders, positions
    // Code 41 on a multi-selection (the sender): the order entry's
    // reference editor opens for it; once the user confirmed it (the editor
    // calls ChangeAllOrderStat), code 42 changes the selection's references.
    void OnMultiSelectEditCustomInfo(void *sender, TtolvOrder *order);
    // The reference editor's confirmation: remembers the template's 485,
    // 486 and 74; always true.
    bool ChangeAllOrderStat(void *sender, const TtolvOrder *templateOrder);
    // One question for the selection, then code 43 on every number.
    bool BulkAllOrder(void *sender, const QStringList &orderNumbers);
    // "schange|" with the remembered references for the stored order of
    // that number, after the auction-order rule and the change checks.
    void BulkChangeRefNoCheck(void *sender, TtolvOrder *order);
    // Writes the remembered references into order (a copy: the stored
    // order changes only by the server's update).
    void BulkChangeAllOrderState(void *sender, TtolvOrder *order);
    // The working orders of a position about to be closed (side filter -1
    // any, 0 a long position, 1 a short one): orders that would add to the
    // position are cancelled, bracket legs that close it handed to the
    // bracket-leg operations.
    void HandleOutstandingOrder(void *sender, const QString &account, int sideFilter, const QString &symbol);
    // Codes 31, 32 and 33 on a multi-selection: one question
    // ("SelectedActionWarn"), then codes 34, 35 or 36 on every number.
    bool ReverseAllOrder(void *sender, const QStringList &orderNumbers);
    bool CHSAAllOrder(void *sender, const QStringList &orderNumbers);
    bool CHSDAllOrder(void *sender, const QStringList &orderNumbers);
    // Code 37: the order again as a new order, with the new-order checks.
    bool SellAllPos(void *sender, TtolvOrder *order);
    // Market close orders for the positions of the account's symbols (long
    // and short), or for one side of one symbol, after their outstanding
    // orders; no question here (the callers check "ORDClosePosition" and
    // confirm). Each close order gets the pop-up id "<handle>-<counter>".
    void CloseAccountHoldingPosition(void *sender, const QString &account, const QStringList &symbols);
    void CloseSpecifyHoldingPosition(void *sender, const QString &account, int side, const QString &symbol);

    // --- state
    const TOrderActionSettings &Settings() const { return m_settings; }
    // The codes the login may use (all until the entitlement filter runs).
    TOrderActionSet AllowedActions;
    // The work mode's order store (set by the main window).
    TTOLVOrderList *OrderList = nullptr;
    // The application handle text and the pop-up counter: the two halves of
    // the pop-up ids of close orders.
    const QString &ApplicationHandleText() const { return m_applicationHandle; }
    int PopupCounter = 0;
    // Order numbers of changes and cancels sent for other users' work
    // orders; without duplicates.
    const QStringList &SubmittedOrders() const { return m_submitted; }
    void AddSubmittedOrder(const QString &orderNo);
    void RemoveSubmittedOrder(const QString &orderNo) { m_submitted.removeAll(orderNo); }
    // Where ActionTimeStamp reads the time (tests).
    std::function<QTime()> Clock = [] { return QTime::currentTime(); };
    TFormatter &Formatter() const { return *m_formatter; }

    // --- events
    using TPrompt = TOrderHook<int(const QString &, platform::MsgDlgType, int, int, bool)>;
    using TOrderEvent = TOrderHook<bool(void *, TtolvOrder *)>;
    // (line, key, isAccountKey, target) → whether the line was written.
    TOrderHook<bool(const QByteArray &, const QString &, bool, int)> OnSendMessage;
    TOrderHook<bool(bool)> OnActivateErrorHandle;
    TOrderHook<bool(void *, const QString &)> OnAddPromptOrderID;
    TPrompt OnOrderMsgDlg;
    TPrompt OnResetMsgDlg;
    // Bound to the event bus when the control is made.
    TOrderEvent OnCopyOrder;
    TOrderHook<bool(void *, void *)> OnReverseOrder;
    TOrderHook<bool(void *, void *)> OnReplaceOrder;
    TOrderHook<bool(void *)> OnManualCancel;
    // The order entry control's: bound when it exists.
    TOrderEvent OnChangeOrder;
    TOrderEvent OnChangeOrderQty;
    TOrderHook<bool(void *, TexchOrder *)> OnAmendExchOrder;
    // (control, trade number).
    TOrderHook<bool(void *, const QString &)> OnAmendTrade;
    TOrderHook<bool(void *, TexchOrder *)> OnChangeExch;
    TOrderEvent OnSliceWorkOrder;
    TOrderEvent OnBulkChangeOrderRef;
    TOrderEvent OnCloseSinglePosition;

protected:
    // The account a line is routed by: its own, else (when it names only an
    // order number) its order's in the store.
    QString RouteAccount(const TOrderLineFacts &facts) const;
    // SendCommandToORD for a line the control built, with what it knows of
    // it: the line is finished (TOrderLineFinisher) without being read back.
    bool SendOrderLine(const QString &line, bool withPopup, const TOrderLineFacts &facts);
    bool SendOrderLine(const TOrderLine &line) { return SendOrderLine(line.text, false, line.facts); }
    // The caption of the confirmation box's order kind: "BUY", "SELL",
    // "DEPOSIT", "WITHDRAW"; empty for any other kind.
    static QString KindCaption(int kind);

private:
    bool SendDirect(const TOrderLine &line);
    // The trader id of tag 45 ("CustomView" "QTX") for a line of that
    // account, or nullopt without a profile to take it from.
    std::optional<QString> TraderTag(const QString &lineAccount) const;

    TOrderActionSettings m_settings;
    std::optional<QStringList> m_specialExchanges;
    // --- the builders, made with the settings
    TOrderCommandBuilder m_commands{{}, {}};
    TOrderRecordBuilder m_records{{}};
    // The line build() makes, or nullopt when a value cannot stand on a
    // line: then failure and the reason are logged, and nothing is sent.
    static std::optional<TOrderLine> Built(const char *failure, const std::function<TOrderLine()> &build);
    // Built, then what it does logged and the line sent; true when sent.
    bool BuildAndSend(const char *failure, const QString &what, const std::function<TOrderLine()> &build);
    TNewOrderChecks m_checks{{}};
    TBusRegistration m_soundChannel{QStringLiteral("CID_SOUNDUPDATE"), this, [this] { updateSound(); }};
    TBusRegistration m_closePosChannel{QStringLiteral("CID_CLOSEPOSMODEL"), this, [this] { updateClosePosModel(); }};
    std::unique_ptr<TFormatter> m_formatter;
    QString m_applicationHandle;
    QStringList m_submitted;
    // The multi-selections whose actions are being carried out.
    std::vector<const QStringList *> m_selections;
    bool SubAccountRefuses(const TtolvOrder *order, int code) const;
    bool m_hostStatusNormal = true;
    bool m_tradingLinkUp = true;
    // The boxes of the prompts, made with the settings.
    TOrderQuestions m_questions{false, false};
    bool m_sendingDirect = false;
    // The stored order of the number, the auction-order rule (its box, and
    // its log line when logAuction) and the change checks; true when the
    // change may go on.
    bool PassesChangeChecks(TtolvOrder *order, bool logAuction);
    // A Yes/No confirmation through OnOrderMsgDlg; true on OK or Yes.
    bool Ask(const QString &text, int kind, bool askPassword = false);
    // CR LF + "Currency : %s" in multi-currency mode, else empty.
    QString CurrencyLine(const QString &currency, const QString &symbol) const;
    // The Marvo path when it applies, else SendCommandToORD.
    bool SendChangeOrCancel(const TOrderLine &line, TtolvOrder *order, bool isChange);
    void NoteSubmitted(const TtolvOrder *order);
    int m_workMode = 0;
    // The parts, each a concern of its own (see the top of this file).
    std::unique_ptr<TNewOrderSubmission> m_newOrders;
    std::unique_ptr<TOrderCancels> m_cancels;
    std::unique_ptr<TOrderChanges> m_changes;
    std::unique_ptr<TMarvoLineHolder> m_held;
    std::unique_ptr<TBracketLegActions> m_bracketLegs;
    std::unique_ptr<TOrderAlertFlags> m_alerts;
    std::unique_ptr<TWorkOrderCommands> m_workOrders;
    std::unique_ptr<TSelectionActions> m_selectionActions;
    std::unique_ptr<TPositionClosing> m_positionClosing;
    std::unique_ptr<TCashInstructions> m_cash;
};
