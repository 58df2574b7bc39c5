/*
 * Holds the installed seed link and passes each reply to the one registered handler. The owner
 * pointer is an identity mark that is compared and never dereferenced.
 */
#include "Source/Core/Database/TSeedQueryLink.h"

namespace {

TSeedQueryLink *&SeedQueryLinkInstalled()
{
    static TSeedQueryLink *link = nullptr;
    return link;
}

} // namespace

TSeedQueryLink::~TSeedQueryLink()
{
    if (SeedQueryLinkInstalled() == this)
        SeedQueryLinkInstalled() = nullptr;
}

void TSeedQueryLink::SetOnSeedID(const void *owner, SeedReplyEvent handler)
{
    m_owner = owner;
    m_onSeedID = std::move(handler);
}

void TSeedQueryLink::ClearOnSeedID(const void *owner)
{
    // If another owner has registered since, a late clear from the earlier one must not remove the
    // newer handler.
    if (m_owner != owner)
        return;
    m_owner = nullptr;
    m_onSeedID = nullptr;
}

void TSeedQueryLink::FireSeedID(const TAttrObject &reply)
{
    // A copy: the handler may replace itself while it runs.
    const SeedReplyEvent handler = m_onSeedID;
    if (handler)
        handler(reply);
}

TSeedQueryLink *TSeedQueryLink::GetInstance() { return SeedQueryLinkInstalled(); }

void TSeedQueryLink::SetInstance(TSeedQueryLink *link) { SeedQueryLinkInstalled() = link; }
