#pragma once
// Answers the start-up disclosures (risk disclosure, data disclaimer) of a
// main window made in-process, through their buttons, without showing a
// window: Agree unless told otherwise, ticking "Not display again" when
// asked. Notes the title of each page shown, in order.
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"

#include <QCheckBox>
#include <QStringList>

namespace apptest {

class DisclosureAnswer
{
public:
    DisclosureAnswer()
    {
        m_saved = TAnnouncementForm::SetResponder([this](TRv7AnnouncementFrm &page) {
            Shown << page.GetTitleCaption();
            Addresses << page.Address();
            if (Tick)
                page.cbDisplay->setChecked(true);
            if (Agree)
                page.btnAgreeClick();
            else
                page.btnDisagreeClick();
        });
    }
    ~DisclosureAnswer() { TAnnouncementForm::SetResponder(std::move(m_saved)); }
    DisclosureAnswer(const DisclosureAnswer &) = delete;
    DisclosureAnswer &operator=(const DisclosureAnswer &) = delete;

    bool Agree = true;
    bool Tick = false;
    QStringList Shown;
    QStringList Addresses;

private:
    TAnnouncementForm::Responder m_saved;
};

} // namespace apptest
