#include "Source/Views/Docking/TRv7DockDesktop.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "Source/Views/Docking/TRv7AutoHideChannel.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TTolvCustom.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>

namespace {

const QString kPreference = QStringLiteral("Preference");

std::optional<TRv7DockDesktop::TDockSite> EdgeOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return TRv7DockDesktop::TDockSite::Left;
    case Qt::RightDockWidgetArea: return TRv7DockDesktop::TDockSite::Right;
    case Qt::TopDockWidgetArea: return TRv7DockDesktop::TDockSite::Top;
    case Qt::BottomDockWidgetArea: return TRv7DockDesktop::TDockSite::Bottom;
    default: return std::nullopt;
    }
}

Qt::ToolBarArea ChannelArea(int edge)
{
    constexpr Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                         Qt::BottomToolBarArea};
    return areas[edge];
}

QString ColourText(platform::TColor colour)
{
    return platform::ToQColor(colour).name();
}

} // namespace

Qt::DockWidgetArea TRv7DockDesktop::AreaOf(TDockSite site)
{
    switch (site) {
    case TRv7DockDesktop::TDockSite::Left: return Qt::LeftDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Right: return Qt::RightDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Top: return Qt::TopDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Bottom: return Qt::BottomDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Centre: break;
    }
    // The centre panel's windows share its left area, which fills it.
    return Qt::LeftDockWidgetArea;
}

TRv7DockDesktop::TRv7DockDesktop(QMainWindow *outer)
    : QObject(outer)
    , m_outer(outer)
{
    setObjectName(QStringLiteral("DockDesktop"));
    // A main window is always made a window of its own: it becomes a plain
    // child only by its flags, and then has to be shown again.
    m_centre = new QMainWindow(outer);
    m_centre->setWindowFlags(Qt::Widget);
    m_centre->setObjectName(QStringLiteral("CustomDockPanel"));
    m_centre->setDockNestingEnabled(true);
    // Tab groups and splits only: no animation, no moving by the user.
    m_centre->setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    m_centre->setAutoFillBackground(true);
    outer->setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    outer->setCentralWidget(m_centre);
    m_centre->show();
    for (int edge = 0; edge < 4; ++edge) {
        auto *channel = new TRv7AutoHideChannel(ChannelArea(edge), outer);
        outer->addToolBar(ChannelArea(edge), channel);
        channel->setVisible(false);
        channel->OnTabClicked.Set(this, &TRv7DockDesktop::ChannelTabClicked);
        m_channels[std::size_t(edge)] = channel;
    }
    // Tab groups get their tab bars when they form: they start drags too.
    outer->installEventFilter(this);
    m_centre->installEventFilter(this);
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    desktop->SetMainForm(outer);
    desktop->SetDockHost(this);
    connect(qApp, &QApplication::focusChanged, this, &TRv7DockDesktop::OnFocusChanged);
    updateColor();
    updateFont();
}

TRv7DockDesktop::~TRv7DockDesktop()
{
    m_manipulator.reset();
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    if (desktop->DockHost() == this)
        desktop->SetDockHost(nullptr);
}

QMainWindow *TRv7DockDesktop::MainOf(TDockSite site) const
{
    return site == TDockSite::Centre ? m_centre.data() : m_outer.data();
}

bool TRv7DockDesktop::Allowed(const TFormChild &form, TDockSite site) const
{
    switch (site) {
    case TDockSite::Left: return form.LeftDock;
    case TDockSite::Right: return form.RightDock;
    case TDockSite::Top: return form.TopDock;
    case TDockSite::Bottom: return form.BottomDock;
    case TDockSite::Centre: return form.CustomDock;
    }
    return false;
}

