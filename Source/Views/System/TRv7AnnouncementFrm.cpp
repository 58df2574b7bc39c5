/*
 * Shows one of two settings-chosen pages and records the user's answer to it. The isDisclaimer
 * flag picks the caption, the address and the settings key together, so the two pages keep
 * separate flags. Both buttons end in Finish, which keeps the answer and closes the enclosing
 * modal window with it.
 */
#include "Source/Views/System/TRv7AnnouncementFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/TFormChild.h"
#include "Source/Core/Accounts/TVedizErezozi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPreference = QStringLiteral("Preference");

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7AnnouncementFrm", text);
}
constexpr std::uint16_t kEscape = 27;

} // namespace

TRv7AnnouncementFrm::TRv7AnnouncementFrm(QWidget *owner, bool atStartUp, bool isDisclaimer)
    : TFrameRv7Base(owner), m_isDisclaimer(isDisclaimer)
{
    setObjectName(QStringLiteral("Rv7AnnouncementFrm"));
    resize(820, 600);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    WebBrowser1 = new TEmbeddedWB(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    column->addWidget(WebBrowser1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(8, 7, 30, 9);
    bar->setSpacing(30);
    cbDisplay = new QCheckBox(Tr("Not display again"), Panel1);
    cbDisplay->setObjectName(QStringLiteral("cbDisplay"));
    btnAgree = new QPushButton(Tr("Agree"), Panel1);
    btnAgree->setObjectName(QStringLiteral("btnAgree"));
    btnAgree->setFixedSize(58, 25);
    btnDisagree = new QPushButton(Tr("Disagree"), Panel1);
    btnDisagree->setObjectName(QStringLiteral("btnDisagree"));
    btnDisagree->setFixedSize(62, 25);
    bar->addWidget(cbDisplay);
    bar->addStretch(1);
    bar->addWidget(btnAgree);
    bar->addWidget(btnDisagree);
    column->addWidget(Panel1);
    connect(btnAgree, &QPushButton::clicked, this, [this] { btnAgreeClick(); });
    connect(btnDisagree, &QPushButton::clicked, this, [this] { btnDisagreeClick(); });

    LoadPage();
    // Set at start-up too, where the box is hidden: btnAgreeClick writes the box's state back, so
    // a box left unset there would replace a stored "Y" with "N".
    cbDisplay->setChecked(strToBool(TUserConfigMgr::GetInstance()->GetStrValue(kPreference, FlagKey())));
    // At start-up the page is to be agreed to or declined; from the menu it
    // is read, and may be kept from the next start.
    if (atStartUp)
        cbDisplay->hide();
    else
        btnDisagree->hide();
}

TRv7AnnouncementFrm::~TRv7AnnouncementFrm()
{
    // The page goes before the view.
    delete WebBrowser1;
}

QString TRv7AnnouncementFrm::GetFrameName() const
{
    return m_isDisclaimer ? Rv7ResourceLabel::DataRiskDisclosure.Fetch() : Rv7ResourceLabel::RiskDisclosure.Fetch();
}

QString TRv7AnnouncementFrm::FlagKey() const
{
    return m_isDisclaimer ? QStringLiteral("NotPopupDataDisclaimer") : QStringLiteral("NotPopupAnnouncement");
}

QString TRv7AnnouncementFrm::Address() const
{
    return TRv7ApplicationProfile::GetInstance()->getValue(
        QStringLiteral("CLIENT APP"), m_isDisclaimer ? QStringLiteral("DataDisclaimer") : QStringLiteral("RiskDisclosure_URL"));
}

void TRv7AnnouncementFrm::LoadPage()
{
    m_pageHeight = 600;
    m_pageWidth = 810;
    // A missing address is the page host's affair, as a wrong one is.
    WebBrowser1->Navigate(Address());
    // Takes the place of the constructor's 820 x 600: the frame leaves here at 810 x 600.
    resize(m_pageWidth, m_pageHeight);
}

void TRv7AnnouncementFrm::ProcessKeyDownEvent(QObject *sender, std::uint16_t &key, Qt::KeyboardModifiers shift)
{
    // Agree (or Disagree) is the way out.
    if (key == kEscape) {
        // The key comes by reference, so the zero reaches the caller; returning here also keeps
        // Escape from the base class.
        key = 0;
        return;
    }
    TFrameRv7Base::ProcessKeyDownEvent(sender, key, shift);
}

void TRv7AnnouncementFrm::btnAgreeClick()
{
    // A frame that sits in no window stores nothing and gives no answer.
    if (!parentWidget())
        return;
    // Stored before Finish, which may end the modal window. Declining goes straight to Finish and
    // leaves the stored flag as it was.
    TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, FlagKey(), cbDisplay->isChecked() ? "Y" : "N");
    Finish(1);
}

void TRv7AnnouncementFrm::btnDisagreeClick()
{
    Finish(2);
}

void TRv7AnnouncementFrm::Finish(int result)
{
    // Kept even when no TFormChild is found below, so Answer() still tells what was clicked.
    m_answer = result;
    // Climbs to the nearest TFormChild and stops there, modal or not; a window further out is left
    // alone. Only a modal one gets the result.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<TFormChild *>(w)) {
            if (host->isModal())
                host->SetModalResult(result);
            return;
        }
    }
}
