/*
 * Keeps one tab button per folded window in a tool bar and reports clicks through OnTabClicked.
 * The tool bar's own action list is the only record of the tabs: the lookups walk it and pick out
 * the Tab widgets. AddTab and RemoveTab also show and hide the strip. Tabs hold their windows
 * through QPointer, so a window may be destroyed while its tab is still here.
 */
#include "Source/Views/Docking/TRv7AutoHideChannel.h"

#include "Source/Views/TFormChild.h"

#include <QPainter>

namespace {

constexpr int kTabPadding = 8;
constexpr int kTabThickness = 20;

} // namespace

TRv7AutoHideChannel::Tab::Tab(TFormChild *form, Qt::Orientation orientation, TRv7AutoHideChannel *channel)
    : QAbstractButton(channel)
    , m_form(form)
    , m_orientation(orientation)
    , m_channel(channel)
{
    // The form must not be null, which AddTab checks. The caption is read once, here.
    setObjectName(QStringLiteral("AutoHideTab"));
    setText(form->GetCustomCaption());
    setToolTip(text());
}

QSize TRv7AutoHideChannel::Tab::sizeHint() const
{
    // On the side edges length and thickness change places: a caption 60 wide gives 76 × 20 on a
    // horizontal strip and 20 × 76 on a vertical one.
    const int length = fontMetrics().horizontalAdvance(text()) + 2 * kTabPadding;
    return m_orientation == Qt::Horizontal ? QSize(length, kTabThickness) : QSize(kTabThickness, length);
}

void TRv7AutoHideChannel::Tab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    // The colours are read from the channel at each paint, so a repaint is enough to show new
    // ones.
    painter.fillRect(rect(), platform::ToQColor(m_channel->TabColor, colours));
    painter.setPen(platform::ToQColor(m_channel->TabBorderColor, colours));
    // drawRect outlines one pixel beyond the given width and height, hence the -1 to keep the
    // right and bottom lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(platform::ToQColor(m_channel->TabFontColor, colours));
    if (m_orientation == Qt::Vertical) {
        // Along the side edges the caption reads from top to bottom.
        painter.translate(width(), 0);
        painter.rotate(90);
        // Width and height are swapped because the axes are turned: on a 20 × 76 tab the point
        // (76, 20) of this rectangle lands at (0, 76), the bottom left corner.
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    } else {
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

TRv7AutoHideChannel::TRv7AutoHideChannel(Qt::ToolBarArea edge, QWidget *parent)
    : QToolBar(parent)
    , m_edge(edge)
{
    setObjectName(QStringLiteral("AutoHideChannel%1").arg(int(edge)));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(edge);
    // Has to be set before the first AddTab, which hands the orientation to the new tab for good.
    setOrientation(edge == Qt::LeftToolBarArea || edge == Qt::RightToolBarArea ? Qt::Vertical : Qt::Horizontal);
    // With this action hidden and the context menu off, the user cannot switch the strip on or off
    // from a tool bar menu; its tabs decide.
    toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setVisible(false);
    ApplyColors();
}

void TRv7AutoHideChannel::AddTab(TFormChild *form)
{
    if (!form || TabOf(form))
        return;
    auto *tab = new Tab(form, orientation(), this);
    // The click handler holds the window weakly, so a click after the window is gone does nothing.
    QPointer<TFormChild> target(form);
    connect(tab, &QAbstractButton::clicked, this, [this, target] {
        if (target)
            OnTabClicked(this, target.data());
    });
    addWidget(tab);
    setVisible(true);
}

void TRv7AutoHideChannel::RemoveTab(TFormChild *form)
{
    for (QAction *action : actions()) {
        auto *tab = dynamic_cast<Tab *>(widgetForAction(action));
        // Tabs whose window has been destroyed are cleared out along the way, whichever form was
        // asked for.
        if (tab && (tab->Form() == form || !tab->Form())) {
            removeAction(action);
            // Deferred deletion keeps the button alive until control is back in the event loop,
            // also when the removal comes from its own click.
            tab->deleteLater();
        }
    }
    if (TabCount() == 0)
        setVisible(false);
}

TRv7AutoHideChannel::Tab *TRv7AutoHideChannel::TabOf(const TFormChild *form) const
{
    for (QAction *action : actions()) {
        // Tab has no Q_OBJECT of its own, so dynamic_cast and not qobject_cast tells it from other
        // widgets. A null form would match a tab whose window is gone; AddTab therefore tests for
        // null first.
        auto *tab = dynamic_cast<Tab *>(widgetForAction(action));
        if (tab && tab->Form() == form)
            return tab;
    }
    return nullptr;
}

int TRv7AutoHideChannel::TabCount() const
{
    int count = 0;
    for (QAction *action : actions()) {
        if (dynamic_cast<Tab *>(widgetForAction(action)))
            ++count;
    }
    return count;
}

QList<TFormChild *> TRv7AutoHideChannel::Forms() const
{
    QList<TFormChild *> forms;
    for (QAction *action : actions()) {
        auto *tab = dynamic_cast<Tab *>(widgetForAction(action));
        // Skips tabs whose window is gone, so the list can be shorter than TabCount.
        if (tab && tab->Form())
            forms << tab->Form();
    }
    return forms;
}

// Has to be called after BackColor is changed, as the background is painted from the palette set
// here.
void TRv7AutoHideChannel::ApplyColors()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::ToQColor(BackColor, colours));
    colours.setColor(QPalette::Button, platform::ToQColor(BackColor, colours));
    setPalette(colours);
    setAutoFillBackground(true);
    update();
    for (QAction *action : actions()) {
        if (QWidget *tab = widgetForAction(action))
            tab->update();
    }
}
