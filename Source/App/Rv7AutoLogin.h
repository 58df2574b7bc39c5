#pragma once
// The automated login of scripted starts (the tests, the smoke check of
// scripts/run): ZORVAL_LOGIN_FILE names a file whose first line is the login
// id and whose second line is the password. The password never appears on
// a command line; the file is refused unless it is a regular file of the
// user running the program that nobody else may read or write (mode 0600 or
// stricter).
#include <QString>

struct Rv7AutoLogin {
    QString LoginID;
    QString Password;
};

// The variable that names the file.
inline constexpr const char *kAutoLoginVariable = "ZORVAL_LOGIN_FILE";

// False when the variable is not set. True with *error set when it is set
// but the file cannot be used; true with the id and password otherwise.
bool ReadRv7AutoLogin(Rv7AutoLogin &login, QString *error);
// The same for a file named directly.
bool ReadRv7AutoLoginFile(const QString &fileName, Rv7AutoLogin &login, QString *error);
