#include "Source/App/TRv7BaseMain.h"

#include "Source/App/TJoyStickInput.h"
#include "Source/App/TShortcutAction.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7ClosePositionKeys.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TRv7OrderBookFilter.h"
#include "Source/Views/TRv7OrderEntryHooks.h"
#include "platform/CommaText.h"
#include "platform/BoxPlace.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"
#include "tolvlib/tolvOpenLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QPointer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

TRv7BaseMain::TRv7BaseMain(QWidget *parent)
    : QMainWindow(parent)
    , StartTime(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("Rv7BaseMain"));
    setWindowTitle(QStringLiteral("BaseMain"));
    CreateDesktop();
    // The registry opens views through this window.
    TRv7MainControl::GetInstance()->OnExecuteFunction.Set(this, &TRv7BaseMain::HandleFunctionExecute);
    CreateShortcutMachinery();
    StartShortcutMachinery();
}

TRv7BaseMain::~TRv7BaseMain()
{
    StopShortcutMachinery();
    ReleaseDesktop();
}

void TRv7BaseMain::HandleManualLockUI(QObject *)
{
}

// ======================================================================
// Opening views and the saved desktop
// ======================================================================

namespace {

const QString kRv7BaseMainPreference = QStringLiteral("Preference");

using Site = TRv7DockDesktop::TDockSite;

const char *const kSiteNames[] = {"Left", "Right", "Top", "Bottom", "Centre"};

QString SiteText(Site site)
{
    return QLatin1String(kSiteNames[int(site)]);
}

std::optional<Site> SiteOfText(const QString &text)
{
    for (int i = 0; i < 5; ++i) {
        if (text == QLatin1String(kSiteNames[i]))
            return Site(i);
    }
    return std::nullopt;
}

// "Order Book" and "Quick Pad" have sub-account twins ("... SA"): a saved
// desktop opens the ones of the login's kind.
QString MapSubAccountName(const QString &frameId)
{
    const bool subAccount = TRv7ApplicationProfile::GetInstance()->LoginType != 0;
    for (const char *name : {"Order Book", "Quick Pad"}) {
        const QString plain = QLatin1String(name);
        const QString twin = plain + QStringLiteral(" SA");
        if (subAccount && frameId == plain)
            return twin;
        if (!subAccount && frameId == twin)
            return plain;
    }
    return frameId;
}

} // namespace

// --- Opening.

void TRv7BaseMain::HandleFunctionExecute(QObject *sender, const QString &functionName, const QStringList &params)
{
    if (TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(functionName))
        ExecuteFunction(sender, function, params);
}

void TRv7BaseMain::HandleFrameOpen(QObject *sender)
{
    if (!sender)
        return;
    bool ok = false;
    const int tag = sender->property("tag").toInt(&ok);
    if (!ok || tag < 0)
        return;
    if (TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByIndex(tag))
        ExecuteFunction(sender, function, {});
}

void TRv7BaseMain::ExecuteFunction(QObject *sender, TRv7FunctionBase *function, const QStringList &params)
{
    if (!function)
        return;
    if (TScreenLockGate::IsClosed()) {
        // Asked while the screen is locked (a server's event, a view's
        // timer): opened now, the view would show the desk around the unlock
        // dialog, docked or in a window of its own, and a dialog view would
        // come over the unlock dialog and take its input. It opens once the
        // desk is back, found again by its name.
        const QString name = function->GetFunctionName();
        tolvLogMsg(QStringLiteral("%1 opens after the unlock").arg(name), tolvLogInfo);
        const QPointer<QObject> asker(sender);
        TScreenLockGate::Keep(this, [this, name, asker, params] {
            if (TRv7FunctionBase *again = TRv7MainControl::GetInstance()->GetFunctionByName(name))
                ExecuteFunction(asker.data(), again, params);
        });
        return;
    }
    const TBuildingViews building(*this);
    TFrameRv7Base *frame = function->GetFunctionFrame();
    if (!frame) {
        function->SetupParam(params);
        function->Execute(sender);
        return;
    }
    TFrameRv7Base *view = frame->Clone();
    if (!view)
        return;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    if (view->GetIsSingleInstance() && TFormChild::FrameGeometry()->IsHosted(view)) {
        if (!params.isEmpty())
            view->SetupParam(params);
        for (TFormChild *form : TFormChild::ScreenOrder()) {
            if (form->View() == view) {
                form->ActivateForm(sender);
                break;
            }
        }
        return;
    }
    if (view->GetIsLoop())
        registry->HandleFrameQueue(view, true);
    auto *window = new TFormChild(nullptr, false, view);
    const bool dialog = view->GetIsDialog();
    HookShortcutEvents(view);
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (config->GetBooleanValue(kRv7BaseMainPreference, QStringLiteral("RunTimeLayout"))) {
        const QString name = view->GetFrameName();
        const int size = config->GetLayoutSize(name);
        const QString text = config->GetLayoutValue(name);
        if (size > 0 && !text.isEmpty()) {
            QByteArray bytes;
            if (DockLayoutFile::FromHex(text, size, bytes))
                view->SetLayoutData(bytes);
            else
                tolvLogMsg(QStringLiteral("Set runtime layout error") + name, tolvLogInfo);
        }
    }
    if (!dialog)
        window->ShowDefault();
    view->SetupParam(params);
    view->CustomAction(false);
    if (dialog) {
        // Modal; the window goes once it has its answer.
        std::unique_ptr<TFormChild> owned(window);
        owned->ShowDefault();
        return;
    }
    OnFormChildCreated(this, window);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(window);
}

// --- Restoring.

TFormChild *TRv7BaseMain::FindChildForm(const QString &name) const
{
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (form->objectName() == name)
            return form;
    }
    return nullptr;
}

