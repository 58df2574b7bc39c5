#pragma once
// The registry of everything the main window can open: one function per
// view (wrapping the view's prototype) or menu-only function, found by exact
// name, kept in registration order. Any part of the program opens a view by
// name through ExecuteFunction, which hands the request to the main window
// through OnExecuteFunction; the registry itself creates no windows.
//
// It also keeps the tables that bind shortcut keys and joystick input to
// action tags, the groups of open views that the next and previous keys
// cycle through, and the handlers of a few main-window keys.
//
// The registry owns the functions and prototypes registered with it. The
// prototypes are widgets, so they are registered by the views libraries'
// registration routines once the application object exists, and freed with
// FreeFunctions before it goes. Actions and open views are borrowed and
// watched: one that is destroyed drops out of every table and group.
//
// Main thread only.
#include "platform/ShortCutText.h"
#include "tolvlib/tolvEvent.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TFormChild;
class TFrameRv7Base;
class TRv7Action;
class TRv7FrameGeometry;
class TRv7FunctionBase;

class TRv7MainControl
{
public:
    // Created on first call; lives until the process ends.
    static TRv7MainControl *GetInstance();

    // A registry of its own (the process's is GetInstance's).
    TRv7MainControl();
    ~TRv7MainControl();
    TRv7MainControl(const TRv7MainControl &) = delete;
    TRv7MainControl &operator=(const TRv7MainControl &) = delete;

    // --- Registration. The first registration of a name wins; a later one is
    // freed at once, without a message. The category argument is not used:
    // the function's own category places it.
    void RegisterFrame(std::uint8_t category, std::unique_ptr<TFrameRv7Base> frame);
    void RegisterMenuFunction(std::uint8_t category, std::unique_ptr<TRv7FunctionBase> function);
    // Forgets and frees every function and prototype.
    void FreeFunctions();

    // --- Lookup (borrowed results).
    // Exact name; nullptr when none.
    TRv7FunctionBase *GetFunctionByName(const QString &name) const;
    // The first function (in registration order) whose prototype's frame
    // name is exactly this; menu-only functions are never found.
    TRv7FunctionBase *GetFunctionByFrameName(const QString &name) const;
    int GetFunctionCount() const;
    // nullptr outside 0 .. count - 1.
    TRv7FunctionBase *GetFunctionByIndex(int index) const;

    // The frame is a registered prototype (owned here: its windows never
    // free it).
    bool IsPrototype(const TFrameRv7Base *frame) const;

    // --- The open hosting windows, the one activated last first.
    // The first whose view's frame name is exactly this; nullptr when none.
    TFormChild *GetChildForm(const QString &frameName) const;
    // Every such window, in the same order.
    QList<TFormChild *> GetChildFormList(const QString &frameName) const;
    // Brings forward a price window: the first "AMSPrice" window that is the
    // current page of its tab group, else such a "MultiQuote" window, else
    // the first "AMSPrice" window, else the first "MultiQuote" window.
    void HandleSwitchToAMSPrice(QObject *sender);

    // --- Opening. The parameter text (comma text of name=value pairs)
    // travels as a one-element list, an empty text as [""]. Nothing happens
    // while no handler is set.
    void ExecuteFunction(QObject *sender, const QString &functionName, const QString &param);
    tolvEvent<QObject *, const QString &, const QStringList &> OnExecuteFunction;

