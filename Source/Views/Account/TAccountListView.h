#pragma once
// The "Account Explorer": the account edit's browse dialog, one per
// process, holding the paged account list frame. The edit passes its
// switches and viewing user before each show; a result of OK means the
// user chose the account GetAccountSelected gives. Main thread only.
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TAccountListView;
}
class TRv7AccountListViewFrm;

class TAccountListView : public QDialog
{
    Q_OBJECT
public:
    // Made on the first call, without owner; lives for the rest of the
    // process (DestroyInstance frees it, for tests and shutdown).
    static TAccountListView *GetInstance();
    static bool HasInstance();
    static void DestroyInstance();

    explicit TAccountListView(QWidget *owner = nullptr);
    ~TAccountListView() override;

    void SetShowAllAccount(bool on);
    void SetShowUserIDAsMemberAcctID(bool on);
    void SetViewingUser(const QString &user);
    // The account selected in the frame; empty without one.
    QString GetAccountSelected() const;
    TRv7AccountListViewFrm *Frame() const { return m_frame; }

private:
    std::unique_ptr<Ui::TAccountListView> ui;
    TRv7AccountListViewFrm *m_frame = nullptr;
    bool m_showAll = false;
    bool m_showUserIdAsMember = false;
};
