#pragma once
// One holder's hold on something many may hold at once (the main menu kept
// off, the screen lock's gate kept closed): what gives it back runs once,
// when the hold is released or goes, whichever comes first. A moved-from
// hold holds nothing. Main thread only.
#include <functional>

class THold
{
public:
    THold() = default;
    explicit THold(std::function<void()> giveBack);
    THold(THold &&other) noexcept;
    THold &operator=(THold &&other) noexcept;
    ~THold();
    THold(const THold &) = delete;
    THold &operator=(const THold &) = delete;

    // Gives the hold back now (nothing when it was given back already).
    void Release();
    bool Held() const { return bool(m_giveBack); }

private:
    std::function<void()> m_giveBack;
};
