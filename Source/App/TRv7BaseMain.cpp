#include "Source/App/TRv7BaseMain.h"

#include "Source/App/TShortcutAction.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/JoyStick.h"

TRv7BaseMain::TRv7BaseMain(QWidget *parent)
    : QMainWindow(parent)
    , StartTime(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("Rv7BaseMain"));
    setWindowTitle(QStringLiteral("BaseMain"));
    CreateDesktop();
    // The registry opens views through this window.
    TRv7MainControl::GetInstance()->OnExecuteFunction.Set(this, &TRv7BaseMain::HandleFunctionExecute);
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