void TRv7DockDesktop::Track(TFormChild &form)
{
    if (m_windows.contains(&form))
        return;
    m_windows.append(&form);
    QDockWidget *dock = form.DockWidget();
    QPointer<TFormChild> target(&form);
    const auto refresh = [this, target] {
        if (target)
            UpdateChrome(target.data());
    };
    connect(dock, &QDockWidget::topLevelChanged, this, refresh);
    connect(dock, &QDockWidget::dockLocationChanged, this, refresh);
    // Dropped once it is gone: while it is being destroyed it is no longer
    // a hosting window to look at.
    connect(&form, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(this, [this] { ForgetClosed(); }, Qt::QueuedConnection);
    });
}

void TRv7DockDesktop::ForgetClosed()
{
    m_windows.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    m_centreOrder.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    m_everDocked.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    for (Folded &fold : m_folded)
        fold.group.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    std::erase_if(m_folded, [](const Folded &fold) { return fold.group.isEmpty(); });
    for (TRv7AutoHideChannel *channel : m_channels)
        channel->RemoveTab(nullptr);
}

void TRv7DockDesktop::Adopt(QDockWidget *dock, QMainWindow *main, int area)
{
    auto *holder = qobject_cast<QMainWindow *>(dock->parentWidget());
    if (holder && holder != main)
        holder->removeDockWidget(dock);
    main->addDockWidget(Qt::DockWidgetArea(area), dock);
    dock->setFloating(false);
    dock->show();
}

bool TRv7DockDesktop::DockAt(TFormChild &form, TDockSite site)
{
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !m_outer || !Allowed(form, site))
        return false;
    if (IsAutoHidden(form))
        Unhide(form);
    Track(form);
    if (form.IsFloating() && dock->isVisible())
        m_floatingBounds.insert(&form, dock->geometry());
    m_centreOrder.removeAll(&form);
    if (site == TDockSite::Centre) {
        // The last tab of the centre's last group, or alone.
        TFormChild *last = nullptr;
        for (auto it = m_centreOrder.crbegin(); it != m_centreOrder.crend() && !last; ++it) {
            if (*it && SiteOf(**it) == TDockSite::Centre)
                last = it->data();
        }
        Adopt(dock, m_centre, AreaOf(site));
        if (last)
            m_centre->tabifyDockWidget(last->DockWidget(), dock);
        m_centreOrder.append(&form);
    } else {
        Adopt(dock, m_outer, AreaOf(site));
    }
    if (!m_everDocked.contains(&form))
        m_everDocked.append(&form);
    dock->raise();
    UpdateChrome(&form);
    return true;
}

QMainWindow *TRv7DockDesktop::JoinTarget(TFormChild &form, TFormChild &target)
{
    const std::optional<TDockSite> site = SiteOf(target);
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !site || &form == &target || !Allowed(form, *site))
        return nullptr;
    Track(form);
    QMainWindow *main = MainOf(*site);
    if (form.IsFloating() && dock->isVisible())
        m_floatingBounds.insert(&form, dock->geometry());
    Adopt(dock, main, main->dockWidgetArea(target.DockWidget()));
    if (*site == TDockSite::Centre) {
        m_centreOrder.removeAll(&form);
        m_centreOrder.append(&form);
    }
    if (!m_everDocked.contains(&form))
        m_everDocked.append(&form);
    return main;
}

bool TRv7DockDesktop::DockBeside(TFormChild &form, TFormChild &target, TSide side)
{
    QMainWindow *main = JoinTarget(form, target);
    if (!main)
        return false;
    QDockWidget *dock = form.DockWidget();
    QDockWidget *targetDock = target.DockWidget();
    const Qt::Orientation orientation = side == TSide::LeftOf || side == TSide::RightOf ? Qt::Horizontal : Qt::Vertical;
    // Qt splits the second after the first; before means two moves.
    main->splitDockWidget(targetDock, dock, orientation);
    if (side == TSide::LeftOf || side == TSide::Above)
        main->splitDockWidget(dock, targetDock, orientation);
    UpdateChrome(&form);
    UpdateChrome(&target);
    return true;
}

