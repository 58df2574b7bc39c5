#pragma once
// The masking character of a password entry: the windows of the login
// show "*" for every typed character, whatever the platform's style draws.
#include <QChar>

class QLineEdit;

// Gives the edit a style of its own (owned by the edit) that masks with ch.
void SetPasswordChar(QLineEdit *edit, QChar ch);
