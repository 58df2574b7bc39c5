#pragma once
// Seeds asked from the trading server: a key not cached yet answers -1 and
// sends the query; the reply fills the cache for the next call.
#include "Source/Core/Database/TSeedProcessor.h"

class TAttrObject;
class TSeedQueryLink;

class TiTSSeedProcessor : public TSeedProcessor
{
public:
    // Reply attributes: the seed key and the seed.
    enum : int { AttrSeedKey = 485, AttrSeed = 486 };

    // Becomes the seed-reply handler of the installed trading-server link.
    explicit TiTSSeedProcessor(const QString &name = QString());
    ~TiTSSeedProcessor() override;

    // The cached seed unless reload; otherwise (or when not cached) sends
    // the query and answers -1.
    qint32 getNextSeedID(const QString &seedKey, bool reload) override;
    // Sends the seed query for a non-empty key.
    void querySeedIDByITS(const QString &seedKey);
    // A seed reply.
    void onSeedIDReady(const TAttrObject &sender);

private:
    // The link the handler was set on, while it is still the installed one.
    TSeedQueryLink *m_link = nullptr;
};
