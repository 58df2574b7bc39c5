/*
 * Turns server messages and account states into alerts for the user: order errors, broadcasts,
 * announcements, risk warnings and notices of placed orders. SubscribeUpdate attaches handlers to
 * the feeds of the server instances; each handler checks that the item holds data, decides whether
 * it concerns this login, and then fires a record or shows a text. Shown texts go through
 * WhenSeen, which holds them back during a screen lock. The static text and addressing functions
 * work on their arguments alone, apart from the resource texts they fetch. Preferences are read at
 * construction and again when the event bus reports a change.
 */
#include "Source/WorkModes/TAlertControl.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Text/TResourceText.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/WorkModes/TAlertMessageWindow.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QTimer>

#include <cmath>

namespace {

constexpr const char *kTexts = "TAlertControl";
constexpr TResourceText kAccountRisk{kTexts, "[Account Risk]"};
// %1 takes the warning level and %2 the current ratio; RiskText passes them in that order.
constexpr TResourceText kRiskFormat{kTexts, "Your risk ratio reach/cross %1, current risk ratio is %2"};
constexpr TResourceText kPositionRisk{kTexts, "[Position Risk]"};
constexpr TResourceText kHedge{kTexts, "Hedge"};
constexpr TResourceText kClient{kTexts, "Client"};
constexpr TResourceText kLong{kTexts, "Long"};
constexpr TResourceText kShort{kTexts, "Short"};
constexpr TResourceText kAdvice{kTexts, "Please adjust your position for risk management"};
constexpr TResourceText kAnnouncement{kTexts, "[Announcement]"};
constexpr TResourceText kError{kTexts, "Error"};

const QString kCRLF = QStringLiteral("\r\n");
// Stands for all accounts or all users in the address fields of broadcasts and announcements.
const QString kEveryone = QStringLiteral("***");

TAlertControl *g_instance = nullptr;

// Takes a ratio, not a percentage: 0.85 gives "85%" and 0.8567 gives "85.67%".
QString Percent(double ratio)
{
    return platform::FormatFloat(QStringLiteral("#,##0.##"), ratio * 100) + u'%';
}

// State 1 is what the handlers take as an item holding data; a null item counts as having none.
bool HasData(const TsubItem *item)
{
    return item && item->State == 1;
}

} // namespace

TAlertControl *TAlertControl::GetInstance()
{
    return g_instance;
}

// The pointer is borrowed. The control clears it in its own destructor if it is still the
// installed one.
void TAlertControl::SetInstance(TAlertControl *control)
{
    g_instance = control;
}

TAlertControl::TAlertControl()
{
    UpdateEntryPreference();
    UpdateAcctPreference();
    // Read once here. SubscribeError builds the user's error key from UserID, so it has to be
    // right before the subscription.
    if (TUserProfile::IsInstalled())
        UserID = TUserProfile::GetInstance()->UserId;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // Both callbacks are registered under this, the key the destructor removes them by.
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_ORDERENTRYPREF"), [this](void *, void *) { UpdateEntryPreference(); }, this, this);
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_ACCTPREFERENCE"), [this](void *, void *) { UpdateAcctPreference(); }, this, this);
}

TAlertControl::~TAlertControl()
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RemoveChannelizedCallback(QStringLiteral("CID_ORDERENTRYPREF"), this);
    bus->RemoveChannelizedCallback(QStringLiteral("CID_ACCTPREFERENCE"), this);
    // Set only when SubscribeError had to wait for the exchange list. The handler there is a
    // lambda holding this, so it must go before the control does.
    if (m_exchangeList)
        m_exchangeList->DeleteOnComplete(this);
    // Another control may have been installed meanwhile; its registration is left alone.
    if (g_instance == this)
        g_instance = nullptr;
}

// The replies to broadcasts are not part of this; SubscribeBroadCastMsgReply is called separately.
void TAlertControl::SubscribeUpdate()
{
    SubscribeError();
    SubscribeBroadCastMsg();
}

void TAlertControl::RegisterMFTSError(void *custom, TChangeNotifyEvent handler, const QObject *guard)
{
    RegisterChannelizedCallback(MFTSErrorChannel, std::move(handler), custom, guard);
}

