/*
 * Registers a handler with the event bus and takes it back with the same channel and custom value,
 * so neither may change in between.
 */
#include "Source/Orders/TBusRegistration.h"

#include "Source/Core/Bus/TRv7EventMgr.h"

TBusRegistration::TBusRegistration(const QString &channel, void *custom, std::function<void()> handler)
    : m_channel(channel)
    , m_custom(custom)
{
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        m_channel, [handler = std::move(handler)](void *, void *) { handler(); }, m_custom);
}

TBusRegistration::~TBusRegistration()
{
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(m_channel, m_custom);
}
