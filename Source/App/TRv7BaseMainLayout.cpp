// The main form base opens views by name and saves and restores the
// desktop.
#include "Source/App/TRv7BaseMain.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TRv7OrderBookFilter.h"
#include "Source/Views/TRv7OrderEntryHooks.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

// Opens views through the registry and turns the set of open windows into a layout file and back.
// An open request ends in ExecuteFunction, which clones the function's frame, wraps it in a
// TFormChild and announces the window. Loading runs in fixed stages: read the file, place the main
// window, rebuild the saved windows, then dock them by name, because the dock stages can only
// place windows that already exist. Saving walks the same window list and writes the site texts
// that ApplyDockState later parses, so the two formats must change together. DesktopLoading on the
// application profile is up while a layout is restored and is lowered by a scope guard.
const QString kPreference = QStringLiteral("Preference");

using Site = TRv7DockDesktop::TDockSite;

// Indexed by the numeric value of TDockSite, so the order here has to follow that enum. The words
// are also what layout files contain: renaming one makes sites saved under the old word
// unreadable.
const char *const kSiteNames[] = {"Left", "Right", "Top", "Bottom", "Centre"};

QString SiteText(Site site)
{
    return QLatin1String(kSiteNames[int(site)]);
}

// The reverse of SiteText: an exact, case-sensitive match, so "Left" gives the site with value 0
// while "left" or "Floating" gives nullopt. The loop bound has to grow with kSiteNames.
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
    // With a sub-account login "Order Book" becomes "Order Book SA"; with the other kind "Quick
    // Pad SA" becomes "Quick Pad". A name that already fits the login, or belongs to neither pair,
    // comes back unchanged.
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
    // A sender without the property yields an invalid variant, for which toInt leaves ok false.
    // The flag is needed because 0 is itself a valid index and could not be told from a failed
    // conversion.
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
    TFrameRv7Base *frame = function->GetFunctionFrame();
    // No frame means the function has nothing to host: it gets its parameters first and then runs
    // directly, without a window.
    if (!frame) {
        function->SetupParam(params);
        function->Execute(sender);
        return;
    }
    TFrameRv7Base *view = frame->Clone();
    if (!view)
        return;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // Tests whether the very view Clone returned already sits in a window. If so, no second window
    // is made: new parameters are handed over only when there are some, so a plain reopen leaves
    // the view's present setup alone, and the window is found by comparing view pointers.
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
    // The user's stored layout for this kind of view is handed over before the window is shown and
    // before SetupParam runs. Text that cannot be decoded is logged and the view opens without it.
    if (config->GetBooleanValue(kPreference, QStringLiteral("RunTimeLayout"))) {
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
    // An ordinary window is shown before its parameters are applied. A dialog has to wait, since
    // its ShowDefault returns only after the answer and parameters set afterwards would come too
    // late.
    if (!dialog)
        window->ShowDefault();
    view->SetupParam(params);
    view->CustomAction(false);
    if (dialog) {
        // Modal; the window goes once it has its answer.
        std::unique_ptr<TFormChild> owned(window);
        // The unique_ptr deletes the window on return, so a dialog leaves before the two
        // announcements below and listeners are not handed a window about to be freed.
        owned->ShowDefault();
        return;
    }
    OnFormChildCreated(this, window);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(window);
}

// --- Restoring.

