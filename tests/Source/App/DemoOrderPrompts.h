#pragma once
// What a test placing orders at the demo site waits for and notes: whether
// the feed's prices of a symbol are in (the entry refuses an order of a
// symbol not ready), and each order-error prompt the alerter opens.
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QString>
#include <QStringList>

namespace apptest {

// The feed's item of the symbol holds its prices. Looks only: it subscribes
// nothing.
inline bool PricesIn(const char *symbol)
{
    TsubMgr *feed = TsubMgr::last();
    const TsubItem *item = feed ? feed->FindItem(QString::fromLatin1(symbol)) : nullptr;
    return item && item->State == 1;
}

// Each order-error prompt the alerter opens, noted: the order's number and
// the text shown.
struct OrderErrorPrompts : TOrderDialogSeam {
    int OrderErrorWindow(const TOrderErrorRequest &request) override
    {
        shown << request.orderNo + QLatin1Char(' ') + request.text;
        return kOrderErrorNoChoice;
    }
    QStringList shown;
};

} // namespace apptest
