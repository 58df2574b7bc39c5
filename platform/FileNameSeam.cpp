#include "platform/FileNameSeam.h"

namespace platform {

namespace {
FileNameResponder &FileNameSeamResponder()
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
    if (FileNameSeamResponder())
        return FileNameSeamResponder()(request);
    return Presenter() && Presenter()(request);
}

void SetFileNamePresenter(FileNameResponder presenter)
{
    Presenter() = std::move(presenter);
}

FileNameResponder SetFileNameResponder(FileNameResponder responder)
{
    FileNameResponder old = std::move(FileNameSeamResponder());
    FileNameSeamResponder() = std::move(responder);
    return old;
}

} // namespace platform
