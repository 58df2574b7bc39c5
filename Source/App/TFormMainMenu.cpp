// The main window's menus: the registry's functions on the top-level menus,
// the fixed desktop, keyboard, calculator, guide and upload items, the
// Windows menu of the open views, and the window's caption.
#include "Source/App/TFormMain.h"

#include "Source/App/TLayoutCaptions.h"
#include "Source/App/TMainMenuBuilder.h"
#include "Source/App/TMainMenuTexts.h"
#include "Source/App/TMessageBar.h"
#include "Source/App/TWindowsMenu.h"
#include "Source/App/ui_TFormMain.h"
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

// Builds the menu bar once in CreateMainMenus and refills it in RefreshMainMenu, which can run
// again, as the language switch does. Menus are found by object name, and small values hung on
// actions and views as properties (tag, layout file, window serial) tell the shared handlers which
// one was meant. Layout commands share a pattern: close the views, turn the menu off, load, turn
// it on again. Colour, caption and language handlers reread the "Preference" settings, so a
// setting has to be stored before its update is sent out. ReleaseMainMenus must run before the
// window goes, because the event manager and open views hold callbacks into it.
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPreference = QStringLiteral("Preference");

// name becomes the menu's object name, the key TopMenu searches by; title is only the text shown.
// Changing a name here breaks the lookups that spell it out, several of which use the result
// without a null check.
struct TopMenuSpec {
    const char *name;
    const char *title;
};
// The menu bar's order after "File".
const TopMenuSpec kTopMenus[] = {
    {"MenuEdit", "Edit"},     {"MenuDesktop", "Desktop"},      {"MenuView", "View"},     {"MenuOrder", "Order"},
    {"MenuTrade", "Trades"},  {"MenuDealer", "Dealing"},       {"MenuMarket", "Market"}, {"MenuAccount", "Account"},
    {"MenuLME", "LME"},       {"MenuAnalystics", "Analystics"}, {"MenuTools", "Tools"},   {"MenuReport", "&Report"},
    {"MenuWindow", "Windows"}, {"MenuHelp", "Help"},
};

// Property keys: the first keeps a default layout's file name on its menu item, the second keeps a
// view's Windows-menu serial on the view.
const char *const kLayoutFile = "layoutFile";
const char *const kWindowSerial = "windowSerial";

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}

int Language()
{
    return TUserConfigMgr::GetInstance()->GetIntValue(kPreference, QStringLiteral("Language"));
}

// Empty when there is no session, so callers need no check of their own.
QString LoginId()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

// The user's configured folder, or the platform's when none is set. It is created if missing, so
// dialogs and the temporary layout file have a place to start from.
QString DocumentsFolder()
{
    QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    if (folder.isEmpty())
        folder = platform::DocumentsFolder();
    QDir().mkpath(folder);
    return folder;
}

bool IsIMode()
{
    return TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode;
}

// Shared by the calculator and the uploader; program is the name shown to the user, which need not
// be a resolved path.
void ShowCannotStart(const QString &program)
{
    RV7MessageDlg(QStringLiteral("Cannot start %1: file not found.").arg(program), TMsgDlgType::Error,
                  platform::mbOK, 0);
}

} // namespace

// Leaves the new menus empty; RefreshMainMenu fills them. The loop must come first, because the
// Windows menu wraps "MenuWindow", which the loop creates. The callbacks registered at the end are
// removed again in ReleaseMainMenus with the same channel names and owner.
void TFormMain::CreateMainMenus()
{
    QMenuBar *bar = ui->MenuMain;
    for (const TopMenuSpec &spec : kTopMenus) {
        // The bar is the parent, which TopMenu relies on: it searches direct children only.
        auto *menu = new QMenu(QString::fromLatin1(spec.title), bar);
        menu->setObjectName(QLatin1String(spec.name));
        bar->addMenu(menu);
    }
    // A plain action without a menu, so loops over the bar must allow for a null menu().
    m_daySwitchNight = bar->addAction(MainMenuText::Day.Fetch());
    m_daySwitchNight->setObjectName(QStringLiteral("MenuDaySwichNight"));
    m_windowsMenu = std::make_unique<TWindowsMenu>(TopMenu(QStringLiteral("MenuWindow")));
    // The tick is worked out just before the menu opens, so it need not be kept up to date in
    // between.
    connect(TopMenu(QStringLiteral("MenuWindow")), &QMenu::aboutToShow, this, &TFormMain::MenuWindowClick);
    OnFormChildCreated.Set(this, &TFormMain::HandleFormChildCreated);
    CreateMessageBar();
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_OBAUTOFILTERPREF"), [this](void *, void *) { HandleMainFormCaptionChanged(); }, this, this);
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_LANGUPDATE"), [this](void *, void *) { updateLanguage(); }, this, this);
}

