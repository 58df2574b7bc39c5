// Shortcut keys and joystick of the main form base.
#include "Source/App/TRv7BaseMain.h"

#include "Source/App/TShortcutAction.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7ClosePositionKeys.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/JoyStick.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

// Routes key presses to commands of the main window and, together with joystick input, to actions
// that views publish. ShortcutActionList holds the main window's own actions first, then the
// proxies made for tags that views register. A key press goes from the application event filter
// through DispatchShortcutKey to HandleShortcutExecute, which runs a main command or triggers the
// proxy's target action. Joystick buttons and moves become names that are looked up in the
// registry. CreateShortcutMachinery must run before StartShortcutMachinery and
// RegisterShortcutActions, since both work on the actions it makes; StopShortcutMachinery undoes
// the hooks.
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kUpdateShortCutChannel = QStringLiteral("CID_UPDATESHORTCUTKEY");
const QString kMain = QStringLiteral("Main");

// The global selection's key of the change-order form's submit action.
constexpr int kSubmitChangeOrderKey = 11000;
// Distance from the centre, in the joystick's own units, that a move must exceed to count; exactly
// 1000 away is still rest.
constexpr int kJoyDeadZone = 1000;
// Counted in whole timer ticks: at 30 ms a tick, 13 ticks give 390 and the 14th gives 420, so
// repeating starts at about 420 ms.
constexpr int kJoyRepeatAfterMs = 400;

// The keypad's "*", "+" and "-" without modifiers: in single-key mode they
// belong to the active view that uses them, and otherwise type.
bool IsSingleKeypadKey(platform::TShortCut shortCut)
{
    // The whole value is compared, so the same key with a modifier does not match.
    return shortCut == 0x6A || shortCut == 0x6B || shortCut == 0x6D;
}

void LogExecuted(const QString &category, const QString &name, const QString &caption)
{
    // The keyManualLockUI action, for example, logs "INFO|Menu
    // Main->keyManualLockUI(keyManualLockUI) executed", since its caption equals its name.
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
        // The application filter also sees a key press on its way to the native window object.
        // Acting on widgets alone keeps one press from running its command there as well.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A modal dialog (the keyboard editor among them) and an open menu
        // keep their keys.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const platform::TShortCut shortCut = platform::KeyCombinationToShortCut(key->keyCombination());
        // Returning true consumes the key, so the control in focus never gets it; false lets it
        // type as usual. A combination that converts to 0 is not looked up, as it could match
        // actions whose shortcut is 0.
        return shortCut != 0 && m_main->DispatchShortcutKey(shortCut);
    }

private:
    // Borrowed: the main window owns this filter and destroys it in StopShortcutMachinery.
    TRv7BaseMain *m_main;
};

} // namespace

// --- Creation and destruction.

void TRv7BaseMain::CreateShortcutMachinery()
{
    // The timer is only configured here; HandleJoyStickMove starts and stops it.
    m_joyTimer.setInterval(30);
    connect(&m_joyTimer, &QTimer::timeout, this, &TRv7BaseMain::JoyStickTimerTick);
    // The joystick is optional. If it cannot be opened, queried or captured, the pointer ends up
    // null and the keys work without it.
    m_joyStick = platform::OpenJoyStick();
    platform::JoyStickCaps caps;
    if (m_joyStick && m_joyStick->GetCaps(caps)) {
        // Halves round to even (nearbyint under the default rounding mode).
        m_joyCenterX = int(std::nearbyint((caps.xMax - caps.xMin) / 2.0)) - 1;
        // For a range of 0 to 65535, half is 32767.5, which rounds to 32768 and gives a centre of
        // 32767. With the dead zone, moves then count below 31767 or above 33767.
        m_joyCenterY = int(std::nearbyint((caps.yMax - caps.yMin) / 2.0)) - 1;
        // Both callbacks are in place before Capture starts the reports. They hold a bare pointer
        // to this window, so the joystick must not outlive it.
        m_joyStick->OnButton = [this](unsigned buttons) { HandleJoyStickButton(buttons); };
        m_joyStick->OnMove = [this](int x, int y) { HandleJoyStickMove(x, y); };
        if (!m_joyStick->Capture(100))
            m_joyStick.reset();
    } else {
        m_joyStick.reset();
    }

    struct MainAction
    {
        // Pointer to the window's member that receives the new action, so one loop can fill all
        // the named fields.
        TRv7Action *TRv7BaseMain::*member;
        int tag;
        const char *name;
        const char *hint;
        bool visible;
    };
    // The order matters: actions enter ShortcutActionList in this order, and DispatchShortcutKey
    // takes the first usable one with the pressed key. The tags are the keys under which the
    // registry and the proxies find an action, so they must stay unique within this table.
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
    // Tags run from 1501 for keyQty1 to 1510 for keyQty10. HasHandler tests for exactly this
    // range, so a change in the count or the first tag must be made there too.
    for (int i = 0; i < 10; ++i)
        keyQty[i] = AddMainAction(1501 + i, QStringLiteral("keyQty%1").arg(i + 1), QStringLiteral("OE Qty Buttons"),
                                  qtyHint.arg(i + 1), false);
}

