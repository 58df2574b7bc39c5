#pragma once
// The modal dialog over a locked desktop. It ends only when the password of
// the login session is typed again, or through Logout. It never sees the
// password itself: the screen lock gives it a check that answers whether a
// typed text is the password.
//
// A wrong password is answered with "Invalid Password", and the field and
// the Unlock button stay disabled for a while that doubles with each
// further failure (1 s, 2 s, 4 s ... up to 30 s), so guessing at an
// unattended desktop is slow. Logout stays usable throughout. Success ends
// the delays.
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

    // Enables or disables the field, Unlock and Logout.
    void ToggleMaskPanel(bool enabled);
    void unlockBitBtnClick();
    void logoutBitBtnClick();

    // The delay the next failure starts; 0 when none is running.
    qint64 RetryDelayMs() const { return m_retryUntilMs > 0 ? m_retryDelayMs : 0; }
    int Failures() const { return m_failures; }
    // Gives the field and Unlock back once the delay is over (the delay
    // timer's handler).
    void CheckRetryDelay();

    // A close request, the OK result of Unlock included, ends the dialog
    // only after the password was accepted or Logout was chosen.
    void done(int result) override;
    // Esc: Logout.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void Place();
    void StartRetryDelay();

    std::unique_ptr<Ui::TUnlockForm> ui;
    int m_failures = 0;
    qint64 m_retryDelayMs = 0;
    qint64 m_retryUntilMs = 0;
    QTimer m_retryTimer;
};
