/*
 * Runs the login window: it creates the session model, offers region, server, mode and language,
 * and sends the login. FormCreate fills the window from the configuration, and doLogin checks the
 * input, prepares the chosen connection mode and calls Session->Login. The outcome comes back
 * through the listeners set in the constructor: processMessage closes the window or shows the
 * reason, and OnConnectError reports a failed connection. While a login runs, ToggleUI keeps the
 * inputs disabled, and both of those handlers must enable them again. Config()->NetworkType
 * carries the chosen mode from the mode box to doLogin and processMessage.
 */
#include "Source/Views/User/TLoginSession.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TResponceObject.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TSecurityLink.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Views/User/PasswordCharStyle.h"
#include "Source/Views/User/TNetworkTest.h"
#include "Source/Views/User/TProxySetting.h"
#include "platform/IniFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLog.h"
#include "ui_TLoginSession.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

using platform::RGB;
using platform::TColor;

// Sections of the configuration. Choices stored under these names after a login are read back at
// the next start, so a changed name would lose them.
const QString kPreference = QStringLiteral("Preference");
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kLoginSetting = QStringLiteral("LoginSetting");
const QString kTunnel = QStringLiteral("HTTPTUNNEL");

constexpr TColor kButtonFace = RGB(148, 9, 35);
constexpr TColor kDarkFace = RGB(26, 26, 26);
constexpr TColor kLangPanel = RGB(56, 56, 56);
constexpr TColor kEditBorder = RGB(67, 154, 241);
// The hint texts of the empty edits: light enough on the dark fields to be
// read as easily as the window's other texts, yet told apart from typed text.
constexpr TColor kHintText = RGB(200, 200, 200);
constexpr TColor kChosenLanguage = RGB(202, 2, 38);

TUserConfigMgr *Config()
{
    return TUserConfigMgr::GetInstance();
}

// The model the last login window made; a new window replaces it.
QPointer<TRv7TestingSessionModel> &LastSession()
{
    // A QPointer turns null when the model is destroyed elsewhere, for example together with the
    // application object, so the constructor can test it before deleting.
    static QPointer<TRv7TestingSessionModel> session;
    return session;
}

void SetPanelColors(QWidget *panel, TColor back, TColor text)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(back));
    palette.setColor(QPalette::WindowText, platform::ToQColor(text));
    panel->setPalette(palette);
    // Without this a plain child widget does not paint its Window colour, and the palette set
    // above would not show.
    panel->setAutoFillBackground(true);
}

void SetTextColor(QWidget *label, TColor text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::ToQColor(text));
    label->setPalette(palette);
}

// The mode letter of a mode name ("Direct" -> 'D').
QChar ModeLetter(const QString &modeName)
{
    return modeName.isEmpty() ? QChar() : modeName.at(0).toUpper();
}

QString ModeText(const QString &modeName)
{
    // The mode names are the resource texts' English sources.
    if (modeName == QLatin1String("Tunnel"))
        return TLoginSession::tr("Tunnel");
    if (modeName == QLatin1String("Security"))
        return TLoginSession::tr("Security");
    return TLoginSession::tr("Direct");
}

} // namespace