// Remembers the popup id of an order being placed, so that ReceiveOrder can match it and announce
// the order once. Answers false for an id already waiting.
bool TAlertControl::AddPromtOrderID(const QString &popupId)
{
    if (m_promptOrderIDs.contains(popupId))
        return false;
    m_promptOrderIDs << popupId;
    return true;
}

// Empty without a session; ListContains then finds no match, since it refuses an empty value.
QString TAlertControl::LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

bool TAlertControl::IsIMode()
{
    return TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode;
}

// Calls show at once with late false, or after the unlock with late true. The function may
// therefore run long after the caller has returned and must capture what it needs by value.
void TAlertControl::WhenSeen(std::function<void(bool late)> show)
{
    // The message window closes itself after some seconds: shown under the
    // screen lock it would be hidden at once and its time run out unseen.
    if (TScreenLockGate::MustWait()) {
        tolvLogMsg(QStringLiteral("Message waits for the unlock"), tolvLogInfo);
        // Kept under this as its owner.
        TScreenLockGate::Keep(this, [show = std::move(show)] { show(true); });
        return;
    }
    show(false);
}

void TAlertControl::ShowText(const QString &text)
{
    WhenSeen([text](bool) { TAlertMessageWindow::Show(text); });
}

void TAlertControl::ShowErrorBox(const QString &text)
{
    // An installed handler replaces the dialog altogether.
    if (OnErrorBox) {
        OnErrorBox(text);
        return;
    }
    // Opened from the event loop rather than inside the caller, which may be in the middle of
    // handling data. With this as context the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, this, [text] { RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0); });
}

// --- feeds of the server instances

TsubMgr *TAlertControl::LoginFeedManager() const
{
    // Looks up the login's server instance and then its order feed. The result is null when the
    // connection manager, the instance or the feed is not there.
    TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = connections ? connections->GetServerInstanceByID(LoginId(), false) : nullptr;
    if (!instance)
        return nullptr;
    return TSubMgrTable::GetInstance()->Examine(TSubMgrTable::OrderDataKey(instance->InstanceID));
}

QList<TsubMgr *> TAlertControl::FeedManagers() const
{
    // Every registered instance when server instances are assigned per
    // user, else the login's own; an instance without a feed is skipped.
    QList<TsubMgr *> managers;
    TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
    if (connections && TRv7ApplicationProfile::GetInstance()->InstanceMode != 0) {
        for (int i = 0; i < connections->GetServerInsCount(); ++i) {
            const TServerInstance *instance = connections->Servers.GetByIndex(i);
            if (TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(TSubMgrTable::OrderDataKey(instance->InstanceID)))
                managers << manager;
        }
        // With instances assigned per user the list may be empty; there is no fall back to the
        // login's own feed.
        return managers;
    }
    if (TsubMgr *manager = LoginFeedManager())
        managers << manager;
    return managers;
}

// --- errors

void TAlertControl::SubscribeError()
{
    // Every feed is asked for two items: the errors of this user, such as "ERRORD_U1" for UserID
    // "U1", and the shared "MFTS_ERROR".
    for (TsubMgr *manager : FeedManagers()) {
        for (const QString &key : {QStringLiteral("ERRORD_") + UserID, QStringLiteral("MFTS_ERROR")}) {
            TsubItem *item = manager->symbolOf(key);
            if (!item)
                continue;
            // An error that arrived before this subscription is reported straight away instead of
            // waiting for the item's next change.
            if (HasData(item))
                OnReceiveError(item);
            // Removing before adding keeps a single handler per item when the subscription is made
            // again, so an error is not reported twice.
            item->DeleteOnData(this, &TAlertControl::OnReceiveError);
            item->AddOnData(this, &TAlertControl::OnReceiveError);
        }
    }
    // The exchange list comes from the login's feed, or from the manager TsubMgr::last() gives
    // when there is none.
    TsubMgr *manager = LoginFeedManager();
    if (!manager)
        manager = TsubMgr::last();
    if (!manager)
        return;
    TsubList *list = manager->listOf(QStringLiteral("EXCHANGE"), true);
    if (!list)
        return;
    // Waits only if the list is both incomplete and empty. A list that already has rows is used as
    // it stands.
    if (list->State != 1 && list->Count() == 0) {
        // Remembered so that the destructor can detach the completion handler.
        m_exchangeList = list;
        list->DeleteOnComplete(this);
        list->AddOnComplete(this, [this](TsubList *l) { OnExchangeListReceived(l); });
    } else {
        OnExchangeListReceived(list);
    }
}

