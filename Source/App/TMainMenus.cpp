/*
 * Builds the main window's menu bar and carries out its commands. The constructor creates the
 * top-level menus once, and RefreshMainMenu then empties and refills them from the view registry
 * and with fixed items, as often as it is called. The commands that load a desktop take a hold
 * that keeps the menu off, close the open views and then load. Child windows report their
 * creation, closing and caption changes here, which keeps the Windows menu in step with them.
 */
#include "Source/App/TMainMenus.h"

#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TMainContext.h"
#include "Source/App/TLayoutCaptions.h"
#include "Source/App/TMainMenuBuilder.h"
#include "Source/App/TMainMenuTexts.h"
#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TWindowsMenu.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/App/TRv7UILock.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "platform/Colors.h"
#include "platform/FileNameSeam.h"
#include "platform/Locations.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvOpenLoop.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QUrl>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPreference = QStringLiteral("Preference");

// The name is the object name by which TopMenu finds the menu, so it must match what
// CategoryMenuName returns. The title is the untranslated source text.
struct TopMenuSpec {
    const char *name;
    const char *title;
};
// The menu bar's order after "File".
const TopMenuSpec kTopMenus[] = {
    {"MenuEdit", QT_TRANSLATE_NOOP("TMainMenus", "Edit")},
    {"MenuDesktop", QT_TRANSLATE_NOOP("TMainMenus", "Desktop")},
    {"MenuView", QT_TRANSLATE_NOOP("TMainMenus", "View")},
    {"MenuOrder", QT_TRANSLATE_NOOP("TMainMenus", "Order")},
    {"MenuTrade", QT_TRANSLATE_NOOP("TMainMenus", "Trades")},
    {"MenuDealer", QT_TRANSLATE_NOOP("TMainMenus", "Dealing")},
    {"MenuMarket", QT_TRANSLATE_NOOP("TMainMenus", "Market")},
    {"MenuAccount", QT_TRANSLATE_NOOP("TMainMenus", "Account")},
    {"MenuLME", QT_TRANSLATE_NOOP("TMainMenus", "LME")},
    {"MenuAnalystics", QT_TRANSLATE_NOOP("TMainMenus", "Analystics")},
    {"MenuTools", QT_TRANSLATE_NOOP("TMainMenus", "Tools")},
    {"MenuReport", QT_TRANSLATE_NOOP("TMainMenus", "&Report")},
    {"MenuWindow", QT_TRANSLATE_NOOP("TMainMenus", "Windows")},
    {"MenuHelp", QT_TRANSLATE_NOOP("TMainMenus", "Help")},
};

// Names of dynamic properties: the first holds the file a default layout item loads, the second
// the Windows menu serial of a child window.
const char *const kLayoutFile = "layoutFile";
const char *const kWindowSerial = "windowSerial";

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}





void ShowCannotStart(const QString &program)
{
    RV7MessageDlg(QCoreApplication::translate("TMainMenus", "Cannot start %1: file not found.").arg(program),
                  TMsgDlgType::Error, platform::mbOK, 0);
}

} // namespace

TMainMenus::TMainMenus(TRv7BaseMain &main, QMenuBar *bar, QMenu *fileMenu, Host host)
    : m_main(main), m_bar(bar), m_fileMenu(fileMenu), m_host(std::move(host))
{
    for (const TopMenuSpec &spec : kTopMenus) {
        // The bar must be the parent, as TopMenu searches only the bar's direct children.
        auto *menu = new QMenu(m_bar);
        menu->setObjectName(QLatin1String(spec.name));
        m_bar->addMenu(menu);
    }
    RetitleTopMenus();
    // An action without a menu, so every loop over the bar's actions has to cope with a null
    // menu().
    m_daySwitchNight = m_bar->addAction(MainMenuText::Day.Fetch());
    m_daySwitchNight->setObjectName(QStringLiteral("MenuDaySwichNight"));
    // Needs the MenuWindow menu, which exists once the loop above has run.
    m_windowsMenu = std::make_unique<TWindowsMenu>(TopMenu(QStringLiteral("MenuWindow")));
    connect(TopMenu(QStringLiteral("MenuWindow")), &QMenu::aboutToShow, this, &TMainMenus::MenuWindowClick);
    m_main.OnFormChildCreated.Set(this, &TMainMenus::HandleFormChildCreated);
}

