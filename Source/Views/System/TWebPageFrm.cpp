/*
 * Puts a browser frame into a view on request, filling the given area, and frees it together with
 * the kept single-instance view when the owner goes.
 */
#include "Source/Views/System/TWebPageFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/Account/TBrowserFrame.h"

#include <QVBoxLayout>

TWebPageFrm::TWebPageFrm(QWidget *owner) : TFrameRv7Base(owner) {}

TWebPageFrm::~TWebPageFrm()
{
    // Null when no live view was made or it has already been freed, and delete ignores null.
    delete m_live.data();
    delete m_browser;
}

QString TWebPageFrm::AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}

void TWebPageFrm::CreateBrowser(QWidget *area)
{
    QWidget *host = area ? area : this;
    m_browser = new TBrowserFrame(nullptr);
    m_browser->setParent(host);
    QLayout *layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(m_browser);
}
