#pragma once
// Every message box and one-line input box of the client. They all go
// through the platform's message seam, which shows a real modal dialog in
// the program and lets tests answer without a window. A box without a
// position appears centred on the main window's monitor when the main
// window is maximised, else on the default monitor.
#include "platform/MessageSeam.h"

#include <QString>

using TMsgDlgType = platform::MsgDlgType;
using platform::MsgDlgBtn;

// Returns the modal result of the button pressed (platform::ModalResult).
// The last three arguments name the caller (filled in where the call is
// made) in the report of a box asked for inside a line, price or store
// handler (platform/BoxPlace.h).
int RV7MessageDlg(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx,
                  const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                  const char *function = __builtin_FUNCTION());
int RV7MessageDlg(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, MsgDlgBtn defaultButton,
                  const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                  const char *function = __builtin_FUNCTION());
int RV7MessageDlgPos(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                     const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                     const char *function = __builtin_FUNCTION());
int RV7MessageDlgPos(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                     MsgDlgBtn defaultButton, const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                     const char *function = __builtin_FUNCTION());
int RV7MessageDlgPosHelp(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                         const QString &helpFileName, const char *file = __builtin_FILE(),
                         int line = __builtin_LINE(), const char *function = __builtin_FUNCTION());
int RV7MessageDlgPosHelp(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                         const QString &helpFileName, MsgDlgBtn defaultButton, const char *file = __builtin_FILE(),
                         int line = __builtin_LINE(), const char *function = __builtin_FUNCTION());
// Places and shows a prepared box (x, y < 0: centred as above).
int RV7DoMessageDlgPosHelp(platform::MessageRequest &dialog, int helpCtx, int x, int y, const QString &helpFileName,
                           const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                           const char *function = __builtin_FUNCTION());

// A box without icon with one OK button.
int RV7ShowMessage(const QString &msg, const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                   const char *function = __builtin_FUNCTION());
int RV7ShowMessagePos(const QString &msg, int x, int y, const char *file = __builtin_FILE(),
                      int line = __builtin_LINE(), const char *function = __builtin_FUNCTION());

// One-line input (at most 255 characters): true and the edited value on OK,
// false and the value unchanged otherwise.
bool RV7InputQuery(const QString &caption, const QString &prompt, QString &value, const char *file = __builtin_FILE(),
                   int line = __builtin_LINE(), const char *function = __builtin_FUNCTION());

// The caption a message box of the type carries, in the current language.
QString RV7MessageCaption(TMsgDlgType dlgType);
