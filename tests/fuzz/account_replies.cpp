// Fuzz target: the account replies and pushes as the account models get
// them from the trading server: the detail reply, the user-accounts rows,
// the bank-list rows, the cut-loss failure lines and the balance images (one
// line per input line, through the trading-server client). The first byte
// chooses the model: even the i-Mode one, odd the AE-Mode one (whose login
// may access bob and carol); bit 1 the system code page (double-byte 54936
// or the single-byte default), which decides how a bank row is cut.
// Checks: every account is filed under its own code and every bank under
// its own code; the shown name is always the stored name decoded; the user
// lists hold only accounts of the table; the AE model never keeps an
// account of a user it may not access; a line read as a balance line
// straight from its bytes stores what its attribute object stores.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "Source/WorkModes/TiAccountModel.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>
#include <memory>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

void Check(const TAccountModel &model, bool ae)
{
    for (int i = 0; i < model.Accounts.Count(); ++i) {
        const TAccount *a = model.Accounts.GetByIndex(i);
        FUZZ_CHECK(model.Accounts.GetItem(a->AcctId) == a);
        FUZZ_CHECK(a->DisplayAcctName == accountreplies::DecodeName(a->AcctName));
        for (int b = 0; b < a->BankList.Count(); ++b)
            FUZZ_CHECK(a->BankList.GetItem(a->BankList.GetByIndex(b)->BankID) == a->BankList.GetByIndex(b));
        if (ae)
            FUZZ_CHECK(TUserProfile::GetInstance()->isAccessableUser(a->UserId));
    }
    for (int u = 0; u < model.UserAccounts.Count(); ++u) {
        const TAccountModel::TAccountList *list = model.UserAccounts.GetByIndex(u);
        for (int i = 0; i < list->Count(); ++i)
            FUZZ_CHECK(model.Accounts.GetItem(list->GetByIndex(i)->AcctId) == list->GetByIndex(i));
    }
}

// Every amount and text a balance line may fill, for comparing two accounts.
QList<double> Amounts(const TAccount &a)
{
    return {a.Amount1,  a.Amount2,  a.Amount3,  a.Amount4,  a.Amount6,  a.Amount7,  a.Amount8,
            a.Amount9,  a.Amount10, a.Amount15, a.Amount16, a.Amount17, a.Amount18, a.Amount19,
            a.Amount21, a.Amount22, a.Amount23, a.Amount700};
}

void CheckBalanceLine(TAccountModel &model, const QByteArray &line)
{
    accountreplies::BalanceLine balance;
    if (!balance.Read(line))
        return;
    TAttrObject attrs;
    try {
        attrs.processCommand(line);
    } catch (const EInvalidAttrId &) {
        FUZZ_CHECK(false); // a line the bytes take has only plain ids
    }
    if (attrs.getValue(10).isEmpty())
        attrs.setValue(10, QStringLiteral("K1"));
    TAccount fromBytes, fromAttributes;
    balance.Apply(model, fromBytes, QStringLiteral("K1"));
    accountreplies::ApplyBalanceImage(model, attrs, fromAttributes);
    const QList<double> a = Amounts(fromBytes), b = Amounts(fromAttributes);
    for (qsizetype i = 0; i < a.size(); ++i)
        FUZZ_CHECK(a[i] == b[i] || (a[i] != a[i] && b[i] != b[i]));
    FUZZ_CHECK(fromBytes.Text3324 == fromAttributes.Text3324);
    FUZZ_CHECK(fromBytes.DeviceStatus == fromAttributes.DeviceStatus);
}

void Run(const QByteArray &input, bool ae)
{
    SetRv7ConnectionModeSource([ae] { return ae ? int(cmAEMode) : int(cmIMode); });
    orderITS its(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
    orderITS::SetInstance(&its);
    std::unique_ptr<TAccountModel> model;
    if (ae)
        model = std::make_unique<TAEAccountModel>(&its);
    else
        model = std::make_unique<TiAccountModel>(&its);
    TAccountModel::SetInstance(model.get());
    for (const QByteArray &line : input.split('\n')) {
        its.processITSMessage(nullptr, line);
        CheckBalanceLine(*model, line);
    }
    Check(*model, ae);
    TAccountModel::SetInstance(nullptr);
    model.reset();
    orderITS::SetInstance(nullptr);
    SetRv7ConnectionModeSource({});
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
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TUserProfile::GetInstance()->AddAccessableUser("bob");
        TUserProfile::GetInstance()->AddAccessableUser("carol");
        return true;
    }();
    (void)ready;
    const uint8_t choice = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage(choice & 2 ? 54936 : platform::CP_SINGLEBYTE);
    Run(fuzz::Bytes(data, size), choice & 1);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
