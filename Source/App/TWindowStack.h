#pragma once
// The order in which the program's windows stand on the screen, bottom to
// top, as far as the program can know it: Qt tells nothing of the stacking
// of top-level windows. A window goes to the top when it is shown, raised
// or activated (a window system raises the window it activates, the user's
// click included). Menus and tool tips are left out.
//
// The screen lock keeps one from its start, to put every window back where
// it stood when the desktop comes back. Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class TWindowStack : public QObject
{
public:
    // Watches the application's windows from now on.
    explicit TWindowStack(QObject *parent = nullptr);
    ~TWindowStack() override;
    TWindowStack(const TWindowStack &) = delete;
    TWindowStack &operator=(const TWindowStack &) = delete;

    // Every window that still exists, shown or not, bottom to top; those
    // shown before the watch began lie below the others.
    QList<QWidget *> BottomToTop() const;
    // Windows the stack keeps: not menus, tool tips or the desktop.
    static bool Stacks(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ToTop(QWidget *window);

    QList<QPointer<QWidget>> m_order;
};
