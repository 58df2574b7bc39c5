#pragma once
// "Adjust Position": an order entry window of its own that enters position
// adjustments for any account the login may see (agents and register
// members excepted).
//
// Main thread only.
#include "Source/Views/Orders/TRv7EntryHost.h"

class TRv7AdjustPosition : public TRv7EntryHost
{
    Q_OBJECT
public:
    explicit TRv7AdjustPosition(QWidget *owner = nullptr);
    ~TRv7AdjustPosition() override;

    QString GetFrameName() const override { return QStringLiteral("Adjust Position"); }
    std::uint8_t GetFrameCategory() const override { return 5; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 31; }
    QString GetMenuCaption() const override;
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAdjustPosition"); }
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;

private:
    void InitialUI();
};
