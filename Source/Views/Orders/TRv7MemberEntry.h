#pragma once
// The member's manual hedge entry "Member Entry": an order entry window of
// its own, cloned from the registered "QTXEntry", that enters market orders
// for the member's own hedge account. The wrapper hands the window's size,
// layout data, caption buttons, open parameters and size requests through;
// when the trading server reports the member's hedge account, the window
// shows it.
//
// Seen only by synthetic members entitled to hedge. Without a registered
// "QTXEntry" the wrapper stays empty.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>

class TRv7QTXEntryFrm;

class TRv7MemberEntry : public TFrameRv7Base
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
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEHedge"); }
    bool GetIsVisible() const override;
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    QList<TTolvButton *> GetTolvButton() override;
    void SetupParam(const QStringList &params) override;
    TFrameRv7Base *Clone() override;

    // The inner window; nullptr in the prototype or without "QTXEntry".
    TRv7QTXEntryFrm *Entry() const { return m_entry; }

    // A user profile's hedge account came back: shown when it is the
    // logged-in user's.
    void HedgeAccountUpdate(void *sender);

private:
    void InitialUI();
    void ResizeUI(TFrameRv7Base *sender, const QRect &rect);

    QPointer<TRv7QTXEntryFrm> m_entry;
    bool m_listening = false;
};
