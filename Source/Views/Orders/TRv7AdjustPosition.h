#pragma once
// "Adjust Position": an order entry window of its own, cloned from the
// registered "QTXEntry", that enters position adjustments for any account
// the login may see (agents and register members excepted). The wrapper
// hands the window's size, layout data, caption buttons and size requests
// through.
//
// Without a registered "QTXEntry" the wrapper stays empty.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>

class TRv7QTXEntryFrm;

class TRv7AdjustPosition : public TFrameRv7Base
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
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAdjustPosition"); }
    bool GetIsVisible() const override;
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    QList<TTolvButton *> GetTolvButton() override;
    TFrameRv7Base *Clone() override;

    // The inner window; nullptr in the prototype or without "QTXEntry".
    TRv7QTXEntryFrm *Entry() const { return m_entry; }

private:
    void InitialUI();
    void ResizeUI(TFrameRv7Base *sender, const QRect &rect);

    QPointer<TRv7QTXEntryFrm> m_entry;
};
