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

#include <QCoreApplication>

#include <algorithm>
#include <charconv>

namespace {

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
    static int made = 0;
    ++made;
    return QString::number(0x10000 + made * 4);
}

TOrderSettingReader DefaultReader()
{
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
    LineParser scan(rest, true, "|");
    QStringList fields;
    QByteArrayView field;
    while (scan.Next(field))
        fields << platform::ToUnicode(field);
    // The empty token after the closing separator.
    if (fields.size() % 2 == 1 && fields.constLast().isEmpty())
        fields.removeLast();
    if (fields.size() % 2 == 1 || fields.size() / 2 != pairs.Count())
        return false;
    QList<std::pair<QString, QString>> held, read;
    for (qsizetype i = 0; i < fields.size(); i += 2)
        held.append({fields[i], fields[i + 1]});
    for (int i = 0; i < pairs.Count(); ++i)
        read.append({QString::number(pairs.Item(i).Id), pairs.Item(i).Value});
    std::sort(held.begin(), held.end());
    std::sort(read.begin(), read.end());
    return held == read;
}

} // namespace

bool DeleteExch(QString &line, const std::optional<QStringList> &specialExchanges)
{
    return DeleteExch(line, platform::FromUnicode(line), specialExchanges);
}

bool DeleteExch(QString &line, const QByteArray &lineBytes, const std::optional<QStringList> &specialExchanges)
{
    // The leading words up to the first field that is an integer (the
    // first tag) stay as the line's head; the fields are cut as the line's
    // readers cut them, double-byte characters whole.
    LineParser words(lineBytes, true, "|");
    qsizetype headEnd = lineBytes.size();
    QByteArrayView word;
    while (words.HasMore()) {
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
    if (!RebuildsWhole(lineBytes.mid(headEnd), pairs)) {
        tolvLogMsg(QStringLiteral("Exchange not removed from a line whose tags cannot be read: ") +
                       tolvMaskSecrets(line),
                   tolvLogWarning);
        return false;
    }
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
        const auto written = std::to_chars(id, id + sizeof id, value.Id);
        rebuilt += QLatin1StringView(id, written.ptr - id);
        rebuilt += QLatin1Char('|');
        rebuilt += value.Value;
        rebuilt += QLatin1Char('|');
    }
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
    Installed() = control;
}

TOrderActionControl::TOrderActionControl(TOrderSettingReader reader)
    : m_applicationHandle(NextApplicationHandle())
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
        TRv7EventMgr::GetInstance()->DispatchManualCxl(data);
        return true;
    });

    const auto prompt = [this](int (TOrderActionControl::*method)(const QString &, platform::MsgDlgType, int, int,
                                                                   bool)) {
        return [this, method](const QString &text, platform::MsgDlgType type, int buttons, int kind, bool ask) {
            return (this->*method)(text, type, buttons, kind, ask);
        };
    };
    OnOrderMsgDlg.Set(this, prompt(&TOrderActionControl::DefaultMessageDlg));

    m_formatter = std::make_unique<TFormatter>();
    m_workMode = Rv7ConnectionMode();
    m_settings = TOrderActionSettings::Read(reader ? reader : DefaultReader(), m_workMode == cmIMode);
    m_questions = TOrderQuestions(m_settings.TradeWarningDefaultNo, m_workMode == cmIMode && m_settings.EnableTradingPwd);
    if (m_workMode == cmIMode) {
        OnOrderMsgDlg.Set(this, prompt(&TOrderActionControl::ORDMessageDlg));
        OnResetMsgDlg.Set(this, prompt(&TOrderActionControl::ActMessageDlg));
    }
    m_specialExchanges = m_settings.SpecialExchanges();
    m_commands =
        TOrderCommandBuilder(TOrderCommandBuilder::Values::Of(m_settings), [this] { return ActionTimeStamp(); });
    m_records = TOrderRecordBuilder(TOrderRecordBuilder::Values::Of(m_settings));
    m_checks = TNewOrderChecks(TNewOrderChecks::Values::Of(m_settings));
    AllowedActions.set();
    FilterEntitlement(AllowedActions);
}

