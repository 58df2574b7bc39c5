#pragma once
// The abstract SEHK manual-trade list and the holder of the process-wide one.
// Installing a list also makes it the core's exchange-order lookup, which a
// manual trade's booked mark (TtolvSEHKManuTrade::isBookedTrade) asks.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TExchOrderLookup.h"

#include <QString>

class TtolvSEHKManuTrade;

namespace rv7pack {

class TTOLVSEHKManuBaseList : public TChangeNotifier, public TExchOrderLookup
{
public:
    // An installed list uninstalls itself: the process-wide reference and
    // the booked mark never reach a destroyed list.
    ~TTOLVSEHKManuBaseList() override;

    virtual int getTradeCount() const = 0;
    virtual TtolvSEHKManuTrade *getTradeByIndex(int index) const = 0;
    virtual TtolvSEHKManuTrade *getTradeByTradeNum(const QString &tradeNum) const = 0;

    // nullptr until a host installs a list; nothing creates one on demand.
    static TTOLVSEHKManuBaseList *GetInstance();
    // Installs the list (borrowed; nullptr removes it) and makes it the
    // exchange-order lookup. Frees nothing.
    static void SetInstance(TTOLVSEHKManuBaseList *list);
};

} // namespace rv7pack
