#pragma once
// The accounts of one custom group, on that group's tab: the paged account
// list working on its page list only, without user selector, search,
// shortcut panel or status bar. It does not follow new accounts or users:
// its rows are exactly the group's. Choosing a row does not end the
// hosting dialog (only the full list above and "Select" do). Main thread
// only.
#include "Source/Views/Account/TRv7AccountListViewFrm.h"

class TRv7CustomAcctGroupFrm : public TRv7AccountListViewFrm
{
    Q_OBJECT
public:
    explicit TRv7CustomAcctGroupFrm(QWidget *owner = nullptr);
    ~TRv7CustomAcctGroupFrm() override;

    void initializeFrame() override;
    void NewAccountAdd(TAccount *account) override;
    void NewUserAdd(TUserProfile *profile) override;

    // Removes the account's row; the rest keep their order.
    void deleteAcctFromDisplayList(const QString &acctId);
    // Appends the account's row (false when the list already holds it).
    bool AddAccount(TAccount *account);
    bool HoldsAccount(const QString &acctId) const;
    // The ids in row order.
    QStringList AccountIds() const;
    void SelectFirstRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