void TRv7BaseMain::ConstructRunTimeForm(const TConstructMeta &meta, bool isDefault)
{
    if (meta.FrameID.isEmpty())
        return;
    if (meta.FrameID == QLatin1String("Account Status")) {
        if (TRv7OrderEntryHooks *hooks = TRv7OrderEntryHooks::Installed())
            hooks->DisplayAccountStatus(nullptr, meta.LayoutData, true);
        return;
    }
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TRv7FunctionBase *function = registry->GetFunctionByFrameName(meta.FrameID);
    TFrameRv7Base *frame = function ? function->GetFunctionFrame() : nullptr;
    if (!frame) {
        tolvLogMsg(QStringLiteral("Layout: no view is registered as %1, its window %2 is left out")
                       .arg(meta.FrameID, meta.Name),
                   tolvLogWarning);
        return;
    }
    if (!frame->GetIsVisible()) {
        tolvLogMsg(QStringLiteral("Layout: the view %1 is not open to this user, its window %2 is left out")
                       .arg(meta.FrameID, meta.Name),
                   tolvLogInfo);
        // The user may no longer use it: a hidden stand-in keeps the name,
        // so that the saved arrangement still finds a window of that name.
        if (TRv7Desktop::GetInstance()->DockingMode()) {
            auto *placeholder = new TFormChild(nullptr, true, new TFrameRv7Base);
            placeholder->SetSkipSingletonFlag(true); // its view goes with it
            placeholder->setObjectName(meta.Name);
            m_placeholders.append(placeholder);
        }
        return;
    }
    TFrameRv7Base *view = frame->Clone();
    if (!view)
        return;
    if (view->GetIsLoop())
        registry->HandleFrameQueue(view, true);
    HookShortcutEvents(view);
    auto *window = new TFormChild(nullptr, true, view);
    if (!meta.Name.isEmpty()) {
        if (FindChildForm(meta.Name))
            tolvLogMsg(QStringLiteral("Duplicate form name exit: ") +
                           QStringLiteral("A component named %1 already exists.").arg(meta.Name),
                       tolvLogError);
        else
            window->setObjectName(meta.Name);
    }
    window->SetLayoutData(meta.LayoutData);
    if (!meta.Caption.isEmpty())
        window->SetCustomCaption(meta.Caption);
    view->CustomAction(isDefault);
    if (!TRv7Desktop::GetInstance()->DockingMode())
        window->ShowDefault();
    else if (m_holdBackShows)
        m_heldBack.append(window);
    else
        window->Show();
    OnFormChildCreated(this, window);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(window);
}

bool TRv7BaseMain::LoadLayout(const QString &fileName, bool isDefault, QString *error)
{
    const TBuildingViews building(*this);
    TDockLayout layout;
    QString reason;
    const bool read = DockLayoutFile::Read(fileName, layout, &reason);
    if (!read && !QFileInfo::exists(fileName)) {
        if (error)
            *error = reason;
        return false;
    }
    // An empty or foreign file would pass for a desktop with nothing on it.
    if (read && !layout.IsLayout) {
        if (error)
            *error = QStringLiteral("not a desktop layout file");
        return false;
    }
    CurrentLayoutFile = fileName;
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    QWidget *client = centralWidget();
    // However the load ends: flag, redraw and stand-ins are put back.
    struct Restore
    {
        TRv7BaseMain *main;
        QWidget *client;
        ~Restore()
        {
            for (const QPointer<TFormChild> &placeholder : std::as_const(main->m_placeholders)) {
                if (placeholder) {
                    placeholder->setObjectName(QString());
                    placeholder->close();
                    placeholder->deleteLater();
                }
            }
            main->m_placeholders.clear();
            // A load that ends early still shows what it made.
            main->m_holdBackShows = false;
            main->ShowHeldBackWindows();
            if (client) {
                client->setUpdatesEnabled(true);
                client->update();
            }
            TRv7ApplicationProfile::GetInstance()->DesktopLoading = false;
        }
    } restore{this, client};
    profile->DesktopLoading = true;
    if (client)
        client->setUpdatesEnabled(false);
    if (!reason.isEmpty()) {
        // Read failed on a file that exists but cannot be read.
        if (error)
            *error = reason;
        return false;
    }
    // The window first, so that the panels' state meets the size it was
    // saved at.
    if (!layout.MainWindow.isEmpty())
        RestoreMainWindow(layout.MainWindow);
    // A floating window shown at once and then placed by the dock state
    // is taken off the screen and put back more than once (refloated,
    // hidden and shown again by the panels' state): a window manager that
    // sees the unmap after the new map leaves it unmapped. So each window
    // is shown once, where the layout puts it.
    m_holdBackShows = layout.HasDockState && m_desktop;
    for (TConstructMeta meta : std::as_const(layout.Items)) {
        meta.FrameID = MapSubAccountName(meta.FrameID);
        ConstructRunTimeForm(meta, isDefault);
    }
    if (layout.HasDockState && m_desktop) {
        // Floating windows stay hidden until the panels' state is in: it
        // hides and shows again every floating window it names.
        ApplyDockState(layout, false);
        // Folded windows fold before the panels' state is applied: docked
        // at their edge meanwhile, they would take room from the windows
        // beside them (the state sizes the windows it names around them)
        // and, where the screen is short of room, widen the main window.
        FoldAutoHidden(layout);
        // An installed default may name only the sites of its windows,
        // without the panels' own state.
        // A state the framework refuses leaves the windows where their own
        // sites (or the defaults) put them; the desktop still comes back.
        {
            // The panels' state still names a folded window where it was
            // docked before it folded, and would dock it there again: out
            // of its sight (a name it does not know), the room stays with
            // the windows it sizes.
            std::vector<std::pair<QPointer<QDockWidget>, QString>> folded;
            for (TFormChild *form : m_desktop->Windows()) {
                if (QDockWidget *dock = form->DockWidget(); dock && m_desktop->IsAutoHidden(*form)) {
                    folded.emplace_back(dock, dock->objectName());
                    dock->setObjectName(QString());
                }
            }
            if (!layout.OuterState.isEmpty() && !restoreState(layout.OuterState))
                tolvLogMsg(QStringLiteral("Layout %1: the dock state Outer cannot be restored").arg(fileName),
                           tolvLogWarning);
            if (!layout.CentreState.isEmpty() && !m_desktop->Centre()->restoreState(layout.CentreState))
                tolvLogMsg(QStringLiteral("Layout %1: the dock state Centre cannot be restored").arg(fileName),
                           tolvLogWarning);
            for (const auto &[dock, name] : folded)
                if (dock)
                    dock->setObjectName(name);
        }
        // The panels' state may float a window again where it was docked
        // once before: the window's own site has the last word.
        ApplyDockState(layout, true);
        FoldAutoHidden(layout);
    }
    m_holdBackShows = false;
    ShowHeldBackWindows();
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (!form->CustomCaptionReady) {
            form->CustomCaptionReady = true;
            form->SetCustomCaption(form->GetCustomCaption());
        }
    }
    return true;
}

