/*
 * Turns order, sub-order and trade events into sounds, taskbar flashes and message boxes.
 * receiveMessage sorts each record by its class, the event's kind and the AlertMask bits; the
 * dispatch methods then filter by settings, ownership and what was already shown. Sounds start at
 * once, while boxes pass through Defer into m_pending and open from ShowPending on a later turn of
 * the event loop, because a modal box runs a loop of its own. Box contents are therefore copied
 * when the event arrives. Settings are read in the constructor, and two bus channels refresh the
 * sounds and the completed-order popup switch.
 */
#include "Source/Orders/TAlerter.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "platform/IniFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvSecureServ/TTOLVMessage.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPreference = QStringLiteral("Preference");
const QString kSoundChannel = QStringLiteral("CID_SOUNDUPDATE");
const QString kPopupChannel = QStringLiteral("CID_MESSAGEPOPUPPREF");

QString Tr(const char *text)
{
    return QCoreApplication::translate("TAlerter", text);
}

TOrderSettingReader DefaultReader()
{
    // Preference keys belong to the user and come from the user config; other sections come from
    // the application profile.
    return [](const QString &section, const QString &key) {
        if (section == kPreference)
            return TUserConfigMgr::GetInstance()->GetStrValue(kPreference, key);
        return TRv7ApplicationProfile::GetInstance()->getValue(section, key);
    };
}

// Looks at the first letter only and ignores its case, so "y" and "Yes" both match 'Y'. An empty
// value matches no letter, which gives the settings their defaults.
bool StartsWith(const QString &value, char letter)
{
    return !value.isEmpty() && value[0].toUpper() == QLatin1Char(letter);
}

int IntegerOr0(const QString &value)
{
    int number = 0;
    // Text that is empty or not a number gives 0, which the two time limits read as "no limit".
    return platform::ParseDelphiInt(value.trimmed(), number) ? number : 0;
}

QString TimeText(const QTime &time)
{
    // Two digits per field on the 24-hour clock; getSecond counts characters from the end and
    // relies on this form.
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// The execution times the servers and the database write: a time of day,
// or a date ("yyyy-MM-dd" or "yyyyMMdd") with one. Read with these formats
// only, never with the process's date settings.
std::optional<QTime> ReadTimeOfDay(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                               "yyyyMMdd HH:mm:ss", "yyyyMMdd-HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        // The date serves only to recognise the format; the caller gets the time of day alone.
        const QDateTime when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid())
            return when.time();
    }
    return std::nullopt;
}

QString Decoded(const QString &wireText)
{
    return TOLVHttpDecode(wireText);
}

bool IsManu(const TexchOrder &order)
{
    return order.Exch == QLatin1String("MANU");
}

} // namespace

// --- settings ---------------------------------------------------------------------------

TAlerterSettings TAlerterSettings::Read(const TOrderSettingReader &reader)
{
    // Without a reader each key reads as empty, so the defaults below apply.
    const auto app = [&](const char *key) { return reader ? reader(kClientApp, QString::fromLatin1(key)) : QString(); };
    TAlerterSettings s;
    // Two kinds of switch: a test for 'Y' is off until set, and a negated test for 'N' is on until
    // refused. Swapping one form for the other changes what an absent key means.
    s.CompPopup = StartsWith(reader ? reader(kPreference, QStringLiteral("CompPopup")) : QString(), 'Y');
    s.OrderErrorAlert = !StartsWith(app("orderErrorAlert"), 'N');
    s.ExchErrorAlert = !StartsWith(app("exchErrorAlert"), 'N');
    const QString mode = app("TradeSoundMode").trimmed();
    // Values other than "1" and "2", including an empty one, select mode 0, where dispatchTrade
    // goes by the trade's user.
    s.TradeSoundMode = mode == QLatin1String("1") ? 1 : mode == QLatin1String("2") ? 2 : 0;
    s.ShortSellSkip = StartsWith(app("SHORTSELLSKIP"), 'Y');
    // Needs both conditions: the switch alone has no effect when positionView is MARVO, in
    // whatever case it is written.
    s.SubmitAnyway = StartsWith(app("SubmitAnywayOn"), 'Y')
                     && app("positionView").toUpper() != QLatin1String("MARVO");
    s.NeedShowApproveDialog = !StartsWith(app("NeedShowApproveDialog"), 'N');
    s.NeedShowConfirmDialog = !StartsWith(app("NeedShowConfirmDialog"), 'N');
    s.SkipSubErrBySessionID = StartsWith(app("SkipSubErrBySessionID"), 'Y');
    s.NeedShowINACAlertBox = !StartsWith(app("NeedShowINACAlertBox"), 'N');
    s.PopupTime = IntegerOr0(app("PopupTime"));
    s.CompSoundTime = IntegerOr0(app("CompSoundTime"));
    s.SubmitAsOddlotDefaultCancel = StartsWith(app("SubmitAsOddlotDefaultCancel"), 'Y');
    s.TradeFlash = StartsWith(app("TradeFlash"), 'Y');
    return s;
}

