#pragma once
// Run-time view layouts: blocks of bytes some views save of their columns
// and state, per view name (names compare without regard to case), each an
// entry with the keys "RunTimeLayoutSize" (byte count) and
// "RunTimeLayoutData" (two upper-case hexadecimal digits per byte).
// "Order Book SA" shares the entry of "Order Book" and "Quick Pad SA" that of
// "Quick Pad".
//
// Two files feed them: the installation's (never written) and the user's
// on top of it, key by key. Owned by the configuration manager, which shows
// them under its own names.
//
// Main thread only.
#include "Source/Core/Text/TKeyStringList.h"
#include "tolvlib/TQuickHash.h"

#include <QByteArray>
#include <QString>

class TRuntimeLayouts
{
public:
    TRuntimeLayouts();
    TRuntimeLayouts(const TRuntimeLayouts &) = delete;
    TRuntimeLayouts &operator=(const TRuntimeLayouts &) = delete;

    TQuickHash<TKeyStringList> &Entries() { return m_entries; }
    // Loads the installation's layouts, then the user's on top of them (key
    // by key; an empty value removes the key); the user's file is
    // userFolder + "/" + the pattern with the login id, which must already
    // be safe as a file name. A second call reloads from the files.
    void Load(const QString &userFolder, const QString &safeLoginId);
    // The entry's byte count; 0 without an entry or when not an integer.
    int Size(const QString &viewName) const;
    // The entry's hexadecimal text; empty without one.
    QString Value(const QString &viewName) const;
    // Sets the entry in memory, then writes both keys into the user's file
    // as a whole new file that replaces the old one, so a failed write
    // leaves the old file as it was. False (and a log line) when the file
    // cannot be written; the memory entry stays updated.
    bool Save(const QString &viewName, const QByteArray &bytes);

    // The installation's file (the program's folder), never written.
    QString SharedFileName;
    // The pattern until the layouts are loaded, then the user's file.
    QString UserFileName;

private:
    TQuickHash<TKeyStringList> m_entries{true};
};
