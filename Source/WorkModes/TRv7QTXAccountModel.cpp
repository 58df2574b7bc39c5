/*
 * Asks the trading server for the groups of the accessible users, then for the accounts of those
 * groups, and enters the answers into the account model. A group line lands in
 * processAccountGroups, which either asks the group's accounts at once, for a user named through
 * SubscribeGroups, or queues the group for LoadTimer. Account lines then reach
 * processGroupAccounts, which creates or updates the account and announces new ones. The flag on
 * the user record and Queried on the group record keep requests from being repeated. The queue
 * only borrows group records; the per-user lists own them.
 */
#include "Source/WorkModes/TRv7QTXAccountModel.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/orderITS.h"
#include "platform/CodePage.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>

namespace {

const QString kUserProfileBack = QStringLiteral("CID_USERPROFILEBACK");
constexpr int kNameCodePage = 54936;

TRv7QTXAccountModel *g_installed = nullptr;

// The model made by GetInstance or the AE-Mode start, kept for the run.
std::unique_ptr<TRv7QTXAccountModel> &Kept()
{
    static std::unique_ptr<TRv7QTXAccountModel> kept;
    return kept;
}

// Counted from the 1970 epoch. The model only subtracts two readings of its clock, so the starting
// point does not matter.
double NowInDays()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
}

int IntegerOr(const QByteArray &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The profile the list holds for the user; none when it holds none (the
// list's own lookup would make and load one).
TUserProfile *HeldProfile(const QString &user)
{
    TUserProfileList *list = TUserProfileList::GetInstance();
    return list->GetIsExistUserProfile(user) ? list->GetUserProfile(user) : nullptr;
}

} // namespace

// --- the group-account line

QString TGroupAccountLine::DisplayName() const
{
    return DeCodeChinese(Name, kNameCodePage);
}

// Reads the command and topic by position, the rest as tag and value pairs. "X|G1|10|A7|43|3"
// gives topic G1, account A7, type 3 and, as tag 5 is missing, Field5 = 2. A line without a topic
// comes back with Topic empty, which processGroupAccounts drops.
TGroupAccountLine TGroupAccountLine::Parse(const QByteArray &line)
{
    TGroupAccountLine out;
    LineParser parser(line, true, "|");
    QByteArray topic;
    if (!parser.Next(out.Command) || !parser.Next(topic))
        return out;
    out.Topic = platform::ToUnicode(topic);
    QByteArray tag, value;
    bool hasType = false, hasField5 = false;
    QByteArray type, field5;
    // The value is taken even for an unknown tag, otherwise the following pairs would be read out
    // of step. A tag with no value after it ends the loop, and a repeated tag keeps its last
    // value.
    while (parser.Next(tag) && parser.HasMore() && parser.Next(value)) {
        if (tag == "10")
            out.AcctId = platform::ToUnicode(value);
        else if (tag == "13")
            out.UserId = platform::ToUnicode(value);
        else if (tag == "43")
            type = value, hasType = true;
        else if (tag == "21")
            out.Name = value;
        else if (tag == "5")
            field5 = value, hasField5 = true;
    }
    out.AcctType = hasType ? IntegerOr(type, 0) : 0;
    out.Field5 = hasField5 ? IntegerOr(field5, 2) : 2;
    return out;
}

// --- the singleton

TRv7QTXAccountModel *TRv7QTXAccountModel::GetInstance()
{
    if (!g_installed) {
        Kept() = std::make_unique<TRv7QTXAccountModel>(orderITS::GetInstance());
        SetInstance(Kept().get());
    }
    return g_installed;
}

TRv7QTXAccountModel *TRv7QTXAccountModel::Installed()
{
    return g_installed;
}

void TRv7QTXAccountModel::SetInstance(TRv7QTXAccountModel *model)
{
    g_installed = model;
    TAccountGroupLink::SetInstance(model);
}

TRv7QTXAccountModel *TRv7QTXAccountModel::InstallAEModel(orderITS *its)
{
    auto made = std::make_unique<TRv7QTXAccountModel>(its);
    // Installed before the kept pointer is replaced: the assignment frees the earlier model, whose
    // destructor then finds the new one installed and leaves both instance pointers alone.
    SetInstance(made.get());
    Kept() = std::move(made);
    return g_installed;
}

int TRv7QTXAccountModel::BatchCountFromSetting(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : kDefaultBatchGroupCount;
}

// --- creation

TRv7QTXAccountModel::TRv7QTXAccountModel(orderITS *its, Clock clock)
    : m_its(its)
    , m_clock(clock ? std::move(clock) : Clock(NowInDays))
{
    m_batchGroupCount = BatchCountFromSetting(
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("BatchGroupCount")));
    m_batchTimer.setInterval(kBatchIntervalMs);
    // The timer is a member and also the connection's context, so the captured this cannot be
    // called after the model is gone.
    QObject::connect(&m_batchTimer, &QTimer::timeout, &m_batchTimer, [this] { LoadTimer(); });
    // Counts creation as a batch, so groups arriving in the first three seconds wait for the timer
    // instead of triggering LoadTimer directly.
    m_lastBatchTime = m_clock();
    if (m_its) {
        m_its->OnAccountGroup.Set(static_cast<const void *>(this),
                                  [this](QObject *sender, const QByteArray &line) { processAccountGroups(sender, line); });
        m_its->OnGroupAccounts.Set(static_cast<const void *>(this),
                                   [this](QObject *sender, const QByteArray &line) { processGroupAccounts(sender, line); });
        m_its->RegisterChannelizedCallback(
            kUserProfileBack, [this](void *data, void *) { AddNewUser(static_cast<TUserProfile *>(data)); }, this);
    }
    // Comes last because the answers need the handlers registered above.
    SubscribeAllGropus();
}

