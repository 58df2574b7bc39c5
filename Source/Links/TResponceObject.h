#pragma once
// The outcome of a session request, or of a forced end of the session, as
// the session's channels and OnSessionDisconnect hand it to listeners. It
// lives only during the call.
#include <QString>

#include <cstdint>

class TResponceObject
{
public:
    enum Kind : std::uint8_t {
        rkLogin = 0,
        rkError40 = 1,
        rkVerify = 2,
        rkChangePassword = 3,
        rkCheckPassword = 4,
        rkConnectionLost = 5,
        rkSessionEnded = 6,
        rkChangeCashPassword = 7,
    };

    TResponceObject() = default;
    TResponceObject(std::uint8_t kind, bool success, const QString &text, int code, const QString &extra = QString())
        : Kind(kind), Success(success), Text(text), Code(code), Extra(extra)
    {
    }

    std::uint8_t Kind = rkLogin;
    bool Success = false;
    QString Text;
    int Code = 0;
    QString Extra;
};
