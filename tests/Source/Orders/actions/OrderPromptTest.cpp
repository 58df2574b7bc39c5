// The confirmation prompts of the order action control as the dialog seam
// sees them: the information box, the kinds' colours and captions, the
// focus, the password row by work mode, the i-Mode prompts with and without
// the trading password, the box's remembered position and the confirmation
// preferences.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/tolvWarningBox.h"
#include "tests/Source/Orders/actions/ActionWorld.h"

#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// Writes one preference into the shared configuration. The value outlives the test that stored it,
// so tests that depend on a default put it back when they finish.
void Store(const char *key, const QString &value)
{
    // The trading-password switch is the installation's: the test puts it in memory.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (TUserConfigMgr::IsDeploymentOnly(QStringLiteral("Preference"), QString::fromLatin1(key)))
        config->GetSections(QStringLiteral("Preference"))->SetValues(QString::fromLatin1(key), value);
    else
        config->StoreIniValue(QStringLiteral("Preference"), QString::fromLatin1(key), value);
}

// Asks through the control's own handler, as its actions do. The -1 stands for a call that gave no
// answer and matches none of the results expected below.
int Ask(TOrderActionControl &control, int kind, int buttons = platform::mbYes | platform::mbNo, bool password = false)
{
    return control.OnOrderMsgDlg.Call(QStringLiteral("Cancel this order?"), platform::MsgDlgType::Confirmation, buttons,
                                      kind, password)
        .value_or(-1);
}

TEST(OrderPrompts, AnInformationBoxAlwaysReportsOk)
{
    Control c(cmDBMode);
    RecordingSeam seam;
    QList<platform::MessageRequest> shown;
    // The responder answers Cancel on purpose: with only an OK button the prompt has to report OK
    // whatever the box returned.
    platform::ScopedMessageResponder boxes([&](platform::MessageRequest &r) {
        shown << r;
        return int(platform::mrCancel);
    });
    EXPECT_EQ(Ask(c.control, 2, platform::mbOK), platform::mrOk);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "Cancel this order?");
    // The kind travels as the help context of the plain message box.
    EXPECT_EQ(shown[0].helpContext, 2);
    // An information box bypasses the warning box, so the seam must have seen nothing.
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST(OrderPrompts, EachKindHasItsRowColourAndCaption)
{
    struct Case {
        int kind;
        bool hasColor;
        platform::TColor color;
        const char *caption;
    };
    // Kinds 1 and 3 share the buy row colour and kinds 2 and 4 the sell row colour, both taken
    // from the configured scheme. Kind 7 gets white without a caption, and kind 0 has no colour at
    // all.
    const Case cases[] = {
        {0, false, 0, ""},
        {1, true, 0x00FFE0C0, "BUY"},
        {2, true, 0x00C0C0FF, "SELL"},
        {3, true, 0x00FFE0C0, "DEPOSIT"},
        {4, true, 0x00C0C0FF, "WITHDRAW"},
        {7, true, 0x00FFFFFF, ""},
    };
    for (const Case &k : cases) {
        Control c(cmDBMode);
        RecordingSeam seam;
        // An answer other than OK shows that the prompt passes the seam's reply through unchanged.
        seam.answer = platform::mrCancel;
        EXPECT_EQ(Ask(c.control, k.kind), platform::mrCancel);
        ASSERT_EQ(seam.boxes.size(), 1) << k.kind;
        const TWarningBoxRequest &box = seam.boxes[0];
        EXPECT_EQ(box.caption, "Confirm?");
        EXPECT_EQ(box.text, "Cancel this order?");
        EXPECT_EQ(box.hasColor, k.hasColor) << k.kind;
        // Without a colour the value in the request has no meaning, so it is compared only when
        // the flag is set.
        if (k.hasColor) {
            EXPECT_EQ(box.color, k.color) << k.kind;
        }
        EXPECT_EQ(box.extraText, QString::fromLatin1(k.caption)) << k.kind;
        // The mode names the button that gets the focus; OK is the normal case outside i-Mode.
        EXPECT_EQ(box.mode, platform::mrOk);
        EXPECT_FALSE(box.passwordRow);
    }
}

TEST(OrderPrompts, TradeWarningDefaultNoFocusesCancel)
{
    Control c(cmAEMode, {{"TRADEWARNINGDefaultNo", "Y"}});
    RecordingSeam seam;
    Ask(c.control, 1);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].mode, platform::mrCancel);
}

// All three conditions must hold: the setting is Y, the mode is not DB-Mode and the caller asks
// for the password. Each further row takes one of them away and loses the password row.
TEST(OrderPrompts, ThePasswordRowNeedsTheSettingAndANetworkMode)
{
    struct Case {
        int mode;
        const char *enable;
        bool ask;
        bool row;
    };
    const Case cases[] = {
        {cmAEMode, "Y", true, true},  {cmAEMode, "Y", false, false}, {cmAEMode, "N", true, false},
        {cmDBMode, "Y", true, false}, {cmAEMode, "", true, false},
    };
    for (const Case &k : cases) {
        // The setting goes into the shared configuration, not into the control's reader, and is
        // cleared after the loop.
        Store("EnableTradingPwd", QString::fromLatin1(k.enable));
        Control c(k.mode);
        RecordingSeam seam;
        Ask(c.control, 0, platform::mbYes | platform::mbNo, k.ask);
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes[0].passwordRow, k.row) << k.mode << k.enable << k.ask;
    }
    Store("EnableTradingPwd", QString());
}

