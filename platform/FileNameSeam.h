#pragma once
// The open and save file dialogs behind one seam, as message boxes are
// behind theirs: the program shows the platform's modal file dialog, tests
// install a responder that picks a name without any window.
#include <QString>

#include <functional>

class QWidget;

namespace platform {

struct FileNameRequest
{
    bool save = false;        // a save dialog, else an open dialog
    QString title;
    QString fileName;         // in: the name offered; out: the chosen file (full path)
    QString defaultExt;       // added to a name typed without extension, no dot
    // As the views write it: pairs of description and pattern, each closed
    // by "|" except the last ("Keyboard map files(*.kbd)|*.kbd").
    QString filter;
    QString initialDir;
    bool overwritePrompt = false; // save: ask before replacing a file
    bool fileMustExist = false;   // open: only an existing file
    QWidget *parent = nullptr;
};

// true when a file was chosen (request.fileName holds it).
using FileNameResponder = std::function<bool(FileNameRequest &request)>;

bool ShowFileNameRequest(FileNameRequest &request);

// Installs a responder (nullptr restores the real dialog); returns the old one.
FileNameResponder SetFileNameResponder(FileNameResponder responder);

// The real dialogs, installed by the widget library (platformwidgets) when it
// is loaded; without it no file is chosen.
void SetFileNamePresenter(FileNameResponder presenter);

class ScopedFileNameResponder
{
public:
    explicit ScopedFileNameResponder(FileNameResponder responder) : m_saved(SetFileNameResponder(std::move(responder))) {}
    ~ScopedFileNameResponder() { SetFileNameResponder(std::move(m_saved)); }
    ScopedFileNameResponder(const ScopedFileNameResponder &) = delete;
    ScopedFileNameResponder &operator=(const ScopedFileNameResponder &) = delete;

private:
    FileNameResponder m_saved;
};

} // namespace platform
