/*
 * Hosts one clone of the registered order book window inside a view that has its own name and
 * forwards layout, parameters and caption buttons to it. Clone makes an empty wrapper and
 * InitialUI fills it, so a wrapper that was merely constructed has no hosted window, and the
 * forwarding methods then return empty results or do nothing. Save and expand requests raised by
 * the hosted window are routed back here. In dock mode an expand request opens a second copy, with
 * the layout text carrying the flags that SetLayoutData recognises.
 */
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first match wins, and the "=" in the prefix keeps "IsExpanding" from matching a longer key
// that starts the same way. A missing key and a key with no value both compare as empty, which is
// why HasKey exists.
QString ValueOf(const QStringList &pairs, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &pair : pairs)
        if (pair.startsWith(prefix))
            return pair.mid(prefix.size());
    return {};
}

bool HasKey(const QStringList &pairs, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &pair : pairs)
        if (pair.startsWith(prefix))
            return true;
    return false;
}

} // namespace

TRv7OrderBookWrapper::TRv7OrderBookWrapper(QWidget *owner) : TFrameRv7Base(owner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TRv7OrderBookWrapper::~TRv7OrderBookWrapper() = default;

bool TRv7OrderBookWrapper::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QString TRv7OrderBookWrapper::GetTitleCaption() const
{
    if (m_hosted && m_hosted->ClientCaptionSet())
        return m_hosted->GetTitleCaption();
    return GetMenuCaption();
}

QList<TTolvButton *> TRv7OrderBookWrapper::GetTolvButton()
{
    return m_hosted ? m_hosted->GetTolvButton() : QList<TTolvButton *>();
}

// Filling happens here and not in the constructor because InitialUI calls SetupHosted, which is
// pure virtual and cannot reach the descendant while the base is being built.
TFrameRv7Base *TRv7OrderBookWrapper::Clone()
{
    TRv7OrderBookWrapper *wrapper = NewWrapper();
    wrapper->InitialUI();
    return wrapper;
}

void TRv7OrderBookWrapper::InitialUI()
{
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("Order Book"));
    auto *prototype = function ? qobject_cast<TRv7OrderBookFrm *>(function->GetFunctionFrame()) : nullptr;
    if (!prototype)
        return;
    auto *hosted = qobject_cast<TRv7OrderBookFrm *>(prototype->Clone());
    if (!hosted)
        return;
    m_hosted = hosted;
    hosted->setParent(this);
    layout()->addWidget(hosted);
    SetupHosted(*hosted);
    // The hosted window's caption change is passed on with this wrapper as the sender, so
    // listeners see the outer frame.
    hosted->OnCaptionReset.Set(this, [this](TFrameRv7Base *, const QString &caption) { OnCaptionReset(this, caption); });
    hosted->OnSaveLayout = [self = QPointer<TRv7OrderBookWrapper>(this)](QObject *sender) {
        if (self)
            self->handleSaveRunTimeLayoutBtnClick(sender);
    };
    if (TOrderBookContainerPro *container = hosted->Container())
        container->OnExpandRequest.Set(this, [this](TOrderBookContainer *) { HandelExpandRequest(this); });
}

QByteArray TRv7OrderBookWrapper::GetLayoutData() const
{
    return m_hosted ? m_hosted->GetLayoutData() : QByteArray();
}

void TRv7OrderBookWrapper::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QStringList pairs = platform::FromCommaText(GetString(bytes));
    // A layout without this key leaves the close button as it is; with the key present, any value
    // other than "1" disables it.
    if (HasKey(pairs, QStringLiteral("EnableCloseBtn")))
        SetEnableCloseBtn(ValueOf(pairs, QStringLiteral("EnableCloseBtn")) == QLatin1String("1"));
    if (ValueOf(pairs, QStringLiteral("IsExpanding")) == QLatin1String("1")) {
        IsExpandedCopy = true;
        // window() returns the wrapper itself when it has no enclosing form, and then nothing is
        // maximised. Changing a window flag hides the form in Qt, so showMaximized has to come
        // after it.
        if (QWidget *form = window(); form && form != this) {
            form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            form->showMaximized();
        }
    }
    if (m_hosted)
        m_hosted->SetLayoutData(bytes);
}

void TRv7OrderBookWrapper::SetupParam(const QStringList &params)
{
    if (!m_hosted)
        return;
    m_hosted->SetupParam(params);
    if (params.isEmpty() || params.first().trimmed().isEmpty() || !m_hosted->Container())
        return;
    // The first parameter is used twice: as filter text for the container, then as layout text for
    // the wrapper and its hosted window.
    m_hosted->Container()->SetupFilter(params.first());
    SetLayoutData(GetBytes(params.first()));
}

void TRv7OrderBookWrapper::handleSaveRunTimeLayoutBtnClick(QObject *)
{
    const QByteArray data = GetLayoutData();
    if (data.isEmpty())
        return;
    TRv7OrderBookFrm::SaveRuntimeTemplate(this, GetFrameName(), data);
}

void TRv7OrderBookWrapper::HandelExpandRequest(QObject *sender)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool docking = config && config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("DockMode"));
    if (!docking) {
        // Outside dock mode the XOR flips only the maximised bit, so a second request restores the
        // form.
        if (QWidget *form = window(); form && form != this)
            form->setWindowState(form->windowState() ^ Qt::WindowMaximized);
        return;
    }
    if (IsExpandedCopy) {
        Close();
        return;
    }
    QStringList pairs = platform::FromCommaText(GetString(GetLayoutData()));
    // Old entries must go before the new ones are appended: ValueOf takes the first match, so a
    // leftover "IsExpanding=0" would hide the "IsExpanding=1" at the end.
    for (const char *key : {"IsExpanding=", "EnableCloseBtn=", "HideRunTimeBtn="})
        pairs.removeIf([key](const QString &pair) { return pair.startsWith(QLatin1String(key)); });
    pairs << QStringLiteral("IsExpanding=1") << QStringLiteral("EnableCloseBtn=0") << QStringLiteral("HideRunTimeBtn=1");
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    profile->ExpandRequestActive = true;
    TRv7MainControl::GetInstance()->ExecuteFunction(sender, GetFrameName(), platform::ToCommaText(pairs));
    profile->ExpandRequestActive = false;
}
