#pragma once
// The cut-loss monitor's world: the AE-Mode account model over the
// simulated trading server with its test accounts (bob's B1, a normal
// account, and B2, bob's member trading account; carol's C1), bob and
// carol known as members with names, and a monitor opened from its
// prototype as the registry opens it.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TRv7CutLossFrm.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace cutlosstest {

using testsupport::WaitUntil;
using namespace workmodetest;

struct CutLossSite {
    Site site;
    std::unique_ptr<TAEAccountModel> model;
    TRv7CutLossFrm prototype;
    std::unique_ptr<TFrameRv7Base> view;

    CutLossSite()
    {
        SetWorkMode(cmAEMode);
        UseTestAccounts(site);
        for (const auto &[user, name] : {std::pair{"bob", "BOB SECURITIES"}, std::pair{"carol", "CAROL FUTURES"}}) {
            TiUserProfile *member = TiUserProfile::Create(user, QString());
            member->MemberId = user;
            member->FullName = name;
        }
        model = std::make_unique<TAEAccountModel>(&site.its);
        TAccountModel::SetInstance(model.get());
    }
    ~CutLossSite()
    {
        view.reset();
        TAccountModel::SetInstance(nullptr);
        model.reset();
    }
    bool Load()
    {
        if (!site.Start())
            return false;
        model->EnumAccountByUserNMember(false, 0, 0, nullptr);
        const bool loaded = WaitUntil([&] { return model->Accounts.Count() == 4; });
        if (!loaded)
            ADD_FAILURE() << site.server.Transcript().toStdString();
        view.reset(prototype.Clone());
        return loaded;
    }
    TRv7CutLossFrm &Monitor() { return *static_cast<TRv7CutLossFrm *>(view.get()); }
    // Types the member text and presses "OK".
    void Ok(const QString &member)
    {
        Monitor().MemberEdit()->setText(member);
        Monitor().OkButton()->click();
    }
    // A failure message of bob's feed for an account.
    bool Push(const QByteArray &pairs) { return site.sim.Push("cutlossfail_bob", pairs); }
    // Waits until the account's state in the model is the one given.
    bool WaitState(const char *account, int state)
    {
        return WaitUntil([&] {
            const TAccount *a = model->GetAccountInfo(QString::fromLatin1(account));
            return a && a->CutLossState() == state;
        });
    }
};

} // namespace cutlosstest
