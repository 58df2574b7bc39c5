// Entry point of every test program: a QApplication (offscreen) so that
// sockets, timers and widgets all run on the main thread's event loop, as in
// the program itself.
#include "platform/FaultSeam.h"
#include "platform/MessageSeam.h"
#include "tests/support/ProgramLanguage.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The language of scripts/screens' pictures ("ENG", "ZHH", "CHS" in
// ZORVAL_SCREENS_LANGUAGE). The program's own switch runs first, as at
// start-up with a dealer's preference (testsupport::ProgramLanguageSwitch):
// it sets the language id that column sets and names follow. Then every text
// module of that language the program holds
// (":/i18n/<package>_<language>.qm") stays installed above whatever a
// window or a test loads later (the main window loads the user's language
// when it opens), so every picture shows that language's texts.
class ScreensLanguage : public QObject
{
public:
    explicit ScreensLanguage(const QString &language)
    {
        const int id = language == QLatin1String("ENG") ? 1 : language == QLatin1String("ZHH") ? 2 : language == QLatin1String("CHS") ? 3 : 0;
        if (const testsupport::LanguageSwitch change = testsupport::ProgramLanguageSwitch(); change && id != 0)
            change(id);
        const QDir modules(QStringLiteral(":/i18n"));
        for (const QString &name : modules.entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")})) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(modules.filePath(name)))
                m_modules.push_back(std::move(translator));
        }
        Raise();
        qApp->installEventFilter(this);
    }
    ~ScreensLanguage() override
    {
        qApp->removeEventFilter(this);
        m_raising = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::LanguageChange && !m_raising)
            Raise();
        return false;
    }

private:
    void Raise()
    {
        m_raising = true;
        for (const auto &module : m_modules) {
            QCoreApplication::removeTranslator(module.get());
            QCoreApplication::installTranslator(module.get());
        }
        m_raising = false;
    }

    std::vector<std::unique_ptr<QTranslator>> m_modules;
    bool m_raising = false;
};

// The user folders of the running case: a temporary folder with the XDG
// configuration folder (XDG_CONFIG_HOME) and a documents folder named in it.
class UserFolders
{
public:
    void Renew()
    {
        auto next = std::make_unique<QTemporaryDir>();
        if (!next->isValid())
            return;
        const QString config = next->filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(next->filePath(QStringLiteral("Documents"))) + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // QSettings reads the user folder once per process.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
        m_folder = std::move(next);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

class UserFoldersPerCase : public ::testing::EmptyTestEventListener
{
public:
    explicit UserFoldersPerCase(UserFolders &folders) : m_folders(folders) {}
    void OnTestStart(const ::testing::TestInfo &) override { m_folders.Renew(); }

private:
    UserFolders &m_folders;
};

} // namespace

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
    // Each case keeps its user files (documents, preferences, secrets) in a
    // folder of its own, so that one case's preferences never reach another,
    // whether the cases run in one process or in one each.
    UserFolders folders;
    folders.Renew();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UserFoldersPerCase(folders));
    std::unique_ptr<ScreensLanguage> language;
    if (const QString chosen = qEnvironmentVariable("ZORVAL_SCREENS_LANGUAGE"); !chosen.isEmpty())
        language = std::make_unique<ScreensLanguage>(chosen);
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