bool TRv7DockDesktop::Tabify(TFormChild &form, TFormChild &target)
{
    QMainWindow *main = JoinTarget(form, target);
    if (!main)
        return false;
    main->tabifyDockWidget(target.DockWidget(), form.DockWidget());
    form.DockWidget()->raise();
    UpdateChrome(&form);
    return true;
}

void TRv7DockDesktop::Float(TFormChild &form)
{
    QDockWidget *dock = form.DockWidget();
    if (!dock)
        return;
    Track(form);
    if (IsAutoHidden(form))
        Unhide(form);
    dock->setFloating(true);
    dock->show();
    UpdateChrome(&form);
}

std::optional<TRv7DockDesktop::TDockSite> TRv7DockDesktop::SiteOf(const TFormChild &form) const
{
    QDockWidget *dock = form.DockWidget();
    if (!dock || dock->isFloating() || dock->isHidden())
        return std::nullopt;
    if (dock->parentWidget() == m_centre.data() && m_centre->dockWidgetArea(dock) != Qt::NoDockWidgetArea)
        return TDockSite::Centre;
    if (dock->parentWidget() == m_outer.data())
        return EdgeOf(m_outer->dockWidgetArea(dock));
    return std::nullopt;
}

QList<TFormChild *> TRv7DockDesktop::Windows() const
{
    QList<TFormChild *> list;
    for (const QPointer<TFormChild> &form : m_windows) {
        if (form)
            list << form.data();
    }
    return list;
}

void TRv7DockDesktop::PlaceWindow(TFormChild &form)
{
    Track(form);
    const int position = form.View() ? form.View()->DefaultDockPosition : 0;
    constexpr TDockSite sites[] = {TDockSite::Left, TDockSite::Right, TDockSite::Top, TDockSite::Bottom,
                                   TDockSite::Centre};
    if (position >= 1 && position <= 5 && DockAt(form, sites[position - 1]))
        return;
    // Floating, centred on the main window.
    QDockWidget *dock = form.DockWidget();
    dock->setFloating(true);
    if (m_outer) {
        QRect frame = dock->frameGeometry();
        frame.moveCenter(m_outer->frameGeometry().center());
        dock->move(frame.topLeft());
    }
    UpdateChrome(&form);
}

void TRv7DockDesktop::Redock(TFormChild &form)
{
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !form.IsFloating() || !m_everDocked.contains(&form))
        return;
    // Qt keeps the place a floated window had in its main window.
    dock->setFloating(false);
    UpdateChrome(&form);
}

void TRv7DockDesktop::CaptionDoubleClicked(TFormChild &form)
{
    if (TRv7Desktop::GetInstance()->LockDocking() || IsAutoHidden(form))
        return;
    if (SiteOf(form))
        Float(form);
    else
        Redock(form);
}

void TRv7DockDesktop::AutoHideClicked(TFormChild &form)
{
    if (IsAutoHidden(form))
        Unhide(form);
    else
        AutoHide(form);
}

TRv7DockDesktop::Folded *TRv7DockDesktop::FoldOf(const TFormChild &form)
{
    for (Folded &fold : m_folded) {
        for (const QPointer<TFormChild> &member : fold.group) {
            if (member == &form)
                return &fold;
        }
    }
    return nullptr;
}

bool TRv7DockDesktop::IsAutoHidden(const TFormChild &form) const
{
    return const_cast<TRv7DockDesktop *>(this)->FoldOf(form) != nullptr;
}

std::optional<std::pair<TRv7DockDesktop::TDockSite, TFormChild *>>
TRv7DockDesktop::FoldedAt(const TFormChild &form) const
{
    const Folded *fold = const_cast<TRv7DockDesktop *>(this)->FoldOf(form);
    if (!fold || fold->group.isEmpty())
        return std::nullopt;
    return std::make_pair(fold->edge, fold->group.first().data());
}

TRv7AutoHideChannel *TRv7DockDesktop::Channel(TDockSite edge) const
{
    if (edge == TDockSite::Centre)
        return nullptr;
    return m_channels[std::size_t(edge)];
}

