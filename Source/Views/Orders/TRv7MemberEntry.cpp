#include "Source/Views/Orders/TRv7MemberEntry.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include <QVBoxLayout>

namespace {

const QString kHedgeChannel = QStringLiteral("CID_HEDGEACCOUNTBACK");

bool Entitled(const QString &name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(name);
}

} // namespace

TRv7MemberEntry::TRv7MemberEntry(QWidget *owner)
    : TFrameRv7Base(owner)
{
}

TRv7MemberEntry::~TRv7MemberEntry()
{
    if (m_listening)
        if (orderITS *its = orderITS::GetInstance())
            its->RemoveChannelizedCallback(kHedgeChannel, this);
}

QString TRv7MemberEntry::GetMenuCaption() const
{
    return Rv7ResourceLabel::MemberManualHedge.Fetch();
}

bool TRv7MemberEntry::GetIsVisible() const
{
    return Entitled(QStringLiteral("ROLE.SYNTHETICMEM")) && Entitled(GetRequireEntitlement());
}

QRect TRv7MemberEntry::GetDefaultSize() const
{
    return m_entry ? m_entry->GetDefaultSize() : QRect();
}

QByteArray TRv7MemberEntry::GetLayoutData() const
{
    return m_entry ? m_entry->GetLayoutData() : QByteArray();
}

void TRv7MemberEntry::SetLayoutData(const QByteArray &bytes)
{
    if (m_entry)
        m_entry->SetLayoutData(bytes);
}

QList<TTolvButton *> TRv7MemberEntry::GetTolvButton()
{
    return m_entry ? m_entry->GetTolvButton() : QList<TTolvButton *>();
}

void TRv7MemberEntry::SetupParam(const QStringList &params)
{
    if (m_entry)
        m_entry->SetupParam(params);
}

TFrameRv7Base *TRv7MemberEntry::Clone()
{
    auto *frame = new TRv7MemberEntry;
    frame->InitialUI();
    if (orderITS *its = orderITS::GetInstance()) {
        its->RegisterChannelizedCallback(
            kHedgeChannel, [frame](void *data, void *) { frame->HedgeAccountUpdate(data); }, frame, frame);
        frame->m_listening = true;
    }
    return frame;
}

void TRv7MemberEntry::InitialUI()
{
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("QTXEntry"));
    TFrameRv7Base *prototype = function ? function->GetFunctionFrame() : nullptr;
    if (!prototype)
        return;
    TFrameRv7Base *clone = prototype->Clone();
    m_entry = qobject_cast<TRv7QTXEntryFrm *>(clone);
    if (!m_entry) {
        delete clone;
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_entry);
    m_entry->SetHedgeEntry(true);
    m_entry->OnSizeRequest.Set(this, [this](TFrameRv7Base *sender, const QRect &rect) { ResizeUI(sender, rect); });
    m_entry->SetOrderTypes({QStringLiteral("Market Order")});
    m_entry->SetOrderType(QStringLiteral("Market Order"));
}

void TRv7MemberEntry::ResizeUI(TFrameRv7Base *, const QRect &rect)
{
    const QRect copy = rect;
    OnSizeRequest(this, copy);
}

void TRv7MemberEntry::HedgeAccountUpdate(void *sender)
{
    // The channel carries a user profile; only the logged-in user's counts.
    const auto *profile = static_cast<const TUserProfile *>(sender);
    if (!profile || !m_entry || !TUserProfile::IsInstalled())
        return;
    const TUserProfile *me = TUserProfile::GetInstance();
    if (profile->UserId != me->UserId)
        return;
    m_entry->SetHedgeAccount(me->SecondAccount.isEmpty() ? me->MemberHedgeAccount : me->SecondAccount);
}