void TRv7BaseMain::ShowHeldBackWindows()
{
    const QList<QPointer<TFormChild>> held = std::exchange(m_heldBack, {});
    for (const QPointer<TFormChild> &form : held) {
        if (!form || (m_desktop && m_desktop->IsAutoHidden(*form)))
            continue;
        // Those the dock state placed are shown already; showing them again
        // would make each the current tab of its group.
        if (QWidget *host = form->HostWindow(); host && !host->isVisible())
            form->Show();
    }
}

void TRv7BaseMain::ApplyDockState(const TDockLayout &layout, bool showFloating)
{
    // Every window into the panel that holds it, so that each panel's own
    // state finds its windows; folded groups gather at their edge first.
    for (const TDockLayout::Site &site : layout.Sites) {
        TFormChild *form = FindChildForm(site.Window);
        if (!form || !form->DockWidget())
            continue;
        if (site.Where.startsWith(QLatin1String("Floating"))) {
            // "Floating:<left>,<top>,<width>,<height>": a window that never
            // docked has no place in the panels' own state. Its place is
            // set before it shows, so that it appears there.
            const QStringList numbers = site.Where.section(u':', 1).split(u',');
            if (numbers.size() == 4) {
                bool ok[4] = {};
                const QRect r(numbers[0].toInt(&ok[0]), numbers[1].toInt(&ok[1]), numbers[2].toInt(&ok[2]),
                              numbers[3].toInt(&ok[3]));
                if (ok[0] && ok[1] && ok[2] && ok[3] && r.width() > 0 && r.height() > 0)
                    form->DockWidget()->setGeometry(r);
            }
            m_desktop->Float(*form, showFloating);
            continue;
        }
        if (site.Where.startsWith(QLatin1String("AutoHidden:"))) {
            if (m_desktop->IsAutoHidden(*form))
                continue;
            const QStringList parts = site.Where.split(u':');
            const std::optional<Site> edge = parts.size() > 1 ? SiteOfText(parts[1]) : std::nullopt;
            TFormChild *leader = parts.size() > 2 ? FindChildForm(parts[2]) : nullptr;
            if (!edge)
                continue;
            if (leader && leader != form && m_desktop->SiteOf(*leader))
                m_desktop->Tabify(*form, *leader);
            else
                m_desktop->DockAt(*form, *edge);
            continue;
        }
        if (const std::optional<Site> where = SiteOfText(site.Where); where && m_desktop->SiteOf(*form) != where)
            m_desktop->DockAt(*form, *where);
    }
}

void TRv7BaseMain::FoldAutoHidden(const TDockLayout &layout)
{
    for (const TDockLayout::Site &site : layout.Sites) {
        if (!site.Where.startsWith(QLatin1String("AutoHidden:")))
            continue;
        const QStringList parts = site.Where.split(u':');
        TFormChild *form = FindChildForm(site.Window);
        TFormChild *leader = parts.size() > 2 ? FindChildForm(parts[2]) : nullptr;
        if (form && form == leader && !m_desktop->IsAutoHidden(*form))
            m_desktop->AutoHide(*form);
    }
}

