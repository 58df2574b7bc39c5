/*
 * Gives each position window test a fresh account world and a vector of windows cloned from a
 * prototype. Open() clones, applies the parameters, shows the window and keeps it in the vector,
 * while Select() and Independent() write to singletons that outlive the test. Teardown therefore
 * runs in a fixed order: windows, selection, preference, world.
 */
#pragma once
// The position window over the position close world: windows cloned from
// one prototype, the selected account and "AcctIndependent" put back after
// each test.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TRV7PositionFrm.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "tests/Source/Views/PositionClose/PositionCloseWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace positionclosetest {

class PositionWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<World>();
        auto other = std::make_unique<TAccount>();
        other->AcctId = "ACC2";
        other->DisplayAcctName = "LEE";
        world->c.login.accounts.Accounts.Add("ACC2", std::move(other));
        Select("");
    }
    void TearDown() override
    {
        // Windows go while the world still exists, and before the selection is cleared, so that no
        // open window reacts to the change.
        windows.clear();
        Select("");
        Independent("N");
        world.reset();
    }
    static void Select(const QString &account) { TGlobalSelection::GetInstance()->setValue(10, account); }
    void Independent(const char *value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "AcctIndependent", QString::fromLatin1(value));
    }
    TRV7PositionFrm &Open(const QString &params = QString())
    {
        // The vector owns pointers, so a returned reference stays valid when later windows are
        // added and ends with clear() or pop_back().
        windows.emplace_back(static_cast<TRV7PositionFrm *>(prototype.Clone()));
        TRV7PositionFrm &w = *windows.back();
        if (!params.isEmpty())
            w.SetupParam({params});
        w.show();
        return w;
    }
    static bool Held(const char *account) { return TGlobalSelection::GetInstance()->IsInDataList(10, account); }

    std::unique_ptr<World> world;
    TRV7PositionFrm prototype;
    std::vector<std::unique_ptr<TRV7PositionFrm>> windows;
};

} // namespace positionclosetest
