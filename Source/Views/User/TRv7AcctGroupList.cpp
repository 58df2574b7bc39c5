/*
 * Runs one reusable dialog around the custom account group view. ChooseAccounts fetches the
 * instance, shows it modally and returns what AccountSelected copied from the view before closing
 * with mrOk.
 */
#include "Source/Views/User/TRv7AcctGroupList.h"

#include "Source/Views/User/TCustomAcctGrpView.h"
#include "platform/MessageSeam.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

// GetInstance and FreeInstance share this one pointer, so a call of GetInstance after FreeInstance
// builds a new dialog.
std::unique_ptr<TRv7AcctGroupList> &Instance()
{
    static std::unique_ptr<TRv7AcctGroupList> instance;
    return instance;
}

} // namespace

TRv7AcctGroupList *TRv7AcctGroupList::GetInstance()
{
    std::unique_ptr<TRv7AcctGroupList> &instance = Instance();
    if (!instance)
        instance.reset(new TRv7AcctGroupList);
    return instance.get();
}

void TRv7AcctGroupList::FreeInstance()
{
    Instance().reset();
}

TRv7AcctGroupList::TRv7AcctGroupList()
{
    setObjectName(QStringLiteral("Rv7AcctGroupList"));
    setWindowTitle(tr("Account Group"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TCustomAcctGrpView(this);
    layout->addWidget(m_view);
    m_view->Initialize();
    m_view->OnAccountSelect.Set(this, [this](TCustomAcctGrpView *) { AccountSelected(); });
    const QRect size = m_view->GetDefaultSize();
    resize(size.width(), size.height());
}

TRv7AcctGroupList::~TRv7AcctGroupList() = default;

void TRv7AcctGroupList::AccountSelected()
{
    // Copied before done(), because ChooseAccounts reads the dialog's field as soon as exec()
    // returns.
    SelectedAccounts = m_view->SelectedAccounts;
    done(platform::mrOk);
}

std::optional<QString> TRv7AcctGroupList::ChooseAccounts(QWidget *parent)
{
    TRv7AcctGroupList *dialog = GetInstance();
    // The dialog is reused, so the previous choice has to be cleared before it is shown again.
    dialog->SelectedAccounts.clear();
    const QWidget *anchor = parent ? parent->window() : nullptr;
    // Centres on the screen of the caller's window, or on the primary screen without a parent;
    // with no screen at all the dialog stays where it is.
    if (QScreen *screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    if (dialog->exec() != platform::mrOk)
        return std::nullopt;
    return dialog->SelectedAccounts;
}