void TRv7BaseMain::StartShortcutMachinery()
{
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(kUpdateShortCutChannel, this,
                                                             &TRv7BaseMain::UpdateShortCutEvent);
    // InitializeShortCut reads the action members without null checks, so CreateShortcutMachinery
    // must have filled them by now.
    m_shortcutKeyFilter = std::make_unique<ShortcutKeyFilter>(this);
    qApp->installEventFilter(m_shortcutKeyFilter.get());
    InitializeShortCut();
}

void TRv7BaseMain::StopShortcutMachinery()
{
    // The joystick goes first, as its callbacks reach into this window and can start the timer
    // again; only then is stopping the timer final.
    m_joyStick.reset();
    m_joyTimer.stop();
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
    // The window is the action's parent and deletes it; ShortcutActionList merely borrows the
    // pointer.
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
    // Sets the visibility that HandleShortcutExecute later takes as permission to run most
    // commands. The prototypes' InitializeKeyActionVisible runs at the end, so what it sets is not
    // overwritten by the defaults here.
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
    KeyPositionViewForm->setVisible(config->GetBooleanValue(kClientApp, QStringLiteral("ShowPositionView")));
    // Chooses which position view KeyPositionViewForm opens: "Position View" when the setting
    // reads Marvo in any case, otherwise "Position ViewEx".
    UseOldPositionView =
        config->GetStrValue(kClientApp, QStringLiteral("PositionView")).compare(u"Marvo", Qt::CaseInsensitive) == 0;

    bool isNumber = false;
    const int autoFilter =
        config->GetStrValue(kClientApp, QStringLiteral("AutoFilterOrder")).trimmed().toInt(&isNumber);
    // A failed toInt yields 0, which lies within the accepted range, so isNumber has to be tested
    // as well. A setting of " 2 " shows both filter keys; "4" or "abc" hides the symbol filter and
    // leaves the account filter to showAccountOrder.
    if (!isNumber || autoFilter < 0 || autoFilter > 3) {
        keyAutoFilterBySymbol->setVisible(false);
        keyAutoFilterByAccount->setVisible(config->GetBooleanValue(kClientApp, QStringLiteral("showAccountOrder")));
    } else {
        keyAutoFilterBySymbol->setVisible(true);
        keyAutoFilterByAccount->setVisible(true);
    }

    // The next and previous keys only follow the view that publishes them.
    for (const TRv7Action *key : {KeyNext, KeyPrev}) {
        const QString tag = QString::number(key->GetTag());
        // These proxies get no OnExecute handler and stay out of ShortcutActionList. The window's
        // own KeyNext and KeyPrev receive the key, and the proxy just remembers which view
        // registered the tag. Because it exists already, HandleRegisterShortcut skips creation and
        // only updates the target. The check keeps a second call from replacing it.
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
    // Looping over a copy keeps the iteration valid even if the member list grows during the
    // registry calls.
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
    // Connects a view to the proxies: the first event sets or clears their targets, the second
    // switches the plain keypad keys as the view becomes active or inactive.
    view->OnRegisterShortcut.Set(this, &TRv7BaseMain::HandleRegisterShortcut);
    view->OnGlobalShortCut.Set(this, &TRv7BaseMain::HandleGlobalShortCutEvent);
}

// --- The views' events.

void TRv7BaseMain::HandleRegisterShortcut(TFrameRv7Base *sender, int tag, bool doRegister, TRv7Action *action)
{
    // One proxy serves all views that publish the same tag. It is created on first use, with the
    // caption and category of that first action, and is kept when a view withdraws; only its
    // target changes. Without an action there is nothing to build a new proxy from, so an unknown
    // tag is ignored.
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
        // Appended after the main window's own actions, so with equal keys a usable main action
        // wins.
        ShortcutActionList.append(proxy);
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        registry->AddShortCutAction(tagText, proxy);
        registry->AssignActionShortCut(proxy);
        registry->AssignActionJoyStick(proxy);
    }
    // The last registration wins. If view A and then view B register tag 1501, the key goes to B;
    // when A withdraws, the sender test fails and B keeps it.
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
    // Read from the configuration on each call, so a changed preference counts from the next event
    // without a restart.
    return TUserConfigMgr::GetInstance()
               ->GetStrValue(QStringLiteral("Preference"), QStringLiteral("KeyBoard"))
               .compare(u"Single_Key_ShortCut", Qt::CaseInsensitive) == 0;
}