// Attaches the error handler to one item per exchange in the list: an entry "ABC" leads to the
// item "SUBERROR_ABC". Does nothing without a feed of the login or a list.
void TAlertControl::OnExchangeListReceived(TsubList *list)
{
    TsubMgr *manager = LoginFeedManager();
    if (!manager || !list)
        return;
    for (const QString &exchange : list->Strings) {
        if (TsubItem *item = manager->symbolOf(QStringLiteral("SUBERROR_") + exchange)) {
            item->DeleteOnData(this, &TAlertControl::OnReceiveError);
            item->AddOnData(this, &TAlertControl::OnReceiveError);
        }
    }
}

// Builds a record from the item's pairs and fires it. The record is freed when this returns, so a
// listener that needs it longer has to copy it.
void TAlertControl::FireRecordOf(TsubItem *item, bool exchangeOrder)
{
    const QString pairs = item->getAttrValueList();
    tolvLogMsg(QStringLiteral("DDS>|") + pairs, tolvLogInfo);
    if (exchangeOrder) {
        std::unique_ptr<TexchOrder> order = TexchOrder::CreateFromCommand(pairs);
        FireEvent(static_cast<TPublishedRecord *>(order.get()));
    } else {
        std::unique_ptr<TtolvOrder> order = TtolvOrder::CreateFromCommand(pairs);
        // Errors under this key go out on their own channel, the one RegisterMFTSError listens to;
        // other order errors take the general event.
        if (item->Key() == QLatin1String("MFTS_ERROR"))
            FireMFTSError(static_cast<TPublishedRecord *>(order.get()));
        else
            FireEvent(static_cast<TPublishedRecord *>(order.get()));
    }
}

void TAlertControl::OnReceiveError(TsubItem *item)
{
    if (!ErrorAlertOn || !item)
        return;
    if (!HasData(item) || item->ErrorCode < 0) {
        // The code is reset so that it does not make the item's next, good update look like a
        // failure.
        item->ErrorCode = 0;
        return;
    }
    // The prefix is nine characters long. It marks errors of exchange orders, which are parsed
    // into a different record type than errors of orders.
    FireRecordOf(item, item->Key().left(9) == QLatin1String("SUBERROR_"));
}

// --- broadcasts and announcements

void TAlertControl::SubscribeBroadCastMsg()
{
    for (TsubMgr *manager : FeedManagers()) {
        if (TsubItem *item = manager->symbolOf(QStringLiteral("broadcast"))) {
            item->DeleteOnData(this, &TAlertControl::OnReceiveBroadCastMsg);
            item->AddOnData(this, &TAlertControl::OnReceiveBroadCastMsg);
        }
    }
}

void TAlertControl::SubscribeBroadCastMsgReply()
{
    // The flag makes repeated calls harmless: the feeds are walked on the first call only.
    if (ReplySubscribed)
        return;
    for (TsubMgr *manager : FeedManagers()) {
        if (TsubItem *item = manager->symbolOf(QStringLiteral("broadcast_reply"))) {
            item->DeleteOnData(this, &TAlertControl::OnReceiveBroadCastMsgReply);
            item->AddOnData(this, &TAlertControl::OnReceiveBroadCastMsgReply);
        }
    }
    ReplySubscribed = true;
}

// Compares whole entries, trimmed and case-sensitive: "A1, B2" contains "B2" but not "B". An empty
// value is refused first, otherwise it would match the gap in "A1,,B2".
bool TAlertControl::ListContains(const QString &commaList, const QString &value)
{
    if (value.isEmpty())
        return false;
    const QStringList items = commaList.split(u',');
    for (const QString &item : items)
        if (item.trimmed() == value)
            return true;
    return false;
}