// --- the alerter ------------------------------------------------------------------------

TAlerter::TAlerter(TOrderSettingReader reader, QObject *parent)
    : QObject(parent)
    , m_reader(reader ? std::move(reader) : DefaultReader())
    , m_formatter(std::make_unique<TFormatter>())
{
    // The leading :: picks the global function, since the plain name is this class's own
    // replaceable callable, which dispatchTrade tests before calling.
    FlashTaskBar = [] { ::FlashTaskBar(); };
    m_settings = TAlerterSettings::Read(m_reader);
    updateSound();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // The callbacks capture this, so the destructor has to remove both under the same key before
    // the object is gone.
    bus->RegisterChannelizedCallback(kSoundChannel, [this](void *, void *) { updateSound(); }, this, this);
    bus->RegisterChannelizedCallback(kPopupChannel, [this](void *, void *) { updatePopUp(); }, this, this);
}

TAlerter::~TAlerter()
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RemoveChannelizedCallback(kSoundChannel, this);
    bus->RemoveChannelizedCallback(kPopupChannel, this);
}

void TAlerter::updatePopUp()
{
    // Refreshes this one switch; the rest of m_settings stays as the constructor read it.
    m_settings.CompPopup = PreferenceOn("CompPopup");
}

void TAlerter::updateSound()
{
    CompOrdSound = PreferenceOn("CompOrdSound");
    OtherCompOrdSound = PreferenceOn("OtherCompOrdSound");
    // Old file names are cleared before the profile test, so after a return without a profile the
    // names are empty and PlaySound stays silent.
    m_sounds = {};
    // Without a profile there is nobody's sound to play (asking for one
    // would end the program).
    if (!TUserProfile::IsInstalled())
        return;
    TUserProfile *profile = TUserProfile::GetInstance();
    m_sounds.CompOrder = profile->getCustomSound(QStringLiteral("CompOrderSound"));
    m_sounds.TradeArrive = profile->getCustomSound(QStringLiteral("TradeArriveSound"));
    m_sounds.OtherCompOrder = profile->getCustomSound(QStringLiteral("OtherCompOrderSound"));
    // The position sounds fall back on the completed-order sound, not on
    // the default profile's.
    const QString style = TUserProfile::getCurrentSoundProfile();
    const auto positionSound = [&](const QString &key) {
        // The setting is checked for a real file name before getSound is asked. The lambda reads
        // m_sounds.CompOrder when called, so that field must be filled before the three position
        // sounds.
        return TUserProfile::NamesSoundFile(profile->getSetting(style, key)) ? profile->getSound(key, style)
                                                                             : m_sounds.CompOrder;
    };
    m_sounds.CompOpenLong = positionSound(QStringLiteral("CompOpenLongSound"));
    m_sounds.CompOpenShort = positionSound(QStringLiteral("CompOpenShortSound"));
    m_sounds.CompClose = positionSound(QStringLiteral("CompCloseSound"));
}

bool TAlerter::PreferenceOn(const char *key) const
{
    // Reads the preference anew at each call, so switches tested through it at alert time, such as
    // CompTradeSound, follow a change without a bus event.
    return StartsWith(m_reader(kPreference, QString::fromLatin1(key)), 'Y');
}

