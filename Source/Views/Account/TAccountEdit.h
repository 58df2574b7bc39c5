#pragma once
// The account-code entry of every window that asks for an account, a
// member or a list of accounts: an upper-case line edit with a "..." browse
// button at its right end and a list under it that offers, while the user
// types, the normal accounts whose code begins with the text.
//
// Leaving the field expands the shortcuts ("." browses, ".." brings back
// the saved account, "..." clears), checks the text against the accounts
// and users the login may access, and either reports an invalid entry and
// takes the focus back, or fills in the user's default account and raises
// OnExit. The check runs after the focus has moved on, never inside the
// focus change, so its message box cannot tangle the focus handling.
// Main thread only.
#include "Source/Views/Account/TAccountCodeIndex.h"
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QString>

class TjyxButton;
struct TjyxColorUpdate;

class TAccountEdit : public QLineEdit
{
    Q_OBJECT
public:
    using TColor = platform::TColor;
    static constexpr int kButtonSize = 17;

    explicit TAccountEdit(QWidget *owner = nullptr);
    ~TAccountEdit() override;

    // --- switches
    // "..." clears the field even when its text is invalid.
    bool NeedToForceClear = true;
    bool SupportDefaultAccount = false;
    // The field holds a member's user id.
    bool IsUserList = false;
    // Accounts of every type are accepted, not only normal ones.
    bool IsShowAllAccount = false;
    bool ShowUserIDAsMemberAcctID = false;
    // The field holds a comma list of accounts and browses the groups.
    bool IsAcctGroupList = false;
    bool ValidateOnExit = true;
    // Pasting and cutting are allowed.
    bool EditorEnabled = true;
    QString LastAccountId;
    // The user whose accounts the browse dialogs list.
    QString ViewingUser;

    // Most entries of the search list ("AccountSearchCount", 1..50, else 5).
    int AccountSearchCount() const { return m_searchCount; }
    static int ReadAccountSearchCount();

    // --- operations
    void SetBorderColor(TColor color);
    TColor BorderColor() const { return m_borderColor; }
    // Remembers the trimmed text, or the account given, for "..".
    void SaveAccountId();
    void SaveAccountId(const QString &accountId);
    // True when the text names what the field accepts; shows nothing.
    bool ValidateAccountId() const;
    // Opens the picker of the field's kind.
    void DoBrowseClick();
    // What leaving the field does (also run by hosts and the browse).
    void DoExit();
    void HideSearhBox();
    void UpdateColor(const TjyxColorUpdate &change);
    void UpdateDefaultAccount();
    // Pass to the editor only while editing is allowed.
    void Paste();
    void Cut();

    // --- parts, for hosts and tests
    TjyxButton *BrowseButton() const { return m_button; }
    QListWidget *SearchList() const { return m_list.data(); }
    bool SearchListShown() const;
    QStringList SearchItems() const;
    int MinimumEditHeight() const;

    // --- events
    tolvEvent<QObject *> OnBrowse;
    tolvEvent<QObject *> OnEnter;
    tolvEvent<QObject *> OnExit;
    tolvEvent<QObject *, int> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Change();
    void EnsureList();
    void ShowSearchList(const QStringList &items);
    void ListItemClicked(QListWidgetItem *item);
    void MoveInList(int step);
    void SetBackground(const char *schemeKey);
    void DefaultAccountInto();
    bool EditingAllowed() const { return EditorEnabled && !isReadOnly(); }

    TjyxButton *m_button = nullptr;
    QPointer<QListWidget> m_list;
    TAccountCodeIndex m_index;
    int m_searchCount = 5;
    bool m_typed = false;
    bool m_formShownRegistered = false;
    TColor m_borderColor = platform::RGB(182, 206, 251);
};
