/*
 * Keeps the registry of views and menu functions, the keyboard and joystick bindings of actions,
 * and the groups of open views the user cycles through. Keys and actions sit in separate maps
 * under the same tag text, so a key can be recorded before its action exists; the assign, load and
 * update methods bring the two together. Groups are sorted afresh at each step from the window
 * positions m_geometry reports, and order book auto-focus walks the same groups backwards. Actions
 * and grouped views are held through QPointer, so a deleted one reads as null and each use has to
 * test for it.
 */
#include "Source/Views/TRv7MainControl.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7JoyStickText.h"
#include "Source/Orders/TLastOrder.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TOrderBookAutoFocus.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7FrameWrapperFunction.h"

#include <QApplication>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kPreference = QStringLiteral("Preference");

// Global selection keys: the order book activated last, and the copy of the
// order the user placed last for the order books' auto-focus.
constexpr int kActiveOrderBookKey = 10001;
constexpr int kAutoFocusOrderKey = 12001;

QString TagText(const TRv7Action *action)
{
    return QString::number(action->GetTag());
}

// Prices and quantities count as the same within 1e-7; a little room is
// left for the rounding of values that were typed as the same decimal.
bool Near(double a, double b)
{
    // Around 25000 the room is about 2.2e-11, far below 1e-7; it only lets through a difference of
    // 1e-7 that floating point made a hair larger.
    const double room = 4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 1e-7 + room;
}

// Compares by content because the remembered order is a copy, so its address says nothing. Two
// orders that agree in these six fields count as the same.
bool SameOrder(const TtolvOrder &a, const TtolvOrder &b)
{
    return a.Account == b.Account && a.User == b.User && a.Symbol == b.Symbol && a.Side == b.Side &&
           Near(double(a.Price), double(b.Price)) && Near(double(a.Quantity), double(b.Quantity));
}

} // namespace

TRv7MainControl *TRv7MainControl::GetInstance()
{
    // Never freed: a process-wide service lives as long as the process. What
    // it owns that needs the application object goes with FreeFunctions.
    static TRv7MainControl *const instance = new TRv7MainControl;
    return instance;
}

TRv7MainControl::TRv7MainControl() = default;

TRv7MainControl::~TRv7MainControl()
{
    FreeFunctions();
}

// The category argument is ignored: the registry asks the function itself for its category. A null
// frame is dropped without an entry.
void TRv7MainControl::RegisterFrame(std::uint8_t, std::unique_ptr<TFrameRv7Base> frame)
{
    if (!frame)
        return;
    Registered entry;
    // The wrapper takes the raw pointer before the next line moves ownership away; after the move,
    // frame would be null.
    entry.function = std::make_unique<TRv7FrameWrapperFunction>(frame.get());
    entry.prototype = std::move(frame);
    Register(std::move(entry));
}

void TRv7MainControl::RegisterMenuFunction(std::uint8_t, std::unique_ptr<TRv7FunctionBase> function)
{
    if (!function)
        return;
    Registered entry;
    entry.function = std::move(function);
    Register(std::move(entry));
}

// The first entry under a name wins and a later duplicate is destroyed. The name is read once here
// as the lookup key, so GetFunctionByName does not follow a name that changes afterwards.
void TRv7MainControl::Register(Registered entry)
{
    const QString name = entry.function->GetFunctionName();
    if (m_functionByName.contains(name)) {
        // The wrapper borrows the prototype, so it goes first here too, whatever the order of the
        // members.
        entry.function.reset();
        return;
    }
    // The raw pointer stays valid when m_functions grows, since only the owning pointers move and
    // the function object stays where it is.
    m_functionByName.insert(name, entry.function.get());
    m_functions.push_back(std::move(entry));
}

void TRv7MainControl::FreeFunctions()
{
    // The name index holds raw pointers into the entries, so it is emptied before they are
    // deleted. Afterwards the registry is empty and a second call, such as the destructor's, finds
    // nothing to do.
    m_functionByName.clear();
    // Newest first, each wrapper before its prototype.
    while (!m_functions.empty()) {
        Registered &last = m_functions.back();
        last.function.reset();
        last.prototype.reset();
        m_functions.pop_back();
    }
}

