#pragma once
// The update settings of the installation: the update server, the path of
// its description file and the file name of the updater program, read from
// the main configuration file ("tolv.ini") in the update section the login
// chose ("TOLV_UPDATE" when it chose none), each falling back to the section
// "TOLV_UPDATE"; and the folders the check works in. The local update folder
// is the parent of the program's folder plus "update/" (for a program in
// /opt/A/B/ it is /opt/A/update/).
//
// One per process, made on first use and kept. Main thread only.
#include <QString>

#include <memory>

namespace platform {
class IniFile;
}

class TUpdateInfo
{
public:
    static TUpdateInfo *GetInstance();
    ~TUpdateInfo();
    TUpdateInfo(const TUpdateInfo &) = delete;
    TUpdateInfo &operator=(const TUpdateInfo &) = delete;

    static constexpr const char *DefaultSection = "TOLV_UPDATE";

    // "UpdateServer", "index", "UpdateProgram"; empty when missing.
    QString getWebServer() const;
    QString getIndexFile() const;
    QString getUpdateProgram() const;
    // The section the updater is told about: the login's update section,
    // else "TOLV_UPDATE".
    QString UpdateSection() const;
    // The program's folder, with a trailing "/".
    QString getAppPath() const;
    // The folder above the program's folder, with a trailing "/".
    QString getAppParentPath() const;
    // getAppParentPath() + "update/".
    QString UpdateFolder() const;

    // 1 English, 2 traditional Chinese, 3 simplified Chinese: which release
    // note is read.
    int Language = 1;

    // Tests place the program's folder elsewhere (empty: the running
    // program's folder again).
    void SetAppPath(const QString &folder) { m_appPath = folder; }

private:
    TUpdateInfo();
    QString Value(const char *key) const;

    std::unique_ptr<platform::IniFile> m_config;
    QString m_appPath;
};
