#pragma once
// The market symbols the program knows of, for the symbol boxes' drop-downs.
// The main window adds each batch it learns (the trading server's symbol
// list, say); every box that accepts the list listens on the notifier and
// copies the list when it changes.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QStringList>

// The list, in the order the batches came, each batch sorted.
const QStringList &SymbolHistoryList();

// Fired (plain list) with a pointer to the list as data after each batch
// that added something.
TChangeNotifier &SymbolHistoryNotifier();

// Sorts the batch and appends each symbol not yet present (blank ones are
// skipped); fires the notifier once when anything was added. Returns how
// many symbols were added.
int AddToSymbolHistory(QStringList batch);

// Empties the list (tests, and a new login).
void ClearSymbolHistory();
