/*
 * Answers a query for users' accounts from the customer table and puts the result into the account
 * model. Load cleans the user list, runs one statement for all users and, row by row, adds a
 * missing account, marks it as this login's own and fires an event for it. The closing event comes
 * only after the rows have been read to the end; an empty user list or a database failure returns
 * before it.
 */
#include "Source/WorkModes/TDBUserAccounts.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <utility>

namespace {

void DBUserAccountsLogFailure(const QString &text)
{
    tolvLogMsg(QStringLiteral("Account model: cannot read the users' accounts: ") + text, tolvLogError);
}

} // namespace

TDBUserAccounts::TDBUserAccounts(QString databaseAlias) : m_alias(std::move(databaseAlias)) {}

int TDBUserAccounts::Load(TAEAccountModel &model, const QStringList &users) const
{
    QStringList wanted;
    // Users are trimmed and taken once: "u1", " u1 " and a blank entry give one placeholder and
    // one bound value.
    for (const QString &user : users)
        if (!user.trimmed().isEmpty() && !wanted.contains(user.trimmed()))
            wanted << user.trimmed();
    if (wanted.isEmpty())
        return 0;
    const QSqlDatabase db = TDatabaseLink::Database(m_alias);
    if (!db.isValid() || !db.isOpen()) {
        DBUserAccountsLogFailure(QStringLiteral("no connection to ") + m_alias);
        return -1;
    }
    QStringList marks;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select Account, user_no from Customer_file where user_no in (%1) order by Account")
                       .arg(marks.join(QStringLiteral(", "))))) {
        DBUserAccountsLogFailure(q.lastError().text());
        return -1;
    }
    for (const QString &user : std::as_const(wanted))
        q.addBindValue(user);
    if (!q.exec()) {
        DBUserAccountsLogFailure(q.lastError().text());
        return -1;
    }
    int rows = 0;
    QString last;
    while (q.next()) {
        ++rows;
        // Fixed-width columns pad their texts with blanks.
        const QString acctId = q.value(0).toString().trimmed();
        const QString user = q.value(1).toString().trimmed();
        if (acctId.isEmpty())
            continue;
        // An account the model already holds keeps its user; it is only marked and announced.
        if (!model.GetAccountInfo(acctId)) {
            auto account = std::make_unique<TAccount>();
            account->AcctId = acctId;
            account->UserId = user;
            model.AddNewAccount(std::move(account));
        }
        // Looked up again by id, since a new account has been moved into the model.
        if (TAccount *account = model.GetAccountInfo(acctId)) {
            account->SetOwnAccount(true);
            model.FireChannelizedEvent(QStringLiteral("CID_ACCTQUERYADD"), account);
        }
        last = acctId;
    }
    // Accounts entered before a failed fetch stay in the model, though the result is -1.
    if (q.lastError().isValid()) {
        DBUserAccountsLogFailure(q.lastError().text());
        return -1;
    }
    model.FireChannelizedEvent(QStringLiteral("CID_CUSTOMQUERYEND"), model.GetAccountInfo(last));
    return rows;
}
