// The colour-scheme manager: the scheme named by "Preference" "Color" fills
// the control packages' palette, and the palette's registered controls hear
// of it.
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/Rv7EntryColours.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "jyxComponent/TjyxColorManager.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <gtest/gtest.h>

namespace {
// Registered while statics are initialised, so the configuration is set up before the first test
// runs. Googletest takes ownership of the environment, which is why nothing deletes it. The tests
// below share this one configuration, so a test that changes a key has to put it back.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nColor=TestScheme\n"
    "[TestScheme]\nBackColor=$00112233\nButtonBackColor=$00000010\nButtonFontColor=$00000020\n"
    "coEntryInactiveBground=$00000030\ncoStatusBarColor=$00000040\ncoEmbeddedBtnFontColor=$00000050\n"));
}

TEST(ColorManager, SchemeFillsThePaletteAndBroadcasts)
{
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // A value no scheme key sets here; it must come through the update unchanged, as checked at
    // the end.
    palette->HoverColor = 0x123;
    int heard = 0;
    void *sender = nullptr;
    int token = 0;
    // The address of token names the listener. The same address removes it below, before the
    // locals the callback writes to are gone.
    palette->Listen(TjyxColorManager::ColorUpdated(), &token, [&](const TjyxColorUpdate &update) {
        ++heard;
        sender = update.Sender;
    });
    TRv7ColorManager::GetInstance()->UpdateColor();
    palette->Remove(TjyxColorManager::ColorUpdated(), &token);

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(sender, TRv7ColorManager::GetInstance());
    EXPECT_EQ(palette->BackColor, platform::TColor(0x00112233));
    EXPECT_EQ(palette->EntryInactiveBground, platform::TColor(0x30));
    // One key, coEntryInactiveBground, fills both this colour and the one above.
    EXPECT_EQ(palette->InputBackColor, platform::TColor(0x30));
    EXPECT_EQ(palette->StatusBarColor, platform::TColor(0x40));
    // Embedded buttons: their own key, else the button colours.
    EXPECT_EQ(palette->EmbeddedBtnBackColor, platform::TColor(0x10));
    EXPECT_EQ(palette->EmbeddedBtnFontColor, platform::TColor(0x50));
    EXPECT_EQ(palette->HoverColor, platform::TColor(0x123));
}

TEST(ColorManager, KeysTheSchemeLacksReadTheirDefaultsOrBlack)
{
    // Fills the palette anew, so the checks do not rest on what an earlier test left in it.
    TRv7ColorManager::GetInstance()->InitializeColor();
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // Defaults differ by key: some are system colours such as this one, others fixed values such
    // as the border colour below.
    EXPECT_EQ(palette->TitleBackColor, platform::clBtnFace);
    EXPECT_EQ(palette->GridBackColor, platform::clWindow);
    EXPECT_EQ(palette->BorderColor, platform::TColor(0x00FBCEB6));
    EXPECT_EQ(palette->ArrowColor, platform::TColor(0x0085614D));
    EXPECT_EQ(palette->CheckTickColor, platform::TColor(0x0010B420));
    // No entry colour in the scheme: the field keeps the window colour, so
    // its black text stays readable.
    EXPECT_EQ(palette->EntryActiveBground, platform::clWindow);
}

// An entry colour the scheme lacks comes from the installation's
// "DefaultColor" section, else the window colour; the scheme's own wins.
TEST(ColorManager, EntryColoursTheSchemeLacksAreNeverBlack)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    TKeyStringList *scheme = config->GetSections(QStringLiteral("TestScheme"));
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // An emptied key counts as one the scheme lacks. The list is the configuration's own, so the
    // change reaches the next InitializeColor.
    scheme->SetValues(QStringLiteral("coEntryInactiveBground"), QString());
    TRv7ColorManager::GetInstance()->InitializeColor();
    EXPECT_EQ(palette->EntryInactiveBground, platform::clWindow);
    EXPECT_EQ(palette->InputBackColor, platform::clWindow);
    // The function that looks up a single entry background must fall back the same way as the
    // palette.
    EXPECT_EQ(Rv7EntryBackground(QStringLiteral("TestScheme"), QStringLiteral("coEntryInactiveBground")),
              platform::clWindow);

    // The scheme has no coEntryActiveBground, so this section is asked next and its value comes
    // before the window colour.
    config->StoreIniValue(QStringLiteral("DefaultColor"), QStringLiteral("coEntryActiveBground"), QStringLiteral("$00E0FFFF"));
    TRv7ColorManager::GetInstance()->InitializeColor();
    EXPECT_EQ(palette->EntryActiveBground, platform::TColor(0x00E0FFFF));
    config->StoreIniValue(QStringLiteral("DefaultColor"), QStringLiteral("coEntryActiveBground"), QString());

    // Puts back the value the configuration started with, and shows that the scheme's own colour
    // is taken again.
    scheme->SetValues(QStringLiteral("coEntryInactiveBground"), QStringLiteral("$00000030"));
    TRv7ColorManager::GetInstance()->InitializeColor();
    EXPECT_EQ(palette->EntryInactiveBground, platform::TColor(0x30));
}

TEST(ColorManager, AnEmptyEmbeddedButtonKeyTakesTheButtonColours)
{
    TKeyStringList *scheme = TUserConfigMgr::GetInstance()->GetSections(QStringLiteral("TestScheme"));
    scheme->SetValues(QStringLiteral("coEmbeddedBtnBackColor"), QString());
    scheme->SetValues(QStringLiteral("coEmbeddedBtnFontColor"), QString());
    TRv7ColorManager::GetInstance()->InitializeColor();
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // Each embedded colour falls back to its own counterpart: the background to the button
    // background 0x10, the font to the button font 0x20.
    EXPECT_EQ(palette->EmbeddedBtnBackColor, platform::TColor(0x10));
    EXPECT_EQ(palette->EmbeddedBtnFontColor, platform::TColor(0x20));
    // Only the font key had a value in the scheme at the start, so only that one needs putting
    // back.
    scheme->SetValues(QStringLiteral("coEmbeddedBtnFontColor"), QStringLiteral("$00000050"));
}

TEST(ColorManager, UpdatingTwiceBroadcastsTwiceWithTheSameValues)
{
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    int heard = 0;
    int token = 0;
    palette->Listen(TjyxColorManager::ColorUpdated(), &token, [&](const TjyxColorUpdate &) { ++heard; });
    TRv7ColorManager::GetInstance()->UpdateColor();
    // Kept from the first update, so that the second is compared with it and not with fixed
    // numbers; values that drifted from one update to the next would show here.
    const platform::TColor back = palette->BackColor, status = palette->StatusBarColor;
    TRv7ColorManager::GetInstance()->UpdateColor();
    palette->Remove(TjyxColorManager::ColorUpdated(), &token);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(palette->BackColor, back);
    EXPECT_EQ(palette->StatusBarColor, status);
}
