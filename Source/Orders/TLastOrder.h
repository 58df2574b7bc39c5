#pragma once
// The copy of the last order placed with checks, as the order action
// control publishes it in the global selection (keys 12000, and 12001 for
// the order book's auto-focus): the selection holds window references, so
// the copy travels in an object of its own that readers cast back. The
// control owns it and reuses it for every order, so readers holding the
// reference see the newest copy.
#include "Source/Core/Records/TtolvOrder.h"

#include <QObject>

class TLastOrder : public QObject
{
    Q_OBJECT
public:
    TtolvOrder Order;
};