bool TRv7MainControl::IsPrototype(const TFrameRv7Base *frame) const
{
    // Without this test null would match every menu function, whose entry has no prototype.
    if (!frame)
        return false;
    return std::any_of(m_functions.begin(), m_functions.end(),
                       [frame](const Registered &entry) { return entry.prototype.get() == frame; });
}

// The first match in screen order wins; windows that hold no view are passed over.
TFormChild *TRv7MainControl::GetChildForm(const QString &frameName) const
{
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (form->View() && form->View()->GetFrameName() == frameName)
            return form;
    }
    return nullptr;
}

QList<TFormChild *> TRv7MainControl::GetChildFormList(const QString &frameName) const
{
    QList<TFormChild *> list;
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (form->View() && form->View()->GetFrameName() == frameName)
            list.append(form);
    }
    return list;
}

// Looks first for a window that is the current page, price windows before quote windows, and only
// then falls back to the first price window or the first quote window. So a current MultiQuote is
// chosen over an AMSPrice that is not its host's current page. With neither open nothing happens.
void TRv7MainControl::HandleSwitchToAMSPrice(QObject *sender)
{
    const QList<TFormChild *> prices = GetChildFormList(QStringLiteral("AMSPrice"));
    const QList<TFormChild *> quotes = GetChildFormList(QStringLiteral("MultiQuote"));
    for (const QList<TFormChild *> *list : {&prices, &quotes}) {
        for (TFormChild *form : *list) {
            if (form->IsCurrentPage()) {
                form->ActivateForm(sender);
                return;
            }
        }
    }
    if (!prices.isEmpty())
        prices.first()->ActivateForm(sender);
    else if (!quotes.isEmpty())
        quotes.first()->ActivateForm(sender);
}

TRv7FunctionBase *TRv7MainControl::GetFunctionByName(const QString &name) const
{
    return m_functionByName.value(name, nullptr);
}

// Searches by the prototype's name, so an entry without a prototype is never found here, though
// GetFunctionByName can find it.
TRv7FunctionBase *TRv7MainControl::GetFunctionByFrameName(const QString &name) const
{
    for (const Registered &entry : m_functions) {
        const TFrameRv7Base *frame = entry.function->GetFunctionFrame();
        if (frame && frame->GetFrameName() == name)
            return entry.function.get();
    }
    return nullptr;
}

int TRv7MainControl::GetFunctionCount() const
{
    return int(m_functions.size());
}

TRv7FunctionBase *TRv7MainControl::GetFunctionByIndex(int index) const
{
    // Indexes run from 0 in order of registration; outside that range the answer is null.
    if (index < 0 || index >= GetFunctionCount())
        return nullptr;
    return m_functions[std::size_t(index)].function.get();
}

void TRv7MainControl::ExecuteFunction(QObject *sender, const QString &functionName, const QString &param)
{
    // The parameter travels as a list of one, even when it is an empty string.
    OnExecuteFunction(sender, functionName, QStringList{param});
}

void TRv7MainControl::AddShortCutAction(const QString &tag, TRv7Action *action)
{
    if (!action)
        return;
    const auto found = m_actions.constFind(tag);
    // A live action keeps its tag against a second one; once it has been deleted, the next action
    // may take the place.
    if (found != m_actions.constEnd() && !found->isNull())
        return;
    m_actions.insert(tag, action);
}

void TRv7MainControl::AddShortCutKey(const QString &tag, platform::TShortCut shortCut)
{
    m_shortCuts.insert(tag, shortCut);
}

void TRv7MainControl::RemoveShortCutKey(const QString &tag)
{
    m_shortCuts.remove(tag);
}

platform::TShortCut TRv7MainControl::GetShortCut(const QString &tag) const
{
    // 0 stands for no key, so a tag that was never recorded and one recorded with 0 read the same.
    return m_shortCuts.value(tag, 0);
}

TRv7Action *TRv7MainControl::GetShortCutByKey(const QString &tag) const
{
    return m_actions.value(tag).data();
}

