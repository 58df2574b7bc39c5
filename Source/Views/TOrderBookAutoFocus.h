#pragma once
// What the view registry asks of an order book when an order the user just
// placed should bring the book that shows it forward: a book implements it
// beside its view base class.
class TtolvOrder;

class TOrderBookAutoFocus
{
public:
    virtual ~TOrderBookAutoFocus() = default;
    // True when the book takes the focus for the order (it shows the
    // order's account or symbol and has selected it).
    virtual bool HandleAutoFocus(const TtolvOrder &order) = 0;
};
