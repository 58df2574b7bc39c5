/*
 * Specialises the order book wrapper by its name, its menu place and the setup it applies to the
 * hosted window.
 */
#pragma once
// "NonComp Order Book": the outstanding orders.
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"

class TRv7NonCompOrderBook : public TRv7OrderBookWrapper
{
    Q_OBJECT
public:
    explicit TRv7NonCompOrderBook(QWidget *owner = nullptr) : TRv7OrderBookWrapper(owner) {}

    QString GetFrameName() const override { return QStringLiteral("NonComp Order Book"); }
    int GetFrameMenuItemIndex() const override { return 9; }
    QString GetMenuCaption() const override;

protected:
    // Made without an owner, so the caller has to place it.
    TRv7OrderBookWrapper *NewWrapper() const override { return new TRv7NonCompOrderBook; }
    void SetupHosted(TRv7OrderBookFrm &hosted) override;
};
