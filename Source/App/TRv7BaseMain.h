#pragma once
// The base of the program's main window: it opens the views the registry
// asks for, carries the desktop, and turns keyboard shortcuts and joystick
// input into actions. The main window derives from it.
//
// Main thread only.
#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TJoyStickInput.h"
#include "platform/ShortCutText.h"
#include "tolvlib/tolvEvent.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

class QMdiArea;
class QObject;
class TFrameRv7Base;
class TFormChild;
class TRv7DockDesktop;
class TRv7FunctionBase;
class TRv7Action;
class TShortcutAction;

class TRv7BaseMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TRv7BaseMain(QWidget *parent = nullptr);
    ~TRv7BaseMain() override;

    // When the form was created.
    QDateTime StartTime;

    // Locks the screen (the main window's own; the base does nothing).
    virtual void HandleManualLockUI(QObject *sender);

    // ======================================================================
    // Opening views and the saved desktop
    // ======================================================================
public:
    // Raised after a hosting window was opened or restored.
    tolvEvent<QObject *, TFormChild *> OnFormChildCreated;
    // The layout file loaded last.
    QString CurrentLayoutFile;

    // The registry's request to open a function by name; an unknown name
    // does nothing.
    void HandleFunctionExecute(QObject *sender, const QString &functionName, const QStringList &params);
    // A menu item: its "tag" property is the registry's function index.
    virtual void HandleFrameOpen(QObject *sender);
    // Opens the function's view in a new window (a single-instance view that
    // is open is activated instead), or runs a menu-only function. Asked
    // while the screen is locked, it does so once the desk is back.
    void ExecuteFunction(QObject *sender, TRv7FunctionBase *function, const QStringList &params);
    // Rebuilds one saved window.
    virtual void ConstructRunTimeForm(const TConstructMeta &meta, bool isDefault);
    // Restores a saved desktop. False, with the reason, for a file that is
    // missing, unreadable or no layout at all (empty, or another kind of
    // file): the caller falls back to another layout. A
    // damaged dock state is logged and still restores every saved window,
    // those it cannot place at their default places.
    virtual bool LoadLayout(const QString &fileName, bool isDefault, QString *error = nullptr);
    // False, with the reason, when the file could not be written; a file
    // of that name stays as it was.
    virtual bool SaveLayout(const QString &fileName, QString *error = nullptr);
    // The user's own desktop ("ClientLayout"), else the installed default.
    virtual bool AutoLoadLayout(const QString &login);
    virtual bool AutoSaveLayout(const QString &login, QString *error = nullptr);
    // The user's layout file and the installed default.
    static QString UserLayoutFile(const QString &login);
    static QString DefaultLayoutFile();
    // The file AutoLoadLayout reads: the user's own when "ClientLayout" is
    // set and the file is there, else the installed default.
    static QString AutoLayoutFile(const QString &login, bool *isDefault = nullptr);
    // The order ticket's request: an order book filtered by the account.
    void OrderBook4OrderTicket(const QString &account);
    // Views are being opened or a desktop restored: the frames doing it
    // hold the windows they made so far (they may let the event loop run).
    bool BuildingViews() const { return m_buildingViews > 0; }
    // A frame below the event loop still uses what it opened: a box, a
    // modal window or a menu is open, a wait for an answer or another
    // marked loop runs (tolvOpenLoop), views are being built, or, once the
    // program's own loop is marked, any loop runs above it (a dialog's exec
    // already answered but not yet returned among them). The close and the
    // screen lock free nothing while it is so.
    bool LoopsOpen() const;

protected:
    // Held while views are opened or restored (see BuildingViews).
    class TBuildingViews
    {
    public:
        explicit TBuildingViews(TRv7BaseMain &main) : m_main(main) { ++m_main.m_buildingViews; }
        ~TBuildingViews() { --m_main.m_buildingViews; }
        TBuildingViews(const TBuildingViews &) = delete;
        TBuildingViews &operator=(const TBuildingViews &) = delete;

    private:
        TRv7BaseMain &m_main;
    };

private:
    // Puts each saved window at its site; floating ones are shown only
    // when showFloating is set.
    void ApplyDockState(const TDockLayout &layout, bool showFloating);
    // Folds the layout's auto-hidden groups (docked at their edges by
    // ApplyDockState) into their channels.
    void FoldAutoHidden(const TDockLayout &layout);
    TDockLayout CollectLayout() const;
    // Puts the main window at a place the layout file saved (see
    // DockLayoutFile::ReadMainWindow), kept whole on the screen.
    void RestoreMainWindow(const QString &saved);
    TFormChild *FindChildForm(const QString &name) const;
    // Shows the windows a layout load held back, once the dock state has
    // placed them; folded ones stay at their edge.
    void ShowHeldBackWindows();
    QList<QPointer<TFormChild>> m_placeholders;
    int m_buildingViews = 0;
    // While a layout with a dock state loads, its windows are shown only
    // once they are where it puts them.
    bool m_holdBackShows = false;
    QList<QPointer<TFormChild>> m_heldBack;

    // ======================================================================
    // The desktop
    //
    // "DockMode" (section "Preference") read at creation picks the docking
    // desktop or a multiple-document area; "LockDocking" freezes the docked
    // arrangement. Both are the process-wide switches the hosting windows
    // read.
    // ======================================================================
