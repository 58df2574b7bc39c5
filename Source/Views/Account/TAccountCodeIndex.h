#pragma once
// The normal (type 0) accounts of the installed account model in code
// order, for the account edit's search drop-down: the model's table is in
// arrival order, so a prefix's accounts are not together there. Built on
// the first search, kept current from the model's new-account channel, and
// built again when the installed model changes or its table grew without
// saying so. A found code is checked against the model before it is
// offered. Main thread only.
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class TAccount;
class TAccountModel;

class TAccountCodeIndex
{
public:
    // guard: the owner, so that the model never calls into a gone index.
    explicit TAccountCodeIndex(const QObject *guard);
    ~TAccountCodeIndex();
    TAccountCodeIndex(const TAccountCodeIndex &) = delete;
    TAccountCodeIndex &operator=(const TAccountCodeIndex &) = delete;

    // Up to `limit` codes beginning with `prefix`, in code order.
    QStringList Matches(const QString &prefix, int limit);
    int Count() const { return int(m_codes.size()); }

private:
    void Sync();
    void Rebuild(TAccountModel *model);
    void Detach();
    void Added(TAccount *account);

    const QObject *m_guard;
    TAccountModel *m_model = nullptr;
    int m_seen = -1;
    std::vector<QString> m_codes;
};
