#pragma once
// The ABC bank's own pages inside the client: "ABC Sign" (link a trading
// account to an ABC bank account), "ABC CashInout" (move cash) and "ABC
// UnSign" (remove the link). Each view is a page host filling the view,
// silent (the page's script dialogs show nothing), that opens its configured
// base address with the member flag and the account as the query:
// "<base>?IsMember=<flag>&AcctID=<account>", the values percent-encoded.
// The bank learns only the account id from the address, so its pages must
// authenticate the user themselves.
//
// The pages are in the menu for users with "OEBank" whose own account
// (BankOwnAccount.h) has a bank on the channel "ABC"; the bank desk ("Bank
// Info") is shown to such users only with "OEAdjustCash".
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QString>

class TEmbeddedWB;

class TRV7ABCPageFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRV7ABCPageFrm(QWidget *owner = nullptr);
    ~TRV7ABCPageFrm() override;

    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 800, 600}; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEBank"); }
    bool GetIsVisible() const override;

    // The member flag and the account the pages are asked for.
    static QString MemberFlag();
    static QString PageAccount();
    // The address for a base address; empty for an empty base.
    static QString PageAddress(const QString &base);

    // The page host; null on the prototype, which only answers the registry.
    TEmbeddedWB *Browser() const { return m_browser; }
    // The address the view loaded; empty when it stayed blank.
    QString LoadedAddress() const { return m_loaded; }

    void updateColor();
    void updateFont() {}

protected:
    // The configured base address of the page.
    virtual QString BaseAddress() const = 0;
    // Fills a new view: registers its handlers and loads its page.
    void Open();

private:
    TEmbeddedWB *m_browser = nullptr;
    QString m_loaded;
    bool m_registered = false;
};

class TRV7ABCSignFrm : public TRV7ABCPageFrm
{
    Q_OBJECT
public:
    using TRV7ABCPageFrm::TRV7ABCPageFrm;
    QString GetFrameName() const override { return QStringLiteral("ABC Sign"); }
    QString GetMenuCaption() const override { return tr("ABC Sign"); }
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    int GetFrameMenuItemIndex() const override { return 35; }
    TFrameRv7Base *Clone() override;

protected:
    QString BaseAddress() const override;
};

class TRV7ABCCashInOutFrm : public TRV7ABCPageFrm
{
    Q_OBJECT
public:
    using TRV7ABCPageFrm::TRV7ABCPageFrm;
    QString GetFrameName() const override { return QStringLiteral("ABC CashInout"); }
    QString GetMenuCaption() const override { return tr("ABC Cash In/Out"); }
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    int GetFrameMenuItemIndex() const override { return 28; }
    TFrameRv7Base *Clone() override;

protected:
    QString BaseAddress() const override;
};

class TRV7ABCUnSignFrm : public TRV7ABCPageFrm
{
    Q_OBJECT
public:
    using TRV7ABCPageFrm::TRV7ABCPageFrm;
    QString GetFrameName() const override { return QStringLiteral("ABC UnSign"); }
    QString GetMenuCaption() const override { return tr("ABC UnSign"); }
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    int GetFrameMenuItemIndex() const override { return 36; }
    TFrameRv7Base *Clone() override;

protected:
    QString BaseAddress() const override;
};
