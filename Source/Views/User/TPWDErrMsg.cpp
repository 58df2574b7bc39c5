/*
 * Turns a password-rule code into a translated sentence through a single switch that keeps no
 * state.
 */
#include "Source/Views/User/TPWDErrMsg.h"

QString TPWDErrMsg::GetErrMsg(int code)
{
    switch (code) {
    case 2:
        return tr("The length of new password should not less than 6.");
    case 3:
        return tr("The new password should be numbers or alphabets.");
    case 4:
        return tr("The new password should include numbers.");
    case 5:
        return tr("The new password should include alphabets.");
    case 6:
        return tr("The new password should include numbers and alphabets at the same time.");
    case 7:
        return tr("The new password should not contain 3 same letters or numbers consecutively.");
    case 8:
        return tr("The new password should not contain special alphabets.");
    case 9:
        // The place stays open because only the code is known here; TRv7ChangePwdFrm fills it with
        // its LowerBound, so a bound of 8 reads "not less than 8".
        return tr("The length of new password should not less than %d");
    default:
        return tr("The format of new password is not correct.");
    }
}