TRv7QTXAccountModel::~TRv7QTXAccountModel()
{
    m_batchTimer.stop();
    // m_its is a QPointer, so a client destroyed earlier reads as null here and nothing is
    // unregistered from it.
    if (m_its) {
        m_its->OnAccountGroup.Clear(static_cast<const void *>(this));
        m_its->OnGroupAccounts.Clear(static_cast<const void *>(this));
        m_its->RemoveChannelizedCallback(kUserProfileBack, this);
    }
    // Only a model that is still installed clears the pointers; one that was replaced must not
    // uninstall its successor. The link is tested separately because it can be set on its own.
    if (g_installed == this)
        g_installed = nullptr;
    if (TAccountGroupLink::GetInstance() == this)
        TAccountGroupLink::SetInstance(nullptr);
}

void TRv7QTXAccountModel::RegisterChannelizedCallback(const QString &channel, void *custom,
                                                      TChangeNotifyEvent callback)
{
    m_notifier.RegisterChannelizedCallback(channel, std::move(callback), custom);
}

void TRv7QTXAccountModel::RemoveChannelizedCallback(const QString &channel, const void *custom)
{
    m_notifier.RemoveChannelizedCallback(channel, custom);
}

// --- asking

TCustomRecord *TRv7QTXAccountModel::AccessibleUser(const QString &user) const
{
    if (!TUserProfile::IsInstalled())
        return nullptr;
    return TUserProfile::GetInstance()->GetAccessableUser().GetItem(user);
}

// Makes an empty group list for a user seen for the first time, so callers can add to the result
// without a check. The list stays owned by m_userGroups.
TOwnedElHashList<TGroupRecord> &TRv7QTXAccountModel::GroupsOf(const QString &user)
{
    if (TOwnedElHashList<TGroupRecord> *held = m_userGroups.GetItem(user))
        return *held;
    return *m_userGroups.Add(user, std::make_unique<TOwnedElHashList<TGroupRecord>>());
}

void TRv7QTXAccountModel::AskGroups(TCustomRecord &user)
{
    // Marked before the id is checked, so a user whose id is refused is logged once and not tried
    // again by the callers that test this flag.
    user.Flags |= GroupsRequested;
    // The id goes into a "|"-separated request line as it stands.
    if (!IsFeedKeySafe(user.Id)) {
        tolvLogMsg(QStringLiteral("Account groups of user [%1] not requested: the id cannot travel in a request")
                       .arg(user.Id),
                   tolvLogError);
        return;
    }
    if (m_its)
        m_its->SubscribeAccountGroup(user.Id);
}

