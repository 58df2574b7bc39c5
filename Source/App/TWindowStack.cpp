/*
 * Keeps a bottom-to-top list of windows by filtering the application's events. A show, z-order
 * change or activation moves the window to the end of the list, and BottomToTop puts visible
 * windows that never sent such an event in front. The entries are weak pointers, so a destroyed
 * window is skipped on reading and dropped at the next change.
 */
#include "Source/App/TWindowStack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

TWindowStack::TWindowStack(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TWindowStack::~TWindowStack()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TWindowStack::Stacks(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

QList<QWidget *> TWindowStack::BottomToTop() const
{
    // These windows come in the order Qt lists them, which says nothing about how they are
    // stacked.
    QList<QWidget *> order;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && Stacks(window)
            && std::none_of(m_order.cbegin(), m_order.cend(), [window](const QPointer<QWidget> &known) {
                   return known.data() == window;
               }))
            order.append(window);
    }
    for (const QPointer<QWidget> &window : m_order) {
        if (window)
            order.append(window.data());
    }
    return order;
}

void TWindowStack::ToTop(QWidget *window)
{
    // Taking the old entry out first keeps each window in the list once: with A, B, C, raising A
    // gives B, C, A.
    m_order.removeIf([window](const QPointer<QWidget> &known) { return !known || known.data() == window; });
    m_order.append(window);
}

bool TWindowStack::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the program passes here: the type is looked at first.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::WindowActivate)
        && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (Stacks(window))
            ToTop(window);
    }
    return QObject::eventFilter(watched, event);
}
