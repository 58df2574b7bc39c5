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
#include "Source/Orders/TBusRegistration.h"
#include "Source/Orders/TLotSizeTemplate.h"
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
class TLastOrder;
class TPositionDataClass;
class TTOLVOrderList;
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
    // A linked order group: the sound, one question, then every order in
    // list order.
    bool AddStrategyOrderNoCheck(const QList<TtolvOrder *> &orders);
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
    bool TemplateApplied() const { return m_templateApplied; }
    // A buy above the ask, a sell below the bid (live prices with data).
    bool isBetterPrice(const QString &symbol, int side, double price) const;
    // The account's net position in the symbol (long positive); 0 without.
    int QueryPosition(const QString &account, const QString &symbol) const;
    void Convert3Msymbol(TtolvOrder *order);
    void coverBuyOrderSS(TtolvOrder *order);
    void AddComplianceCheckInstruct(TtolvOrder *order);
    // The entries of "LotSizePrice_Warning" (the earlier ones discarded).
    void ParserTemplateString(const QString &text);
    const TLotSizeTemplate &LotSizeTemplate() const { return m_lotSizeTemplate; }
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
    // --- new orders
    // The marks every "add|" line carries (false when a workstation option
    // cannot be set), its rendering and sending.
    bool MarkNewOrder(TtolvOrder &order);
    bool SendNewOrder(TtolvOrder &order, bool withPopup);
    // The futures split question: 1 split, 0 unchanged, -1 cancelled.
    int AskFuturesSplit(TtolvOrder &order, int &openQty);
    void PlayOrderSentSound();
    // The checks, texts and refusal warning shared by both forms of
    // AddAllOrder: the orders kept, their lines for the question.
    QList<TtolvOrder *> CheckCloseOrders(const QList<TtolvOrder *> &orders, QString &question);
    // Prices (when priced) and sends the kept orders; the last result.
    bool SendCloseOrders(const QList<TtolvOrder *> &kept, bool priced);
    TLotSizeTemplate m_lotSizeTemplate;
    // Made on first use; shared only so that this header needs no more
    // than its declaration.
    std::shared_ptr<TLastOrder> m_lastOrder;
    std::optional<QString> m_orderSentSound;
    bool m_templateApplied = false;
    TBusRegistration m_soundChannel{QStringLiteral("CID_SOUNDUPDATE"), this, [this] { updateSound(); }};
    TBusRegistration m_closePosChannel{QStringLiteral("CID_CLOSEPOSMODEL"), this, [this] { updateClosePosModel(); }};
    std::unique_ptr<TFormatter> m_formatter;
    QString m_applicationHandle;
    QStringList m_submitted;
    bool m_hostStatusNormal = true;
    bool m_tradingLinkUp = true;
    bool m_tradingPasswordDialog = false;
    bool m_sendingDirect = false;
    int m_workMode = 0;
};
