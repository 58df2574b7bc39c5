#pragma once
// The accounts the bank desk and the bank's own pages work for, from the
// user profile and the work mode:
// - the own account: in i-Mode the login user's id; otherwise the
//   profile's hedge account for a senior member ("ROLE.SENIORMEM"), else
//   its own trading account. Its bank list is the user's banks.
// - the default account the bank desk's account boxes start with: in
//   i-Mode the user id, otherwise the profile's user code.
//
// Main thread only.
#include <QString>

class TAccount;

namespace bankdesk {

// The profile's user id, else the session's login id.
QString UserId();
QString OwnAccount();
QString DefaultAccount();
// The session holds the right.
bool Entitled(const QString &right);
// The own account as the installed account model knows it; null without
// a model or when it does not know the account.
TAccount *OwnAccountInfo();
// The own account has a bank whose channel is exactly the one given
// (asking for the bank list makes the model load it the first time).
bool OwnAccountHasBankChannel(const QString &channel);

} // namespace bankdesk
