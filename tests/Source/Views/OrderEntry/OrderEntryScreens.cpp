// The order entry window's market face, for a look by eye: an account, a
// symbol with its prices, a buy of 10 with the tolerance box on.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// The scheme's entry and price colours, as a deployment's profile gives them.
void SetScheme()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const char *values[][2] = {
        {"coEntryInactiveBground", "$00FFFFFF"}, {"coEntryActiveBground", "$00E0FFFF"},
        {"coBuyColorBground", "$00A00000"},      {"coBuyColorFground", "$00FFFFFF"},
        {"coSellColorBground", "$000000B0"},     {"coSellColorFground", "$00FFFFFF"},
        {"coFormInactive", "clBtnFace"},
    };
    for (const auto &[key, value] : values)
        config->StoreIniValue(scheme, QString::fromLatin1(key), QString::fromLatin1(value));
    TRv7ColorManager::GetInstance()->UpdateColor();
}

TEST(OrderEntryScreens, MarketFace)
{
    SetScheme();
    World world(cmAEMode);
    world.market.Item("HSIZ6", {{1, "20012"}, {2, "20014"}, {21, "HSI DEC26"}});
    auto frame = world.Open();
    frame->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) { view->resize(r.size()); });
    frame->SetOrderType("Market Order");
    Fill(*frame, "AC1", "HSIZ6", 10, 0);
    frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
    frame->ProcessActivateEvent(nullptr);
    frame->show();
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(frame->grab().save(dir + QStringLiteral("/order_entry_market.png")));
    frame->OnSizeRequest.Clear(&world);
}

} // namespace