void TRv7BaseMain::RestoreMainWindow(const QString &saved)
{
    QRect restored;
    bool maximised = false;
    if (!DockLayoutFile::ReadMainWindow(saved, restored, maximised))
        return;
    // Maximised already (as the first show leaves it): leaving that state
    // only to come back to it would flash the window.
    if (maximised && isMaximized())
        return;
    // A place saved on another screen, or on a larger one, is brought
    // whole onto the screen the window is on now.
    const QScreen *target = QGuiApplication::screenAt(restored.center());
    if (!target)
        target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target) {
        // The window's frame counts: it is the frame that must fit.
        const QRect frame = frameGeometry(), inner = geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        const QRect area = target->availableGeometry().marginsRemoved(margins);
        restored.setSize(restored.size().boundedTo(area.size()));
        restored.moveLeft(std::clamp(restored.left(), area.left(), area.right() + 1 - restored.width()));
        restored.moveTop(std::clamp(restored.top(), area.top(), area.bottom() + 1 - restored.height()));
    }
    // The restored place is set outside the maximised state, which keeps
    // it for the restore button.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    setGeometry(restored);
    if (maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// --- Saving.

TDockLayout TRv7BaseMain::CollectLayout() const
{
    TDockLayout layout;
    layout.Language = TUserConfigMgr::GetInstance()->GetIntValue(kRv7BaseMainPreference, QStringLiteral("Language"));
    layout.Mode = TRv7Desktop::GetInstance()->DockingMode() ? 0 : 1;
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (!form->View() || form->IsDialog() || m_placeholders.contains(form))
            continue;
        TConstructMeta meta;
        meta.FrameID = form->View()->GetFrameName();
        meta.Name = form->objectName();
        meta.Caption = form->GetCustomCaption();
        meta.LayoutData = form->GetLayoutData();
        layout.Items.append(meta);
        if (!m_desktop || !form->DockWidget())
            continue;
        const QRect floating = form->DockWidget()->geometry();
        QString where = QStringLiteral("Floating:%1,%2,%3,%4")
                            .arg(floating.left())
                            .arg(floating.top())
                            .arg(floating.width())
                            .arg(floating.height());
        if (const auto fold = m_desktop->FoldedAt(*form))
            where = QStringLiteral("AutoHidden:") + SiteText(fold->first) + u':'
                    + (fold->second ? fold->second->objectName() : meta.Name);
        else if (const auto site = m_desktop->SiteOf(*form))
            where = SiteText(*site);
        layout.Sites.append({meta.Name, where});
    }
    if (m_desktop) {
        layout.HasDockState = true;
        // A window maximised from its first show has no normal place of its
        // own yet: its present one stands for it.
        const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
        layout.MainWindow = DockLayoutFile::MainWindowText(normal, isMaximized());
        layout.OuterState = const_cast<TRv7BaseMain *>(this)->saveState();
        layout.CentreState = m_desktop->Centre()->saveState();
    }
    return layout;
}

bool TRv7BaseMain::SaveLayout(const QString &fileName, QString *error)
{
    return DockLayoutFile::Write(fileName, CollectLayout(), error);
}

QString TRv7BaseMain::UserLayoutFile(const QString &login)
{
    return TUserConfigMgr::GetInstance()->GetUserDocumentPath() + QStringLiteral("/DockLayout_")
           + TUserConfigMgr::FileNameSafe(login) + QStringLiteral(".dmlt");
}

QString TRv7BaseMain::DefaultLayoutFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DockLayout_Default.dmlt");
}

QString TRv7BaseMain::AutoLayoutFile(const QString &login, bool *isDefault)
{
    if (isDefault)
        *isDefault = true;
    if (TUserConfigMgr::GetInstance()->GetBooleanValue(kRv7BaseMainPreference, QStringLiteral("ClientLayout"))) {
        QDir().mkpath(TUserConfigMgr::GetInstance()->GetUserDocumentPath());
        const QString own = UserLayoutFile(login);
        if (QFileInfo::exists(own)) {
            if (isDefault)
                *isDefault = false;
            return own;
        }
    }
    return DefaultLayoutFile();
}

bool TRv7BaseMain::AutoLoadLayout(const QString &login)
{
    bool isDefault = true;
    const QString fileName = AutoLayoutFile(login, &isDefault);
    return LoadLayout(fileName, isDefault);
}

bool TRv7BaseMain::AutoSaveLayout(const QString &login, QString *error)
{
    QDir().mkpath(TUserConfigMgr::GetInstance()->GetUserDocumentPath());
    return SaveLayout(UserLayoutFile(login), error);
}

// --- The order ticket's order book.

void TRv7BaseMain::OrderBook4OrderTicket(const QString &account)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const QString name = profile->LoginType == 1 ? QStringLiteral("Order Book SA") : QStringLiteral("Order Book");
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TRv7FunctionBase *function = registry->GetFunctionByFrameName(name);
    TFrameRv7Base *frame = function ? function->GetFunctionFrame() : nullptr;
    if (!frame)
        return;
    std::optional<TConstructMeta> templ;
    const QString path = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"),
                                                                   QStringLiteral("OrderTicketOrdBookPath"));
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const platform::IniFile ini(path);
        const QString section = QStringLiteral("OrderTicketOrdBook");
        TConstructMeta meta;
        meta.FrameID = ini.ReadString(section, QStringLiteral("FrameID"));
        meta.Name = ini.ReadString(section, QStringLiteral("Name"));
        meta.Caption = ini.ReadString(section, QStringLiteral("Caption"));
        const int size = ini.ReadInteger(section, QStringLiteral("Size"), 0);
        if (!DockLayoutFile::FromHex(ini.ReadString(section, QStringLiteral("LayoutData")), size, meta.LayoutData))
            meta.LayoutData.clear();
        templ = meta;
        profile->DesktopLoading = true;
    }
    struct ClearFlag
    {
        ~ClearFlag() { TRv7ApplicationProfile::GetInstance()->DesktopLoading = false; }
    } clearFlag;
    TFrameRv7Base *view = frame->Clone();
    if (!view)
        return;
    if (view->GetIsLoop())
        registry->HandleFrameQueue(view, true);
    auto *window = new TFormChild(nullptr, true, view);
    if (templ) {
        window->SetCustomCaption(templ->Caption);
        const QString text = QString::fromLatin1(templ->LayoutData);
        if (!text.isEmpty())
            view->SetupParam({text});
        if (auto *filter = dynamic_cast<TRv7OrderBookFilter *>(view))
            filter->setFilterFields(QStringLiteral("RAccount"), account, 1);
    } else {
        // The account is one item of the comma text, however it is spelt.
        view->SetupParam({platform::ToCommaText({QStringLiteral("RAccount=") + account,
                                                 QStringLiteral("FIsMultiFilter=False"),
                                                 QStringLiteral("MultiFilter=")})});
    }
    HookShortcutEvents(view);
    window->ShowDefault();
    OnFormChildCreated(this, window);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(window);
}

