#pragma once
// The one object through which every order command of the client is
// confirmed, rendered as a command line and sent. This file holds the
// object itself: its settings, its events, the confirmation prompts, the
// common sending step SendCommandToORD, the direct quote and depth requests,
// the user's choice in an order-error pop-up and the closable quantity of a
// position. The action families (new orders, cancels, changes, lists) build
// on it.
//
// Command lines are a verb ending in "|" followed by tag and value pairs,
// each closed by "|". SendCommandToORD reads every line back into an order
// record (its account, exchange and order number decide the route), strips
// the exchange when the deployment says so (DeleteExch), appends the session
// id (191), the trader (45, "CustomView" "QTX") and, in i-Mode and AE-Mode,
// the login password (510, read from the session for each line and never
// kept) behind the prefix "ORD|", and hands the line to OnSendMessage, whose
// answer (whether the line was written) it returns. Nothing bound there:
// nothing is sent and the answer is false, which every operation passes on.
//
// Events are hooks identified by their owner (TOrderHook). The order entry
// control is a layer above: its events (change order and quantity, amend
// exchange order and trade, change exchange, slice work order, bulk change
// of references, close a single position) are hooks it binds when it
// exists; unbound, the step is skipped.
//
// The control is also what the message sender asks about the trading link
// (TOrderLinkState): both flags are true when it is made; the main window
// sets them as the trading server reports.
//
// Main thread only; every prompt is modal and a sending path runs to its
// end before the next user action.
#include "Source/Orders/TOrderActionSettings.h"
#include "Source/Orders/TOrderHook.h"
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

class TFormatter;
class TPositionDataClass;
class TTOLVOrderList;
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
    // A new order again, as "add|" with its image. The checks of new orders
    // extend it; without withCheck it renders and sends the order as it is.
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

    // --- the order-error pop-up's choice and position quantities
    // A new order (no number) and choices 0 to 5: changed and submitted
    // again without checks; an existing order and choice 6: its remainder
    // opened in order entry, then cancelled. Anything else: nothing.
    void OnOrderErrorReply(TtolvOrder *order, int choice);
    // The position's long (side 0) or short (side 1) quantity less what the
    // account's live close orders of the other side already hold; never
    // below 0.
    int GetAvailCloseQty(const TPositionDataClass *position, const QString &account, int side) const;

    // --- reject window's confirm: rejection is withdrawn from every login,
    // so it logs and sends nothing.
    void RejectOrder(void *window, TtolvOrder *order);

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
    bool HasTradingPasswordDialog() const { return m_tradingPasswordDialog; }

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
    TOrderEvent OnAmendExchOrder;
    TOrderEvent OnAmendTrade;
    TOrderEvent OnChangeExch;
    TOrderEvent OnSliceWorkOrder;
    TOrderEvent OnBulkChangeOrderRef;
    TOrderEvent OnCloseSinglePosition;

protected:
    // The account a line is routed by: its own, else (when it names only an
    // order number) its order's in the store.
    QString RouteAccount(const TtolvOrder &lineOrder) const;
    // The caption of the confirmation box's order kind: "BUY", "SELL",
    // "DEPOSIT", "WITHDRAW"; empty for any other kind.
    static QString KindCaption(int kind);

private:
    bool Send(const QString &line, const QString &key, bool isAccountKey, int target);
    bool SendDirect(const QString &line);
    // The trader id of tag 45 ("CustomView" "QTX"), or nullopt without a
    // profile to take it from.
    std::optional<QString> TraderTag(const TtolvOrder &lineOrder) const;

    TOrderActionSettings m_settings;
    std::optional<QStringList> m_specialExchanges;
    std::unique_ptr<TFormatter> m_formatter;
    QString m_applicationHandle;
    QStringList m_submitted;
    bool m_hostStatusNormal = true;
    bool m_tradingLinkUp = true;
    bool m_tradingPasswordDialog = false;
    bool m_sendingDirect = false;
    int m_workMode = 0;
};
