/*
 * Answers whose account is meant by combining the work mode, the user profile and the session.
 * OwnAccount feeds OwnAccountInfo, which in turn feeds the bank channel check. A missing profile,
 * session or account model gives an empty text, false or null, so callers need to test only the
 * answer.
 */
#include "Source/Views/Account/BankOwnAccount.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Links/TRv7BaseSessionModel.h"

namespace bankdesk {

namespace {

// Asks for the instance only once one is installed, so the callers have a single pointer to test.
const TUserProfile *Profile()
{
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
}

} // namespace

QString UserId()
{
    if (const TUserProfile *profile = Profile(); profile && !profile->UserId.isEmpty())
        return profile->UserId;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

bool Entitled(const QString &right)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(right);
}

QString OwnAccount()
{
    // Decided before the profile is fetched: without one, UserId still falls back to the session's
    // login.
    if (Rv7ConnectionMode() == cmIMode)
        return UserId();
    const TUserProfile *profile = Profile();
    if (!profile)
        return QString();
    return Entitled(QStringLiteral("ROLE.SENIORMEM")) ? profile->SecondAccount : profile->SelfAccount;
}

QString DefaultAccount()
{
    if (Rv7ConnectionMode() == cmIMode)
        return UserId();
    const TUserProfile *profile = Profile();
    return profile ? profile->UserRefValue : QString();
}

TAccount *OwnAccountInfo()
{
    TAccountModel *accounts = TAccountModel::GetInstance();
    const QString own = OwnAccount();
    return accounts && !own.isEmpty() ? accounts->GetAccountInfo(own) : nullptr;
}

bool OwnAccountHasBankChannel(const QString &channel)
{
    TAccount *account = OwnAccountInfo();
    if (!account)
        return false;
    const TOwnedElHashList<TBankInfo> &banks = account->GetBankList();
    // Stops at the first match; the comparison is case-sensitive.
    for (int i = 0; i < banks.Count(); ++i)
        if (banks.GetByIndex(i)->BankChannel == channel)
            return true;
    return false;
}

} // namespace bankdesk
