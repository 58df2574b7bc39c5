/*
 * Holds one process-wide pointer to the current window and one slot for the function that makes
 * it. Show goes through Obtain, which runs the maker only while the pointer is null, then appends
 * to a visible window or fills and slides in a hidden one.
 */
#include "Source/WorkModes/TAlertMessageWindow.h"

#include "tolvlib/tolvLog.h"

namespace {

TAlertMessageWindow *g_window = nullptr;

TAlertMessageWindow::Maker &MakerSlot()
{
    static TAlertMessageWindow::Maker maker;
    return maker;
}

} // namespace

TAlertMessageWindow::~TAlertMessageWindow()
{
    Unregister(this);
}

void TAlertMessageWindow::InstallMaker(Maker maker)
{
    MakerSlot() = std::move(maker);
}

TAlertMessageWindow *TAlertMessageWindow::Existing()
{
    return g_window;
}

TAlertMessageWindow *TAlertMessageWindow::Obtain()
{
    if (!g_window && MakerSlot()) {
        TAlertMessageWindow *made = MakerSlot()();
        // The new window may have registered itself while being made; that pointer is then kept.
        if (made && !g_window)
            g_window = made;
    }
    return g_window;
}

bool TAlertMessageWindow::Show(const QString &text)
{
    TAlertMessageWindow *window = Obtain();
    if (!window) {
        tolvLogMsg(QStringLiteral("Message window missing, message:%1").arg(text), tolvLogInfo);
        return false;
    }
    if (window->IsShowing()) {
        window->AppendMsg(text);
    } else {
        window->AddMsg(text);
        window->SlideShow();
    }
    return true;
}

void TAlertMessageWindow::Register(TAlertMessageWindow *window)
{
    g_window = window;
}

void TAlertMessageWindow::Unregister(TAlertMessageWindow *window)
{
    // A window going late must not clear the pointer of a newer one.
    if (g_window == window)
        g_window = nullptr;
}