void TFormMain::ReleaseMainMenus()
{
    m_messageBar.reset();
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_OBAUTOFILTERPREF"), this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_LANGUPDATE"), this);
    OnFormChildCreated.Clear(this);
    // Views still open hold handlers that point at this window; without this a later close or
    // caption change would call into a destroyed object.
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        form->OnChildClose.Clear(this);
        form->OnCaptionChanged.Clear(this);
    }
    // Destroying a QProcess ends its program, so a running uploader is taken out of the unique_ptr
    // and left to delete itself when it finishes. The wait gives its input at most one second to
    // be written.
    if (m_uploader && m_uploader->state() != QProcess::NotRunning) {
        // The uploader outlives the window: it has its input and is left to
        // finish on its own.
        m_uploader->waitForBytesWritten(1000);
        QProcess *uploader = m_uploader.release();
        connect(uploader, &QProcess::finished, uploader, &QObject::deleteLater);
    }
    // Frees an uploader that has already ended; after the release above the pointer is empty and
    // this does nothing.
    m_uploader.reset();
}

QMenu *TFormMain::TopMenu(const QString &name) const
{
    return ui->MenuMain->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

// nullptr for a category without a menu name, and also when no menu on the bar carries that name.
QMenu *TFormMain::MenuOfCategory(int category) const
{
    const QString name = TMainMenuBuilder::CategoryMenuName(category);
    return name.isEmpty() ? nullptr : TopMenu(name);
}

// Empties the menus before a refill but leaves File and Windows alone, since RefreshMainMenu does
// not rebuild those. The bar's own entries stay.
void TFormMain::clearMainMenu()
{
    for (QAction *top : ui->MenuMain->actions()) {
        QMenu *menu = top->menu();
        if (!menu || menu == ui->MenuFile || menu == TopMenu(QStringLiteral("MenuWindow")))
            continue;
        for (QAction *item : menu->actions()) {
            // An item the menu does not own survives the clearing, so its connections to this
            // window are cut here; otherwise the next refill would connect it a second time and
            // one click would run twice. Only items owned by the menu are deleted.
            item->disconnect(this);
            menu->removeAction(item);
            if (item->parent() == menu)
                delete item;
        }
        // The default layouts' sub-menu.
        for (QMenu *sub : menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
            delete sub;
    }
    // Both items were deleted with the View menu's contents. ModeSwitch and updateLanguage test
    // these pointers, so they must not be left dangling.
    m_docking = nullptr;
    m_floating = nullptr;
}

// The two styles show different sets: the new one hides Trades and titles Market with the Data
// text, the old one hides LME, Analystics and the day/night item.
void TFormMain::SetMenuCategoryStyle()
{
    if (QMenu *market = TopMenu(QStringLiteral("MenuMarket")))
        market->setTitle(NewCategoryStyle ? MainMenuText::Data.Fetch() : QStringLiteral("Market"));
    if (NewCategoryStyle) {
        TopMenu(QStringLiteral("MenuTrade"))->menuAction()->setVisible(false);
    } else {
        TopMenu(QStringLiteral("MenuLME"))->menuAction()->setVisible(false);
        TopMenu(QStringLiteral("MenuAnalystics"))->menuAction()->setVisible(false);
        m_daySwitchNight->setVisible(false);
    }
}

// Keeps no count: the last call wins, so a true from an inner step turns the menu on even if an
// outer step still wants it off.
void TFormMain::ToggleMainMenu(bool enabled)
{
    for (QAction *top : ui->MenuMain->actions())
        top->setEnabled(enabled);
    ui->MenuMain->setEnabled(enabled);
}

// Clears, then adds the registry's functions, the separators, the fixed items and the style, and
// only then hides what stayed empty. The order matters: hiding earlier would catch menus that get
// their only items from a later step.
void TFormMain::RefreshMainMenu()
{
    clearMainMenu();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The first callback picks the menu for a category, the second wires each new item to
    // HandleFrameOpen. The item is captured because the handler needs to know which function was
    // chosen.
    TMainMenuBuilder::AddFunctionItems(
        *registry, [this](int category) { return MenuOfCategory(category); },
        [this](QAction *item) { connect(item, &QAction::triggered, this, [this, item] { HandleFrameOpen(item); }); });
    // Done before the fixed items are added, so in the cleared menus the grouping sees only the
    // registry's functions.
    for (QAction *top : ui->MenuMain->actions())
        if (top->menu())
            TMainMenuBuilder::AddGroupSeparators(*registry, top->menu());

    QMenu *view = TopMenu(QStringLiteral("MenuView"));
    m_docking = TMainMenuBuilder::AddFixedItem(view, MainMenuText::Docking.Fetch());
    // Tag 0 means docking and 1 floating; ModeSwitch decides by this value and not by the text,
    // which changes with the language.
    m_docking->setProperty(TMainMenuBuilder::TagProperty, 0);
    m_floating = TMainMenuBuilder::AddFixedItem(view, MainMenuText::Floating.Fetch());
    m_floating->setProperty(TMainMenuBuilder::TagProperty, 1);
    for (QAction *item : {m_docking, m_floating}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { ModeSwitch(item); });
    }
    // A desktop object exists only while docked, so its presence gives the initial ticks.
    const bool docking = Desktop() != nullptr;
    m_docking->setChecked(docking);
    m_floating->setChecked(!docking);
    // The whole View menu is hidden, though its two items are still made and kept in step with the
    // mode.
    view->menuAction()->setVisible(false);

    QMenu *desktop = TopMenu(QStringLiteral("MenuDesktop"));
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadDesktop.Fetch()), &QAction::triggered, this,
            &TFormMain::RealTimeLoadLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::SaveDesktop.Fetch()), &QAction::triggered, this,
            &TFormMain::RealTimeSaveLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadClientDefaultLayout.Fetch()),
            &QAction::triggered, this, &TFormMain::LoadClientDefaultLayout);
    connect(TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::SaveAsClientDefaultLayout.Fetch()),
            &QAction::triggered, this, &TFormMain::SaveAsClientDefaultLayout);
    QAction *loadDefault = TMainMenuBuilder::AddFixedItem(desktop, MainMenuText::LoadDefaultLayout.Fetch());
    loadDefault->setObjectName(QStringLiteral("LoadDefaultLayoutItem"));

    QMenu *help = TopMenu(QStringLiteral("MenuHelp"));
    if (!Settings.GuideLink.isEmpty())
        connect(TMainMenuBuilder::AddFixedItem(help, MainMenuText::UserGuide.Fetch()), &QAction::triggered, this,
                &TFormMain::OpenUserGuide);

    // The installed default layouts become a sub-menu of "Load Default
    // Layout"; without any it loads the program's default itself.
    QStringList layouts;
    const QDir folder(DefaultLayoutFolder());
    // Only the suffix decides, in any letter case: "Trader.DMLT" is listed, while the "Lang.txt"
    // caption table in the same folder is not. Sorting by name fixes the order of the sub-menu.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.suffix().compare(QStringLiteral("dmlt"), Qt::CaseInsensitive) == 0)
            layouts << entry.fileName();
    if (layouts.isEmpty()) {
        connect(loadDefault, &QAction::triggered, this, &TFormMain::LoadDefaultLayout);
    } else {
        // setMenu does not take ownership, so the Desktop menu is the parent; clearMainMenu finds
        // the sub-menu as its direct child and deletes it.
        auto *sub = new QMenu(desktop);
        for (const QString &file : layouts) {
            // The caption may be translated, so the real file name travels in the property.
            // completeBaseName cuts only the last suffix: "Desk.v2.dmlt" is looked up as
            // "Desk.v2".
            QAction *item = TMainMenuBuilder::AddFixedItem(sub, MapLayoutCaption(QFileInfo(file).completeBaseName()));
            item->setProperty(kLayoutFile, file);
            connect(item, &QAction::triggered, this, [this, item] { LoadMultiDefaultLayout(item); });
        }
        loadDefault->setMenu(sub);
    }

    connect(TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuEdit")),
                                           MainMenuText::LoadDefaultKeyboard.Fetch()),
            &QAction::triggered, this, &TFormMain::LoadDefaultKeyboard);
    connect(TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuTools")), MainMenuText::Calculator.Fetch()),
            &QAction::triggered, this, &TFormMain::OpenCalculator);

    if (IsIMode()) {
        TMainMenuBuilder::AddFixedItem(help, QStringLiteral("-"));
        connect(TMainMenuBuilder::AddFixedItem(help, MainMenuText::SupportUpload.Fetch()), &QAction::triggered,
                this, &TFormMain::HandleSupportUpload);
    }
    if (NewCategoryStyle)
        TMainMenuBuilder::AddFixedItem(TopMenu(QStringLiteral("MenuMarket")), QStringLiteral("-"));
    if (IsIMode())
        TopMenu(QStringLiteral("MenuDealer"))->menuAction()->setVisible(false);

    SetMenuCategoryStyle();
    for (QAction *top : ui->MenuMain->actions()) {
        QMenu *menu = top->menu();
        if (top == m_daySwitchNight) {
            // This action survives a refill, so the old connection is cut before a new one is
            // made. With two connections one click would switch to night and straight back to day.
            top->disconnect(this);
            if (NewCategoryStyle)
                connect(top, &QAction::triggered, this, &TFormMain::EnterDaySwitchNightClick);
            continue;
        }
        // The Windows menu may well be empty here, with no view open, and must stay visible for
        // views created later.
        if (!menu || menu == ui->MenuFile || menu == TopMenu(QStringLiteral("MenuWindow")))
            continue;
        if (menu->actions().isEmpty())
            top->setVisible(false);
    }
}

