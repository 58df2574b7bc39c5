#include "platform/FileNameSeam.h"

namespace platform {

namespace {
FileNameResponder &Responder()
{
    static FileNameResponder responder;
    return responder;
}
FileNameResponder &Presenter()
{
    static FileNameResponder presenter;
    return presenter;
}
} // namespace

bool ShowFileNameRequest(FileNameRequest &request)
{
    if (Responder())
        return Responder()(request);
    return Presenter() && Presenter()(request);
}

void SetFileNamePresenter(FileNameResponder presenter)
{
    Presenter() = std::move(presenter);
}

FileNameResponder SetFileNameResponder(FileNameResponder responder)
{
    FileNameResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
