#include "JyxTestSupport.h"

#include "jyxComponent/jyxComponent.h"

#include <memory>

using namespace jyxtest;
using platform::RGB;

namespace {

class Palette : public PaletteTest
{};

TEST_F(Palette, HoldsTheTwentySevenColoursWithTheirInitialValues)
{
    EXPECT_EQ(TjyxColorManager::GetInstance(), palette);
    for (const PaletteField &f : PaletteFields())
        EXPECT_EQ(palette->*(f.field), f.initial) << f.name;
}

TEST_F(Palette, DispatchFiresTheColourChannelWithTheSender)
{
    int sender = 0;
    void *seen = nullptr;
    int calls = 0;
    palette->RegisterChannelizedCallback(
        "ecid_color_updated", [&](void *data, void *) { seen = data, ++calls; }, &calls);
    palette->DispatchColorUpdated(&sender);
    palette->RemoveChannelizedCallback(ECID_COLOR_UPDATED, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &sender);
}

TEST_F(Palette, ControlCreatedBeforeTheProgramFillsThePaletteShowsInitialValues)
{
    TjyxButton button;
    EXPECT_EQ(button.BorderColor(), 0u);
    EXPECT_EQ(button.MouseHoverColor(), 0x00279FE0u);
    EXPECT_EQ(button.Color(), platform::clBtnFace);
    EXPECT_EQ(button.FontColor(), 0u);
    TColorEdit edit;
    EXPECT_EQ(edit.BorderColor(), 0u);
    EXPECT_EQ(edit.FontColor(), 0u);
    TColorButton speed;
    EXPECT_EQ(speed.BGColor(), platform::clBtnFace);
    EXPECT_EQ(speed.MouseHoverColor(), 0x00279FE0u);
}

TEST_F(Palette, FieldsWrittenWithoutABroadcastReachOnlyNewControls)
{
    TjyxButton before;
    before.resize(40, 20);
    palette->BorderColor = RGB(1, 2, 3);
    palette->ButtonBackColor = RGB(200, 10, 10);
    EXPECT_EQ(before.BorderColor(), 0u);
    EXPECT_EQ(Pixel(before, 0, 10), 0u);

    TjyxButton after;
    after.resize(40, 20);
    EXPECT_EQ(after.BorderColor(), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(after, 0, 10), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(after, 20, 3), RGB(200, 10, 10));

    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(before.BorderColor(), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(before, 20, 3), RGB(200, 10, 10));
}

TEST_F(Palette, EveryControlTakesItsFieldsOnABroadcast)
{
    TjyxButton button;
    TColorEdit edit;
    TColorMemo memo;
    TColorCombobox combo;
    TColorButton speed;
    TColorCheckBox check;
    TColorRadioButton radio;
    TColorGroupBox group;

    palette->BorderColor = RGB(1, 1, 1);
    palette->HoverColor = RGB(2, 2, 2);
    palette->ButtonBackColor = RGB(3, 3, 3);
    palette->ButtonFontColor = RGB(4, 4, 4);
    palette->InputBackColor = RGB(5, 5, 5);
    palette->DataColor = RGB(6, 6, 6);
    palette->ArrowColor = RGB(7, 7, 7);
    palette->EmbeddedBtnBackColor = RGB(8, 8, 8);
    palette->CheckTickColor = RGB(9, 9, 9);
    palette->CheckBackColor = RGB(10, 10, 10);
    palette->LabelFontColor = RGB(11, 11, 11);
    palette->DispatchColorUpdated(nullptr);

    struct Case { const char *what; TColor actual, expected; } cases[] = {
        {"button border", button.BorderColor(), RGB(1, 1, 1)},
        {"button hover", button.MouseHoverColor(), RGB(2, 2, 2)},
        {"button face", button.Color(), RGB(3, 3, 3)},
        {"button font", button.FontColor(), RGB(4, 4, 4)},
        {"edit border", edit.BorderColor(), RGB(1, 1, 1)},
        {"edit back", edit.Color(), RGB(5, 5, 5)},
        {"edit font", edit.FontColor(), RGB(6, 6, 6)},
        {"memo border", memo.BorderColor(), RGB(1, 1, 1)},
        {"memo back", memo.Color(), RGB(5, 5, 5)},
        {"memo font", memo.FontColor(), RGB(6, 6, 6)},
        {"combo border", combo.BorderColor(), RGB(1, 1, 1)},
        {"combo arrow", combo.ArrowColor(), RGB(7, 7, 7)},
        {"combo button", combo.ButtonColor(), RGB(8, 8, 8)},
        {"combo back", combo.Color(), RGB(5, 5, 5)},
        {"combo font", combo.FontColor(), RGB(6, 6, 6)},
        {"speed back", speed.BGColor(), RGB(3, 3, 3)},
        {"speed hover", speed.MouseHoverColor(), RGB(2, 2, 2)},
        {"speed font", speed.FontColor(), RGB(4, 4, 4)},
        {"check border", check.BorderColor(), RGB(1, 1, 1)},
        {"check tick", check.TickColor(), RGB(9, 9, 9)},
        {"check box", check.BoxBackColor(), RGB(10, 10, 10)},
        {"check font", check.FontColor(), RGB(11, 11, 11)},
        {"check back (form's)", check.Color(), platform::clBtnFace},
        {"radio border", radio.BorderColor(), RGB(1, 1, 1)},
        {"radio dot", radio.TickColor(), RGB(9, 9, 9)},
        {"radio circle", radio.BoxBackColor(), RGB(10, 10, 10)},
        {"radio font", radio.FontColor(), RGB(11, 11, 11)},
        {"radio back (form's)", radio.Color(), platform::clBtnFace},
        {"group border", group.BorderColor(), RGB(1, 1, 1)},
        {"group font", group.FontColor(), RGB(11, 11, 11)},
        {"group back (form's)", group.Color(), platform::clBtnFace},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(Palette, ControlCreatedAfterABroadcastStartsInTheCurrentColours)
{
    palette->ButtonBackColor = RGB(20, 30, 40);
    palette->DispatchColorUpdated(nullptr);
    TjyxButton button;
    EXPECT_EQ(button.Color(), RGB(20, 30, 40));
}

TEST_F(Palette, ColourSetByCodeLastsUntilTheNextBroadcast)
{
    TjyxButton button;
    TColorCheckBox check;
    button.SetColor(RGB(0, 200, 0));
    check.SetTickColor(RGB(0, 0, 200));
    EXPECT_EQ(button.Color(), RGB(0, 200, 0));
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(button.Color(), platform::clBtnFace);
    EXPECT_EQ(check.TickColor(), 0u);
}

TEST_F(Palette, DestroyedControlIsNotReachedByLaterBroadcasts)
{
    auto button = std::make_unique<TjyxButton>();
    auto edit = std::make_unique<TColorEdit>();
    EXPECT_EQ(palette->ChannelCallbackCount(ECID_COLOR_UPDATED), 2);
    button.reset();
    EXPECT_EQ(palette->ChannelCallbackCount(ECID_COLOR_UPDATED), 1);
    palette->BorderColor = RGB(9, 9, 9);
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(edit->BorderColor(), RGB(9, 9, 9));
}

TEST_F(Palette, ControlDestroyedDuringABroadcastIsSkippedAndTheRestAreReached)
{
    // The first listener closes a form whose controls registered after it.
    auto form = std::make_unique<QWidget>();
    int killerCalls = 0;
    palette->RegisterChannelizedCallback(
        ECID_COLOR_UPDATED,
        [&](void *, void *) {
            ++killerCalls;
            form.reset();
        },
        &killerCalls);
    auto *doomed = new TjyxButton(form.get());
    auto *doomedCheck = new TColorCheckBox(form.get());
    (void)doomed, (void)doomedCheck;
    TColorEdit survivor;
    palette->BorderColor = RGB(7, 7, 7);
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(killerCalls, 1);
    EXPECT_EQ(survivor.BorderColor(), RGB(7, 7, 7));
    palette->RemoveChannelizedCallback(ECID_COLOR_UPDATED, &killerCalls);
    EXPECT_EQ(palette->ChannelCallbackCount(ECID_COLOR_UPDATED), 1);
}

TEST_F(Palette, ControlCreatedDuringABroadcastStartsInTheNewColours)
{
    std::unique_ptr<TjyxButton> late;
    palette->RegisterChannelizedCallback(
        ECID_COLOR_UPDATED,
        [&](void *, void *) {
            if (!late)
                late = std::make_unique<TjyxButton>();
        },
        &late);
    palette->ButtonBackColor = RGB(50, 60, 70);
    palette->DispatchColorUpdated(nullptr);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Color(), RGB(50, 60, 70));
    palette->RemoveChannelizedCallback(ECID_COLOR_UPDATED, &late);
}

} // namespace
