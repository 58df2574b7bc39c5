/*
 * Loads margin groups and margin ratios by SQL and answers lookups from memory. A load first
 * settles which ratio table to read, then reads the groups, then the ratios; for a partial load
 * this order matters, because the group ids found by the first query widen the account filter of
 * the second. Ratios are kept in MarginRatios under composed text keys, and GetProductbySymbolAcct
 * builds the same keys to find them. A failed query or an unreadable row is logged, not thrown to
 * the caller.
 */
#include "Source/Core/Accounts/TMarginRatioMaster.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <stdexcept>

namespace {

// Stands for "all" in two key positions: as the account in "ACCT#***#X" and as the symbol in a
// group's default "MGRP#G#***".
const QString AllAccounts = QStringLiteral("***");
const QString MarginGroupType = QStringLiteral("MGRP");
const QString AccountType = QStringLiteral("ACCT");

// A field's value; a missing field fails the row.
QVariant Field(const QSqlRecord &row, const char *name)
{
    // Without this check a missing column would pass for a null one: QSqlRecord::value answers an
    // invalid QVariant for an index out of range, and the readers below take that as empty, 0 or
    // false.
    const int i = row.indexOf(QLatin1String(name));
    if (i < 0)
        throw std::runtime_error(std::string("Field '") + name + "' not found");
    return row.value(i);
}

// Trimming matters because these texts become parts of lookup keys: a padded "A1  " would give
// another key than "A1".
QString TextField(const QSqlRecord &row, const char *name)
{
    const QVariant v = Field(row, name);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Null reads as 0, as the database components read it; text that is no
// number, or no finite one, fails the row.
double NumberField(const QSqlRecord &row, const char *name)
{
    const QVariant v = Field(row, name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw std::runtime_error(std::string("'") + v.toString().toStdString() + "' is not a valid number in field " +
                                 name);
    return d;
}

// Null reads as 0, but blank text, a fraction such as "1.5" or a number beyond the int range
// throws and costs the whole row.
int IntegerField(const QSqlRecord &row, const char *name)
{
    const QVariant v = Field(row, name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(std::string("'") + v.toString().toStdString() + "' is not a valid integer in field " +
                                 name);
    return n;
}

// Case and outer blanks do not count, so " Y" is true; null and blank read as false. Other text,
// for instance "yes" or "2", throws instead of being taken for either value.
bool BooleanField(const QSqlRecord &row, const char *name)
{
    const QVariant v = Field(row, name);
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed().toLower();
    if (t == u"1" || t == u"true" || t == u"t" || t == u"y")
        return true;
    if (t == u"0" || t == u"false" || t == u"f" || t == u"n" || t.isEmpty())
        return false;
    throw std::runtime_error(std::string("'") + v.toString().toStdString() + "' is not a valid boolean in field " +
                             name);
}

} // namespace

TMarginRatioMaster::TMarginRatioMaster() = default;

QSqlDatabase TMarginRatioMaster::Database() const { return TDatabaseLink::Database(DatabaseAlias); }

// Order and duplicates are kept: "A1, ,A2,A1" gives A1, A2, A1.
QStringList TMarginRatioMaster::ListItems(const QString &list)
{
    QStringList items;
    for (const QString &part : list.split(u',')) {
        const QString item = part.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

bool TMarginRatioMaster::Run(QSqlQuery &query, const QString &sql, const QStringList &values)
{
    // Has to be set before exec. The loaders only step with next(), so rows already passed need
    // not be cached.
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        // Values fill the placeholders by position, so the list must hold one item per "?" in the
        // order of the statement.
        for (const QString &v : values)
            query.addBindValue(v);
        if (query.exec())
            return true;
    }
    tolvLogMsg(QStringLiteral("Error while loading margin ratios due to [") + query.lastError().text() + u']',
               tolvLogError);
    return false;
}

void TMarginRatioMaster::TableDetection()
{
    if (TableMode != -1)
        return;
    // Set ahead of the checks, so that each failed exit leaves 0 and later calls return at once.
    TableMode = 0;
    const QSqlDatabase db = Database();
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Error found in table detection: no connection to ") + DatabaseAlias, tolvLogError);
        return;
    }
    QString error;
    if (TSqlDialect::ForDatabase(db).ColumnExists(db, QStringLiteral("Margin"), QStringLiteral("Account"), &error))
        TableMode = 1;
    else if (!error.isEmpty())
        tolvLogMsg(QStringLiteral("Error found in table detection: ") + error, tolvLogError);
}

// A null accounts pointer means no account filter, while an empty list means no accounts. The ids
// found are appended to groupIds, which LoadDataBy then uses as ratio accounts.
void TMarginRatioMaster::LoadGroups(const QSqlDatabase &db, const QStringList *accounts, QStringList &groupIds)
{
    QString sql = QStringLiteral("SELECT * FROM AccountGroup WHERE GroupType = ?");
    // The group type belongs to the first "?" and must stay ahead of the accounts. For A1 and A2
    // the values are MGRP, A1, A2.
    QStringList values{MarginGroupType};
    if (accounts) {
        // No account can be in an empty list: nothing to ask.
        if (accounts->isEmpty())
            return;
        sql += QStringLiteral(" and Account in (") + TSqlDialect::Placeholders(accounts->size(), QLatin1String(", ")) + u')';
        values += *accounts;
    }
    QSqlQuery q(db);
    if (!Run(q, sql, values))
        return;
    while (q.next()) {
        // The try block sits inside the loop, so one bad row is logged and skipped while the
        // remaining rows still load.
        try {
            const QSqlRecord row = q.record();
            auto group = std::make_unique<TAccountGroup>();
            group->Account = TextField(row, "Account");
            group->GroupID = TextField(row, "GroupID");
            group->GroupType = TextField(row, "GroupType");
            groupIds << group->GroupID;
            // Copied out first: the arguments of one call are evaluated in no fixed order, so the
            // group could already be moved from when its Account is read.
            const QString account = group->Account;
            Replace(AccountGroups, account, std::move(group));
        } catch (const std::exception &e) {
            tolvLogMsg(QStringLiteral("Error while loading AccountGroup due to [") + QString::fromUtf8(e.what()) + u']',
                       tolvLogInfo);
        }
    }
}

// TableMode picks the table, so TableDetection must have run before. Symbols narrow the query only
// together with accounts; with a null accounts pointer they are ignored.
void TMarginRatioMaster::LoadRatios(const QSqlDatabase &db, const QStringList *accounts, const QStringList *symbols)
{
    QString sql = TableMode == 1 ? QStringLiteral("SELECT * FROM Margin") : QStringLiteral("SELECT * FROM AccountMargin");
    QStringList values;
    if (accounts) {
        // An empty list is not checked for here; LoadDataBy never passes one, since it adds "***"
        // itself.
        sql += QStringLiteral(" where Account in (") + TSqlDialect::Placeholders(accounts->size(), QLatin1String(", ")) + u')';
        values += *accounts;
        if (symbols) {
            sql += QStringLiteral(" and Symbol in (") + TSqlDialect::Placeholders(symbols->size(), QLatin1String(", ")) + u')';
            values += *symbols;
        }
    }
    QSqlQuery q(db);
    if (!Run(q, sql, values))
        return;
    while (q.next()) {
        try {
            const QSqlRecord row = q.record();
            auto record = std::make_unique<TProductRecord>();
            // A table without group types holds account ratios only.
            const int gt = row.indexOf(QLatin1String("GroupType"));
            const QString groupType = gt >= 0 && !row.isNull(gt) ? row.value(gt).toString().trimmed() : QString();
            // A null or blank type also counts as an account ratio: account A1 with symbol X and
            // no type gets the key "ACCT#A1#X".
            record->GroupType = groupType.isEmpty() ? AccountType : groupType;
            // In a row of type MGRP this column holds the group's id, not an account.
            record->Account = TextField(row, "Account");
            record->Symbol = TextField(row, "Symbol");
            record->ProdType = IntegerField(row, "ProdType");
            record->IsPercent = BooleanField(row, "isPercent");
            record->Margin = NumberField(row, "Margin");
            // Reached only when every field above converted, so a throwing row leaves no
            // half-filled record behind.
            record->Loaded = true;
            record->Valid = true;
            const QString key = record->GroupType + u'#' + record->Account + u'#' + record->Symbol;
            Replace(MarginRatios, key, std::move(record));
        } catch (const std::exception &e) {
            tolvLogMsg(QStringLiteral("Error while loading AccountMargin due to [") + QString::fromUtf8(e.what()) +
                           u']',
                       tolvLogInfo);
        }
    }
}

// Nothing is cleared before reading; the rows go through Replace into what earlier loads left.
void TMarginRatioMaster::LoadAllData()
{
    TableDetection();
    const QSqlDatabase db = Database();
    // Tested here as well, because TableDetection does not report a missing connection to its
    // caller and returns at once when it has run before.
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Error while loading margin ratios due to [no connection to ") + DatabaseAlias + u']',
                   tolvLogError);
        return;
    }
    QStringList groupIds;
    LoadGroups(db, nullptr, groupIds);
    LoadRatios(db, nullptr, nullptr);
}

void TMarginRatioMaster::LoadDataBy(const QString &accounts) { LoadDataBy(accounts, QString()); }

void TMarginRatioMaster::LoadDataBy(const QString &accounts, const QString &symbols)
{
    TableDetection();
    const QSqlDatabase db = Database();
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Error while loading margin ratios due to [no connection to ") + DatabaseAlias + u']',
                   tolvLogError);
        return;
    }
    const QStringList accountItems = ListItems(accounts);
    QStringList groupIds;
    LoadGroups(db, &accountItems, groupIds);

    // Group ratios are stored under the group's id and general ones under "***", so both join the
    // filter. With "A1,A2" and A1 in group G it becomes A1, A2, ***, G.
    QStringList ratioAccounts = accountItems;
    ratioAccounts << AllAccounts;
    for (const QString &id : groupIds)
        if (!id.trimmed().isEmpty())
            ratioAccounts << id.trimmed();
    if (symbols.isEmpty()) {
        LoadRatios(db, &ratioAccounts, nullptr);
    } else {
        QStringList symbolItems = ListItems(symbols);
        // Without this item a group's default ratio would be filtered out and the lookup could not
        // fall back to it.
        symbolItems << AllAccounts;
        LoadRatios(db, &ratioAccounts, &symbolItems);
    }
}

TProductRecord *TMarginRatioMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    if (MarginRatios.Count() == 0)
        return nullptr;
    if (TProductRecord *own = MarginRatios.GetItem(AccountType + u'#' + account + u'#' + symbol))
        return own;
    // An account without a group skips both group steps and goes straight on to the ratio for all
    // accounts.
    if (const TAccountGroup *group = AccountGroupOf(account)) {
        if (TProductRecord *r = MarginRatios.GetItem(MarginGroupType + u'#' + group->GroupID + u'#' + symbol))
            return r;
        if (TProductRecord *r = MarginRatios.GetItem(MarginGroupType + u'#' + group->GroupID + u'#' + AllAccounts))
            return r;
    }
    return MarginRatios.GetItem(AccountType + u'#' + AllAccounts + u'#' + symbol);
}
