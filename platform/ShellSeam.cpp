/*
 * Passes a URL to the installed responder, or to QDesktopServices when that is empty.
 */
#include "platform/ShellSeam.h"

#include <QDesktopServices>

namespace platform {

namespace {

ShellOpenResponder &ShellSeamResponder()
{
    static ShellOpenResponder responder;
    return responder;
}

} // namespace

bool ShellOpen(const QUrl &url)
{
    if (const ShellOpenResponder &responder = ShellSeamResponder())
        return responder(url);
    return QDesktopServices::openUrl(url);
}

ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder)
{
    // Moving leaves the shared responder in an unspecified state, so the assignment below must
    // follow.
    ShellOpenResponder old = std::move(ShellSeamResponder());
    ShellSeamResponder() = std::move(responder);
    return old;
}

} // namespace platform
