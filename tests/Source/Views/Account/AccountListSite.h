/*
 * Builds the global state an account list reads, opens the list on it and takes everything down
 * again. ListSite holds the settings, the login and both models, and installs the models as the
 * global instances. Accounts may be added before or after Open, but Page needs an opened frame.
 */
#pragma once
// The account list over an AE-Mode account model without a server: the
// login alice may access the users given; their profiles are loaded; the
// account-group model is installed (it asks nothing without a client).
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"

#include <QStringList>

#include <memory>

namespace accountlisttest {

struct Settings {
    Settings(const char *showAll, const char *newCategoryStyle = "")
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ACCOUNTSHOWALL", showAll);
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", newCategoryStyle);
    }
    // Writes empty values rather than the earlier ones, so an inner Settings that ends also clears
    // what an outer one stored.
    ~Settings()
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ACCOUNTSHOWALL", "");
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", "");
    }
};

struct Login {
    explicit Login(const QStringList &users = {"bob", "carol"})
    {
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        for (const QString &user : users) {
            // The access goes to the current profile, alice, so she must be installed before this
            // loop.
            TUserProfile::GetInstance()->AddAccessableUser(user);
            TiUserProfileList::GetInstance()->GetUserProfile(user)->FullName = user.toUpper() + " NAME";
        }
    }
    ~Login()
    {
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

struct ListSite {
    // Members are built in this order and destroyed in reverse, so the settings and the login
    // outlast the models and the frame.
    Settings settings;
    Login login;
    TAEAccountModel accounts;
    TRv7QTXAccountModel groups{nullptr};
    std::unique_ptr<TRv7AccountListViewFrm> frame;

    explicit ListSite(const char *showAll = "Y", const QStringList &users = {"bob", "carol"})
        : settings(showAll)
        , login(users)
    {
        TAccountModel::SetInstance(&accounts);
        TRv7QTXAccountModel::SetInstance(&groups);
    }
    ~ListSite()
    {
        // The frame goes first, while both models are still installed; the global pointers are
        // then cleared before the models they point to are destroyed as members.
        frame.reset();
        TRv7QTXAccountModel::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
    // The model takes ownership, so the returned pointer is looked up again by id and must not be
    // deleted. Type 0 is a normal account; the tests use 2 and 3 for special ones. Without a name,
    // "B1" becomes "NAME B1".
    TAccount *Add(const QString &id, const QString &user, int type = 0, const QString &name = QString())
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = user;
        a->AcctType = type;
        a->DisplayAcctName = name.isEmpty() ? "NAME " + id : name;
        accounts.AddNewAccount(std::move(a));
        return accounts.GetAccountInfo(id);
    }
    // Opened as every host opens it.
    TRv7AccountListViewFrm &Open()
    {
        // On a second call the new frame is constructed before the old one is destroyed, and
        // earlier references to the old frame then dangle.
        frame = std::make_unique<TRv7AccountListViewFrm>();
        frame->InitialUI();
        frame->RegisterCallback();
        frame->updateColor();
        frame->updateFont();
        frame->initializeFrame();
        return *frame;
    }
    // The account ids of the shown page, in row order.
    QStringList Page() const
    {
        QStringList ids;
        for (TAccount *a : frame->PageAccounts().Items())
            ids << a->AcctId;
        return ids;
    }
};

} // namespace accountlisttest