// Decides by the address fields whether a broadcast concerns this login. An empty account list
// means it is addressed to users, a filled one that it is addressed to accounts, and only i-Mode
// logins take the latter. For login "U1" outside i-Mode, no accounts and users "U1,U2" gives true;
// the same message in i-Mode gives false.
bool TAlertControl::BroadcastIsFor(bool iMode, const QString &accounts, const QString &users, const QString &login,
                                   const QString &accountUser)
{
    if (accounts.isEmpty()) {
        // A broadcast with neither accounts nor users reaches nobody.
        if (users.isEmpty() || iMode)
            return false;
        return users == kEveryone || ListContains(users, login);
    }
    if (!iMode)
        return false;
    // In i-Mode the login is itself looked for among the accounts. A user list, if present,
    // narrows this further to accounts belonging to one of those users.
    if (accounts != kEveryone) {
        if (!ListContains(accounts, login))
            return false;
        return users.isEmpty() || (!accountUser.isEmpty() && ListContains(users, accountUser));
    }
    // All accounts are addressed, so only the user list is left to test; an account whose user is
    // unknown passes only if that list is empty.
    return users.isEmpty() || (!accountUser.isEmpty() && ListContains(users, accountUser));
}

// Differs from the broadcast rule: outside i-Mode the user list is compared with code, not with
// the login. With users "***" such a login takes the announcement whatever the accounts say, while
// an i-Mode login also needs accounts "***".
bool TAlertControl::AnnouncementIsFor(bool iMode, const QString &accounts, const QString &users, const QString &login,
                                      const QString &accountUser, const QString &code)
{
    if (users == kEveryone)
        return !iMode || accounts == kEveryone;
    if (!iMode)
        return ListContains(users, code);
    // All parts must hold in i-Mode: an account list is given, the account's user is named, and
    // the account itself is named or everyone is.
    return !accounts.isEmpty() && !accountUser.isEmpty() && ListContains(users, accountUser)
           && (accounts == kEveryone || ListContains(accounts, login));
}

void TAlertControl::OnReceiveBroadCastMsg(TsubItem *item)
{
    if (!HasData(item))
        return;
    const QString login = LoginId();
    // Stays empty when the login is not a known account, which makes any test against a user list
    // fail.
    QString accountUser;
    if (TAccountModel *model = TAccountModel::GetInstance())
        if (TAccount *account = model->GetAccountInfo(login))
            accountUser = account->UserId;
    if (!BroadcastIsFor(IsIMode(), item->getValue(10), item->getValue(13), login, accountUser))
        return;
    const QString text = DeCodeUniCode(platform::FromUnicode(item->getValue(25)));
    const QString id = item->getValue(0);
    const QString user = item->getValue(74);
    // The values are copied out of the item first, because it may hold another message by the time
    // the lock is released.
    WhenSeen([text, id, user](bool late) {
        TAlertMessageWindow *window = TAlertMessageWindow::Obtain();
        // Without a window to work on, the text is still shown, but with no reply bar or reply
        // user set here.
        if (!window) {
            TAlertMessageWindow::Show(text);
            return;
        }
        // Read before the text is added, since it decides both between appending and replacing and
        // whether the window still has to slide in.
        const bool showing = window->IsShowing();
        // A broadcast takes the place of the text showing; those that waited
        // for the unlock come one after another, and each joins the ones
        // before it, so that none goes unread.
        if (late && showing)
            window->AppendMsg(text);
        else
            window->AddMsg(text);
        // The id and the reply user are those of the newest message, also when its text was
        // appended to earlier ones.
        window->SetReplyBarByMsgID(id);
        window->SetReplyUser(user);
        if (!showing)
            window->SlideShow();
    });
}

// Only replies whose tag 74 names this login count. The account in tag 10 must be known to the
// model, and it is the account, not the reply's text, that goes out on the bus.
void TAlertControl::OnReceiveBroadCastMsgReply(TsubItem *item)
{
    if (!HasData(item) || item->getValue(74) != LoginId())
        return;
    TAccountModel *model = TAccountModel::GetInstance();
    if (TAccount *account = model ? model->GetAccountInfo(item->getValue(10)) : nullptr)
        TRv7EventMgr::GetInstance()->DispatchReplyBroadcastMsg(account);
}

