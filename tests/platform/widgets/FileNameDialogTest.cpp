// The real open and save dialogs behind the file-name seam.
#include "platform/FileNameSeam.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace platform;

namespace {

// Answers the modal file dialog once it is up; gives up (closes whatever
// is modal) after a bounded wait, so the test cannot hang on it.
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(QFileDialog *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

private:
    void Poll()
    {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            m_timer.stop();
            m_answer(dialog);
        } else if (++m_tries > 250) {
            m_timer.stop();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    std::function<void(QFileDialog *)> m_answer;
    QTimer m_timer;
    int m_tries = 0;
};

} // namespace

TEST(FileNameDialog, TheSaveDialogAsksInTheRequestsTerms)
{
    QTemporaryDir dir;
    ScopedFileNameResponder none(nullptr);
    FileNameRequest request;
    request.save = true;
    request.title = QStringLiteral("Save ShortCut Map File");
    request.fileName = QStringLiteral("Velmora.kbd");
    request.defaultExt = QStringLiteral("kbd");
    request.filter = QStringLiteral("Keyboard map files(*.kbd)|*.kbd|All files|*");
    request.initialDir = dir.path();
    QString title;
    QStringList filters;
    QString suffix;
    {
        DialogAnswer answer([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            // Typed, as a user does: a selection made before the dialog has
            // read its folder waits for that, and may come after the accept.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("mine"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ASSERT_TRUE(ShowFileNameRequest(request));
    }
    EXPECT_EQ(title, QStringLiteral("Save ShortCut Map File"));
    EXPECT_EQ(filters, QStringList({"Keyboard map files(*.kbd)", "All files (*)"}));
    EXPECT_EQ(suffix, QStringLiteral("kbd"));
    EXPECT_EQ(request.fileName, dir.filePath("mine.kbd"));

    DialogAnswer cancel([](QFileDialog *dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
    EXPECT_FALSE(ShowFileNameRequest(request));
}

// A new name longer than its folder takes: Qt's dialog only greys Save and
// says nothing, ours takes the name, so that the save fails and says why
// ("File name too long"). A name that fits takes Qt's own way.
TEST(FileNameDialog, ANameTooLongForTheFolderIsTakenSoThatTheSaveSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX), 255);
    ScopedFileNameResponder none(nullptr);
    struct Case
    {
        const char *what;
        QString typed;
        QString chosen;
    };
    const Case cases[] = {
        {"300 characters", QString(296, u'd') + QStringLiteral(".mlt"), QString(296, u'd') + QStringLiteral(".mlt")},
        {"256 with the default extension", QString(252, u'd'), QString(252, u'd') + QStringLiteral(".mlt")},
        {"255 characters fit", QString(251, u'd') + QStringLiteral(".mlt"), QString(251, u'd') + QStringLiteral(".mlt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FileNameRequest request;
        request.save = true;
        request.title = QStringLiteral("Save Desktop");
        request.fileName = QStringLiteral("Desk.mlt");
        request.defaultExt = QStringLiteral("mlt");
        request.filter = QStringLiteral("Desktop layout(*.mlt)|*.mlt");
        request.initialDir = dir.path();
        bool saveEnabled = false;
        bool chosen = false;
        {
            DialogAnswer answer([&](QFileDialog *dialog) {
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
                if (name && save) {
                    name->setText(c.typed);
                    saveEnabled = save->isEnabled();
                    save->click();
                }
                // Whatever the button did, the dialog ends here.
                if (dialog->isVisible())
                    dialog->reject();
            });
            chosen = ShowFileNameRequest(request);
        }
        EXPECT_TRUE(saveEnabled);
        EXPECT_TRUE(chosen);
        EXPECT_EQ(request.fileName, dir.filePath(c.chosen));
    }
}