bool TRv7DockDesktop::AutoHide(TFormChild &form)
{
    const std::optional<TDockSite> site = SiteOf(form);
    if (!site || *site == TDockSite::Centre)
        return false;
    QDockWidget *dock = form.DockWidget();
    Folded fold;
    fold.form = &form;
    fold.edge = *site;
    fold.size = dock->size();
    // The whole tab group folds, the shown page first so it docks back first.
    fold.group.append(&form);
    for (QDockWidget *other : m_outer->tabifiedDockWidgets(dock)) {
        for (TFormChild *member : Windows()) {
            if (member->DockWidget() == other)
                fold.group.append(member);
        }
    }
    TRv7AutoHideChannel *channel = Channel(*site);
    for (const QPointer<TFormChild> &member : fold.group) {
        m_outer->removeDockWidget(member->DockWidget());
        member->DockWidget()->hide();
        channel->AddTab(member.data());
    }
    m_folded.push_back(fold);
    for (const QPointer<TFormChild> &member : fold.group)
        UpdateChrome(member.data());
    return true;
}

void TRv7DockDesktop::SlideOut(TFormChild &form)
{
    Folded *fold = FoldOf(form);
    if (!fold || !m_outer)
        return;
    if (m_slidOut && m_slidOut != &form)
        HideSlidOut();
    QDockWidget *dock = form.DockWidget();
    // Over the desktop, along the folded edge of the centre panel.
    const QRect desk(m_centre->mapToGlobal(QPoint(0, 0)), m_centre->size());
    const QSize size = fold->size.isValid() ? fold->size : dock->size();
    QRect r;
    switch (fold->edge) {
    case TDockSite::Left: r = QRect(desk.topLeft(), QSize(size.width(), desk.height())); break;
    case TDockSite::Right:
        r = QRect(QPoint(desk.right() - size.width() + 1, desk.top()), QSize(size.width(), desk.height()));
        break;
    case TDockSite::Top: r = QRect(desk.topLeft(), QSize(desk.width(), size.height())); break;
    case TDockSite::Bottom:
        r = QRect(QPoint(desk.left(), desk.bottom() - size.height() + 1), QSize(desk.width(), size.height()));
        break;
    case TDockSite::Centre: break;
    }
    dock->setFloating(true);
    dock->setGeometry(r);
    dock->show();
    dock->raise();
    m_slidOut = &form;
    UpdateChrome(&form);
    form.ActivateForm(this);
}

void TRv7DockDesktop::HideSlidOut()
{
    if (!m_slidOut)
        return;
    TFormChild *form = m_slidOut.data();
    m_slidOut = nullptr;
    if (IsAutoHidden(*form))
        form->DockWidget()->hide();
}

void TRv7DockDesktop::Unhide(TFormChild &form)
{
    const auto found = std::find_if(m_folded.begin(), m_folded.end(), [&form](const Folded &fold) {
        return std::any_of(fold.group.begin(), fold.group.end(),
                           [&form](const QPointer<TFormChild> &m) { return m == &form; });
    });
    if (found == m_folded.end())
        return;
    const Folded fold = *found;
    m_folded.erase(found);
    if (m_slidOut && fold.group.contains(m_slidOut))
        m_slidOut = nullptr;
    TRv7AutoHideChannel *channel = Channel(fold.edge);
    QDockWidget *first = nullptr;
    for (const QPointer<TFormChild> &member : fold.group) {
        if (!member)
            continue;
        channel->RemoveTab(member.data());
        QDockWidget *dock = member->DockWidget();
        Adopt(dock, m_outer, AreaOf(fold.edge));
        if (first)
            m_outer->tabifyDockWidget(first, dock);
        else
            first = dock;
    }
    if (first) {
        m_outer->resizeDocks({first}, {fold.edge == TDockSite::Left || fold.edge == TDockSite::Right
                                           ? fold.size.width()
                                           : fold.size.height()},
                             fold.edge == TDockSite::Left || fold.edge == TDockSite::Right ? Qt::Horizontal
                                                                                           : Qt::Vertical);
        first->raise();
    }
    for (const QPointer<TFormChild> &member : fold.group)
        UpdateChrome(member.data());
}

