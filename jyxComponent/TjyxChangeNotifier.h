#pragma once
// The package's own name for the change notifier: jyxComponent links no other
// deliverable, so its palette derives from the platform mechanism directly,
// the same one the program's models use.
#include "platform/ChangeNotifier.h"

using TjyxChangeNotifyEvent = platform::ChangeNotifyEvent;
using TjyxChangeNotifyRecord = platform::ChangeNotifyRecord;

class TjyxChangeNotifier : public platform::ChangeNotifier
{
public:
    TjyxChangeNotifier() = default;
};
