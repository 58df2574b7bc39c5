/*
 * Gets seeds without waiting for them: a request goes out through the trading-server link and the
 * caller has -1 in hand before any answer. The answer arrives at the handler set in the
 * constructor, and onSeedIDReady caches it, where a later getNextSeedID without reload finds it.
 */
#include "Source/Core/Database/TiTSSeedProcessor.h"

#include "Source/Core/Database/TSeedQueryLink.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

TiTSSeedProcessor::TiTSSeedProcessor(const QString &name) : TSeedProcessor(name)
{
    m_link = TSeedQueryLink::GetInstance();
    // The lambda captures this, so the registration must not outlive the object; the destructor
    // clears it under the same owner pointer.
    if (m_link)
        m_link->SetOnSeedID(this, [this](const TAttrObject &reply) { onSeedIDReady(reply); });
    else
        tolvLogMsg(QStringLiteral("TiTSSeedProcessor: no trading-server link, seeds cannot be asked for"),
                   tolvLogError);
}

TiTSSeedProcessor::~TiTSSeedProcessor()
{
    // A link uninstalled since may be gone already.
    if (m_link && TSeedQueryLink::GetInstance() == m_link)
        m_link->ClearOnSeedID(this);
}

qint32 TiTSSeedProcessor::getNextSeedID(const QString &seedKey, bool reload)
{
    tolvLogMsg(QStringLiteral("INFO>Get next SeedID by SeedKey=") + seedKey, tolvLogInfo);
    if (!reload) {
        if (const TSeedAttr *held = Seeds.GetItem(seedKey))
            return held->SeedID;
        tolvLogMsg(QStringLiteral("INFO>Get next SeedID by SeedKey=") + seedKey + QStringLiteral(" fail and try to reload."),
                   tolvLogInfo);
    }
    // With reload, a seed already cached stays there until the reply is stored, so a call without
    // reload in the meantime still returns the old one.
    querySeedIDByITS(seedKey);
    return -1;
}

void TiTSSeedProcessor::querySeedIDByITS(const QString &seedKey)
{
    if (seedKey.isEmpty())
        return;
    // The key goes into a "|"-delimited line: a key holding a delimiter or
    // a line end would change what the server is asked.
    if (seedKey.contains(u'|') || seedKey.contains(u'\r') || seedKey.contains(u'\n')) {
        tolvLogMsg(QStringLiteral("TiTSSeedProcessor: seed key refused, it holds a line delimiter"), tolvLogError);
        return;
    }
    TSeedQueryLink *link = TSeedQueryLink::GetInstance();
    if (!link) {
        tolvLogMsg(QStringLiteral("TiTSSeedProcessor: no trading-server link for SeedKey=") + seedKey, tolvLogError);
        return;
    }
    link->QuerySeedID(seedKey);
}

void TiTSSeedProcessor::onSeedIDReady(const TAttrObject &sender)
{
    // The reply names its own key and no list of open queries is kept here, so replies may come in
    // any order.
    const QString key = sender.getValue(AttrSeedKey);
    if (key.isEmpty())
        return;
    const QString text = sender.getValue(AttrSeed);
    tolvLogMsg(QStringLiteral("INFO>receive seed id info SeedKey=") + key + QStringLiteral(",seedID=") + text,
               tolvLogInfo);
    bool ok = false;
    qint32 seed = text.toInt(&ok);
    if (!ok) {
        // An empty or unreadable seed is cached as -1, which calls without reload then return
        // without asking again.
        seed = -1;
        tolvLogMsg(QStringLiteral("TiTSSeedProcessor.onSeedIDReady:convert string to integer fail"), tolvLogInfo);
    }
    StoreSeed(key, seed);
}