TMainMenus::~TMainMenus()
{
    // The main window and the child windows can outlive this object, so the handlers it set on
    // them are taken off before it goes.
    m_main.OnFormChildCreated.Clear(this);
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        form->OnChildClose.Clear(this);
        form->OnCaptionChanged.Clear(this);
    }
    if (m_uploader && m_uploader->state() != QProcess::NotRunning) {
        // The uploader outlives the window: it has its input and is left to
        // finish on its own.
        m_uploader->waitForBytesWritten(1000);
        // Destroying a QProcess kills a program that still runs. Releasing it from the smart
        // pointer avoids that, and the object then deletes itself when the program has finished.
        QProcess *uploader = m_uploader.release();
        connect(uploader, &QProcess::finished, uploader, &QObject::deleteLater);
    }
    // By now the pointer is null or holds a process that is no longer running, so nothing is
    // killed here.
    m_uploader.reset();
}

QMenu *TMainMenus::TopMenu(const QString &name) const
{
    // Gives null for a name that is not in kTopMenus. Callers that use the result unchecked pass a
    // name from that table.
    return m_bar->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

QMenu *TMainMenus::MenuOfCategory(int category) const
{
    const QString name = TMainMenuBuilder::CategoryMenuName(category);
    return name.isEmpty() ? nullptr : TopMenu(name);
}

void TMainMenus::clearMainMenu()
{
    for (QAction *top : m_bar->actions()) {
        QMenu *menu = top->menu();
        // The File menu is not filled by this class and the Windows menu belongs to m_windowsMenu,
        // so both keep their items.
        if (!menu || menu == m_fileMenu || menu == TopMenu(QStringLiteral("MenuWindow")))
            continue;
        for (QAction *item : menu->actions()) {
            item->disconnect(this);
            menu->removeAction(item);
            // Deletes only the actions this menu owns. One with another parent is taken off the
            // menu and left to its owner.
            if (item->parent() == menu)
                delete item;
        }
        // The default layouts' sub-menu.
        for (QMenu *sub : menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
            delete sub;
    }
    // Both pointed to items of the View menu that were just deleted. ModeSwitch and
    // ShowDockingState test them for null.
    m_docking = nullptr;
    m_floating = nullptr;
}

void TMainMenus::SetMenuCategoryStyle()
{
    if (QMenu *market = TopMenu(QStringLiteral("MenuMarket")))
        market->setTitle(m_host.NewCategoryStyle() ? MainMenuText::Data.Fetch() : tr("Market"));
    // This step only hides menus. It relies on RefreshMainMenu having shown every top-level entry
    // first, as otherwise a change of style would leave the other style's menus hidden.
    if (m_host.NewCategoryStyle()) {
        TopMenu(QStringLiteral("MenuTrade"))->menuAction()->setVisible(false);
    } else {
        TopMenu(QStringLiteral("MenuLME"))->menuAction()->setVisible(false);
        TopMenu(QStringLiteral("MenuAnalystics"))->menuAction()->setVisible(false);
        m_daySwitchNight->setVisible(false);
    }
}

void TMainMenus::ToggleMainMenu(bool enabled)
{
    // Enabling turns on every top-level entry whatever its state was, so an entry disabled on its
    // own does not stay disabled after a hold ends.
    for (QAction *top : m_bar->actions())
        top->setEnabled(enabled);
    m_bar->setEnabled(enabled);
}

void TMainMenus::RetitleTopMenus()
{
    // The title is looked up at the time of this call, so a new language shows only after the call
    // is made again.
    for (const TopMenuSpec &spec : kTopMenus)
        if (QMenu *menu = TopMenu(QLatin1String(spec.name)))
            menu->setTitle(tr(spec.title));
}

void TMainMenus::RefreshMainMenu()
{
    // The titles in the language now in force (a switch rebuilds the menus).
    RetitleTopMenus();
    if (QMenu *market = TopMenu(QStringLiteral("MenuMarket")))
        market->setTitle(m_host.NewCategoryStyle() ? MainMenuText::Data.Fetch() : tr("Market"));
    clearMainMenu();
    // Every top-level menu starts shown: the steps below hide what is hidden
    // now, and a menu left empty by an earlier refresh (before the rights
    // were in, say) comes back once it holds items.
    for (QAction *top : m_bar->actions())
        top->setVisible(true);
    // Function items go in before the fixed ones, so the fixed items end up below them. The hiding
    // comes last because it depends on what the menus then hold.
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TMainMenuBuilder::AddFunctionItems(
        *registry, [this](int category) { return MenuOfCategory(category); },
        [this](QAction *item) { connect(item, &QAction::triggered, this, [this, item] { m_main.HandleFrameOpen(item); }); });
    // Runs before the View items get their tags 0 and 1, which this pass would otherwise take for
    // registry indexes.
    for (QAction *top : m_bar->actions())
        if (top->menu())
            TMainMenuBuilder::AddGroupSeparators(*registry, top->menu());

    QMenu *view = TopMenu(QStringLiteral("MenuView"));
    m_docking = TMainMenuBuilder::AddFixedItem(view, MainMenuText::Docking.Fetch());
    // On the View items a tag is the mode, 0 for docking and 1 for floating, and ModeSwitch reads
    // it back.
    m_docking->setProperty(TMainMenuBuilder::TagProperty, 0);
    m_floating = TMainMenuBuilder::AddFixedItem(view, MainMenuText::Floating.Fetch());
    m_floating->setProperty(TMainMenuBuilder::TagProperty, 1);
    for (QAction *item : {m_docking, m_floating}) {
        item->setCheckable(true);
        // triggered comes from a click and not from setChecked, so ModeSwitch can set both check
        // marks without being called again.
        connect(item, &QAction::triggered, this, [this, item] { ModeSwitch(item); });
    }
    ShowDockingState();
    // View stays hidden in both styles, as the steps after this one hide menus but never show
    // them.
    view->menuAction()->setVisible(false);

    QMenu *desktop = TopMenu(QStringLiteral("MenuDesktop"));
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadDesktop.Fetch()), &QAction::triggered, this,
            &TMainMenus::RealTimeLoadLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::SaveDesktop.Fetch()), &QAction::triggered, this,
            &TMainMenus::RealTimeSaveLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadClientDefaultLayout.Fetch()),
            &QAction::triggered, this, &TMainMenus::LoadClientDefaultLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::SaveAsClientDefaultLayout.Fetch()),
            &QAction::triggered, this, &TMainMenus::SaveAsClientDefaultLayout);
    QAction *loadDefault = TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadDefaultLayout.Fetch());
    loadDefault->setObjectName(QStringLiteral("LoadDefaultLayoutItem"));

    QMenu *help = TopMenu(QStringLiteral("MenuHelp"));
    // Without a link there is no item at all, so OpenUserGuide is reached only when one was set at
    // the time of the refresh.
    if (!m_host.GuideLink().isEmpty())
        connect(TMainMenuBuilder::AddFixedItem(help, MainMenuText::UserGuide.Fetch()), &QAction::triggered, this,
                &TMainMenus::OpenUserGuide);

    // The installed default layouts become a sub-menu of "Load Default
    // Layout"; without any it loads the program's default itself.
    QStringList layouts;
    // The folder is read again at each refresh, so a layout file added or removed shows after the
    // next one.
    const QDir folder(DefaultLayoutFolder());
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.suffix().compare(QStringLiteral("dmlt"), Qt::CaseInsensitive) == 0)
            layouts << entry.fileName();
    if (layouts.isEmpty()) {
        connect(loadDefault, &QAction::triggered, this, &TMainMenus::LoadDefaultLayout);
    } else {
        // With the Desktop menu as its parent, the sub-menu is found and deleted by clearMainMenu,
        // and its items go with it.
        auto *sub = new QMenu(desktop);
        for (const QString &file : layouts) {
            // completeBaseName drops only the last suffix: "Wide.v2.dmlt" is looked up as
            // "Wide.v2".
            QAction *item = TMainMenuBuilder::AddFixedItem(sub, MapLayoutCaption(QFileInfo(file).completeBaseName()));
            // The caption may be a translation, so the file name is kept on the item for
            // LoadMultiDefaultLayout.
            item->setProperty(kLayoutFile, file);
            connect(item, &QAction::triggered, this, [this, item] { LoadMultiDefaultLayout(item); });
        }
        loadDefault->setMenu(sub);
    }

    connect(TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuEdit")),
                                           MainMenuText::LoadDefaultKeyboard.Fetch()),
            &QAction::triggered, this, &TMainMenus::LoadDefaultKeyboard);
    connect(TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuTools")), MainMenuText::Calculator.Fetch()),
            &QAction::triggered, this, &TMainMenus::OpenCalculator);

    if (TMainContext::IsIMode()) {
        TMainMenuBuilder::AddFixedItem(help, QStringLiteral("-"));
        connect(TMainMenuBuilder::AddFixedItem(help, MainMenuText::SupportUpload.Fetch()), &QAction::triggered,
                this, &TMainMenus::HandleSupportUpload);
    }
    // This separator counts as an item, so in the new style the check for empty menus below does
    // not hide the Market menu.
    if (m_host.NewCategoryStyle())
        TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuMarket")), QStringLiteral("-"));
    if (TMainContext::IsIMode())
        TopMenu(QStringLiteral("MenuDealer"))->menuAction()->setVisible(false);

    // Must come after every entry was shown above, or its hiding would be undone.
    SetMenuCategoryStyle();
    for (QAction *top : m_bar->actions()) {
        QMenu *menu = top->menu();
        if (top == m_daySwitchNight) {
            // This action survives a refresh, unlike the menu items. Without dropping the old
            // connection, three refreshes would make one click run the handler three times.
            top->disconnect(this);
            if (m_host.NewCategoryStyle())
                connect(top, &QAction::triggered, this, m_host.DaySwitchNightClick);
            continue;
        }
        if (!menu || menu == m_fileMenu || menu == TopMenu(QStringLiteral("MenuWindow")))
            continue;
        // Tests what the menu holds after all items were added, so a menu with fixed items alone
        // is still shown.
        if (menu->actions().isEmpty())
            top->setVisible(false);
    }
}

