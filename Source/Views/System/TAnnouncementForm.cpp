/*
 * Shows the risk disclosure or the data disclaimer in a modal window and returns the answer; two
 * menu functions lead to the same static Show. An installed responder gets the page first, and the
 * user is asked only if it leaves the page unanswered.
 */
#include "Source/Views/System/TAnnouncementForm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"

#include <memory>

namespace {

// Holds the one responder of the process, returned by reference so that SetResponder can replace
// it in place.
TAnnouncementForm::Responder &Installed()
{
    static TAnnouncementForm::Responder responder;
    return responder;
}

} // namespace

TAnnouncementForm::TAnnouncementForm(QWidget *owner, bool atStartUp, bool isDisclaimer)
    : TFormChild(owner, false, new TRv7AnnouncementFrm(nullptr, atStartUp, isDisclaimer))
{
    // The page was made inside the base class call, so it is fetched back from the base here.
    m_page = qobject_cast<TRv7AnnouncementFrm *>(View());
}

TAnnouncementForm::~TAnnouncementForm() = default;

int TAnnouncementForm::Show(QWidget *owner, bool atStartUp, bool isDisclaimer, bool stayOnTop)
{
    auto form = std::make_unique<TAnnouncementForm>(owner, atStartUp, isDisclaimer);
    if (stayOnTop)
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (const Responder &responder = Installed()) {
        responder(*form->Page());
        // An answer of 0 means the responder only looked; the window is then shown to the user.
        if (form->Page()->Answer() != 0)
            return form->Page()->Answer();
    }
    return form->ShowDefault();
}

TAnnouncementForm::Responder TAnnouncementForm::SetResponder(Responder responder)
{
    // The old responder is handed back so that the caller can restore it later.
    Responder old = std::move(Installed());
    Installed() = std::move(responder);
    return old;
}

TAnnouncementFunc::TAnnouncementFunc() : m_name(Rv7ResourceLabel::RiskDisclosure.Fetch()) {}

QString TAnnouncementFunc::GetMenuCaption() const
{
    return Rv7ResourceLabel::RiskDisclosure.Fetch();
}

bool TAnnouncementFunc::GetIsVisible() const
{
    return TRv7ApplicationProfile::GetInstance()->ConnectionMode != TRv7ApplicationProfile::DBMode;
}

void TAnnouncementFunc::Execute(QObject *sender)
{
    TRv7FunctionBase::Execute(sender);
    TAnnouncementForm::Show(nullptr, false, false, false);
}

TDataDisclaimerFunc::TDataDisclaimerFunc() : m_name(Rv7ResourceLabel::DataRiskDisclosure.Fetch()) {}

QString TDataDisclaimerFunc::GetMenuCaption() const
{
    return Rv7ResourceLabel::DataRiskDisclosure.Fetch();
}

bool TDataDisclaimerFunc::GetIsVisible() const
{
    return !TRv7ApplicationProfile::GetInstance()
                ->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("DataDisclaimer"))
                .isEmpty();
}

void TDataDisclaimerFunc::Execute(QObject *sender)
{
    TRv7FunctionBase::Execute(sender);
    // The third argument selects the disclaimer; the answer is not used when opened from the menu.
    TAnnouncementForm::Show(nullptr, false, true, false);
}
