#pragma once
// A pane's hold on one borrowed price item and its data callback. The item
// belongs to its subscription manager: once the manager is gone the hold
// reads as empty and takes nothing back from the freed item. The callback is
// registered with the pane as its (watched) owner and taken back when the
// hold lets the item go or is destroyed with the pane.
#include <QObject>
#include <QPointer>
#include <functional>

class TsubItem;
class TsubMgr;

class PaneItem
{
public:
    using Handler = std::function<void(TsubItem *)>;

    explicit PaneItem(QObject *owner) : m_owner(owner) {}
    ~PaneItem() { unlisten(); }
    PaneItem(const PaneItem &) = delete;
    PaneItem &operator=(const PaneItem &) = delete;

    // Takes another item (nullptr for none); the old one's callback is taken back.
    void set(TsubItem *item);
    // The item, nullptr when none or when its manager is gone.
    TsubItem *get() const;
    // Registers the handler on the item (once; again after unlisten).
    void listen(Handler handler);
    void unlisten();
    bool listening() const { return m_listening && get(); }

private:
    QObject *m_owner;
    TsubItem *m_item = nullptr;
    QPointer<TsubMgr> m_manager;
    bool m_managed = false; // the item had a manager when taken
    bool m_listening = false;
};
