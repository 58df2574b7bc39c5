#pragma once
// The database module of DB-Mode: one open connection per alias, made on the
// first request from the configuration and kept until the module goes.
//
// An alias names a section of the main configuration file, through the
// module's alias list or else through the key of that alias in the
// configuration section "TOLV_DATAMAP". The section gives the data source,
// user and password (a "CIPHER" value or the "DSN_" keys, see
// tolvSecureServ/DatabaseSetting.h) and, for Qt SQL, how to reach it:
//   Driver          "ODBC" (the default: the data source is an ODBC data
//                   source name, e.g. one served by FreeTDS), "PostgreSQL"
//                   or "SQLite" (the data source is the database file)
//   Host, Port      the server (PostgreSQL; ODBC takes them from its DSN)
//   ConnectOptions  Qt's driver options (QSqlDatabase::setConnectOptions)
// Without a section the alias itself is opened as an ODBC data source. There
// is no built-in login: without a configured user the connection carries no
// user name, so the data source's own authentication applies.
//
// Main thread only.
#include "Source/Core/Database/TDatabaseLink.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class IniFile;
}

class TTolvDM : public TDatabaseLink
{
public:
    // Reads one configuration value (section, key).
    using TSettingReader = std::function<QString(const QString &section, const QString &key)>;

    // Created on the first call and never freed; it installs itself as the
    // core's database link when no other link is installed.
    static TTolvDM *GetInstance();

    // configFileName: the ini file holding the alias sections (empty: the main
    // configuration file, found when first needed). settings: where
    // "TOLV_DATAMAP" is read (empty: the user configuration).
    explicit TTolvDM(const QString &configFileName = QString(), TSettingReader settings = TSettingReader());
    // Closes and removes every connection of the module.
    ~TTolvDM() override;
    TTolvDM(const TTolvDM &) = delete;
    TTolvDM &operator=(const TTolvDM &) = delete;

    // Records alias (upper case) = section unless the alias has one already.
    void AddDataMap(const QString &alias, const QString &section);
    // The section recorded for the alias; empty when none.
    QString DataMapSection(const QString &alias) const;

    // The open connection of the alias, opened on the first request. A
    // connection that cannot be opened is logged ("Connect DB Error:" and the
    // driver's text), forgotten, so that the next request tries again, and
    // answered with an invalid QSqlDatabase.
    QSqlDatabase GetDatabase(const QString &alias) override;
    // The driver's text of the last connection that could not be opened;
    // empty once one opened.
    QString LastError() const { return m_lastError; }

private:
    const platform::IniFile &ConfigFile();

    QString m_configFileName;
    TSettingReader m_settings;
    std::unique_ptr<platform::IniFile> m_config;
    // Alias in upper case → Qt connection name.
    QHash<QString, QString> m_dataMap;
    // Alias in upper case → configuration section.
    QHash<QString, QString> m_aliasList;
    QString m_lastError;
};
