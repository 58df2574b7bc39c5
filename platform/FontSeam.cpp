#include "platform/FontSeam.h"

namespace platform {

namespace {
FontResponder &FontSeamResponder()
{
    static FontResponder responder;
    return responder;
}
FontResponder &FontSeamPresenter()
{
    static FontResponder presenter;
    return presenter;
}
} // namespace

bool ShowFontRequest(FontRequest &request)
{
    if (FontSeamResponder())
        return FontSeamResponder()(request);
    return FontSeamPresenter() && FontSeamPresenter()(request);
}

void SetFontPresenter(FontResponder presenter)
{
    FontSeamPresenter() = std::move(presenter);
}

FontResponder SetFontResponder(FontResponder responder)
{
    FontResponder old = std::move(FontSeamResponder());
    FontSeamResponder() = std::move(responder);
    return old;
}

} // namespace platform
