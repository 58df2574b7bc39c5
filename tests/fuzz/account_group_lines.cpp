// Fuzz target: the account-group lines of the trading server as the
// account-group model gets them from the trading-server client: group
// images ("GROUP_" topics) and group-account lines (group-id topics, tags
// 10, 13, 43, 21, 5), one per input line. The first byte chooses: bit 0 sends
// every line to the group-account handler instead of the client's dispatch,
// bit 1 the system code page (double-byte 54936 or the single-byte default),
// which decides how a line is cut, bit 2 asks the groups of bob by name
// first (his groups then go out at once instead of being queued).
// Checks: every account is filed under its own code, and one a group named
// is held in that group's user table; every queued group is held in its
// user's table and not yet asked; the queue always drains in ticks.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>
#include <memory>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

void Check(const TAccountModel &accounts, const TRv7QTXAccountModel &model)
{
    for (int i = 0; i < accounts.Accounts.Count(); ++i) {
        const TAccount *a = accounts.Accounts.GetByIndex(i);
        FUZZ_CHECK(accounts.Accounts.GetItem(a->AcctId) == a);
        // Other replies of the client may make accounts too; those a group
        // named are held in that group's user table.
        if (a->GroupId.isEmpty())
            continue;
        FUZZ_CHECK(!a->AcctId.isEmpty());
        const TOwnedElHashList<TGroupRecord> *groups = model.UserGroups().GetItem(a->UserId);
        FUZZ_CHECK(groups && groups->GetItem(a->GroupId) != nullptr);
    }
    const TElHashList<TGroupRecord> &pending = model.PendingGroups();
    for (int i = 0; i < pending.Count(); ++i) {
        const TGroupRecord *g = pending.GetByIndex(i);
        FUZZ_CHECK(!g->Queried && !g->GroupId.isEmpty());
        const TOwnedElHashList<TGroupRecord> *groups = model.UserGroups().GetItem(g->UserId);
        FUZZ_CHECK(groups && groups->GetItem(g->GroupId) == g);
    }
}

void Run(const QByteArray &input, uint8_t choice)
{
    orderITS its(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
    orderITS::SetInstance(&its);
    TAEAccountModel accounts(&its);
    TAccountModel::SetInstance(&accounts);
    TRv7QTXAccountModel model(&its, [] { return 46000.0; });
    if (choice & 4)
        model.SubscribeGroups(QStringLiteral("bob"));
    for (const QByteArray &line : input.split('\n')) {
        if (choice & 1)
            model.processGroupAccounts(nullptr, line);
        else
            its.processITSMessage(nullptr, line);
    }
    Check(accounts, model);
    // Whatever arrived, the queue drains in ticks.
    for (int tick = 0; tick < 200 && model.PendingGroups().Count() > 0; ++tick)
        model.LoadTimer();
    FUZZ_CHECK(model.PendingGroups().Count() == 0 && !model.BatchTimerActive());
    TAccountModel::SetInstance(nullptr);
    orderITS::SetInstance(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        fuzz::EnsureApp();
        tolvLogSetSink(&Quiet);
        TRv7ApplicationProfile::GetInstance();
        static TRv7TestingSessionModel session;
        session.LoginID = "alice";
        session.SessionID = "S-1";
        TRv7BaseSessionModel::SetInstance(&session);
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TUserProfile::GetInstance()->AddAccessableUser("bob");
        TUserProfile::GetInstance()->AddAccessableUser("carol");
        return true;
    }();
    (void)ready;
    const uint8_t choice = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage(choice & 2 ? 54936 : platform::CP_SINGLEBYTE);
    // Each input starts from users whose groups were not asked yet.
    const TCustomRecordTable &users = TUserProfile::GetInstance()->GetAccessableUser();
    for (int i = 0; i < users.Count(); ++i)
        users.GetByIndex(i)->Flags = 0;
    Run(fuzz::Bytes(data, size), choice);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
