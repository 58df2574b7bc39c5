#pragma once
// The paged account list: a user selector ("<Show All>", the login's own
// user, the other users it may access), a search box over the shown page, a
// grid of 20 accounts a page with sortable columns, page buttons and the
// selected account in two labels and the status bar. Registered as
// "Account List"; the account explorer of the account edit and the custom
// group picker use the same frame.
//
// The frame keeps its own lists of the account model's accounts (all,
// normal, special, per user), borrowed from the model, and follows new
// accounts ("CID_ADDACCT"), new users ("CID_NEWUSER" of the account-group
// model), re-decoded names and colour changes. New accounts reach the screen
// on the next 2000 ms refresh tick. Main thread only.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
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

    // Accounts in a fixed order, borrowed (the account model holds one
    // account per id and announces it once). The positions by account are
    // built on the first look and kept while the list only grows; a list
    // nobody looks into costs an append per account.
    class AccountList
    {
    public:
        // Appends; a held account is not added again once the positions
        // are built.
        void Add(TAccount *account);
        int IndexOf(const TAccount *account) const;
        // By walking the list: for the few rows of a page.
        int IndexOfId(const QString &id) const;
        int Count() const { return int(m_items.size()); }
        TAccount *At(int index) const { return m_items[size_t(index)]; }
        void Clear();
        // Stable: equal accounts keep their order.
        void Sort(std::uint8_t field, bool descending);
        void Append(const AccountList &other);
        // For a list that holds none of the other's ids.
        void AppendDisjoint(const AccountList &other);
        const std::deque<TAccount *> &Items() const { return m_items; }

    private:
        void EnsureIndex() const;

        std::deque<TAccount *> m_items;
        mutable QHash<const TAccount *, int> m_index;
        mutable bool m_indexValid = false;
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

    const AccountList &PageAccounts() const { return m_page; }
    const AccountList &AllAccounts() const { return m_all; }
    const AccountList &NormalAccounts() const { return m_normal; }
    const AccountList &SpecialAccounts() const { return m_special; }
    const AccountList *UserAccounts(const QString &user) const;
    const TSortRecord *SortRecordOf(const QString &selectorText) const;
    // The field of each column, in column order.
    static const std::vector<TAccountStringField> &Columns();
    static QString ColumnCaption(TAccountStringField field);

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
    class PageModel;

    bool ShowAllSelected() const;
    QString SelectedUser() const;
    // The list "<Show All>" or the selected user shows.
    const AccountList *ShownList() const;
    void FillAccountList();
    void SearchChanged(const QString &text);
    void UpdateSortMark();
    void CloseWithResult(int result);
    void RemoveCallbacks();
    TSortRecord &SortRecordFor(const QString &key);

    std::unique_ptr<Ui::TRv7AccountListViewFrm> ui;
    PageModel *m_model = nullptr;
    QLabel *m_statusPanel = nullptr;
    QTimer m_refreshTimer;
    AccountList m_page, m_all, m_normal, m_special;
    // The per-user lists take normal accounts announced while "<Show All>"
    // is shown only when a user's list is next looked at: filing an account
    // under its user reads the user id's text, a cache miss per account in
    // a large burst that nobody may ever look at by user.
    mutable QHash<QString, std::shared_ptr<AccountList>> m_userAccounts;
    mutable std::deque<TAccount *> m_unfiled;
    // Files the waiting accounts, in the order they arrived.
    void FileArrivals() const;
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
