#pragma once
// The two main-window keys that close positions act through the order entry
// control, which sits above the main window's own layer: the control
// installs itself here and the keys find it through GetInstance.
#include <QObject>

class TRv7ClosePositionKeys
{
public:
    virtual ~TRv7ClosePositionKeys() = default;

    // Closes the position of the order entry in focus.
    virtual void HandleCloseOnePosition(QObject *sender) = 0;
    // Closes every position of the account in focus.
    virtual void HandleClosePositionByAccount(QObject *sender) = 0;

    // nullptr until the order entry control is installed (borrowed).
    static TRv7ClosePositionKeys *GetInstance() { return Installed(); }
    // nullptr uninstalls; the installer keeps ownership and uninstalls
    // before it goes.
    static void SetInstance(TRv7ClosePositionKeys *keys) { Installed() = keys; }

private:
    static TRv7ClosePositionKeys *&Installed()
    {
        static TRv7ClosePositionKeys *installed = nullptr;
        return installed;
    }
};
