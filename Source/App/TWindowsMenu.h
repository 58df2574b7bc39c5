#pragma once
// The "Windows" menu: one item per open view window, captioned with its
// position (from 1) and the window's caption, ampersands doubled so that
// they show. Items are keyed by the window's serial number.
//
// Main thread only.
#include <QString>

#include <functional>

class QAction;
class QMenu;

class TWindowsMenu
{
public:
    explicit TWindowsMenu(QMenu *menu) : m_menu(menu) {}

    // Adds the item of a new window and returns the serial number it got.
    int Add(const QString &caption, std::function<void()> activate);
    // Removes the window's item and renumbers the others.
    void Remove(int serial);
    // The window's caption changed.
    void Rename(int serial, const QString &caption);
    // Checks the item of the serial number (-1: none) and unchecks the rest.
    void CheckOnly(int serial);
    QAction *Item(int serial) const;
    int NextSerial() const { return m_serial; }

private:
    void Renumber();

    QMenu *m_menu; // borrowed
    int m_serial = 0;
};
