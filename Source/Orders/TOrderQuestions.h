#pragma once
// The confirmation questions of the order actions: the boxes the order
// action control's prompt events are bound to. Each takes (text, dialog
// type, buttons, kind, askPassword) and answers the modal result; kind is 0
// none, 1 buy, 2 sell, 3 deposit, 4 withdraw (the caption and colour of the
// box's order kind).
#include "platform/MessageSeam.h"

#include <QString>

class TOrderQuestions
{
public:
    // tradeWarningDefaultNo: the questions default to No ("TRADEWARNINGDefaultNo");
    // tradingPassword: the trading-password mode (i-Mode with "EnableTradingPwd").
    TOrderQuestions(bool tradeWarningDefaultNo, bool tradingPassword)
        : m_defaultNo(tradeWarningDefaultNo)
        , m_tradingPassword(tradingPassword)
    {
    }

    // DB-Mode and AE-Mode: an information box for an OK-only question,
    // else the warning box in the colours of the order kind.
    int Default(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind, bool askPassword) const;
    // i-Mode: the trading-password box in the trading-password mode, else
    // the warning box defaulting to Yes.
    int Order(const QString &text, bool askPassword) const;
    // i-Mode reset: asked only in the trading-password mode; OK at once
    // otherwise.
    int Reset(const QString &text) const;
    bool TradingPassword() const { return m_tradingPassword; }

    // "BUY", "SELL", "DEPOSIT", "WITHDRAW"; empty for any other kind.
    static QString KindCaption(int kind);

private:
    bool m_defaultNo = false;
    bool m_tradingPassword = false;
};
