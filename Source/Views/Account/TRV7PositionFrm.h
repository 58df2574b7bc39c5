#pragma once
// The "Position ViewEx" view: one position monitor of an account, on the
// futures page of a page control whose tabs stay hidden (the stock page is
// kept empty). The window follows the application-wide selected account
// unless the user locks the monitor's account box or "AcctIndependent" is
// on, keeps exactly one reference of its account in selection list 10 so
// that the work-mode models keep that account's positions current, shows
// the account and its name in its caption, saves its layout together with
// the monitor's and offers a caption button that stores the layout as the
// view's run-time template.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <memory>

class TAccountModel;
class TRv7PositionMonFrm;
class TTolvButton;
namespace Ui {
class TRV7PositionFrm;
}

class TRV7PositionFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int kAccountList = 10;
    static constexpr int kFuturePage = 1;

    explicit TRV7PositionFrm(QWidget *owner = nullptr);
    ~TRV7PositionFrm() override;

    // --- identity
    QList<TTolvButton *> GetTolvButton() override;
    QString GetFrameName() const override { return QStringLiteral("Position ViewEx"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 800, 300}; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEPositionView"); }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;
    // "AccountID" opens the window on an account (and locks it unless
    // "AcctIndependent" is on).
    void SetupParam(const QStringList &params) override;

    // Creates the monitor, hooks its events, registers the callbacks and
    // shows the selected account; run once on every clone.
    void InitializeFrame();
    void SetCurrentAcct(const QString &account);
    // Stores the layout as the run-time template of the view; true when
    // stored.
    bool SaveTemplate();

    QString Account() const { return m_account; }
    QString AccountName() const { return m_accountName; }
    bool IsLockAcct() const { return m_isLockAcct; }
    TRv7PositionMonFrm *PosMon() const { return m_posMon; }

private:
    void RegisterCallbacks();
    void RemoveCallbacks();
    void ResetCaption();
    void updateColor();
    void SetLocked(bool locked);
    bool MonitorShown() const;
    void ProcessAccountUpdate(const QString &selected);

    std::unique_ptr<Ui::TRV7PositionFrm> ui;
    TRv7PositionMonFrm *m_posMon = nullptr;
    QString m_account;
    QString m_accountName;
    bool m_isLockAcct = false;
    bool m_lockFromLayout = false;
    bool m_splitByAcctType = false;
    bool m_registered = false;
    // The account model registered with, so that removal reaches the same one.
    TAccountModel *m_registeredModel = nullptr;
    std::unique_ptr<TTolvButton> m_templateButton;
};
