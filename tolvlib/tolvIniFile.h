#pragma once
// Finding and opening the main configuration file. A name is looked up in
// the current folder, then the folder of this library, then the Windows
// folder; when it is in none of them, a copy is downloaded over HTTP from an
// address built from the registry (see RegistryIni) and saved as
// "./tolvurl.ini". The file is opened whether or not it exists: an ini file
// over a missing file reads every key as its default.
#include "platform/IniFile.h"

#include <QString>
#include <memory>

// An empty name means the default name ("tolv.ini" unless changed).
std::unique_ptr<platform::IniFile> tolvIniFile(const QString &name = QString());
void tolvIniSetDefaultFileName(const QString &name);
// The path found by the last lookup with the default name; empty before it.
QString tolvIniFileName();

// The download of the configuration file. The address is
//   "http://" server "/" firm "/" role "/" custom "/" page
// from the values "iniServer", "iniFirm", "iniRole" and "iniCustom" under
// HKEY_LOCAL_MACHINE "Software\Halvex"; an empty part is left out together
// with its "/", an empty server is replaced by DefaultServer() and an empty
// page by "tolvini.htm".
class RegistryIni
{
public:
    QString Server;
    QString Firm;
    QString Role;
    QString Custom;
    QString Page;
    // Longest wait for the whole download; the main thread's event loop runs
    // meanwhile (user input excluded).
    int TimeoutMs = 15000;

    // Reads the registry values, downloads the file and returns the path of
    // "./tolvurl.ini", whether or not the download succeeded (on failure no
    // such file is left, so readers see defaults).
    QString GetINILocation();
    // The address from the values as they are now.
    QString DownloadAddress() const;
    // One HTTP GET of the address; a reply with a success status and a
    // non-empty body becomes the whole content of the file (replacing it in
    // one step). Any failure gives false and leaves no file of that name.
    // The object may be destroyed by a handler run during the wait: the
    // download then still completes and nothing of the object is touched.
    bool SaveDownloadFile(const QString &url, const QString &fileName);

    // The configuration host used when "iniServer" is empty: the registry
    // value "iniDefaultServer" under "Software\Halvex", else "localhost".
    static QString DefaultServer();
};
