#pragma once
// The one seam through which the client asks the user anything: every
// message box and input box goes through ShowMessageRequest. In production
// it shows a real modal dialog (from the platformwidgets library); tests install a responder that sees the
// request (text, buttons, default) and answers it without any window.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons (a set of these flags) and modal results, with the class library's values.
enum MsgDlgBtn : int {
    mbYes = 1 << 0, mbNo = 1 << 1, mbOK = 1 << 2, mbCancel = 1 << 3, mbAbort = 1 << 4,
    mbRetry = 1 << 5, mbIgnore = 1 << 6, mbAll = 1 << 7, mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9, mbHelp = 1 << 10, mbClose = 1 << 11,
};
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11,
};

struct MessageRequest {
    QString caption;
    QString text;
    MsgDlgType type = MsgDlgType::Information;
    int buttons = mbOK;        // set of MsgDlgBtn
    int defaultButton = 0;     // one MsgDlgBtn, 0 = the dialog's own choice
    bool isInput = false;      // an input box: value is shown and edited
    QString prompt;            // input boxes: the prompt beside the edit
    QString value;             // input boxes: in and out
    int maxLength = 0;         // input boxes: longest answer accepted, 0 = no limit
    // Placement: a coordinate >= 0 fixes that edge of the box; with both
    // negative the box is centred on the main window's monitor when the main
    // window is maximised, else on the default monitor.
    int x = -1;
    int y = -1;
    int helpContext = 0;
    QString helpFile;
    // A box that does not wait: it is shown and the call returns mrNone at
    // once; the box frees itself when closed.
    bool modeless = false;
    QWidget *parent = nullptr;
};

// Returns a ModalResult. For input boxes mrOk means request.value holds the answer.
using MessageResponder = std::function<int(MessageRequest &request)>;

int ShowMessageRequest(MessageRequest &request);

// Installs a responder (nullptr restores the real dialogs); returns the old one.
MessageResponder SetMessageResponder(MessageResponder responder);

// The real dialogs, installed by the widget library (platformwidgets) when it
// is loaded; without it a box is answered as cancelled.
void SetMessagePresenter(MessageResponder presenter);

// Installs a responder for the lifetime of the object (tests).
class ScopedMessageResponder
{
public:
    explicit ScopedMessageResponder(MessageResponder responder);
    ~ScopedMessageResponder();
    ScopedMessageResponder(const ScopedMessageResponder &) = delete;
    ScopedMessageResponder &operator=(const ScopedMessageResponder &) = delete;

private:
    MessageResponder m_saved;
};

} // namespace platform
