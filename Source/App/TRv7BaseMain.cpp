#include "Source/App/TRv7BaseMain.h"

#include "Source/App/TShortcutAction.h"
#include "platform/JoyStick.h"

TRv7BaseMain::TRv7BaseMain(QWidget *parent)
    : QMainWindow(parent)
    , StartTime(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("Rv7BaseMain"));
    setWindowTitle(QStringLiteral("BaseMain"));
    CreateDesktop();
    CreateShortcutMachinery();
    StartShortcutMachinery();
}

TRv7BaseMain::~TRv7BaseMain()
{
    StopShortcutMachinery();
    ReleaseDesktop();
}

void TRv7BaseMain::HandleManualLockUI(QObject *)
{
}
