/*
 * Fills the margin tables from three database tables while the object is being constructed, then
 * answers lookups from memory alone. The shared reader runs a query and passes each row to a
 * function that stores it; any failure becomes an exception that is caught and logged in loadData.
 */
#include "Source/WorkModes/TMarvoProductMaster.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/WorkModes/TDbRow.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>

#include <exception>
#include <functional>
#include <stdexcept>

// A failed load does not fail the construction: the object then exists with empty or partly filled
// tables.
TMarvoProductMaster::TMarvoProductMaster(const QString &databaseAlias) { loadData(databaseAlias); }

TProductRecord *TMarvoProductMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    return Tables.Lookup(symbol, account);
}

void TMarvoProductMaster::loadData(const QString &databaseAlias)
{
    const QSqlDatabase db = TDatabaseLink::Database(databaseAlias);
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Marvo margin tables not loaded: no connection to ") + databaseAlias, tolvLogError);
        return;
    }
    QSqlQuery q(db);
    // Rows are visited once, front to back, so the query need not keep those already read.
    q.setForwardOnly(true);
    // Each table row by row; the first failure ends the load.
    auto read = [&q](const QString &sql, const std::function<void(const QSqlRecord &)> &take) {
        // All three reads share this query object, so each must be finished before the next one
        // starts.
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        while (q.next())
            take(q.record());
        // next() returns false at the end of the rows and also on an error, so only the last error
        // tells a complete table from a broken one.
        if (q.lastError().isValid())
            throw std::runtime_error(q.lastError().text().toStdString());
    };
    // Rows stored before a failure stay, and the tables after it are not read. Margin rows carry
    // their own group texts, so storing them does not depend on the two group tables; Lookup
    // brings them together later.
    try {
        read(QStringLiteral("select  * from AcGrp_FIle "), [this](const QSqlRecord &row) {
            Tables.AddAccountGroup(TDbRow::Text(row, "Account_code"), TDbRow::Text(row, "Account_group"));
        });
        read(QStringLiteral("select  * from ProdGrp_File "), [this](const QSqlRecord &row) {
            Tables.AddProductGroup(TDbRow::Text(row, "Product_code"), TDbRow::Text(row, "Product_group"),
                                   TDbRow::Text(row, "Exchange"));
        });
        read(QStringLiteral("select * from MargPara_File "), [this](const QSqlRecord &row) {
            const QString priority = TDbRow::Text(row, "Priority");
            auto record = std::make_unique<TProductRecord>();
            record->PendingMargin = TDbRow::Number(row, "Pending_MR");
            // Margin takes the long rate; the short rate has its own field.
            record->Margin = TDbRow::Number(row, "Long_MR");
            record->ShortMargin = TDbRow::Number(row, "Short_MR");
            // The key has to be formed under the same priority that selects the table below, or
            // Lookup would search that table for a different text.
            const QString key =
                TMarvoMarginTables::KeyOf(priority, TDbRow::Text(row, "Account_code"), TDbRow::Text(row, "Account_group"),
                                          TDbRow::Text(row, "Product_code"), TDbRow::Text(row, "Product_group"));
            Tables.AddMarginParameters(priority, key, std::move(record));
        });
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Error while loading Marvo margin tables due to [") + QString::fromUtf8(e.what()) + u']',
                   tolvLogError);
    }
}
