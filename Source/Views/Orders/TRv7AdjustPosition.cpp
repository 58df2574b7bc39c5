#include "Source/Views/Orders/TRv7AdjustPosition.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"

TRv7AdjustPosition::TRv7AdjustPosition(QWidget *owner)
    : TRv7EntryHost(owner)
{
}

TRv7AdjustPosition::~TRv7AdjustPosition() = default;

QString TRv7AdjustPosition::GetMenuCaption() const
{
    return Rv7ResourceLabel::PositionAdjustmentEntry.Fetch();
}

bool TRv7AdjustPosition::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

TFrameRv7Base *TRv7AdjustPosition::Clone()
{
    auto *frame = new TRv7AdjustPosition;
    frame->InitialUI();
    return frame;
}

void TRv7AdjustPosition::InitialUI()
{
    TRv7QTXEntryFrm *entry = HostEntry();
    if (!entry)
        return;
    entry->SetOrderTypes({QStringLiteral("Adjust Position")});
    entry->SetAdjustPosition(true);
}
