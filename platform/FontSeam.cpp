#include "platform/FontSeam.h"

namespace platform {

namespace {
FontResponder &Responder()
{
    static FontResponder responder;
    return responder;
}
FontResponder &Presenter()
{
    static FontResponder presenter;
    return presenter;
}
} // namespace

bool ShowFontRequest(FontRequest &request)
{
    if (Responder())
        return Responder()(request);
    return Presenter() && Presenter()(request);
}

void SetFontPresenter(FontResponder presenter)
{
    Presenter() = std::move(presenter);
}

FontResponder SetFontResponder(FontResponder responder)
{
    FontResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
