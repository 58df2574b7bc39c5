#pragma once
// What the main window asks of the order entry control, which installs
// itself here when it is made (the main window sits above it and cannot
// reach it otherwise): a saved desktop's "Account Status" item goes to it.
//
// Main thread only.
#include <QByteArray>

class QObject;

class TRv7OrderEntryHooks
{
public:
    virtual ~TRv7OrderEntryHooks() = default;
    // Shows the account status panel with the saved layout data.
    virtual void DisplayAccountStatus(QObject *sender, const QByteArray &layoutData, bool restoring) = 0;

    // The installed control; nullptr before it exists.
    static TRv7OrderEntryHooks *Installed();
    static void Install(TRv7OrderEntryHooks *hooks);
};
