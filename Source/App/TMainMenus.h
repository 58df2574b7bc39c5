#pragma once
// The main window's menus and desktop layouts: the view registry's functions
// on the top-level menus, the fixed desktop, keyboard, calculator, guide and
// upload items, the View menu's docking switch, the Desktop menu's layout
// loads and saves, and the Windows menu of the open views.
//
// The main window owns it and lends it its menu bar and its main form base
// (which loads and saves the layouts). Main thread only.
#include "Source/App/TMainMenuHolds.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QProcess;
class TFormChild;
class TLayoutCaptions;
class TRv7BaseMain;
class TWindowsMenu;

class TMainMenus : public QObject
{
    Q_OBJECT
public:
    // What the menus read of the main window's settings.
    struct Host
    {
        // "CLIENT APP" "NewCategoryStyle".
        std::function<bool()> NewCategoryStyle;
        // "CLIENT APP" "GuideLink": adds "User Guide" to Help.
        std::function<QString()> GuideLink;
        // The day/night item was clicked (with NewCategoryStyle).
        std::function<void()> DaySwitchNightClick;
    };

    // Adds the top-level menus after "File" and the day/night item to the
    // bar and follows the views' hosting windows for the Windows menu.
    TMainMenus(TRv7BaseMain &main, QMenuBar *bar, QMenu *fileMenu, Host host);
    ~TMainMenus() override;

    // The top-level menu of that object name ("MenuEdit" ...); nullptr when
    // none.
    QMenu *TopMenu(const QString &name) const;
    QAction *DaySwitchNightItem() const { return m_daySwitchNight; }
    void RefreshMainMenu();
    // The top menus' titles in the current language.
    void RetitleTopMenus();
    void clearMainMenu();
    void SetMenuCategoryStyle();
    // Enables or disables every top-level menu and the bar: what the holds
    // apply. Holders take a hold instead of calling it.
    void ToggleMainMenu(bool enabled);
    // The menu is off until the hold goes (see TMainMenuHolds).
    [[nodiscard]] TMainMenuHolds::Hold HoldMainMenu(const QString &holder) { return m_holds.Take(holder); }
    const TMainMenuHolds &MenuHolds() const { return m_holds; }
    // The View menu's "Docking" (tag 0) and "Floating" (tag 1).
    void ModeSwitch(QAction *sender);
    // The check marks of "Docking" and "Floating" from the docking state.
    void ShowDockingState();
    void RealTimeLoadLayout();
    void RealTimeSaveLayout();
    void LoadClientDefaultLayout();
    void SaveAsClientDefaultLayout();
    void LoadDefaultLayout();
    void LoadMultiDefaultLayout(QAction *sender);
    void LoadDefaultKeyboard();
    void OpenCalculator();
    void OpenUserGuide();
    void HandleSupportUpload();
    bool SupportUploaderRunning() const;
    // Closes every view window; `when` ends the log lines.
    void CloseAllScreenForm(const QString &when = QStringLiteral("when load client default layout"));
    void InitialLayoutLang();
    QString MapLayoutCaption(const QString &name);
    // The folder of the installed default layouts ("DefaultLayout" beside
    // the program).
    static QString DefaultLayoutFolder();
    // Set by tests: the folder DefaultLayoutFolder gives instead.
    static inline QString DefaultLayoutFolderOverride;
    // The program "CLIENT APP" names (key), else the default; a name without
    // a folder is looked for beside the program first, then on the PATH.
    // Empty when there is no such file.
    static QString ResolveProgram(const QString &key, const QString &fallback);

    // The Windows menu.
    void HandleFormChildCreated(QObject *sender, TFormChild *window);
    void HandleFormClose(TFormChild *window);
    void HandleFormCaptionChanged(TFormChild *window);
    void MenuWindowClick();
    TWindowsMenu *WindowsMenu() const { return m_windowsMenu.get(); }

private:
    QMenu *MenuOfCategory(int category) const;
    bool LoadLayoutWithMenuOff(const QString &fileName, bool isDefault, QString *error);
    // Why the file cannot give a desktop back (unreadable, not a layout, or,
    // with damageToo, cut short or damaged), in words for the user; empty
    // when it can.
    static QString LoadRefusal(const QString &fileName, bool damageToo = true);

    TRv7BaseMain &m_main;
    QMenuBar *m_bar;   // borrowed: the window's
    QMenu *m_fileMenu; // borrowed: the window's
    Host m_host;
    QAction *m_daySwitchNight = nullptr; // owned by the menu bar
    QAction *m_docking = nullptr;        // owned by the View menu
    QAction *m_floating = nullptr;
    std::unique_ptr<TWindowsMenu> m_windowsMenu;
    std::unique_ptr<TLayoutCaptions> m_layoutCaptions;
    QPointer<TFormChild> m_lastChild;
    std::unique_ptr<QProcess> m_uploader;
    TMainMenuHolds m_holds{[this](bool enabled) { ToggleMainMenu(enabled); }};
};