QString TAlerter::LoginId()
{
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

QString TAlerter::SessionId()
{
    return TRv7BaseSessionModel::GetInstance()->GetSessionID();
}

QString TAlerter::OwnUserId()
{
    // The installed profile's id, or the login id while there is no profile.
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->UserId;
    return LoginId();
}

TTOLVOrderBaseList *TAlerter::Store()
{
    return TTOLVOrderBaseList::GetInstance();
}

bool TAlerter::InSubmittedList(const QString &orderNo) const
{
    // False without an action control or an order number. A true result therefore also tells
    // receiveMessage that m_actions may be used.
    return m_actions && !orderNo.isEmpty() && m_actions->SubmittedOrders().contains(orderNo);
}

void TAlerter::PlaySound(const QString &file)
{
    // An event whose sound setting names no file has no sound.
    if (file.isEmpty())
        return;
    if (TSoundAlert *player = TSoundAlert::GetInstance())
        player->PlayAlert(file);
}

bool TAlerter::FirstAlertOf(const QString &number, const QString &text)
{
    // Remembers the last text per number, not a full history: texts A, A, B, A give true, false,
    // true, true. A repeated store event stays quiet, while a changed error is shown again.
    auto it = m_shownTexts.constFind(number);
    if (it != m_shownTexts.constEnd() && *it == text)
        return false;
    m_shownTexts.insert(number, text);
    return true;
}

bool TAlerter::FirstCompletionOf(const QString &number)
{
    // Asking also records: the first call for a number gives true and later ones false. Callers
    // must test their other conditions first, or they use up the one sound.
    if (m_completedSounds.contains(number))
        return false;
    m_completedSounds.insert(number);
    return true;
}

// --- the entry point ----------------------------------------------------------------------

void TAlerter::receiveChange(const TOrderStoreChange &change)
{
    // Removing an order from the store raises no alert.
    if (change.What() != TStoreChangeKind::Removed)
        receiveMessage(change.Record(), akOrderStore);
}

void TAlerter::receiveMessage(TPublishedRecord *data, std::uint8_t kind)
{
    if (!data)
        return;
    switch (data->recordClass()) {
    case TRecordClass::ClientOrder: {
        // An order that reached status 3 or 4 leaves the submitted list before the mask is looked
        // at, so the list is kept up even when alerts are masked off.
        auto *order = static_cast<TtolvOrder *>(data);
        if ((order->Status == 3 || order->Status == 4) && InSubmittedList(order->TolvOrderNo))
            m_actions->RemoveSubmittedOrder(order->TolvOrderNo);
        // The event's kind picks the path and each path has its own mask bit: akAlertControl leads
        // to the order error box, akMFTSError to the MFTS box, and other kinds to the ordinary
        // store alert.
        if (kind == akAlertControl) {
            if (AlertMask & amOrderError)
                dispatcherrorOrder(order);
        } else if (kind == akMFTSError) {
            if (AlertMask & amMFTSError)
                MFTSErrorAlert(order);
        } else if (AlertMask & amOrder) {
            dispatchOrder(order);
        }
        break;
    }
    case TRecordClass::ExchangeOrder: {
        auto *exchOrder = static_cast<TexchOrder *>(data);
        // Sub-orders split the same way: an error event always builds a box if the filters let it,
        // while a store event shows a given text once.
        if (kind == akAlertControl) {
            if (AlertMask & amExchOrderError)
                ExchOrderErrorAlert(exchOrder);
        } else if (AlertMask & amExchOrder) {
            ExchOrderAlert(exchOrder);
        }
        break;
    }
    case TRecordClass::Trade:
    // Both trade classes are handled as TtolvTrade, and the kind plays no part here.
    case TRecordClass::ManualTrade:
        if (AlertMask & amTrade)
            dispatchTrade(static_cast<TtolvTrade *>(data));
        break;
    default: break;
    }
}

// --- orders -------------------------------------------------------------------------------

std::optional<int> TAlerter::ExecutionSeconds(const TtolvOrder &order)
{
    // No value for a missing or unreadable time, rather than 0, which would mean midnight.
    // CompletedPopUpInTime and CompletedSound each decide what to do without one.
    if (order.ExeTime.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QTime> time = ReadTimeOfDay(order.ExeTime);
    if (!time)
        return std::nullopt;
    return getSecond(TimeText(*time));
}

void TAlerter::dispatchOrder(TtolvOrder *order)
{
    if (!order || IsManu(*order))
        return;
    const TUserProfile *profile = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
    // Ownership goes by account, not by user. The empty test matters because a profile may have no
    // second account, and an order without an account would then match it.
    const bool own = profile && !order->Account.isEmpty()
                     && (order->Account == profile->SelfAccount || order->Account == profile->SecondAccount);
    const QString login = LoginId();
    const QTime now = Clock();
    const QString local = TimeText(now);
    const int localSeconds = getSecond(local);

    // The popup asks for more than the sound does: the account must be the user's and the order
    // must come from this login.
    if (own && order->OrderSource == login)
        CompletedPopUpInTime(order);

    // FirstCompletionOf stands last because it marks the order. While the matching sound switch is
    // off the order stays unmarked, so a later event for it can still play.
    if (order->Status == 3 && (own ? CompOrdSound : OtherCompOrdSound) && FirstCompletionOf(order->TolvOrderNo))
        CompletedSound(*order, own, localSeconds, local);

    const QString session = SessionId();
    // An error box needs a remark, an error value other than 0, 2 and -2, and this login as
    // source. A session stamp, if present, must be this session's, and status 5 depends on
    // NeedShowINACAlertBox.
    if (!order->Remark.isEmpty() && order->Value39 != 0 && std::abs(order->Value39) != 2 && order->OrderSource == login
        && (order->Text191.isEmpty() || order->Text191 == session)
        && (order->Status != 5 || m_settings.NeedShowINACAlertBox)) {
        // dispatcherrorOrder uses the same memory, so an error that arrives as a store event and
        // as an alert event opens one box.
        if (FirstAlertOf(order->TolvOrderNo, order->Remark))
            PopupOrderErrorMsg(order);
    }
}

void TAlerter::CompletedPopUpInTime(TtolvOrder *order)
{
    if (!order || !m_settings.CompPopup || order->Status != 3)
        return;
    const QString local = TimeText(Clock());
    const int localSeconds = getSecond(local);
    // Starts from the local time, so a missing or unreadable execution time gives a difference of
    // 0 and the window still opens under a positive limit.
    QString execution = local;
    int executionSeconds = localSeconds;
    if (order->ExeTime.trimmed().isEmpty()) {
        tolvLogMsg(QStringLiteral("Order %1 status is %2,but its exe time is null")
                       .arg(order->TolvOrderNo, order->statusMessage()),
                   tolvLogInfo);
    } else if (const std::optional<int> seconds = ExecutionSeconds(*order)) {
        executionSeconds = *seconds;
        execution = TimeText(QTime(0, 0).addSecs(*seconds));
    }
    const int difference = std::abs(localSeconds - executionSeconds);
    tolvLogMsg(QStringLiteral("CompPopUp: Order#:") + order->TolvOrderNo + QStringLiteral(" curr=") + local +
                   QLatin1Char(' ') + QString::number(localSeconds) + QStringLiteral(" trade=") + execution +
                   QLatin1Char(' ') + QString::number(executionSeconds) + QLatin1Char(' ') +
                   QString::number(difference) + QStringLiteral(" < ") + QString::number(m_settings.PopupTime),
               tolvLogInfo);
    // A limit of 0 switches the check off. With PopupTime 30, an order filled at 10:00:00 and seen
    // at 10:00:20 gives 36020 - 36000 = 20 and opens; a difference of exactly 30 doesn't.
    if (m_settings.PopupTime == 0 || difference < m_settings.PopupTime)
        PopUpOrderCompletedInfoBox(order);
}

void TAlerter::CompletedSound(const TtolvOrder &order, bool own, int localSeconds, const QString &local)
{
    if (m_settings.CompSoundTime != 0) {
        // An execution time that is missing or unreadable plays the sound
        // rather than dropping it.
        const std::optional<int> execution = ExecutionSeconds(order);
        tolvLogMsg(QStringLiteral("Sound alert for complete order checking,exe time:%1,local time:%2")
                       .arg(order.ExeTime, local),
                   tolvLogInfo);
        // The limit itself is already too late: with CompSoundTime 10, a difference of 9 plays and
        // 10 is silent. The order stays marked as sounded either way.
        if (execution && std::abs(localSeconds - *execution) >= m_settings.CompSoundTime)
            return;
    }
    tolvLogMsg(QStringLiteral("Play Sound,Receive order:%1,").arg(order.TolvOrderNo), tolvLogInfo);
    QString file;
    // Others' orders share one sound. For the user's own, OpenClose 2 takes the closing sound on
    // either side, OpenClose 1 is split by Side (0 long, 1 short), and other combinations use the
    // plain completed sound.
    if (!own)
        file = m_sounds.OtherCompOrder;
    else if (order.OpenClose == 2)
        file = m_sounds.CompClose;
    else if (order.OpenClose == 1 && order.Side == 0)
        file = m_sounds.CompOpenLong;
    else if (order.OpenClose == 1 && order.Side == 1)
        file = m_sounds.CompOpenShort;
    else
        file = m_sounds.CompOrder;
    PlaySound(file);
}

void TAlerter::dispatcherrorOrder(TtolvOrder *order)
{
    if (!order || !m_settings.OrderErrorAlert)
        return;
    // A session stamp decides alone when there is one, even if the source differs; the login is
    // compared only for an unstamped order.
    if (order->Text191.isEmpty() ? order->OrderSource != LoginId() : order->Text191 != SessionId())
        return;
    if (IsManu(*order))
        return;
    if (FirstAlertOf(order->TolvOrderNo, order->Remark))
        PopupOrderErrorMsg(order);
}

void TAlerter::MFTSErrorAlert(TtolvOrder *order)
{
    // With no MFTS user set there is no alert, which also keeps orders with an empty LastUser from
    // matching. Texts aren't remembered here, so a repeated error opens another box.
    if (!order || m_mftsUser.isEmpty() || order->LastUser != m_mftsUser)
        return;
    const QString text = QStringLiteral("Order No : ") + order->TolvOrderNo + QStringLiteral("\n\r") +
                         QStringLiteral("Exch No : ") + order->OrderNo + QStringLiteral("\n\r") +
                         QStringLiteral("Error Message : ") + Decoded(order->Remark);
    Defer([text] { RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0); }, text);
}

void TAlerter::ShowErrorBox(const QString &text)
{
    Defer([text] { RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0); }, text);
}