// ======================================================================
// The desktop: the docking desktop or, with docking off, a multiple-document
// area
// ======================================================================

namespace {

bool Preference(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(kRv7BaseMainPreference, QLatin1String(key));
}

} // namespace

void TRv7BaseMain::CreateDesktop()
{
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    const bool docking = Preference("DockMode");
    desktop->SetDockingMode(docking);
    desktop->SetLockDocking(Preference("LockDocking"));
    desktop->SetMainFormShown(false);
    if (docking) {
        m_desktop = new TRv7DockDesktop(this);
    } else {
        m_mdiArea = new QMdiArea(this);
        m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
        setCentralWidget(m_mdiArea);
        desktop->SetMainForm(this);
    }
    // The registry's next and previous keys read where the hosted views sit.
    TRv7MainControl::GetInstance()->SetFrameGeometry(TFormChild::FrameGeometry());
}

void TRv7BaseMain::ReleaseDesktop()
{
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    if (m_desktop && desktop->DockHost() == m_desktop)
        desktop->SetDockHost(nullptr);
    if (desktop->MainForm() == this) {
        desktop->SetMainForm(nullptr);
        desktop->SetMainFormShown(false);
    }
}

bool TRv7BaseMain::LoopsOpen() const
{
    return BuildingViews() || QApplication::activeModalWidget() || QApplication::activePopupWidget()
           || platform::OpenMessageBoxes() > 0 || tolvNestedWait::Depth() > 0 || tolvOpenLoop::Count() > 0
           || tolvOpenLoop::FramesAboveMainLoop() > 0;
}

void TRv7BaseMain::ReleaseHostedWindows()
{
    m_placeholders.clear();
    // A view may close other windows as it goes: ask for the list again
    // after each one. Each window leaves the list when it is freed; the bound
    // only guards against one that would not. A dialog view still waiting for
    // its answer belongs to the frame that opened it, which frees it once its
    // wait returns.
    const QList<TFormChild *> open = TFormChild::ScreenOrder();
    for (qsizetype left = open.size(); left > 0; --left) {
        TFormChild *next = nullptr;
        for (TFormChild *window : TFormChild::ScreenOrder()) {
            if (!window->InModalLoop()) {
                next = window;
                break;
            }
        }
        if (!next)
            break;
        delete next;
    }
}

void TRv7BaseMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Multiple-document children made from now on are centred on it.
    TRv7Desktop::GetInstance()->SetMainFormShown(true);
}

void TRv7BaseMain::ModeSwitch()
{
    const bool docking = Preference("DockMode");
    TRv7Desktop::GetInstance()->SetLockDocking(Preference("LockDocking"));
    if (docking)
        DoDocking();
    else
        DoFloating();
}

void TRv7BaseMain::DoDocking()
{
    // A desktop made without docking has no dock areas to go back to.
    if (m_desktop)
        m_desktop->DoDocking();
}

void TRv7BaseMain::DoFloating()
{
    if (m_desktop)
        m_desktop->DoFloating();
}

void TRv7BaseMain::updateColor()
{
    if (m_desktop) {
        m_desktop->updateColor();
        return;
    }
    // Without a desktop only the background follows the scheme.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kRv7BaseMainPreference, QStringLiteral("Color"));
    const platform::TColor back = config->GetColorValue(scheme, QStringLiteral("BackColor"));
    if (m_mdiArea)
        m_mdiArea->setBackground(platform::ToQColor(back));
    update();
}

void TRv7BaseMain::updateFont()
{
    if (m_desktop)
        m_desktop->updateFont();
}

// ======================================================================
// Shortcut keys and joystick
// ======================================================================

namespace {

const QString kRv7BaseMainClientApp = QStringLiteral("CLIENT APP");
const QString kUpdateShortCutChannel = QStringLiteral("CID_UPDATESHORTCUTKEY");
const QString kMain = QStringLiteral("Main");

// The global selection's key of the change-order form's submit action.
constexpr int kSubmitChangeOrderKey = 11000;

// The keypad's "*", "+" and "-" without modifiers: in single-key mode they
// belong to the active view that uses them, and otherwise type.
bool IsSingleKeypadKey(platform::TShortCut shortCut)
{
    return shortCut == 0x6A || shortCut == 0x6B || shortCut == 0x6D;
}

void LogExecuted(const QString &category, const QString &name, const QString &caption)
{
    tolvLogMsg(QStringLiteral("INFO|Menu ") + category + QStringLiteral("->") + name + u'(' + caption +
                   QStringLiteral(") executed"),
               tolvLogInfo);
}

void LogExecuted(const TRv7Action *action)
{
    LogExecuted(action->GetCategory(), action->GetName(), action->GetCaption());
}

void Refuse(const char *what, const char *name)
{
    tolvLogMsg(QStringLiteral("INFO|User does not have %1 of using %2.")
                   .arg(QString::fromLatin1(what), QString::fromLatin1(name)),
               tolvLogError);
}

// Sees every key press of the program before the control in focus does.
class ShortcutKeyFilter final : public QObject
{
public:
    explicit ShortcutKeyFilter(TRv7BaseMain *main) : m_main(main) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A modal dialog (the keyboard editor among them) and an open menu
        // keep their keys.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const platform::TShortCut shortCut = platform::KeyCombinationToShortCut(key->keyCombination());
        return shortCut != 0 && m_main->DispatchShortcutKey(shortCut);
    }

private:
    TRv7BaseMain *m_main;
};

} // namespace

// --- Creation and destruction.

