#pragma once
// The stop legs of a bracket: turning working legs into market orders
// (code 85) and moving both triggers at once from the change-order window.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
class TOrderActionControl;
class TtolvOrder;

class TBracketLegActions
{
public:
    explicit TBracketLegActions(TOrderActionControl &control);
    TBracketLegActions(const TBracketLegActions &) = delete;
    TBracketLegActions &operator=(const TBracketLegActions &) = delete;

    void ChangeStopToMarketOrder(void *, TtolvOrder *order);
    bool ChangeGainOrLossOrder(TtolvOrder *leg);
    bool ChangeGainLossOrder(TtolvOrder *gainLeg, TtolvOrder *lossLeg);
    bool ChangeStopGroupOrder(void *, TtolvOrder *order);

private:
    TOrderActionControl &m_control;
};