// --- sub-orders ---------------------------------------------------------------------------

bool TAlerter::OwnsExchOrder(const TexchOrder &exchOrder) const
{
    // The parent order may be absent from the store; the checks below then rely on the sub-order's
    // own fields.
    TTOLVOrderBaseList *store = Store();
    const TtolvOrder *order = store ? store->getOrderByOrderNum(exchOrder.TolvOrderNo) : nullptr;
    bool owned = false;
    if (m_settings.SkipSubErrBySessionID) {
        // The sub-order's stamp goes before the parent's. An empty session id owns nothing, so two
        // empty values don't count as a match.
        const QString session = SessionId();
        const QString stamped = !exchOrder.Text191.isEmpty() ? exchOrder.Text191 : order ? order->Text191 : QString();
        owned = !session.isEmpty() && stamped == session;
    } else {
        // The user's name on the sub-order is enough, and so is a parent order still in the
        // submitted list.
        owned = exchOrder.User == OwnUserId() || InSubmittedList(exchOrder.TolvOrderNo);
    }
    // Fill-and-kill and fill-or-kill orders end unfilled as a matter of
    // course; their boxes are wanted only on request.
    constexpr qint32 kFakFok = 0x80 | 0x100;
    // Either record may carry the flag: 0x100 & 0x180 is non-zero, so such an order counts as
    // owned only when FAKFOKWarning is on.
    if (owned && ((exchOrder.OrderFlags & kFakFok) || (order && (order->OrderFlags & kFakFok))))
        owned = PreferenceOn("FAKFOKWarning");
    return owned;
}

