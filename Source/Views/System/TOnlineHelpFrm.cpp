/*
 * Loads the page of the "OnlineHelp_URL" setting into the inherited browser frame, at the opening
 * size the contact window uses.
 */
#include "Source/Views/System/TOnlineHelpFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Account/TBrowserFrame.h"
#include "Source/Views/System/TContactUsFrm.h"

TOnlineHelpFrm::TOnlineHelpFrm(QWidget *owner) : TWebPageFrm(owner)
{
    setObjectName(QStringLiteral("OnlineHelpFrm"));
}

QString TOnlineHelpFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::OnlineHelp.Fetch();
}

QRect TOnlineHelpFrm::GetDefaultSize() const
{
    // Follows the contact window's two size settings, so changing those resizes both windows.
    return TContactUsFrm::AboutFormSize();
}

bool TOnlineHelpFrm::GetIsVisible() const
{
    return TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode
        && !AppValue(QStringLiteral("OnlineHelp_URL")).isEmpty();
}

TFrameRv7Base *TOnlineHelpFrm::Clone()
{
    return LiveClone<TOnlineHelpFrm>();
}

void TOnlineHelpFrm::CustomAction(bool)
{
    // Without a browser frame the action does nothing.
    if (TBrowserFrame *browser = BrowserFrame())
        browser->LoadURL(AppValue(QStringLiteral("OnlineHelp_URL")));
}
