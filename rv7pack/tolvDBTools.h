#pragma once
// The package's database toolkit, driven by ini files:
// - ini readers (section values, counts, typed single values);
// - the folder of the package's ini files, taken from a database alias;
// - message formats of "TOLVMESS.INI" (MessageFormat.h), cached for the life
//   of the process;
// - stored-procedure parameter lists of "STORPROC.INI";
// - a loader of plug-in libraries named in an ini section.
//
// Main thread only: the format cache and the arrays below are process-wide.
#include "rv7pack/MessageFormat.h"
#include "rv7pack/TStoredProc.h"
#include "platform/OutsideLibrary.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace rv7pack {

// --- Ini readers. A missing file or section reads as an empty one.

// Fills the list with the section's values in file order (each line without
// its key and "="); true.
bool INISectionValue(const QString &fileName, const QString &section, QStringList &list);
// The number of sections of the file.
int ININoOfSectionCount(const QString &fileName);
// The number of keys of the section.
int INISectionCount(const QString &fileName, const QString &section);
// Reads the key as the default's type: an integer, a Boolean or a text; the
// default when the key is absent. A default of another type gives an
// invalid value.
QVariant GetINIValue(const QString &fileName, const QString &section, const QString &key, const QVariant &def);

// The folder of an alias or folder text, ending in "/". An alias is a
// section of the main configuration file ("tolv.ini"), named by the alias's
// key in "TOLV_DATAMAP" or else by the alias itself, with a "Path" value;
// any other text is taken as a folder (relative to the current folder when
// it is relative). Windows "\" separators become "/".
QString DirStr(const QString &aliasOrFolder);

// --- Message formats, looked up in DirStr("TOLVINI") + "TOLVMESS.INI".

// The main and repeat names of the format found by the last PrepareLayout.
extern TCommandArray MainMode;
extern TCommandArray RepeatMode;

// Looks up the format of the message family (a section) for the message's
// action word (its text before the first "|"; empty without one) and puts
// its names into MainMode and RepeatMode. True when a format exists. Each
// section and key (letter case ignored) is read from the file once; a
// missing one is remembered as "NONE" (both name lists then empty).
bool PrepareLayout(const QString &section, const QString &message);

// --- Stored procedures.

// Appends the procedure's parameters as "STORPROC.INI" (in DirStr("TOLVINI"))
// lists them in its section of that name: each value is
// "name,direction,field type". A direction or type the data-access layer does
// not know is logged and the parameter made with ptUnknown or ftUnknown.
// Parameters already there stay; the procedure's name is not touched.
void PrepareStoredProc(const QString &procedureName, TStoredProc &storedProc);

// --- Plug-in libraries.

// The routines found by the last DLLPlugin, one entry per routine name in
// section order; nullptr where the routine or its library was not found.
// The host knows each routine's signature and casts the entry to it.
extern std::vector<void *> DLLExecute;
// The libraries of the last DLLPlugin, one entry per line of its section;
// nullptr for a line whose library was not named or not loaded.
extern std::vector<std::unique_ptr<platform::OutsideLibrary>> LibHandle;

// Each value of the section is a library name followed by routine names,
// separated by ",". A library is only ever loaded from the program's own
// folder under its file name (platform::OutsideLibrary): whatever folder the
// ini file names, nothing else is loaded. A line without "," takes one empty
// entry. Nothing is called. True. Libraries of an earlier call stay loaded
// until FreeAllHandle.
bool DLLPlugin(const QString &fileName, const QString &section);
// Unloads every library of LibHandle (and of earlier calls). The arrays keep their entries, but the
// routine entries become nullptr: an address into an unloaded library would
// crash the host that called it.
void FreeAllHandle();

} // namespace rv7pack
