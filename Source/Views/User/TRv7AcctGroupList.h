#pragma once
// "Account Group": the modal dialog through which the account edit picks a
// custom group (or one account) of the user's, one process-wide instance
// holding the custom account group view. Made on first use, reused after:
// its groups and tabs stay as the user left them. FreeInstance frees it
// (before the application object goes). Main thread only.
#include <QDialog>
#include <QString>

#include <optional>

class TCustomAcctGrpView;

class TRv7AcctGroupList : public QDialog
{
    Q_OBJECT
public:
    static TRv7AcctGroupList *GetInstance();
    static void FreeInstance();

    // Shows the dialog modally: the chosen account ids joined by "," on
    // OK, nothing when cancelled.
    static std::optional<QString> ChooseAccounts(QWidget *parent = nullptr);

    ~TRv7AcctGroupList() override;
    TCustomAcctGrpView *View() const { return m_view; }
    QString SelectedAccounts;

private:
    TRv7AcctGroupList();
    void AccountSelected();

    TCustomAcctGrpView *m_view = nullptr;
};
