#pragma once
// The tagged values of an account's balance: which account field each tag
// of a balance image or update fills.
//
//   185, 471 -> Amount1     155, 472 -> Amount2     186, 473 -> Amount3
//   156, 474 -> Amount4     604 -> Amount6          606 -> Amount7
//   605 -> Amount8          607 -> Amount9          446 -> Amount10
//   894 -> Amount15         895 -> Amount16         3310 -> Amount17
//   1502 -> Amount18        1503 -> Amount19        3320..3322 -> Amount21..23
//   700 -> Amount700        3324 -> Text3324 (text)
//
// A tag the installed account model lists among its device tags also sets
// that device's status text.
#include <QString>

class TAccount;

namespace accountfields {

// Stores one tagged value into the account. False when the tag names an
// amount (or none) and the value is not a number ("." as separator
// whatever the locale); the amount then keeps its value.
bool Store(int tag, const QString &value, TAccount &account);

} // namespace accountfields
