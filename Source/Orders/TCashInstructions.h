#pragma once
// Cash instructions of the bank view (asked, then sent unchanged) and the
// bank balance query, which goes straight to the trading server.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QString>

class TOrderActionControl;
class TtolvOrder;

class TCashInstructions
{
public:
    explicit TCashInstructions(TOrderActionControl &control);
    TCashInstructions(const TCashInstructions &) = delete;
    TCashInstructions &operator=(const TCashInstructions &) = delete;

    bool AddCashInOutOrder(void *, const QString &line);
    bool SettleCashWarning(const TtolvOrder *order, bool);
    bool CheckBankBalance(void *, const QString &input);

private:
    TOrderActionControl &m_control;
};
