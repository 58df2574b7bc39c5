#pragma once
// The custom account groups: every account the login may see above
// (several may be picked), one tab per group below, each tab holding the
// group's accounts. The groups live in the account model's
// CustomAccountGroups, keyed by their tab's caption, so that other parts
// read them; the user's file keeps them between runs (TAccountGroupFile).
// "Select" (or a double click above) hands the dialog the chosen ids.
// Only the "Account Group" dialog creates it. Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/User/TAccountGroupFile.h"

#include <QHash>
#include <QString>

class QPushButton;
class QWidget;
class TAccount;
class TCustomAccountGroup;
class TCustomPageCtrlFrm;
class TRv7AccountListViewFrm;
class TRv7CustomAcctGroupFrm;

class TCustomAcctGrpView : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TCustomAcctGrpView(QWidget *owner = nullptr);
    ~TCustomAcctGrpView() override;

    QString GetFrameName() const override { return QStringLiteral("Custom Account Group"); }
    QString GetMenuCaption() const override { return GetTitleCaption(); }
    QString GetTitleCaption() const override;
    std::uint8_t GetFrameCategory() const override { return 0; }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return true; }
    bool GetIsVisible() const override { return true; }
    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QRect GetDefaultSize() const override { return {0, 0, 800, 600}; }
    TFrameRv7Base *Clone() override;

    void Initialize();
    void initializeUI();
    void initializeFrame();
    void updateColor();
    void updateFont();

    // --- the groups and their file
    bool LoadAcctGroupFile(const QString &fileName, TAccountGroupText &groups);
    bool saveAcctGroupIntoFile(const TAccountGroupText &groups, const QString &fileName);
    // The tabs' groups in tab order; false (and a message, the tab at
    // fault active) for a repeated name or an empty tab.
    bool collectAcctGroupList(TAccountGroupText &groups);
    // Replaces the groups and tabs by the given ones (accounts the model
    // does not know are left out; a group left with none gets no tab).
    void displayCustomAcctGroupByData(const TAccountGroupText &groups);
    void initialCustomAcctGroupByDefault();

    // --- what the user does
    void btnAddClick();
    void btnRemoveClick();
    void btnClearAcctGroupClick();
    void btnSelectClick();
    void btnSaveClick();
    void btnSaveAsClick();
    void btnLoadFromFileClick();
    void btnCancelClick();
    void HandleDblClickEvent(TRv7AccountListViewFrm *sender);

    // --- parts, for the dialog and tests
    TRv7AccountListViewFrm *TotalAccountList() const { return m_total; }
    TCustomPageCtrlFrm *GroupTabs() const { return m_tabs; }
    // The picker on a real tab, nullptr otherwise.
    TRv7CustomAcctGroupFrm *Picker(int index) const;
    TRv7CustomAcctGroupFrm *ActivePicker() const;
    QPushButton *Button(const QString &name) const;

    QString SelectedAccounts;
    tolvEvent<TCustomAcctGrpView *> OnAccountSelect;

private:
    void addNewAcctGroup(QWidget *sheet);
    void deleteAcctGroup(QWidget *sheet);
    // The group of the caption, made when missing.
    TCustomAccountGroup *GroupOf(const QString &caption);
    void addAcctIntoGroupEditor(TRv7CustomAcctGroupFrm *picker, TAccount *account);
    QString ActiveCaption() const;
    void RemoveCallbacks();

    TRv7AccountListViewFrm *m_total = nullptr;
    TCustomPageCtrlFrm *m_tabs = nullptr;
    QWidget *m_totalPanel = nullptr;
    QWidget *m_groupPanel = nullptr;
    QHash<QWidget *, TRv7CustomAcctGroupFrm *> m_pickers;
    bool m_initialised = false;
    bool m_registered = false;
    // The tabs came from groups already in the model.
    bool m_restored = false;
    // Tabs that go while the groups are replaced take no group with them.
    bool m_displaying = false;
};
