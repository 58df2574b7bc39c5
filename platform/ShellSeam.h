#pragma once
// Opening a document or web address with the user's default program (the
// shell's "open" verb) goes through this one seam: the program hands the
// address to the desktop, tests install a responder that sees the address
// and starts nothing.
#include <QUrl>
#include <functional>

namespace platform {

// true when the address was handed over.
using ShellOpenResponder = std::function<bool(const QUrl &url)>;

bool ShellOpen(const QUrl &url);

// Installs a responder (nullptr restores the desktop); returns the old one.
ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder);

class ScopedShellOpenResponder
{
public:
    explicit ScopedShellOpenResponder(ShellOpenResponder responder) : m_saved(SetShellOpenResponder(std::move(responder))) {}
    ~ScopedShellOpenResponder() { SetShellOpenResponder(std::move(m_saved)); }
    ScopedShellOpenResponder(const ScopedShellOpenResponder &) = delete;
    ScopedShellOpenResponder &operator=(const ScopedShellOpenResponder &) = delete;

private:
    ShellOpenResponder m_saved;
};

} // namespace platform