void TMainMenus::ModeSwitch(QAction *sender)
{
    // The floating item's tag 1 counts as not docking, as would the -1 of an action without a tag.
    const bool docking = TMainMenuBuilder::Tag(sender) == 0;
    // Stored before the main window switches, so the new value is already in the settings when its
    // ModeSwitch runs.
    TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QStringLiteral("DockMode"),
                                                 docking ? QStringLiteral("Y") : QStringLiteral("N"));
    // A click flips the check mark of the clicked item by itself. Setting both leaves exactly one
    // checked, even when the item already checked is clicked again.
    if (m_docking)
        m_docking->setChecked(docking);
    if (m_floating)
        m_floating->setChecked(!docking);
    m_main.ModeSwitch();
}

void TMainMenus::ShowDockingState()
{
    // Taken from whether a desktop exists now, not from the stored DockMode preference.
    const bool docking = m_main.Desktop() != nullptr;
    if (m_docking)
        m_docking->setChecked(docking);
    if (m_floating)
        m_floating->setChecked(!docking);
}

QString TMainMenus::DefaultLayoutFolder()
{
    if (!DefaultLayoutFolderOverride.isEmpty())
        return DefaultLayoutFolderOverride;
    return platform::PathJoin(platform::ProgramFolder(), QStringLiteral("DefaultLayout"));
}