QList<TRv7Action *> TRv7MainControl::GetShortCutActions() const
{
    // Sorts by the number, not the text: 901 comes before 1001, which text order would reverse.
    // Tags that give the same number share one place, and text that is not a number counts as 0.
    std::map<int, TRv7Action *> byTag;
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        if (TRv7Action *action = it.value().data())
            byTag.emplace(it.key().toInt(), action);
    }
    QList<TRv7Action *> actions;
    for (const auto &[tag, action] : byTag)
        actions.append(action);
    return actions;
}

void TRv7MainControl::AssignActionShortCut(TRv7Action *action)
{
    if (!action)
        return;
    const platform::TShortCut shortCut = GetShortCut(TagText(action));
    // With no key recorded the action keeps the shortcut it already has; it is not cleared.
    if (shortCut != 0)
        action->SetShortCut(shortCut);
}

void TRv7MainControl::SetJoyStick(const QString &tag, std::uint16_t code)
{
    // Code 0 removes the entry, which GetJoyStick then reports as 0 again.
    if (code == 0)
        m_joyStickCodes.remove(tag);
    else
        m_joyStickCodes.insert(tag, code);
}

std::uint16_t TRv7MainControl::GetJoyStick(const QString &tag) const
{
    return m_joyStickCodes.value(tag, 0);
}

void TRv7MainControl::AssignActionJoyStick(TRv7Action *action)
{
    if (!action)
        return;
    // The code is read at this moment, so SetJoyStick has to come first. The binding is stored
    // under the event's text, the form in which GetActionByJoyStick looks it up.
    const QString text = JoyStickToText(QChar(GetJoyStick(TagText(action))));
    if (text.isEmpty())
        return;
    // The first live action bound to an event keeps it.
    const auto found = m_joyStickActions.constFind(text);
    if (found != m_joyStickActions.constEnd() && !found->isNull())
        return;
    m_joyStickActions.insert(text, action);
}

TRv7Action *TRv7MainControl::GetActionByJoyStick(const QString &text) const
{
    return m_joyStickActions.value(text).data();
}

// Replaces all recorded keys. With clearAll the actions lose their shortcuts and the map is not
// read; otherwise each line of the map is recorded and passed to its action if there is one.
// Actions the map does not mention keep their present shortcut.
void TRv7MainControl::LoadShortCut(QObject *sender, const QStringList *map, bool clearAll)
{
    Q_UNUSED(sender);
    m_shortCuts.clear();
    if (clearAll) {
        for (const QPointer<TRv7Action> &action : std::as_const(m_actions)) {
            if (action)
                action->SetShortCut(0);
        }
    } else if (map) {
        for (const QString &line : *map) {
            // The tag is a number, so the last "=" splits: the key "=" has a
            // shortcut text of its own.
            const qsizetype split = line.lastIndexOf(u'=');
            // A line without a separator is skipped. "==401" splits at position 1, giving the key
            // "=" and the tag 401.
            if (split < 0)
                continue;
            const QString tag = line.mid(split + 1);
            const platform::TShortCut shortCut = platform::TextToShortCut(line.left(split));
            AddShortCutKey(tag, shortCut);
            if (TRv7Action *action = GetShortCutByKey(tag))
                action->SetShortCut(shortCut);
        }
    }
    // The listeners re-read the keys; an item is given only where one key
    // changed, so none of them reads the sender as one.
    TRv7EventMgr::GetInstance()->DispatchUpdateShortCutKey(nullptr);
}

// Changes one key in the map and on its live action before telling the listeners, so a listener
// that asks GetShortCut already gets the new state. A tag without an action is still recorded and
// announced.
void TRv7MainControl::UpdateShortCut(QObject *sender, const QString &tag, bool assign, platform::TShortCut shortCut)
{
    Q_UNUSED(sender);
    TRv7Action *action = GetShortCutByKey(tag);
    if (assign) {
        AddShortCutKey(tag, shortCut);
        if (action)
            action->SetShortCut(shortCut);
    } else {
        RemoveShortCutKey(tag);
        if (action)
            action->SetShortCut(0);
    }
    TDispatchItem item;
    item.Text = tag;
    // On a removal this still holds the caller's value, so Flag is what tells the two cases apart.
    item.Value = shortCut;
    item.Flag = assign;
    TRv7EventMgr::GetInstance()->DispatchUpdateShortCutKey(&item);
}

