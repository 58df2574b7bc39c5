#pragma once
// The member's manual hedge entry "Member Entry": an order entry window of
// its own that enters market orders for the member's own hedge account. It
// also hands the open parameters through; when the trading server reports
// the member's hedge account, the window shows it.
//
// Seen only by synthetic members entitled to hedge.
//
// Main thread only.
#include "Source/Views/Orders/TRv7EntryHost.h"

class TRv7MemberEntry : public TRv7EntryHost
{
    Q_OBJECT
public:
    explicit TRv7MemberEntry(QWidget *owner = nullptr);
    ~TRv7MemberEntry() override;

    QString GetFrameName() const override { return QStringLiteral("Member Entry"); }
    std::uint8_t GetFrameCategory() const override { return 5; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 30; }
    QString GetMenuCaption() const override;
    QString GetRequireEntitlement() const override { return QStringLiteral("OEHedge"); }
    bool GetIsVisible() const override;
    void SetupParam(const QStringList &params) override;
    TFrameRv7Base *Clone() override;

    // A user profile's hedge account came back: shown when it is the
    // logged-in user's.
    void HedgeAccountUpdate(void *sender);

private:
    void InitialUI();

    bool m_listening = false;
};
