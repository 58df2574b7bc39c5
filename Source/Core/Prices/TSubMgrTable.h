#pragma once
// The process-wide table of the data-distribution lines' subscription
// managers, by feed key: the server instance's id + "_" + the socket's name
// (for the order data line: instance + "_" + "ORDDDS"). The main window
// registers each manager when it opens the line; the currency and
// market-status models, the order store and the work-mode models find the
// feed of an instance here. FeedKey is the one place that key is made.
//
// Managers are borrowed: a manager destroyed while registered reads as
// absent, and its key may then be registered again.
#include "tolvlib/TQuickHash.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TsubMgr;

class TSubMgrTable
{
public:
    // The process-wide table, made on first use; it lives until the program
    // ends.
    static TSubMgrTable *GetInstance();

    // The key of a socket's manager: instance id + "_" + socket name.
    static QString FeedKey(const QString &instanceId, const QString &socketName);
    // The key of an instance's order data line ("ORDDDS").
    static QString OrderDataKey(const QString &instanceId);

    TSubMgrTable();
    ~TSubMgrTable();
    TSubMgrTable(const TSubMgrTable &) = delete;
    TSubMgrTable &operator=(const TSubMgrTable &) = delete;

    // Adds the manager under the key unless a live manager is registered
    // there already (the first one stays); false when nothing was added.
    bool AddSubMgr(const QString &key, TsubMgr *manager);
    // The manager registered under the key; nullptr when none (or when it
    // has been destroyed).
    TsubMgr *Examine(const QString &key) const;

private:
    TQuickHash<QPointer<TsubMgr>> m_managers{true};
};
