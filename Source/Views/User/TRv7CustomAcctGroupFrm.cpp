/*
 * Keeps an account list whose rows are put in and taken out by its callers. Both hooks for new
 * accounts and users are empty, so such news adds no row here. AddAccount and
 * deleteAcctFromDisplayList first ask HoldsAccount, which searches the page list by id, and finish
 * with RefreshAllRecord.
 */
#include "Source/Views/User/TRv7CustomAcctGroupFrm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

TRv7CustomAcctGroupFrm::TRv7CustomAcctGroupFrm(QWidget *owner)
    : TRv7AccountListViewFrm(owner)
{
    setObjectName(QStringLiteral("Rv7CustomAcctGroupFrm"));
}

TRv7CustomAcctGroupFrm::~TRv7CustomAcctGroupFrm() = default;

void TRv7CustomAcctGroupFrm::initializeFrame()
{
    // Set before the base initialisation so that it already runs with the flag on.
    PageListOnly = true;
    TRv7AccountListViewFrm::initializeFrame();
    ClearGridContent();
    for (const char *name : {"panelUserSelect", "panelShortcutEdit", "statAccountList"}) {
        if (auto *part = findChild<QWidget *>(QString::fromLatin1(name))) {
            part->hide();
            part->setEnabled(false);
        }
    }
    // A chosen row is not a choice of the dialog.
    disconnect(Grid(), &QTableView::doubleClicked, this, nullptr);
}

void TRv7CustomAcctGroupFrm::NewAccountAdd(TAccount *)
{
}

void TRv7CustomAcctGroupFrm::NewUserAdd(TUserProfile *)
{
}

bool TRv7CustomAcctGroupFrm::HoldsAccount(const QString &acctId) const
{
    return PageAccounts().IndexOfId(acctId) >= 0;
}

QStringList TRv7CustomAcctGroupFrm::AccountIds() const
{
    QStringList ids;
    for (const TAccount *a : PageAccounts().Items())
        ids << a->AcctId;
    return ids;
}

bool TRv7CustomAcctGroupFrm::AddAccount(TAccount *account)
{
    if (!account || HoldsAccount(account->AcctId))
        return false;
    AccountEnumHandler(account, false);
    RefreshAllRecord();
    return true;
}

void TRv7CustomAcctGroupFrm::deleteAcctFromDisplayList(const QString &acctId)
{
    if (!HoldsAccount(acctId))
        return;
    // The remaining pointers are copied before ClearGridContent empties the list they come from.
    // Removing B from A, B, C keeps A, C and feeds them back in that order.
    std::vector<TAccount *> keep;
    for (TAccount *a : PageAccounts().Items())
        if (a->AcctId != acctId)
            keep.push_back(a);
    ClearGridContent();
    for (TAccount *a : keep)
        AccountEnumHandler(a, false);
    RefreshAllRecord();
}

void TRv7CustomAcctGroupFrm::SelectFirstRow()
{
    Grid()->clearSelection();
    if (PageAccounts().Count() > 0)
        Grid()->selectRow(0);
    UpdateSelection(1, true);
}

bool TRv7CustomAcctGroupFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter end here, so neither the grid nor the base filter sees them; other keys go
    // on to the base.
    if (watched == Grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TRv7AccountListViewFrm::eventFilter(watched, event);
}