bool TRv7QTXAccountModel::AskAccounts(TGroupRecord &group)
{
    // Set even when the id is then refused, so SubscribeGroups and LoadTimer pass over the group
    // from now on. Only a new group line for it in processAccountGroups resets the mark.
    group.Queried = true;
    if (!IsFeedKeySafe(group.GroupId)) {
        tolvLogMsg(QStringLiteral("Accounts of group [%1] of user [%2] not requested: the id cannot travel in a "
                                  "request")
                       .arg(group.GroupId, group.UserId),
                   tolvLogError);
        return false;
    }
    if (m_its)
        m_its->SubscribeGroupAccounts(group.GroupId, group.UserId);
    return true;
}

void TRv7QTXAccountModel::SubscribeAllGropus()
{
    if (!TUserProfile::IsInstalled())
        return;
    const TCustomRecordTable &users = TUserProfile::GetInstance()->GetAccessableUser();
    for (int i = 0; i < users.Count(); ++i) {
        TCustomRecord *user = users.GetByIndex(i);
        if (!(user->Flags & GroupsRequested))
            AskGroups(*user);
    }
}

// Listeners hear of every returned profile, but groups are asked only when the user is in the
// accessible list and has not been asked before.
void TRv7QTXAccountModel::AddNewUser(TUserProfile *profile)
{
    if (!profile)
        return;
    m_notifier.FireChannelizedEvent(NewUserChannel, profile);
    TCustomRecord *user = AccessibleUser(profile->UserId);
    if (user && !(user->Flags & GroupsRequested))
        AskGroups(*user);
}

void TRv7QTXAccountModel::SubscribeGroups(const QString &userId)
{
    TCustomRecord *user = AccessibleUser(userId);
    if (!user)
        return;
    // Remembered even when the groups were already requested: lines that arrive later for this
    // user then bypass the queue too. Only the presence of the entry is tested, its record is not
    // used.
    if (!m_requestedUsers.GetItem(userId))
        m_requestedUsers.AddItem(userId, user);
    if (!(user->Flags & GroupsRequested)) {
        // The groups then arriving are asked at once (processAccountGroups).
        AskGroups(*user);
        return;
    }
    TOwnedElHashList<TGroupRecord> *groups = m_userGroups.GetItem(userId);
    if (!groups)
        return;
    for (int i = 0; i < groups->Count(); ++i) {
        TGroupRecord *group = groups->GetByIndex(i);
        if (group->Queried)
            continue;
        // The queue is keyed by group id alone, so the entry under this id may belong to another
        // user. Comparing the record keeps that user's query in the queue.
        if (m_pending.GetItem(group->GroupId) == group)
            m_pending.DeleteItem(group->GroupId);
        AskAccounts(*group);
    }
    if (m_pending.Count() == 0)
        m_batchTimer.stop();
}

void TRv7QTXAccountModel::LoadTimer()
{
    int sent = 0;
    // Only requests count towards the batch; groups already queried or with a refused id are
    // removed without using up a place. With a batch of 10 and 24 valid groups waiting, three
    // ticks send 10, 10 and 4, and the third stops the timer.
    while (sent < m_batchGroupCount && m_pending.Count() > 0) {
        TGroupRecord *group = m_pending.GetByIndex(0);
        // Taken off first: the queue is keyed by group id, and asking may
        // not bring the same record back.
        m_pending.DeleteItem(group->GroupId);
        if (!group->Queried && AskAccounts(*group))
            ++sent;
    }
    m_lastBatchTime = m_clock();
    if (m_pending.Count() == 0)
        m_batchTimer.stop();
}

// --- what the trading server sends

