#pragma once
// The colour dialog behind one seam, as message boxes and the font dialog
// are behind theirs: the program shows the platform's modal colour dialog,
// tests install a responder that answers without any window.
#include "platform/Colors.h"

#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct ColorRequest {
    TColor color = clBlack; // in: the current colour; out: the chosen one
    QString caption;
    QWidget *parent = nullptr;
};

// true when a colour was chosen (request.color holds it).
using ColorResponder = std::function<bool(ColorRequest &request)>;

bool ShowColorRequest(ColorRequest &request);

// Installs a responder (nullptr restores the real dialog); returns the old one.
ColorResponder SetColorResponder(ColorResponder responder);

// The real dialog, installed by the widget library (platformwidgets) when it
// is loaded; without it no colour is chosen.
void SetColorPresenter(ColorResponder presenter);

class ScopedColorResponder
{
public:
    explicit ScopedColorResponder(ColorResponder responder) : m_saved(SetColorResponder(std::move(responder))) {}
    ~ScopedColorResponder() { SetColorResponder(std::move(m_saved)); }
    ScopedColorResponder(const ScopedColorResponder &) = delete;
    ScopedColorResponder &operator=(const ScopedColorResponder &) = delete;

private:
    ColorResponder m_saved;
};

} // namespace platform
