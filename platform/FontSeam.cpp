#include "platform/FontSeam.h"

#include <QFontDialog>

namespace platform {

namespace {
FontResponder &Responder()
{
    static FontResponder responder;
    return responder;
}
} // namespace

bool ShowFontRequest(FontRequest &request)
{
    if (Responder())
        return Responder()(request);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, request.font, request.parent, request.caption);
    if (ok)
        request.font = chosen;
    return ok;
}

FontResponder SetFontResponder(FontResponder responder)
{
    FontResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