// The base's ModeSwitch() takes no argument, so the choice is stored in "DockMode" before it is
// called.
void TFormMain::ModeSwitch(QAction *sender)
{
    const bool docking = TMainMenuBuilder::Tag(sender) == 0;
    TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QStringLiteral("DockMode"),
                                                 docking ? QStringLiteral("Y") : QStringLiteral("N"));
    // Both items are checkable on their own, and clicking the ticked one would untick it. Setting
    // both from the tag keeps exactly one ticked.
    if (m_docking)
        m_docking->setChecked(docking);
    if (m_floating)
        m_floating->setChecked(!docking);
    ModeSwitch();
}

QString TFormMain::DefaultLayoutFolder()
{
    if (!DefaultLayoutFolderOverride.isEmpty())
        return DefaultLayoutFolderOverride;
    return platform::PathJoin(platform::ProgramFolder(), QStringLiteral("DefaultLayout"));
}

// Reads the caption table once and keeps it for the window's life; a later change of the folder or
// of "Lang.txt" is not picked up.
void TFormMain::InitialLayoutLang()
{
    if (m_layoutCaptions)
        return;
    m_layoutCaptions = std::make_unique<TLayoutCaptions>();
    m_layoutCaptions->Load(platform::PathJoin(DefaultLayoutFolder(), QStringLiteral("Lang.txt")));
}

