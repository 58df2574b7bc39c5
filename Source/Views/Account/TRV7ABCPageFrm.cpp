/*
 * Hosts a configured web page in a view and asks for it with the member flag and the user's own
 * account. The instance made by the constructor alone stays an empty prototype; Clone makes a view
 * of the concrete class and calls Open, which builds the browser, registers the callbacks and
 * loads the address. The three subclasses differ in their names, menu places and the base address
 * they supply.
 */
#include "Source/Views/Account/TRV7ABCPageFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/BankOwnAccount.h"
#include "Source/Views/Account/TEmbeddedWB.h"

#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

TRV7ABCPageFrm::TRV7ABCPageFrm(QWidget *owner) : TFrameRv7Base(owner) {}

TRV7ABCPageFrm::~TRV7ABCPageFrm()
{
    // Set only by Open, so a prototype has nothing to withdraw; an opened view must, as its
    // callbacks capture this.
    if (m_registered) {
        TRv7EventMgr *events = TRv7EventMgr::GetInstance();
        events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
        events->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
    }
}

bool TRV7ABCPageFrm::GetIsVisible() const
{
    return bankdesk::Entitled(GetRequireEntitlement()) && bankdesk::OwnAccountHasBankChannel(QStringLiteral("ABC"));
}

QString TRV7ABCPageFrm::MemberFlag()
{
    return Rv7ConnectionMode() == cmIMode ? QStringLiteral("False") : QStringLiteral("True");
}

QString TRV7ABCPageFrm::PageAccount()
{
    return bankdesk::OwnAccount();
}

// The query replaces one already in the base address. An account "A&1" goes out as AcctID=A%261.
QString TRV7ABCPageFrm::PageAddress(const QString &base)
{
    if (base.isEmpty())
        return QString();
    // The values are encoded: an account holding "&" or "#" cannot add a
    // parameter of its own or cut the address.
    QUrl url(base);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("IsMember"), QString::fromLatin1(QUrl::toPercentEncoding(MemberFlag())));
    query.addQueryItem(QStringLiteral("AcctID"), QString::fromLatin1(QUrl::toPercentEncoding(PageAccount())));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// Must run after construction, not from the base constructor, because BaseAddress is pure virtual
// here. Call it once per view: it creates the layout and the browser.
void TRV7ABCPageFrm::Open()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new TEmbeddedWB(this);
    layout->addWidget(m_browser);
    m_browser->SetSilent(true);
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); }, this, this);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_USERCONFIGUPDATE"), [this](void *, void *) { updateFont(); }, this, this);
    // The events report later changes only, so the first colours are applied by hand.
    updateColor();
    updateFont();
    // An empty base address leaves the page blank: nothing is asked for.
    m_loaded = PageAddress(BaseAddress().trimmed());
    if (!m_loaded.isEmpty())
        m_browser->Navigate(m_loaded);
}

void TRV7ABCPageFrm::updateColor()
{
    InitializeColor();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(BackColor, palette));
    setPalette(palette);
    // Without this the view would not paint the palette's window colour itself.
    setAutoFillBackground(true);
}

// The view is created without a parent, so the caller must take ownership of it.
TFrameRv7Base *TRV7ABCSignFrm::Clone()
{
    auto *view = new TRV7ABCSignFrm(nullptr);
    view->Open();
    return view;
}

QString TRV7ABCSignFrm::BaseAddress() const
{
    return TUserConfigMgr::GetInstance()->ABCSignURL;
}

TFrameRv7Base *TRV7ABCCashInOutFrm::Clone()
{
    auto *view = new TRV7ABCCashInOutFrm(nullptr);
    view->Open();
    return view;
}

QString TRV7ABCCashInOutFrm::BaseAddress() const
{
    return TUserConfigMgr::GetInstance()->ABCCashInOutURL;
}

TFrameRv7Base *TRV7ABCUnSignFrm::Clone()
{
    auto *view = new TRV7ABCUnSignFrm(nullptr);
    view->Open();
    return view;
}

QString TRV7ABCUnSignFrm::BaseAddress() const
{
    return TUserConfigMgr::GetInstance()->ABCUnSignURL;
}
