/*
 * Works out the number of caption buttons from a window's flags and moves the focus along a list
 * of controls, using only the current state of the widgets.
 */
#include "Source/Views/Rv7WindowHelpers.h"

#include <QWidget>

int GeWindowsSysBtnCount(const QWidget *form)
{
    if (!form)
        return 0;
    const Qt::WindowFlags flags = form->windowFlags();
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (flags & Qt::FramelessWindowHint)
        return 0;
    const Qt::WindowFlags hints = flags
        & (Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
           | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    if (!hints) {
        // No hints given: the window system's own decorations for the type.
        switch (type) {
        case Qt::Window: return 3;
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool: return 1;
        default: return 0;
        }
    }
    if (!(flags & Qt::WindowSystemMenuHint))
        return 0;
    if (type == Qt::Tool)
        return 1;
    // Example: a Qt::Window with title, system menu and close hints gives 1; adding the maximize
    // hint gives 3.
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        return 3;
    return 1;
}

void FocusNext(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        // Qt reports a control inside a hidden parent as not visible, so nothing takes the focus
        // before the form is shown.
        if (control && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisible()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
