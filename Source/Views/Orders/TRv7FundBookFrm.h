/*
 * Specialises the order book wrapper by its name, its menu place and the setup it applies to the
 * hosted window.
 */
#pragma once
// "Fund Order Book": the fund book (deposits and withdrawals).
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"

class TRv7FundBookFrm : public TRv7OrderBookWrapper
{
    Q_OBJECT
public:
    explicit TRv7FundBookFrm(QWidget *owner = nullptr) : TRv7OrderBookWrapper(owner) {}

    QString GetFrameName() const override { return QStringLiteral("Fund Order Book"); }
    int GetFrameMenuItemIndex() const override { return 10; }
    QString GetMenuCaption() const override;

protected:
    // Made without an owner, so the caller has to place it.
    TRv7OrderBookWrapper *NewWrapper() const override { return new TRv7FundBookFrm; }
    void SetupHosted(TRv7OrderBookFrm &hosted) override;
};