void TMainMenus::InitialLayoutLang()
{
    // The caption file is loaded once, at the first caption asked for. The language is passed with
    // each lookup, so a language switch needs no second load.
    if (m_layoutCaptions)
        return;
    m_layoutCaptions = std::make_unique<TLayoutCaptions>();
    m_layoutCaptions->Load(platform::PathJoin(DefaultLayoutFolder(), QStringLiteral("Lang.txt")));
}

QString TMainMenus::MapLayoutCaption(const QString &name)
{
    InitialLayoutLang();
    return m_layoutCaptions->Map(name, TMainContext::Language());
}

// --- Desktop handlers.

bool TMainMenus::LoadLayoutWithMenuOff(const QString &fileName, bool isDefault, QString *error)
{
    // The hold lasts until this method returns, whether the load works or not. When a caller has
    // its own hold, the menu stays off until that one goes as well.
    const TMainMenuHolds::Hold loading = HoldMainMenu(QStringLiteral("desktop load"));
    return m_main.LoadLayout(fileName, isDefault, error);
}

// Returns why the file cannot be loaded, or an empty string when it can. It only reads the file,
// so callers can ask while the present desktop is still open. With damageToo false, a damaged file
// passes as long as it is recognised as a layout.
QString TMainMenus::LoadRefusal(const QString &fileName, bool damageToo)
{
    TDockLayout layout;
    QString reason;
    if (!DockLayoutFile::Read(fileName, layout, &reason))
        return reason;
    if (!layout.IsLayout)
        return tr("it is not a desktop layout file");
    // Only the first entry of the damage list is shown to the user.
    if (damageToo && !layout.Damage.isEmpty())
        return tr("it is cut short or damaged (%1)").arg(layout.Damage.first());
    return {};
}

