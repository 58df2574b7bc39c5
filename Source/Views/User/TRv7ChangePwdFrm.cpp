/*
 * Checks a new password, sends the change through the process-wide session model and closes the
 * hosting dialog when the answer allows it. Construction loads the optional rule routine and the
 * length bounds, then listens for change replies. but_okClick runs the local checks in order and
 * sends the request; the outcome comes later through ProcessReply. With AtLogin set, a successful
 * change is followed by a new login, and the host closes only when that succeeds. The rule routine
 * and its libraries are shared by all frames of the process.
 */
#include "Source/Views/User/TRv7ChangePwdFrm.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TResponceObject.h"
#include "Source/Views/User/PasswordCharStyle.h"
#include "Source/Views/User/TPWDErrMsg.h"
#include "jyxComponent/TjyxColorManager.h"
#include "platform/IniFile.h"
#include "platform/OutsideLibrary.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7ChangePwdFrm.h"

#include <QTimer>
#include <QDialog>

#include <vector>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPasswordSection = QStringLiteral("TOLV_Password");

TRv7ChangePwdFrm::ValidatePasswordFn g_validatePassword = nullptr;

// Libraries stay loaded for the run: the routine pointer may point into any
// of them.
std::vector<std::unique_ptr<platform::OutsideLibrary>> &LoadedRuleLibraries()
{
    static std::vector<std::unique_ptr<platform::OutsideLibrary>> libraries;
    return libraries;
}

// Runs for each frame made. An empty path or a library that fails to load returns early and leaves
// the routine found by an earlier frame in force.
void LoadPasswordRules()
{
    const QString path = TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("PWDDLL")).trimmed();
    if (path.isEmpty())
        return;
    auto library = std::make_unique<platform::OutsideLibrary>();
    if (!library->Load(path)) {
        tolvLogMsg(QStringLiteral("Change PassWord Can not Load PassWord DLL:") + path, tolvLogInfo);
        return;
    }
    // A library without the routine sets the pointer to null, and but_okClick then skips the
    // outside check.
    g_validatePassword = library->ResolveAs<TRv7ChangePwdFrm::ValidatePasswordFn>("ValidatePassword");
    if (!g_validatePassword)
        tolvLogMsg(QStringLiteral("Change PassWord Can not Load PassWord DLL Function ValidatePassword"), tolvLogInfo);
    // The list takes ownership; otherwise the library object would be destroyed at the end of this
    // function while the pointer remains in use.
    LoadedRuleLibraries().push_back(std::move(library));
}

int IntSetting(const QString &key, int fallback)
{
    // Text that does not parse as a number gives the fallback, so a bad length setting cannot stop
    // the window.
    int value = 0;
    return platform::ParseDelphiInt(TUserConfigMgr::GetInstance()->GetStrValue(kPasswordSection, key).trimmed(), value)
               ? value
               : fallback;
}