// The language is read on each call, so a menu refill after a language switch gets new captions
// from the table already loaded.
QString TFormMain::MapLayoutCaption(const QString &name)
{
    InitialLayoutLang();
    return m_layoutCaptions->Map(name, Language());
}

// --- Desktop handlers.

bool TFormMain::LoadLayoutWithMenuOff(const QString &fileName, bool isDefault, QString *error)
{
    // The result is held back until the menu is on again, so a failed load does not leave it off.
    // Callers close the old views themselves beforehand.
    ToggleMainMenu(false);
    const bool ok = LoadLayout(fileName, isDefault, error);
    ToggleMainMenu(true);
    return ok;
}

// The cancel and the missing-file checks come before the views are closed, so neither costs the
// user the current desktop. Once they are closed there is nothing to go back to, hence the default
// layout when the load fails.
void TFormMain::RealTimeLoadLayout()
{
    platform::FileNameRequest request;
    request.title = QStringLiteral("Load Screen Layout");
    request.fileName = QStringLiteral("DockLayout.mlt");
    request.defaultExt = QStringLiteral("mlt");
    request.filter = QStringLiteral("Layout File (*.mlt)|*.mlt");
    request.initialDir = DocumentsFolder();
    request.parent = this;
    if (!platform::ShowFileNameRequest(request))
        return;
    // The request is filled in place: fileName starts as the suggestion and holds the user's
    // choice afterwards.
    const QString file = request.fileName;
    if (!QFileInfo::exists(file)) {
        RV7MessageDlg(QStringLiteral("File does not exist!"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    CloseAllScreenForm(QStringLiteral("when real time load desktop"));
    QString error;
    if (!LoadLayoutWithMenuOff(file, true, &error)) {
        tolvLogMsg(QStringLiteral("Load desktop failed[") + file + QStringLiteral("]:") + error, tolvLogError);
        LoadDefaultLayout();
    }
}

void TFormMain::RealTimeSaveLayout()
{
    platform::FileNameRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Screen Layout");
    request.fileName = QStringLiteral("DockLayout.mlt");
    request.defaultExt = QStringLiteral("mlt");
    request.filter = QStringLiteral("Layout File (*.mlt)|*.mlt");
    request.initialDir = DocumentsFolder();
    request.overwritePrompt = true;
    request.parent = this;
    if (platform::ShowFileNameRequest(request))
        SaveLayout(request.fileName);
}

// The layout is found by the login id, the same key SaveAsClientDefaultLayout saves under. A
// failure is only logged: no box appears and no other layout is tried.
void TFormMain::LoadClientDefaultLayout()
{
    CloseAllScreenForm();
    ToggleMainMenu(false);
    if (!AutoLoadLayout(LoginId()))
        tolvLogMsg(QStringLiteral("Load Client Default Layout Failed!"), tolvLogError);
    ToggleMainMenu(true);
}

void TFormMain::SaveAsClientDefaultLayout()
{
    if (!AutoSaveLayout(LoginId()))
        tolvLogMsg(QStringLiteral("Save Client Default Layout Failed!"), tolvLogError);
}

// Also the fallback of RealTimeLoadLayout, where closing the views once more removes any that the
// failed load had already opened.
void TFormMain::LoadDefaultLayout()
{
    CloseAllScreenForm();
    QString error;
    if (!LoadLayoutWithMenuOff(DefaultLayoutFile(), false, &error)) {
        tolvLogMsg(QStringLiteral("Load Default Layout error:") + error, tolvLogError);
        RV7MessageDlg(QStringLiteral("Load Default layout error!"), TMsgDlgType::Error, platform::mbOK, 0);
    }
}

// Joins the item's stored file name to the folder as it is now, so the folder must not have
// changed since the menu was filled.
void TFormMain::LoadMultiDefaultLayout(QAction *sender)
{
    const QString file = platform::PathJoin(DefaultLayoutFolder(), sender->property(kLayoutFile).toString());
    CloseAllScreenForm();
    QString error;
    if (!LoadLayoutWithMenuOff(file, false, &error)) {
        tolvLogMsg(QStringLiteral("Load Multi Default Layout error:") + file + u' ' + error, tolvLogError);
        RV7MessageDlg(QStringLiteral("Load Default layout error!"), TMsgDlgType::Error, platform::mbOK, 0);
    }
}

void TFormMain::LoadDefaultKeyboard()
{
    Rv7ShortcutShares::LoadDefaultKeyboard();
}

// Closes the views one by one and goes on when one refuses. Events are processed after each close,
// so other code of the program can run in the middle of this loop.
void TFormMain::CloseAllScreenForm(const QString &when)
{
    const QList<TFormChild *> forms = TFormChild::ScreenOrder();
    const int before = int(forms.size());
    // Closing one view or processing events may destroy others in the list. The copy holds
    // QPointers, which turn null then and are skipped.
    for (const QPointer<TFormChild> &form : QList<QPointer<TFormChild>>(forms.begin(), forms.end())) {
        if (!form)
            continue;
        // The name is kept for the log because it is cleared before the close; a view that lingers
        // can then no longer be found under it while the next layout loads.
        const QString name = form->objectName();
        form->setObjectName(QString());
        if (!form->close())
            tolvLogMsg(QStringLiteral("Close ") + name + QStringLiteral(" form error ") + when
                           + QStringLiteral(":the window refused to close"),
                       tolvLogError);
        QCoreApplication::processEvents();
    }
    // The second number counts the views still listed: "4/0" means all four went, "4/1" that one
    // stayed.
    tolvLogMsg(QStringLiteral("Before/After close all child forms ") + when + QStringLiteral(", child form count:")
                   + QString::number(before) + u'/' + QString::number(TFormChild::ScreenOrder().size()),
               tolvLogInfo);
}

// A name with a slash is taken as a path and must be an existing file, with no further search. A
// bare name such as "calc" is looked for beside the program first and then on the search path. An
// empty result means not found.
QString TFormMain::ResolveProgram(const QString &key, const QString &fallback)
{
    QString program = AppValue(key).trimmed();
    if (program.isEmpty())
        program = fallback;
    if (program.contains(u'/'))
        return QFileInfo(program).isFile() ? program : QString();
    const QString beside = platform::PathJoin(platform::ProgramFolder(), program);
    if (QFileInfo(beside).isFile())
        return beside;
    return QStandardPaths::findExecutable(program);
}

void TFormMain::OpenCalculator()
{
    const QString fallback = QStringLiteral("/usr/bin/gnome-calculator");
    const QString program = ResolveProgram(QStringLiteral("CalculatorProgram"), fallback);
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        // The resolved path may be empty here, so the message names the configured program, or the
        // fallback when none is configured.
        const QString named = AppValue(QStringLiteral("CalculatorProgram")).trimmed();
        ShowCannotStart(named.isEmpty() ? fallback : named);
    }
}

void TFormMain::OpenUserGuide()
{
    // Only web addresses go to the desktop's opener, which would otherwise also act on local files
    // or other schemes. A link without a scheme fails the test too. Refusals are logged without a
    // box.
    const QUrl url(Settings.GuideLink.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        tolvLogMsg(QStringLiteral("Can not open User Gruide Page: not an http or https address: ") + Settings.GuideLink,
                   tolvLogError);
        return;
    }
    if (!platform::ShellOpen(url))
        tolvLogMsg(QStringLiteral("Can not open User Gruide Page: the desktop did not open ") + url.toString(),
                   tolvLogError);
}

// Starts the uploader with the documents folder and login as arguments and hands it the session
// afterwards. While one is still running a further click does nothing.
void TFormMain::HandleSupportUpload()
{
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
    // Replaces an uploader that has finished, if there was one.
    m_uploader = std::make_unique<QProcess>();
    m_uploader->setProgram(program);
    m_uploader->setArguments({DocumentsFolder(), LoginId(), QStringLiteral("/0")});
    m_uploader->start();
    // Blocks the window for up to three seconds. The process has to be running before the input is
    // written below.
    if (!m_uploader->waitForStarted(3000)) {
        ShowCannotStart(program);
        m_uploader.reset();
        return;
    }
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    QByteArray input;
    // One name=value pair per line. Both lines are sent even without a session, with nothing after
    // the equals sign.
    input += "SessionID=" + (session ? session->GetSessionID().toUtf8() : QByteArray()) + '\n';
    input += "LoginID=" + LoginId().toUtf8() + '\n';
    m_uploader->write(input);
    // The channel closes once the pending data is written, and the uploader then sees the end of
    // its input.
    m_uploader->closeWriteChannel();
}

bool TFormMain::SupportUploaderRunning() const
{
    return m_uploader && m_uploader->state() != QProcess::NotRunning;
}

// --- The Windows menu.

void TFormMain::HandleFormChildCreated(QObject *, TFormChild *window)
{
    // Gives the new view an entry in the Windows menu and hooks its close and caption events, so
    // the entry follows the view until it closes.
    if (!window || !m_windowsMenu)
        return;
    // The menu entry keeps only a guarded pointer, so choosing it after the view has been
    // destroyed does nothing.
    QPointer<TFormChild> guard(window);
    const int serial = m_windowsMenu->Add(window->windowTitle(), [guard] {
        if (guard)
            guard->ActivateForm(nullptr);
    });
    // The serial links view and entry; the close and caption handlers read it back from the view.
    window->setProperty(kWindowSerial, serial);
    window->OnChildClose.Set(this, &TFormMain::HandleFormClose);
    window->OnCaptionChanged.Set(this, &TFormMain::HandleFormCaptionChanged);
    m_lastChild = window;
}

void TFormMain::HandleFormClose(TFormChild *window)
{
    // isValid matters because a missing property would read as 0, which could be taken for another
    // view's serial.
    if (window && m_windowsMenu && window->property(kWindowSerial).isValid())
        m_windowsMenu->Remove(window->property(kWindowSerial).toInt());
}

// Renames the entry under its existing serial, so its click action stays as it was.
void TFormMain::HandleFormCaptionChanged(TFormChild *window)
{
    if (window && m_windowsMenu && window->property(kWindowSerial).isValid())
        m_windowsMenu->Rename(window->property(kWindowSerial).toInt(), window->windowTitle());
}

void TFormMain::MenuWindowClick()
{
    if (!m_windowsMenu)
        return;
    // Ticks the remembered view's entry; -1 stands for no view.
    m_windowsMenu->CheckOnly(m_lastChild ? m_lastChild->property(kWindowSerial).toInt() : -1);
}

// --- Captions.

QString TFormMain::RoleOf(const std::function<bool(const QString &)> &entitled)
{
    // The order is the priority: a user with both ROLE.AGENT and ROLE.BRANCH is shown as agent
    // member. The table holds pointers, so only the matching text is fetched, in the language of
    // the moment.
    const std::pair<const char *, const TResourceText *> roles[] = {
        {"ROLE.EXCHANGE", &MainMenuText::RoleExchange},
        {"ROLE.SENIORMEM", &MainMenuText::RoleSeniorMember},
        {"ROLE.SYNTHETICMEM", &MainMenuText::RoleSyntheticMember},
        {"ROLE.AGENT", &MainMenuText::RoleAgentMember},
        {"ROLE.BRANCH", &MainMenuText::RoleBranch},
        {"ROLE.INTERBROKER", &MainMenuText::RoleInterbroker},
        {"ROLE.REGISTERMEM", &MainMenuText::RoleRegisterMember},
    };
    for (const auto &[entitlement, text] : roles)
        if (entitled && entitled(QLatin1String(entitlement)))
            return text->Fetch();
    return {};
}

// Login "u1", caption "Desk" and a role text "Agent" give "u1-Desk[Agent]" for both titles. With
// an empty caption the current titles are kept and only the role is added.
void TFormMain::ResetAppCaption()
{
    const QString login = LoginId();
    const QString caption = TRV7AppInfoSettings::GetInstance()->GetAppCaption().trimmed();
    QString title = QGuiApplication::applicationDisplayName();
    QString window = windowTitle();
    if (!caption.isEmpty()) {
        title = login + u'-' + caption;
        window = QStringLiteral("%1-%2").arg(login, caption);
    }
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString role = RoleOf([session](const QString &name) { return session && session->CheckEntitlement(name); });
    if (!role.isEmpty()) {
        title = QStringLiteral("%1[%2]").arg(title, role);
        window = QStringLiteral("%1[%2]").arg(window, role);
    }
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(window);
    // Kept without the auto-filter hint, as the base HandleMainFormCaptionChanged builds on.
    m_baseCaption = window;
}

// Both flags give the lead text, then account and symbol joined by a comma, and a closing
// semicolon; one flag gives just its own word; none gives an empty text.
QString TFormMain::AutoFilterHint(bool byAccount, bool bySymbol)
{
    const QString lead = MainMenuText::AutoFilterBy.Fetch();
    if (byAccount && bySymbol)
        return QStringLiteral("%1 %2,%3;").arg(lead, MainMenuText::Account.Fetch(), MainMenuText::Symbol.Fetch());
    if (byAccount)
        return QStringLiteral("%1 %2;").arg(lead, MainMenuText::Account.Fetch());
    if (bySymbol)
        return QStringLiteral("%1 %2;").arg(lead, MainMenuText::Symbol.Fetch());
    return {};
}

// Starts from the base caption each time, so repeated changes replace the hint and do not pile up.
// If no base was set yet, the current title becomes it.
void TFormMain::HandleMainFormCaptionChanged()
{
    if (m_baseCaption.isEmpty())
        m_baseCaption = windowTitle();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool byAccount = strToBool(config->GetStrValue(kPreference, QStringLiteral("AutoFilterByAcct")));
    const bool bySymbol = strToBool(config->GetStrValue(kPreference, QStringLiteral("AutoFilterBySymbol")));
    setWindowTitle(m_baseCaption + QStringLiteral("   ") + AutoFilterHint(byAccount, bySymbol));
}

// --- Colours and the day/night switch.

void TFormMain::updateColor()
{
    // The base class goes first, so the palettes set below are applied on top of its result.
    TRv7BaseMain::updateColor();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    if (NewCategoryStyle && m_daySwitchNight) {
        // Any value but "BlackStyleColor", an empty one included, counts as day. The scheme's name
        // also serves as the settings section the colours are read from.
        const bool night = scheme == QStringLiteral("BlackStyleColor");
        m_daySwitchNight->setText(night ? MainMenuText::Night.Fetch() : MainMenuText::Day.Fetch());
        DayScheme = !night;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("BackColor"))));
    setPalette(palette);
    if (QStatusBar *bar = statusBar()) {
        QPalette barPalette = bar->palette();
        barPalette.setColor(QPalette::Window,
                            platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coStatusBarColor"))));
        // A palette's window colour is only painted when the widget fills its own background.
        bar->setAutoFillBackground(true);
        bar->setPalette(barPalette);
    }
    modifyStatusBarColor();
}

namespace {
// Stored before the dispatch, because listeners such as updateColor read the scheme back from the
// settings.
void SwitchScheme(const QString &scheme)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QStringLiteral("Color"), scheme);
    TRv7EventMgr::GetInstance()->DispatchColorUpdate(nullptr);
}
} // namespace