// The parent argument is ignored and the window is always top level. FormCreate comes last because
// it relies on the widgets, the session and the connections made before it.
TLoginSession::TLoginSession(QWidget *, int allowedAttempts)
    : QDialog(nullptr)
    , ui(std::make_unique<Ui::TLoginSession>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(580, 412);
    ui->Image1->lower();
    SetPasswordChar(ui->passwordEdit, u'*');
    MaxTries = allowedAttempts;
    Tries = 0;
    setWindowTitle(tr("iVelmora"));

    // The run's session model, owned by the application so that it outlives
    // this window.
    auto *model = new TRv7TestingSessionModel(QCoreApplication::instance());
    // The new model becomes the instance before the old one is deleted, so that the instance does
    // not point at a deleted model in between.
    TRv7BaseSessionModel::SetInstance(model);
    if (LastSession())
        delete LastSession().data();
    LastSession() = model;
    Session = model;
    // The window is the key of the listeners, and the destructor removes them by the same key.
    Session->Notifier().Listen(
        kSessionLoginChannel, this,
        [this](const TResponceObject *const &response) {
            if (response)
                processMessage(*response);
        },
        this);
    Session->Notifier().Listen(
        kSessionInstanceLoginChannel, this, [this](TRv7BaseSessionModel *const &) { processInstanceLogin(); }, this);
    Session->OnSocketStatus.Set(this, [this](const TResponceObject &response) { OnConnectError(response); });

    // In place before FormCreate, whose calls on Regions may already change the boxes.
    connect(&Regions, &TRegionServerSelection::BoxesChanged, this, &TLoginSession::MirrorBoxes);
    connect(ui->cbRegion, &QComboBox::activated, this, [this](int index) { Regions.cbRegionChange(index); });
    connect(ui->cbServer, &QComboBox::activated, this, [this](int index) { Regions.cbServerChange(index); });
    connect(ui->cbMode, &QComboBox::activated, this, [this] { cbModeSelect(); });
    // textEdited comes only from typing, so the setText inside loginEditChange does not call it
    // again. The textChanged connections below also fire for text set by code, such as a
    // remembered id, and so keep the OK button right.
    connect(ui->loginEdit, &QLineEdit::textEdited, this, [this] { loginEditChange(); });
    connect(ui->passwordEdit, &QLineEdit::textChanged, this, [this] { RefreshOK(); });
    connect(ui->loginEdit, &QLineEdit::textChanged, this, [this] { RefreshOK(); });
    connect(ui->loginEdit, &QLineEdit::returnPressed, this, [this] { EditReturn(true); });
    connect(ui->passwordEdit, &QLineEdit::returnPressed, this, [this] { EditReturn(false); });
    connect(ui->BtnOK, &QPushButton::clicked, this, &TLoginSession::doLogin);
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TLoginSession::cancelLogin);
    connect(ui->btnProxy, &QPushButton::clicked, this, &TLoginSession::btnProxyClick);
    connect(ui->BtnNetwork, &QPushButton::clicked, this, &TLoginSession::btnNetworkTestClick);
    // Labels have no clicked signal; eventFilter turns a mouse release on them into a language
    // choice.
    for (QLabel *panel : {ui->pChs, ui->pZhh, ui->pEng})
        panel->installEventFilter(this);

    FormCreate();
}

// The model belongs to the application and lives on, so callbacks that hold this window must be
// taken out here, or a late answer would reach a destroyed object.
TLoginSession::~TLoginSession()
{
    if (Session) {
        Session->Notifier().Remove(kSessionLoginChannel, this);
        Session->Notifier().Remove(kSessionInstanceLoginChannel, this);
        Session->OnSocketStatus.Clear(this);
    }
}

// The language comes first, so the texts filled in by initUI are made in it. A stored value other
// than 1, 2 or 3 switches nothing. ToggleUI follows initUI because it combines its flag with the
// state of the region boxes, and the first-run choice starts only if neither a region nor a server
// is stored.
void TLoginSession::FormCreate()
{
    Regions.InitRegionLanguageModule();
    InitProxySetting();
    Language = Config()->GetIntValue(kPreference, QStringLiteral("Language"));
    switch (Language) {
    case 1:
        rbEngClick();
        break;
    case 2:
        rbChtClick();
        break;
    case 3:
        rbChsClick();
        break;
    default:
        break;
    }
    initUI();
    ToggleUI(true);
    Regions.initPingInfo(Regions.PingInfos);
    if (Config()->GetStrValue(kLoginSetting, QStringLiteral("Region")).isEmpty() &&
        Config()->GetStrValue(kLoginSetting, QStringLiteral("Server")).isEmpty())
        Regions.StartFirstRunChoice();
    RefreshOK();
    UpdateColor();
}

void TLoginSession::InitProxySetting()
{
    const QString host = Config()->GetStrValue(kTunnel, QStringLiteral("proxyHost"));
    const QString port = Config()->GetStrValue(kTunnel, QStringLiteral("proxyPort"));
    // A host without a port, or a port without a host, leaves the driver's setting untouched.
    if (host.isEmpty() || port.isEmpty())
        return;
    int number = 0;
    // Blanks around the number are accepted, so " 8080 " gives 8080; text that is no number gives
    // port 0.
    if (!platform::ParseDelphiInt(port.trimmed(), number))
        number = 0;
    htcDriver().ProxyHost = host.toLocal8Bit();
    htcDriver().ProxyPort = number;
}