TOrderActionControl::~TOrderActionControl()
{
    if (Installed() == this)
        Installed() = nullptr;
}

void TOrderActionControl::AddSubmittedOrder(const QString &orderNo)
{
    if (!orderNo.isEmpty() && !m_submitted.contains(orderNo))
        m_submitted << orderNo;
}

QString TOrderActionControl::ActionTimeStamp() const
{
    return Clock().toString(QStringLiteral("hh:mm:ss"));
}

void TOrderActionControl::DeleteExch(QString &line) const
{
    ::DeleteExch(line, m_specialExchanges);
}

QString TOrderActionControl::RouteAccount(const TOrderLineFacts &facts) const
{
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
        if (TUserProfile::IsInstalled())
            profile = TUserProfile::GetInstance();
    } else if (TAccountModel *accounts = TAccountModel::GetInstance()) {
        if (const TAccount *account = lineAccount.isEmpty() ? nullptr : accounts->GetAccountInfo(lineAccount))
            if (!account->UserId.isEmpty())
                profile = TUserProfileList::GetInstance()->GetUserProfile(account->UserId);
    }
    if (!profile)
        return std::nullopt;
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
    return SendOrderLine(line, withPopup, TOrderLineFacts::FromLine(line));
}

bool TOrderActionControl::SendOrderLine(const QString &input, bool withPopup, const TOrderLineFacts &facts)
{
    TOrderLineFinisher::Line line;
    // Closed before the exchange removal reads it, as it will go.
    line.text = input.endsWith(QLatin1Char('|')) ? input : input + QLatin1Char('|');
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
    if (!session->InstanceList.isEmpty()) {
        TAccountModel *accounts = TAccountModel::GetInstance();
        if (const TAccount *known = accounts && !account.isEmpty() ? accounts->GetAccountInfo(account) : nullptr)
            line.network = {known->UserId, false};
    }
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
    m_sendingDirect = saved;
    return sent;
}

std::optional<TOrderLine> TOrderActionControl::Built(const char *failure, const std::function<TOrderLine()> &build)
{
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
    tolvLogMsg(what, tolvLogInfo);
    return SendOrderLine(*line);
}

bool TOrderActionControl::QuoteRequest(void *, TtolvOrder *order)
{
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
    const bool isNew = order->TolvOrderNo.isEmpty();
    if (isNew && choice >= 0 && choice <= 5) {
        TOrderRecordBuilder::ApplyErrorChoice(*order, choice);
        tolvLogMsg(QStringLiteral("Order error reply: choice %1, order submitted again").arg(choice), tolvLogInfo);
        AddOrder(this, order, false);
        return;
    }
    if (!isNew && choice == 6) {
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
    tolvLogMsg(QStringLiteral("Reject of order %1 not sent: rejection is withdrawn from every login")
                   .arg(order ? order->TolvOrderNo : QString()),
               tolvLogInfo);
}

using orderactions::PreferenceOn;

bool TOrderActionControl::GetIsCancelAllWarning() const { return PreferenceOn("ConfirmationCancelAllOrd"); }
bool TOrderActionControl::GetIsCancelWarning() const { return PreferenceOn("ConfirmationCancelOrd"); }
bool TOrderActionControl::GetIsChangeWarning() const { return PreferenceOn("ConfirmationChangeOrd"); }
bool TOrderActionControl::GetIsParentCancelWarning() const { return PreferenceOn("ConfirmationParentCancelOrd"); }

bool TOrderActionControl::Ask(const QString &text, int kind, bool askPassword)
{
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

int TOrderActionControl::ORDMessageDlg(const QString &text, platform::MsgDlgType, int, int, bool askPassword)
{
    return m_questions.Order(text, askPassword);
}

int TOrderActionControl::ActMessageDlg(const QString &text, platform::MsgDlgType, int, int, bool)
{
    return m_questions.Reset(text);
}
