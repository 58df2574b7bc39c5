#pragma once
// The observer base of the program's models and records: a plain callback
// list and named channels of (data, custom) callbacks. The mechanism is the
// platform's, shared with the colour palette of the control package.
// A model names each channel kind with its payload type (TNotifyChannel)
// so that listeners take that type instead of casting the data pointer.
#include "platform/ChangeNotifier.h"

using TChangeNotifyEvent = platform::ChangeNotifyEvent;
using TChangeNotifyRecord = platform::ChangeNotifyRecord;
template <class Payload>
using TNotifyChannel = platform::NotifyChannel<Payload>;
template <class Payload>
using TNotifyList = platform::NotifyList<Payload>;

class TChangeNotifier : public platform::ChangeNotifier
{
public:
    TChangeNotifier() = default;
};