void TLoginSession::initUI()
{
    ui->loginEdit->clear();
    ui->passwordEdit->clear();
    ui->chk_RememberMe->setChecked(false);
    const QString remembered = Config()->GetStrValue(kPreference, QStringLiteral("RememberID"));
    if (!remembered.isEmpty()) {
        ui->loginEdit->setText(remembered);
        ui->chk_RememberMe->setChecked(true);
    }
    Regions.FillRegionServer();
    ui->BtnNetwork->setVisible(Regions.NetworkTestVisible);

    NetworkModes = Config()->GetStrValue(kClientApp, QStringLiteral("NetworkMode"));
    if (NetworkModes.isEmpty())
        NetworkModes = QStringLiteral("D");
    // Direct is always offered and always at index 0; doLogin falls back to that index.
    ModeNames = {QStringLiteral("Direct")};
    // "D,T,X,T" gives Direct and Tunnel: D and X yield no name, and the second T is already in the
    // list.
    for (const QString &entry : NetworkModes.split(u',')) {
        const QString mode = entry.trimmed().toUpper();
        const QString name = mode == QLatin1String("T")   ? QStringLiteral("Tunnel")
                             : mode == QLatin1String("S") ? QStringLiteral("Security")
                                                          : QString();
        if (!name.isEmpty() && !ModeNames.contains(name))
            ModeNames << name;
    }
    FillModeBox(0);
    const QString rememberedType = Config()->GetStrValue(kPreference, QStringLiteral("NetworkType")).trimmed();
    int chosen = 0;
    // Only the first letter counts, in either case. A remembered mode that is no longer offered,
    // say S when the list holds Direct and Tunnel, leaves the choice at 0.
    if (!rememberedType.isEmpty()) {
        const QChar letter = rememberedType.at(0).toUpper();
        for (int i = 0; i < ModeNames.size(); ++i)
            if (ModeLetter(ModeNames.at(i)) == letter) {
                chosen = i;
                break;
            }
    }
    ui->cbMode->setCurrentIndex(chosen);
    // The box's activated signal comes only from the user, so after setCurrentIndex the mode has
    // to be applied by hand.
    cbModeSelect();
}

// Rebuilds the texts in the current language. The items must stay in the order of ModeNames, since
// cbModeSelect finds the mode by its index there. With a keepIndex out of range the first item
// ends up chosen.
void TLoginSession::FillModeBox(int keepIndex)
{
    const QSignalBlocker block(ui->cbMode);
    ui->cbMode->clear();
    for (const QString &name : std::as_const(ModeNames))
        ui->cbMode->addItem(ModeText(name));
    if (keepIndex >= 0 && keepIndex < ui->cbMode->count())
        ui->cbMode->setCurrentIndex(keepIndex);
}

// Regions keeps the contents and choice of both boxes, and the widgets only show a copy. Enabling
// also depends on m_uiEnabled, so a change that arrives during a login does not unlock a box.
void TLoginSession::MirrorBoxes()
{
    const auto mirror = [this](QComboBox *box, const TChoiceBox &choice) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(choice.Items);
        box->setCurrentIndex(choice.ItemIndex);
        box->setEnabled(m_uiEnabled && choice.Enabled);
    };
    mirror(ui->cbRegion, Regions.RegionBox);
    mirror(ui->cbServer, Regions.ServerBox);
}

void TLoginSession::cbModeSelect()
{
    // With nothing chosen the index is -1 and value() gives an empty name, which ends in the
    // Direct branch. The choice is only held in memory here; processMessage stores it after a
    // successful login.
    const QString name = ModeNames.value(ui->cbMode->currentIndex());
    const QChar letter = ModeLetter(name);
    if (letter == u'T') {
        Config()->NetworkType = QStringLiteral("T");
        ui->btnProxy->show();
    } else if (letter == u'S') {
        Config()->NetworkType = QStringLiteral("S");
        ui->btnProxy->hide();
    } else {
        Config()->NetworkType = QStringLiteral("D");
        ui->btnProxy->hide();
    }
}

// OK and Cancel are left out on purpose of their own: callers set OK through RefreshOK or
// directly, and Cancel stays usable while a login is running.
void TLoginSession::ToggleUI(bool enabled)
{
    m_uiEnabled = enabled;
    ui->loginEdit->setEnabled(enabled);
    ui->passwordEdit->setEnabled(enabled);
    ui->cbRegion->setEnabled(enabled && Regions.RegionBox.Enabled);
    ui->cbServer->setEnabled(enabled && Regions.ServerBox.Enabled);
    ui->cbMode->setEnabled(enabled);
    for (QWidget *panel : {static_cast<QWidget *>(ui->pChs), static_cast<QWidget *>(ui->pZhh),
                           static_cast<QWidget *>(ui->pEng)})
        panel->setEnabled(enabled);
    ui->BtnNetwork->setEnabled(enabled);
    ui->btnProxy->setEnabled(enabled);
}

