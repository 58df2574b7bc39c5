/*
 * Wraps a cloned order entry window and forwards the frame calls to it. Clone is what runs
 * InitialUI, so the object it is called on may have no inner window; the forwarding methods
 * therefore test m_entry and answer with an empty value.
 */
#include "Source/Views/Orders/TRv7AdjustPosition.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include <QVBoxLayout>

TRv7AdjustPosition::TRv7AdjustPosition(QWidget *owner)
    : TFrameRv7Base(owner)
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
    // Without a session there is no entitlement to ask for, so the view stays hidden.
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QRect TRv7AdjustPosition::GetDefaultSize() const
{
    return m_entry ? m_entry->GetDefaultSize() : QRect();
}

QByteArray TRv7AdjustPosition::GetLayoutData() const
{
    return m_entry ? m_entry->GetLayoutData() : QByteArray();
}

void TRv7AdjustPosition::SetLayoutData(const QByteArray &bytes)
{
    if (m_entry)
        m_entry->SetLayoutData(bytes);
}

QList<TTolvButton *> TRv7AdjustPosition::GetTolvButton()
{
    return m_entry ? m_entry->GetTolvButton() : QList<TTolvButton *>();
}

TFrameRv7Base *TRv7AdjustPosition::Clone()
{
    auto *frame = new TRv7AdjustPosition;
    frame->InitialUI();
    return frame;
}

void TRv7AdjustPosition::InitialUI()
{
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("QTXEntry"));
    TFrameRv7Base *prototype = function ? function->GetFunctionFrame() : nullptr;
    if (!prototype)
        return;
    TFrameRv7Base *clone = prototype->Clone();
    m_entry = qobject_cast<TRv7QTXEntryFrm *>(clone);
    if (!m_entry) {
        // A clone of another class cannot be used and has no owner here, so it is freed at once.
        delete clone;
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the entry window a child of this view, which then deletes it.
    layout->addWidget(m_entry);
    m_entry->OnSizeRequest.Set(this, [this](TFrameRv7Base *sender, const QRect &rect) { ResizeUI(sender, rect); });
    m_entry->SetOrderTypes({QStringLiteral("Adjust Position")});
    m_entry->SetAdjustPosition(true);
}

// The request goes on under this wrapper's own name, so the listener resizes the outer frame and
// never deals with the inner window.
void TRv7AdjustPosition::ResizeUI(TFrameRv7Base *, const QRect &rect)
{
    const QRect copy = rect;
    OnSizeRequest(this, copy);
}
