#pragma once
// The paged account list: a user selector ("<Show All>", the login's own
// user, the other users it may access), a search box over the shown page, a
// grid of 20 accounts a page with sortable columns, page buttons and the
// selected account in two labels and the status bar. Registered as
// "Account List"; the account explorer of the account edit and the custom
// group picker use the same frame.
//
// The frame keeps the account model's accounts in a list model of its own
// (borrowed, in arrival order) and shows them through sort-and-filter
// proxies: all, normal, special and, when looked at, one user's. It follows
// new accounts ("CID_ADDACCT"), new users ("CID_NEWUSER" of the
// account-group model), re-decoded names and colour changes. New accounts
// reach the screen on the next 2000 ms refresh tick. Main thread only.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Views/Account/TAccountListModel.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TRv7AccountListViewFrm;
}
class TAccountModel;
class TUserProfile;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTableView;

class TRv7AccountListViewFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static inline const QString ShowAllText = QStringLiteral("<Show All>");

    // The sort of one selector entry.
    struct TSortRecord {
        std::uint8_t SortField = 0;
        bool Descending = true;
        QString UserKey;
    };

    explicit TRv7AccountListViewFrm(QWidget *owner = nullptr);
    ~TRv7AccountListViewFrm() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Account List"); }
    std::uint8_t GetFrameCategory() const override;
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return true; }
    bool GetIsVisible() const override { return false; }
    QString GetRequireEntitlement() const override { return QString(); }
    int GetTitleButtonCount() const override { return 0; }
    QRect GetDefaultSize() const override { return {0, 0, 730, 330}; }
    // The prototype itself, set up on the first call.
    TFrameRv7Base *Clone() override;

    // --- set-up, in this order, then initializeFrame
    void InitialUI();
    void RegisterCallback();
    void updateColor();
    void updateFont();
    virtual void initializeFrame();

    // --- operations
    int GetPageCount() const;
    QString GetSelectedAcctList() const;
    bool GetIsMultiSelected() const { return m_multiSelect; }
    void SetIsMultiSelected(bool on);
    void SetIsShowAllAccount(bool on);
    void SetShowUserIDAsMemberAcctID(bool on);
    void SetSelectedColor(platform::TColor color);
    void SetSelectedFontColor(platform::TColor color);
    void SetShortCutVisible(bool on);
    void SetViewingUser(const QString &user);
    void DisplayAccountList();
    void SortAccountList();
    void RefreshAllRecord();
    // row counts from 1 (the first account of the page).
    void UpdateSelection(int row, bool resetSearch);
    void UpdatePageNumber();

    virtual void NewAccountAdd(TAccount *account);
    virtual void NewUserAdd(TUserProfile *profile);
    virtual void InitializeAcctList();
    virtual void AccountEnumHandler(TAccount *account, bool final);
    virtual void ClearGridContent();
    virtual void RefreshRecord(int index);

    // --- what the user does
    void comboUserSelectChange();
    // A click on the header of a column (0-based).
    void HeaderClick(int column);
    void BtnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnEndClick();
    void btnGoClick();
    // Double click or Enter: closes the frame with OK and raises OnAccountDblClick.
    void ChooseAccount();
    // Escape: closes the frame with Cancel.
    void CancelChoice();
    // The refresh tick.
    void RefreshTimerTick();

    // Raised when the user chooses an account (double click or Enter).
    tolvEvent<TRv7AccountListViewFrm *> OnAccountDblClick;

    // --- state
    QString SelectedAccountId;
    QString SelectedAccountName;
    int CurrentPage = 0;
    int PageCount = 0;
    std::uint8_t SortField = 0;
    bool SortDescending = true;
    bool IsShowAllAccount = false;
    bool ShowUserIDAsMemberAcctID = false;
    bool PageListOnly = false;
    QString ViewingUser;

    // The shown page's accounts (the grid's model) and the lists the pages
    // are cut from.
    const TAccountListModel &PageAccounts() const { return *m_page; }
    const TAccountListProxy &AllAccounts() const;
    const TAccountListProxy &NormalAccounts() const;
    const TAccountListProxy &SpecialAccounts() const;
    // A user's normal accounts; made on the first look.
    const TAccountListProxy *UserAccounts(const QString &user) const;
    const TSortRecord *SortRecordOf(const QString &selectorText) const;
    // The field of each column, in column order.
    static const std::vector<TAccountStringField> &Columns() { return TAccountListModel::Columns(); }
    static QString ColumnCaption(TAccountStringField field) { return TAccountListModel::ColumnCaption(field); }

    // The text of a page row's cell (row from 1, column from 0).
    QString CellText(int row, int column) const;

    // --- the form's parts, for hosts and tests
    QLineEdit *SearchBox() const;
    QComboBox *UserSelector() const;
    QLabel *UserLabel() const;
    QTableView *Grid() const;
    QLabel *TotalPageLabel() const;
    QLabel *StatusPanel() const { return m_statusPanel; }
    QLabel *SelectedIdLabel() const;
    QLabel *SelectedNameLabel() const;
    QWidget *ShortcutPanel() const;
    QPushButton *GoButton() const;
    QTimer &RefreshTimer() { return m_refreshTimer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ShowAllSelected() const;
    QString SelectedUser() const;
    // How many accounts the list now shown holds, arrivals not yet filed
    // included.
    int ShownCount() const;
    void FillAccountList();
    void SearchChanged(const QString &text);
    void UpdateSortMark();
    void CloseWithResult(int result);
    void RemoveCallbacks();
    TSortRecord &SortRecordFor(const QString &key);
    // Hands the waiting arrivals to the list model, in one insertion, after
    // the sort of the whole list that waits for them (see m_allSort).
    void FileArrivals() const;
    void ApplyAllSort() const;
    // A user's list without filing the arrivals first.
    TAccountListProxy *UserList(const QString &user) const;

    std::unique_ptr<Ui::TRv7AccountListViewFrm> ui;
    QLabel *m_statusPanel = nullptr;
    QTimer m_refreshTimer;
    // Every account known, in arrival order, and the proxies the lists are.
    TAccountListModel *m_source = nullptr;
    TAccountListModel *m_page = nullptr;
    TAccountListProxy *m_all = nullptr;
    TAccountListProxy *m_normal = nullptr;
    TAccountListProxy *m_special = nullptr;
    mutable QHash<QString, std::shared_ptr<TAccountListProxy>> m_userAccounts;
    // Accounts announced and not yet in the list model: a burst of
    // announcements costs an append each, and the proxies take the burst at
    // once when a list is next read or at the refresh tick. The counts say
    // how many of them each list shown would show.
    mutable std::vector<TAccount *> m_arrivals;
    mutable int m_arrivedNormal = 0;
    mutable int m_arrivedOfUser = 0;
    mutable QString m_arrivalsUser;
    // A sort of "<Show All>" orders the whole list too (special accounts
    // first); that list is sorted when it is next read.
    struct TPendingSort {
        bool Pending = false;
        std::uint8_t Field = 0;
        bool Descending = true;
    };
    mutable TPendingSort m_allSort;
    QHash<QString, TSortRecord> m_sortRecords;
    bool m_pageCountChanged = false;
    bool m_redisplay = false;
    bool m_suppressSearch = false;
    bool m_searchEdited = false;
    bool m_shortcutVisible = false;
    bool m_multiSelect = false;
    bool m_initialised = false;
    bool m_registered = false;
    int m_selectedRow = 0;
    platform::TColor m_selectedColor = 0;
    platform::TColor m_selectedFontColor = 0;
    // The sources registered with, so that removal reaches the same ones.
    QPointer<QObject> m_guard;
    TAccountModel *m_accountModel = nullptr;
    void *m_groupModel = nullptr;
};
