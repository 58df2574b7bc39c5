#pragma once
// The font dialog behind one seam, as message boxes are behind theirs: the
// program shows the platform's modal font dialog, tests install a responder
// that answers without any window.
#include <QFont>
#include <functional>

class QWidget;

namespace platform {

struct FontRequest {
    QFont font;              // in: the current font; out: the chosen one
    QString caption;
    QWidget *parent = nullptr;
};

// true when a font was chosen (request.font holds it).
using FontResponder = std::function<bool(FontRequest &request)>;

bool ShowFontRequest(FontRequest &request);

// Installs a responder (nullptr restores the real dialog); returns the old one.
FontResponder SetFontResponder(FontResponder responder);

// The real dialog, installed by the widget library (platformwidgets) when it
// is loaded; without it no font is chosen.
void SetFontPresenter(FontResponder presenter);

class ScopedFontResponder
{
public:
    explicit ScopedFontResponder(FontResponder responder) : m_saved(SetFontResponder(std::move(responder))) {}
    ~ScopedFontResponder() { SetFontResponder(std::move(m_saved)); }
    ScopedFontResponder(const ScopedFontResponder &) = delete;
    ScopedFontResponder &operator=(const ScopedFontResponder &) = delete;

private:
    FontResponder m_saved;
};

} // namespace platform
