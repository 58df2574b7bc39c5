#pragma once
// "Bank Info", the bank desk: on three tabs the user moves cash between a
// trading account and a bank account linked to it (cash in, cash out), or,
// with "OEAdjustCash", adds cash to or deducts cash from an account without
// a bank; asks the bank for the balance of a linked bank account; and
// changes an account's cash password.
//
// Cash orders go to the order actions (AddCashInOutOrder), which confirm and
// send them; balance queries go there too (CheckBankBalance) and the answer
// comes back as an update of the trading server's item "BANKINFO_" + own
// account carrying this view's RequestId in 74; the password change goes to
// the session model, whose reply of kind 7 with this view's RequestId is
// shown. The own account's bank list (BankOwnAccount.h) feeds both bank
// boxes; banks on the channel "ABC" are refused here (the ABC pages serve
// them).
//
// Typed texts go onto the lines as they stand, so an account or password
// that a line cannot carry ("|", CR, LF, or a character of no code page)
// is refused with the reason and nothing is sent.
//
// Main thread only. Replies are taken in their handlers; a message a reply
// calls for is shown from the event loop.
#include "Source/Views/TFrameRv7Base.h"

#include "Source/Core/Accounts/TAccount.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TAccountEdit;
class TResponceObject;
class TsubItem;
class orderITS;
namespace Ui {
class TRv7BankInfoFrame;
}

class TRv7BankInfoFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7BankInfoFrame(QWidget *owner = nullptr);
    ~TRv7BankInfoFrame() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Bank Info"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 27; }
    QString GetMenuCaption() const override { return tr("Cash In/Out"); }
    QString GetTitleCaption() const override { return tr("Cash In/Out"); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 500, 250}; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEBank"); }
    // With "OEAdjustCash"; else with "OEBank" when the own account has no
    // bank on the channel "ABC".
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;

    // --- set-up (run once by Clone)
    void InitialFrame();
    // Lists the banks with a BankID, in list order, in both bank boxes.
    void FillBankList(const TOwnedElHashList<TBankInfo> &banks);

    // --- handlers
    void BtnOKClick();
    void btnResetClick();
    void BtnQueryBankClick();
    void BtnQueryResetClick();
    void BtnChangePwdClick();
    void btnPwdResetClick();
    void cmbActionChange();
    void AccountExit();
    void eAmountExit();
    void BankBalanceUpdate(TsubItem *item);
    void UpdatebankList(void *data);
    void processChangePwdMessage(const TResponceObject *reply);
    void updateColor();
    void updateFont() {}

    // --- state and parts, for hosts and tests
    Ui::TRv7BankInfoFrame *Form() const { return ui.get(); }
    TAccountEdit *AccountEdit = nullptr;
    TAccountEdit *QueryAccountEdit = nullptr;
    TAccountEdit *PwdAccountEdit = nullptr;
    // The code of each entry of the action box, in its order.
    QStringList ActionCodes;
    QString RequestId;
    // The banks the two bank boxes list, in their order.
    const QList<TBankInfo> &ListedBanks() const { return m_listed; }
    // Chooses the action by code (letter case ignored); false when absent.
    bool ChooseAction(const QString &code);
    // Chooses a bank of the cash tab (or the balance tab) by BankID.
    bool ChooseBank(const QString &bankId, bool queryTab = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString ChosenActionCode() const;
    bool IsAdjustment(const QString &code) const;
    void Warn(const QString &text);
    // The reason a typed text cannot go onto a line, shown; true when it can.
    bool WireSafe(const QString &text);
    void BankActionState();
    void AdjustmentState();
    void SetPasswordMasked(bool masked);
    // The own account's bank list when it is known, else null.
    TOwnedElHashList<TBankInfo> *KnownBankList() const;

    std::unique_ptr<Ui::TRv7BankInfoFrame> ui;
    QList<TBankInfo> m_listed;
    QString m_ownAccount;
    bool m_bankListKnown = false;
    bool m_registered = false;
    orderITS *m_its = nullptr;
    TsubItem *m_balanceItem = nullptr;
    QString m_balanceKey;
};