void TLoginSession::RefreshOK()
{
    ui->BtnOK->setEnabled(!ui->loginEdit->text().isEmpty() && !ui->passwordEdit->text().isEmpty());
}

void TLoginSession::loginEditChange()
{
    // Login ids are upper case: the entry turns what is typed.
    const QString text = ui->loginEdit->text();
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end, so it is put back. Typing b between A and C gives
        // "AbC" with the cursor at 2; the text becomes "ABC" and the cursor stays at 2 instead of
        // jumping to 3.
        const int cursor = ui->loginEdit->cursorPosition();
        ui->loginEdit->setText(upper);
        ui->loginEdit->setCursorPosition(cursor);
    }
    RefreshOK();
}

// Return in either edit logs in once both are filled. Before that, Return in the id edit moves on
// to the password, and in the password edit it does nothing here.
void TLoginSession::EditReturn(bool fromLoginEdit)
{
    if (!ui->loginEdit->text().isEmpty() && !ui->passwordEdit->text().isEmpty()) {
        doLogin();
        return;
    }
    if (fromLoginEdit && ui->passwordEdit->isEnabled())
        ui->passwordEdit->setFocus();
}

std::uint8_t TLoginSession::LoginType() const
{
    switch (Rv7ConnectionMode()) {
    case cmIMode:
        return 2;
    case cmAEMode:
        return 3;
    default:
        return 1;
    }
}

// Returns false only for a missing section, before the link is touched. doLogin relies on this
// when it takes back the counted attempt.
bool TLoginSession::ConnectSecutityLink()
{
    // The session server's section first: without it the link would be
    // opened for nothing.
    const QString section = Config()->GetSSMSection();
    const TKeyStringList *lines = section.isEmpty() ? nullptr : Config()->FindSection(section);
    if (!lines) {
        tolvLogMsg(QStringLiteral("Cannot find section ") + section + QStringLiteral(" in configuration file"),
                   tolvLogInfo);
        return false;
    }
    TSecurityLink *link = TSecurityLink::GetInstance();
    link->initialSetting(Config()->getSecuritySection());
    // If either value is missing from the settings, both are replaced by the typed ones, so a
    // configured user name is not paired with a typed password.
    if (link->UserName.isEmpty() || link->Password.isEmpty()) {
        link->UserName = SBC2DBC(ui->loginEdit->text().trimmed());
        link->Password = SBC2DBC(ui->passwordEdit->text());
    }
    link->Connect();
    // Host and port come from the session server's section, while the link's own settings come
    // from the security section.
    link->forwardMapping(Config()->GetStrValue(section, QStringLiteral("host")),
                         Config()->GetStrValue(section, QStringLiteral("port")));
    return true;
}

QString TLoginSession::TypedTextProblem() const
{
    // Checked as it is sent: the id trimmed, the password as typed.
    const QString id = TypedWireTextProblem(ui->loginEdit->text().trimmed());
    if (!id.isEmpty())
        return tr("User ID") + QStringLiteral(": ") + id;
    const QString password = TypedWireTextProblem(ui->passwordEdit->text());
    if (!password.isEmpty())
        return tr("Password") + QStringLiteral(": ") + password;
    return QString();
}

