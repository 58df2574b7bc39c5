/*
 * Answers a seed within the call itself: getNextSeedID looks in the Seeds cache and, on a miss or
 * a reload, goes through ReadSeed to the stored procedure and caches the answer. getSeedIDFromDB
 * raises on a database failure; ReadSeed stands in between and turns that into a logged -1.
 */
#include "Source/Core/Database/TdbSeedProcessor.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <stdexcept>

TdbSeedProcessor::TdbSeedProcessor(const QString &name) : TSeedProcessor(name), m_name(name) {}

qint32 TdbSeedProcessor::getNextSeedID(const QString &seedKey, bool reload)
{
    tolvLogMsg(QStringLiteral("INFO>Get next SeedID by SeedKey=") + seedKey, tolvLogInfo);
    if (!reload) {
        if (const TSeedAttr *held = Seeds.GetItem(seedKey))
            return held->SeedID;
        tolvLogMsg(QStringLiteral("INFO>Get next SeedID by Key=") + seedKey + QStringLiteral(" fail and try to reload."),
                   tolvLogInfo);
    }
    const qint32 seed = ReadSeed(seedKey);
    // A -1 is stored like any other seed, so later calls for the key get it from the cache and the
    // database is asked again only with reload.
    StoreSeed(seedKey, seed);
    return seed;
}

qint32 TdbSeedProcessor::ReadSeed(const QString &seedKey)
{
    try {
        return getSeedIDFromDB(seedKey);
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Get seedid form DB fail, seedidkey:") + seedKey + QStringLiteral(" [") +
                       QString::fromUtf8(e.what()) + u']',
                   tolvLogError);
        return -1;
    }
}

qint32 TdbSeedProcessor::getSeedIDFromDB(const QString &seedKey)
{
    tolvLogMsg(QStringLiteral("INFO>load SeedID from DB by SeedKey=") + seedKey, tolvLogInfo);
    if (seedKey.isEmpty())
        return -1;
    // Asked each time: the database module hands out the same connection
    // and may have one by now when it had none before.
    const QSqlDatabase db = TDatabaseLink::Database(m_name);
    if (!db.isValid() || !db.isOpen())
        throw std::runtime_error("no connection to database " + m_name.toStdString());
    const QString sql = TSqlDialect::ForDatabase(db).ProcedureCall(SeedProcedure, 1);
    // An SQLite connection ends here, as its dialect has no procedure call to give.
    if (sql.isEmpty())
        throw std::runtime_error("the database has no stored procedures");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    q.addBindValue(seedKey);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    qint32 seed = -1;
    bool any = false;
    // Every row is parsed and the last one wins: rows 7 and 8 give 8, while an unreadable row
    // raises even after a good one.
    while (q.next()) {
        const QSqlRecord row = q.record();
        const int i = row.indexOf(QLatin1String("SeedNext"));
        if (i < 0)
            throw std::runtime_error("Field 'SeedNext' not found");
        bool ok = false;
        // Read as text, so " 42 " gives 42, while a null becomes an empty text and is refused as
        // no integer.
        const qint32 value = row.value(i).toString().trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error("'" + row.value(i).toString().toStdString() + "' is not a valid integer");
        seed = value;
        any = true;
    }
    return any ? seed : -1;
}
