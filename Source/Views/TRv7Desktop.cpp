/*
 * Provides the one shared desktop state and finds the multiple-document area in the main window's
 * centre.
 */
#include "Source/Views/TRv7Desktop.h"

#include <QMainWindow>
#include <QMdiArea>

TRv7Desktop *TRv7Desktop::GetInstance()
{
    static TRv7Desktop *const instance = new TRv7Desktop;
    return instance;
}

QMdiArea *TRv7Desktop::MdiArea() const
{
    if (!m_mainForm)
        return nullptr;
    // Null as well when the central widget is missing or of another type.
    return qobject_cast<QMdiArea *>(m_mainForm->centralWidget());
}