void TLoginSession::doLogin()
{
    // Refused before anything goes out, and not counted as an attempt.
    if (const QString problem = TypedTextProblem(); !problem.isEmpty()) {
        ui->pStatus->setText(problem);
        return;
    }
    ToggleUI(false);
    // Tries holds the attempts already made. With MaxTries 3, the presses that find 0, 1 and 2 go
    // through, and the one that finds 3 ends the application.
    if (Tries >= MaxTries) {
        RV7MessageDlg(tr("You have login for more than max times,the Application will exit!"), TMsgDlgType::Error,
                      platform::mbOK, 0);
        // A start that ends without a login is a failed start.
        Rv7Terminate(1);
        done(platform::mrCancel);
        return;
    }
    Tries += 1;
    // ToggleUI does not cover the OK button, so it is disabled here against a second press while
    // the login runs.
    ui->BtnOK->setEnabled(false);
    ui->pStatus->clear();
    Regions.StoreLoginConfig();

    const QString mode = Config()->NetworkType.toUpper();
    if (mode == QLatin1String("S")) {
        if (!ConnectSecutityLink()) {
            // Nothing went out: the attempt does not count, and the user
            // gets the window back with the reason.
            Tries -= 1;
            ui->pStatus->setText(tr("Cannot find section %1 in configuration file").arg(Config()->GetSSMSection()));
            ToggleUI(true);
            RefreshOK();
            return;
        }
    } else if (mode == QLatin1String("T") && htcDriver().GetProxyHost().isEmpty()) {
        // Index 0 is Direct. Setting it by code does not raise activated, so cbModeSelect is
        // called to hide the proxy button as well.
        Config()->NetworkType = QStringLiteral("D");
        ui->cbMode->setCurrentIndex(0);
        cbModeSelect();
        RV7MessageDlg(
            tr("You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!"),
            TMsgDlgType::Error, platform::mbOK, 0);
        ToggleUI(true);
        // The user may press OK again without touching the edits.
        RefreshOK();
        return;
    }

    const QString applicationId = Config()->GetStrValue(kClientApp, QStringLiteral("ApplicationID")).trimmed();
    const QString version = TProgramVersionInfo().GetVersionString(3);
    // The window stays disabled after this call; processMessage or OnConnectError ends the wait.
    if (Session)
        Session->Login(SBC2DBC(ui->loginEdit->text().trimmed()), SBC2DBC(ui->passwordEdit->text()), LoginType(),
                       version, applicationId);
}

void TLoginSession::cancelLogin()
{
    // The controls are enabled again after closing, because the user may cancel in the middle of a
    // login and the window may be shown once more.
    done(platform::mrCancel);
    ToggleUI(true);
}

// Escape and the title bar's close button arrive here, so they end with the same result code as
// Cancel.
void TLoginSession::reject()
{
    cancelLogin();
}

void TLoginSession::processMessage(const TResponceObject &response)
{
    if (response.Success) {
        QString region = ui->cbRegion->currentText();
        QString server = ui->cbServer->currentText();
        const int mode = Rv7ConnectionMode();
        if (mode == cmIMode || mode == cmAEMode) {
            // The names, not the display texts, so that another language
            // still finds them.
            const QStringList servers = Regions.ServersOf(Regions.RegionIndex);
            // The index tests guard against an empty or unset choice; the display text read above
            // is then stored instead.
            if (Regions.RegionIndex >= 0 && Regions.RegionIndex < Regions.RegionNames.size())
                region = Regions.RegionNames.at(Regions.RegionIndex);
            if (Regions.ServerIndex >= 0 && Regions.ServerIndex < servers.size())
                server = servers.at(Regions.ServerIndex);
        }
        TUserConfigMgr *config = Config();
        config->StoreIniValue(kLoginSetting, QStringLiteral("Region"), region);
        config->StoreIniValue(kLoginSetting, QStringLiteral("Server"), server);
        const QString type = config->NetworkType.toUpper();
        // Reduces the mode to one of three letters, so that any other value is stored as D and
        // initUI can match it by its first letter.
        const QString stored = type == QLatin1String("T")   ? QStringLiteral("T")
                               : type == QLatin1String("S") ? QStringLiteral("S")
                                                            : QStringLiteral("D");
        config->StoreIniValue(kPreference, QStringLiteral("NetworkType"), stored);
        if (stored == QLatin1String("T")) {
            // The host bytes are in the local 8-bit encoding, as InitProxySetting wrote them;
            // reading them back the same way keeps other than ASCII characters intact.
            config->StoreIniValue(kTunnel, QStringLiteral("proxyHost"), QString::fromLocal8Bit(htcDriver().ProxyHost));
            config->StoreIniValue(kTunnel, QStringLiteral("proxyPort"), QString::number(htcDriver().ProxyPort));
        }
        // The layout depends on the login id, so it is loaded only now, and before done() lets the
        // caller go on.
        if (Session)
            config->LoadRuntimeLayoutConfig(Session->GetLoginID());
        done(platform::mrOk);
        return;
    }
    ToggleUI(true);
    // The text known for the code wins; the response's own text is used only when there is none.
    QString message = GetSSMErrorMsg(response.Code);
    if (message.isEmpty())
        message = response.Text;
    ui->pStatus->setText(tr("Cannot login: ") + message);
    ui->BtnOK->setEnabled(true);
    // This code also closes the window, with LastErrorCode set before done() so that the caller
    // can read it. Other failures leave the window open for another attempt.
    if (response.Code == 12) {
        LastErrorCode = 12;
        done(platform::mrCancel);
    }
}

