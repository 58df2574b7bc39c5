// The real task-bar flash behind the window-flash seam.
#include "platform/WindowFlash.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace platform {

namespace {

void Flash(QWidget *mainWindow)
{
    if (!mainWindow) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow *>(w)) {
                mainWindow = w;
                break;
            }
        }
    }
    if (!mainWindow)
        return;
    // Three flashes at the desktop's blink rate, then the button rests.
    const int cycle = QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() : 1000;
    QApplication::alert(mainWindow, 3 * cycle);
}

// Loading this library puts the real flash behind the seam.
const bool kWindowFlashInstalled = (SetWindowFlashPresenter(Flash), true);

} // namespace

} // namespace platform
