#pragma once
// The work mode of the client as the core's models test it: 0 DB-Mode,
// 1 i-Mode, 2 AE-Mode. The application profile, which reads it from the
// configuration, installs itself as the source; until then the mode is
// DB-Mode, the default of a missing "ConnectionMode".
#include <functional>

enum : int { cmDBMode = 0, cmIMode = 1, cmAEMode = 2 };

int Rv7ConnectionMode();
// An empty source restores the default.
void SetRv7ConnectionModeSource(std::function<int()> source);
