/*
 * Turns a database alias into an open Qt SQL connection and keeps it for later requests. A request
 * first looks for a connection already opened under the upper-cased alias. Failing that, it finds
 * the alias's configuration section, takes data source, login and driver settings from it, and
 * opens a new named connection. Only successful opens are remembered, so a failed alias goes
 * through the whole path again next time. Qt holds the connections in its own registry; the module
 * stores just their names and removes them when destroyed.
 */
#include "Source/Orders/TTolvDM.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/IniFile.h"
#include "tolvSecureServ/DatabaseSetting.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>

namespace {

const QString kDataMapSection = QStringLiteral("TOLV_DATAMAP");

QString QtDriverName(const QString &setting)
{
    const QString s = setting.trimmed();
    if (s.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("QPSQL");
    if (s.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("QSQLITE");
    // An empty or unknown setting also ends here, so an alias without a section is opened through
    // ODBC.
    return QStringLiteral("QODBC");
}

} // namespace

TTolvDM *TTolvDM::GetInstance()
{
    // Never freed: connections are used until the very end of the program.
    static TTolvDM *instance = [] {
        auto *dm = new TTolvDM;
        // A link installed earlier stays in place; the module then serves only callers that reach
        // it through this method.
        if (!TDatabaseLink::GetInstance())
            TDatabaseLink::SetInstance(dm);
        return dm;
    }();
    return instance;
}

TTolvDM::TTolvDM(const QString &configFileName, TSettingReader settings)
    : m_configFileName(configFileName)
    , m_settings(std::move(settings))
{
    // An empty std::function throws when called, so GetDatabase relies on a reader always being
    // set here.
    if (!m_settings)
        m_settings = [](const QString &section, const QString &key) {
            return TUserConfigMgr::GetInstance()->GetStrValue(section, key);
        };
}

TTolvDM::~TTolvDM()
{
    // Another link may have been installed instead, and that one must stay.
    if (TDatabaseLink::GetInstance() == this)
        TDatabaseLink::SetInstance(nullptr);
    for (const QString &name : std::as_const(m_dataMap)) {
        {
            // The inner block ends the handle's life before removeDatabase, because Qt warns and
            // leaves queries unusable if a connection is removed while a handle still refers to
            // it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

const platform::IniFile &TTolvDM::ConfigFile()
{
    if (!m_config)
        m_config = m_configFileName.isEmpty() ? tolvIniFile() : std::make_unique<platform::IniFile>(m_configFileName);
    return *m_config;
}

void TTolvDM::AddDataMap(const QString &alias, const QString &section)
{
    const QString key = alias.toUpper();
    // The first section recorded for an alias wins; an empty one counts as not recorded and can be
    // replaced.
    if (!m_aliasList.value(key).isEmpty())
        return;
    m_aliasList.insert(key, section);
}

QString TTolvDM::DataMapSection(const QString &alias) const
{
    return m_aliasList.value(alias.toUpper());
}

QSqlDatabase TTolvDM::GetDatabase(const QString &requested)
{
    const QString key = requested.toUpper();
    // The false argument stops Qt from reopening the connection, so one that has closed since is
    // returned closed.
    if (const auto it = m_dataMap.constFind(key); it != m_dataMap.constEnd())
        return QSqlDatabase::database(it.value(), false);

    QString alias = requested;
    QString user;
    QString password;
    // The module's own alias list takes precedence over the configured mapping.
    QString section = m_aliasList.value(key);
    if (section.isEmpty())
        section = m_settings(kDataMapSection, key);

    QString driver, host, port, options;
    if (!section.isEmpty()) {
        const platform::IniFile &ini = ConfigFile();
        QString source, dsnUser, dsnPassword;
        if (GetDatabaseSetting(ini, source, dsnUser, dsnPassword, section)) {
            alias = source;
            user = dsnUser;
            password = dsnPassword;
            // Recording the source name lets a later request for it find the same section. It
            // still gets its own connection, since m_dataMap is keyed by the name requested.
            AddDataMap(source, section);
        } else if (const QString dsn = ini.ReadString(section, QStringLiteral("DSN_Source")); !dsn.isEmpty()) {
            alias = dsn;
            AddDataMap(dsn, section);
            user = ini.ReadString(section, QStringLiteral("DSN_user"));
            password = ini.ReadString(section, QStringLiteral("DSN_password"));
        }
        driver = ini.ReadString(section, QStringLiteral("Driver"));
        host = ini.ReadString(section, QStringLiteral("Host"));
        port = ini.ReadString(section, QStringLiteral("Port"));
        options = ini.ReadString(section, QStringLiteral("ConnectOptions"));
    }
    // No built-in login: without a configured user the data source's own
    // authentication (a trusted connection, the DSN's account) applies.
    if (user.isEmpty()) {
        password.clear();
        tolvLogMsg(QStringLiteral("Database alias %1: no user configured; the data source's own login is used")
                       .arg(alias),
                   tolvLogInfo);
    }

    // The connection is named after its data source, as the readers expect;
    // a name another connection of the process already holds gets a number.
    QString name = alias + QStringLiteral("DB");
    // If alias "A" leads to source "X", its connection is "XDB"; a later request for "X" itself
    // finds that name taken and opens "XDB2".
    for (int n = 2; QSqlDatabase::contains(name); ++n)
        name = alias + QStringLiteral("DB") + QString::number(n);

    QString error;
    {
        // The handle lives only in this block, so on failure it is gone before removeDatabase
        // below; the error text is copied out first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QtDriverName(driver), name);
        if (!db.isValid()) {
            error = db.lastError().text();
        } else {
            db.setDatabaseName(alias);
            if (!user.isEmpty()) {
                db.setUserName(user);
                db.setPassword(password);
            }
            if (!host.isEmpty())
                db.setHostName(host);
            if (!port.isEmpty())
                db.setPort(port.toInt());
            if (!options.isEmpty())
                db.setConnectOptions(options);
            if (db.open()) {
                m_dataMap.insert(key, name);
                m_lastError.clear();
                return db;
            }
            error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    tolvLogMsg(QStringLiteral("Connect DB Error:") + error, tolvLogError);
    m_lastError = error;
    return QSqlDatabase();
}
