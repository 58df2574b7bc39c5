#include "Source/Core/Prices/SymbolHistoryList.h"

#include <QSet>

namespace {

struct SymbolHistory
{
    QStringList List;
    QSet<QString> Present;
    TChangeNotifier Notifier;
};

SymbolHistory &History()
{
    static SymbolHistory history;
    return history;
}

} // namespace

const QStringList &SymbolHistoryList()
{
    return History().List;
}

TChangeNotifier &SymbolHistoryNotifier()
{
    return History().Notifier;
}

int AddToSymbolHistory(QStringList batch)
{
    SymbolHistory &history = History();
    for (QString &symbol : batch)
        symbol = symbol.trimmed();
    batch.sort();
    int added = 0;
    for (const QString &symbol : batch) {
        if (symbol.isEmpty() || history.Present.contains(symbol))
            continue;
        history.Present.insert(symbol);
        history.List.append(symbol);
        ++added;
    }
    if (added > 0)
        history.Notifier.FireEvent(&history.List);
    return added;
}

void ClearSymbolHistory()
{
    SymbolHistory &history = History();
    history.List.clear();
    history.Present.clear();
}
