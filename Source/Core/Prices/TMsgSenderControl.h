#pragma once
// The process-wide table of the order-data server lines' subscription
// managers, by line name ("ORDDDS" + "_" + the server instance's name). The
// main window registers each manager when it opens the line; the currency
// and market-status models find the line of the login's instance here.
//
// Managers are borrowed: a manager destroyed while registered reads as
// absent, and its name may then be registered again.
#include "tolvlib/TQuickHash.h"

#include <QPointer>
#include <QString>

class TsubMgr;

class TMsgSenderControl
{
public:
    // Created on first use with an empty table; lives until the program ends.
    static TMsgSenderControl *GetInstance();

    TMsgSenderControl();
    ~TMsgSenderControl();
    TMsgSenderControl(const TMsgSenderControl &) = delete;
    TMsgSenderControl &operator=(const TMsgSenderControl &) = delete;

    // Adds the manager under the name unless a live manager is registered
    // there already (the first one stays); false when nothing was added.
    bool AddSubMgr(const QString &name, TsubMgr *manager);
    // The manager registered under the name; nullptr when none (or when it
    // has been destroyed).
    TsubMgr *Examine(const QString &name) const;

private:
    TQuickHash<QPointer<TsubMgr>> m_managers{true};
};
