#include "platform/MessageSeam.h"

#include "platform/BoxPlace.h"
#include "platform/FaultSeam.h"
#include "platform/HandlerMark.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace platform {

namespace {

MessageResponder &MessageSeamResponder()
{
    static MessageResponder responder;
    return responder;
}

MessageResponder &MessageSeamPresenter()
{
    static MessageResponder presenter;
    return presenter;
}

// Without the widget library nothing can be shown: the box counts as
// cancelled where it can be, else as closed unanswered.
int NoWindow(MessageRequest &r)
{
    return (r.isInput || (r.buttons & mbCancel)) ? int(mrCancel) : int(mrNone);
}

// The answer of a box that was not opened: nothing the caller would go on
// with on a yes.
int Refused(const MessageRequest &r)
{
    if (r.isInput || (r.buttons & mbCancel))
        return mrCancel;
    if (r.buttons & mbNo)
        return mrNo;
    if (r.buttons & mbAbort)
        return mrAbort;
    return (r.buttons & mbOK) ? int(mrOk) : int(mrNone);
}

struct Waiting {
    MessageRequest request;
    QString key;
    int count = 1;
};

struct DeferredQueue {
    std::deque<Waiting> boxes;
    bool posted = false;
    bool showing = false;
};

DeferredQueue &Deferred()
{
    static DeferredQueue queue;
    return queue;
}

int &OpenBoxes()
{
    static int open = 0;
    return open;
}

struct Caller {
    const char *file = nullptr;
    int line = 0;
    const char *function = nullptr;
};
thread_local Caller t_caller;

int Present(MessageRequest &request)
{
    ++OpenBoxes();
    struct Closed {
        ~Closed() { --OpenBoxes(); }
    } closed;
    return MessageSeamResponder() ? MessageSeamResponder()(request) : MessageSeamPresenter() ? MessageSeamPresenter()(request) : NoWindow(request);
}

void PostShowDeferred(int delayMs = 0);

void ShowDeferred()
{
    DeferredQueue &queue = Deferred();
    // A box's own loop may defer more: they wait behind it and this loop
    // opens them when it closes.
    if (queue.showing)
        return;
    // Reached from a loop that runs inside a handler (a nested wait): not
    // there either; a little later.
    if (HandlerMark::Depth() > 0) {
        PostShowDeferred(100);
        return;
    }
    queue.showing = true;
    while (!queue.boxes.empty()) {
        Waiting next = std::move(queue.boxes.front());
        queue.boxes.pop_front();
        if (next.count > 1)
            next.request.text += QCoreApplication::translate("MessageSeam", "\n\n(%1 times)").arg(next.count);
        ShowMessageRequest(next.request);
    }
    queue.showing = false;
}

void PostShowDeferred(int delayMs)
{
    DeferredQueue &queue = Deferred();
    QCoreApplication *app = QCoreApplication::instance();
    if (queue.posted || queue.showing || !app)
        return;
    queue.posted = true;
    QTimer::singleShot(delayMs, app, [] {
        Deferred().posted = false;
        ShowDeferred();
    });
}

} // namespace

BoxCaller::BoxCaller(const char *file, int line, const char *function)
    : m_file(t_caller.file)
    , m_line(t_caller.line)
    , m_function(t_caller.function)
{
    t_caller = {file, line, function};
}

BoxCaller::~BoxCaller() { t_caller = {m_file, m_line, m_function}; }

int ShowMessageRequest(MessageRequest &request)
{
    if (!request.modeless && HandlerMark::Depth() > 0) {
        const QString caller = t_caller.file ? QStringLiteral("%1 (%2:%3)")
                                                   .arg(QString::fromUtf8(t_caller.function),
                                                        QString::fromUtf8(t_caller.file))
                                                   .arg(t_caller.line)
                                             : QStringLiteral("a caller of ShowMessageRequest");
        ReportFault(QStringLiteral("Message box asked for inside a line, price or store handler by %1: %2")
                        .arg(caller, request.text.left(200)));
        DeferMessageRequest(request, request.caption + QLatin1Char('\n') + request.text);
        return Refused(request);
    }
    const int result = Present(request);
    // The edit refuses longer input; an answer from elsewhere obeys the same limit.
    if (request.isInput && request.maxLength > 0 && request.value.size() > request.maxLength)
        request.value.truncate(request.maxLength);
    return result;
}

void DeferMessageRequest(const MessageRequest &request, const QString &key)
{
    DeferredQueue &queue = Deferred();
    if (!key.isEmpty())
        for (Waiting &waiting : queue.boxes)
            if (waiting.key == key) {
                ++waiting.count;
                return;
            }
    Waiting waiting{request, key, 1};
    // The window it was asked over may be gone by the time it opens.
    waiting.request.parent = nullptr;
    queue.boxes.push_back(std::move(waiting));
    PostShowDeferred();
}

int DeferredMessageCount() { return int(Deferred().boxes.size()); }

bool ModalAllowedHere(const char *what, const char *file, int line, const char *function)
{
    if (HandlerMark::Depth() == 0)
        return true;
    ReportFault(QStringLiteral("Modal window (%1) asked for inside a line, price or store handler by %2 (%3:%4)")
                    .arg(QString::fromUtf8(what), QString::fromUtf8(function), QString::fromUtf8(file))
                    .arg(line));
    return false;
}

int OpenMessageBoxes() { return OpenBoxes(); }

void SetMessagePresenter(MessageResponder presenter)
{
    MessageSeamPresenter() = std::move(presenter);
}

MessageResponder SetMessageResponder(MessageResponder responder)
{
    MessageResponder old = std::move(MessageSeamResponder());
    MessageSeamResponder() = std::move(responder);
    return old;
}

ScopedMessageResponder::ScopedMessageResponder(MessageResponder responder)
    : m_saved(SetMessageResponder(std::move(responder)))
{
}

ScopedMessageResponder::~ScopedMessageResponder() { SetMessageResponder(std::move(m_saved)); }

} // namespace platform