// Puts related views into one cycling group, ignoring case: "quick pad" becomes "OrderBooks" and
// so cycles with "Order Book". A name in neither list is its own group, compared exactly as
// spelled.
QString TRv7MainControl::MapFrameName(const QString &frameName)
{
    static const char *const kEntries[] = {"FloatingEntry", "Global Order Entry", "FutureEntry",      "GroupEntry",
                                           "Order Entry",   "OrderTicket",        "QuickFutureEntry", "CustomEntry"};
    static const char *const kOrderBooks[] = {"Order Book-Inac Order", "Order Book", "Order Book SA", "Quick Pad",
                                              "Quick Pad SA"};
    for (const char *name : kEntries) {
        if (frameName.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Entries");
    }
    for (const char *name : kOrderBooks) {
        if (frameName.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("OrderBooks");
    }
    return frameName;
}

void TRv7MainControl::HandleFrameQueue(TFrameRv7Base *frame, bool add)
{
    if (!frame)
        return;
    // The group is worked out anew on each call, so a view must report the same name when it is
    // removed as when it was added.
    const QString group = MapFrameName(frame->GetFrameName());
    if (add) {
        QList<QPointer<TFrameRv7Base>> &list = m_groups[group];
        list.removeIf([](const QPointer<TFrameRv7Base> &entry) { return entry.isNull(); });
        // A view opened twice over is still one stop of the cycle.
        if (!list.contains(frame))
            list.append(frame);
        return;
    }
    // Uses find rather than the index operator, which would create an empty group for a view that
    // was never added.
    const auto found = m_groups.find(group);
    if (found == m_groups.end())
        return;
    found->second.removeIf(
        [frame](const QPointer<TFrameRv7Base> &entry) { return entry.isNull() || entry.data() == frame; });
}

// Orders windows by left edge, then top edge, then page within a shared tab host, then handle. A
// window at left 0, top 300 comes before one at left 400, top 0. The result is 0 when either
// rectangle cannot be read.
int TRv7MainControl::CompareFrames(const TFrameRv7Base *a, const TFrameRv7Base *b) const
{
    if (!a || !b || !m_geometry)
        return 0;
    const std::optional<QRect> ra = m_geometry->WindowRect(a);
    const std::optional<QRect> rb = m_geometry->WindowRect(b);
    if (!ra || !rb)
        return 0;
    if (ra->left() != rb->left())
        return ra->left() < rb->left() ? -1 : 1;
    if (ra->top() != rb->top())
        return ra->top() < rb->top() ? -1 : 1;
    // Pages of one tab host can report the same rectangle, so the page index has to separate them.
    int pageA = 0;
    int pageB = 0;
    const void *hostA = m_geometry->TabHost(a, &pageA);
    const void *hostB = m_geometry->TabHost(b, &pageB);
    if (hostA && hostA == hostB)
        return pageA == pageB ? 0 : (pageA < pageB ? -1 : 1);
    // Any fixed order will do; the handles never repeat.
    return a->GetFrameHandle() == b->GetFrameHandle() ? 0 : (a->GetFrameHandle() < b->GetFrameHandle() ? -1 : 1);
}

// Reads the positions on every call, so moved windows fall into their new order. The frame must
// not be null; Step tests that before calling.
QList<TFrameRv7Base *> TRv7MainControl::SortedGroup(const TFrameRv7Base *frame) const
{
    QList<TFrameRv7Base *> sorted;
    const auto found = m_groups.find(MapFrameName(frame->GetFrameName()));
    if (found == m_groups.end())
        return sorted;
    for (const QPointer<TFrameRv7Base> &entry : found->second) {
        if (!entry)
            continue;
        // Insertion sort: stable, and it stays sound when views whose window
        // cannot be read compare equal to everything.
        qsizetype at = sorted.size();
        while (at > 0 && CompareFrames(entry.data(), sorted[at - 1]) < 0)
            --at;
        sorted.insert(at, entry.data());
    }
    return sorted;
}

// Moves one place through the sorted group and wraps at both ends; a view alone in its group gets
// itself back.
TFrameRv7Base *TRv7MainControl::Step(TFrameRv7Base *frame, int direction) const
{
    if (!frame)
        return nullptr;
    const QList<TFrameRv7Base *> sorted = SortedGroup(frame);
    const qsizetype at = sorted.indexOf(frame);
    // A view that is not in its group has no neighbour, so it is returned unchanged.
    if (at < 0)
        return frame;
    const qsizetype count = sorted.size();
    // Adding count keeps the left side from going negative, since % keeps the sign in C++. From
    // place 0 of 3, a step of -1 gives (0 - 1 + 3) % 3 = 2.
    return sorted[(at + direction + count) % count];
}

TFrameRv7Base *TRv7MainControl::GetNextFrame(TFrameRv7Base *frame) const
{
    return Step(frame, 1);
}

TFrameRv7Base *TRv7MainControl::GetPrevFrame(TFrameRv7Base *frame) const
{
    return Step(frame, -1);
}

// Climbs from the focused widget through its parents, so with nested views the innermost one is
// the answer. It is null when no widget of the application has the focus.
TFrameRv7Base *TRv7MainControl::GetActiveBaseFrame() const
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<TFrameRv7Base *>(widget))
            return frame;
    }
    return nullptr;
}