void TAlerter::ExchOrderAlert(TexchOrder *exchOrder)
{
    if (!exchOrder || !m_settings.ExchErrorAlert || IsManu(*exchOrder) || exchOrder->Remark.isEmpty()
        || exchOrder->Value39 == 0 || exchOrder->Status == 3 || exchOrder->Status == 4 || !OwnsExchOrder(*exchOrder))
        return;
    // Remembered under the sub-order's number, so several sub-orders of one order can each show
    // the same text. It comes after the filters, so an event they reject doesn't count as shown.
    if (!FirstAlertOf(exchOrder->OrderNo, exchOrder->Remark))
        return;
    const QString text = QStringLiteral("Order ") + exchOrder->TolvOrderNo + QStringLiteral(" - ") +
                         Decoded(exchOrder->Remark);
    Defer([text] { RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0); }, text, TMsgDlgType::Warning);
}

void TAlerter::ExchOrderErrorAlert(TexchOrder *exchOrder)
{
    // Looser than ExchOrderAlert: status and Value39 aren't looked at and texts aren't remembered,
    // so a repeated error event opens another box.
    if (!exchOrder || !m_settings.ExchErrorAlert || IsManu(*exchOrder) || exchOrder->Remark.isEmpty()
        || !OwnsExchOrder(*exchOrder))
        return;
    const QString text = QStringLiteral("Order %1 : ").arg(exchOrder->TolvOrderNo) + Decoded(exchOrder->Remark);
    Defer([text] { RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0); }, text);
}

