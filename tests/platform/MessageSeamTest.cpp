#include "platform/MessageSeam.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageSeam, ResponderSeesTheRequestAndAnswers)
{
    MessageRequest seen;
    {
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