// Decodes the bytes first and replaces the escapes afterwards, so the search works on characters.
// "A#31B#10#13C" becomes "A|B", a line break and "C", below the heading.
QString TAlertControl::AnnouncementText(const QByteArray &raw)
{
    QString text = platform::ToUnicode(raw, 54936);
    text.replace(QStringLiteral("#31"), QStringLiteral("|"));
    text.replace(QStringLiteral("#10#13"), kCRLF);
    return kAnnouncement.Fetch() + kCRLF + text;
}

void TAlertControl::OnReceiveAnnouncementMsg(TsubItem *item)
{
    if (!HasData(item))
        return;
    const QString login = LoginId();
    QString accountUser;
    if (TAccountModel *model = TAccountModel::GetInstance())
        if (TAccount *account = model->GetAccountInfo(login))
            accountUser = account->UserId;
    // The code compared with the user list outside i-Mode. It stays empty without an installed
    // profile, and then only an announcement to everyone gets through.
    QString code;
    if (TUserProfile::IsInstalled()) {
        const TUserProfile *profile = TUserProfile::GetInstance();
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const bool branch = session
                            && (session->CheckEntitlement(QStringLiteral("ROLE.BRANCH"))
                                || session->CheckEntitlement(QStringLiteral("ROLE.INTERBROKER")));
        // Logins with either of the two roles are addressed by their branch reference, others by
        // their member code.
        code = branch ? profile->BranchUserRefValue : profile->Member;
    }
    if (!AnnouncementIsFor(IsIMode(), item->getValue(10), item->getValue(13), login, accountUser, code))
        return;
    // The value is turned back into its bytes, which AnnouncementText then decodes with code page
    // 54936.
    ShowText(AnnouncementText(platform::FromUnicode(item->getValue(25))));
}

// --- risk warnings

QString TAlertControl::RiskText(double warningLevel, double riskRatio)
{
    // RiskText(1.4, 1.2) reports the level as "140%" and the current ratio as "120%".
    return kAccountRisk.Fetch() + kCRLF + kRiskFormat.Fetch().arg(Percent(warningLevel), Percent(riskRatio));
}

// Warns when the account's risk ratio is at or below its warning level; a higher ratio is the
// normal state. The data is a TAccount, used only during the call.
void TAlertControl::OnReceiveRiskAccount(void *data, void *)
{
    if (!AccountRiskAlert || !data)
        return;
    const TAccount &account = *static_cast<const TAccount *>(data);
    // Balance tags: 604 initial margin, 606 maintenance margin, 3320 the
    // current risk ratio (999999 when none applies), 3321 the warning level.
    const double initialMargin = account.Amount6;
    const double maintenanceMargin = account.Amount7;
    const double ratio = account.Amount21;
    const double level = account.Amount22;
    // The two modes recognise an account with nothing to warn about differently: i-Mode by margins
    // that sum to zero, the others by the ratio's 999999 mark.
    if (IsIMode()) {
        if (std::fabs(initialMargin + maintenanceMargin) < 1e-6)
            return;
    } else if (std::fabs(ratio - 999999) < 1e-7) {
        return;
    }
    // With level 1.4, a ratio of 1.5 gives -0.1 and counts as normal. A ratio of 1.4 gives 0 and
    // goes on to the warning; the small tolerance keeps rounding from hiding such an equal ratio.
    if (level - ratio <= -1e-6) {
        RiskNormal = true;
        return;
    }
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // IgnoreAlerts silences repeats only within one spell of risk. Once the ratio has recovered,
    // RiskNormal is true, so the next crossing warns again and the line below switches the silence
    // off.
    if (profile->IgnoreAlerts && !RiskNormal)
        return;
    profile->IgnoreAlerts = false;
    // The text is made now, so a warning that waits for the unlock shows the figures that caused
    // it.
    WhenSeen([text = RiskText(level, ratio)](bool) {
        TAlertMessageWindow::Show(text);
        if (TAlertMessageWindow *window = TAlertMessageWindow::Existing())
            window->ShowReplyBar();
    });
    // Set as soon as the warning is issued, even if it is still waiting to be shown.
    RiskNormal = false;
}

