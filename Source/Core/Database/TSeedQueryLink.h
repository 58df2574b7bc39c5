#pragma once
// How the core asks the trading server for seeds: the trading-server client
// of the links layer installs itself here, sends the seed query for a key
// and hands every seed reply to the one registered reply handler.
#include <QString>

#include <functional>

class TAttrObject;

class TSeedQueryLink
{
public:
    // The reply's attribute object; valid during the call only.
    using SeedReplyEvent = std::function<void(const TAttrObject &reply)>;

    virtual ~TSeedQueryLink();

    // Sends the seed query for the key.
    virtual void QuerySeedID(const QString &key) = 0;

    // The reply handler: one at a time, the last one set wins. Clearing
    // takes effect only for the owner that set it.
    void SetOnSeedID(const void *owner, SeedReplyEvent handler);
    void ClearOnSeedID(const void *owner);
    // Called by the link for every seed reply.
    void FireSeedID(const TAttrObject &reply);

    // The installed link, nullptr while none is installed. The link is
    // borrowed: its owner uninstalls it before destroying it.
    static TSeedQueryLink *GetInstance();
    static void SetInstance(TSeedQueryLink *link);

private:
    const void *m_owner = nullptr;
    SeedReplyEvent m_onSeedID;
};