void TRv7BaseMain::CreateShortcutMachinery()
{
    m_joyStick = std::make_unique<TJoyStickInput>([this](const QString &text) { HandleJoyStickEvent(text); });

    struct MainAction
    {
        TRv7Action *TRv7BaseMain::*member;
        int tag;
        const char *name;
        const char *hint;
        bool visible;
    };
    static const MainAction kMainActions[] = {
        {&TRv7BaseMain::keyAcShortCut, 801, "keyAcShortCut", "Open Account Shortcut", false},
        {&TRv7BaseMain::keyCloseOnePosition, 802, "keyCloseOnePosition", "Close one position", false},
        {&TRv7BaseMain::keyCloseAllPositionByAccount, 803, "keyCloseAllPositionByAccount",
         "Close all position by account", false},
        {&TRv7BaseMain::keySwitchToMultiPrice, 804, "keySwitchToMultiPrice", "Switch to multi quote", false},
        {&TRv7BaseMain::keyToggleFuturesMultiPrice, 805, "keyToggleFuturesMultiPrice", "Toggle underlyer price",
         false},
        {&TRv7BaseMain::keyBulkCancelForm, 806, "keyBulkCancelForm", "Open bulk cancel form", false},
        {&TRv7BaseMain::keySwitchToAMSPrice, 807, "keySwitchToAMSPrice", "Switch to AMS Price Form", false},
        {&TRv7BaseMain::KeyPositionViewForm, 808, "KeyPositionViewForm", "Open position view form", true},
        {&TRv7BaseMain::keyAutoFilterByAccount, 809, "keyAutoFilterByAccount",
         "Auto Filter Record In Order Book By Account", false},
        {&TRv7BaseMain::keyAutoFilterBySymbol, 810, "keyAutoFilterBySymbol",
         "Auto Filter Record In Order Book By Symbol", false},
        {&TRv7BaseMain::keyManualLockUI, 811, "keyManualLockUI", "Lock UI manually", true},
        {&TRv7BaseMain::keySubmitChangeOrder, 1400, "keySubmitChangeOrder", "Submit Change Order", true},
        {&TRv7BaseMain::KeyNext, 812, "KeyNext", "Next", false},
        {&TRv7BaseMain::KeyPrev, 813, "KeyPrev", "Prev", false},
    };
    for (const MainAction &main : kMainActions) {
        const QString category = main.tag == 1400 ? QStringLiteral("Change Order") : kMain;
        this->*main.member = AddMainAction(main.tag, QString::fromLatin1(main.name), category,
                                           QString::fromLatin1(main.hint), main.visible);
    }
    const QString qtyHint = QStringLiteral("Shortcut command key for quantity %1 in Quantity Button Group");
    for (int i = 0; i < 10; ++i)
        keyQty[i] = AddMainAction(1501 + i, QStringLiteral("keyQty%1").arg(i + 1), QStringLiteral("OE Qty Buttons"),
                                  qtyHint.arg(i + 1), false);
}

void TRv7BaseMain::StartShortcutMachinery()
{
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(kUpdateShortCutChannel, this,
                                                             &TRv7BaseMain::UpdateShortCutEvent);
    m_shortcutKeyFilter = std::make_unique<ShortcutKeyFilter>(this);
    qApp->installEventFilter(m_shortcutKeyFilter.get());
    InitializeShortCut();
}

void TRv7BaseMain::StopShortcutMachinery()
{
    m_joyStick.reset();
    if (m_shortcutKeyFilter)
        qApp->removeEventFilter(m_shortcutKeyFilter.get());
    m_shortcutKeyFilter.reset();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kUpdateShortCutChannel, this);
    // The list borrows the proxies: empty it before they go.
    ShortcutActionList.clear();
    m_shortcutProxies.clear();
}

TRv7Action *TRv7BaseMain::AddMainAction(int tag, const QString &name, const QString &category, const QString &hint,
                                        bool visible)
{
    // The caption is the action's own name.
    auto *action = new TRv7Action(tag, name, name, category, visible, this);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    ShortcutActionList.append(action);
    return action;
}

// --- Set-up.

TShortcutAction *TRv7BaseMain::GetShortcutProxy(const QString &tag) const
{
    const auto found = m_shortcutProxies.find(tag);
    return found == m_shortcutProxies.end() ? nullptr : found->second.get();
}

void TRv7BaseMain::InitializeShortCut()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    keyCloseOnePosition->setVisible(false);
    keyCloseAllPositionByAccount->setVisible(false);
    keyAcShortCut->setVisible(false);
    keyBulkCancelForm->setVisible(false);
    keySubmitChangeOrder->setVisible(
        TRv7BaseSessionModel::GetInstance()->CheckEntitlement(QStringLiteral("ORDChange")));
    keyToggleFuturesMultiPrice->setVisible(false);
    keySwitchToMultiPrice->setVisible(false);
    keySwitchToAMSPrice->setVisible(false);
    KeyPositionViewForm->setVisible(config->GetBooleanValue(kRv7BaseMainClientApp, QStringLiteral("ShowPositionView")));
    UseOldPositionView =
        config->GetStrValue(kRv7BaseMainClientApp, QStringLiteral("PositionView")).compare(u"Marvo", Qt::CaseInsensitive) == 0;

    bool isNumber = false;
    const int autoFilter =
        config->GetStrValue(kRv7BaseMainClientApp, QStringLiteral("AutoFilterOrder")).trimmed().toInt(&isNumber);
    if (!isNumber || autoFilter < 0 || autoFilter > 3) {
        keyAutoFilterBySymbol->setVisible(false);
        keyAutoFilterByAccount->setVisible(config->GetBooleanValue(kRv7BaseMainClientApp, QStringLiteral("showAccountOrder")));
    } else {
        keyAutoFilterBySymbol->setVisible(true);
        keyAutoFilterByAccount->setVisible(true);
    }

    // The next and previous keys only follow the view that publishes them.
    for (const TRv7Action *key : {KeyNext, KeyPrev}) {
        const QString tag = QString::number(key->GetTag());
        if (!GetShortcutProxy(tag))
            m_shortcutProxies.emplace(tag, std::make_unique<TShortcutAction>(key->GetTag()));
    }

    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    for (int i = 0; i < registry->GetFunctionCount(); ++i) {
        if (TFrameRv7Base *prototype = registry->GetFunctionByIndex(i)->GetFunctionFrame())
            prototype->InitializeKeyActionVisible();
    }
}