// Fills the "%d" places of a message in order.
QString FormatD(QString text, std::initializer_list<int> values)
{
    // With {6, 20}, "between %d to %d" becomes "between 6 to 20". Values beyond the last place are
    // dropped, and places beyond the last value stay as they are.
    for (int value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

} // namespace

TRv7ChangePwdFrm::ValidatePasswordFn TRv7ChangePwdFrm::ValidatePassword()
{
    return g_validatePassword;
}

TRv7ChangePwdFrm::TRv7ChangePwdFrm(QWidget *owner, bool atLogin)
    : TFrameRv7Base(owner)
    , AtLogin(atLogin)
    , ui(std::make_unique<Ui::TRv7ChangePwdFrm>())
{
    ui->setupUi(this);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    for (QLineEdit *edit : {ui->edt_oldpasswd, ui->edt_newpasswd, ui->edt_repasswd})
        SetPasswordChar(edit, u'*');
    Initialise();
    TRv7ChangePwdFrm::InitializeColor();
    m_session = TRv7BaseSessionModel::GetInstance();
    // The reply is copied since the pointer is good only during the call, and naming this as the
    // timer's context drops the delayed call if the frame is destroyed first.
    if (m_session)
        m_session->Notifier().Listen(
            kSessionChangePasswordChannel, this,
            [this](const TResponceObject *const &reply) {
                // The reply arrives inside the session's line handler; its
                // boxes and the closing of the window wait for the event loop.
                if (reply)
                    QTimer::singleShot(0, this, [this, copy = *reply] { ProcessReply(copy); });
            },
            this);
}

TRv7ChangePwdFrm::~TRv7ChangePwdFrm()
{
    // The session can outlive the frame, so its listeners are taken off here. The login channel is
    // used only by the AtLogin branch of ProcessReply.
    if (m_session) {
        m_session->Notifier().Remove(kSessionChangePasswordChannel, this);
        if (AtLogin)
            m_session->Notifier().Remove(kSessionLoginChannel, this);
    }
}

void TRv7ChangePwdFrm::Initialise()
{
    LoadPasswordRules();
    UpperBound = IntSetting(QStringLiteral("UpperBoundLength"), 20);
    LowerBound = IntSetting(QStringLiteral("LowerBoundLength"), 6);
    // Return walks from the old password to the new one, the repeated one and the OK button. It
    // moves the focus only and sends nothing.
    connect(ui->edt_oldpasswd, &QLineEdit::returnPressed, this,
            [this] { EditReturn(ui->edt_oldpasswd, ui->edt_newpasswd); });
    connect(ui->edt_newpasswd, &QLineEdit::returnPressed, this,
            [this] { EditReturn(ui->edt_newpasswd, ui->edt_repasswd); });
    connect(ui->edt_repasswd, &QLineEdit::returnPressed, this, [this] { EditReturn(ui->edt_repasswd, ui->but_ok); });
    connect(ui->but_ok, &QPushButton::clicked, this, &TRv7ChangePwdFrm::but_okClick);
    connect(ui->but_cancel, &QPushButton::clicked, this, [this] { CloseHost(platform::mrCancel); });
}

void TRv7ChangePwdFrm::InitializeColor()
{
    const TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // Before the user's scheme has been read every colour is black: the
    // entries are then black on white, so that they can be read.
    if (palette->BackColor == palette->LabelFontColor) {
        for (TColorEdit *edit : {ui->edt_oldpasswd, ui->edt_newpasswd, ui->edt_repasswd}) {
            edit->SetColor(platform::RGB(255, 255, 255));
            edit->SetFontColor(platform::RGB(0, 0, 0));
        }
        // The labels, the buttons and the window keep their default colours in this case.
        return;
    }
    QPalette back = this->palette();
    back.setColor(QPalette::Window, platform::ToQColor(palette->BackColor));
    setPalette(back);
    setAutoFillBackground(true);
    for (QLabel *label : {ui->lbl_oldpasswd, ui->lbl_newpasswd, ui->lbl_repasswd}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, platform::ToQColor(palette->LabelFontColor));
        label->setPalette(text);
    }
    for (TColorEdit *edit : {ui->edt_oldpasswd, ui->edt_newpasswd, ui->edt_repasswd}) {
        edit->SetFontColor(palette->DataColor);
        edit->SetColor(palette->NormalInputBackColor);
        edit->SetBorderColor(palette->BorderColor);
    }
    for (TjyxButton *button : {ui->but_ok, ui->but_cancel}) {
        button->SetColor(palette->ButtonBackColor);
        button->SetFontColor(palette->ButtonFontColor);
    }
}

void TRv7ChangePwdFrm::EditReturn(QLineEdit *from, QWidget *to)
{
    // An empty box keeps the focus, so Return cannot skip an entry.
    if (!from->text().isEmpty() && to->isEnabled() && to->focusPolicy() != Qt::NoFocus)
        to->setFocus();
}

std::uint8_t TRv7ChangePwdFrm::LoginKind() const
{
    // The same value goes into the password change and the login that follows it, so both requests
    // name the same kind.
    return Rv7ConnectionMode() == cmIMode ? 2 : 1;
}

void TRv7ChangePwdFrm::Refuse(const QString &message)
{
    // Clears the two new-password boxes after the message but keeps the old password, so the user
    // need not type it again.
    RV7MessageDlg(message, TMsgDlgType::Warning, platform::mbOK, 0);
    ui->edt_repasswd->clear();
    ui->edt_newpasswd->clear();
    if (ui->edt_newpasswd->isEnabled())
        ui->edt_newpasswd->setFocus();
}

