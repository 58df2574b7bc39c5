/*
 * Runs a member list as a modal dialog and hands back the member picked. The dialog is built once
 * and kept, so ChooseMember reloads the list, centres the window and runs it; the frame inside
 * closes it with mrOk.
 */
#include "Source/Views/User/TRv7UserExplorer.h"

#include "Source/Views/User/TRv7UserListFrame.h"
#include "platform/MessageSeam.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<TRv7UserExplorer> &Instance()
{
    // Emptying this holder frees the dialog, and the next GetInstance builds a new one.
    static std::unique_ptr<TRv7UserExplorer> instance;
    return instance;
}

} // namespace

TRv7UserExplorer *TRv7UserExplorer::GetInstance()
{
    std::unique_ptr<TRv7UserExplorer> &instance = Instance();
    if (!instance)
        instance.reset(new TRv7UserExplorer);
    return instance.get();
}

void TRv7UserExplorer::FreeInstance()
{
    Instance().reset();
}

TRv7UserExplorer::TRv7UserExplorer()
{
    setObjectName(QStringLiteral("Rv7UserExplorer"));
    setWindowTitle(tr("Member Explorer"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new TRv7UserListFrame(this);
    layout->addWidget(m_frame);
    m_frame->initializeFrame();
    const QRect size = m_frame->GetDefaultSize();
    resize(size.width(), size.height());
}

TRv7UserExplorer::~TRv7UserExplorer() = default;

QString TRv7UserExplorer::GetUserSelected() const
{
    return m_frame ? m_frame->GetUserSelected() : QString();
}

std::optional<QString> TRv7UserExplorer::ChooseMember(QWidget *parent)
{
    TRv7UserExplorer *dialog = GetInstance();
    // The profiles may have changed since the last opening.
    dialog->m_frame->DisplayAll();
    // Centres on the screen that holds the caller's window, or on the primary screen without a
    // parent.
    const QWidget *anchor = parent ? parent->window() : nullptr;
    if (QScreen *screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    if (dialog->exec() != platform::mrOk)
        return std::nullopt;
    // Can be an empty string: an empty list still shows one blank row that can be chosen. Only a
    // cancelled dialog gives no value.
    return dialog->GetUserSelected();
}
