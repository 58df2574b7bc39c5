// The main form base's desktop: the docking desktop or, with docking off, a
// multiple-document area.
#include "Source/App/TRv7BaseMain.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"

#include <QMdiArea>

namespace {

const QString kPreference = QStringLiteral("Preference");

bool Preference(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(kPreference, QLatin1String(key));
}

} // namespace

void TRv7BaseMain::CreateDesktop()
{
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    const bool docking = Preference("DockMode");
    desktop->SetDockingMode(docking);
    desktop->SetLockDocking(Preference("LockDocking"));
    desktop->SetMainFormShown(false);
    if (docking) {
        m_desktop = new TRv7DockDesktop(this);
    } else {
        m_mdiArea = new QMdiArea(this);
        m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
        setCentralWidget(m_mdiArea);
        desktop->SetMainForm(this);
    }
    // The registry's next and previous keys read where the hosted views sit.
    TRv7MainControl::GetInstance()->SetFrameGeometry(TFormChild::FrameGeometry());
}

void TRv7BaseMain::ReleaseDesktop()
{
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    if (m_desktop && desktop->DockHost() == m_desktop)
        desktop->SetDockHost(nullptr);
    if (desktop->MainForm() == this) {
        desktop->SetMainForm(nullptr);
        desktop->SetMainFormShown(false);
    }
}

void TRv7BaseMain::ReleaseHostedWindows()
{
    m_placeholders.clear();
    // A view may close other windows as it goes: ask for the list again
    // after each one. Each window leaves the list when it is freed; the bound
    // only guards against one that would not.
    const QList<TFormChild *> open = TFormChild::ScreenOrder();
    for (qsizetype left = open.size(); left > 0; --left) {
        const QList<TFormChild *> now = TFormChild::ScreenOrder();
        if (now.isEmpty())
            break;
        delete now.first();
    }
}

void TRv7BaseMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Multiple-document children made from now on are centred on it.
    TRv7Desktop::GetInstance()->SetMainFormShown(true);
}

void TRv7BaseMain::ModeSwitch()
{
    const bool docking = Preference("DockMode");
    TRv7Desktop::GetInstance()->SetLockDocking(Preference("LockDocking"));
    if (docking)
        DoDocking();
    else
        DoFloating();
}

void TRv7BaseMain::DoDocking()
{
    // A desktop made without docking has no dock areas to go back to.
    if (m_desktop)
        m_desktop->DoDocking();
}

void TRv7BaseMain::DoFloating()
{
    if (m_desktop)
        m_desktop->DoFloating();
}

void TRv7BaseMain::updateColor()
{
    if (m_desktop) {
        m_desktop->updateColor();
        return;
    }
    // Without a desktop only the background follows the scheme.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    const platform::TColor back = config->GetColorValue(scheme, QStringLiteral("BackColor"));
    if (m_mdiArea)
        m_mdiArea->setBackground(platform::ToQColor(back));
    update();
}

void TRv7BaseMain::updateFont()
{
    if (m_desktop)
        m_desktop->updateFont();
}
