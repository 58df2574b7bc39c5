#pragma once
// Shared by the colour control tests: the palette restored after every test,
// and pixels read back from a widget's own rendering.
#include "jyxComponent/TjyxColorManager.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

namespace jyxtest {

using platform::TColor;

struct PaletteField
{
    const char *name;
    TColor TjyxColorManager::*field;
    TColor initial;
};

// The 27 fields in declaration order with their initial values.
inline const std::array<PaletteField, 27> &PaletteFields()
{
    using M = TjyxColorManager;
    static const std::array<PaletteField, 27> fields = {{
        {"BackColor", &M::BackColor, 0},
        {"TitleFontColor", &M::TitleFontColor, 0},
        {"TitleBackColor", &M::TitleBackColor, 0},
        {"DataColor", &M::DataColor, 0},
        {"IDataColor", &M::IDataColor, 0},
        {"ButtonBackColor", &M::ButtonBackColor, 0xFF00000F},
        {"ButtonFontColor", &M::ButtonFontColor, 0},
        {"LabelFontColor", &M::LabelFontColor, 0},
        {"GridBackColor", &M::GridBackColor, 0},
        {"NormalInputBackColor", &M::NormalInputBackColor, 0},
        {"EntryInactiveBground", &M::EntryInactiveBground, 0},
        {"BorderColor", &M::BorderColor, 0},
        {"ArrowColor", &M::ArrowColor, 0},
        {"VertLineColor", &M::VertLineColor, 0},
        {"HorzLineColor", &M::HorzLineColor, 0},
        {"ActiveTabColor", &M::ActiveTabColor, 0},
        {"TabColor", &M::TabColor, 0},
        {"CheckTickColor", &M::CheckTickColor, 0},
        {"CheckBackColor", &M::CheckBackColor, 0},
        {"ActiveCaptionFontColor", &M::ActiveCaptionFontColor, 0},
        {"InactiveCaptionFontColor", &M::InactiveCaptionFontColor, 0},
        {"EmbeddedBtnBackColor", &M::EmbeddedBtnBackColor, 0},
        {"EmbeddedBtnFontColor", &M::EmbeddedBtnFontColor, 0},
        {"EntryActiveBground", &M::EntryActiveBground, 0},
        {"InputBackColor", &M::InputBackColor, 0},
        {"StatusBarColor", &M::StatusBarColor, 0},
        {"HoverColor", &M::HoverColor, 0x00279FE0},
    }};
    return fields;
}

// Puts the palette back to its initial values when the test ends, and
// checks that no control stayed registered.
class PaletteTest : public ::testing::Test
{
protected:
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        Reset();
        EXPECT_EQ(palette->ChannelCallbackCount(ECID_COLOR_UPDATED), 0) << "a control stayed registered";
    }
    void Reset()
    {
        for (const PaletteField &f : PaletteFields())
            palette->*(f.field) = f.initial;
    }
};

inline QImage Render(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour value of a pixel in the stored form, for readable failures.
inline TColor Pixel(const QImage &img, int x, int y)
{
    return platform::FromQColor(img.pixelColor(x, y));
}

inline TColor Pixel(QWidget &w, int x, int y)
{
    return Pixel(Render(w), x, y);
}

inline int CountPixels(const QImage &img, const QRect &area, TColor color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Pixel(img, x, y) == color)
                ++n;
    return n;
}

} // namespace jyxtest
