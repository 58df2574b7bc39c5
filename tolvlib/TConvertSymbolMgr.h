#pragma once
// Symbols passed through an outside conversion library. The library is a
// shared object in the program's own folder exporting
//
//     extern "C" void ConvertSymbol(const char *symbol, char **result);
//
// symbol is NUL-terminated text in the system code page; *result points at
// a 256-byte buffer of ours on entry, and the library either writes the
// NUL-terminated converted symbol there or points *result at its own text.
//
// Library names are the deployment's Windows names, mapped to this system:
// only the file name counts (any folder is dropped) and the library is looked
// for in the program's folder alone, as "libX.so" and then "X.so" for a name
// "X.dll" or "X"; a name ending in ".so" is taken as it is.
#include "platform/OutsideLibrary.h"

#include <QString>
#include <QStringList>
#include <memory>

class TConvertSymbolMgr
{
public:
    using ConvertSymbolProc = void (*)(const char *symbol, char **result);

    // Loads the library (an empty name loads nothing) and becomes the
    // process-wide instance. Failures are logged; symbols then pass unchanged.
    explicit TConvertSymbolMgr(const QString &libraryName);
    ~TConvertSymbolMgr();
    TConvertSymbolMgr(const TConvertSymbolMgr &) = delete;
    TConvertSymbolMgr &operator=(const TConvertSymbolMgr &) = delete;

    // The instance created last; one without a library is made on first use
    // when none exists.
    static TConvertSymbolMgr *SymbolMapCtrl();

    QString GetSymbol(const QString &symbol) const;

    const QString &Region() const { return m_region; }
    bool IsLoaded() const { return m_symbolMap != nullptr; }

    // The file names tried for a library name, in order.
    static QStringList LibraryCandidates(const QString &libraryName);

private:
    platform::OutsideLibrary m_library;
    ConvertSymbolProc m_symbolMap = nullptr;
    QString m_region = QStringLiteral("CH");
};
