/*
 * Holds one set of dialog openers for the whole program, read through AccountBrowseOpeners and
 * replaced through SetAccountBrowseOpeners. Replacing fills the gaps from the defaults, so the
 * installed set has no empty opener. The scoped object swaps its set in and puts the old one back
 * when destroyed, so nested scopes must end in reverse order.
 */
#include "Source/Views/Account/TAccountBrowseOpeners.h"

#include "Source/Views/Account/TAccountListView.h"
#include "tolvlib/tolvLog.h"

namespace {

TAccountBrowseResult OpenExplorer(const TAccountBrowseRequest &request)
{
    TAccountListView *dialog = TAccountListView::GetInstance();
    // The dialog is a shared instance, so all three options are set before each run; otherwise
    // those of the previous request would remain.
    dialog->SetShowAllAccount(request.ShowAllAccount);
    dialog->SetViewingUser(request.ViewingUser);
    dialog->SetShowUserIDAsMemberAcctID(request.ShowUserIDAsMemberAcctID);
    TAccountBrowseResult result;
    result.ModalResult = dialog->exec();
    if (result.ModalResult == platform::mrOk)
        result.Text = dialog->GetAccountSelected();
    return result;
}

TAccountBrowseOpener Missing(const char *name)
{
    // Captures the pointer, not the characters, so the name must outlive the opener; the string
    // literals passed here do.
    return [name](const TAccountBrowseRequest &) {
        tolvLogMsg(QStringLiteral("Account edit: no %1 dialog is installed").arg(QLatin1String(name)), tolvLogWarning);
        return TAccountBrowseResult{};
    };
}

TAccountBrowseOpeners WithDefaults(TAccountBrowseOpeners openers)
{
    // A fresh set of its own, so its members can be moved out.
    TAccountBrowseOpeners defaults = DefaultAccountBrowseOpeners();
    if (!openers.Explorer)
        openers.Explorer = std::move(defaults.Explorer);
    if (!openers.MemberExplorer)
        openers.MemberExplorer = std::move(defaults.MemberExplorer);
    if (!openers.AccountGroup)
        openers.AccountGroup = std::move(defaults.AccountGroup);
    return openers;
}

TAccountBrowseOpeners &Installed()
{
    static TAccountBrowseOpeners openers = DefaultAccountBrowseOpeners();
    return openers;
}

} // namespace

TAccountBrowseOpeners DefaultAccountBrowseOpeners()
{
    return {OpenExplorer, Missing("Member Explorer"), Missing("Account Group")};
}

const TAccountBrowseOpeners &AccountBrowseOpeners()
{
    return Installed();
}

TAccountBrowseOpeners SetAccountBrowseOpeners(TAccountBrowseOpeners openers)
{
    // Leaves the installed set moved-from until the next statement fills it again.
    TAccountBrowseOpeners old = std::move(Installed());
    Installed() = WithDefaults(std::move(openers));
    return old;
}

ScopedAccountBrowseOpeners::ScopedAccountBrowseOpeners(TAccountBrowseOpeners openers)
    : m_saved(SetAccountBrowseOpeners(std::move(openers)))
{
}

ScopedAccountBrowseOpeners::~ScopedAccountBrowseOpeners()
{
    SetAccountBrowseOpeners(std::move(m_saved));
}
