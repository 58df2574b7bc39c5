/*
 * Keeps one list of symbols for the whole program, created on first use, with a set beside it for
 * quick duplicate checks. Batches are appended in sorted order, while an entered symbol goes to
 * the front, and both then fire the notifier with a pointer to the live list.
 */
#include "Source/Core/Prices/SymbolHistoryList.h"

#include <QSet>

namespace {

struct SymbolHistory
{
    QStringList List;
    // Holds the same strings as List, so each insert or removal must touch both.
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
        // Present compares case, so "abc" and "ABC" are both kept here, although PushSymbolHistory
        // treats them as one entry.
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

void PushSymbolHistory(const QString &entered, int maxLength)
{
    const QString symbol = entered.trimmed();
    if (symbol.isEmpty())
        return;
    SymbolHistory &history = History();
    qsizetype at = -1;
    for (qsizetype i = 0; i < history.List.size() && at < 0; ++i)
        if (history.List.at(i).compare(symbol, Qt::CaseInsensitive) == 0)
            at = i;
    if (at >= 0) {
        // The old spelling leaves both containers, because the entry returns at the front as just
        // typed.
        history.Present.remove(history.List.takeAt(at));
    } else if (maxLength > 0 && history.List.size() == maxLength && history.List.size() > 1) {
        // With maxLength 20, a list of 20 drops its last entry and stays at 20, while a list of
        // 500 grows to 501.
        history.Present.remove(history.List.takeLast());
    }
    history.List.prepend(symbol);
    history.Present.insert(symbol);
    history.Notifier.FireEvent(&history.List);
}

// The notifier is not fired, so listeners learn of the change with the next symbol added.
void ClearSymbolHistory()
{
    SymbolHistory &history = History();
    history.List.clear();
    history.Present.clear();
}