// updateColor sets the item text and DayScheme only in the new menu style, so they are set here as
// well and the next click knows where it stands.
void TFormMain::TurnOnDayStyleColor()
{
    SwitchScheme(QStringLiteral("DayStyleColor"));
    if (m_daySwitchNight)
        m_daySwitchNight->setText(MainMenuText::Day.Fetch());
    DayScheme = true;
}

void TFormMain::TurnOnNightStyleColor()
{
    SwitchScheme(QStringLiteral("BlackStyleColor"));
    if (m_daySwitchNight)
        m_daySwitchNight->setText(MainMenuText::Night.Fetch());
    DayScheme = false;
}

void TFormMain::EnterDaySwitchNightClick()
{
    if (DayScheme)
        TurnOnNightStyleColor();
    else
        TurnOnDayStyleColor();
}

// --- The language switch.

void TFormMain::updateLanguage()
{
    // The desktop is kept in a file of the user's own, not beside the
    // program (which the user may not be allowed to write, and which every
    // user of the installation shares); it goes when the switch is done,
    // however it ends.
    QTemporaryFile layout(platform::PathJoin(DocumentsFolder(), QStringLiteral("LanguageSwitch-XXXXXX.dmlt")));
    // Each early return down to the saved layout comes before a view is closed, so a failure there
    // leaves the desktop and language as they were.
    if (!layout.open()) {
        tolvLogMsg(QStringLiteral("ChangeLanguage: cannot make the temporary layout file ") + layout.errorString(),
                   tolvLogError);
        return;
    }
    // Closing keeps the file on disk, and SaveLayout then writes to it by name. It is removed when
    // the layout object goes out of scope, after the reload below has read it.
    layout.close();
    const QString file = layout.fileName();
    if (!SaveLayout(file)) {
        tolvLogMsg(QStringLiteral("ChangeLanguage: cannot save the desktop to ") + file, tolvLogError);
        return;
    }
    const QList<TFormChild *> forms = TFormChild::ScreenOrder();
    for (const QPointer<TFormChild> &form : QList<QPointer<TFormChild>>(forms.begin(), forms.end())) {
        if (!form)
            continue;
        form->SetSkipSingletonFlag(true);
        form->setObjectName(QString());
        form->close();
        QCoreApplication::processEvents();
    }
    // The panels show live service states, so their texts and looks are saved here and put back
    // after the language change. Index 0 is left out in both loops.
    std::array<QString, PanelCount> texts;
    std::array<bool, PanelCount> looks{};
    for (int i = 1; i < PanelCount; ++i) {
        texts[std::size_t(i)] = PanelText(i);
        looks[std::size_t(i)] = PanelDisconnected(i);
    }

    const int language = Language();
    // A failure is logged and the switch carries on, because the views are already closed and
    // still have to be loaded back.
    if (!TLanguageControl::GetInstance()->ChangeLanguage(language, true))
        tolvLogMsg(QStringLiteral("ChangeLanguage: the texts of language %1 were not loaded").arg(language),
                   tolvLogError);

    const QString login = LoginId();
    if (IsIMode()) {
        QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-iVelmora"));
        setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("iVelmora")));
    }
    // Item texts are fetched when the items are made, so the menus have to be rebuilt to show the
    // new language.
    RefreshMainMenu();
    // Lifts any size limits on the window and then restores the size it had before.
    const QSize size = this->size();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
    for (int i = 1; i < PanelCount; ++i) {
        m_panels[std::size_t(i)]->setText(texts[std::size_t(i)]);
        SetPanelLook(i, looks[std::size_t(i)]);
    }
    updateBarMessage();

    QString error;
    ToggleMainMenu(false);
    if (!LoadLayout(file, true, &error))
        tolvLogMsg(QStringLiteral("ChangeLanguage: ") + error, tolvLogError);
    ToggleMainMenu(true);
    // The refill set these ticks before the layout was loaded, and the load may have changed
    // whether a desktop exists.
    const bool docking = Desktop() != nullptr;
    if (m_docking)
        m_docking->setChecked(docking);
    if (m_floating)
        m_floating->setChecked(!docking);
    // Before the first desktop load the lock's idle check has not been started yet, so it is left
    // alone.
    if (m_lock && m_desktopLoaded)
        m_lock->StartLockTimer();
}
