/*
 * Checks what a request carries to an installed responder and what comes back, for message, font
 * and colour boxes. A responder receives the request by reference, so it answers through its
 * return value and by changing the request in place. A null responder makes the Show functions
 * fall back on their answers for a process that has no box to show.
 */
#include "platform/ColorSeam.h"
#include "platform/FontSeam.h"
#include "platform/MessageSeam.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageSeam, ResponderSeesTheRequestAndAnswers)
{
    MessageRequest seen;
    {
        // The copy goes into seen before value is changed, so it holds the request as it was
        // asked. seen is declared outside the block because the lambda refers to it.
        ScopedMessageResponder r([&](MessageRequest &req) {
            seen = req;
            if (req.isInput) {
                req.value = "typed";
                return int(mrOk);
            }
            return int(mrNo);
        });
        MessageRequest ask;
        ask.caption = "Confirm";
        ask.text = "Cancel the order?";
        ask.type = MsgDlgType::Confirmation;
        ask.buttons = mbYes | mbNo;
        ask.defaultButton = mbNo;
        EXPECT_EQ(ShowMessageRequest(ask), mrNo);
        EXPECT_EQ(seen.text, "Cancel the order?");
        EXPECT_EQ(seen.buttons, mbYes | mbNo);
        EXPECT_EQ(seen.defaultButton, mbNo);

        MessageRequest input;
        input.isInput = true;
        input.value = "old";
        EXPECT_EQ(ShowMessageRequest(input), mrOk);
        EXPECT_EQ(input.value, "typed");
    }
}

// A process without the widget library cannot show a box: it is answered as
// cancelled where it can be, and no font is chosen.
TEST(MessageSeam, WithoutTheWidgetLibraryBoxesCountAsCancelled)
{
    ScopedMessageResponder none(nullptr);
    struct Case { int buttons; bool isInput; int expected; };
    // The offered buttons decide the answer: mbCancel among them gives mrCancel, mbOK alone gives
    // mrNone, but an input box gives mrCancel even with only mbOK.
    const Case cases[] = {
        {mbYes | mbNo | mbCancel, false, mrCancel},
        {mbOK, false, mrNone},
        {mbOK, true, mrCancel},
    };
    for (const Case &c : cases) {
        MessageRequest r;
        r.buttons = c.buttons;
        r.isInput = c.isInput;
        EXPECT_EQ(ShowMessageRequest(r), c.expected) << c.buttons;
    }
    ScopedFontResponder noFont(nullptr);
    FontRequest font;
    EXPECT_FALSE(ShowFontRequest(font));
    ScopedColorResponder noColor(nullptr);
    ColorRequest color;
    color.color = clRed;
    EXPECT_FALSE(ShowColorRequest(color));
    EXPECT_EQ(color.color, clRed);
}

TEST(MessageSeam, ColourResponderAnswersAndIsRestored)
{
    {
        ScopedColorResponder pick([](ColorRequest &r) {
            EXPECT_EQ(r.color, clLime);
            r.color = clNavy;
            return true;
        });
        ColorRequest request;
        request.color = clLime;
        EXPECT_TRUE(ShowColorRequest(request));
        EXPECT_EQ(request.color, clNavy);
    }
    // pick went out of scope with the block, so its clNavy answer no longer applies.
    ColorRequest after;
    EXPECT_FALSE(ShowColorRequest(after)) << "no window without the widget library";
}
