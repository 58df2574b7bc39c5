#pragma once
// The account-group model over the simulated trading server in AE-Mode: the
// login alice may access bob and carol; bob's profile is loaded. The model
// runs on a clock the test moves (days).
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace accountgrouptest {

struct GroupSite : workmodetest::Site {
    TAEAccountModel accounts{&its};
    double now = 46000.0; // days
    std::unique_ptr<TRv7QTXAccountModel> model;

    explicit GroupSite(const QByteArray &batchSetting = QByteArray())
    {
        workmodetest::SetWorkMode(cmAEMode);
        TAccountModel::SetInstance(&accounts);
        workmodetest::UseTestAccounts(*this);
        sim.Groups = brokersim::SimAccountGroupBook::Tests();
        TiUserProfileList::GetInstance()->AddUserProfile(std::make_unique<TiUserProfile>("bob", QString()));
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "BatchGroupCount", QString::fromLatin1(batchSetting));
    }
    ~GroupSite()
    {
        model.reset();
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "BatchGroupCount", QString());
        TAccountModel::SetInstance(nullptr);
        workmodetest::SetWorkMode(cmIMode);
    }
    // The model, made as the AE-Mode start makes it (after the verify).
    TRv7QTXAccountModel &Build()
    {
        model = std::make_unique<TRv7QTXAccountModel>(&its, [this] { return now; });
        // The test ticks by hand: a tick of its own would race the counts.
        model->BatchTimer().setInterval(24 * 3600 * 1000);
        return *model;
    }
    void Seconds(double s) { now += s / 86400.0; }
    // Lines the server received starting with the prefix.
    int Count(const QByteArray &prefix) const { return int(workmodetest::SentLines(*this, prefix).size()); }
    // Waits until the server holds n such lines, then a little more, so
    // that a line too many would show.
    bool Settle(const QByteArray &prefix, int n)
    {
        const bool reached = testsupport::WaitUntil([&] { return Count(prefix) >= n; });
        testsupport::Pump(100);
        return reached && Count(prefix) == n;
    }
};

} // namespace accountgrouptest
