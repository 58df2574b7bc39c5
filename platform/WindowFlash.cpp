/*
 * Routes a flash request to the installed flasher, else to the presenter, else nowhere.
 */
#include "platform/WindowFlash.h"

#include <utility>

namespace platform {

namespace {

WindowFlasher &Flasher()
{
    static WindowFlasher flasher;
    return flasher;
}

WindowFlasher &WindowFlashPresenter()
{
    static WindowFlasher presenter;
    return presenter;
}

} // namespace

void FlashWindow(QWidget *mainWindow)
{
    if (Flasher())
        Flasher()(mainWindow);
    else if (WindowFlashPresenter())
        WindowFlashPresenter()(mainWindow);
}

WindowFlasher SetWindowFlasher(WindowFlasher flasher)
{
    // The old flasher is handed back so that a caller can restore it; an empty one lets the
    // presenter act again.
    return std::exchange(Flasher(), std::move(flasher));
}

void SetWindowFlashPresenter(WindowFlasher presenter)
{
    WindowFlashPresenter() = std::move(presenter);
}

} // namespace platform
