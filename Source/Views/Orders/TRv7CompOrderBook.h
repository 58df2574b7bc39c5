/*
 * Specialises the order book wrapper by name, menu place and two hooks, one making a new wrapper
 * of the same class and one adjusting the hosted window.
 */
#pragma once
// "Comp Order Book": the completed orders, without the action panel.
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"

class TRv7CompOrderBook : public TRv7OrderBookWrapper
{
    Q_OBJECT
public:
    explicit TRv7CompOrderBook(QWidget *owner = nullptr) : TRv7OrderBookWrapper(owner) {}

    QString GetFrameName() const override { return QStringLiteral("Comp Order Book"); }
    int GetFrameMenuItemIndex() const override { return 8; }
    QString GetMenuCaption() const override;

protected:
    // Created without an owner, so the caller has to place it.
    TRv7OrderBookWrapper *NewWrapper() const override { return new TRv7CompOrderBook; }
    void SetupHosted(TRv7OrderBookFrm &hosted) override;
};
