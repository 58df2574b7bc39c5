#pragma once
// Per-account tables of forward positions. Nothing fills them yet; the main
// window empties them on an intraday refresh and the plain callbacks tell
// their readers.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

// One forward position; the server's values as they came.
class TForwardPosition
{
public:
    QString Account;
    QString Symbol;
};

class TForwardPositionModel : public TChangeNotifier
{
public:
    using TForwardPositionTable = TOwnedElHashList<TForwardPosition>;

    // Created on first use; lives until the program ends.
    static TForwardPositionModel *GetInstance();

    // Makes an empty table for an account that has none; sends nothing.
    void LoadDataByAccount(const QString &account);
    // Frees every table and then fires the plain callbacks with the model.
    void Reload();

    // nullptr for an account without a table.
    TForwardPositionTable *Positions(const QString &account) const { return m_byAccount.GetItem(account); }
    int AccountCount() const { return m_byAccount.Count(); }

private:
    TOwnedElHashList<TForwardPositionTable> m_byAccount;
};
