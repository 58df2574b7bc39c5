#pragma once
// The application-wide blackboard of current selections: single values
// under integer keys (the selected symbol, the current account), reference
// counted value lists (the accounts open views watch, so that models
// subscribe an account once however many views show it) and window
// references (the active order entry, the active order book). Every change
// is announced on the channel named by the key's decimal text; value keys and
// list keys are separate name spaces that share those channels.
#include "Source/Core/Events/TChangeNotifier.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TElHashList.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

// One value of a selection list and how many holders it has.
class TListObject
{
public:
    enum : std::uint8_t {
        lsAdded = 0,   // first holder
        lsRemoved = 1, // no holder left
        lsMore = 2,    // one more holder
        lsLess = 3,    // one holder fewer, holders remain
    };

    QString Value;
    int RefCount = 0;
    std::uint8_t State = lsAdded;
};

using TListObjectList = TElHashList<TListObject>;

// What a key's channel announces: all values after a value was set, the
// value's entry after a list change, the new reference (or nullptr) after a
// reference change. Valid during the call only.
using TSelectionChange = std::variant<const TAttrObject *, const TListObject *, QObject *>;

class TGlobalSelection : public TChangeNotifier
{
public:
    // Keys whose value is announced on every set, also when it is unchanged.
    static constexpr int kOrderEntryAccount = 4001;
    static constexpr int kOrderEntrySymbol = 4002;
    static constexpr int kAlwaysAnnounced = 4003;

    // Created on first use, never freed.
    static TGlobalSelection *GetInstance();

    // The typed channel of a key, e.g.
    //   selection->Listen(TGlobalSelection::Channel(10), this, &View::OnAccounts);
    // and removal by the owner as for every registration. Untyped listeners
    // of the channel named by the key's decimal text still get the held
    // pointer as data.
    static platform::NotifyChannel<TSelectionChange> Channel(int key);
    // The plain list: every value set, with all values.
    static inline const platform::NotifyList<const TAttrObject *> ValueSet{};

    TGlobalSelection();
    ~TGlobalSelection() override;

    // Empty when never set.
    void getValue(int key, QString &text) const;
    QString getValue(int key) const;
    // Stores the text and announces it (plain callbacks, then the key's
    // channel, both with Values() as data); an unchanged text is announced
    // only for the always-announced keys.
    void setValue(int key, const QString &text);
    const TAttrObject &Values() const { return m_values; }

    // One more holder of the value; announced with its TListObject as data.
    // An empty text does nothing.
    void AddListValue(int key, const QString &text);
    // One holder fewer; nothing when the value has no holder.
    void RemoveListValue(int key, const QString &text);
    // The value has at least one holder.
    bool IsInDataList(int key, const QString &text) const;
    // The key's list (value text -> TListObject, values with no holder left
    // included), or nullptr.
    TListObjectList *GetAttrDataList(int key) const;

    // Stores a window reference (not owned) and announces it with the new
    // reference as data; the reference already stored (nullptr for a key
    // never set) announces nothing.
    // A reference whose object is destroyed reads as nullptr.
    void SetPointerValue(int key, QObject *reference);
    QObject *GetPointerValue(int key) const;
    // Forgets the key without an announcement.
    void RemovePointerValue(int key);

private:
    struct ValueList
    {
        TListObjectList index;
        std::vector<std::unique_ptr<TListObject>> objects;
    };

    TAttrObject m_values;
    std::map<int, std::unique_ptr<ValueList>> m_lists;
    QHash<int, QPointer<QObject>> m_pointers;
};
