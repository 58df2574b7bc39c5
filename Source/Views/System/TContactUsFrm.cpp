/*
 * Loads the page of the "ContactUS_URL" setting into the inherited browser frame and sizes the
 * window from two further settings.
 */
#include "Source/Views/System/TContactUsFrm.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Account/TBrowserFrame.h"

TContactUsFrm::TContactUsFrm(QWidget *owner) : TWebPageFrm(owner)
{
    setObjectName(QStringLiteral("ContactUsFrm"));
}

QString TContactUsFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::ContactUs.Fetch();
}

bool TContactUsFrm::GetIsVisible() const
{
    return !AppValue(QStringLiteral("ContactUS_URL")).isEmpty();
}

TFrameRv7Base *TContactUsFrm::Clone()
{
    return LiveClone<TContactUsFrm>();
}

void TContactUsFrm::CustomAction(bool)
{
    // Read now: a changed address shows at the next opening.
    if (TBrowserFrame *browser = BrowserFrame())
        browser->LoadURL(AppValue(QStringLiteral("ContactUS_URL")));
}

QRect TContactUsFrm::AboutFormSize()
{
    // Each side falls back on its own: "900" with an empty height gives 900 x 600. Zero parses as
    // a number and is taken as it is.
    bool ok = false;
    int width = AppValue(QStringLiteral("aboutFormWidth")).toInt(&ok);
    if (!ok)
        width = 800;
    int height = AppValue(QStringLiteral("aboutFormHeight")).toInt(&ok);
    if (!ok)
        height = 600;
    return QRect(0, 0, width, height);
}