TEST(OrderPrompts, IModePromptsWithAndWithoutTheTradingPassword)
{
    Store("EnableTradingPwd", QStringLiteral("Y"));
    {
        // The switch is now set in both places, the shared configuration and the reader the
        // control is made with.
        Control c(cmIMode, {{"EnableTradingPwd", "Y"}});
        RecordingSeam seam;
        EXPECT_TRUE(c.control.HasTradingPasswordDialog());
        EXPECT_EQ(Ask(c.control, 1, platform::mbYes | platform::mbNo, true), platform::mrOk);
        ASSERT_EQ(seam.boxes.size(), 1);
        // The trading-password prompt looks different from the ordinary one: no caption, the focus
        // on Yes and no colour, even though kind 1 has one in DB-Mode.
        EXPECT_EQ(seam.boxes[0].caption, "");
        EXPECT_EQ(seam.boxes[0].mode, platform::mrYes);
        EXPECT_TRUE(seam.boxes[0].passwordRow);
        EXPECT_FALSE(seam.boxes[0].hasColor);
        // The reset prompt asks in the trading-password mode, without the row.
        EXPECT_EQ(c.control.OnResetMsgDlg.Call("Reset?", platform::MsgDlgType::Confirmation, 0, 0, true), platform::mrOk);
        ASSERT_EQ(seam.boxes.size(), 2);
        // The last argument asked for the password, yet the reset prompt leaves the row out.
        EXPECT_FALSE(seam.boxes[1].passwordRow);
    }
    Store("EnableTradingPwd", QString());
    {
        Control c(cmIMode);
        RecordingSeam seam;
        EXPECT_FALSE(c.control.HasTradingPasswordDialog());
        Ask(c.control, 1);
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes[0].caption, "Confirm?");
        // Without the trading password the i-Mode prompt puts the focus on Cancel, so a hasty
        // Enter does not confirm.
        EXPECT_EQ(seam.boxes[0].mode, platform::mrCancel);
        // Without the trading password a reset goes on without a box.
        EXPECT_EQ(c.control.OnResetMsgDlg.Call("Reset?", platform::MsgDlgType::Confirmation, 0, 0, false),
                  platform::mrOk);
        // The reset was answered OK without a box; the one counted here is from the order prompt
        // above.
        EXPECT_EQ(seam.boxes.size(), 1);
    }
    for (int mode : {cmDBMode, cmAEMode}) {
        Control c(mode);
        // Only i-Mode binds a reset prompt, so code for the other modes has to expect an
        // unassigned handler.
        EXPECT_FALSE(c.control.OnResetMsgDlg.Assigned()) << mode;
        EXPECT_TRUE(c.control.OnOrderMsgDlg.Assigned()) << mode;
    }
}

TEST(OrderPrompts, WithoutWindowsEveryBoxIsCancelled)
{
    // No seam is installed here, so nobody can answer; the prompt must then count as refused,
    // never as agreed.
    Control c(cmDBMode);
    EXPECT_EQ(Ask(c.control, 1), platform::mrCancel);
    EXPECT_FALSE(TOrderActionControl::Confirmed(Ask(c.control, 0)));
}

TEST(OrderPrompts, TheBoxOpensWhereTheUserLeftIt)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // A left of 0 means that no position is remembered. The stored top of 200 is then ignored too,
    // and both coordinates go out as -1.
    Store("ConfirmPopupLeft", "0");
    Store("ConfirmPopupTop", "200");
    RecordingSeam seam;
    tolvWarningBox("T", "text", platform::mrOk, false);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].left, -1);
    EXPECT_EQ(seam.boxes[0].top, -1);
    // Opening at the default place must not overwrite the stored value, since the user has not
    // moved the box.
    EXPECT_EQ(config->GetIntValue("Preference", "ConfirmPopupLeft"), 0);

    Store("ConfirmPopupLeft", "100");
    tolvWarningBox("T", "text", platform::mrOk, false);
    EXPECT_EQ(seam.boxes[1].left, 100);
    EXPECT_EQ(seam.boxes[1].top, 200);
    EXPECT_EQ(config->GetIntValue("Preference", "ConfirmPopupLeft"), 100);

    // Stands for the user dragging the box while it is open; the new place is written back when it
    // closes.
    seam.moveTo = {300, 400};
    tolvWarningBoxEx("T", "text", true, false);
    // The true passed to the Ex form puts the focus on Cancel.
    EXPECT_EQ(seam.boxes[2].mode, platform::mrCancel);
    EXPECT_EQ(config->GetIntValue("Preference", "ConfirmPopupLeft"), 300);
    EXPECT_EQ(config->GetIntValue("Preference", "ConfirmPopupTop"), 400);
    // Zero means not remembered, so later tests start with the default place again.
    Store("ConfirmPopupLeft", "0");
    Store("ConfirmPopupTop", "0");
}

// One control lives through all the changes, so a value cached when it was made would fail on the
// second answer.
TEST(OrderPrompts, ConfirmationPreferencesAreReadAtEachUse)
{
    Control c(cmDBMode);
    const std::pair<const char *, std::function<bool()>> getters[] = {
        {"ConfirmationCancelAllOrd", [&] { return c.control.GetIsCancelAllWarning(); }},
        {"ConfirmationCancelOrd", [&] { return c.control.GetIsCancelWarning(); }},
        {"ConfirmationChangeOrd", [&] { return c.control.GetIsChangeWarning(); }},
        {"ConfirmationParentCancelOrd", [&] { return c.control.GetIsParentCancelWarning(); }},
    };
    for (const auto &[key, get] : getters) {
        Store(key, "Y");
        EXPECT_TRUE(get()) << key;
        Store(key, "n");
        EXPECT_FALSE(get()) << key;
    }
}

} // namespace
