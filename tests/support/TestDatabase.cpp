#include "tests/support/TestDatabase.h"
#include "tests/support/SqlScript.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace testsupport {

namespace {
QString Env(const char *name, const QString &fallback = QString())
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

QAtomicInteger<int> g_serial;
} // namespace

QString TestDatabase::Host() { return Env("ZORVAL_PG_HOST"); }
int TestDatabase::Port() { return Env("ZORVAL_PG_PORT", "5432").toInt(); }
QString TestDatabase::User() { return Env("ZORVAL_PG_USER", "zorval"); }
QString TestDatabase::DatabaseName() { return Env("ZORVAL_PG_DB", "postgres"); }

QString TestDatabase::SettingsSection(const QString &section) const
{
    return QStringLiteral("[%1]\nDriver=PostgreSQL\nHost=%2\nPort=%3\nDSN_Source=%4\nDSN_user=%5\n"
                          "ConnectOptions=options='-csearch_path=%6'\n")
        .arg(section, Host())
        .arg(Port())
        .arg(DatabaseName(), User(), m_schema);
}

TestDatabase::TestDatabase(const QString &connectionName)
{
    const int serial = ++g_serial;
    m_name = connectionName.isEmpty() ? QStringLiteral("zorval_test_%1").arg(serial) : connectionName;
    m_schema = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(serial);
    if (Host().isEmpty()) {
        m_error = QStringLiteral("no test database server: ZORVAL_PG_HOST is not set (run the tests with scripts/test)");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_error = QStringLiteral("Qt's PostgreSQL driver (QPSQL) is not installed");
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(Host());
    db.setPort(Port());
    db.setUserName(User());
    db.setDatabaseName(DatabaseName());
    if (!db.open()) {
        m_error = QStringLiteral("cannot reach the test database server: ") + db.lastError().text();
        return;
    }
    if (!Exec(QStringLiteral("CREATE SCHEMA %1").arg(m_schema)))
        return;
    Exec(QStringLiteral("SET search_path TO %1, public").arg(m_schema));
}

TestDatabase::~TestDatabase()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase TestDatabase::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool TestDatabase::Exec(const QString &sql)
{
    QSqlQuery q(Database());
    if (q.exec(sql))
        return true;
    m_error = sql + QStringLiteral(": ") + q.lastError().text();
    return false;
}

bool TestDatabase::ExecScript(const QString &name)
{
    return RunSqlScript(Database(), name, &m_error);
}

} // namespace testsupport
