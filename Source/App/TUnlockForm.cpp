#include "Source/App/TUnlockForm.h"

#include "Source/Views/User/PasswordCharStyle.h"
#include "platform/IdleTime.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include "ui_TUnlockForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

TUnlockForm::TUnlockForm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TUnlockForm>())
{
    ui->setupUi(this);
    // A tool window without system buttons: nothing but the two buttons
    // can end it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(324, 96);
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);
    setAutoFillBackground(true);
    SetPasswordChar(ui->pwdEdit, u'*');
    ui->unlockBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->logoutBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(ui->unlockBitBtn, &QPushButton::clicked, this, [this] { unlockBitBtnClick(); });
    connect(ui->logoutBitBtn, &QPushButton::clicked, this, [this] { logoutBitBtnClick(); });
    ui->waitLabel->hide();
    // Any change, a key typed over the refused text among them, makes a
    // new try of what the field holds.
    connect(ui->pwdEdit, &QLineEdit::textChanged, this, [this] { m_refusedUnchanged = false; });
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { CheckRetryDelay(); });
    FormCreate();
}

TUnlockForm::~TUnlockForm() = default;

QLineEdit *TUnlockForm::PasswordEdit() const
{
    return ui->pwdEdit;
}

QPushButton *TUnlockForm::UnlockButton() const
{
    return ui->unlockBitBtn;
}

QPushButton *TUnlockForm::LogoutButton() const
{
    return ui->logoutBitBtn;
}

QLabel *TUnlockForm::WaitLabel() const
{
    return ui->waitLabel;
}

void TUnlockForm::FormCreate()
{
    ui->pwdEdit->clear();
    Accepted = false;
    Place();
}

void TUnlockForm::Place()
{
    // Over a maximised main window the dialog goes to that window's
    // monitor; otherwise it sits at the main window's centre.
    QWidget *main = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != this && top->inherits("TFormMain")) {
            main = top;
            break;
        }
    }
    if (!main)
        main = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (main && main->isMaximized() && main->screen())
        area = main->screen()->availableGeometry();
    else if (main && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void TUnlockForm::showEvent(QShowEvent *event)
{
    Accepted = false;
    LoggedOut = false;
    m_refusedUnchanged = false;
    Place();
    QDialog::showEvent(event);
    if (ui->pwdEdit->isEnabled())
        ui->pwdEdit->setFocus();
}

void TUnlockForm::ToggleMaskPanel(bool enabled)
{
    ui->pwdEdit->setEnabled(enabled);
    ui->unlockBitBtn->setEnabled(enabled);
    ui->logoutBitBtn->setEnabled(enabled);
}

void TUnlockForm::unlockBitBtnClick()
{
    // Enter reaches the default button even while it is disabled (while a
    // try is being checked).
    if (!ui->unlockBitBtn->isEnabled() || Accepted || m_takingKeys)
        return;
    // The text refused last, untouched since: no new try, but a Return
    // meant for the "Invalid Password" box that reached the dialog after it,
    // or a second press. Checked again it would count the same wrong try
    // twice, with a second box and a longer wait.
    if (m_refusedUnchanged)
        return;
    if (m_retryUntilMs > 0) {
        // Refused now, or checked with what was typed so far, the try would
        // count as wrong although the user typed it whole: it waits.
        m_tryHeld = true;
        ShowWait();
        return;
    }
    ToggleMaskPanel(false);
    const bool match = CheckPassword && CheckPassword(ui->pwdEdit->text());
    if (!match) {
        ++m_failures;
        // The text typed is the user's secret (or a near miss of it): only
        // the count goes to the log.
        tolvLogMsg(QStringLiteral("Unlock refused: wrong password (failure %1)").arg(m_failures), tolvLogWarning);
        RV7MessageDlg(tr("Invalid Password"), TMsgDlgType::Warning, platform::mbOK, 0);
        Accepted = false;
        ToggleMaskPanel(true);
        // Selected, the wrong try goes with the first key of the next one;
        // the field stays usable through the wait.
        ui->pwdEdit->setFocus();
        ui->pwdEdit->selectAll();
        m_refusedUnchanged = true;
        StartRetryDelay();
        return;
    }
    m_failures = 0;
    m_retryDelayMs = 0;
    m_retryUntilMs = 0;
    m_tryHeld = false;
    m_retryTimer.stop();
    ui->waitLabel->hide();
    ToggleMaskPanel(true);
    ui->pwdEdit->clear();
    Accepted = true;
    // Keys pressed while the password was checked (its digest takes a
    // while) still wait for this dialog: taken now, while it is shown, they
    // reach the lock (a lock key among them locks again); once it is hidden
    // they would reach no window at all. The feeds' lines wait meanwhile.
    m_takingKeys = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    m_takingKeys = false;
    if (LoggedOut)
        return;
    done(QDialog::Accepted);
}

void TUnlockForm::StartRetryDelay()
{
    m_retryDelayMs = std::min(LongestRetryDelayMs, FirstRetryDelayMs << std::min(m_failures - 1, 5));
    m_retryUntilMs = platform::MonotonicMs() + m_retryDelayMs;
    m_tryHeld = false;
    ShowWait();
}

void TUnlockForm::ShowWait()
{
    const qint64 left = std::max<qint64>(0, m_retryUntilMs - platform::MonotonicMs());
    const qint64 seconds = std::max<qint64>(1, (left + 999) / 1000);
    ui->waitLabel->setText(m_tryHeld ? tr("Your try is checked in %1 s").arg(seconds)
                                     : tr("Wrong password: next try in %1 s").arg(seconds));
    ui->waitLabel->show();
    // Again as the shown second changes, and at the end.
    m_retryTimer.start(int(std::clamp<qint64>(left - (seconds - 1) * 1000, 1, 1000)));
}

void TUnlockForm::CheckRetryDelay()
{
    if (m_retryUntilMs == 0)
        return;
    if (m_retryUntilMs - platform::MonotonicMs() > 0) {
        ShowWait();
        return;
    }
    m_retryUntilMs = 0;
    m_retryTimer.stop();
    ui->waitLabel->hide();
    ui->waitLabel->clear();
    if (std::exchange(m_tryHeld, false))
        unlockBitBtnClick();
}

void TUnlockForm::logoutBitBtnClick()
{
    LoggedOut = true;
    m_tryHeld = false;
    // The modal loop ends first: the logout closes the main window, and
    // nothing of it may be left waiting on this dialog.
    QDialog::done(QDialog::Rejected);
    if (OnLogout)
        OnLogout();
}

void TUnlockForm::done(int result)
{
    if (!Accepted && !LoggedOut)
        return;
    QDialog::done(result);
}

void TUnlockForm::reject()
{
    if (ui->logoutBitBtn->isEnabled())
        logoutBitBtnClick();
}

void TUnlockForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    if (Accepted || LoggedOut)
        return;
    // Put back from the event loop: the window manager is still at its
    // own minimise.
    QTimer::singleShot(0, this, [this] {
        if (!(windowState() & Qt::WindowMinimized) || Accepted || LoggedOut)
            return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

void TUnlockForm::closeEvent(QCloseEvent *event)
{
    if (!Accepted && !LoggedOut) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