public:
    // The docking desktop in docking mode; nullptr otherwise.
    TRv7DockDesktop *Desktop() const { return m_desktop; }
    // The multiple-document area with docking off; nullptr otherwise.
    QMdiArea *MdiArea() const { return m_mdiArea; }
    // Applies a changed "DockMode": docking on again, or every docked window
    // floated back to where it was before it was docked.
    virtual void ModeSwitch();
    virtual void DoDocking();
    virtual void DoFloating();
    // The scheme's colours and caption font on the desktop.
    virtual void updateColor();
    virtual void updateFont();

protected:
    void showEvent(QShowEvent *event) override;
    // Frees every hosted window with its view now. The main window calls it
    // first as it goes: views borrow the models and the feeds' items, so
    // they must go before any of those.
    void ReleaseHostedWindows();

private:
    void CreateDesktop();
    void ReleaseDesktop();

    TRv7DockDesktop *m_desktop = nullptr; // child
    QMdiArea *m_mdiArea = nullptr;        // child
    // ======================================================================
    // End of the desktop
    // ======================================================================

    // ======================================================================
    // Shortcut keys and joystick (the joystick's input: TJoyStickInput, owned)
    //
    // The main window's own shortcut actions and one proxy per tag that
    // views publish, in ShortcutActionList order: a key bound to two of them
    // fires the first. Keys are read from every window of the program (the
    // floating ones too) before the control in focus sees them, except while
    // a modal dialog is open; a key whose action has no handler goes on to
    // the control in focus.
    // ======================================================================
public:
    // The main window's actions (owned by the form), then the proxies in the
    // order they were made.
    QList<TRv7Action *> ShortcutActionList;
    TRv7Action *keyAcShortCut = nullptr;
    TRv7Action *keyCloseOnePosition = nullptr;
    TRv7Action *keyCloseAllPositionByAccount = nullptr;
    TRv7Action *keySwitchToMultiPrice = nullptr;
    TRv7Action *keyToggleFuturesMultiPrice = nullptr;
    TRv7Action *keyBulkCancelForm = nullptr;
    TRv7Action *keySwitchToAMSPrice = nullptr;
    TRv7Action *KeyPositionViewForm = nullptr;
    TRv7Action *keyAutoFilterByAccount = nullptr;
    TRv7Action *keyAutoFilterBySymbol = nullptr;
    TRv7Action *keyManualLockUI = nullptr;
    TRv7Action *keySubmitChangeOrder = nullptr;
    TRv7Action *KeyNext = nullptr;
    TRv7Action *KeyPrev = nullptr;
    // Quantity keys 1 to 10 (tags 1501-1510); they have no handler of their
    // own, so their keys reach the proxies of the same tags.
    TRv7Action *keyQty[10] = {};

    // "CLIENT APP" "PositionView" is "Marvo".
    bool UseOldPositionView = false;

    // The proxy of a tag (decimal text); nullptr when none.
    TShortcutAction *GetShortcutProxy(const QString &tag) const;

    // Visibility (= permission) of the main actions from the settings and
    // entitlements, the next and previous proxies, then every registered
    // view prototype's own key visibility.
    void InitializeShortCut();
    // Registers every action of ShortcutActionList with the view registry
    // under its tag and gives it its key; the main window runs this after it
    // loaded the keyboard map.
    void RegisterShortcutActions();
    // Hooks a view that is being opened into the shortcut machinery.
    void HookShortcutEvents(TFrameRv7Base *view);

    // The views' events: a view activated registers its published actions,
    // one closed releases them; a view with keys of its own tells when it
    // turns active or inactive.
    void HandleRegisterShortcut(TFrameRv7Base *sender, int tag, bool doRegister, TRv7Action *action);
    void HandleGlobalShortCutEvent(TFrameRv7Base *sender, bool active);
    // "CID_UPDATESHORTCUTKEY": the keyboard map changed.
    void UpdateShortCutEvent(void *data, void *custom);
    // What every main action and proxy runs.
    void HandleShortcutExecute(TRv7Action *sender);
    // Runs the first action of ShortcutActionList bound to the key that has
    // a handler; false when none (the key goes on to the control in focus).
    bool DispatchShortcutKey(platform::TShortCut shortCut);

    // The joystick: button presses (flags of the buttons held), moves on the
    // 0 ... 65535 scale, the repeat timer's tick, and the event text.
    void HandleJoyStickButton(unsigned buttons);
    void HandleJoyStickMove(int x, int y);
    void JoyStickTimerTick();
    void HandleJoyStickEvent(const QString &text);
    void HandleJoyStickExecute(QObject *sender, const QString &text);
    const QTimer &JoyStickTimer() const { return m_joyStick->Timer(); }
    bool JoyStickCaptured() const { return m_joyStick && m_joyStick->Captured(); }

protected:
    // Brings forward the first window of a view; false when none is open.
    virtual bool ActivateFirstChildForm(const QString &frameName);
    // The AMS price window (on top of its dock page first), else a multi
    // quote window.
    virtual void HandleSwitchToAMSPrice(QObject *sender);

private:
    void CreateShortcutMachinery();
    void StartShortcutMachinery();
    void StopShortcutMachinery();
    TRv7Action *AddMainAction(int tag, const QString &name, const QString &category, const QString &hint,
                              bool visible);
    bool HasHandler(const TRv7Action *action) const;
    bool IsSingleKeyMode() const;
    void ActivateView(TFrameRv7Base *frame);

    std::map<QString, std::unique_ptr<TShortcutAction>> m_shortcutProxies;
    std::unique_ptr<QObject> m_shortcutKeyFilter;
    std::unique_ptr<TJoyStickInput> m_joyStick;
    // ======================================================================
    // End of shortcut keys and joystick
    // ======================================================================
};
