#pragma once
// Where the Windows folders the settings and stored files name live on this
// system.
//
//   program folder      the folder of the running executable
//   library folder      the folder of the shared library holding a given address (dladdr)
//   "Windows folder"    $ZORVAL_WINDOWS_DIR, else /etc/zorval
//   documents folder    the user's XDG documents folder
//   log folder          the user's XDG state folder + "/zorval/log"
//   config folder       the user's XDG config folder + "/zorval" (files of the
//                       user that are no settings to export, such as secrets)
//   HKEY_LOCAL_MACHINE  the ini file "registry.ini" in the Windows folder; a key
//                       path such as "Software\Halvex" is a section of it, a
//                       value is a key of that section.
#include <QString>

namespace platform {

QString ProgramFolder();
// The running executable's file name without folder and extension ("rv7").
QString ProgramName();
// Folder of the shared library (or program) that contains the given address.
QString ModuleFolder(const void *addressInModule);
QString WindowsFolder();
QString DocumentsFolder();
QString LogFolder();
QString ConfigFolder();

// Appends a file name to a folder with exactly one "/" between them.
QString PathJoin(const QString &folder, const QString &name);

// Paths in settings and stored files are written with "\" and often start
// with ".\":
// turn them into this system's paths (relative ones stay relative).
QString NativePath(const QString &windowsPath);

// HKEY_LOCAL_MACHINE as a system-wide ini file (see above).
QString RegistryFileName();
QString ReadRegistryString(const QString &keyPath, const QString &valueName);
bool WriteRegistryString(const QString &keyPath, const QString &valueName, const QString &value);

} // namespace platform
