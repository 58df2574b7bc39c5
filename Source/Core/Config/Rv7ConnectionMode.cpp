/*
 * Answers the mode by asking the installed source at every call, so nothing is cached here.
 */
#include "Source/Core/Config/Rv7ConnectionMode.h"

namespace {
std::function<int()> &Source()
{
    static std::function<int()> source;
    return source;
}
} // namespace

int Rv7ConnectionMode()
{
    return Source() ? Source()() : cmDBMode;
}

void SetRv7ConnectionModeSource(std::function<int()> source)
{
    Source() = std::move(source);
}
