#pragma once
// The accounts of users as the broker database lists them, for DB-Mode: its
// account model has no trading server to ask for a user's accounts, so the
// query that AE-Mode sends to the trading server is answered from the
// customer table ("Customer_file": one row per account with its owning
// user, "Account" and "user_no").
//
// Main thread only.
#include <QString>
#include <QStringList>

class TAEAccountModel;

class TDBUserAccounts
{
public:
    explicit TDBUserAccounts(QString databaseAlias);

    // Reads the accounts of the users and enters each one the model does
    // not hold yet, as a normal account of its user and one of this login's
    // own; then announces the end of the query as the trading server's
    // reply would. The count of rows read, or -1 when the database did not
    // answer (logged).
    int Load(TAEAccountModel &model, const QStringList &users) const;

    const QString &DatabaseAlias() const { return m_alias; }

private:
    QString m_alias;
};