void TMainMenus::RealTimeLoadLayout()
{
    platform::FileNameRequest request;
    request.title = tr("Load Screen Layout");
    // The suggested name goes in through this field, and the user's choice is read back from the
    // same one.
    request.fileName = QStringLiteral("DockLayout.mlt");
    request.defaultExt = QStringLiteral("mlt");
    // The part before the bar is the translated caption, the part after it the pattern, which must
    // not be translated.
    request.filter = tr("Layout File (*.mlt)") + QStringLiteral("|*.mlt");
    request.initialDir = TMainContext::DocumentsFolder();
    request.parent = &m_main;
    if (!platform::ShowFileNameRequest(request))
        return;
    const QString file = request.fileName;
    if (!QFileInfo::exists(file)) {
        RV7MessageDlg(tr("File does not exist!"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // Read before anything closes: a file that cannot give a desktop back
    // leaves the desk as it is.
    if (const QString refusal = LoadRefusal(file); !refusal.isEmpty()) {
        tolvLogMsg(QStringLiteral("Load desktop failed[") + file + QStringLiteral("]:") + refusal, tolvLogError);
        RV7MessageDlg(tr("The desktop was not loaded from %1: %2. The desktop stays as it is.")
                          .arg(QFileInfo(file).fileName(), refusal),
                      TMsgDlgType::Error, platform::mbOK, 0);
        return;
    }
    // Off from the first view closed to the last one loaded, the fallback's
    // included: no other load starts in between.
    const TMainMenuHolds::Hold loading = HoldMainMenu(QStringLiteral("Load Desktop"));
    CloseAllScreenForm(QStringLiteral("when real time load desktop"));
    QString error;
    if (!LoadLayoutWithMenuOff(file, true, &error)) {
        tolvLogMsg(QStringLiteral("Load desktop failed[") + file + QStringLiteral("]:") + error, tolvLogError);
        // This closes the views again before it loads, so whatever the failed load had already
        // opened does not mix with the default desktop.
        LoadDefaultLayout();
    }
}

void TMainMenus::RealTimeSaveLayout()
{
    platform::FileNameRequest request;
    request.save = true;
    request.title = tr("Save Screen Layout");
    request.fileName = QStringLiteral("DockLayout.mlt");
    request.defaultExt = QStringLiteral("mlt");
    request.filter = tr("Layout File (*.mlt)") + QStringLiteral("|*.mlt");
    request.initialDir = TMainContext::DocumentsFolder();
    request.overwritePrompt = true;
    request.parent = &m_main;
    // A cancelled dialog ends the command silently, with nothing written.
    if (!platform::ShowFileNameRequest(request))
        return;
    QString error;
    if (!m_main.SaveLayout(request.fileName, &error))
        RV7MessageDlg(tr("The desktop was not saved to %1: %2.").arg(QFileInfo(request.fileName).fileName(), error),
                      TMsgDlgType::Error, platform::mbOK, 0);
}

void TMainMenus::LoadClientDefaultLayout()
{
    bool isDefault = true;
    // Fills in isDefault, which decides below whether damage is a reason to refuse the file.
    const QString file = TRv7BaseMain::AutoLayoutFile(TMainContext::LoginId(), &isDefault);
    // The installed default places what it can of a damaged dock state, as
    // at the start.
    if (const QString refusal = LoadRefusal(file, !isDefault); !refusal.isEmpty()) {
        tolvLogMsg(QStringLiteral("Load Client Default Layout Failed! ") + file + QStringLiteral(": ") + refusal,
                   tolvLogError);
        RV7MessageDlg(tr("The client default layout was not loaded from %1: %2. The desktop stays as it is.")
                          .arg(QFileInfo(file).fileName(), refusal),
                      TMsgDlgType::Error, platform::mbOK, 0);
        return;
    }
    const TMainMenuHolds::Hold loading = HoldMainMenu(QStringLiteral("Load Client Default Layout"));
    CloseAllScreenForm();
    // The load is asked for by login id, not by the file checked above, so both steps depend on
    // the same login.
    if (!m_main.AutoLoadLayout(TMainContext::LoginId()))
        tolvLogMsg(QStringLiteral("Load Client Default Layout Failed!"), tolvLogError);
}

void TMainMenus::SaveAsClientDefaultLayout()
{
    QString error;
    if (!m_main.AutoSaveLayout(TMainContext::LoginId(), &error)) {
        tolvLogMsg(QStringLiteral("Save Client Default Layout Failed!"), tolvLogError);
        RV7MessageDlg(tr("The client default layout was not saved: %1.").arg(error), TMsgDlgType::Error,
                      platform::mbOK, 0);
    }
}

void TMainMenus::LoadDefaultLayout()
{
    // Taken before the views close, so the menu does not come on between the closing and the load,
    // each of which has a shorter hold of its own.
    const TMainMenuHolds::Hold loading = HoldMainMenu(QStringLiteral("Load Default Layout"));
    CloseAllScreenForm();
    QString error;
    // A failure here is reported and tries no further layout, so the fallback from
    // RealTimeLoadLayout cannot go round in a circle.
    if (!LoadLayoutWithMenuOff(TRv7BaseMain::DefaultLayoutFile(), false, &error)) {
        tolvLogMsg(QStringLiteral("Load Default Layout error:") + error, tolvLogError);
        RV7MessageDlg(tr("Load Default layout error!"), TMsgDlgType::Error, platform::mbOK, 0);
    }
}

void TMainMenus::LoadMultiDefaultLayout(QAction *sender)
{
    // Needs an item that carries the layoutFile property, which RefreshMainMenu sets on each entry
    // of the sub-menu.
    const QString file = platform::PathJoin(DefaultLayoutFolder(), sender->property(kLayoutFile).toString());
    const TMainMenuHolds::Hold loading = HoldMainMenu(QStringLiteral("Load Default Layout"));
    CloseAllScreenForm();
    QString error;
    if (!LoadLayoutWithMenuOff(file, false, &error)) {
        tolvLogMsg(QStringLiteral("Load Multi Default Layout error:") + file + u' ' + error, tolvLogError);
        RV7MessageDlg(tr("Load Default layout error!"), TMsgDlgType::Error, platform::mbOK, 0);
    }
}

void TMainMenus::LoadDefaultKeyboard()
{
    Rv7ShortcutShares::LoadDefaultKeyboard();
}

void TMainMenus::CloseAllScreenForm(const QString &when)
{
    // The windows close one by one with the event loop let run after each:
    // the caller loads the next desktop once they are gone. The menu is off
    // meanwhile, so that no other load starts inside this one.
    const tolvOpenLoop closing;
    const TMainMenuHolds::Hold closingViews = HoldMainMenu(QStringLiteral("closing the views"));
    // The list is fixed here, so a window opened while the loop runs is not closed by it.
    const QList<TFormChild *> forms = TFormChild::ScreenOrder();
    const int before = int(forms.size());
    // Closing one window, or the events handled after it, may delete others. The QPointers turn
    // null for those, and the loop skips them.
    for (const QPointer<TFormChild> &form : QList<QPointer<TFormChild>>(forms.begin(), forms.end())) {
        if (!form)
            continue;
        // Kept for the log message, as the object name is emptied before the window closes.
        const QString name = form->objectName();
        form->setObjectName(QString());
        // close() returns false when the window refuses. That is logged and the loop goes on, so
        // views may still be open when this method returns.
        if (!form->close())
            tolvLogMsg(QStringLiteral("Close ") + name + QStringLiteral(" form error ") + when
                           + QStringLiteral(":the window refused to close"),
                       tolvLogError);
        QCoreApplication::processEvents();
    }
    // The pair reads as before/after: 5/0 means five windows were listed and none is left, 5/1
    // that one is still there.
    tolvLogMsg(QStringLiteral("Before/After close all child forms ") + when + QStringLiteral(", child form count:")
                   + QString::number(before) + u'/' + QString::number(TFormChild::ScreenOrder().size()),
               tolvLogInfo);
}

QString TMainMenus::ResolveProgram(const QString &key, const QString &fallback)
{
    QString program = AppValue(key).trimmed();
    // A setting that is missing or holds only blanks counts as not set.
    if (program.isEmpty())
        program = fallback;
    // A name with a slash is taken as a path and must be an existing file, with no further search.
    // A bare name is looked for in the program's folder first and then in the PATH. An empty
    // result means that nothing was found.
    if (program.contains(u'/'))
        return QFileInfo(program).isFile() ? program : QString();
    const QString beside = platform::PathJoin(platform::ProgramFolder(), program);
    if (QFileInfo(beside).isFile())
        return beside;
    return QStandardPaths::findExecutable(program);
}

void TMainMenus::OpenCalculator()
{
    const QString fallback = QStringLiteral("/usr/bin/gnome-calculator");
    const QString program = ResolveProgram(QStringLiteral("CalculatorProgram"), fallback);
    // An empty program is caught before the start is tried. A program started detached runs on
    // after this one ends.
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        // The resolved program is empty when nothing was found, so the message names the
        // configured one, or the fallback when none is set.
        const QString named = AppValue(QStringLiteral("CalculatorProgram")).trimmed();
        ShowCannotStart(named.isEmpty() ? fallback : named);
    }
}

void TMainMenus::OpenUserGuide()
{
    const QUrl url(m_host.GuideLink().trimmed());
    const QString scheme = url.scheme().toLower();
    // A link without a scheme, such as "guide.html", ends here too: it is logged and not opened.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        tolvLogMsg(QStringLiteral("Can not open User Gruide Page: not an http or https address: ") + m_host.GuideLink(),
                   tolvLogError);
        return;
    }
    if (!platform::ShellOpen(url))
        tolvLogMsg(QStringLiteral("Can not open User Gruide Page: the desktop did not open ") + url.toString(),
                   tolvLogError);
}

