/*
 * Decides and carries out actions on orders: it works out which action codes an order allows,
 * checks rights and sub-account rules, and passes an allowed action to the dispatch table. Lines
 * sent from here converge on SendOrderLine, which closes them, removes the exchange where the
 * settings ask for it, adds the routing and hands them to the finisher. Many functions only
 * forward to parts that the constructor makes and that are given a reference back. Settings and
 * work mode are read in the constructor, and the builders, questions and checks are made from
 * them. The order list may be absent, so lookups test for it.
 */
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TPositionCloseOrders.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderLineFinisher.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Orders/TBracketLegActions.h"
#include "Source/Orders/TCashInstructions.h"
#include "Source/Orders/TMarvoLineHolder.h"
#include "Source/Orders/TNewOrderSubmission.h"
#include "Source/Orders/TOrderActionTable.h"
#include "Source/Orders/TOrderAlertFlags.h"
#include "Source/Orders/TOrderCancels.h"
#include "Source/Orders/TOrderChanges.h"
#include "Source/Orders/TPositionClosing.h"
#include "Source/Orders/TSelectionActions.h"
#include "Source/Orders/TWorkOrderCommands.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <initializer_list>

using namespace orderactions;

namespace {

// Holds the installed control without owning it. That control's destructor clears the entry, so
// GetInstance can return null both before installation and after destruction.
TOrderActionControl *&Installed()
{
    static TOrderActionControl *control = nullptr;
    return control;
}

// The owner of the bindings to the event bus.
const char kEventBus = 0;

// The application's window handle stands first in the pop-up ids of close
// orders, so that ids of two running programs differ: a number per control,
// counted per process, in the shape of a window handle's text.
QString NextApplicationHandle()
{
    // The first control gets 65540 (65536 + 4), the second 65544; the count never goes back, so
    // two controls of one process do not share a handle.
    static int made = 0;
    ++made;
    return QString::number(0x10000 + made * 4);
}

TOrderSettingReader DefaultReader()
{
    // The profile is fetched at each read, not when the reader is made.
    return [](const QString &section, const QString &key) {
        return TRv7ApplicationProfile::GetInstance()->getValue(section, key);
    };
}

bool IsNetworkMode(int mode)
{
    return mode == cmIMode || mode == cmAEMode;
}

// Whether the pairs read from rest give back every pair of it, each tag
// written as its number: a lone last field (read as an empty symbol), a tag
// named twice (read once) or written otherwise ("06") would not, and the
// rebuilt line would differ from the built one in more than its exchange.
bool RebuildsWhole(const QByteArray &rest, const TAttrObject &pairs)
{
    // Cuts the text a second time, independently of the attribute list, and compares the two.
    // DeleteExch relies on this before it writes a line anew from the pairs.
    LineParser scan(rest, true, "|");
    QStringList fields;
    QByteArrayView field;
    while (scan.Next(field))
        fields << platform::ToUnicode(field);
    // The empty token after the closing separator.
    if (fields.size() % 2 == 1 && fields.constLast().isEmpty())
        fields.removeLast();
    // For example "6|100|6|200|" has four fields and so two pairs; the list, which reads a tag
    // once, counts one, and the line is turned down.
    if (fields.size() % 2 == 1 || fields.size() / 2 != pairs.Count())
        return false;
    QList<std::pair<QString, QString>> held, read;
    for (qsizetype i = 0; i < fields.size(); i += 2)
        held.append({fields[i], fields[i + 1]});
    for (int i = 0; i < pairs.Count(); ++i)
        read.append({QString::number(pairs.Item(i).Id), pairs.Item(i).Value});
    // Sorted on both sides, so that only the pairs count and not the order in which the list holds
    // them.
    std::sort(held.begin(), held.end());
    std::sort(read.begin(), read.end());
    return held == read;
}

// --- the dispatch's checks

bool Entitled(const char *name)
{
    return TRv7BaseSessionModel::GetInstance()->CheckEntitlement(QString::fromLatin1(name));
}

void Add(TOrderActionSet &set, std::initializer_list<int> codes)
{
    for (int code : codes)
        set.set(size_t(code));
}

void Remove(TOrderActionSet &set, std::initializer_list<int> codes)
{
    for (int code : codes)
        set.reset(size_t(code));
}

bool Allows(const TOrderActionSet &set, int code)
{
    // Codes come from callers, so the range is tested before the bit; a code outside the set
    // counts as not allowed.
    return code >= 0 && code < int(set.size()) && set.test(size_t(code));
}

bool ActionControlWorking(int status)
{
    // Used for the codes tied to status 1 and 2. The bracket legs and the reverses ask IsWorking
    // instead.
    return status == 1 || status == 2;
}

void Warn(const QString &text)
{
    RV7MessageDlg(text, platform::MsgDlgType::Warning, platform::mbOK, 0);
}

void Refused()
{
    // Only the log hears of this refusal; the user sees no box.
    tolvLogMsg(QStringLiteral("Actions Checking failed,OnActionTake Exit"), tolvLogInfo);
}

// The order-request mode of the application profile (DB-Mode only).
bool OrderRequestMode()
{
    return TRv7ApplicationProfile::GetInstance()->ReceiveOrdReq;
}

TtolvOrder *Stored(TTOLVOrderList *store, const QString &orderNo)
{
    // Covers an absent list and an empty number, so callers need only test the result for null.
    return store && !orderNo.isEmpty() ? store->getOrderByOrderNum(orderNo) : nullptr;
}

// Auction orders without a price on "SEHK" keep their price.
bool AuctionPriceLocked(const TtolvOrder &stored, const TtolvOrder &changed)
{
    // Only the first four letters of the stored exchange are compared, without regard to case, so
    // "sehk" and longer names beginning with SEHK count too. A change that leaves the price at 0
    // is not locked.
    return (stored.OrderFlags & 0x200) && stored.Price == 0 && changed.Price != stored.Price &&
           stored.Exch.left(4).compare(QLatin1String("SEHK"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool DeleteExch(QString &line, const std::optional<QStringList> &specialExchanges)
{
    // The bytes are made from the line itself; the other form takes them ready made and relies on
    // its caller that they match the line.
    return DeleteExch(line, platform::FromUnicode(line), specialExchanges);
}

bool DeleteExch(QString &line, const QByteArray &lineBytes, const std::optional<QStringList> &specialExchanges)
{
    // The leading words up to the first field that is an integer (the
    // first tag) stay as the line's head; the fields are cut as the line's
    // readers cut them, double-byte characters whole.
    LineParser words(lineBytes, true, "|");
    // Example: in "change|6|100|20|HKFE|" the first integer field begins at byte 7, so the head is
    // "change|" and the pairs are 6 and 20; the line becomes "change|6|100|". Without an integer
    // field the whole line is head.
    qsizetype headEnd = lineBytes.size();
    QByteArrayView word;
    while (words.HasMore()) {
        // Taken before Next moves on, so that the head ends in front of the tag and not behind it.
        const qsizetype at = words.Position() - 1;
        if (!words.Next(word))
            break;
        int ignored = 0;
        if (platform::TryStrToInt(word, ignored)) {
            headEnd = at;
            break;
        }
    }
    TAttrObject pairs;
    try {
        LineParser rest(lineBytes.mid(headEnd), true, "|");
        pairs.processParsed("image", rest);
    } catch (const EInvalidAttrId &) {
        // Rebuilding from what was read would drop the rest of the line.
        tolvLogMsg(QStringLiteral("Exchange not removed from a line whose tags cannot be read: ") +
                       tolvMaskSecrets(line),
                   tolvLogWarning);
        return false;
    }
    // Pairs that could be read are not enough: the line is written anew from them, so whatever the
    // list lost would be missing from the line that goes out.
    if (!RebuildsWhole(lineBytes.mid(headEnd), pairs)) {
        tolvLogMsg(QStringLiteral("Exchange not removed from a line whose tags cannot be read: ") +
                       tolvMaskSecrets(line),
                   tolvLogWarning);
        return false;
    }
    // For a listed exchange the line keeps its exchange. With no list given, tag 20 is removed
    // whatever it holds.
    if (specialExchanges) {
        const QString *exchange = pairs.findValue(20);
        if (exchange && !exchange->isEmpty() && specialExchanges->contains(*exchange))
            return false;
    }
    QString rebuilt = platform::ToUnicode(QByteArrayView(lineBytes).first(headEnd));
    rebuilt.reserve(line.size() + 2);
    if (!rebuilt.endsWith(QLatin1Char('|')))
        rebuilt += QLatin1Char('|');
    for (int i = 0; i < pairs.Count(); ++i) {
        const attrValue &value = pairs.Item(i);
        if (value.Id == 20)
            continue;
        // As the attribute list writes it: the id as a number.
        char id[16];
        // to_chars writes no terminating zero, so the length is taken from the pointer it returns.
        const auto written = std::to_chars(id, id + sizeof id, value.Id);
        rebuilt += QLatin1StringView(id, written.ptr - id);
        rebuilt += QLatin1Char('|');
        rebuilt += value.Value;
        rebuilt += QLatin1Char('|');
    }
    // True is returned only when the line was really rewritten; the earlier exits leave it
    // untouched as well.
    if (rebuilt == line)
        return false;
    line = std::move(rebuilt);
    return true;
}

TOrderActionControl *TOrderActionControl::GetInstance()
{
    return Installed();
}

void TOrderActionControl::SetInstance(TOrderActionControl *control)
{
    // Takes no ownership: the caller keeps the control alive. Null uninstalls it.
    Installed() = control;
}

// The parts are made first, while the settings, builders and checks are still unread, so their
// constructors must not use those. The settings come next, since the questions, special exchanges,
// builders and checks are all taken from them. TNewOrderChecks gets values of its own, so a later
// change of m_settings does not reach it.
TOrderActionControl::TOrderActionControl(TOrderSettingReader reader)
    : m_applicationHandle(NextApplicationHandle())
    , m_newOrders(std::make_unique<TNewOrderSubmission>(*this))
    , m_cancels(std::make_unique<TOrderCancels>(*this))
    , m_changes(std::make_unique<TOrderChanges>(*this))
    , m_held(std::make_unique<TMarvoLineHolder>(*this))
    , m_bracketLegs(std::make_unique<TBracketLegActions>(*this))
    , m_alerts(std::make_unique<TOrderAlertFlags>(*this))
    , m_workOrders(std::make_unique<TWorkOrderCommands>(*this))
    , m_selectionActions(std::make_unique<TSelectionActions>(*this))
    , m_positionClosing(std::make_unique<TPositionClosing>(*this))
    , m_cash(std::make_unique<TCashInstructions>(*this))
{
    // The event bus carries copies, reversals and manual cancels to order
    // entry and the order book.
    OnCopyOrder.Set(&kEventBus, [](void *sender, TtolvOrder *order) {
        return TRv7EventMgr::GetInstance()->DispatchCopyOrder(sender, order);
    });
    const auto reverseOrReplace = [](void *sender, void *data) {
        return TRv7EventMgr::GetInstance()->DispatchReverseOReplaceOrd(sender, data);
    };
    OnReverseOrder.Set(&kEventBus, reverseOrReplace);
    OnReplaceOrder.Set(&kEventBus, reverseOrReplace);
    OnManualCancel.Set(&kEventBus, [](void *data) {
        // The handler reports true by itself; the answer does not depend on what the bus does with
        // the cancel.
        TRv7EventMgr::GetInstance()->DispatchManualCxl(data);
        return true;
    });

    const auto prompt = [this](int (TOrderActionControl::*method)(const QString &, platform::MsgDlgType, int, int,
                                                                   bool)) {
        // Wraps one of the control's question functions as an event handler. The three functions
        // share one parameter list, partly unused, so that each of them fits.
        return [this, method](const QString &text, platform::MsgDlgType type, int buttons, int kind, bool ask) {
            return (this->*method)(text, type, buttons, kind, ask);
        };
    };
    OnOrderMsgDlg.Set(this, prompt(&TOrderActionControl::DefaultMessageDlg));

    m_formatter = std::make_unique<TFormatter>();
    m_workMode = Rv7ConnectionMode();
    // An empty reader falls back on the application profile; a given one lets the settings come
    // from elsewhere.
    m_settings = TOrderActionSettings::Read(reader ? reader : DefaultReader(), m_workMode == cmIMode);
    m_questions =
        TOrderQuestions(m_settings.TradeWarningDefaultNo, m_workMode == cmIMode && m_settings.EnableTradingPwd);
    // In this mode the order question is bound again, to ORDMessageDlg, after the default above;
    // the reset question is bound only here.
    if (m_workMode == cmIMode) {
        OnOrderMsgDlg.Set(this, prompt(&TOrderActionControl::ORDMessageDlg));
        OnResetMsgDlg.Set(this, prompt(&TOrderActionControl::ActMessageDlg));
    }
    m_specialExchanges = m_settings.SpecialExchanges();
    // The builder gets a function for the time and not a fixed text, so that the clock can be read
    // when a line is built. It captures this, which ties the builder to the life of the control.
    m_commands =
        TOrderCommandBuilder(TOrderCommandBuilder::Values::Of(m_settings), [this] { return ActionTimeStamp(); });
    m_records = TOrderRecordBuilder(TOrderRecordBuilder::Values::Of(m_settings));
    m_checks = TNewOrderChecks(TNewOrderChecks::Values::Of(m_settings));
    // Starts from every code and takes away what the login may not do. getOrderActions filters
    // again at each call, so this set can only narrow its result further.
    AllowedActions.set();
    FilterEntitlement(AllowedActions);
}

TOrderActionControl::~TOrderActionControl()
{
    // Another control may have been installed meanwhile; only this one's own entry is cleared.
    if (Installed() == this)
        Installed() = nullptr;
}

void TOrderActionControl::AddSubmittedOrder(const QString &orderNo)
{
    // Empty and repeated numbers are dropped here, so adding the same order again changes nothing.
    if (!orderNo.isEmpty() && !m_submitted.contains(orderNo))
        m_submitted << orderNo;
}

QString TOrderActionControl::ActionTimeStamp() const
{
    return Clock().toString(QStringLiteral("hh:mm:ss"));
}

// The result is not looked at: a line that could not be cut, or whose exchange is a special one,
// goes out as it was.
void TOrderActionControl::DeleteExch(QString &line) const
{
    ::DeleteExch(line, m_specialExchanges);
}

QString TOrderActionControl::RouteAccount(const TOrderLineFacts &facts) const
{
    // The line's own account comes first; failing that, the account of the stored order with the
    // line's number. If neither is to be had, the blank account is returned as it is.
    if (!facts.account.trimmed().isEmpty())
        return facts.account;
    if (facts.orderNo.trimmed().isEmpty() || !OrderList)
        return facts.account;
    const TtolvOrder *order = OrderList->getOrderByOrderNum(facts.orderNo);
    return order ? order->Account : facts.account;
}

std::optional<QString> TOrderActionControl::TraderTag(const QString &lineAccount) const
{
    TUserProfile *profile = nullptr;
    if (m_workMode == cmIMode) {
        // In cmIMode the trader is the login's own profile; otherwise it is found from the account
        // through its UserId. Without a profile the result is an empty optional, not an empty tag.
        if (TUserProfile::IsInstalled())
            profile = TUserProfile::GetInstance();
    } else if (TAccountModel *accounts = TAccountModel::GetInstance()) {
        if (const TAccount *account = lineAccount.isEmpty() ? nullptr : accounts->GetAccountInfo(lineAccount))
            if (!account->UserId.isEmpty())
                profile = TUserProfileList::GetInstance()->GetUserProfile(account->UserId);
    }
    if (!profile)
        return std::nullopt;
    // This role uses its own TraderId only for its own account; for other accounts the line
    // carries MemberTraderId.
    if (profile->RoleText == QLatin1String("ROLE.SYNTHETICMEM") && lineAccount != profile->SelfAccount)
        return profile->MemberTraderId;
    return profile->TraderId;
}

bool TOrderActionControl::SendCommandToORD(const QString &input, bool withPopup)
{
    // A line from elsewhere (the order book's edited line, the bank view's
    // instruction): what decides its route is read from it, with its last
    // field closed as it will go.
    const QString line = input.endsWith(QLatin1Char('|')) ? input : input + QLatin1Char('|');
    // Text from outside has no facts beside it, so they are parsed out here; lines from the
    // builders bring theirs.
    return SendOrderLine(line, withPopup, TOrderLineFacts::FromLine(line));
}

bool TOrderActionControl::SendOrderLine(const QString &input, bool withPopup, const TOrderLineFacts &facts)
{
    // Everything known about the line is gathered in one record before the finisher sends it:
    // text, trader, mode and the two routes. The account comes from facts and not from the text,
    // so the facts must belong to this same line.
    TOrderLineFinisher::Line line;
    // Closed before the exchange removal reads it, as it will go.
    line.text = input.endsWith(QLatin1Char('|')) ? input : input + QLatin1Char('|');
    // The exchange stays when SendExch is on, and also during SendDirect, which raises
    // m_sendingDirect for the length of its call.
    if (!m_settings.SendExch && !m_sendingDirect)
        DeleteExch(line.text);
    OnActivateErrorHandle.Call(true);
    if (m_settings.QTXView())
        line.trader = TraderTag(facts.account);
    // The work mode the control was made in.
    line.networkMode = IsNetworkMode(m_workMode);
    const QString account = RouteAccount(facts);
    line.db = {account, true};
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    line.network = {session->GetLoginID(), true};
    // At first the network route names the login. Once instances are listed, the owner of a known
    // account takes its place; an unknown or empty account leaves the login.
    if (!session->InstanceList.isEmpty()) {
        TAccountModel *accounts = TAccountModel::GetInstance();
        if (const TAccount *known = accounts && !account.isEmpty() ? accounts->GetAccountInfo(account) : nullptr)
            line.network = {known->UserId, false};
    }
    // Registered before the line goes out, and only when OnSendMessage has a handler, the mode is
    // a network one and the line has a pop-up id.
    if (withPopup && OnSendMessage.Assigned() && IsNetworkMode(m_workMode) && !facts.popupId.isEmpty())
        OnAddPromptOrderID.Call(this, facts.popupId);
    return TOrderLineFinisher::Send(line, OnSendMessage);
}

bool TOrderActionControl::SendDirect(const TOrderLine &line)
{
    // The exchange of a direct request is the request's own: never removed.
    const bool saved = m_sendingDirect;
    m_sendingDirect = true;
    const bool sent = SendOrderLine(line);
    // Put back to what it was, not to false, so that a direct send inside another one leaves the
    // outer one direct.
    m_sendingDirect = saved;
    return sent;
}

std::optional<TOrderLine> TOrderActionControl::Built(const char *failure, const std::function<TOrderLine()> &build)
{
    // Only a rejected command text is turned into a log line and an empty result; other exceptions
    // pass through to the caller.
    try {
        return build();
    } catch (const ECommandText &e) {
        tolvLogMsg(QLatin1String(failure) + QStringLiteral(" not sent: ") + QString::fromUtf8(e.what()), tolvLogError);
        return std::nullopt;
    }
}

bool TOrderActionControl::BuildAndSend(const char *failure, const QString &what,
                                       const std::function<TOrderLine()> &build)
{
    const auto line = Built(failure, build);
    if (!line)
        return false;
    // Logged once the text is built but before it is sent, so the entry speaks for the building
    // only; the result tells about the sending.
    tolvLogMsg(what, tolvLogInfo);
    return SendOrderLine(*line);
}

bool TOrderActionControl::QuoteRequest(void *, TtolvOrder *order)
{
    // A request without symbol or exchange is turned down. SendDirect then keeps the exchange in
    // the line whatever SendExch says.
    if (!order || order->Symbol.isEmpty() || order->Exch.isEmpty())
        return false;
    const auto line = Built("Quote request", [&] { return m_commands.QuoteRequest(*order); });
    return line && SendDirect(*line);
}

bool TOrderActionControl::OrderDepth(void *, TtolvOrder *order)
{
    if (!order || order->Symbol.isEmpty() || order->Exch.isEmpty())
        return false;
    const auto line = Built("Order depth request", [&] { return m_commands.OrderDepth(*order); });
    return line && SendDirect(*line);
}

void TOrderActionControl::OnOrderErrorReply(TtolvOrder *order, int choice)
{
    if (!order)
        return;
    // A record without TolvOrderNo counts as new. Choices 0 to 5 are for new orders and 6 for
    // numbered ones; any other pairing does nothing.
    const bool isNew = order->TolvOrderNo.isEmpty();
    if (isNew && choice >= 0 && choice <= 5) {
        TOrderRecordBuilder::ApplyErrorChoice(*order, choice);
        tolvLogMsg(QStringLiteral("Order error reply: choice %1, order submitted again").arg(choice), tolvLogInfo);
        // Submitted without checks, so the user is not asked the placing questions again and
        // LastOrder is unchanged.
        AddOrder(this, order, false);
        return;
    }
    if (!isNew && choice == 6) {
        // The remainder is copied before the cancel goes out. The copy belongs to this block, so a
        // handler of OnCopyOrder must not keep the pointer.
        const auto copy = TOrderRecordBuilder::Remainder(*order);
        tolvLogMsg(QStringLiteral("Order error reply: order %1 copied for entry and cancelled").arg(order->TolvOrderNo),
                   tolvLogInfo);
        OnCopyOrder.Call(this, copy.get());
        CancelOrderNoCheck(this, order);
    }
}

int TOrderActionControl::GetAvailCloseQty(const TPositionDataClass *position, const QString &account, int side) const
{
    return TPositionCloseOrders::AvailCloseQty(OrderList, position, account, side);
}

void TOrderActionControl::RejectOrder(void *, TtolvOrder *order)
{
    // Nothing is sent and the order is not changed; a null order is accepted and logs an empty
    // number.
    tolvLogMsg(QStringLiteral("Reject of order %1 not sent: rejection is withdrawn from every login")
                   .arg(order ? order->TolvOrderNo : QString()),
               tolvLogInfo);
}

// These four ask for their preference at each call and cache nothing here.
bool TOrderActionControl::GetIsCancelAllWarning() const { return PreferenceOn("ConfirmationCancelAllOrd"); }
bool TOrderActionControl::GetIsCancelWarning() const { return PreferenceOn("ConfirmationCancelOrd"); }
bool TOrderActionControl::GetIsChangeWarning() const { return PreferenceOn("ConfirmationChangeOrd"); }
bool TOrderActionControl::GetIsParentCancelWarning() const { return PreferenceOn("ConfirmationParentCancelOrd"); }

bool TOrderActionControl::Ask(const QString &text, int kind, bool askPassword)
{
    // Confirmed turns the pressed button into yes or no; with no handler bound it is given 0.
    return Confirmed(OnOrderMsgDlg
                         .Call(text, platform::MsgDlgType::Confirmation, platform::mbYes | platform::mbNo, kind,
                               askPassword)
                         .value_or(0));
}

QString TOrderActionControl::KindCaption(int kind)
{
    return TOrderQuestions::KindCaption(kind);
}

int TOrderActionControl::DefaultMessageDlg(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind,
                                           bool askPassword)
{
    return m_questions.Default(text, dlgType, buttons, kind, askPassword);
}

// The box type, buttons and kind are ignored; only the text and the password request reach the
// question.
int TOrderActionControl::ORDMessageDlg(const QString &text, platform::MsgDlgType, int, int, bool askPassword)
{
    return m_questions.Order(text, askPassword);
}

int TOrderActionControl::ActMessageDlg(const QString &text, platform::MsgDlgType, int, int, bool)
{
    return m_questions.Reset(text);
}

// --- allowed actions ----------------------------------------------------------------------

TOrderActionSet TOrderActionControl::FilterEntitlement(TOrderActionSet &actions) const
{
    // Activation, approval, rejection, confirmation and bulk cancel are
    // withdrawn from every login.
    Remove(actions, {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 50, 56, 57, 58, 67, 68, 70, 71, 74, 75, 80, 81,
                     83, 84});
    // Each missing right takes out a whole family of codes, so a new code that resets, changes or
    // cancels an order has to join its list here.
    if (!Entitled("ORDReset"))
        Remove(actions, {5});
    // The spread changes (35, 36, 61, 62) are changes of the order.
    if (!Entitled("ORDChange"))
        Remove(actions, {6, 19, 79, 35, 36, 61, 62});
    // 24, 48 and 59 cancel as surely as 7 does, only without a question.
    if (!Entitled("ORDCancel"))
        Remove(actions, {7, 18, 51, 82, 24, 48, 59});
    // Narrows the caller's set and also returns a copy of it; pass a copy where the original is
    // still needed, as getOrderActions does.
    return actions;
}

TOrderActionSet TOrderActionControl::getOrderActions(const TtolvOrder *order) const
{
    // Builds the set in stages whose order counts: codes by status, then removals by progress
    // marks, then the change-down, FMS and bracket codes, then the cut by rights, and last the
    // codes that no right governs.
    TOrderActionSet s;
    if (!order) {
        tolvLogMsg(QStringLiteral("Order is null,GetOrderActions failed"), tolvLogInfo);
        return s;
    }
    const bool fms = IsFMSOrder(order);
    // For another user's FMS order the set stays empty, even without the codes that other orders
    // get at the end.
    if (fms && order->User != LoginUser())
        return s;
    const int status = order->Status;
    const bool si = IsSIOrder(order);

    Add(s, {59, 34, 60});
    if (ActionControlWorking(status))
        Add(s, {35, 36, 61, 62});
    // 69 needs all four: bit 0x1, status 1 or 2, a slice quantity above 0, and bit 0x40000 clear.
    if ((order->OrderFlags2 & 0x1) && ActionControlWorking(status) && GetWorkOrderSilceQty(order) > 0 &&
        !(order->OrderFlags2 & 0x40000))
        Add(s, {69});
    switch (status) {
    // Status 4 gets 49 only after a fill, status 3 in any case.
    case 4:
        if (order->FillQty > 0)
            Add(s, {49});
        break;
    case 1:
    case 2:
        Add(s, {5, 7, 47, 48, 51, 52});
        // Orders for which IsBBOrder holds miss only these change codes; 5 and 7 stay open to
        // them.
        if (!IsBBOrder(*order))
            Add(s, {6, 19, 79});
        if (si)
            Add(s, {82});
        break;
    case 3: Add(s, {49}); break;
    case 5:
        if (si)
            Add(s, {82});
        Add(s, {5, 7, 48, 51});
        break;
    default: break;
    }
    // Stands before the next test, so that a booked, unallocated order loses it as well.
    Add(s, {24});
    // A booked order that is not yet allocated keeps only what follows.
    if ((order->ProgressFlags & 0x1) && !(order->ProgressFlags & 0x2))
        s.reset();
    if (order->ProgressFlags & 0x8)
        Remove(s, {5, 6, 7, 19, 24, 48, 69, 79, 82});
    int changeDown = 0;
    // With changeDown at 300, an out quantity of 500 gives 77, and one of 300 or less gives 76.
    if (order->GetChangeDownQty(changeDown))
        Add(s, {order->GetWorkOrderOutQty() > changeDown ? 77 : 76});
    if (fms) {
        // FMS orders get 78 in place of 6 and 19; 79 stays if it was given.
        Remove(s, {6, 19});
        Add(s, {78});
    }

    // Bracket legs still working: 85 (to market) and, unless trailing, 86.
    bool markA = false, markB = false;
    // In a group the legs are looked for among the members. One working leg is enough for 85; the
    // last member that is not a leg is taken as the main one.
    if (order->GroupMark) {
        const TtolvOrder *mainLeg = nullptr;
        if (const TElHashList<TtolvOrder> *members = order->groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i) {
                const TtolvOrder *member = members->GetByIndex(i);
                if (!member)
                    continue;
                if (IsBracketLeg(*member)) {
                    if (IsWorking(member->Status)) {
                        markA = true;
                        // The trailing bit is read from the group order, not from the leg; for a
                        // leg on its own, below, it is the leg's.
                        if (!(order->OrderFlags3 & 0x400000))
                            markB = true;
                    }
                } else {
                    mainLeg = member;
                }
            }
        // The legs count only once the main order has status 3. A group in which no main order is
        // found keeps its marks.
        if (mainLeg && mainLeg->Status != 3)
            markA = markB = false;
    } else if (IsBracketLeg(*order) && IsWorking(status)) {
        markA = true;
        markB = !(order->OrderFlags3 & 0x400000);
    }
    if (markA)
        Add(s, {85});
    if (markB)
        Add(s, {86});

    // FilterEntitlement changes what it is given, so it gets a copy.
    TOrderActionSet entitled = s;
    s &= AllowedActions & FilterEntitlement(entitled);
    // The reverses of a live order cancel it first.
    if (IsWorking(status) && !Entitled("ORDCancel"))
        Remove(s, {34, 60});
    // Added after the cut by rights, so neither AllowedActions nor a missing entitlement takes
    // these away.
    Add(s, {29, 30, 37, 41, 42, 43, 46, 54, 55});
    // For an order that passes IsSIOrder, 48 depends on 82: if 82 was not given or was removed
    // above, 48 falls too.
    if (si && !s.test(82))
        s.reset(48);
    return s;
}

// --- dispatch -----------------------------------------------------------------------------

const QStringList *TOrderActionControl::SelectionOf(const void *sender) const
{
    // The sender is an untyped pointer. It may be read as a string list only if it is the address
    // of a list now being handled, so addresses are compared and nothing is cast.
    for (const QStringList *selection : m_selections)
        if (selection == sender)
            return selection;
    return nullptr;
}

bool TOrderActionControl::OnActionTaken(const QStringList &selection, const QString &orderId, int code)
{
    // The list is registered for the length of the call, so that the untyped form can recognise
    // it. Pop takes it off on every way out; nested calls end in reverse order, so the last entry
    // is the right one to remove.
    m_selections.push_back(&selection);
    struct Pop {
        std::vector<const QStringList *> &list;
        ~Pop() { list.pop_back(); }
    } pop{m_selections};
    return OnActionTaken(static_cast<void *>(const_cast<QStringList *>(&selection)), orderId, code);
}

bool TOrderActionControl::OnActionTaken(void *sender, const QString &orderId, int code)
{
    // Codes listed for a bare number are dispatched without looking up an order, and so without
    // the checks of the form that takes an order.
    if (TOrderActionTable::Find(TOrderActionTargetKind::Number, code)) {
        TOrderActionTarget target{TOrderActionTargetKind::Number, code, sender};
        target.number = orderId;
        return TOrderActionTable::Dispatch(*this, target);
    }
    // With a selection, the first listed order that allows the code replaces the given number. If
    // none allows it, the given number stays and is checked as usual.
    QString number = orderId;
    if (const QStringList *selection = SelectionOf(sender); selection && OrderList)
        for (const QString &entry : *selection) {
            const TtolvOrder *listed = OrderList->getOrderByOrderNum(entry);
            if (listed && Allows(getOrderActions(listed), code)) {
                number = listed->TolvOrderNo;
                break;
            }
        }
    TtolvOrder *order = OrderList ? OrderList->getOrderByOrderNum(number) : nullptr;
    if (!order) {
        Warn(Text("that a row is not selected"));
        // True is returned for refusals too, so the result does not tell the caller that the
        // action was carried out.
        return true;
    }
    return OnActionTaken(sender, order, code);
}

bool TOrderActionControl::SubAccountRefuses(const TtolvOrder *order, int code) const
{
    // True from this function stops the action. It concerns sub-account logins alone, and only
    // while SubACChangeOrderbyMaster is off.
    if (!order || m_settings.SubACChangeOrderbyMaster || !TRv7ApplicationProfile::GetInstance()->GetIsSubAcctLogin())
        return false;
    switch (code) {
    // Callers with an order ask only for 6 and 7; the exchange order form passes its code straight
    // in, so 20 to 23 matter there.
    case 6: case 7: case 20: case 21: case 22: case 23: break;
    default: return false;
    }
    const QString master = order->OptionValue(QStringLiteral("Master"));
    // Refused only when the order's "Master" mark equals the master account of the order's own
    // account; an order without the mark passes.
    if (master.isEmpty() || master != OnMasterAccountOf.Call(order->Account).value_or(QString()))
        return false;
    Warn(Text("Can not change/cancel order placed by master account"));
    return true;
}

bool TOrderActionControl::OnActionTaken(void *sender, TtolvOrder *order, int code)
{
    if (!order)
        return true;
    // Comes before the test of allowed codes, so that the user can get the dealer message instead
    // of a refusal that is only logged.
    if (OrderRequestMode() && !HighTouchDealerChecking(order, code))
        return true;
    if (!Allows(getOrderActions(order), code)) {
        Refused();
        return true;
    }
    if (code == 6 || code == 7)
        if (SubAccountRefuses(order, code))
            return true;
    tolvLogMsg(QStringLiteral("Action %1 on order %2").arg(code).arg(order->TolvOrderNo), tolvLogInfo);
    TOrderActionTarget target{TOrderActionTargetKind::Order, code, sender};
    target.order = order;
    return TOrderActionTable::Dispatch(*this, target);
}

bool TOrderActionControl::OnActionTaken(void *sender, TexchOrder *exchOrder, int code)
{
    if (!exchOrder)
        return true;
    // The parent may be missing from the list. Then the dealer and sub-account checks do not
    // apply, and the dispatch gets a null parent.
    TtolvOrder *parent = OrderList ? OrderList->getOrderByOrderNum(exchOrder->TolvOrderNo) : nullptr;
    if (OrderRequestMode() && parent && !HighTouchDealerChecking(parent, code))
        return true;
    if (SubAccountRefuses(parent, code))
        return true;
    // This form does not ask getOrderActions, which applies the rights for whole orders, so the
    // cancel codes are checked here.
    const bool cancel = code == 7 || code == 20 || code == 23;
    // A cancel at the exchange needs the same right as a cancel of the order.
    if (cancel && !Entitled("ORDCancel")) {
        tolvLogMsg(QStringLiteral("Cancel of exchange order %1 refused: the login may not cancel")
                       .arg(exchOrder->OrderNo),
                   tolvLogInfo);
        return true;
    }
    tolvLogMsg(QStringLiteral("Action %1 on exchange order %2").arg(code).arg(exchOrder->OrderNo), tolvLogInfo);
    TOrderActionTarget target{TOrderActionTargetKind::ExchOrder, code, sender};
    target.exchOrder = exchOrder;
    target.parent = parent;
    return TOrderActionTable::Dispatch(*this, target);
}

bool TOrderActionControl::OnActionTaken(void *sender, const QStringList &orderNumbers, int code)
{
    TOrderActionTarget target{TOrderActionTargetKind::Selection, code, sender};
    // Only the address is kept, so the list has to live until Dispatch returns. The rights of the
    // single orders are not tested at this point.
    target.orderNumbers = &orderNumbers;
    return TOrderActionTable::Dispatch(*this, target);
}

// --- high-touch orders --------------------------------------------------------------------

bool TOrderActionControl::IsDMAOrder(const TexchOrder *order)
{
    // Neither bit is set. For null both this and IsHighTouchOrder give false, so one is not simply
    // the negation of the other.
    return order && !(order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::IsHighTouchOrder(const TexchOrder *order)
{
    return order && (order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::isInFinalStatus(const TtolvOrder *order)
{
    // Bit 0x8 of the progress marks keeps an order of status 3 or 4 from counting as finished.
    return order && (order->Status == 3 || order->Status == 4) && !(order->ProgressFlags & 0x8);
}

bool TOrderActionControl::HighTouchDealerChecking(const TtolvOrder *order, int code) const
{
    if (!order)
        return false;
    // True lets the action go on, and only orders with neither high-touch bit get it; what follows
    // just picks the message for the refusal.
    if (IsDMAOrder(order))
        return true;
    // A finished order is refused without a box.
    if (isInFinalStatus(order))
        return false;
    // Past the test above at least one of the two bits is set, so a clear 0x10000000 means that
    // 0x20000000 is set.
    const bool parent = order->OrderFlags2 & 0x10000000;
    const QString user = LoginUser();
    // Codes outside the two groups named here and below are refused on a parent order without a
    // message.
    if (parent && (code == 29 || code == 30 || code == 58 || code == 69)) {
        Warn(Text("You are not the trader for order[%1],Please contact the trader.").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot work parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (parent && (code == 6 || code == 7)) {
        Warn(Text("Trader can not operate parent order[%1]").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot operate parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (!parent) {
        Warn(Text("You cannot access this level of order,Please contact your Dealer.\r\nOrder(s):%1")
                 .arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("Sales can not operate other orders"), tolvLogInfo);
    }
    return false;
}

// --- the checks of a new order (TNewOrderChecks) and its marks ------------------------------

bool TOrderActionControl::isBetterPrice(const QString &symbol, int side, double price) const
{
    return m_checks.isBetterPrice(symbol, side, price);
}

bool TOrderActionControl::BestPriceChecking(TtolvOrder *order)
{
    return m_checks.BestPriceChecking(order);
}

void TOrderActionControl::ParserTemplateString(const QString &text)
{
    m_checks.ParserTemplateString(text);
}

bool TOrderActionControl::ValidateOrderLotSizePrice(TtolvOrder *order, bool showMessages)
{
    return m_checks.ValidateOrderLotSizePrice(order, showMessages);
}

bool TOrderActionControl::ValidateOrderQty(TtolvOrder *order, bool showMessages)
{
    return m_checks.ValidateOrderQty(order, showMessages);
}

bool TOrderActionControl::ValidateOrderPrice(TtolvOrder *order, bool showMessages)
{
    return m_checks.ValidateOrderPrice(order, showMessages);
}

bool TOrderActionControl::NonAOExchChecking(TtolvOrder *order, bool showMessages)
{
    return m_checks.NonAOExchChecking(order, showMessages);
}

bool TOrderActionControl::TradeWarningChecking(TtolvOrder *order)
{
    if (!order)
        return false;
    // A filled "CloseMode" option marks the order as closing and so chooses the preference that
    // decides whether the user is asked.
    const bool closing = !order->OptionValue(QStringLiteral("CloseMode")).isEmpty();
    if (!PreferenceOn(closing ? "ConfirmationClosePosition" : "ConfirmationPlaceOrd"))
        return true;
    const QString text =
        Text("Place this order?") + QStringLiteral("\r\n") +
        Fill(QStringLiteral("%s @ %d"), {order->Symbol, QString::number(order->Quantity)});
    // Side 0 gives kind 1 for a buy and side 1 gives kind 2 for a sell; the question over a list
    // of orders uses 0.
    if (Ask(text, order->Side + 1))
        return true;
    LogInfo(QStringLiteral("Order not confirmed, user chose not send out"));
    return false;
}

qint64 TOrderActionControl::QueryPosition(const QString &account, const QString &symbol) const
{
    // The sign is the direction: long above 0, short below. A portfolio or position that is not
    // found gives 0, just like a flat position, so the split question is not asked then.
    const TPortfolioList *portfolios = TPortfolioList::GetInstance();
    const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(account) : nullptr;
    const TPositionDataClass *position = portfolio ? portfolio->getPosData(symbol) : nullptr;
    return position ? position->GetQty() : 0;
}

void TOrderActionControl::Convert3Msymbol(TtolvOrder *order)
{
    if (order)
        TOrderRecordBuilder::Convert3Msymbol(*order);
}

void TOrderActionControl::coverBuyOrderSS(TtolvOrder *order)
{
    if (order)
        m_records.CoverBuyShortSell(*order);
}

void TOrderActionControl::AddComplianceCheckInstruct(TtolvOrder *order)
{
    if (order)
        m_records.AddComplianceCheck(*order);
}

// --- lines of changes and cancels, and the order book's entries by number -------------------

QString TOrderActionControl::CurrencyLine(const QString &currency, const QString &symbol) const
{
    // The text starts with a line break, so that it can be added to a question as it is; it is
    // empty without multi-currency.
    if (!TUserConfigMgr::GetInstance()->IsMultiCurrency)
        return QString();
    QString value = currency;
    // A missing currency is read from attribute 23 of the symbol's item. Without such an item the
    // line still appears, with nothing after the colon.
    if (value.isEmpty()) {
        TsubMgr *prices = TsubMgr::last();
        if (!prices)
            return QString();
        if (TsubItem *item = prices->SymbolOfStatic(symbol))
            value = item->getValue(23);
    }
    return QStringLiteral("\r\n") + Fill(Text("Currency : %s"), {value});
}

bool TOrderActionControl::SendChangeOrCancel(const TOrderLine &line, TtolvOrder *order, bool isChange)
{
    // All three conditions must hold before a line goes to the holder; otherwise it is sent at
    // once.
    if (m_settings.MarvoEdition() && m_settings.PendOrder && isQueuOrder(order))
        return m_held->HoldOrSend(line, order, isChange);
    return SendOrderLine(line);
}

// The order must not be null. Noting it twice does no harm, since AddSubmittedOrder drops repeats.
void TOrderActionControl::NoteSubmitted(const TtolvOrder *order)
{
    // Another user's work order: the alerter must treat its replies as ours.
    if ((order->OrderFlags2 & 0x1) && order->User != LoginUser())
        AddSubmittedOrder(order->TolvOrderNo);
}

bool TOrderActionControl::ActOnEachAllowing(void *sender, const QStringList &orderNumbers, int code, const char *what)
{
    // The orders are picked before the first action, so the logged count is that of the start.
    // TakeOrderAction looks each number up and tests it again, as an earlier action may have
    // changed the order.
    QStringList allowing;
    for (const QString &number : orderNumbers)
        if (OrderAllowsAction(Stored(OrderList, number), code))
            allowing << number;
    tolvLogMsg(QStringLiteral("%1 all: %2 of %3 orders allow it")
                   .arg(QLatin1String(what))
                   .arg(allowing.size())
                   .arg(orderNumbers.size()),
               tolvLogInfo);
    for (const QString &number : std::as_const(allowing))
        TakeOrderAction(sender, number, code);
    // True says that at least one order allowed the code, not that its action succeeded.
    return !allowing.isEmpty();
}

bool TOrderActionControl::OrderAllowsAction(TtolvOrder *order, int code)
{
    return order && code >= 0 && code < int(TOrderActionSet().size()) && getOrderActions(order).test(size_t(code));
}

bool TOrderActionControl::TakeOrderAction(void *sender, const QString &orderNo, int code)
{
    TtolvOrder *order = Stored(OrderList, orderNo);
    // Unlike OnActionTaken by number, this reports a missing or refusing order with false.
    if (!order) {
        RV7MessageDlg(Text("that a row is not selected"), platform::MsgDlgType::Warning, platform::mbOK, 0);
        return false;
    }
    if (!OrderAllowsAction(order, code)) {
        tolvLogMsg(QStringLiteral("Actions Checking failed,OnActionTake Exit"), tolvLogInfo);
        return false;
    }
    return OnActionTaken(sender, order, code);
}

// --- a manual trade of a combined child's exchange order -------------------------------------

bool TOrderActionControl::MFTSAmendExchOrder(void *, const TexchOrder *exchOrder)
{
    if (!exchOrder)
        return true;
    // A text that cannot be built is logged by Built; the result is true either way.
    if (const auto line = Built("Manual trade", [&] { return TOrderCommandBuilder::ManualTrade(*exchOrder); }))
        SendOrderLine(*line);
    return true;
}

// --- the checks of a change --------------------------------------------------------------

bool TOrderActionControl::ValidateChangedOrder(TtolvOrder *order)
{
    // The lot-size check comes first because it sets what TemplateApplied returns below.
    if (!order || !ValidateOrderLotSizePrice(order, true))
        return false;
    // A lot-size template that applied replaces the quantity and price limits.
    return TemplateApplied() || (ValidateOrderQty(order, true) && ValidateOrderPrice(order, true));
}

bool TOrderActionControl::PassesChangeChecks(TtolvOrder *order, bool logAuction)
{
    // The order must not be null. Its stored record supplies the auction bit and the old price to
    // compare with; without one the change is refused with neither box nor log.
    const TtolvOrder *stored = OrderList ? OrderList->getOrderByOrderNum(order->TolvOrderNo) : nullptr;
    if (!stored)
        return false;
    // An auction order of SEHK entered without a price keeps it.
    if (AuctionPriceLocked(*stored, *order)) {
        RV7MessageDlg(Text("Change price not allowed for AO order."), platform::MsgDlgType::Error, platform::mbOK, 0);
        if (logAuction)
            tolvLogMsg(QStringLiteral("AO order without price info,change order failed"), tolvLogInfo);
        return false;
    }
    return ValidateChangedOrder(order);
}

// --- the parts: the control's functions hand on to them -------------------------------------

// --- TOrderAlertFlags

bool TOrderActionControl::RemoveChildOrderAlert(TtolvOrder *order)
{
    return m_alerts->RemoveChildOrderAlert(order);
}

bool TOrderActionControl::OnAlertAction(void *arg0, TtolvOrder *order, bool setAlert)
{
    return m_alerts->OnAlertAction(arg0, order, setAlert);
}

void TOrderActionControl::OnInactiveFmsAlert(void *arg0, TtolvOrder *order)
{
    m_alerts->OnInactiveFmsAlert(arg0, order);
}

bool TOrderActionControl::RemoveCombineChildOrdAlert(TtolvOrder *order)
{
    return m_alerts->RemoveCombineChildOrdAlert(order);
}

bool TOrderActionControl::RemoveCombineParentOrdAlert(TtolvOrder *order)
{
    return m_alerts->RemoveCombineParentOrdAlert(order);
}

// --- TNewOrderSubmission

bool TOrderActionControl::AddOrder(void *arg0, TtolvOrder *order, bool withCheck)
{
    return m_newOrders->AddOrder(arg0, order, withCheck);
}

bool TOrderActionControl::AddOrderNoCheck(void *arg0, TtolvOrder *order)
{
    // Parts reach each other's work through the control: SendCloseOrders calls this function,
    // which leads back to the same TNewOrderSubmission.
    return m_newOrders->AddOrderNoCheck(arg0, order);
}

void TOrderActionControl::updateSound()
{
    // To be called when the sound preferences change, since the part plays from cached values.
    m_newOrders->updateSound();
}

void TOrderActionControl::updateClosePosModel()
{
    // Refreshes the cached mode; closing a list of positions does not read the preference itself.
    m_newOrders->updateClosePosModel();
}

const TtolvOrder *TOrderActionControl::LastOrder() const
{
    return m_newOrders->LastOrder();
}

void TOrderActionControl::setCloseOrderPrice(TtolvOrder *order, int mode)
{
    m_newOrders->setCloseOrderPrice(order, mode);
}

bool TOrderActionControl::AddAllOrder(const QList<TtolvOrder *> &orders, bool arg1)
{
    // The part ignores arg1. This form prices each order from the market and asks according to
    // "ConfirmationClosePosition" alone.
    return m_newOrders->AddAllOrder(orders, arg1);
}

bool TOrderActionControl::AddAllOrder(const QList<TtolvOrder *> &orders, void *arg1, bool closePosition)
{
    // Here closePosition decides both on pricing and on which preference governs the question; the
    // part ignores arg1.
    return m_newOrders->AddAllOrder(orders, arg1, closePosition);
}

bool TOrderActionControl::AddStrategyOrderNoCheck(const QList<TtolvOrder *> &orders, bool confirm)
{
    return m_newOrders->AddStrategyOrderNoCheck(orders, confirm);
}

// --- TBracketLegActions

void TOrderActionControl::ChangeStopToMarketOrder(void *arg0, TtolvOrder *order)
{
    m_bracketLegs->ChangeStopToMarketOrder(arg0, order);
}

bool TOrderActionControl::ChangeGainOrLossOrder(TtolvOrder *leg)
{
    return m_bracketLegs->ChangeGainOrLossOrder(leg);
}

bool TOrderActionControl::ChangeGainLossOrder(TtolvOrder *gainLeg, TtolvOrder *lossLeg)
{
    return m_bracketLegs->ChangeGainLossOrder(gainLeg, lossLeg);
}

bool TOrderActionControl::ChangeStopGroupOrder(void *arg0, TtolvOrder *order)
{
    return m_bracketLegs->ChangeStopGroupOrder(arg0, order);
}

// --- TSelectionActions

void TOrderActionControl::OnMultiSelectEditCustomInfo(void *sender, TtolvOrder *order)
{
    m_selectionActions->OnMultiSelectEditCustomInfo(sender, order);
}

bool TOrderActionControl::ChangeAllOrderStat(void *arg0, const TtolvOrder *templateOrder)
{
    return m_selectionActions->ChangeAllOrderStat(arg0, templateOrder);
}

bool TOrderActionControl::BulkAllOrder(void *sender, const QStringList &numbers)
{
    return m_selectionActions->BulkAllOrder(sender, numbers);
}

void TOrderActionControl::BulkChangeAllOrderState(void *arg0, TtolvOrder *order)
{
    m_selectionActions->BulkChangeAllOrderState(arg0, order);
}

void TOrderActionControl::BulkChangeRefNoCheck(void *sender, TtolvOrder *order)
{
    m_selectionActions->BulkChangeRefNoCheck(sender, order);
}

bool TOrderActionControl::ReverseAllOrder(void *sender, const QStringList &numbers)
{
    return m_selectionActions->ReverseAllOrder(sender, numbers);
}

bool TOrderActionControl::CHSAAllOrder(void *sender, const QStringList &numbers)
{
    return m_selectionActions->CHSAAllOrder(sender, numbers);
}

bool TOrderActionControl::CHSDAllOrder(void *sender, const QStringList &numbers)
{
    return m_selectionActions->CHSDAllOrder(sender, numbers);
}

// --- TPositionClosing

bool TOrderActionControl::SellAllPos(void *sender, TtolvOrder *order)
{
    return m_positionClosing->SellAllPos(sender, order);
}

void TOrderActionControl::HandleOutstandingOrder(void *arg0, const QString &account, int sideFilter,
                                                 const QString &symbol)
{
    m_positionClosing->HandleOutstandingOrder(arg0, account, sideFilter, symbol);
}

void TOrderActionControl::CloseAccountHoldingPosition(void *sender, const QString &account, const QStringList &symbols)
{
    m_positionClosing->CloseAccountHoldingPosition(sender, account, symbols);
}

void TOrderActionControl::CloseSpecifyHoldingPosition(void *sender, const QString &account, int side,
                                                      const QString &symbol)
{
    m_positionClosing->CloseSpecifyHoldingPosition(sender, account, side, symbol);
}

// --- TCashInstructions

bool TOrderActionControl::AddCashInOutOrder(void *arg0, const QString &line)
{
    return m_cash->AddCashInOutOrder(arg0, line);
}

bool TOrderActionControl::SettleCashWarning(const TtolvOrder *order, bool arg1)
{
    return m_cash->SettleCashWarning(order, arg1);
}

bool TOrderActionControl::CheckBankBalance(void *arg0, const QString &input)
{
    return m_cash->CheckBankBalance(arg0, input);
}

// --- TWorkOrderCommands

qint64 TOrderActionControl::GetWorkOrderSilceQty(const TtolvOrder *order)
{
    // Static, so no control is needed; getOrderActions uses it to offer 69 only for a quantity
    // above 0.
    return TWorkOrderCommands::GetWorkOrderSilceQty(order);
}

bool TOrderActionControl::WorkOddLot(TtolvOrder *order)
{
    return m_workOrders->WorkOddLot(order);
}

bool TOrderActionControl::ChangeDownChecking(const TtolvOrder *changed) const
{
    return m_workOrders->ChangeDownChecking(changed);
}

bool TOrderActionControl::ChangeDownOrder(void *arg0, TtolvOrder *order, int code)
{
    return m_workOrders->ChangeDownOrder(arg0, order, code);
}

bool TOrderActionControl::TradeMovement(const QString &reference, const QString &orderNo)
{
    return m_workOrders->TradeMovement(reference, orderNo);
}

bool TOrderActionControl::EdtMsg(void *arg0, const QString &line)
{
    return m_workOrders->EdtMsg(arg0, line);
}

int TOrderActionControl::getRemainQtyB4Changing(const TtolvOrder *order) const
{
    return m_workOrders->getRemainQtyB4Changing(order);
}

// --- TOrderCancels

void TOrderActionControl::CancelOrder(void *sender, TtolvOrder *order)
{
    m_cancels->CancelOrder(sender, order);
}

bool TOrderActionControl::CancelOrderNoCheck(void *sender, TtolvOrder *order)
{
    return m_cancels->CancelOrderNoCheck(sender, order);
}

void TOrderActionControl::CancelWorkOrder(void *sender, TtolvOrder *order)
{
    m_cancels->CancelWorkOrder(sender, order);
}

bool TOrderActionControl::CancelExchorder(void *sender, TexchOrder *exchOrder)
{
    return m_cancels->CancelExchorder(sender, exchOrder);
}

bool TOrderActionControl::CancelNoExchOrder(void *arg0, TexchOrder *exchOrder)
{
    return m_cancels->CancelNoExchOrder(arg0, exchOrder);
}

bool TOrderActionControl::CancelNonWorkExchOrder(TexchOrder *exchOrder)
{
    return m_cancels->CancelNonWorkExchOrder(exchOrder);
}

void TOrderActionControl::CancelStopOrder(TtolvOrder *order)
{
    m_cancels->CancelStopOrder(order);
}

void TOrderActionControl::CancelAccountOrders(void *sender, const QString &account)
{
    m_cancels->CancelAccountOrders(sender, account);
}

bool TOrderActionControl::CancelAllOrder(void *sender, const QStringList &orderNumbers)
{
    return m_cancels->CancelAllOrder(sender, orderNumbers);
}

bool TOrderActionControl::ActivateAllOrder(void *sender, const QStringList &orderNumbers)
{
    return m_cancels->ActivateAllOrder(sender, orderNumbers);
}

bool TOrderActionControl::InactiveAllOrder(void *sender, const QStringList &orderNumbers)
{
    return m_cancels->InactiveAllOrder(sender, orderNumbers);
}

bool TOrderActionControl::OnMutiSelectCancel(const QStringList *selection, TtolvOrder *arg1)
{
    return m_cancels->OnMutiSelectCancel(selection, arg1);
}

// --- TOrderChanges

bool TOrderActionControl::ChangeOrder(void *arg0, TtolvOrder *order)
{
    return m_changes->ChangeOrder(arg0, order);
}

bool TOrderActionControl::ChangeOrderNoCheck(void *arg0, TtolvOrder *order)
{
    return m_changes->ChangeOrderNoCheck(arg0, order);
}

bool TOrderActionControl::ChangeOrderState(void *arg0, TtolvOrder *order)
{
    return m_changes->ChangeOrderState(arg0, order);
}

bool TOrderActionControl::ChangeOrdSysRef(void *arg0, TtolvOrder *order)
{
    return m_changes->ChangeOrdSysRef(arg0, order);
}

void TOrderActionControl::ResetOrder(TtolvOrder *order)
{
    m_changes->ResetOrder(order);
}

void TOrderActionControl::OnOrdAdd(void *arg0, TtolvOrder *order)
{
    m_changes->OnOrdAdd(arg0, order);
}

void TOrderActionControl::OnOrdAddNoCheck(void *arg0, TtolvOrder *order)
{
    m_changes->OnOrdAddNoCheck(arg0, order);
}

void TOrderActionControl::OnOrdDed(void *arg0, TtolvOrder *order)
{
    m_changes->OnOrdDed(arg0, order);
}

void TOrderActionControl::OnOrdDedNoCheck(void *arg0, TtolvOrder *order)
{
    m_changes->OnOrdDedNoCheck(arg0, order);
}

void TOrderActionControl::OnOrdRevs(void *sender, TtolvOrder *order)
{
    m_changes->OnOrdRevs(sender, order);
}

void TOrderActionControl::OnOrdRevsNoCheck(void *sender, TtolvOrder *order)
{
    m_changes->OnOrdRevsNoCheck(sender, order);
}

void TOrderActionControl::OrdRevs(const TOrderStoreChange &change)
{
    m_changes->OrdRevs(change);
}

QStringList TOrderActionControl::PendingReverses() const
{
    return m_changes->PendingReverses();
}

void TOrderActionControl::DoOrdRevs(TtolvOrder *order)
{
    m_changes->DoOrdRevs(order);
}

bool TOrderActionControl::FmsChangeOrder(void *arg0, TtolvOrder *order)
{
    return m_changes->FmsChangeOrder(arg0, order);
}

// --- TMarvoLineHolder

const THeldOrderLines &TOrderActionControl::HeldLines() const
{
    // The reference leads into the holder, so it must not be kept beyond the life of the control.
    return m_held->Lines();
}

bool TOrderActionControl::HandleOrderForMarvo(const QString &line, TtolvOrder *order, bool isChange)
{
    // Takes the line as plain text; SendChangeOrCancel hands the holder the built line with its
    // facts instead.
    return m_held->HandleOrderForMarvo(line, order, isChange);
}

void TOrderActionControl::StorePendOrder(const QString &line, TtolvOrder *order, bool isChange)
{
    m_held->StorePendOrder(line, order, isChange);
}

void TOrderActionControl::AddChangeList(TtolvOrder *order, const QString &line)
{
    m_held->AddChangeList(order, line);
}

void TOrderActionControl::AddCancelList(TtolvOrder *order, const QString &line)
{
    m_held->AddCancelList(order, line);
}

void TOrderActionControl::RemoveChangeList(const QString &orderNo)
{
    m_held->RemoveChangeList(orderNo);
}

void TOrderActionControl::RemoveCancelList(const QString &orderNo)
{
    m_held->RemoveCancelList(orderNo);
}

bool TOrderActionControl::IsStoreOrderTime() const
{
    return m_held->IsStoreOrderTime();
}

bool TOrderActionControl::isQueuOrder(const TtolvOrder *order) const
{
    // SendChangeOrCancel asks this before it turns to the holder, so the answer decides whether a
    // line can be kept back at all.
    return m_held->isQueuOrder(order);
}

void TOrderActionControl::OnReceiveMarketStatus(void *arg0, const TMarketStatusObj *status)
{
    m_held->OnReceiveMarketStatus(arg0, status);
}