void TRv7QTXAccountModel::processAccountGroups(QObject *, const QByteArray &line)
{
    TAttrObject attrs;
    try {
        // A line with a bad attribute id is logged and dropped here, so the exception does not
        // reach the client that delivered it.
        attrs.processCommand(line);
    } catch (const EInvalidAttrId &e) {
        tolvLogMsg(QStringLiteral("Account group line refused: %1").arg(QString::fromUtf8(e.what())), tolvLogError);
        return;
    }
    const QString groupId = attrs.getValue(0);
    const QString userId = attrs.getValue(13);
    const QString role = attrs.getValue(43);
    if (groupId.isEmpty()) {
        // Nothing could be asked of a group without an id.
        return;
    }

    TOwnedElHashList<TGroupRecord> &groups = GroupsOf(userId);
    auto made = std::make_unique<TGroupRecord>(groupId);
    made->UserId = userId;
    TGroupRecord *group = groups.Add(groupId, std::move(made));
    // A group listed again (a new image after a reconnect) is asked again:
    // the server forgot the earlier request with the connection.
    group->Queried = false;
    group->UserId = userId;

    // Each group line of the user overwrites the role, so the last one received stands.
    if (TUserProfile *profile = HeldProfile(userId))
        profile->RoleText = role;

    if (m_requestedUsers.GetItem(userId)) {
        // Taken out of the queue because it is asked right here. If that empties the queue, the
        // timer may still be running; its next tick finds nothing and stops it.
        if (m_pending.GetItem(groupId) == group)
            m_pending.DeleteItem(groupId);
        AskAccounts(*group);
        return;
    }
    m_pending.AddItem(groupId, group);
    if (m_pending.Count() > 0) {
        // Started before the direct LoadTimer call, which stops it again if the queue runs empty.
        // After five quiet seconds a first group is sent at once and the timer stops; a second one
        // 0.1 s later is under the three-second limit, so it restarts the timer and waits for its
        // tick.
        if (!m_batchTimer.isActive())
            m_batchTimer.start();
        if (m_clock() - m_lastBatchTime > kQuietDays)
            LoadTimer();
    }
}

void TRv7QTXAccountModel::processGroupAccounts(QObject *, const QByteArray &line)
{
    const TGroupAccountLine read = TGroupAccountLine::Parse(line);
    if (read.Topic.isEmpty() || read.AcctId.isEmpty())
        return;

    TOwnedElHashList<TGroupRecord> &groups = GroupsOf(read.UserId);
    // An account line may name a group that no group line has listed. It is recorded under the
    // user but not queued.
    if (!groups.Contains(read.Topic)) {
        auto made = std::make_unique<TGroupRecord>(read.Topic);
        made->UserId = read.UserId;
        groups.Add(read.Topic, std::move(made));
    }

    TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return;
    const QString name = read.DisplayName();
    TAccount *account = model->GetAccountInfo(read.AcctId);
    bool isNew = false;
    if (!account) {
        // Filled before the hand-over, since AddNewAccount takes ownership. The account is then
        // looked up again, and if the model does not hold it the line is dropped.
        auto made = std::make_unique<TAccount>();
        made->AcctId = read.AcctId;
        made->UserId = read.UserId;
        made->AcctName = read.Name;
        made->DisplayAcctName = name;
        made->AcctType = read.AcctType;
        model->AddNewAccount(std::move(made));
        account = model->GetAccountInfo(read.AcctId);
        if (!account)
            return;
        isNew = true;
    }
    // Known accounts are overwritten with the line's values, so a tag missing from a later line
    // resets its field: without tag 43 the type becomes 0. For a new account, GroupId and Value14
    // are first set here.
    account->AcctId = read.AcctId;
    account->UserId = read.UserId;
    account->AcctName = read.Name;
    account->DisplayAcctName = name;
    account->AcctType = read.AcctType;
    account->GroupId = read.Topic;
    account->Value14 = read.Field5;

    // Type 3 goes to the trading account, types 2 and 8 share the hedge account, where the later
    // line wins. Without a held profile nothing is noted.
    if (!read.UserId.isEmpty() && (read.AcctType == 2 || read.AcctType == 3 || read.AcctType == 8)) {
        if (TUserProfile *profile = HeldProfile(read.UserId)) {
            if (read.AcctType == 3)
                profile->MemberTradingAccount = read.AcctId;
            else
                profile->MemberHedgeAccount = read.AcctId;
        }
    }
    // Fired last, so listeners see the account with its group and Value14 filled in. Updates of
    // known accounts and new accounts of other types stay silent; a missing type reads as 0 and is
    // announced.
    if (isNew && read.AcctType == 0)
        m_notifier.FireChannelizedEvent(NewAccountChannel, account);
}
