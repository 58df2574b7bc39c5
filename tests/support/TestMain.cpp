// Entry point of every test program: a QApplication (offscreen) so that
// sockets, timers and widgets all run on the main thread's event loop, as in
// the program itself.
#include "platform/FaultSeam.h"
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What the sanitizers are told in every test program, also when one is run
// by hand: leaks are errors except those of outside libraries named, each
// with its reason, in the suppression files (ZORVAL_*_SUPPRESSIONS, set by
// the build). Options given in the environment still win.
extern "C" const char *__asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" ZORVAL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char *__tsan_default_options()
{
    return "suppressions=" ZORVAL_TSAN_SUPPRESSIONS ":halt_on_error=1:second_deadlock_stack=1";
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // CTest runs the cases of one program as processes side by side: each
    // keeps its user files (documents, preferences, secrets) in a folder of
    // its own, so that one case's preferences never reach another.
    QTemporaryDir user;
    if (user.isValid()) {
        const QByteArray config = QFile::encodeName(user.filePath(QStringLiteral("config")));
        QDir().mkpath(QString::fromLocal8Bit(config));
        QFile dirs(QString::fromLocal8Bit(config) + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(user.filePath(QStringLiteral("Documents"))) + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test may block on a modal dialog: a dialog that a test did not
    // expect (no responder of its own) fails the test and is answered with
    // the default button, or cancel.
    platform::SetMessageResponder([](platform::MessageRequest &r) {
        ADD_FAILURE() << "unexpected dialog: " << r.caption.toStdString() << ": " << r.text.toStdString();
        return (r.buttons & platform::mbCancel) ? int(platform::mrCancel) : int(platform::mrOk);
    });
    // A misuse the program only logs (a nested wait inside a line handler)
    // fails the test that caused it.
    platform::SetFaultResponder([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    return RUN_ALL_TESTS();
}