// --- trades -------------------------------------------------------------------------------

void TAlerter::dispatchTrade(TtolvTrade *trade)
{
    if (!trade)
        return;
    // Comes before the filters, so a trade flashes the taskbar whatever its status or user.
    if (m_settings.TradeFlash && FlashTaskBar)
        FlashTaskBar();
    if (trade->Status != 3 || trade->TradeType != 0 || !PreferenceOn("CompTradeSound"))
        return;
    const QString own = OwnUserId();
    QString lastUser;
    // Walks from the trade to its sub-order and on to the parent order for the last user. A miss
    // at one of these steps leaves lastUser empty, and byLastUser is then false.
    if (TTOLVOrderBaseList *store = Store())
        if (const TexchOrder *exchOrder = store->getExchOrder(trade->ExchNo))
            if (const TtolvOrder *order = store->getOrderByOrderNum(exchOrder->TolvOrderNo))
                lastUser = order->LastUser;
    const bool byTradeUser = trade->User == own;
    const bool byLastUser = !lastUser.isEmpty() && lastUser == own;
    // Mode 1 plays for the order's last user, mode 2 for either user, and mode 0 for the user on
    // the trade itself.
    const bool play = m_settings.TradeSoundMode == 1   ? byLastUser
                      : m_settings.TradeSoundMode == 2 ? byTradeUser || byLastUser
                                                       : byTradeUser;
    if (play)
        PlaySound(m_sounds.TradeArrive);
}

// --- windows ------------------------------------------------------------------------------

void TAlerter::PopUpOrderCompletedInfoBox(TtolvOrder *order)
{
    if (!order)
        return;
    if (m_shownPopups.contains(order->TolvOrderNo)) {
        tolvLogMsg(QStringLiteral("Order:%1 Complete pop up has been pop up before, ignore this pop up")
                       .arg(order->TolvOrderNo),
                   tolvLogInfo);
        return;
    }
    // Marked when queued, not when shown, so a second event that comes before the window opens
    // doesn't queue it again.
    m_shownPopups.insert(order->TolvOrderNo);

    // The figures are formatted now and carried by value, because the order may change or go
    // before the window opens.
    TOrderCompletedRequest r;
    r.orderNo = order->TolvOrderNo;
    r.caption = QStringLiteral("  Pop Up Order ") + order->TolvOrderNo + QStringLiteral(" Complete Message");
    r.time = TimeText(Clock());
    r.side = m_formatter->OrderFormat(order, QStringLiteral("RSide"));
    r.quantity = m_formatter->OrderFormat(order, QStringLiteral("RQty"));
    r.price = m_formatter->OrderFormat(order, QStringLiteral("RPrice"));
    r.fillQuantity = m_formatter->OrderFormat(order, QStringLiteral("RFill_Qty"));
    r.fillPrice = m_formatter->OrderFormat(order, QStringLiteral("RFill_Price"));
    r.tradeSummary = getTradeMsg(order);
    r.buySide = order->Side == 0;
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = m_reader(kClientApp, QStringLiteral("color"));
    r.color = config->GetColorValue(scheme, r.buySide ? QStringLiteral("coOrdBkBuyRowBground")
                                                      : QStringLiteral("coOrdBkSellRowBground"));
    const QString left = m_reader(kPreference, QStringLiteral("ConfirmPopupLeft"));
    const QString top = m_reader(kPreference, QStringLiteral("ConfirmPopupTop"));
    // A place needs both coordinates; with just one stored, left and top keep their -1 and the
    // window is centred.
    if (!left.trimmed().isEmpty() && !top.trimmed().isEmpty()) {
        r.left = IntegerOr0(left);
        r.top = IntegerOr0(top);
    }
    // Queued without a summary, which keeps this window out of the merged box.
    Defer([r] { TOrderDialogSeam::GetInstance()->OrderCompletedWindow(r); });
}

QString TAlerter::OrderErrorText(const TtolvOrder &order)
{
    // The text for the error code wins; the order's remark is decoded only when there is no code
    // or the code has no text.
    const QString coded = order.Value39 != 0 ? GetOrderErrorMsg(order.Value39, order.Value464) : QString();
    return coded.isEmpty() ? Decoded(order.Remark) : coded;
}

