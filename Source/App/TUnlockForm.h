#pragma once
// The modal dialog over a locked desktop. It ends only when the password of
// the login session is typed again, or through Logout. It never sees the
// password itself: the screen lock gives it a check that answers whether a
// typed text is the password.
//
// A wrong password is answered with "Invalid Password", then a wait before
// the next try is checked that doubles with each further failure (1 s,
// 2 s, 4 s ... up to 30 s), so guessing at an unattended desktop is slow.
// The dialog shows the seconds left. The field takes typing throughout: a
// try entered during the wait (Enter or Unlock) is held and checked, as the
// field then holds it, when the wait ends. A wait neither refuses a try nor
// counts as one. Enter or Unlock on the refused text itself, untouched
// since (a Return meant for the box, pressed twice), is no try at all: it is
// neither held nor checked. Logout stays usable throughout. Success ends
// the delays; the keys pressed while the right password was checked still
// reach the dialog (and the lock's watch of the lock key) before it goes.
//
// Main thread only.
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace Ui {
class TUnlockForm;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TUnlockForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint64 FirstRetryDelayMs = 1000;
    static constexpr qint64 LongestRetryDelayMs = 30000;

    // Whether the typed text is the session's password.
    using PasswordCheck = std::function<bool(const QString &typed)>;

    explicit TUnlockForm(QWidget *parent = nullptr);
    ~TUnlockForm() override;

    // True once the password was accepted; false at every showing.
    bool Accepted = false;
    // True when the user chose Logout at the last showing.
    bool LoggedOut = false;
    // Run by Logout (the main window's logout).
    std::function<void()> OnLogout;
    PasswordCheck CheckPassword;

    QLineEdit *PasswordEdit() const;
    QPushButton *UnlockButton() const;
    QPushButton *LogoutButton() const;
    // What the wait shows; hidden when there is none.
    QLabel *WaitLabel() const;

    // Enables or disables the field, Unlock and Logout.
    void ToggleMaskPanel(bool enabled);
    void unlockBitBtnClick();
    void logoutBitBtnClick();

    // The delay the next failure starts; 0 when none is running.
    qint64 RetryDelayMs() const { return m_retryUntilMs > 0 ? m_retryDelayMs : 0; }
    int Failures() const { return m_failures; }
    // A try entered during the wait waits for its end.
    bool TryHeld() const { return m_tryHeld; }
    // The field holds the text refused last, unchanged since: Enter and
    // Unlock do nothing.
    bool RefusedTextUnchanged() const { return m_refusedUnchanged; }
    // Counts the wait down and, once it is over, checks the try held (the
    // delay timer's handler).
    void CheckRetryDelay();

    // A close request, the OK result of Unlock included, ends the dialog
    // only after the password was accepted or Logout was chosen.
    void done(int result) override;
    // Esc: Logout.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // A window manager may offer to minimise the dialog all the same: it
    // comes back at once, as nothing else leads the user back to it.
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void Place();
    void StartRetryDelay();
    void ShowWait();

    std::unique_ptr<Ui::TUnlockForm> ui;
    int m_failures = 0;
    qint64 m_retryDelayMs = 0;
    qint64 m_retryUntilMs = 0;
    bool m_tryHeld = false;
    // The field still holds the text refused last, unchanged.
    bool m_refusedUnchanged = false;
    // Taking the keys pressed while an accepted password was checked.
    bool m_takingKeys = false;
    QTimer m_retryTimer;
};
