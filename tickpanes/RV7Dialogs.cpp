#include "tickpanes/RV7Dialogs.h"

#include "platform/BoxPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>

using namespace platform;

QString RV7MessageCaption(TMsgDlgType dlgType)
{
    switch (dlgType) {
    case MsgDlgType::Warning: return QCoreApplication::translate("RV7Dialogs", "Warning");
    case MsgDlgType::Error: return QCoreApplication::translate("RV7Dialogs", "Error");
    case MsgDlgType::Information: return QCoreApplication::translate("RV7Dialogs", "Information");
    case MsgDlgType::Confirmation: return QCoreApplication::translate("RV7Dialogs", "Confirm");
    case MsgDlgType::Custom: break;
    }
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

namespace {

MessageRequest MakeDialog(const QString &msg, TMsgDlgType dlgType, int buttons, int defaultButton)
{
    MessageRequest r;
    r.caption = RV7MessageCaption(dlgType);
    r.text = msg;
    r.type = dlgType;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
}

} // namespace

int RV7DoMessageDlgPosHelp(MessageRequest &dialog, int helpCtx, int x, int y, const QString &helpFileName,
                           const char *file, int line, const char *function)
{
    const BoxCaller caller(file, line, function);
    dialog.helpContext = helpCtx;
    dialog.helpFile = helpFileName;
    dialog.x = x;
    dialog.y = y;
    return ShowMessageRequest(dialog);
}

int RV7MessageDlgPosHelp(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                         const QString &helpFileName, const char *file, int line, const char *function)
{
    MessageRequest r = MakeDialog(msg, dlgType, buttons, 0);
    return RV7DoMessageDlgPosHelp(r, helpCtx, x, y, helpFileName, file, line, function);
}

int RV7MessageDlgPosHelp(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                         const QString &helpFileName, MsgDlgBtn defaultButton, const char *file, int line,
                         const char *function)
{
    MessageRequest r = MakeDialog(msg, dlgType, buttons, defaultButton);
    return RV7DoMessageDlgPosHelp(r, helpCtx, x, y, helpFileName, file, line, function);
}

int RV7MessageDlgPos(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y, const char *file,
                     int line, const char *function)
{
    return RV7MessageDlgPosHelp(msg, dlgType, buttons, helpCtx, x, y, QString(), file, line, function);
}

int RV7MessageDlgPos(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, int x, int y,
                     MsgDlgBtn defaultButton, const char *file, int line, const char *function)
{
    return RV7MessageDlgPosHelp(msg, dlgType, buttons, helpCtx, x, y, QString(), defaultButton, file, line, function);
}

int RV7MessageDlg(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, const char *file, int line,
                  const char *function)
{
    return RV7MessageDlgPosHelp(msg, dlgType, buttons, helpCtx, -1, -1, QString(), file, line, function);
}

int RV7MessageDlg(const QString &msg, TMsgDlgType dlgType, int buttons, int helpCtx, MsgDlgBtn defaultButton,
                  const char *file, int line, const char *function)
{
    return RV7MessageDlgPosHelp(msg, dlgType, buttons, helpCtx, -1, -1, QString(), defaultButton, file, line, function);
}

int RV7ShowMessagePos(const QString &msg, int x, int y, const char *file, int line, const char *function)
{
    return RV7MessageDlgPos(msg, MsgDlgType::Custom, mbOK, 0, x, y, file, line, function);
}

int RV7ShowMessage(const QString &msg, const char *file, int line, const char *function)
{
    return RV7ShowMessagePos(msg, -1, -1, file, line, function);
}

bool RV7InputQuery(const QString &caption, const QString &prompt, QString &value, const char *file, int line,
                   const char *function)
{
    MessageRequest r;
    r.isInput = true;
    r.caption = caption;
    r.prompt = prompt;
    r.value = value;
    r.maxLength = 255;
    r.buttons = mbOK | mbCancel;
    r.defaultButton = mbOK;
    const BoxCaller caller(file, line, function);
    if (ShowMessageRequest(r) != mrOk)
        return false;
    value = r.value;
    return true;
}
