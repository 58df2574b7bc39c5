#pragma once
// "User List": the member users among the loaded user profiles (those whose
// user id is their member id) in a sortable grid with a search box. A
// dialog view of the registry, not in the menu; the "Member Explorer"
// dialog hosts one to let the account edit pick a member. A header click
// sorts by that column's shown text (case ignored; the same column again
// flips the order) and makes it the search column; the search box moves to
// the first row whose cell in it begins with the text (case kept). Double
// click or Enter ends a hosting dialog with OK. Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"

#include <QList>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class TUserProfile;

class TRv7UserListFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7UserListFrame(QWidget *owner = nullptr);
    ~TRv7UserListFrame() override;

    QString GetFrameName() const override { return QStringLiteral("User List"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 33; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsVisible() const override { return false; }
    QString GetRequireEntitlement() const override { return QString(); }
    QRect GetDefaultSize() const override { return {0, 0, 550, 320}; }
    TFrameRv7Base *Clone() override;

    void initializeFrame();
    void InitUI();
    void DisplayAll();
    void updateColor();
    void updateFont();
    // The trimmed member of the current row; empty without a data row.
    QString GetUserSelected() const;

    // --- what the user does
    // A click on a column's header (0-based).
    void HeaderClick(int column);
    void SearchChanged(const QString &text);
    // Double click or Enter on a data row.
    void ChooseUser();

    // The caption of a profile's role text; empty for any other text.
    static QString RoleCaption(const QString &roleText);
    // Shared by every list, as the order a user picked stays for the next.
    static int SortColumn;
    static bool SortDescending;

    // Grid rows count from 1, as below the header; columns from 0.
    QString CellText(int row, int column) const;
    int RowCount() const;
    int CurrentRow() const;
    QLineEdit *SearchBox() const { return m_search; }
    QTableView *Grid() const { return m_grid; }
    const TcolList &Columns() const { return m_columns; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class UserModel;
    QString ShownValue(const TUserProfile *user, int column) const;
    void SelectRow(int row);

    TcolList m_columns;
    QList<TUserProfile *> m_users;
    UserModel *m_model = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchLabel = nullptr;
    QTableView *m_grid = nullptr;
    bool m_initialised = false;
};
