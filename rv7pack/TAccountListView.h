#pragma once
// The "Account Explorer": the user picks an account from a grid of the
// accounts he may see, optionally narrowed to one of the users he may
// access, sorts by any column (a header click; the sort column's header
// shows the direction), jumps to an account by typing the beginning of the
// sort column's value, and, when the caller allows it, edits his own
// shortcut code for the selected account.
//
// One dialog per process (GetInstance), kept between shows with its list,
// sort and column order; the user last chosen returns at the next show.
// The accounts are the installed account model's (borrowed); settings come
// through the installed user profile. Main thread only.
#include "Source/Core/Accounts/TAccount.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class TAccountListView;
}

namespace rv7pack {

enum TAccountListSortOrder { alsoAscending, alsoDescending };

class TAccountListModel;

class TAccountListView : public QDialog
{
    Q_OBJECT

public:
    // The process's dialog, made on the first call (never freed: it lives
    // as long as the process).
    static TAccountListView *GetInstance();
    // The user selector's last choice in this process; -1 before any.
    static int &UserIndex();

    explicit TAccountListView(QWidget *parent = nullptr);
    ~TAccountListView() override;

    // Set by the caller before showing.
    bool ShowShortcutEdit = false;
    bool EnumOption = false;
    QString SearchText;
    // After the dialog closed: the chosen account (empty for none).
    QString SelectedAccount;
    QString SelectedAccountName;

    // "MARVO" in that edition of the program, else empty (read at each show).
    const QString &Edition() const { return m_edition; }
    int ColumnCount() const { return int(m_columns.size()); }
    TAccountStringField ColumnField(int column) const { return m_columns.at(size_t(column)); }
    // The custom account field of the client-ID column ("field07"); empty
    // without that column.
    const QString &FieldClientID() const { return m_fieldClientId; }
    static QString HeaderText(TAccountStringField field, const QString &edition);
    // A cell's text: the account's field, or for the client-ID column the
    // custom information's value.
    QString FieldText(const TAccount *account, TAccountStringField field) const;

    TAccountStringField SortField() const { return m_sortField; }
    TAccountListSortOrder SortOrder() const { return m_sortOrder; }
    const std::vector<TAccount *> &Accounts() const { return m_accounts; }

    // The enumeration callback: keeps the account when SearchText is empty
    // or its English or first name begins with it; the last call sorts.
    void AccountEnumHandler(TAccount *account, bool last);
    void SortAccountList();
    void RefreshAllRecord();
    void RefreshRecord(int index);
    // Selects the account at that index of the list (none outside it).
    void UpdateSelection(int index, bool clearModified);
    void ClearGrid();

    QLineEdit *SearchEdit() const;
    QComboBox *UserSelector() const;
    QLabel *UserLabel() const;
    QTableView *Grid() const;
    QWidget *ShortcutPanel() const;
    QLineEdit *ShortcutEdit() const;
    QPushButton *UpdateButton() const;
    QPushButton *RemoveButton() const;
    QString StatusText() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();
    void UserChange();
    void EnumerateSelected();
    void HeaderClicked(int column);
    void SearchTyped(const QString &text);
    void ShortcutEdited();
    void UpdateShortcut();
    void RemoveShortcut();
    void AcceptWhenOnARow();
    int CurrentIndex() const;
    QString LoginUserId() const;
    void ShowSortMark();
    // A column narrower than a title or a name it shows grows to it; one
    // the dealer made wider keeps its width.
    void WidenColumnsToTexts();

    std::unique_ptr<Ui::TAccountListView> ui;
    TAccountListModel *m_model;
    std::vector<TAccount *> m_accounts;
    std::vector<TAccountStringField> m_columns;
    QString m_fieldClientId;
    QString m_edition;
    TAccountStringField m_sortField = afAcctName;
    TAccountListSortOrder m_sortOrder = alsoAscending;
    int m_lastClicked = -1;
    bool m_filling = false;
};

// The package's account edit's browse button: the dialog without shortcut
// editing, and on OK the chosen account into the edit. True on OK.
bool BrowseAccount(QLineEdit *edit);

} // namespace rv7pack