void TLoginSession::processInstanceLogin()
{
    if (OnInstanceLogin)
        OnInstanceLogin(this);
}

// The edits keep their contents, so the user can try again at once. The attempt stays counted in
// Tries.
void TLoginSession::OnConnectError(const TResponceObject &response)
{
    ui->pStatus->setText(tr("Cannot login: ") + response.Text);
    ui->BtnOK->setEnabled(true);
    ToggleUI(true);
}

// Logs in again with the id and password the session already holds, not with what the edits
// contain, and leaves Tries alone.
void TLoginSession::DoInstanceLogin()
{
    if (!Session)
        return;
    const QString applicationId = Config()->GetStrValue(kClientApp, QStringLiteral("ApplicationID")).trimmed();
    Session->Login(Session->GetLoginID(), Session->GetPassword(), LoginType(), TProgramVersionInfo().GetVersionString(3),
                   applicationId);
}

void TLoginSession::btnProxyClick()
{
    TProxySetting dialog(this);
    dialog.exec();
}

void TLoginSession::btnNetworkTestClick()
{
    // Reset before the dialog takes the list. A server picked in the dialog goes to Regions while
    // exec() is still running.
    Regions.ResetPingInfo(Regions.PingInfos);
    TNetworkTest dialog(this, Regions.PingInfos.List());
    dialog.OnSelectServer = [this](const QString &region, const QString &server) {
        Regions.serverChange(region, server);
    };
    dialog.exec();
}

void TLoginSession::rbEngClick()
{
    // The status line holds an already translated text, which would otherwise stay in the previous
    // language.
    ui->pStatus->clear();
    updateLanguage(1);
}

void TLoginSession::rbChtClick()
{
    ui->pStatus->clear();
    updateLanguage(2);
}

void TLoginSession::rbChsClick()
{
    ui->pStatus->clear();
    updateLanguage(3);
}

// The order matters: the language is switched first, and only then are the title and the mode box
// rebuilt, because their texts are translated at that moment. The mode box keeps its chosen index
// through the rebuild.
void TLoginSession::updateLanguage(int language)
{
    Language = language;
    Config()->StoreIniValue(kPreference, QStringLiteral("Language"), language);
    TLanguageControl::GetInstance()->ChangeLanguage(language, true);
    Regions.ChangeRegionLanguage(language);
    SetCaption();
    RefreshOK();
    FillModeBox(ui->cbMode->currentIndex());
    HighlightLanguage();
    if (Regions.FirstRunPings.Count() > 0)
        Regions.TranslatePingInfo(Regions.FirstRunPings);
}

// With a Language other than 1, 2 or 3 all three labels stay white.
void TLoginSession::HighlightLanguage()
{
    SetTextColor(ui->pEng, Language == 1 ? kChosenLanguage : platform::clWhite);
    SetTextColor(ui->pZhh, Language == 2 ? kChosenLanguage : platform::clWhite);
    SetTextColor(ui->pChs, Language == 3 ? kChosenLanguage : platform::clWhite);
}

void TLoginSession::SetCaption()
{
    const QString caption = TRV7AppInfoSettings::GetInstance()->GetAppCaption();
    if (!caption.isEmpty())
        setWindowTitle(tr("Logon") + u' ' + caption);
    else
        setWindowTitle(tr("Logon") + u' ' + TProgramVersionInfo().GetVersionString(8));
}

void TLoginSession::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the window in the area left free by the task bar. For an area of 1920 by 1040 at the
    // origin the centre is (959, 519), and half of 580 by 412 taken off puts the corner at (669,
    // 313).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    if (ui->loginEdit->isEnabled())
        ui->loginEdit->setFocus();
    Regions.ChangeRegionLanguage(Language);
    HighlightLanguage();
    SetCaption();
    QString icon = TRV7AppInfoSettings::GetInstance()->GetAppIconPath();
    icon.replace(u'\\', u'/');
    // A missing icon file leaves the window's present icon in place.
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    UpdateColor();
}

void TLoginSession::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        // retranslateUi writes the form's own texts, so the title and the mode names, which are
        // set by code, have to follow it.
        ui->retranslateUi(this);
        SetCaption();
        FillModeBox(ui->cbMode->currentIndex());
    }
    QDialog::changeEvent(event);
}

