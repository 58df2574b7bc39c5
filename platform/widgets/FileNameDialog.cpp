// The real open and save dialogs behind the file-name seam.
#include "platform/FileNameSeam.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include <unistd.h>

namespace platform {

namespace {

// "Name(*.a)|*.a|Other|*.b" -> "Name(*.a);;Other (*.b)": Qt reads the
// patterns from the parentheses that close each description.
QStringList QtFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &name = parts[i];
        out << (name.trimmed().endsWith(u')') ? name : name + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    return out;
}

// Qt's save dialog refuses a new name longer than its folder takes only by
// greying its Save button, so the user never learns why. Ours takes such a
// name, and the save itself then fails and says so ("File name too
// long"), as it does for every other reason a file cannot be written.
class FileNameDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The name taken past Qt's length check; empty when Qt's own accept
    // chose the file.
    QString TakenName() const { return m_taken; }

    void accept() override
    {
        if (const QString name = TooLongName(); !name.isEmpty()) {
            m_taken = name;
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        // The button exists once the dialog has built its own widgets (a
        // platform dialog has none, and its own rules).
        auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (save && save != m_save) {
            m_save = save;
            save->installEventFilter(this);
        }
        KeepSaveEnabled();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_save && event->type() == QEvent::EnabledChange)
            KeepSaveEnabled();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The chosen name when it is a new file in an existing folder and longer
    // than that folder takes, which is all Qt's length check refuses.
    QString TooLongName() const
    {
        if (acceptMode() != AcceptSave || fileMode() != AnyFile)
            return {};
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return {};
        const QFileInfo info(files.first());
        if (info.fileName().isEmpty() || info.exists() || !QFileInfo(info.path()).isDir())
            return {};
        const long longest = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
        if (longest < 0 || info.fileName().size() <= longest)
            return {};
        return files.first();
    }

    void KeepSaveEnabled()
    {
        if (m_save && !m_save->isEnabled() && !TooLongName().isEmpty())
            m_save->setEnabled(true);
    }

    QPointer<QPushButton> m_save;
    QString m_taken;
};

bool ShowRealFileDialog(FileNameRequest &request)
{
    FileNameDialog dialog(request.parent, request.title, request.initialDir);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setDefaultSuffix(request.defaultExt);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString chosen = dialog.TakenName();
    if (chosen.isEmpty()) {
        if (dialog.selectedFiles().isEmpty())
            return false;
        chosen = dialog.selectedFiles().first();
    }
    request.fileName = QDir::toNativeSeparators(chosen);
    return true;
}

// Loading this library puts the real dialogs behind the seam.
const bool kFileNameDialogInstalled = (SetFileNamePresenter(&ShowRealFileDialog), true);

} // namespace

} // namespace platform
