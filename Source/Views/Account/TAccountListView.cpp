/*
 * Keeps a single dialog in a static pointer, made on first request, and wraps the account list
 * frame inside it. The constructor prepares the frame and centres the window once. Later calls
 * only pass switches and the user down to the frame or read its selection back.
 */
#include "Source/Views/Account/TAccountListView.h"

#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "ui_TAccountListView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>

#include <memory>

namespace {

std::unique_ptr<TAccountListView> &Instance()
{
    static std::unique_ptr<TAccountListView> dialog;
    return dialog;
}

// The main window, when it is up: the dialog opens on its monitor.
QWidget *MainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TFormMain"))
            return w;
    return nullptr;
}

} // namespace

TAccountListView *TAccountListView::GetInstance()
{
    if (!Instance())
        Instance() = std::make_unique<TAccountListView>();
    return Instance().get();
}

bool TAccountListView::HasInstance()
{
    return Instance() != nullptr;
}

// Pointers handed out earlier dangle after this; the next GetInstance builds a new dialog with its
// switches back at false.
void TAccountListView::DestroyInstance()
{
    Instance().reset();
}

TAccountListView::TAccountListView(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TAccountListView>())
{
    ui->setupUi(this);
    m_frame = new TRv7AccountListViewFrm(this);
    m_frame->InitialUI();
    m_frame->initializeFrame();
    m_frame->RegisterCallback();
    m_frame->updateColor();
    m_frame->updateFont();
    // layout() is the one the form creates, so setupUi has to come first.
    layout()->addWidget(m_frame);
    const QRect size = m_frame->GetDefaultSize();
    resize(size.width(), size.height());
    QScreen *screen = QGuiApplication::primaryScreen();
    // A main window that is not maximized leaves the primary screen chosen.
    if (QWidget *main = MainWindow(); main && main->isMaximized() && main->screen())
        screen = main->screen();
    if (screen) {
        // On a 1920 by 1040 area at the origin, a 600 by 400 dialog lands at (660, 320).
        QRect box = rect();
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TAccountListView::~TAccountListView() = default;

void TAccountListView::SetShowAllAccount(bool on)
{
    m_showAll = on;
    if (m_frame)
        m_frame->SetIsShowAllAccount(on);
}

void TAccountListView::SetShowUserIDAsMemberAcctID(bool on)
{
    m_showUserIdAsMember = on;
    if (m_frame)
        m_frame->SetShowUserIDAsMemberAcctID(on);
}

void TAccountListView::SetViewingUser(const QString &user)
{
    if (m_frame)
        m_frame->SetViewingUser(user);
}

QString TAccountListView::GetAccountSelected() const
{
    return m_frame ? m_frame->SelectedAccountId : QString();
}
