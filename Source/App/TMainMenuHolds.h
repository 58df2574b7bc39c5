#pragma once
// Who keeps the main menu off. The menu is off while anyone holds it: the
// start until the desktop has loaded, a desktop being loaded (from the
// Desktop menu, or the screen lock's restore), the language switch and the
// screen lock itself. Each holder takes a hold and gives back only its own
// (the hold goes with its token), so the menu comes on exactly when the
// last hold is given back, whoever took or gave back first. Nobody records
// the menu's state to put it back later: a state put back after another
// holder changed it would be that holder's, not the right one.
//
// What applies the state is the main menus' ToggleMainMenu, called as the
// first hold is taken and as the last is given back. Main thread only.
#include "Source/Core/Events/THold.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class TMainMenuHolds : public QObject
{
public:
    // One holder's hold; given back when it goes (or by Release), nothing
    // once the menu is gone.
    using Hold = THold;

    // toggle(false) as the first hold is taken, toggle(true) as the last is
    // given back.
    explicit TMainMenuHolds(std::function<void(bool enabled)> toggle, QObject *parent = nullptr);

    // holder names the holder for the log and the tests.
    [[nodiscard]] Hold Take(const QString &holder);
    // No hold is out.
    bool MenuOn() const { return m_holds.empty(); }
    int Count() const { return int(m_holds.size()); }
    // The holders now, in the order they took their holds.
    QStringList Holders() const;

private:
    void GiveBack(quint64 id);

    std::function<void(bool enabled)> m_toggle;
    // By the order the holds were taken.
    std::map<quint64, QString> m_holds;
    quint64 m_nextId = 1;
};