void TRv7BaseMain::HandleGlobalShortCutEvent(TFrameRv7Base *sender, bool active)
{
    if (!sender || !IsSingleKeyMode())
        return;
    // Clearing OnExecute is what disables a keypad key: HasHandler then reports false,
    // DispatchShortcutKey finds no action, and the character reaches the control in focus. Proxies
    // with other keys keep their handler whether the view is active or not.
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
        // The list test leaves out the KeyNext and KeyPrev proxies, which must not take a key of
        // their own because the window's actions answer it.
        if (registry->GetShortCutByKey(tag) != proxy.get() && ShortcutActionList.contains(proxy.get()))
            registry->AssignActionShortCut(proxy.get());
    }
    // This second pass has to follow the assignment above, since it decides by each proxy's new
    // key. A key may just have become, or ceased to be, a plain keypad key.
    const bool singleKey = IsSingleKeyMode();
    const TFrameRv7Base *focused = singleKey ? registry->GetActiveBaseFrame() : nullptr;
    for (const auto &[tag, proxy] : m_shortcutProxies) {
        if (!IsSingleKeypadKey(proxy->GetShortCut()))
            continue;
        const TFrameRv7Base *target = proxy->TargetFrame.data();
        // Outside single-key mode the handler is restored for all plain keypad proxies. Inside it,
        // only a proxy whose target view is focused or marked active keeps one, so the other
        // keypad keys type.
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
    // The window's quantity actions, 1501 to 1510, exist for the key assignment and do nothing
    // themselves. Reporting no handler lets the search pass over them to the view's proxy with the
    // same tag and key.
    return !(action->GetTag() >= 1501 && action->GetTag() <= 1510);
}

bool TRv7BaseMain::DispatchShortcutKey(platform::TShortCut shortCut)
{
    // The first enabled action with this key and a handler wins. It is run after the loop, because
    // a command may open a view that registers shortcuts and so appends to the list being walked.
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
    // The key counts as used even when the command is then refused or finds no target, so it does
    // not also type into the control in focus.
    return true;
}

