#pragma once
// The "Trade Summary" view: for one account, today's filled quantity per
// symbol, split into opening and closing, long and short (TTradeSummaryModel).
//
// The view follows the application-wide selected account (key 10) unless
// its lock box is checked; with "AcctIndependent" it keeps its account when
// the selection moves but shows its figures afresh. An account typed into
// its account box must be one the login may use; it then becomes the
// selected account that other views follow. The view holds exactly one
// reference of the account it shows in selection list 10, so the work-mode
// models keep that account's orders coming while it is open.
//
// It sums again when an order of its account completes. A burst of
// completions (a fill of many orders, a replay after a reconnect) is summed
// once, at the next turn of the event loop, which leaves the grid as a sum
// after each of them would.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QTimer>

#include <memory>

class QCheckBox;
class QTableView;
class TAccountEdit;
class TAttrObject;
class TFormatter;
class TTOLVOrderBaseList;
class TTradeSummaryModel;
class TtolvOrder;
namespace Ui {
class TRv7TradeSummaryFrm;
}

class TRv7TradeSummaryFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int kAccountKey = 10;

    explicit TRv7TradeSummaryFrm(QWidget *owner = nullptr);
    ~TRv7TradeSummaryFrm() override;

    // The menu place follows "CLIENT APP" "NewCategoryStyle", read once when
    // the view is registered.
    static void ReadCategoryStyle();
    static void NewCategoryStyle(bool on);

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Trade Summary"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    bool GetIsSingleInstance() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 600, 400}; }
    QString GetRequireEntitlement() const override { return QStringLiteral("TradeSummary"); }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // --- what a clone runs, in this order
    void initializeFrame();
    void InitialUI();
    void RegisterAllCallBack();
    void RemoveAllCallBack();

    // Shows the account (nothing for an empty one) and sums its orders.
    void SetAccount(const QString &account);
    // Sums again when the account is the one in the account box.
    void RefreshPortfolio(const QString &account);
    // Sums the current account's orders into the grid; an account the
    // account model does not know leaves the grid as it is.
    void PrintTradeSummary();
    void updateColor();
    void updateFont();

    // --- state and parts, for hosts and tests
    QString Account() const { return m_account; }
    QString PrevAccount() const { return m_prevAccount; }
    bool IsLockAcct() const { return m_isLockAcct; }
    TAccountEdit *AccountEdit() const;
    QCheckBox *LockBox() const;
    QTableView *Grid() const;
    TTradeSummaryModel *Model() const { return m_model.get(); }
    // How many times the grid was filled.
    int PrintCount() const { return m_printCount; }
    // A sum waits for the next turn of the event loop.
    bool RefreshPending() const { return m_refreshTimer.isActive(); }

private:
    void ProcessOrderUpdate(const TtolvOrder &order);
    void ProcessAccountUpdate(const TAttrObject &selection);
    void AcctEditExit();
    void LockClicked();
    void SetLocked(bool locked);
    // Moves the view's one reference in selection list 10.
    void HoldAccount(const QString &account);
    void FitColumnsToCaptions();

    std::unique_ptr<Ui::TRv7TradeSummaryFrm> ui;
    std::unique_ptr<TFormatter> m_formatter;
    std::unique_ptr<TTradeSummaryModel> m_model;
    QString m_account;
    QString m_prevAccount;
    // The account whose reference the view holds in list 10.
    QString m_heldAccount;
    bool m_isLockAcct = false;
    // The view is announcing the account typed into it.
    bool m_announcing = false;
    bool m_registered = false;
    // The order list registered with, so that removal reaches the same one.
    TTOLVOrderBaseList *m_registeredOrders = nullptr;
    QTimer m_refreshTimer;
    int m_printCount = 0;
};
