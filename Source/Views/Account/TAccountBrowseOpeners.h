#pragma once
// How the account edit's browse button opens its three pickers: the
// account explorer, the member explorer and the custom account groups. Each
// is an opener that shows its dialog modally and answers with the modal
// result and the chosen text, so the program installs the real dialogs and
// tests answer without any window.
//
// The account explorer is installed from the start. The member explorer and
// the account groups answer "cancelled" (and log that they are missing)
// until the program installs them.
#include "platform/MessageSeam.h"

#include <QString>

#include <functional>

class QWidget;

struct TAccountBrowseRequest {
    // The edit that asks; the dialog's owner.
    QWidget *Owner = nullptr;
    // The user whose accounts the account explorer and the groups list.
    QString ViewingUser;
    bool ShowAllAccount = false;
    bool ShowUserIDAsMemberAcctID = false;
};

struct TAccountBrowseResult {
    int ModalResult = platform::mrCancel;
    // The chosen account, member or comma list of accounts.
    QString Text;
};

using TAccountBrowseOpener = std::function<TAccountBrowseResult(const TAccountBrowseRequest &)>;

struct TAccountBrowseOpeners {
    TAccountBrowseOpener Explorer;
    TAccountBrowseOpener MemberExplorer;
    TAccountBrowseOpener AccountGroup;
};

// The installed openers.
const TAccountBrowseOpeners &AccountBrowseOpeners();
// Installs the set and returns the one it replaces. An empty opener in the
// set puts back that opener's default.
TAccountBrowseOpeners SetAccountBrowseOpeners(TAccountBrowseOpeners openers);
// The defaults: the account explorer dialog; the other two cancelled.
TAccountBrowseOpeners DefaultAccountBrowseOpeners();

// Installs a set for the lifetime of the object (tests).
class ScopedAccountBrowseOpeners
{
public:
    explicit ScopedAccountBrowseOpeners(TAccountBrowseOpeners openers);
    ~ScopedAccountBrowseOpeners();
    ScopedAccountBrowseOpeners(const ScopedAccountBrowseOpeners &) = delete;
    ScopedAccountBrowseOpeners &operator=(const ScopedAccountBrowseOpeners &) = delete;

private:
    TAccountBrowseOpeners m_saved;
};
