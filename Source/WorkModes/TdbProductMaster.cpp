/*
 * Fills product records with type and margin from the database and relies on the base master to
 * hold them. A lookup takes the record from the base and, while it is not marked Loaded, runs a
 * load method that gets the connection, settles the table layout and reads the rows. Only a
 * successful read marks the record Loaded and raises OnProductUpdate. Loaded means the database
 * has answered, Found that a row existed; an account lookup without Found falls back to the
 * symbol's record.
 */
#include "Source/WorkModes/TdbProductMaster.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/WorkModes/TDbRow.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <exception>
#include <optional>

namespace {

// Holds a row apart from the record, so that the record is touched only after the whole result has
// been read.
struct MarginRow {
    int ProdType = 0;
    bool IsPercent = false;
    double Margin = 0;
};

MarginRow ReadRow(const QSqlRecord &row)
{
    MarginRow r;
    r.ProdType = TDbRow::Integer(row, "prodtype");
    r.IsPercent = TDbRow::Boolean(row, "isPercent");
    r.Margin = TDbRow::Number(row, "margin");
    return r;
}

void Apply(TProductRecord &record, const MarginRow &row)
{
    record.ProdType = row.ProdType;
    record.IsPercent = row.IsPercent;
    record.Margin = row.Margin;
    // In this code Found is set only here, so a successful read without rows leaves it as it was.
    record.Found = true;
    record.Valid = true;
}

void LogFailure(const QString &what, const QString &text)
{
    tolvLogMsg(QStringLiteral("Error while loading %1 due to [%2]").arg(what, text), tolvLogError);
}

// Runs the statement with the named values bound; the rows read whole, or
// nothing (logged) when the statement or a row fails, so that a record is
// never half filled.
std::optional<std::vector<MarginRow>> ReadRows(const QSqlDatabase &db, const QString &sql,
                                               const std::vector<std::pair<QString, QString>> &values,
                                               const QString &what)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        LogFailure(what, q.lastError().text());
        return std::nullopt;
    }
    // The name "symbol" becomes the placeholder ":symbol". Binding keeps a quote inside a symbol
    // or account from changing the statement.
    for (const auto &[name, value] : values)
        q.bindValue(u':' + name, value);
    if (!q.exec()) {
        LogFailure(what, q.lastError().text());
        return std::nullopt;
    }
    std::vector<MarginRow> rows;
    try {
        while (q.next())
            rows.push_back(ReadRow(q.record()));
    } catch (const std::exception &e) {
        LogFailure(what, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    // next() returns false at the end of the rows and also on a failed fetch; only lastError tells
    // the two apart.
    if (q.lastError().isValid()) {
        LogFailure(what, q.lastError().text());
        return std::nullopt;
    }
    // An empty vector is a successful read without rows, unlike nullopt, which reports failure.
    return rows;
}

} // namespace

TdbProductMaster::TdbProductMaster() = default;

QSqlDatabase TdbProductMaster::Connection()
{
    QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (db.isValid() && db.isOpen())
        return db;
    // The flag limits the message to one per object, since each lookup of an unloaded record comes
    // through here.
    if (!m_missingLogged) {
        m_missingLogged = true;
        tolvLogMsg(QStringLiteral("Product master: no connection to ") + DatabaseAlias +
                       QStringLiteral("; products stay without margins"),
                   tolvLogError);
    }
    return QSqlDatabase();
}

void TdbProductMaster::TableDetection()
{
    if (TableMode != -1)
        return;
    // Set before the checks, so that every failing path below leaves 0 and detection does not run
    // again.
    TableMode = 0;
    const QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Error found in table detection: no connection to ") + DatabaseAlias, tolvLogError);
        return;
    }
    QString error;
    // A false answer with an empty error text means the column is absent, which is a normal layout
    // and is not logged.
    if (TSqlDialect::ForDatabase(db).ColumnExists(db, QStringLiteral("Margin"), QStringLiteral("Account"), &error))
        TableMode = 1;
    else if (!error.isEmpty())
        tolvLogMsg(QStringLiteral("Error found in table detection: ") + error, tolvLogError);
}

bool TdbProductMaster::LoadProductFromDB(TProductRecord &record)
{
    const QSqlDatabase db = Connection();
    if (!db.isValid())
        return false;
    TableDetection();
    // In mode 1 the statement is replaced on each load, so a SymbolQuery set from outside counts
    // only in mode 0.
    if (TableMode == 1)
        SymbolQuery = QStringLiteral("select * from margin where symbol = :symbol and account = '***'");
    const auto rows = ReadRows(db, SymbolQuery, {{QStringLiteral("symbol"), record.Symbol}}, QStringLiteral("margin"));
    if (!rows)
        return false;
    // With several rows the last one wins.
    for (const MarginRow &row : *rows)
        Apply(record, row);
    // No rows also counts as success: the caller marks the record Loaded and does not query that
    // symbol again.
    return true;
}

bool TdbProductMaster::LoadProductAcctFromDB(TProductRecord &record)
{
    const QSqlDatabase db = Connection();
    if (!db.isValid())
        return false;
    TableDetection();
    if (TableMode == 1)
        AccountQuery = QStringLiteral("select * from margin where symbol =:symbol and account=:account");
    const auto rows = ReadRows(db, AccountQuery,
                               {{QStringLiteral("symbol"), record.Symbol}, {QStringLiteral("account"), record.Account}},
                               QStringLiteral("accountMargin"));
    if (!rows)
        return false;
    // Here the first row is used, whereas the symbol lookup lets the last one win.
    if (!rows->empty())
        Apply(record, rows->front());
    return true;
}

TProductRecord *TdbProductMaster::GetProductBySymbol(const QString &symbol)
{
    TProductRecord *record = TProductMaster::GetProductBySymbol(symbol);
    if (!record->Loaded && LoadProductFromDB(*record)) {
        // Loaded is set before the event, so a listener that looks up the same symbol gets the
        // record without a second query.
        record->Loaded = true;
        OnProductUpdate(record);
    }
    return record;
}

TProductRecord *TdbProductMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    TProductRecord *record = TProductMaster::GetProductbySymbolAcct(symbol, account);
    if (!record->Loaded && LoadProductAcctFromDB(*record)) {
        record->Loaded = true;
        OnProductUpdate(record);
    }
    // A pair without a row ends up Loaded but not Found: later lookups skip the pair's query and
    // go straight to the symbol's record. A failed read comes here too, but its query is repeated
    // next time.
    if (!record->Found)
        return GetProductBySymbol(symbol);
    return record;
}
