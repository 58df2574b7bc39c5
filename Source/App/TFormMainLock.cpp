// The main window's screen lock: made once the start-up is accepted, its idle
// check started with the desktop, and told of changed lock settings by the
// preference dialog through the desktop's hook.
#include "Source/App/TFormMain.h"

#include "Source/App/TRv7UILock.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TRv7Desktop.h"

void TFormMain::CreateUILock()
{
    TRv7UILock::Host host;
    host.ToggleMainMenu = [this](bool enabled) { ToggleMainMenu(enabled); };
    host.LoadDefaultLayout = [this] { LoadDefaultLayout(); };
    host.LoadClientDefaultLayout = [this] { LoadClientDefaultLayout(); };
    // Logout in the unlock dialog ends the program as File > Exit does.
    host.CloseAsExit = [this] { ActionExitExecute(); };
    m_lock = std::make_unique<TRv7UILock>(*this, std::move(host));
    m_lock->WatchSession(TRv7BaseSessionModel::GetInstance());
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook([this] { ProcessAutoLockNotifyEvent(); });
}

void TFormMain::ReleaseUILock()
{
    if (!m_lock)
        return;
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook({});
    m_lock.reset();
}

void TFormMain::HandleManualLockUI(QObject *sender)
{
    if (m_lock)
        m_lock->HandleManualLockUI(sender);
}

void TFormMain::ProcessAutoLockNotifyEvent()
{
    if (m_lock)
        m_lock->ProcessAutoLockNotifyEvent();
}
