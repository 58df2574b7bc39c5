#pragma once
// The user's text of a password-rule code of the outside password-rule
// library: codes 2 to 9 name a rule, any other code a wrong format. The
// text of code 9 holds a "%d" for the shortest allowed length.
#include <QCoreApplication>
#include <QString>

class TPWDErrMsg
{
    Q_DECLARE_TR_FUNCTIONS(TPWDErrMsg)
public:
    static QString GetErrMsg(int code);
};