bool TLoginSession::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *panel = qobject_cast<QWidget *>(watched);
        // An event filter runs before the label itself could drop the click as disabled, so the
        // state is tested here. This keeps the language fixed while a login is running.
        if (panel && panel->isEnabled()) {
            if (watched == ui->pEng)
                rbEngClick();
            else if (watched == ui->pZhh)
                rbChtClick();
            else if (watched == ui->pChs)
                rbChsClick();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Called when the window is built and at each show. It ends with PaintBackground, so the edition
// and version texts in the picture are drawn anew too.
void TLoginSession::UpdateColor()
{
    for (TjyxButton *button : {ui->BtnOK, ui->BtnCancel, ui->BtnNetwork}) {
        button->SetCtl3D(false);
        button->SetColor(kButtonFace);
        button->SetBorderColor(kButtonFace);
        button->SetFontColor(platform::clWhite);
    }
    ui->btnProxy->SetCtl3D(false);
    ui->btnProxy->SetColor(platform::clRed);
    ui->btnProxy->SetBorderColor(platform::clRed);
    ui->btnProxy->SetFontColor(platform::clWhite);
    SetPanelColors(ui->pStatus, kDarkFace, platform::clWhite);
    SetPanelColors(ui->pLang, kLangPanel, platform::clWhite);
    for (TColorEdit *edit : {ui->loginEdit, ui->passwordEdit}) {
        edit->SetColor(kDarkFace);
        edit->SetBorderColor(kEditBorder);
        edit->SetFontColor(platform::clWhite);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::PlaceholderText, platform::ToQColor(kHintText));
        edit->setPalette(palette);
    }
    for (TColorCombobox *box : {ui->cbRegion, ui->cbServer, ui->cbMode}) {
        box->SetColor(kDarkFace);
        box->SetBorderColor(kEditBorder);
        box->SetFontColor(platform::clWhite);
        box->SetButtonColor(kDarkFace);
        box->SetArrowColor(platform::clWhite);
    }
    ui->chk_RememberMe->SetColor(kDarkFace);
    ui->chk_RememberMe->SetBoxBackColor(kDarkFace);
    ui->chk_RememberMe->SetBorderColor(kEditBorder);
    ui->chk_RememberMe->SetFontColor(platform::clWhite);
    ui->chk_RememberMe->SetTickColor(platform::clWhite);
    HighlightLanguage();
    PaintBackground();
}

// Draws the backdrop into a picture of the window's size for Image1, which the constructor lowered
// beneath the other controls. A new QPixmap has undefined contents, so the gradient must cover all
// of it before any text is drawn.
void TLoginSession::PaintBackground()
{
    QPixmap picture(size());
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(46, 46, 46));
    shade.setColorAt(1, QColor(12, 12, 12));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::white);
    QFont brand = font();
    brand.setPointSize(28);
    brand.setBold(true);
    painter.setFont(brand);
    painter.drawText(QRect(107, 150, 200, 60), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("ZORVAL"));
    painter.setFont(font());
    // Only cmIMode gets the first text; every other mode, not just cmAEMode, gets the second.
    const QString edition = Rv7ConnectionMode() == cmIMode ? QStringLiteral("(客户版)") : QStringLiteral("(会员版)");
    painter.drawText(QRect(107, 224, 200, 20), Qt::AlignLeft | Qt::AlignTop, edition);
    painter.drawText(QRect(107, 244, 200, 20), Qt::AlignLeft | Qt::AlignTop,
                     u'v' + TProgramVersionInfo().GetVersionString(3));
    // The painter must let go of the picture before it is handed to the label, as a pixmap should
    // not be shared while it is being painted on.
    painter.end();
    ui->Image1->setPixmap(picture);
}

bool TLoginSession::RememberMe() const
{
    return ui->chk_RememberMe->isChecked();
}

QString TLoginSession::StatusText() const
{
    return ui->pStatus->text();
}

QString TLoginSession::LoginText() const
{
    return ui->loginEdit->text();
}

// Gives the texts as shown in the current language, in the order of ModeNames. For a value that
// does not change with the language, use the letter in NetworkType.
QStringList TLoginSession::ModeItems() const
{
    QStringList items;
    for (int i = 0; i < ui->cbMode->count(); ++i)
        items << ui->cbMode->itemText(i);
    return items;
}
