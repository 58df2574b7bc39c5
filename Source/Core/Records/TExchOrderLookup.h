#pragma once
// How the records reach the order store, which lives in a higher layer: the
// store installs itself here when it is created and removes itself when it
// goes.
#include <QString>

class TexchOrder;

class TExchOrderLookup
{
public:
    virtual ~TExchOrderLookup() = default;
    // The exchange order of that number, or nullptr when the store has none.
    virtual TexchOrder *getExchOrder(const QString &exchOrderNo) = 0;

    // nullptr while no store is installed.
    static TExchOrderLookup *GetInstance();
    // Installs (borrowed), or with nullptr removes, the store.
    static void SetInstance(TExchOrderLookup *lookup);
};
