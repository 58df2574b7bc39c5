#include "Source/Core/Events/THold.h"

#include <utility>

THold::THold(std::function<void()> giveBack) : m_giveBack(std::move(giveBack)) {}

THold::THold(THold &&other) noexcept : m_giveBack(std::exchange(other.m_giveBack, nullptr)) {}

THold &THold::operator=(THold &&other) noexcept
{
    if (this != &other) {
        Release();
        m_giveBack = std::exchange(other.m_giveBack, nullptr);
    }
    return *this;
}

THold::~THold()
{
    Release();
}

void THold::Release()
{
    // Taken out first: what gives the hold back may release it again.
    if (std::function<void()> giveBack = std::exchange(m_giveBack, nullptr))
        giveBack();
}
