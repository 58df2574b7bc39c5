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

// A symbol just entered in a chart goes to the front: an entry equal but
// for case moves there, otherwise the symbol is inserted and, when that
// makes a list of exactly maxLength entries longer than maxLength, the last
// entry drops. A longer list holds the market's symbols, which an entered
// symbol never pushes out. Fires the notifier; blank symbols are ignored.
// maxLength 0 or less never drops.
void PushSymbolHistory(const QString &symbol, int maxLength);

// Empties the list (tests, and a new login).
void ClearSymbolHistory();
