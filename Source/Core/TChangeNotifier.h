#pragma once
// The observer base of the program's models and records: a plain callback
// list and named channels of (data, custom) callbacks. The mechanism is the
// platform's, shared with the colour palette of the control package.
#include "platform/ChangeNotifier.h"

using TChangeNotifyEvent = platform::ChangeNotifyEvent;
using TChangeNotifyRecord = platform::ChangeNotifyRecord;

class TChangeNotifier : public platform::ChangeNotifier
{
public:
    TChangeNotifier() = default;
};