// The first failed check ends the attempt through Refuse. Passing them all only sends the request;
// the window stays open until ProcessReply handles the answer.
void TRv7ChangePwdFrm::but_okClick()
{
    NewPassword.clear();
    // Compared without outer spaces, so "abc123 " and "abc123" count as equal. After a mismatch
    // NewPassword stays empty.
    if (ui->edt_repasswd->text().trimmed() != ui->edt_newpasswd->text().trimmed()) {
        Refuse(tr("The new password is not same as the re-enter password") + QStringLiteral("\r\n") +
               tr("Please enter again"));
        return;
    }
    NewPassword = ui->edt_newpasswd->text().trimmed();
    // Both bounds are allowed lengths: with 6 and 20, a password of 6 or 20 characters passes and
    // one of 5 or 21 is refused.
    if (NewPassword.size() > UpperBound || NewPassword.size() < LowerBound) {
        Refuse(FormatD(tr("Your password length should between %d to %d"), {LowerBound, UpperBound}));
        return;
    }
    if (ui->edt_oldpasswd->text().trimmed() == NewPassword) {
        Refuse(tr("New password the same as old password"));
        return;
    }
    // The new password goes out as it was checked (trimmed), the old one as
    // typed; neither may change the line or become another password.
    if (const QString problem = TypedWireTextProblem(NewPassword); !problem.isEmpty()) {
        Refuse(problem);
        return;
    }
    if (const QString problem = TypedWireTextProblem(ui->edt_oldpasswd->text()); !problem.isEmpty()) {
        Refuse(problem);
        return;
    }
    // The outside routine is asked last, with text that has already passed the checks above. It
    // gets a pointer into NewPassword, which must not change during the call; 0 means accepted.
    if (g_validatePassword) {
        const int code = g_validatePassword(reinterpret_cast<const char16_t *>(NewPassword.utf16()));
        if (code != 0) {
            const QString message = TPWDErrMsg::GetErrMsg(code);
            // Only the text of code 9 has a place for a number.
            Refuse(code == 9 ? FormatD(message, {LowerBound}) : message);
            return;
        }
    }
    if (m_session)
        m_session->ChangePassword(m_session->GetLoginID(), NewPassword, LoginKind(), QString(),
                                  ui->edt_oldpasswd->text());
}

// Serves both channels and tells the replies apart by Kind: first the answer to the change, then,
// at login, the answer to the new login.
void TRv7ChangePwdFrm::ProcessReply(const TResponceObject &reply)
{
    if (reply.Kind == TResponceObject::rkChangePassword) {
        if (!reply.Success) {
            // The text known for the code comes first; the server's own text is used only when
            // there is none.
            QString message = GetSSMErrorMsg(reply.Code);
            if (message.isEmpty())
                message = reply.Text;
            RV7MessageDlg(message, TMsgDlgType::Warning, platform::mbOK, 0);
            // Unlike Refuse, this clears the old password as well, since the server turned down
            // the request as a whole. The window stays open for another try.
            ui->edt_oldpasswd->clear();
            ui->edt_newpasswd->clear();
            ui->edt_repasswd->clear();
            return;
        }
        if (AtLogin) {
            if (!m_session)
                return;
            const QString applicationId =
                TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("ApplicationID")).trimmed();
            // Removed first so that a second successful change in the same window does not add a
            // second listener. The new one is in place before reLogin, so the answer finds it.
            m_session->Notifier().Remove(kSessionLoginChannel, this);
            m_session->Notifier().Listen(
                kSessionLoginChannel, this,
                [this](const TResponceObject *const &login) {
                    if (login)
                        QTimer::singleShot(0, this, [this, copy = *login] { ProcessReply(copy); });
                },
                this);
            // Uses the id and password held by the session, not the text of the boxes. No success
            // message is shown on this path; the window waits for the login reply.
            m_session->reLogin(m_session->GetLoginID(), m_session->GetPassword(), LoginKind(),
                               TProgramVersionInfo().GetVersionString(3), applicationId);
            return;
        }
        // The setting selects the wording only; the host closes with mrOk either way.
        const bool newServer = TUserConfigMgr::GetInstance()->GetBooleanValue(kClientApp, QStringLiteral("IsNewSSM"));
        RV7MessageDlg(newServer ? tr("Password change successful.")
                                : tr("Password change successful . New password will be activated upon next login! "),
                      TMsgDlgType::Information, platform::mbOK, 0);
        CloseHost(platform::mrOk);
        return;
    }
    // A failed login reply closes nothing and shows no message from here.
    if (reply.Kind == TResponceObject::rkLogin && reply.Success)
        CloseHost(platform::mrOk);
}

void TRv7ChangePwdFrm::CloseHost(int result)
{
    // The frame does not close itself: it ends the dialog it sits in, and does nothing when its
    // top-level window is not a QDialog.
    if (auto *host = qobject_cast<QDialog *>(window()))
        host->done(result);
}

// This and the next two lend out boxes that belong to the form; the pointers are good only as long
// as the frame lives.
QLineEdit *TRv7ChangePwdFrm::OldEdit() const
{
    return ui->edt_oldpasswd;
}

QLineEdit *TRv7ChangePwdFrm::NewEdit() const
{
    return ui->edt_newpasswd;
}

QLineEdit *TRv7ChangePwdFrm::ReEnterEdit() const
{
    return ui->edt_repasswd;
}