void TMainMenus::HandleSupportUpload()
{
    // Read apart from the resolved path, so the message can still name the configured program when
    // the search finds nothing.
    const QString named = AppValue(QStringLiteral("SupportUploaderProgram")).trimmed();
    const QString program = ResolveProgram(QStringLiteral("SupportUploaderProgram"), QStringLiteral("SupportUploader"));
    if (program.isEmpty()) {
        ShowCannotStart(named.isEmpty() ? QStringLiteral("SupportUploader") : named);
        return;
    }
    // The session values would be readable by every user of the machine in
    // the process list: they travel on the uploader's standard input.
    if (m_uploader && m_uploader->state() != QProcess::NotRunning)
        return;
    m_uploader = std::make_unique<QProcess>();
    m_uploader->setProgram(program);
    m_uploader->setArguments({TMainContext::DocumentsFolder(), TMainContext::LoginId(), QStringLiteral("/0")});
    m_uploader->start();
    // Blocks for up to three seconds. On failure the process object is dropped, so the next click
    // starts afresh.
    if (!m_uploader->waitForStarted(3000)) {
        ShowCannotStart(program);
        m_uploader.reset();
        return;
    }
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    QByteArray input;
    // One name=value line for each value. Without a session the line is still sent, with nothing
    // after the equals sign.
    input += "SessionID=" + (session ? session->GetSessionID().toUtf8() : QByteArray()) + '\n';
    input += "LoginID=" + TMainContext::LoginId().toUtf8() + '\n';
    m_uploader->write(input);
    // The channel closes once the queued bytes are written, and the uploader then sees the end of
    // its input.
    m_uploader->closeWriteChannel();
}

