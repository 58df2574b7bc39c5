#include "Source/Core/Accounts/TVedizErezozi.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"


namespace {
TVedizErezozi *g_profile = nullptr;

// The account's owner is the login itself or a user the login may access.
bool MayUse(const TAccount &account, const TUserProfile *profile)
{
    if (!profile)
        return true;
    return account.UserId == profile->UserId || profile->isAccessableUser(account.UserId);
}
} // namespace

TVedizErezozi::TVedizErezozi() : FileName(QStringLiteral("VedizErezozi.ini")) {}

TVedizErezozi::~TVedizErezozi()
{
    if (g_profile == this)
        g_profile = nullptr;
}

TVedizErezozi *TVedizErezozi::GetInstance()
{
    return g_profile;
}

void TVedizErezozi::SetInstance(TVedizErezozi *profile)
{
    g_profile = profile;
}

void setAccountAccessable(QString &account)
{
    const TUserProfile *profile = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
    const QString fallback = profile ? profile->DummyAccount : QString();
    TAccountModel *model = TAccountModel::GetInstance();
    if (!model) {
        account = fallback;
        return;
    }
    if (!account.isEmpty()) {
        const TAccount *known = model->GetAccountInfo(account);
        if (!known || !MayUse(*known, profile))
            account = fallback;
    }
    if (!account.isEmpty())
        return;
    // Only an account the login may trade on is offered in place of none:
    // the first of the model's list may belong to a user it may not access.
    for (int i = 0; i < model->Accounts.Count(); ++i) {
        const TAccount *candidate = model->Accounts.GetByIndex(i);
        if (candidate && MayUse(*candidate, profile)) {
            account = candidate->AcctId;
            return;
        }
    }
}

bool strToBool(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}
