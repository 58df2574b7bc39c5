#pragma once
// The price-click dispatcher: a click on a price in any price list or pane is
// published once through defaultSelection(), which calls every registered
// handler in registration order on the calling thread. It knows nothing of
// order entry; the application's event bus is its main listener.
#include <QObject>
#include <QPointer>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TsubItem;

// (anItem: the clicked symbol's price item, attr: the clicked column's
// attribute id or 0 for the symbol itself, isShowOrder)
using TSelectAttrEvent = std::function<void(TsubItem *anItem, int attr, bool isShowOrder)>;

class TSelectAttr
{
public:
    // A registration is identified by its handler and its owner: the same
    // handler may be registered for several owners, and one owner may
    // register several handlers.
    using HandlerKey = std::string;

    template <class T>
    static HandlerKey KeyOf(void (T::*method)(TsubItem *, int, bool))
    {
        HandlerKey key(typeid(T).name());
        key.push_back('\0');
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        key.append(bytes, sizeof(method));
        return key;
    }

    // Registers owner->method. An owner that is a QObject is never called
    // after its destruction, even if it forgot to unregister.
    template <class T>
    void AddOnSelect(void (T::*method)(TsubItem *, int, bool), T *owner)
    {
        QObject *guard = nullptr;
        if constexpr (std::is_base_of_v<QObject, T>)
            guard = owner;
        Add(owner, KeyOf(method),
            [owner, method](TsubItem *item, int attr, bool show) { (owner->*method)(item, attr, show); }, guard);
    }
    // Removes the first registration of exactly this method for this owner.
    template <class T>
    void DeleteOnSelect(void (T::*method)(TsubItem *, int, bool), T *owner)
    {
        Delete(owner, KeyOf(method));
    }

    // Registrations of a plain callable, named by a key of the caller's choice.
    void AddOnSelect(const HandlerKey &handler, const void *owner, TSelectAttrEvent event, QObject *guard = nullptr)
    {
        Add(owner, handler, std::move(event), guard);
    }
    void DeleteOnSelect(const HandlerKey &handler, const void *owner) { Delete(owner, handler); }
    // Removes every registration of the owner.
    void DeleteOwner(const void *owner);

    // Calls each handler registered when the dispatch starts exactly once, in
    // order; registrations added meanwhile wait for the next dispatch and ones
    // removed meanwhile are not called. A handler's exception ends the
    // dispatch and reaches the sender.
    void DispatchSelect(TsubItem *anItem, int attr, bool isShowOrder);

    int getCount() const;
    // Room in the registration array; grows to 2 x (capacity + 1) when full.
    int getCapacity() const { return m_capacity; }

private:
    struct Registration {
        const void *owner;
        HandlerKey handler;
        TSelectAttrEvent event;
        QPointer<QObject> guard;
        bool guarded;
        bool removed;
    };
    void Add(const void *owner, const HandlerKey &handler, TSelectAttrEvent event, QObject *guard);
    void Delete(const void *owner, const HandlerKey &handler);
    void Purge();

    std::vector<Registration> m_regs;
    int m_capacity = 0;
    int m_dispatching = 0;
};

// The one dispatcher of the process.
TSelectAttr &defaultSelection();
