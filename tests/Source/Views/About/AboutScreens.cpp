// Pictures of the about box, with the program's own texts and with a
// broker's branding (suites named *Screens are no tests).
#include "tests/Source/Views/About/AboutSite.h"
#include "tests/support/EventLoop.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

void Save(QWidget &box, const QString &name)
{
    box.resize(408, 215);
    box.show();
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(box.grab().save(dir + "/" + name + ".png"));
}

} // namespace

TEST(AboutScreens, OwnAndBranded)
{
    {
        abouttest::AboutSite site(false);
        auto box = site.Open();
        Save(*box, QStringLiteral("about_own"));
    }
    {
        abouttest::AboutSite site(true);
        auto box = site.Open();
        Save(*box, QStringLiteral("about_branded"));
    }
}