    // --- Shortcut and joystick tables, keyed by the action tag's decimal text.
    // A tag keeps its first action while that action lives.
    void AddShortCutAction(const QString &tag, TRv7Action *action);
    void AddShortCutKey(const QString &tag, platform::TShortCut shortCut);
    void RemoveShortCutKey(const QString &tag);
    // 0 when none.
    platform::TShortCut GetShortCut(const QString &tag) const;
    // The action registered under the tag; nullptr when none.
    TRv7Action *GetShortCutByKey(const QString &tag) const;
    // Every living registered action, in ascending tag order.
    QList<TRv7Action *> GetShortCutActions() const;
    // Gives the action the key of its tag; a tag without a key leaves the
    // action's key as it is.
    void AssignActionShortCut(TRv7Action *action);
    // Joystick codes are the characters "1" to "8"; 0 when none.
    void SetJoyStick(const QString &tag, std::uint16_t code);
    std::uint16_t GetJoyStick(const QString &tag) const;
    // Binds the action to the joystick event of its tag's code, if any.
    void AssignActionJoyStick(TRv7Action *action);
    // "BUTTON1" ... "MOVERIGHT"; nullptr when nothing is bound.
    TRv7Action *GetActionByJoyStick(const QString &text) const;
    // Applies a keyboard map (lines of shortcut text, "=", tag): forgets every
    // key, then binds the listed ones; actions whose tag the map does not
    // name keep their key. With clearAll every registered action loses its
    // key and the map is not read. Either way "CID_UPDATESHORTCUTKEY" fires.
    void LoadShortCut(QObject *sender, const QStringList *map, bool clearAll);
    // Binds (assign) or unbinds one tag and tells "CID_UPDATESHORTCUTKEY"
    // with an item of tag, key and flag.
    void UpdateShortCut(QObject *sender, const QString &tag, bool assign, platform::TShortCut shortCut);

    // --- Groups of open views for the next and previous keys.
    // "Entries" and "OrderBooks" gather the entry and order book views
    // (names compared without regard to case); any other name is its own
    // group.
    static QString MapFrameName(const QString &frameName);
    void HandleFrameQueue(TFrameRv7Base *frame, bool add);
    // By window position (left edge, then top edge, then tab order in one
    // dock host); wraps around. A view alone or outside its group gives
    // itself.
    TFrameRv7Base *GetNextFrame(TFrameRv7Base *frame) const;
    TFrameRv7Base *GetPrevFrame(TFrameRv7Base *frame) const;
    // Where the views sit; borrowed, set by whoever builds the windows.
    // Without one every view compares equal and none counts as hosted.
    void SetFrameGeometry(TRv7FrameGeometry *geometry) { m_geometry = geometry; }
    TRv7FrameGeometry *GetFrameGeometry() const { return m_geometry; }

    // --- Main-window handlers.
    // The view that holds the keyboard focus, or nullptr.
    TFrameRv7Base *GetActiveBaseFrame() const;
    // Toggle "Preference" "AutoFilterByAcct" / "AutoFilterBySymbol" and tell
    // the order books.
    void HandleAutoFilterByAcctID(QObject *sender);
    void HandleAutoFilterBySymbol(QObject *sender);
    // New-order callback of the order list (data: the TtolvOrder). When the
    // order is the one the user just placed, brings forward the first order
    // book, from the one active last backwards through its group, that
    // takes the focus for it.
    void HandleOBAutoFocus(void *data, void *custom);

private:
    struct Registered
    {
        std::unique_ptr<TRv7FunctionBase> function;
        std::unique_ptr<TFrameRv7Base> prototype; // views only; freed after its wrapper
    };
    void Register(Registered entry);
    QList<TFrameRv7Base *> SortedGroup(const TFrameRv7Base *frame) const;
    int CompareFrames(const TFrameRv7Base *a, const TFrameRv7Base *b) const;
    TFrameRv7Base *Step(TFrameRv7Base *frame, int direction) const;
    void ToggleAutoFilter(const QString &key);

    std::vector<Registered> m_functions;                  // registration order
    QHash<QString, TRv7FunctionBase *> m_functionByName;  // borrowed from m_functions
    QHash<QString, QPointer<TRv7Action>> m_actions;
    QHash<QString, platform::TShortCut> m_shortCuts;
    QHash<QString, std::uint16_t> m_joyStickCodes;
    QHash<QString, QPointer<TRv7Action>> m_joyStickActions;
    // Group name -> open views in the order they joined.
    std::map<QString, QList<QPointer<TFrameRv7Base>>> m_groups;
    TRv7FrameGeometry *m_geometry = nullptr;
};
