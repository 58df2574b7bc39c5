#include "platform/Colors.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ColorsTest, RgbValuesAreStoredAsBlueGreenRed)
{
    EXPECT_EQ(RGB(0xE0, 0x9F, 0x27), 0x00279FE0u);
    const QColor c = ToQColor(0x00279FE0);
    EXPECT_EQ(c, QColor(0xE0, 0x9F, 0x27));
    EXPECT_EQ(FromQColor(QColor(0xE0, 0x9F, 0x27)), 0x00279FE0u);
    EXPECT_EQ(FromQColor(QColor(1, 2, 3, 10)), RGB(1, 2, 3)); // alpha dropped
}

TEST(ColorsTest, SystemColoursComeFromTheGivenPalette)
{
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    pal.setColor(QPalette::Active, QPalette::Base, QColor(40, 50, 60));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(70, 80, 90));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 1, 1));
    struct Case { TColor color; QColor expected; } cases[] = {
        {clBtnFace, QColor(10, 20, 30)},
        {clWindow, QColor(40, 50, 60)},
        {clWindowText, QColor(70, 80, 90)},
        {clGrayText, QColor(1, 1, 1)},
        {SystemColor(99), QColor(Qt::black)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToQColor(c.color, pal), c.expected) << std::hex << c.color;
    EXPECT_TRUE(IsSystemColor(0xFF00000F));
    EXPECT_FALSE(IsSystemColor(0x00FFFFFF));
}

TEST(ColorsTest, NoneIsTransparentAndTextIsDollarHex)
{
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    EXPECT_EQ(ColorToText(0x00279FE0), "$00279fe0");
    EXPECT_EQ(ColorToText(clBtnFace), "$ff00000f");
}

TEST(ColorsTest, NamesAndNumbersOfSettings)
{
    struct Case { const char *text; bool ok; TColor color; } cases[] = {
        {"clRed", true, clRed}, {" clbtnface ", true, clBtnFace}, {"clMoneyGreen", true, 0xC0DCC0},
        {"$00800000", true, clNavy}, {"0x0000FF", true, clRed}, {"255", true, 255}, {"$FF000005", true, clWindow},
        {"-1", true, 0xFFFFFFFFu}, {"", false, 0}, {"red", false, 0}, {"$1FFFFFFFF", false, 0}, {"12a", false, 0},
    };
    for (const Case &c : cases) {
        TColor color = 12345;
        EXPECT_EQ(TryStringToColor(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color, c.ok ? c.color : 12345u) << c.text;
    }
    EXPECT_EQ(ColorToString(clRed), "clRed");
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(0x00279FE0), "$00279FE0");
}