void TRv7BaseMain::RegisterShortcutActions()
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    const QList<TRv7Action *> actions = ShortcutActionList;
    for (TRv7Action *action : actions) {
        registry->AddShortCutAction(QString::number(action->GetTag()), action);
        registry->AssignActionShortCut(action);
    }
}

void TRv7BaseMain::HookShortcutEvents(TFrameRv7Base *view)
{
    if (!view)
        return;
    view->OnRegisterShortcut.Set(this, &TRv7BaseMain::HandleRegisterShortcut);
    view->OnGlobalShortCut.Set(this, &TRv7BaseMain::HandleGlobalShortCutEvent);
}

// --- The views' events.

void TRv7BaseMain::HandleRegisterShortcut(TFrameRv7Base *sender, int tag, bool doRegister, TRv7Action *action)
{
    const QString tagText = QString::number(tag);
    TShortcutAction *proxy = GetShortcutProxy(tagText);
    if (!proxy) {
        if (!action)
            return;
        auto made = std::make_unique<TShortcutAction>(tag);
        proxy = made.get();
        proxy->setText(action->GetCaption());
        proxy->SetCategory(action->GetCategory());
        proxy->OnExecute.Set(this, &TRv7BaseMain::HandleShortcutExecute);
        m_shortcutProxies.emplace(tagText, std::move(made));
        ShortcutActionList.append(proxy);
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        registry->AddShortCutAction(tagText, proxy);
        registry->AssignActionShortCut(proxy);
        registry->AssignActionJoyStick(proxy);
    }
    if (doRegister) {
        proxy->TargetFrame = sender;
        proxy->TargetAction = action;
    } else if (proxy->TargetFrame == sender) {
        // Another view's later registration stays.
        proxy->TargetFrame = nullptr;
        proxy->TargetAction = nullptr;
    }
}

bool TRv7BaseMain::IsSingleKeyMode() const
{
    return TUserConfigMgr::GetInstance()
               ->GetStrValue(QStringLiteral("Preference"), QStringLiteral("KeyBoard"))
               .compare(u"Single_Key_ShortCut", Qt::CaseInsensitive) == 0;
}

void TRv7BaseMain::HandleGlobalShortCutEvent(TFrameRv7Base *sender, bool active)
{
    if (!sender || !IsSingleKeyMode())
        return;
    for (const TRv7Action *action : sender->GetActionList()) {
        if (!action)
            continue;
        TShortcutAction *proxy = GetShortcutProxy(QString::number(action->GetTag()));
        if (!proxy || !IsSingleKeypadKey(proxy->GetShortCut()))
            continue;
        if (active)
            proxy->OnExecute.Set(this, &TRv7BaseMain::HandleShortcutExecute);
        else
            proxy->OnExecute.Clear();
    }
}

void TRv7BaseMain::UpdateShortCutEvent(void *, void *)
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry sets a new key on the first action of a tag only; the
    // proxies of the quantity keys stand behind the main window's own
    // actions of those tags and take their keys here.
    for (const auto &[tag, proxy] : m_shortcutProxies) {
        if (registry->GetShortCutByKey(tag) != proxy.get() && ShortcutActionList.contains(proxy.get()))
            registry->AssignActionShortCut(proxy.get());
    }
    const bool singleKey = IsSingleKeyMode();
    const TFrameRv7Base *focused = singleKey ? registry->GetActiveBaseFrame() : nullptr;
    for (const auto &[tag, proxy] : m_shortcutProxies) {
        if (!IsSingleKeypadKey(proxy->GetShortCut()))
            continue;
        const TFrameRv7Base *target = proxy->TargetFrame.data();
        if (!singleKey || (target && (target == focused || target->Active)))
            proxy->OnExecute.Set(this, &TRv7BaseMain::HandleShortcutExecute);
        else
            proxy->OnExecute.Clear();
    }
}

// --- Keys.

bool TRv7BaseMain::HasHandler(const TRv7Action *action) const
{
    if (const auto *proxy = qobject_cast<const TShortcutAction *>(action))
        return proxy->OnExecute.Assigned();
    return !(action->GetTag() >= 1501 && action->GetTag() <= 1510);
}

bool TRv7BaseMain::DispatchShortcutKey(platform::TShortCut shortCut)
{
    TRv7Action *chosen = nullptr;
    for (TRv7Action *action : std::as_const(ShortcutActionList)) {
        if (action->GetShortCut() == shortCut && action->isEnabled() && HasHandler(action)) {
            chosen = action;
            break;
        }
    }
    if (!chosen)
        return false;
    if (auto *proxy = qobject_cast<TShortcutAction *>(chosen))
        proxy->OnExecute(proxy);
    else
        HandleShortcutExecute(chosen);
    return true;
}

