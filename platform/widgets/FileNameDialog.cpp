// The real open and save dialogs behind the file-name seam.
#include "platform/FileNameSeam.h"

#include <QDir>
#include <QFileDialog>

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

bool ShowRealFileDialog(FileNameRequest &request)
{
    QFileDialog dialog(request.parent, request.title, request.initialDir);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setDefaultSuffix(request.defaultExt);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    return true;
}

// Loading this library puts the real dialogs behind the seam.
const bool kFileNameDialogInstalled = (SetFileNamePresenter(&ShowRealFileDialog), true);

} // namespace

} // namespace platform
