#pragma once
// The position close tests' world: the order tests' session of "alice" and
// price feed, account ACC1 with a future (HSIZ6, long 5), a second future
// (MHIZ6, short 4) and a stock (00005, long 100), the order action control
// installed, every box recorded and answered from a queue, and what the
// registry was asked to open.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/TRv7MainControl.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"

#include <QStringList>

namespace positionclosetest {

using namespace placingtest;

struct Opened {
    QString name;
    QStringList params;
};

struct World {
    Market market;
    ScopedPreferences preferences{QuietPreferences()};
    actiontest::Control c{cmIMode};
    Boxes boxes{c.control};
    Positions positions{"ACC1", {{"HSIZ6", 5}, {"MHIZ6", -4}, {"00005", 100}}};
    QList<Opened> opened;
    TAccount *account = nullptr;

    World()
    {
        market.Standard();
        market.Item("MHIZ6", {{1, "19990"}, {2, "19995"}, {3, "19992"}, {20, "HKFE"}, {22, "2"}});
        auto acc = std::make_unique<TAccount>();
        acc->AcctId = "ACC1";
        acc->UserId = "bob";
        acc->DisplayAcctName = "CHAN";
        acc->Text24 = "A";
        account = acc.get();
        c.login.accounts.Accounts.Add("ACC1", std::move(acc));
        TOrderActionControl::SetInstance(&c.control);
        TRv7ApplicationProfile::GetInstance()->CustomView = true;
        TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
            this, [this](QObject *, const QString &name, const QStringList &params) { opened << Opened{name, params}; });
    }
    ~World()
    {
        TRv7MainControl::GetInstance()->OnExecuteFunction.Clear(this);
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        TOrderActionControl::SetInstance(nullptr);
    }
    World(const World &) = delete;
    World &operator=(const World &) = delete;
};

} // namespace positionclosetest