bool TMainMenus::SupportUploaderRunning() const
{
    return m_uploader && m_uploader->state() != QProcess::NotRunning;
}

// --- The Windows menu.

void TMainMenus::HandleFormChildCreated(QObject *, TFormChild *window)
{
    if (!window || !m_windowsMenu)
        return;
    // The menu entry's callback may run after the window is gone. The guard is null by then and
    // the click does nothing.
    QPointer<TFormChild> guard(window);
    const int serial = m_windowsMenu->Add(window->windowTitle(), [guard] {
        if (guard)
            guard->ActivateChosen();
    });
    // The serial ties the window to its menu entry. The close and caption handlers read it back
    // from this property.
    window->setProperty(kWindowSerial, serial);
    window->OnChildClose.Set(this, &TMainMenus::HandleFormClose);
    window->OnCaptionChanged.Set(this, &TMainMenus::HandleFormCaptionChanged);
    m_lastChild = window;
}

void TMainMenus::HandleFormClose(TFormChild *window)
{
    // A window that was never entered in the menu has no serial. Without the isValid test it would
    // read as 0 and could name an entry that is not its own.
    if (window && m_windowsMenu && window->property(kWindowSerial).isValid())
        m_windowsMenu->Remove(window->property(kWindowSerial).toInt());
}

void TMainMenus::HandleFormCaptionChanged(TFormChild *window)
{
    // The entry is found by its serial and not by its text, so two windows with the same caption
    // are not mixed up.
    if (window && m_windowsMenu && window->property(kWindowSerial).isValid())
        m_windowsMenu->Rename(window->property(kWindowSerial).toInt(), window->windowTitle());
}

void TMainMenus::MenuWindowClick()
{
    if (!m_windowsMenu)
        return;
    // Runs as the menu is about to show. The window meant is the one created last, as m_lastChild
    // is set on creation and not on activation; -1 stands for none.
    m_windowsMenu->CheckOnly(m_lastChild ? m_lastChild->property(kWindowSerial).toInt() : -1);
}

