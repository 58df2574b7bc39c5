#include "platform/MessageSeam.h"

namespace platform {

namespace {

MessageResponder &Responder()
{
    static MessageResponder responder;
    return responder;
}

MessageResponder &Presenter()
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

} // namespace

int ShowMessageRequest(MessageRequest &request)
{
    const int result = Responder() ? Responder()(request) : Presenter() ? Presenter()(request) : NoWindow(request);
    // The edit refuses longer input; an answer from elsewhere obeys the same limit.
    if (request.isInput && request.maxLength > 0 && request.value.size() > request.maxLength)
        request.value.truncate(request.maxLength);
    return result;
}

void SetMessagePresenter(MessageResponder presenter)
{
    Presenter() = std::move(presenter);
}

MessageResponder SetMessageResponder(MessageResponder responder)
{
    MessageResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

ScopedMessageResponder::ScopedMessageResponder(MessageResponder responder)
    : m_saved(SetMessageResponder(std::move(responder)))
{
}

ScopedMessageResponder::~ScopedMessageResponder() { SetMessageResponder(std::move(m_saved)); }

} // namespace platform