void TAlerter::PopupOrderErrorMsg(TtolvOrder *order)
{
    if (!order)
        return;
    TOrderErrorRequest r;
    r.orderNo = order->TolvOrderNo;
    r.rejected = order->Status == -1;
    r.caption = r.rejected ? Tr("Order Error:") : Tr("Order ") + order->TolvOrderNo;
    r.account = order->Account;
    r.symbol = order->Symbol;
    r.side = m_formatter->OrderFormat(order, QStringLiteral("RSide"));
    r.quantity = m_formatter->OrderFormat(order, QStringLiteral("RQty"));
    r.price = m_formatter->OrderFormat(order, QStringLiteral("RPrice"));
    r.status = order->statusMessage();
    r.text = OrderErrorText(*order);
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = m_reader(kClientApp, QStringLiteral("color"));
    r.back = config->GetColorValue(scheme, QStringLiteral("coAlerterBground"));
    r.font = config->GetColorValue(scheme, QStringLiteral("coAlerterFontColor"));
    r.captionFont = config->GetColorValue(scheme, QStringLiteral("coAlerterCapFontColor"));
    // The error reply may change and send the order again: it gets a copy
    // as the order was when the error arrived.
    auto copy = std::make_shared<TtolvOrder>();
    copy->assign(*order);
    // The window's answer goes to m_actions unless it is kOrderErrorNoChoice; m_actions is tested
    // when the window closes, since it may have changed by then. The summary lets ShowMerged list
    // this error instead, and then the window doesn't open and no reply is passed on.
    Defer(
        [this, r, copy] {
            const int choice = TOrderDialogSeam::GetInstance()->OrderErrorWindow(r);
            if (choice != kOrderErrorNoChoice && m_actions)
                m_actions->OnOrderErrorReply(copy.get(), choice);
        },
        r.caption + QLatin1Char(' ') + r.orderNo + QStringLiteral(" - ") + r.text);
}

void TAlerter::getTradeMsg(const TtolvOrder *order, QString &text) const
{
    // Cleared first, so a null order or one without sub-orders gives an empty text and not the
    // caller's old one.
    text.clear();
    if (!order || !order->exchOrderList())
        return;
    // Keyed by the price's text, so equal prices add up and the lines come
    // in the text's order.
    std::map<QString, std::pair<double, qint64>> byPrice;
    for (const auto &[exchNo, exchOrder] : *order->exchOrderList()) {
        if (!exchOrder || !exchOrder->tradeList())
            continue;
        for (const auto &[tradeNo, trade] : *exchOrder->tradeList()) {
            // Trades with another status are left out of the summary.
            if (!trade || trade->Status != 3)
                continue;
            // Nine fixed decimals make equal prices share a key: fills of 100 and 200 at 10.5 both
            // go to "10.500000000" and add up to 300. As the keys sort as text, "10.…" comes
            // before "9.…".
            auto &entry = byPrice[QString::number(double(trade->FillPrice), 'f', 9)];
            entry.first = double(trade->FillPrice);
            entry.second += trade->FillQty;
        }
    }
    for (const auto &[key, entry] : byPrice)
        text += m_formatter->FloatFormat(-1, false, entry.first) + QStringLiteral(" @ ") + QString::number(entry.second) +
                QStringLiteral("\r\n");
}

QString TAlerter::getTradeMsg(const TtolvOrder *order) const
{
    QString text;
    getTradeMsg(order, text);
    return text;
}

int TAlerter::getSecond(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QString t = text.trimmed();
    // Two characters ending fromEnd - 2 characters before the end; what
    // of them lies before the text's start is not there.
    const auto part = [&](qsizetype fromEnd) {
        // For "9:05:07" the hour would start at -1, so it is cut to position 0 with length 1 and
        // reads 9. For "05:07" the hour lies wholly before the start and counts as 0.
        const qsizetype at = t.size() - fromEnd;
        const qsizetype begin = std::max<qsizetype>(0, at);
        const qsizetype length = at + 2 - begin;
        return length > 0 ? IntegerOr0(t.mid(begin, length)) : 0;
    };
    // Seconds since midnight: "10:05:09" gives 10 * 3600 + 5 * 60 + 9 = 36309, and "9:05:07" gives
    // 32707.
    return part(8) * 3600 + part(5) * 60 + part(2);
}

// --- settlement ---------------------------------------------------------------------------

