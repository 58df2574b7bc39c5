/*
 * Shows a web notice above a narrow bar with a check box and an OK button. The constructor only
 * lays out the two panels; Clone adds the browser to the upper one and reads the address.
 * CustomAction then loads that address, and a click on the check box writes its state to the
 * user's settings.
 */
#include "Source/Views/System/TRv7ClosingDateFrm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Account/TBrowserFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7ClosingDateFrm", text);
}

} // namespace

TRv7ClosingDateFrm::TRv7ClosingDateFrm(QWidget *owner) : TWebPageFrm(owner)
{
    setObjectName(QStringLiteral("Rv7ClosingDateFrm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    column->addWidget(Panel2, 1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(40);
    auto *bar = new QHBoxLayout(Panel1);
    // The margins and the button fill the panel's fixed height: 7 above, 25 for the button and 8
    // below make 40.
    bar->setContentsMargins(8, 7, 8, 8);
    NotDislay = new QCheckBox(Tr("Do not display today"), Panel1);
    NotDislay->setObjectName(QStringLiteral("NotDislay"));
    BtnOK = new QPushButton(Tr("OK"), Panel1);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setFixedSize(75, 25);
    bar->addWidget(NotDislay);
    bar->addStretch(1);
    bar->addWidget(BtnOK);
    column->addWidget(Panel1);
    connect(NotDislay, &QCheckBox::clicked, this, [this] { NotDislayClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Close(); });
}

QString TRv7ClosingDateFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::LastDayForOpen.Fetch();
}

TFrameRv7Base *TRv7ClosingDateFrm::Clone()
{
    auto *view = new TRv7ClosingDateFrm(nullptr);
    view->CreateBrowser(view->Panel2);
    view->m_address = AppValue(QStringLiteral("ClosingDateURL"));
    return view;
}

void TRv7ClosingDateFrm::CustomAction(bool)
{
    // Does nothing without a browser or with an empty address, as on a frame built by the
    // constructor alone.
    if (TBrowserFrame *browser = BrowserFrame(); browser && !m_address.isEmpty())
        browser->LoadURL(m_address);
}

// The day is stored on unticking too, so a stored date alone does not show that the box was
// ticked.
void TRv7ClosingDateFrm::NotDislayClick()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString preference = QStringLiteral("Preference");
    config->StoreIniValue(preference, QStringLiteral("ClosingDateNotDisplayCheck"), NotDislay->isChecked() ? "Y" : "N");
    config->StoreIniValue(preference, QStringLiteral("ClosingDateNotDisplayValue"),
                          QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}
