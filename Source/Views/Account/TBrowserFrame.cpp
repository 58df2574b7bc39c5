/*
 * Fills a margin-free frame with one browser widget and remembers the last two addresses it was
 * sent to.
 */
#include "Source/Views/Account/TBrowserFrame.h"

#include "Source/Views/Account/TEmbeddedWB.h"

#include <QVBoxLayout>

TBrowserFrame::TBrowserFrame(QWidget *owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("BrowserFrame"));
    resize(451, 304);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new TEmbeddedWB(this);
    layout->addWidget(m_browser);
}

TBrowserFrame::~TBrowserFrame()
{
    // The page goes before the frame.
    delete m_browser;
}

void TBrowserFrame::LoadURL(const QString &address)
{
    // After loading A and then B, PreviousURL is A and CurrentURL is B; Navigate's outcome is not
    // consulted.
    PreviousURL = CurrentURL;
    m_browser->Navigate(address);
    CurrentURL = address;
}

void TBrowserFrame::Update()
{
    m_browser->update();
}
