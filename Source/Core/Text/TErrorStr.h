#pragma once
// The messages of order entry's own checks (empty quantity, symbol not
// valid, trading server disconnected, ...), by check code.
#include <QString>

class TErrorStr
{
public:
    // The decimal code, a blank, then the message of the code in the current
    // language (context "TErrorStr"); a code without a message gives the
    // code and the blank only.
    static QString getErrorString(int code);
    static void getErrorString(int code, QString &text) { text = getErrorString(code); }
};
