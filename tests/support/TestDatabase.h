#pragma once
// A connection to the test PostgreSQL server that scripts/test starts (its
// address comes from ZORVAL_PG_HOST, ZORVAL_PG_PORT, ZORVAL_PG_USER and
// ZORVAL_PG_DB). Each instance works in a schema of its own, made on
// construction and dropped on destruction, so tests never see each other's
// tables. A missing server is a failure, never a skip: Ok() is false and
// Error() says why.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

class TestDatabase
{
public:
    // Opens the connection under connectionName (made unique if empty).
    explicit TestDatabase(const QString &connectionName = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool Ok() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }

    QString ConnectionName() const { return m_name; }
    QSqlDatabase Database() const;
    // The schema this instance works in; it heads the search path.
    QString Schema() const { return m_schema; }
    // A "tolv.ini" section naming this database: server, database, user
    // and this instance's schema, as a deployment's settings hold them.
    QString SettingsSection(const QString &section) const;

    // Runs one statement; false (and Error() set) when it fails.
    bool Exec(const QString &sql);
    // Runs a script of tests/support/sql by file name ("orderdb.sql"):
    // statements separated by ";", "--" comments. Stops at the first
    // failing statement.
    bool ExecScript(const QString &name);

    // The server's address, as the tests' settings files name it.
    static QString Host();
    static int Port();
    static QString User();
    static QString DatabaseName();

private:
    QString m_name;
    QString m_schema;
    QString m_error;
};

} // namespace testsupport