void TAlerter::ProcessSettlement(const QString &line)
{
    // The line is split at "|" with a header length of 1. Without a value in attribute 160 there
    // is nothing to show and no box is queued.
    TTOLVMessage message(QStringLiteral("|"));
    message.AddFromString(line);
    message.SetHeaderLength(1);
    const QString value = message.GetAttribute(160);
    if (value.isEmpty())
        return;
    const QString text = Tr("Settlement message: ") + value;
    Defer([text] { RV7MessageDlg(text, TMsgDlgType::Information, platform::mbOK, 0); }, text,
          TMsgDlgType::Information);
}

// --- boxes after the event ----------------------------------------------------------------

void TAlerter::Defer(std::function<void()> box, const QString &summary, platform::MsgDlgType type)
{
    // One posted timer serves a burst of events. While a timer is waiting or a box is open the
    // entry is just queued, since the coming or running ShowPending will reach it.
    m_pending.push_back({std::move(box), summary, type});
    if (m_showing || m_posted)
        return;
    m_posted = true;
    // With this as context object, Qt drops the call if the alerter is destroyed first. The flag
    // falls before ShowPending runs; from there m_showing does the guarding.
    QTimer::singleShot(0, this, [this] {
        m_posted = false;
        ShowPending();
    });
}

bool TAlerter::ShowMerged()
{
    // A box without a summary can't be listed, so it is neither counted nor taken. Exactly
    // MergeAbove waiting boxes still open one by one.
    const auto mergeable = [](const Pending &p) { return !p.summary.isEmpty(); };
    const int waiting = int(std::count_if(m_pending.begin(), m_pending.end(), mergeable));
    if (waiting <= MergeAbove)
        return false;
    // Taken off the queue before the box opens: its loop may queue more,
    // which the next round looks at.
    QStringList listed;
    platform::MsgDlgType type = platform::MsgDlgType::Information;
    // The merged box takes the gravest type among its entries, so one error among several warnings
    // shows as an error.
    const auto rank = [](platform::MsgDlgType t) {
        return t == platform::MsgDlgType::Error ? 2 : t == platform::MsgDlgType::Warning ? 1 : 0;
    };
    // Entries that can't be merged stay where they are, in their order; erase returns the next
    // position, so the loop doesn't step on after it.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (!mergeable(*it)) {
            ++it;
            continue;
        }
        // simplified() folds line breaks into spaces, so an alert of several lines fills one line
        // of the list. Entries beyond MergedListed are removed too, but only counted.
        if (listed.size() < MergedListed)
            listed << it->summary.simplified();
        if (rank(it->type) > rank(type))
            type = it->type;
        it = m_pending.erase(it);
    }
    QString text = Tr("%1 alerts:").arg(waiting) + QStringLiteral("\n\n") + listed.join(QLatin1Char('\n'));
    // With 12 waiting and 5 listed, the last line says that 7 more came.
    if (waiting > listed.size())
        text += QLatin1Char('\n') + Tr("... and %1 more").arg(waiting - listed.size());
    tolvLogMsg(QStringLiteral("%1 alerts shown in one box").arg(waiting), tolvLogInfo);
    RV7MessageDlg(text, type, platform::mbOK, 0);
    return true;
}

void TAlerter::ShowPending()
{
    // A box's event loop may deliver more events: they queue behind it and
    // this loop opens them when it closes.
    if (m_showing)
        return;
    m_showing = true;
    while (!m_pending.empty()) {
        // Tested again before each box, because the screen may be locked while an earlier one is
        // open.
        if (TScreenLockGate::IsClosed()) {
            // Orders and their figures stay off the locked screen, and a
            // modal window over the unlock dialog would take its input: they
            // open after the unlock, in the order they came.
            if (!m_waitsForUnlock) {
                // Keeps a single callback waiting however often this point is reached while the
                // screen is locked.
                m_waitsForUnlock = true;
                TScreenLockGate::Keep(this, [this] {
                    m_waitsForUnlock = false;
                    ShowPending();
                });
            }
            // The queue stays as it is and m_showing falls below, so the call after the unlock can
            // get in.
            break;
        }
        // After a merged box the round starts again: the lock may have closed and new alerts may
        // have come while it was open.
        if (ShowMerged())
            continue;
        // Taken off the queue before it opens, so that events handled by the box's own loop can
        // add entries without this one being opened twice.
        std::function<void()> box = std::move(m_pending.front().open);
        m_pending.pop_front();
        box();
    }
    m_showing = false;
}
