#pragma once
// A list or item of the subscription manager held by a pane that did not
// make it: it goes with its manager, so the pane asks before each use.
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QPointer>

template <class T>
struct TBorrowedSub {
    T *object = nullptr;
    QPointer<TsubMgr> manager;
    T *get() const { return manager ? object : nullptr; }
    void reset()
    {
        object = nullptr;
        manager = nullptr;
    }
};

// A static record has its image once it is complete (1) or was read from
// the preloaded static data (3).
inline bool StaticImaged(const TsubItem *item) { return item && (item->State == 1 || item->State == 3); }