TFormChild *TRv7BaseMain::FindChildForm(const QString &name) const
{
    // Returns the first match in screen order. Saved sites refer to windows by this name alone,
    // which is why ConstructRunTimeForm refuses to give a second window the same one.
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
    // This view is not built here: the installed order entry hooks display it from the saved data.
    // Without hooks the entry is dropped.
    if (meta.FrameID == QLatin1String("Account Status")) {
        if (TRv7OrderEntryHooks *hooks = TRv7OrderEntryHooks::Installed())
            hooks->DisplayAccountStatus(nullptr, meta.LayoutData, true);
        return;
    }
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TRv7FunctionBase *function = registry->GetFunctionByFrameName(meta.FrameID);
    TFrameRv7Base *frame = function ? function->GetFunctionFrame() : nullptr;
    if (!frame)
        return;
    if (!frame->GetIsVisible()) {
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
        // Checked before the new window is named, so it cannot find itself. On a clash the window
        // still opens, but without the saved name, and the saved site of that name goes to the
        // window that had it first.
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
    // With docking on, the final place comes later from ApplyDockState, so the window is merely
    // shown; otherwise nothing places it afterwards and it takes its default place now.
    if (TRv7Desktop::GetInstance()->DockingMode())
        window->Show();
    else
        window->ShowDefault();
    OnFormChildCreated(this, window);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(window);
}

bool TRv7BaseMain::LoadLayout(const QString &fileName, bool isDefault, QString *error)
{
    TDockLayout layout;
    QString reason;
    // A missing file is turned away here, before CurrentLayoutFile, the loading flag or any window
    // is touched, so the caller can go on to another layout.
    if (!DockLayoutFile::Read(fileName, layout, &reason) && !QFileInfo::exists(fileName)) {
        if (error)
            *error = reason;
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
    // Copied by value because the frame name is rewritten for the login's kind. An entry that
    // cannot be built is skipped inside ConstructRunTimeForm and the rest still open.
    for (TConstructMeta meta : std::as_const(layout.Items)) {
        meta.FrameID = MapSubAccountName(meta.FrameID);
        ConstructRunTimeForm(meta, isDefault);
    }
    // Without a docking desktop the windows above are all that is restored. With one the order
    // matters: QMainWindow::restoreState only arranges dock widgets that already exist, so sites
    // are applied first, then both panel states, then the sites again.
    if (layout.HasDockState && m_desktop) {
        ApplyDockState(layout);
        // An installed default may name only the sites of its windows,
        // without the panels' own state.
        // A state the framework refuses leaves the windows where their own
        // sites (or the defaults) put them; the desktop still comes back.
        if (!layout.OuterState.isEmpty() && !restoreState(layout.OuterState))
            tolvLogMsg(QStringLiteral("Layout %1: the dock state Outer cannot be restored").arg(fileName),
                       tolvLogWarning);
        if (!layout.CentreState.isEmpty() && !m_desktop->Centre()->restoreState(layout.CentreState))
            tolvLogMsg(QStringLiteral("Layout %1: the dock state Centre cannot be restored").arg(fileName),
                       tolvLogWarning);
        // The panels' state may float a window again where it was docked
        // once before: the window's own site has the last word.
        ApplyDockState(layout);
        // Folded windows go back to their channels once the rest is placed.
        for (const TDockLayout::Site &site : std::as_const(layout.Sites)) {
            if (!site.Where.startsWith(QLatin1String("AutoHidden:")))
                continue;
            const QStringList parts = site.Where.split(u':');
            TFormChild *form = FindChildForm(site.Window);
            // Only the window that names itself as leader triggers the fold, giving one call per
            // group. For "AutoHidden:Left:W1", W1 is folded here, while a W2 saved with the same
            // text was already placed beside it by ApplyDockState.
            TFormChild *leader = parts.size() > 2 ? FindChildForm(parts[2]) : nullptr;
            if (form && form == leader)
                m_desktop->AutoHide(*form);
        }
    }
    // The flag is raised before the caption is set again, so SetCustomCaption runs with it on. As
    // it stays raised, a later load does not repeat this for the same window.
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (!form->CustomCaptionReady) {
            form->CustomCaptionReady = true;
            form->SetCustomCaption(form->GetCustomCaption());
        }
    }
    return true;
}

void TRv7BaseMain::ApplyDockState(const TDockLayout &layout)
{
    // Every window into the panel that holds it, so that each panel's own
    // state finds its windows; folded groups gather at their edge first.
    for (const TDockLayout::Site &site : layout.Sites) {
        // A site whose window was not rebuilt, or that has no dock widget, is passed over, so
        // stale names in a file do no harm to the others.
        TFormChild *form = FindChildForm(site.Window);
        if (!form || !form->DockWidget())
            continue;
        if (site.Where.startsWith(QLatin1String("Floating"))) {
            // "Floating:<left>,<top>,<width>,<height>": a window that never
            // docked has no place in the panels' own state.
            m_desktop->Float(*form);
            // "Floating:100,80,640,480" becomes a rectangle at 100,80 of 640 by 480. A bare
            // "Floating" splits into a single empty piece, so the window floats but keeps its
            // geometry. Negative left or top values are accepted, as screens may lie left of or
            // above the primary one; an empty size is not.
            const QStringList numbers = site.Where.section(u':', 1).split(u',');
            if (numbers.size() == 4) {
                bool ok[4] = {};
                const QRect r(numbers[0].toInt(&ok[0]), numbers[1].toInt(&ok[1]), numbers[2].toInt(&ok[2]),
                              numbers[3].toInt(&ok[3]));
                if (ok[0] && ok[1] && ok[2] && ok[3] && r.width() > 0 && r.height() > 0)
                    form->DockWidget()->setGeometry(r);
            }
            continue;
        }
        if (site.Where.startsWith(QLatin1String("AutoHidden:"))) {
            const QStringList parts = site.Where.split(u':');
            const std::optional<Site> edge = parts.size() > 1 ? SiteOfText(parts[1]) : std::nullopt;
            TFormChild *leader = parts.size() > 2 ? FindChildForm(parts[2]) : nullptr;
            if (!edge)
                continue;
            // Members join the leader as tabs, which works only once the leader is docked. If the
            // leader comes later in the list, the member docks at the edge by itself in the first
            // pass, and the second pass can tabify it. The leader itself takes the DockAt branch.
            if (leader && leader != form && m_desktop->SiteOf(*leader))
                m_desktop->Tabify(*form, *leader);
            else
                m_desktop->DockAt(*form, *edge);
            continue;
        }
        // A window already at its site is left alone, so the second pass does not disturb the
        // arrangement the panel states have just restored inside that site.
        if (const std::optional<Site> where = SiteOfText(site.Where); where && m_desktop->SiteOf(*form) != where)
            m_desktop->DockAt(*form, *where);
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
    // The centre of the saved place lies on no present screen, for example because a monitor was
    // unplugged: the window's current screen is used, then the primary one.
    if (!target)
        target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target) {
        // The window's frame counts: it is the frame that must fit.
        const QRect frame = frameGeometry(), inner = geometry();
        // setGeometry takes the area inside the frame, so the frame's thickness on each side is
        // taken off the available area before fitting.
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        const QRect area = target->availableGeometry().marginsRemoved(margins);
        // The size is cut down first so that std::clamp's upper limit cannot fall below its lower
        // one. QRect::right() is left + width - 1, hence the + 1: with an area from 0 to 1919 and
        // a width of 800, left may be at most 1120.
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
    layout.Language = TUserConfigMgr::GetInstance()->GetIntValue(kPreference, QStringLiteral("Language"));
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
        // The floating text is the fallback and is replaced below when the window is folded or
        // docked. Folding is asked first, so a folded window is saved with its edge and its
        // leader's name; one without a leader names itself, which is the form LoadLayout folds.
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
        // normalGeometry is the place outside the maximised state, so the restore button still has
        // a sensible size to return to after a reload.
        layout.MainWindow = DockLayoutFile::MainWindowText(normalGeometry(), isMaximized());
        layout.OuterState = const_cast<TRv7BaseMain *>(this)->saveState();
        layout.CentreState = m_desktop->Centre()->saveState();
    }
    return layout;
}

bool TRv7BaseMain::SaveLayout(const QString &fileName)
{
    return DockLayoutFile::Write(fileName, CollectLayout());
}

QString TRv7BaseMain::UserLayoutFile(const QString &login)
{
    // The login passes through FileNameSafe because it becomes part of a file name. Saving and
    // loading both come here, so they agree on the path.
    return TUserConfigMgr::GetInstance()->GetUserDocumentPath() + QStringLiteral("/DockLayout_")
           + TUserConfigMgr::FileNameSafe(login) + QStringLiteral(".dmlt");
}

QString TRv7BaseMain::DefaultLayoutFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DockLayout_Default.dmlt");
}