// Gives the warning for hedge positions larger than the client positions they stand against, or an
// empty string when neither side is over.
QString TAlertControl::PositionRiskText(const QString &symbol, double hedgeLong, double hedgeShort,
                                        double clientLong, double clientShort)
{
    // Opposite sides are compared, and equality is not over: hedge long 5 against client short 3
    // is over, hedge short 2 against client long 2 is not.
    const bool longOver = hedgeLong > clientShort;
    const bool shortOver = hedgeShort > clientLong;
    QString line;
    if (longOver && shortOver)
        line = QStringLiteral("[%1] %2 > %3, %4").arg(symbol, kHedge.Fetch(), kClient.Fetch(), kAdvice.Fetch());
    else if (longOver || shortOver) {
        const QString side = (longOver ? kLong : kShort).Fetch();
        // One arg call fills all places in a single pass, so a percent sign within the symbol or a
        // translated text is not taken for a place marker.
        line = QStringLiteral("[%1] %2(%3) > %4(%5), %6")
                   .arg(symbol, kHedge.Fetch(), side, kClient.Fetch(), side, kAdvice.Fetch());
    } else
        return QString();
    return kPositionRisk.Fetch() + kCRLF + line;
}

void TAlertControl::PositionUpdate(const QString &symbol, double hedgeLong, double hedgeShort, double clientLong,
                                   double clientShort)
{
    const QString text = PositionRiskText(symbol, hedgeLong, hedgeShort, clientLong, clientShort);
    // An empty text means there is nothing to warn about, so no window opens.
    if (!text.isEmpty())
        ShowText(text);
}

// --- placed orders

QString TAlertControl::OrderPlacedText(const QString &number)
{
    QString text = Rv7ResourceLabel::OrderPlaced.Fetch();
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // Only the first "%s" is replaced; a resource text without one is shown as it is, with no
    // number.
    if (at >= 0)
        text.replace(at, 2, number);
    return text;
}

// Announces an order that was placed from a popup of this program, recognised by the PopupID
// option it carries back. Orders with an id not waiting in m_promptOrderIDs pass silently.
void TAlertControl::ReceiveOrder(const TtolvOrder *order)
{
    if (!order || !PromtOrderPlaced || m_promptOrderIDs.isEmpty())
        return;
    const qsizetype at = m_promptOrderIDs.indexOf(order->OptionValue(QStringLiteral("PopupID")));
    if (at < 0)
        return;
    // Taken out before the text is shown, so later updates of the same order do not announce it
    // again.
    m_promptOrderIDs.removeAt(at);
    const bool grouped = order->Grouped || order->GroupMark || !order->GroupNum.isEmpty();
    // The number of the order itself (6), not of an exchange order of it.
    ShowText(OrderPlacedText(grouped && !order->GroupNum.isEmpty() ? order->GroupNum : order->TolvOrderNo));
}

// --- preferences

void TAlertControl::UpdateEntryPreference()
{
    const bool on = TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                                   QStringLiteral("PromtOrderPlaced"));
    // Waiting ids are dropped when the preference changes either way, so that orders placed under
    // the old setting are not announced under the new one. A reload with the same value keeps
    // them.
    if (on != PromtOrderPlaced)
        m_promptOrderIDs.clear();
    PromtOrderPlaced = on;
}

void TAlertControl::UpdateAcctPreference()
{
    AccountRiskAlert = TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                                      QStringLiteral("AccountRiskAlert"));
}

// Codes 110, 130 and -2 give an empty text. Any other is put in front of the message, so "42" with
// "Rejected" gives "Error(42):Rejected" where the label is not translated.
QString TAlertControl::GeneralErrorText(const QString &code, const QString &text)
{
    if (code == QLatin1String("110") || code == QLatin1String("130") || code == QLatin1String("-2"))
        return QString();
    return kError.Fetch() + QStringLiteral("(") + code + QStringLiteral("):") + text;
}
