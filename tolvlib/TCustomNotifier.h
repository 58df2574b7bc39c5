#pragma once
// A process-wide list of callbacks keyed by a custom pointer and fired with a
// data pointer. Removing while firing only marks the record; the firing
// drops it where it meets it. A record added while firing is called in the
// same firing when it lands after the current position.
#include <functional>
#include <memory>
#include <vector>

using TCustomNotifyEvent = std::function<void(void *data, void *custom)>;

struct TCustomNotifyRecord {
    TCustomNotifyEvent Callback;
    void *Custom = nullptr;
    bool Deleted = false;
};

class TCustomNotifier
{
public:
    TCustomNotifier();
    virtual ~TCustomNotifier();

    static TCustomNotifier *GetInstance();

    virtual void OnRegisterCallback(void *custom, const TCustomNotifyEvent &callback);
    virtual void RegisterCallback(void *custom, TCustomNotifyEvent callback);
    virtual void RemoveCallback(void *custom);
    void FireEvent(void *data);
    void ClearAllCallback();
    int Count() const;

    bool Enabled = true;
    bool Firing() const { return m_firing > 0; }

private:
    std::vector<std::shared_ptr<TCustomNotifyRecord>> m_records;
    int m_firing = 0;
};
