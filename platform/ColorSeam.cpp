/*
 * Routes a colour request to one of two process-wide slots: an installed responder answers first,
 * else the presenter, and with neither the result is false.
 */
#include "platform/ColorSeam.h"

namespace platform {

namespace {
ColorResponder &Responder()
{
    static ColorResponder responder;
    return responder;
}
ColorResponder &Presenter()
{
    static ColorResponder presenter;
    return presenter;
}
} // namespace

bool ShowColorRequest(ColorRequest &request)
{
    if (Responder())
        return Responder()(request);
    return Presenter() && Presenter()(request);
}

void SetColorPresenter(ColorResponder presenter)
{
    Presenter() = std::move(presenter);
}

ColorResponder SetColorResponder(ColorResponder responder)
{
    // Moved out, so the caller can reinstall it later.
    ColorResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
