#pragma once
// "CutLoss Monitor": the accounts of the chosen members whose cut-loss,
// suspension or unlock step has failed, as the servers report them. "OK"
// puts the member ids of the edit (every member when it is empty) into the
// selection list 4009, which makes the AE-Mode account model follow their
// failures; each failure comes back on the account model's
// "CID_CUTLOSSFAIL". An account whose failure clears keeps its row, hidden,
// and shows it again at the next failure. Bursts of failures are painted
// once per 1000 ms tick.
//
// A dealers' view of AE-Mode, offered there only with "OECutlossMon". The
// view takes its member ids out of list 4009 when it goes, so the feeds it
// opened close with it. Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"

#include <QHash>
#include <QTimer>

#include <memory>

class QStandardItemModel;
class QTreeView;
class QPushButton;
class TAccount;
class TAccountEdit;
class TAccountModel;
namespace Ui {
class TRv7CutLossFrm;
}

class TRv7CutLossFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int RefreshInterval = 1000;
    // The list of member ids whose failures are followed.
    static constexpr int MemberListKey = 4009;

    explicit TRv7CutLossFrm(QWidget *owner = nullptr);
    ~TRv7CutLossFrm() override;

    QString GetFrameName() const override { return QStringLiteral("CutLoss Monitor"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 34; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QStringLiteral("OECutlossMon"); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return QRect(0, 0, 670, 300); }
    // AE-Mode only, with the entitlement.
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;

    void InitialUI();
    void updateColor();
    void updateFont();
    void BtnOkClick();
    void DisplayAll();
    void DisplayData(const TAccount &account);
    // "CID_CUTLOSSFAIL": a TAccount whose cut-loss values changed.
    void UpdateAccount(void *data);
    void RefreshTimer();

    // The cell text of one column (attribute) for the account.
    QString AttrMap(const TAccount &account, int attr) const;
    // The ids of every user whose id is the own member id, comma text, in
    // the user list's order.
    static QString GetAllMember();
    bool IsDisplayAccount(const TAccount &account) const;
    // "Cutloss Failed" (2), "Suspend Failed" (4), "UnLock Failed" (5);
    // empty for any other state.
    static QString StateText(int state);

    // --- parts and state, for tests
    TAccountEdit *MemberEdit() const { return m_memberEdit; }
    QPushButton *OkButton() const;
    QTreeView *Grid() const;
    const QString &MemberFilter() const { return m_filter; }
    bool AllMembers() const { return m_allMembers; }
    // Rows, hidden ones included, top first; their account ids.
    QStringList RowAccounts() const;
    bool RowHidden(const QString &account) const;
    QString CellText(const QString &account, int column) const;
    // A batched update waits for the next tick.
    bool InBatch() const { return m_inUpdate; }

private:
    void RegisterHandlers();
    void ListenToAccounts();
    void RemoveHandlers();
    void InitialColHead();
    int RowOf(const QString &account) const;
    void BeginBatch();
    void EndBatch();

    std::unique_ptr<Ui::TRv7CutLossFrm> ui;
    TAccountEdit *m_memberEdit = nullptr;
    // The account model whose failures the view follows; borrowed.
    TAccountModel *m_accounts = nullptr;
    QStandardItemModel *m_model = nullptr;
    TcolList m_columns;
    QString m_filter;
    bool m_allMembers = false;
    bool m_inUpdate = false;
    bool m_registered = false;
    QTimer m_timer;
};

// Registers the prototype with the view registry.
void Rv7RegisterCutLossView();
