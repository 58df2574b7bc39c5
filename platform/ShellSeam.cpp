#include "platform/ShellSeam.h"

#include <QDesktopServices>

namespace platform {

namespace {

ShellOpenResponder &Responder()
{
    static ShellOpenResponder responder;
    return responder;
}

} // namespace

bool ShellOpen(const QUrl &url)
{
    if (const ShellOpenResponder &responder = Responder())
        return responder(url);
    return QDesktopServices::openUrl(url);
}

ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder)
{
    ShellOpenResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
