/*
 * Gives views a shared way to embed a cloned order entry window. A derived view calls HostEntry
 * and sets the result up; until then the forwarding methods answer with empty values.
 */
#include "Source/Views/Orders/TRv7EntryHost.h"

#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include <QVBoxLayout>

TRv7EntryHost::TRv7EntryHost(QWidget *owner)
    : TFrameRv7Base(owner)
{
}

TRv7EntryHost::~TRv7EntryHost() = default;

QRect TRv7EntryHost::GetDefaultSize() const
{
    return m_entry ? m_entry->GetDefaultSize() : QRect();
}

QByteArray TRv7EntryHost::GetLayoutData() const
{
    return m_entry ? m_entry->GetLayoutData() : QByteArray();
}

void TRv7EntryHost::SetLayoutData(const QByteArray &bytes)
{
    if (m_entry)
        m_entry->SetLayoutData(bytes);
}

QList<TTolvButton *> TRv7EntryHost::GetTolvButton()
{
    return m_entry ? m_entry->GetTolvButton() : QList<TTolvButton *>();
}

// To be called once per host: a second call would replace m_entry and try to add a second layout
// to a widget that already has one.
TRv7QTXEntryFrm *TRv7EntryHost::HostEntry()
{
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("QTXEntry"));
    TFrameRv7Base *prototype = function ? function->GetFunctionFrame() : nullptr;
    if (!prototype)
        return nullptr;
    TFrameRv7Base *clone = prototype->Clone();
    m_entry = qobject_cast<TRv7QTXEntryFrm *>(clone);
    // A clone of the wrong class leaves m_entry null, and the clone is freed because nobody owns
    // it yet.
    if (!m_entry) {
        delete clone;
        return nullptr;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_entry);
    m_entry->OnSizeRequest.Set(this, [this](TFrameRv7Base *sender, const QRect &rect) { ResizeUI(sender, rect); });
    return m_entry;
}

void TRv7EntryHost::ResizeUI(TFrameRv7Base *, const QRect &rect)
{
    const QRect copy = rect;
    OnSizeRequest(this, copy);
}
