#include "tickpanes/RV7Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Answers the boxes of one test and keeps what they asked.
struct Recorder {
    std::vector<MessageRequest> seen;
    std::function<int(MessageRequest &)> answer = [](MessageRequest &) { return int(mrOk); };
    ScopedMessageResponder scope{[this](MessageRequest &r) {
        seen.push_back(r);
        return answer(r);
    }};
};

} // namespace

TEST(RV7Dialogs, MessageDlgHandsTextTypeButtonsAndDefaultToTheSeam)
{
    Recorder rec;
    rec.answer = [](MessageRequest &) { return int(mrNo); };
    EXPECT_EQ(RV7MessageDlg("Cancel the order?", MsgDlgType::Confirmation, mbYes | mbNo, 0, mbNo), mrNo);
    ASSERT_EQ(rec.seen.size(), 1u);
    const MessageRequest &r = rec.seen[0];
    EXPECT_EQ(r.text, "Cancel the order?");
    EXPECT_EQ(r.type, MsgDlgType::Confirmation);
    EXPECT_EQ(r.buttons, mbYes | mbNo);
    EXPECT_EQ(r.defaultButton, mbNo);
    EXPECT_EQ(r.caption, "Confirm");
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    EXPECT_FALSE(r.isInput);
}

TEST(RV7Dialogs, EveryResultComesBack)
{
    Recorder rec;
    for (int result : {int(mrOk), int(mrCancel), int(mrAbort), int(mrRetry), int(mrIgnore), int(mrYes), int(mrNo),
                       int(mrAll), int(mrNoToAll), int(mrYesToAll), int(mrClose)}) {
        rec.answer = [result](MessageRequest &) { return result; };
        EXPECT_EQ(RV7MessageDlg("x", MsgDlgType::Warning, mbOK | mbCancel | mbClose, 0), result);
    }
    EXPECT_EQ(rec.seen.back().caption, "Warning");
    EXPECT_EQ(rec.seen.back().defaultButton, 0);
}

TEST(RV7Dialogs, PositionAndHelpReachTheBox)
{
    Recorder rec;
    RV7MessageDlgPosHelp("at", MsgDlgType::Error, mbOK, 42, 30, -1, "help.hlp", mbOK);
    RV7MessageDlgPos("pos", MsgDlgType::Information, mbOK, 0, -1, 70);
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].x, 30);
    EXPECT_EQ(rec.seen[0].y, -1);
    EXPECT_EQ(rec.seen[0].helpContext, 42);
    EXPECT_EQ(rec.seen[0].helpFile, "help.hlp");
    EXPECT_EQ(rec.seen[0].caption, "Error");
    EXPECT_EQ(rec.seen[1].y, 70);
    EXPECT_EQ(rec.seen[1].caption, "Information");
}

TEST(RV7Dialogs, ShowMessageIsAPlainOkBox)
{
    Recorder rec;
    EXPECT_EQ(RV7ShowMessage("Done"), mrOk);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].type, MsgDlgType::Custom);
    EXPECT_EQ(rec.seen[0].buttons, int(mbOK));
    EXPECT_EQ(rec.seen[0].text, "Done");
}

TEST(RV7Dialogs, InputQueryOkCutsAt255)
{
    Recorder rec;
    rec.answer = [](MessageRequest &r) {
        r.value = QString(300, u'x');
        return int(mrOk);
    };
    QString value = "old";
    EXPECT_TRUE(RV7InputQuery("Rename", "New name:", value));
    EXPECT_EQ(value, QString(255, u'x'));
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_TRUE(rec.seen[0].isInput);
    EXPECT_EQ(rec.seen[0].caption, "Rename");
    EXPECT_EQ(rec.seen[0].prompt, "New name:");
    EXPECT_EQ(rec.seen[0].value, "old");
    EXPECT_EQ(rec.seen[0].maxLength, 255);
}

TEST(RV7Dialogs, InputQueryCancelLeavesTheValue)
{
    Recorder rec;
    for (int result : {int(mrCancel), int(mrNone)}) {
        rec.answer = [result](MessageRequest &r) {
            r.value = "typed";
            return result;
        };
        QString value = "old";
        EXPECT_FALSE(RV7InputQuery("Rename", "New name:", value));
        EXPECT_EQ(value, "old");
    }
}

namespace {

// Runs a real box with the production seam, and when it is up, records its
// place and closes it from a timer so that the test never blocks.
QRect ShowRealAndClose(const std::function<void()> &show, const std::function<void(QWidget *)> &onUp = {})
{
    ScopedMessageResponder real(nullptr);
    QRect frame;
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && ++ticks < 200)
            return;
        poll.stop();
        if (!w)
            return;
        frame = w->frameGeometry();
        if (onUp)
            onUp(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    poll.start(10);
    show();
    return frame;
}

} // namespace

TEST(RV7Dialogs, RealBoxWithXOnlySetsTheLeftEdge)
{
    const QRect frame = ShowRealAndClose([] { RV7MessageDlgPos("left edge", MsgDlgType::Information, mbOK, 0, 17, -1); });
    ASSERT_TRUE(frame.isValid());
    EXPECT_EQ(frame.left(), 17);
}

TEST(RV7Dialogs, RealBoxWithoutPositionIsCentred)
{
    const QRect frame = ShowRealAndClose([] { RV7ShowMessage("centred"); });
    ASSERT_TRUE(frame.isValid());
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((frame.center() - centre).manhattanLength(), 4);
}

TEST(RV7Dialogs, RealInputBoxLimitsTheEditAndCancelKeepsTheValue)
{
    int maxLength = 0;
    QString value = "keep";
    bool ok = true;
    ShowRealAndClose([&] { ok = RV7InputQuery("Rename", "New name:", value); },
                     [&](QWidget *w) {
                         if (auto *edit = w->findChild<QLineEdit *>()) {
                             maxLength = edit->maxLength();
                             edit->setText("changed");
                         }
                     });
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, "keep");
    EXPECT_EQ(maxLength, 255);
}