void TRv7DockDesktop::ChannelTabClicked(TRv7AutoHideChannel *, TFormChild *form)
{
    if (!form)
        return;
    if (m_slidOut == form) {
        HideSlidOut();
        return;
    }
    SlideOut(*form);
}

void TRv7DockDesktop::OnFocusChanged(QWidget *, QWidget *now)
{
    if (!m_slidOut || !now)
        return;
    QDockWidget *dock = m_slidOut->DockWidget();
    if (dock && (dock == now || dock->isAncestorOf(now)))
        return;
    // A click on the window's own channel tab is the tab's business.
    for (TRv7AutoHideChannel *channel : m_channels) {
        if (channel->isAncestorOf(now))
            return;
    }
    HideSlidOut();
}

void TRv7DockDesktop::UpdateChrome(TFormChild *form)
{
    if (!form || !form->Chrome())
        return;
    const bool folded = IsAutoHidden(*form);
    const std::optional<TDockSite> site = SiteOf(*form);
    const bool atEdge = site && *site != TDockSite::Centre;
    // Pinned while docked at its edge; unpinned while it slides out.
    form->Chrome()->SetAutoHideButton(atEdge || folded, !folded);
}

void TRv7DockDesktop::DoFloating()
{
    for (Folded fold : std::vector<Folded>(m_folded)) {
        if (fold.form)
            Unhide(*fold.form);
    }
    for (TFormChild *form : Windows()) {
        if (!SiteOf(*form))
            continue;
        QDockWidget *dock = form->DockWidget();
        dock->setFloating(true);
        if (const auto bounds = m_floatingBounds.constFind(form); bounds != m_floatingBounds.constEnd())
            dock->setGeometry(*bounds);
        UpdateChrome(form);
    }
    m_dockingEnabled = false;
}

void TRv7DockDesktop::DoDocking()
{
    m_dockingEnabled = true;
}

void TRv7DockDesktop::updateColor()
{
    if (!m_outer)
        return;
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QLatin1String(key)); };
    const platform::TColor back = colour("BackColor");
    m_splitterColor = colour("SplitterColor");
    for (QWidget *panel : {static_cast<QWidget *>(m_outer.data()), static_cast<QWidget *>(m_centre.data())}) {
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, platform::ToQColor(back, colours));
        panel->setPalette(colours);
    }
    const platform::TColor tab = colour("coActiveTabColor");
    const platform::TColor tabFont = colour("TitleFontColor");
    const platform::TColor border = colour("coBorderColor");
    for (TRv7AutoHideChannel *channel : m_channels) {
        channel->BackColor = back;
        channel->TabColor = tab;
        channel->TabFontColor = tabFont;
        channel->TabBorderColor = border;
        channel->ApplyColors();
    }
    // The splitters between docked windows, and the tabs of tab groups.
    const QString sheet = QStringLiteral("QMainWindow { background: %2; }"
                                         "QMainWindow::separator { background: %1; width: 4px; height: 4px; }"
                                         "QMainWindow > QTabBar::tab { background: %2; color: %3; border: 1px solid %4;"
                                         " padding: 2px 8px; }"
                                         "QMainWindow > QTabBar::tab:selected { background: %5; }")
                              .arg(ColourText(m_splitterColor), ColourText(back), ColourText(tabFont),
                                   ColourText(border), ColourText(tab));
    m_outer->setStyleSheet(sheet);
    m_centre->setStyleSheet(sheet);
}

void TRv7DockDesktop::updateFont()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString set = config->GetStrValue(kPreference, QStringLiteral("FontStyle"));
    const QFont font = config->GetFontValue(set, QStringLiteral("CaptionFont"));
    for (TRv7AutoHideChannel *channel : m_channels)
        channel->setFont(font);
}
