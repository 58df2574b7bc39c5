#pragma once
// Drawing the user's attention to the program's main window (its task-bar
// button flashes) goes through this seam, so that layers without windows can
// ask for it. The widget library (platformwidgets) installs the real flash
// when it is loaded; without it, or under a test's flasher, no window is
// touched.
#include <functional>

class QWidget;

namespace platform {

// mainWindow nullptr: the first top-level main window, if there is one.
using WindowFlasher = std::function<void(QWidget *mainWindow)>;

void FlashWindow(QWidget *mainWindow = nullptr);

// Installs a flasher (nullptr restores the real one); returns the old one.
WindowFlasher SetWindowFlasher(WindowFlasher flasher);
// The real flash, installed by the widget library when it is loaded.
void SetWindowFlashPresenter(WindowFlasher presenter);

} // namespace platform