void TRv7MainControl::ToggleAutoFilter(const QString &key)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // Stored before the dispatch, so listeners that read the setting find the new value.
    config->StoreIniValue(kPreference, key, !config->GetBooleanValue(kPreference, key));
    TRv7EventMgr::GetInstance()->DispatchOBAutoFilterUpdate(nullptr);
}

void TRv7MainControl::HandleAutoFilterByAcctID(QObject *)
{
    ToggleAutoFilter(QStringLiteral("AutoFilterByAcct"));
}

void TRv7MainControl::HandleAutoFilterBySymbol(QObject *)
{
    ToggleAutoFilter(QStringLiteral("AutoFilterBySymbol"));
}

// Brings forward an order book that shows the order the user just placed. It acts only when the
// preference is on, the incoming order matches the remembered one and an active order book is
// known; the search begins at that book and goes backwards through its group.
void TRv7MainControl::HandleOBAutoFocus(void *data, void *)
{
    if (!TUserConfigMgr::GetInstance()->GetBooleanValue(kPreference, QStringLiteral("OrderBookAutoFocus")))
        return;
    // A void pointer carries no type, so the caller must pass the address of a TtolvOrder or null;
    // null is caught below.
    const auto *order = static_cast<const TtolvOrder *>(data);
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    const auto *placed = qobject_cast<TLastOrder *>(selection->GetPointerValue(kAutoFocusOrderKey));
    if (!order || !placed || !SameOrder(*order, placed->Order))
        return;
    auto *start = qobject_cast<TFrameRv7Base *>(selection->GetPointerValue(kActiveOrderBookKey));
    if (!start)
        return;
    const auto accepts = [this, order](TFrameRv7Base *book) {
        // Tested before HandleAutoFocus, because a book that accepts also selects the order, and
        // one without a window should not be asked to.
        if (!m_geometry || !m_geometry->IsHosted(book))
            return false;
        // The interface is not a QObject, so a plain dynamic_cast crosses over from the view
        // class. A view that does not implement it declines.
        auto *focus = dynamic_cast<TOrderBookAutoFocus *>(book);
        return focus && focus->HandleAutoFocus(*order);
    };
    // One round at most: every book is asked once, whatever the order of
    // the group does while the books answer.
    QSet<TFrameRv7Base *> asked{start};
    TFrameRv7Base *current = start;
    // With books A, B and C in order and B active, the round asks B, A and C; the next step leads
    // back to B, which was asked already, and the search ends.
    while (!accepts(current)) {
        TFrameRv7Base *previous = GetPrevFrame(current);
        if (!previous || asked.contains(previous))
            return;
        asked.insert(previous);
        current = previous;
    }
    // m_geometry needs no test here, since accepts is true only when it is set.
    m_geometry->ActivateHost(current);
    // Forgetting the order keeps its later updates from pulling the focus again. When no book
    // accepts, the method has returned above and the order stays for another try.
    selection->RemovePointerValue(kAutoFocusOrderKey);
}
