#pragma once
// One registration on a channel of the application event bus, held for the
// lifetime of its owner: made when the object is made, taken back (by the
// channel and the custom value) when it goes, so that the bus never calls
// into an object that is gone. A member of the object it calls.
//
// Main thread only.
#include <QString>

#include <functional>

class TBusRegistration
{
public:
    TBusRegistration(const QString &channel, void *custom, std::function<void()> handler);
    ~TBusRegistration();
    TBusRegistration(const TBusRegistration &) = delete;
    TBusRegistration &operator=(const TBusRegistration &) = delete;

    const QString &Channel() const { return m_channel; }

private:
    QString m_channel;
    void *m_custom;
};