void TRv7BaseMain::HandleShortcutExecute(TRv7Action *sender)
{
    if (!sender)
        return;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The two close commands and the submit command return early and so skip the general log line
    // below; submit writes its own.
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
        // The submit action belongs to whichever form stored it in the global selection. With none
        // stored, or an object that is not a QAction, the key does nothing.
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
    // Visibility doubles as permission: a key can reach a hidden action, because
    // DispatchShortcutKey tests only whether it is enabled and has a handler. The refusal happens
    // here and is logged.
    const bool visible = sender->isVisible();
    if (sender == keyAcShortCut) {
        if (!visible)
            return Refuse("entitlement", "keyAcShortCut");
        registry->ExecuteFunction(this, QStringLiteral("Account List"), QString());
    } else if (sender == keySwitchToMultiPrice) {
        if (!visible)
            return Refuse("entitlement", "keySwitchToMultiPrice");
        const TFrameRv7Base *focused = registry->GetActiveBaseFrame();
        // A two-way switch: from AMSPrice it goes to MultiQuote, and from any other view, or none,
        // to AMSPrice. It only brings up a window that is already open; without one nothing
        // happens.
        ActivateFirstChildForm(focused && focused->GetFrameName() == QLatin1String("AMSPrice")
                                   ? QStringLiteral("MultiQuote")
                                   : QStringLiteral("AMSPrice"));
    } else if (sender == keyToggleFuturesMultiPrice) {
        if (!visible)
            return Refuse("entitlement", "keyToggleFuturesMultiPrice");
        const TFrameRv7Base *focused = registry->GetActiveBaseFrame();
        // The same kind of switch around MultiQuote: from there to Underlyer Price, from anywhere
        // else to MultiQuote.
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
        // The step is taken relative to the view that registered the tag, so both its action and
        // its frame must still be set.
        if (!proxy || !proxy->TargetAction || !proxy->TargetFrame)
            return;
        TFrameRv7Base *target = proxy->TargetFrame.data();
        ActivateView(sender == KeyNext ? registry->GetNextFrame(target) : registry->GetPrevFrame(target));
    } else if (auto *proxy = qobject_cast<TShortcutAction *>(sender)) {
        // A proxy whose view has withdrawn has no target, and its key then does nothing.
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
    // With a frame geometry, the host decides how a view comes to the front, and a view it does
    // not host is left alone. Without one, the view's top-level window is raised directly, and
    // only if the view is visible.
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

// --- Joystick.

void TRv7BaseMain::HandleJoyStickButton(unsigned buttons)
{
    // With several buttons down the highest number wins: 1 and 3 together give BUTTON3. With none
    // of the four down the text stays empty and HandleJoyStickEvent drops it.
    QString text;
    if (buttons & platform::kJoyButton1)
        text = QStringLiteral("BUTTON1");
    if (buttons & platform::kJoyButton2)
        text = QStringLiteral("BUTTON2");
    if (buttons & platform::kJoyButton3)
        text = QStringLiteral("BUTTON3");
    if (buttons & platform::kJoyButton4)
        text = QStringLiteral("BUTTON4");
    HandleJoyStickEvent(text);
}

void TRv7BaseMain::HandleJoyStickMove(int x, int y)
{
    // A later match replaces an earlier one: a diagonal reads as sideways.
    QString text;
    if (y < m_joyCenterY - kJoyDeadZone)
        text = QStringLiteral("MOVEUP");
    if (y > m_joyCenterY + kJoyDeadZone)
        text = QStringLiteral("MOVEDOWN");
    if (x < m_joyCenterX - kJoyDeadZone)
        text = QStringLiteral("MOVELEFT");
    if (x > m_joyCenterX + kJoyDeadZone)
        text = QStringLiteral("MOVERIGHT");
    // Kept for JoyStickTimerTick, which repeats this direction while the stick is held.
    m_joyMoveText = text;
    HandleJoyStickEvent(text);
    if (!text.isEmpty()) {
        // Each report outside the dead zone acts at once and starts the repeat delay afresh; a
        // return to the centre stops the timer.
        m_joyHeld = 0;
        m_joyTimer.start();
    } else {
        m_joyTimer.stop();
    }
}

void TRv7BaseMain::JoyStickTimerTick()
{
    m_joyHeld += m_joyTimer.interval();
    // Once the delay has passed, the move repeats on every tick, about 33 times a second at 30 ms.
    if (m_joyHeld >= kJoyRepeatAfterMs)
        HandleJoyStickEvent(m_joyMoveText);
}

void TRv7BaseMain::HandleJoyStickEvent(const QString &text)
{
    if (!text.isEmpty())
        HandleJoyStickExecute(this, text);
}

void TRv7BaseMain::HandleJoyStickExecute(QObject *, const QString &text)
{
    // The cast lets only proxies through, so a joystick name runs a view's action and not a main
    // window command. The target is triggered directly, past OnExecute, so the single-key rules
    // for the keypad do not apply here.
    auto *proxy = qobject_cast<TShortcutAction *>(TRv7MainControl::GetInstance()->GetActionByJoyStick(text));
    if (!proxy || !proxy->TargetAction)
        return;
    LogExecuted(proxy);
    proxy->TargetAction->trigger();
}