QString TRv7BaseMain::AutoLayoutFile(const QString &login, bool *isDefault)
{
    // Set up front, so it is right on each path that ends at the installed default; only the
    // user's own file clears it. Whether the default exists is not checked here: LoadLayout
    // reports that.
    if (isDefault)
        *isDefault = true;
    if (TUserConfigMgr::GetInstance()->GetBooleanValue(kPreference, QStringLiteral("ClientLayout"))) {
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
    // isDefault travels on through ConstructRunTimeForm to each rebuilt view's CustomAction.
    return LoadLayout(fileName, isDefault);
}

bool TRv7BaseMain::AutoSaveLayout(const QString &login)
{
    // The folder is created first, as the user may not have saved anything yet. "ClientLayout" is
    // not consulted here; it decides only which file is read.
    QDir().mkpath(TUserConfigMgr::GetInstance()->GetUserDocumentPath());
    return SaveLayout(UserLayoutFile(login));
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
    // With a template file the window takes its caption and settings from there; templ stays empty
    // otherwise, and that is what selects the branch below. Layout data that cannot be decoded is
    // cleared, so the caption and the account filter still apply.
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
        // Lowers the flag on each way out, including the return when no view could be cloned.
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
        // The decoded bytes are passed as one text parameter, and only when there are some. The
        // account filter follows, so that it is set on top of whatever the template brought; a
        // view that is no TRv7OrderBookFilter goes without it.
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
