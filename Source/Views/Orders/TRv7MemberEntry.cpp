/*
 * Sets an order entry window up for market orders on the member's hedge account and keeps that
 * account current. Clone builds the window first, then listens on the hedge channel, then applies
 * an account already known. Both routes end in HedgeAccountUpdate.
 */
#include "Source/Views/Orders/TRv7MemberEntry.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"

namespace {

const QString kHedgeChannel = QStringLiteral("CID_HEDGEACCOUNTBACK");

bool Rv7MemberEntryEntitled(const QString &name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(name);
}

} // namespace

TRv7MemberEntry::TRv7MemberEntry(QWidget *owner)
    : TRv7EntryHost(owner)
{
}

TRv7MemberEntry::~TRv7MemberEntry()
{
    // The callback holds a bare pointer to this window, so it must be removed before the window
    // goes. A window that never registered has nothing to remove.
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
    // Both entitlements are needed: the role and the hedge right.
    return Rv7MemberEntryEntitled(QStringLiteral("ROLE.SYNTHETICMEM")) && Rv7MemberEntryEntitled(GetRequireEntitlement());
}

void TRv7MemberEntry::SetupParam(const QStringList &params)
{
    if (TRv7QTXEntryFrm *entry = Entry())
        entry->SetupParam(params);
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
    // The member query may have told the hedge account before this window
    // opened: the window orders on it from the start, not only after a
    // later report.
    if (TUserProfile::IsInstalled()) {
        TUserProfile *me = TUserProfile::GetInstance();
        // With both accounts empty there is nothing to show yet, and the window waits for the
        // channel.
        if (!me->SecondAccount.isEmpty() || !me->MemberHedgeAccount.isEmpty())
            frame->HedgeAccountUpdate(me);
    }
    return frame;
}

void TRv7MemberEntry::InitialUI()
{
    TRv7QTXEntryFrm *entry = HostEntry();
    if (!entry)
        return;
    entry->SetHedgeEntry(true);
    entry->SetOrderTypes({QStringLiteral("Market Order")});
    entry->SetOrderType(QStringLiteral("Market Order"));
}

void TRv7MemberEntry::HedgeAccountUpdate(void *sender)
{
    // The channel carries a user profile; only the logged-in user's counts.
    const auto *profile = static_cast<const TUserProfile *>(sender);
    TRv7QTXEntryFrm *entry = Entry();
    if (!profile || !entry || !TUserProfile::IsInstalled())
        return;
    const TUserProfile *me = TUserProfile::GetInstance();
    if (profile->UserId != me->UserId)
        return;
    // The second account wins when both are set: with SecondAccount S1 and MemberHedgeAccount M1
    // the window gets S1, and with SecondAccount empty it gets M1. The values come from the
    // installed profile, not from the sender.
    entry->SetHedgeAccount(me->SecondAccount.isEmpty() ? me->MemberHedgeAccount : me->SecondAccount);
}
