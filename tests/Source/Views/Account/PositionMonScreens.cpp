// Pictures of the position monitor, for a look by eye (suites named
// *Screens are no tests).
#include "tests/Source/Views/Account/PositionMonSite.h"

#include "tests/support/EventLoop.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Adds no set-up of its own: each test writes its settings and data first and calls Open() after
// them, because the account is printed as soon as it is set.
class PositionMonitorScreens : public positionmontest::PositionMonTest
{
protected:
    void Save(const QString &name)
    {
        frame->resize(880, 400);
        frame->show();
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(frame->grab().save(dir + "/" + name + ".png"));
    }
    void Demo()
    {
        // HKFE is split and SEHK is not, so the picture holds 700_N, HSIZ6_L, HSIZ6_S and
        // #SPECIAL_L, in the order of attribute 142 (1, 2, 3). The empty short side of #SPECIAL
        // gives no row.
        AddAccount("ACC1");
        App("NonNetOffMarket", "HKFE");
        Price("700", "20|SEHK|21|TENCENT|23|HKD|504|100|1|380.2|2|380.4|3|380.2|142|1|");
        Price("HSIZ6", "20|HKFE|21|HSI DEC6|23|HKD|504|50|1|20010|2|20020|3|20015|142|2|");
        Price("#SPECIAL", "20|HKFE|23|HKD|504|1|142|3|");
        AddPosition("ACC1", "700", {1000, 0, 2000, 0, 1000, 0, 375.5, 0});
        AddPosition("ACC1", "HSIZ6", {2, 1, 3, 1, 1, 0, 19950, 20100});
        AddPosition("ACC1", "#SPECIAL", {0, 0, 1, 0, 0, 0, 1, 0});
    }
};

} // namespace

TEST_F(PositionMonitorScreens, DefaultColumns)
{
    Demo();
    Open();
    Save("positionmon_default");
}

TEST_F(PositionMonitorScreens, QtxEdition)
{
    // Must be set before Open(). TearDown() puts it back to false.
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    App("FPVColumn", "Symbol,Name,L/S,Qty,Available_Qty,AVG_PRICE,Bid/Ask,P/L,Currency,Closing_Date");
    Demo();
    Open();
    Save("positionmon_qtx");
}
