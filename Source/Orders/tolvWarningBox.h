#pragma once
// The order confirmation box as the order actions open it: the box itself
// is the views' TTOLVDlgbox, reached through the order dialog seam; this is
// what the box takes from the settings and gives back to them.
// - The trading-password row is shown when the caller asks for it and the
//   deployment allows it: "EnableTradingPwd" of "CLIENT APP" begins with
//   "Y"/"y", in i-Mode or AE-Mode only.
// - The box opens at "ConfirmPopupLeft"/"ConfirmPopupTop" of "Preference"
//   when both are above 0, else centred; a position the user moved it to is
//   written back to those two keys.
// - A colour of 0 means none (the callers pass 0 for "no colour").
//
// Main thread only.
#include "platform/Colors.h"

#include <QString>

// The modal result. mode is the result whose button has the focus first
// (mrOk or mrYes: OK, anything else: Cancel).
int tolvWarningBox(const QString &caption, const QString &message, int mode, bool askPassword,
                   platform::TColor color = 0, const QString &extraText = QString());
// The same with the focus chosen by a flag: Cancel when defaultNo is set.
int tolvWarningBoxEx(const QString &caption, const QString &message, bool defaultNo, bool askPassword,
                     platform::TColor color = 0, const QString &extraText = QString());
