/*
 * Fills a request from the caller's arguments and the settings, hands it to the dialog seam and
 * returns the seam's result unchanged. The request travels both ways: its left and top give the
 * opening position and are read again after the box has closed. The Ex form only turns its flag
 * into a button mode and takes the same path.
 */
#include "Source/Orders/tolvWarningBox.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TOrderDialogSeam.h"

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kLeft = QStringLiteral("ConfirmPopupLeft");
const QString kTop = QStringLiteral("ConfirmPopupTop");

bool PasswordRowAllowed()
{
    // The mode is tested first, so in other modes the setting is not even read.
    const int mode = Rv7ConnectionMode();
    if (mode != cmIMode && mode != cmAEMode)
        return false;
    const QString value = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"),
                                                                     QStringLiteral("EnableTradingPwd"));
    // The test for empty guards the access to the first character.
    return !value.isEmpty() && value[0].toUpper() == QLatin1Char('Y');
}

} // namespace

int tolvWarningBox(const QString &caption, const QString &message, int mode, bool askPassword,
                   platform::TColor color, const QString &extraText)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    TWarningBoxRequest request;
    request.caption = caption;
    request.text = message;
    request.mode = mode;
    request.passwordRow = askPassword && PasswordRowAllowed();
    request.hasColor = color != 0;
    request.color = color;
    request.extraText = extraText;
    const int left = config->GetIntValue(kPreference, kLeft);
    const int top = config->GetIntValue(kPreference, kTop);
    // Both must be positive: with left 300 and top 0 the request keeps the position it was
    // constructed with.
    if (left > 0 && top > 0) {
        request.left = left;
        request.top = top;
    }
    // Copied before the call, because the box reports a move by changing the request itself.
    const int opened[2] = {request.left, request.top};
    const int result = TOrderDialogSeam::GetInstance()->WarningBox(request);
    if ((request.left != opened[0] || request.top != opened[1]) && request.left >= 0 && request.top >= 0) {
        config->StoreIniValue(kPreference, kLeft, request.left);
        config->StoreIniValue(kPreference, kTop, request.top);
    }
    return result;
}

int tolvWarningBoxEx(const QString &caption, const QString &message, bool defaultNo, bool askPassword,
                     platform::TColor color, const QString &extraText)
{
    return tolvWarningBox(caption, message, defaultNo ? platform::mrCancel : platform::mrOk, askPassword, color,
                          extraText);
}