void TRv7BaseMain::HandleShortcutExecute(TRv7Action *sender)
{
    if (!sender)
        return;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    if (sender == keyCloseOnePosition) {
        if (TRv7ClosePositionKeys *keys = TRv7ClosePositionKeys::GetInstance())
            keys->HandleCloseOnePosition(sender);
        return;
    }
    if (sender == keyCloseAllPositionByAccount) {
        if (TRv7ClosePositionKeys *keys = TRv7ClosePositionKeys::GetInstance())
            keys->HandleClosePositionByAccount(sender);
        return;
    }
    if (sender == keySubmitChangeOrder) {
        auto *submit = qobject_cast<QAction *>(TGlobalSelection::GetInstance()->GetPointerValue(kSubmitChangeOrderKey));
        if (!submit)
            return;
        if (const auto *action = qobject_cast<const TRv7Action *>(submit))
            LogExecuted(action);
        else
            LogExecuted(QString(), submit->objectName(), submit->text());
        submit->trigger();
        return;
    }

    LogExecuted(sender);
    const bool visible = sender->isVisible();
    if (sender == keyAcShortCut) {
        if (!visible)
            return Refuse("entitlement", "keyAcShortCut");
        registry->ExecuteFunction(this, QStringLiteral("Account List"), QString());
    } else if (sender == keySwitchToMultiPrice) {
        if (!visible)
            return Refuse("entitlement", "keySwitchToMultiPrice");
        const TFrameRv7Base *focused = registry->GetActiveBaseFrame();
        ActivateFirstChildForm(focused && focused->GetFrameName() == QLatin1String("AMSPrice")
                                   ? QStringLiteral("MultiQuote")
                                   : QStringLiteral("AMSPrice"));
    } else if (sender == keyToggleFuturesMultiPrice) {
        if (!visible)
            return Refuse("entitlement", "keyToggleFuturesMultiPrice");
        const TFrameRv7Base *focused = registry->GetActiveBaseFrame();
        ActivateFirstChildForm(focused && focused->GetFrameName() == QLatin1String("MultiQuote")
                                   ? QStringLiteral("Underlyer Price")
                                   : QStringLiteral("MultiQuote"));
    } else if (sender == keyBulkCancelForm) {
        if (!visible)
            return Refuse("entitlement", "keyBulkCancelForm");
        registry->ExecuteFunction(this, QStringLiteral("BulkCancel"), QString());
    } else if (sender == keySwitchToAMSPrice) {
        if (!visible)
            return Refuse("entitlement", "keySwitchToAMSPrice");
        HandleSwitchToAMSPrice(sender);
    } else if (sender == KeyPositionViewForm) {
        if (!visible)
            return Refuse("setting", "KeyPositionViewForm");
        registry->ExecuteFunction(this, UseOldPositionView ? QStringLiteral("Position View")
                                                           : QStringLiteral("Position ViewEx"),
                                  QString());
    } else if (sender == keyAutoFilterByAccount) {
        if (!visible)
            return Refuse("setting", "keyAutoFilterByAccount");
        registry->HandleAutoFilterByAcctID(sender);
    } else if (sender == keyAutoFilterBySymbol) {
        if (!visible)
            return Refuse("setting", "keyAutoFilterBySymbol");
        registry->HandleAutoFilterBySymbol(sender);
    } else if (sender == keyManualLockUI) {
        HandleManualLockUI(sender);
    } else if (sender == KeyNext || sender == KeyPrev) {
        const TShortcutAction *proxy = GetShortcutProxy(QString::number(sender->GetTag()));
        if (!proxy || !proxy->TargetAction || !proxy->TargetFrame)
            return;
        TFrameRv7Base *target = proxy->TargetFrame.data();
        ActivateView(sender == KeyNext ? registry->GetNextFrame(target) : registry->GetPrevFrame(target));
    } else if (auto *proxy = qobject_cast<TShortcutAction *>(sender)) {
        if (proxy->TargetAction)
            proxy->TargetAction->trigger();
    }
}

// --- Windows.

void TRv7BaseMain::ActivateView(TFrameRv7Base *frame)
{
    if (!frame)
        return;
    TRv7FrameGeometry *geometry = TRv7MainControl::GetInstance()->GetFrameGeometry();
    if (geometry) {
        if (geometry->IsHosted(frame))
            geometry->ActivateHost(frame);
        return;
    }
    if (!frame->isVisible())
        return;
    QWidget *window = frame->window();
    window->raise();
    window->activateWindow();
    frame->setFocus();
}

bool TRv7BaseMain::ActivateFirstChildForm(const QString &frameName)
{
    // The window of that view activated last.
    TFormChild *form = TRv7MainControl::GetInstance()->GetChildForm(frameName);
    if (!form)
        return false;
    form->ActivateForm(this);
    return true;
}

void TRv7BaseMain::HandleSwitchToAMSPrice(QObject *sender)
{
    TRv7MainControl::GetInstance()->HandleSwitchToAMSPrice(sender);
}

// --- Joystick (TJoyStickInput turns the device's input into texts).

void TRv7BaseMain::HandleJoyStickButton(unsigned buttons)
{
    m_joyStick->Button(buttons);
}

void TRv7BaseMain::HandleJoyStickMove(int x, int y)
{
    m_joyStick->Move(x, y);
}

void TRv7BaseMain::JoyStickTimerTick()
{
    m_joyStick->TimerTick();
}

void TRv7BaseMain::HandleJoyStickEvent(const QString &text)
{
    if (!text.isEmpty())
        HandleJoyStickExecute(this, text);
}

void TRv7BaseMain::HandleJoyStickExecute(QObject *, const QString &text)
{
    auto *proxy = qobject_cast<TShortcutAction *>(TRv7MainControl::GetInstance()->GetActionByJoyStick(text));
    if (!proxy || !proxy->TargetAction)
        return;
    LogExecuted(proxy);
    proxy->TargetAction->trigger();
}
