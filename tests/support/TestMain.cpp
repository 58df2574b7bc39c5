// Entry point of every test program: a QApplication (offscreen) so that
// sockets, timers and widgets all run on the main thread's event loop, as in
// the program itself.
#include "platform/MessageSeam.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test may block on a modal dialog: a dialog that a test did not
    // expect (no responder of its own) fails the test and is answered with
    // the default button, or cancel.
    platform::SetMessageResponder([](platform::MessageRequest &r) {
        ADD_FAILURE() << "unexpected dialog: " << r.caption.toStdString() << ": " << r.text.toStdString();
        return (r.buttons & platform::mbCancel) ? int(platform::mrCancel) : int(platform::mrOk);
    });
    return RUN_ALL_TESTS();
}
