/*
 * Sends a typed message to chosen users or accounts through the order data servers in DB-Mode.
 * Clone builds the view, reading the rights first because the boxes are enabled from them;
 * SetupParam can prefill it and lock it to accounts. A send checks the input, encodes the text,
 * builds one line per id, or a single line for all, and hands each to SendMsgToDDS. In
 * accounts-only mode a full success then announces records and may e-mail. The memo holds LF
 * breaks, while counting, cutting and records work on the CR LF text of MemoText.
 */
#include "Source/Views/System/TRv7BroadcastFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Views/System/TBroadcastMailer.h"
#include "platform/CodePage.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/FileNameSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7BroadcastFrm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

#include <exception>
#include <optional>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kFileName = QStringLiteral("BroadcastMsg.txt");
const QString kFilter = QStringLiteral("Broadcast File (*.txt)|*.txt");
// Stands in an id field for all users or all accounts. Typed by hand it needs the same right as
// the box.
const QString kAll = QStringLiteral("***");

// Trim as the class library does: every character up to the blank goes.
QString Trim(const QString &text)
{
    // Works by code value, unlike QString::trimmed(): a no-break space (U+00A0) stays. Text of
    // blanks alone gives an empty string, as the first loop runs to the end.
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QString TrimRight(const QString &text)
{
    qsizetype to = text.size();
    while (to > 0 && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.left(to);
}

QString LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

bool HasRight(const char *name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Without a session every right is refused, so the view starts with its boxes for all
    // disabled.
    return session && session->CheckEntitlement(QLatin1String(name));
}

// An id that would end the line or add fields to it.
bool BreaksTheLine(const QString &id)
{
    return std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c == u'|' || c.unicode() < 0x20; });
}

// Empty until first asked for, then shared by all views, so the menu place and the caption follow
// one answer until a reread.
std::optional<bool> g_newCategoryStyle;

} // namespace

TRv7BroadcastFrm::TRv7BroadcastFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7BroadcastFrm>())
{
    ui->setupUi(this);
    ui->statusBar->addWidget(ui->lblStatus, 1);
    // The length limit hangs on this filter: eventFilter sees the memo's keys before the memo
    // does.
    ui->memoMsg->installEventFilter(this);
    connect(ui->btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
    connect(ui->btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(ui->btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    connect(ui->rbUser, &QRadioButton::clicked, this, [this] { RadioClick(); });
    connect(ui->rbAccount, &QRadioButton::clicked, this, [this] { RadioClick(); });
    connect(ui->chkAllAccount, &QCheckBox::toggled, this, [this] { AllAccountClick(); });
    connect(ui->chkAllUser, &QCheckBox::toggled, this, [this] { AllUserClick(); });
    // Runs on Enter or when the field loses focus. An id set by code, as SetupParam does, is not
    // raised to capitals by it.
    connect(ui->edtID, &QLineEdit::editingFinished, this,
            [this] { ui->edtID->setText(ui->edtID->text().toUpper()); });
}

TRv7BroadcastFrm::~TRv7BroadcastFrm()
{
    // The callback holds a bare pointer to this view. Clone alone registers it, so a view made
    // directly has nothing to remove.
    if (m_registered)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
}

bool TRv7BroadcastFrm::NewCategoryStyle(bool reread)
{
    if (!g_newCategoryStyle || reread)
        g_newCategoryStyle = TUserConfigMgr::GetInstance()->GetBooleanValue(kClientApp, QStringLiteral("NewCategoryStyle"));
    return *g_newCategoryStyle;
}

int TRv7BroadcastFrm::GetFrameGroupIndex() const
{
    return NewCategoryStyle() ? 1 : 0;
}

int TRv7BroadcastFrm::GetFrameMenuItemIndex() const
{
    return NewCategoryStyle() ? 2 : 3;
}

bool TRv7BroadcastFrm::GetIsVisible() const
{
    return Rv7ConnectionMode() == cmDBMode && HasRight("Broadcast");
}

QString TRv7BroadcastFrm::GetMenuCaption() const
{
    return NewCategoryStyle() ? tr("Client Messaging System") : tr("System Broadcast Message");
}

TFrameRv7Base *TRv7BroadcastFrm::Clone()
{
    auto *view = new TRv7BroadcastFrm(nullptr);
    // The order matters: InitializeFrame reads the rights and the mail settings, and InitializeUI
    // enables the boxes from those rights.
    view->InitializeFrame();
    view->InitializeUI();
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [view](void *, void *) { view->updateColor(); }, view, view);
    view->m_registered = true;
    view->updateColor();
    return view;
}

void TRv7BroadcastFrm::InitializeFrame()
{
    // Read once per view. A right granted later does not open the boxes of a view that already
    // exists.
    m_allUserRight = HasRight("BroadcastAllUser");
    m_allAccountRight = HasRight("BroadcastAllAccount");
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    m_webServerWsdl = profile->getValue(kClientApp, QStringLiteral("WebServerWSDL"));
    // Without a mail service to hand the messages to, e-mail is not offered.
    m_emailPossible = !m_webServerWsdl.isEmpty() && TBroadcastMailer::GetInstance();
    m_emailTemplate = profile->getValue(kClientApp, QStringLiteral("EMailTempleteID"));
    if (m_emailTemplate.isEmpty())
        m_emailTemplate = QStringLiteral("DefaultTemplate");
    // Back to an ordinary send; SetupParam may set these three again.
    m_msgId.clear();
    m_accountsOnly = false;
    m_closeAfterSending = false;
}

void TRv7BroadcastFrm::InitializeUI()
{
    const bool anyRight = m_allUserRight || m_allAccountRight;
    ui->gbAll->setEnabled(anyRight);
    ui->chkAllUser->setEnabled(anyRight);
    ui->chkAllAccount->setEnabled(anyRight);
    ui->chkEMail->hide();
    ui->chkEMail->setEnabled(false);
    ui->lblEMail->hide();
    ui->lblEMail->setEnabled(false);
    // Also settles the enabling above: with neither radio button chosen, DecideAllBoxes disables
    // both boxes for all until one is clicked.
    btnClearClick();
}

void TRv7BroadcastFrm::SetupParam(const QStringList &params)
{
    if (params.isEmpty())
        return;
    QHash<QString, QString> values;
    // Only the first parameter is read, as comma text of key=value entries: "ACCOUNT=A1,MsgID=7"
    // gives two values. The first "=" splits an entry, so a value may hold more of them. Entries
    // without a key are dropped, and of a repeated key the first one counts.
    for (const QString &entry : platform::FromCommaText(params.first())) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq > 0 && !values.contains(entry.left(eq)))
            values.insert(entry.left(eq), entry.mid(eq + 1));
    }
    // Trimmed for the tests; the fields below take the value as it was given.
    auto value = [&](const char *key) { return values.value(QLatin1String(key)).trimmed(); };
    if (const QString account = value("ACCOUNT"); !account.isEmpty()) {
        // setChecked emits no clicked signal, so RadioClick is called by hand to bring the boxes
        // and the id field into line.
        ui->rbAccount->setChecked(true);
        RadioClick();
        ui->edtID->setText(values.value(QStringLiteral("ACCOUNT")));
    }
    if (!value("MsgInfo").isEmpty())
        ui->memoMsg->setPlainText(values.value(QStringLiteral("MsgInfo")));
    if (value("IsJustSendAcct") == u"1") {
        m_accountsOnly = true;
        // Applied at once, since no click may follow that would reach it through DecideAllBoxes.
        ApplyAccountsOnly();
    }
    if (value("NeedCloseForm") == u"1")
        m_closeAfterSending = true;
    if (!value("MsgID").isEmpty())
        m_msgId = values.value(QStringLiteral("MsgID"));
    // Comes last, so a file that loads replaces the text given as MsgInfo.
    if (const QString file = value("RiskNotifyMsgFile"); !file.isEmpty())
        LoadFromFile(file);
}

// --- Recipients.

void TRv7BroadcastFrm::RadioClick()
{
    // Without either right the boxes for all stay unticked and disabled, so there is nothing to
    // decide again.
    if (!m_allUserRight && !m_allAccountRight)
        return;
    {
        // Keeps the two toggled handlers quiet while both boxes are reset; the state is decided
        // once, below.
        const QSignalBlocker a(ui->chkAllAccount), u(ui->chkAllUser);
        ui->chkAllAccount->setChecked(false);
        ui->chkAllUser->setChecked(false);
    }
    DecideAllBoxes();
    DecideIdEdit();
}

void TRv7BroadcastFrm::DecideAllBoxes()
{
    if (m_allUserRight || m_allAccountRight) {
        const bool user = ui->rbUser->isChecked();
        // "All accounts" goes with either radio button, "all users" only with the user one. Users
        // together with all accounts means the named users, for all accounts.
        ui->chkAllAccount->setEnabled(m_allAccountRight && (user || ui->rbAccount->isChecked()));
        ui->chkAllUser->setEnabled(m_allUserRight && user);
    }
    // Has to come last: the lines above may have enabled boxes that accounts-only mode keeps shut.
    ApplyAccountsOnly();
}

void TRv7BroadcastFrm::AllAccountClick()
{
    DecideIdEdit();
    // Unticking the other box runs its own handler, which finds that box clear and stops, so the
    // two cannot call each other without end.
    if (ui->chkAllAccount->isChecked() && ui->chkAllUser->isEnabled() && ui->chkAllUser->isChecked())
        ui->chkAllUser->setChecked(false);
}

void TRv7BroadcastFrm::AllUserClick()
{
    DecideIdEdit();
    if (ui->chkAllUser->isChecked() && ui->chkAllAccount->isEnabled() && ui->chkAllAccount->isChecked())
        ui->chkAllAccount->setChecked(false);
}

void TRv7BroadcastFrm::DecideIdEdit()
{
    // The field closes only when the box for the chosen kind is ticked. With users chosen and "all
    // accounts" ticked it stays open, as user ids are still needed.
    const bool all = (ui->rbUser->isChecked() && ui->chkAllUser->isChecked())
                     || (ui->rbAccount->isChecked() && ui->chkAllAccount->isChecked());
    ui->edtID->setEnabled(!all);
}

void TRv7BroadcastFrm::ApplyAccountsOnly()
{
    if (!m_accountsOnly)
        return;
    // Only named accounts remain: the user button and both boxes for all are shut. The e-mail
    // parts show only if InitializeFrame found both the service setting and a mailer.
    ui->rbUser->setEnabled(false);
    ui->chkAllAccount->setEnabled(false);
    ui->chkAllUser->setEnabled(false);
    ui->chkEMail->setVisible(m_emailPossible);
    ui->chkEMail->setEnabled(m_emailPossible);
    ui->lblEMail->setVisible(m_emailPossible);
    ui->lblEMail->setEnabled(m_emailPossible);
}

void TRv7BroadcastFrm::btnClearClick()
{
    ui->memoMsg->clear();
    // Radio buttons of one group cannot all be unchecked while exclusive.
    for (QRadioButton *radio : {ui->rbUser, ui->rbAccount}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    ui->edtID->clear();
    ui->edtID->setEnabled(true);
    ui->chkAllAccount->setChecked(false);
    ui->chkAllUser->setChecked(false);
    ui->chkEMail->setChecked(false);
    // Runs after the buttons and boxes are cleared, as the enabling is worked out from their
    // state.
    DecideAllBoxes();
    DecideIdEdit();
    SetStatus(QString());
}

QStringList TRv7BroadcastFrm::Ids() const
{
    // The field is read as comma text, so "A1,B2" gives two ids. Empty entries are left out, which
    // means a field that is not blank can still give no ids.
    QStringList ids;
    for (const QString &id : platform::FromCommaText(ui->edtID->text().trimmed()))
        if (!id.isEmpty())
            ids << id;
    return ids;
}

// --- Sending.

bool TRv7BroadcastFrm::IsValidToSendMsg()
{
    // Tested on the trimmed text, which is also what is sent: blanks and line breaks alone count
    // as no message.
    if (Trim(MemoText(ui->memoMsg->toPlainText())).isEmpty()) {
        Warn(tr("Broadcast message is null!"));
        return false;
    }
    const bool user = ui->rbUser->isChecked();
    const bool account = ui->rbAccount->isChecked();
    if (!user && !account) {
        Warn(tr("Should choose user or account first!"));
        return false;
    }
    const bool noId = ui->edtID->text().trimmed().isEmpty();
    // Each kind looks at its own box: users with "all accounts" ticked still need an id.
    if ((account && !ui->chkAllAccount->isChecked() && noId) || (user && !ui->chkAllUser->isChecked() && noId)) {
        Warn(tr("ID should be not null!"));
        return false;
    }
    return true;
}

void TRv7BroadcastFrm::btnSendClick()
{
    // Turns null if the view is destroyed, which can happen while a message box is up or a
    // listener runs. Members are touched again only after a look at it.
    QPointer<TRv7BroadcastFrm> self(this);
    SetStatus(QString());
    bool done = false;
    if (IsValidToSendMsg() && self) {
        SetStatus(tr("Sending..."));
        // Trimmed and encoded once; the same bytes go into each line.
        done = SendBroadcastMsg(EnCodeUniCode(Trim(MemoText(ui->memoMsg->toPlainText()))));
    }
    if (!self)
        return;
    if (!done) {
        SetStatus(m_missedInstances.isEmpty() ? tr("Failed!")
                                              : tr("Failed! Not sent to %1").arg(m_missedInstances.join(u',')));
        return;
    }
    SetStatus(tr("OK!"));
    // Records follow a complete success only: one line that was not written leaves all accounts of
    // this send without a record.
    if (m_accountsOnly)
        SendRecords();
    if (self && m_closeAfterSending)
        Close();
}

bool TRv7BroadcastFrm::BuildLines(const QByteArray &text, QList<QByteArray> &lines)
{
    // Latin-1 gives each byte one character of the same value, so the encoded text fits into the
    // string templates below.
    const QString body = QString::fromLatin1(text);
    const bool allAccount = ui->chkAllAccount->isChecked();
    const bool allUser = ui->chkAllUser->isChecked();
    // The boxes are disabled without their rights; "***" typed as an id
    // asks for the same.
    if ((allAccount && !m_allAccountRight) || (allUser && !m_allUserRight)) {
        // Asked again at the send, whatever state the boxes are in.
        Warn(tr("You have no right to send to all users or all accounts."));
        return false;
    }
    // Builds one line per typed id with the given template; userIds tells which right "***" needs.
    auto byId = [&](bool userIds, const std::function<QString(const QString &)> &line) {
        const QStringList ids = Ids();
        if (ids.isEmpty()) {
            Warn(tr("ID should be not null!"));
            return false;
        }
        // All ids are checked before the first line is added, so a bad last id stops the whole
        // send and not just its own line.
        for (const QString &id : ids) {
            if (BreaksTheLine(id)) {
                Warn(tr("The ID %1 may not hold \"|\" or a line break.").arg(id));
                return false;
            }
            if (id == kAll && !(userIds ? m_allUserRight : m_allAccountRight)) {
                Warn(userIds ? tr("You have no right to send to all users.")
                             : tr("You have no right to send to all accounts."));
                return false;
            }
        }
        for (const QString &id : ids)
            lines << platform::FromUnicode(line(id));
        return true;
    };
    if (ui->rbAccount->isChecked()) {
        if (allAccount) {
            lines << platform::FromUnicode(QStringLiteral("image|broadcast|10|***|25|%1|").arg(body));
            return true;
        }
        const QString login = LoginId();
        return byId(false, [&](const QString &id) {
            // The four values go in by one arg() call, which does not search the inserted text: a
            // "%3" in the message stays as typed. Account A1, text hi, message id 7 and login BOB
            // give "image|broadcast|10|A1|25|hi|0|7|74|BOB|".
            return QStringLiteral("image|broadcast|10|%1|25|%2|0|%3|74|%4|").arg(id, body, m_msgId, login);
        });
    }
    if (ui->rbUser->isChecked()) {
        if (allAccount)
            return byId(true, [&](const QString &id) {
                // Field 13 carries the user id and field 10 the accounts, so this line names one
                // user and all accounts.
                return QStringLiteral("image|broadcast|13|%1|10|***|25|%2|").arg(id, body);
            });
        if (allUser) {
            lines << platform::FromUnicode(QStringLiteral("image|broadcast|13|***|25|%1|").arg(body));
            return true;
        }
        return byId(true, [&](const QString &id) { return QStringLiteral("image|broadcast|13|%1|25|%2|").arg(id, body); });
    }
    // Neither button chosen: IsValidToSendMsg has already turned that away for a click on Send.
    return false;
}

bool TRv7BroadcastFrm::SendBroadcastMsg(const QByteArray &text)
{
    // Broadcasts go to the order data servers, which only DB-Mode reaches.
    if (Rv7ConnectionMode() != cmDBMode) {
        tolvLogMsg(QStringLiteral("Broadcast not sent: the order data servers are reached in DB-Mode only"),
                   tolvLogError);
        return false;
    }
    QList<QByteArray> lines;
    if (!BuildLines(text, lines) || lines.isEmpty())
        return false;
    // The list covers one send; SendMsgToDDS fills it line by line.
    m_missedInstances.clear();
    bool all = true;
    // The call stands before "&& all" on purpose: the other way round, one failed line would keep
    // the later ones from being sent.
    for (const QByteArray &line : std::as_const(lines))
        all = SendMsgToDDS(line) && all;
    return all;
}

bool TRv7BroadcastFrm::SendMsgToDDS(const QByteArray &line)
{
    TMsgSenderControl *sender = TMsgSenderControl::GetInstance();
    bool written = false;
    // An exception from the link counts as a line not written and is logged, so the loop over the
    // remaining lines goes on.
    try {
        if (TRv7ApplicationProfile::GetInstance()->InstanceMode == 1) {
            // Every instance's users are to have it: one that it missed
            // makes the send a failure, and is named.
            const TLineLink::Reach reach = sender->SendMessageToAllOrdDDS(line);
            // An instance that misses several lines is named once in the status.
            for (const QString &instance : reach.missed)
                if (!m_missedInstances.contains(instance))
                    m_missedInstances << instance;
            // An empty list of missed instances is not enough: with no instance reached at all the
            // line went nowhere.
            written = !reach.reached.isEmpty() && reach.missed.isEmpty();
            if (!reach.missed.isEmpty())
                tolvLogMsg(QStringLiteral("Broadcast not sent to instance(s) %1: ").arg(reach.missed.join(u',')) +
                               QString::fromLatin1(line),
                           tolvLogError);
        } else {
            written = sender->HandleSendMessage(line, QString(), false, TMsgSenderControl::ToOrdDDS);
        }
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Send to ORD_DDS failed:") + QString::fromLatin1(line), tolvLogError);
        tolvLogMsg(QStringLiteral("Exception:") + QString::fromUtf8(e.what()), tolvLogError);
        return false;
    }
    if (!written)
        tolvLogMsg(QStringLiteral("Send to ORD_DDS failed:") + QString::fromLatin1(line), tolvLogError);
    return written;
}

void TRv7BroadcastFrm::SendRecords()
{
    // Owns the records and frees them on return, so a listener has to copy what it keeps.
    TBroadcastMsgList records;
    // One time for all records, so those of one send carry the same moment.
    const double now = platform::DateTimeToDouble(QDateTime::currentDateTime());
    const QStringList lines = MemoText(ui->memoMsg->toPlainText()).split(QStringLiteral("\r\n"));
    // The message's lines are folded into one comma text, the same for each account.
    const QString info = Trim(platform::ToCommaText(lines));
    for (const QString &id : Ids()) {
        auto record = std::make_unique<TBroadcastMsgObj>();
        record->User = LoginId();
        record->AcctID = id;
        record->SendTime = now;
        record->MsgInfo = info;
        record->MsgID = m_msgId;
        record->isSendEMail = ui->chkEMail->isChecked();
        records.Add(id, std::move(record));
    }
    if (records.Count() == 0)
        return;
    // A listener may close the view during the dispatch. The records are local and outlive it, but
    // the check box does not.
    QPointer<TRv7BroadcastFrm> self(this);
    TRv7EventMgr::GetInstance()->DispatchSendBroadcastMsg(&records);
    if (self && ui->chkEMail->isChecked())
        ReportEMail(records);
}

void TRv7BroadcastFrm::ReportEMail(const TBroadcastMsgList &records)
{
    TBroadcastMailer *mailer = TBroadcastMailer::GetInstance();
    if (!mailer)
        return;
    QStringList noAddress, failed;
    // A record without an address is not tried; one whose Send returns false is listed as failed.
    // Both kinds go on to the next record.
    for (int i = 0; i < records.Count(); ++i) {
        const TBroadcastMsgObj &record = *records.GetByIndex(i);
        const QString address = mailer->EMailOf(record.AcctID);
        if (address.isEmpty())
            noAddress << record.AcctID;
        else if (!mailer->Send(record, address))
            failed << record.AcctID;
    }
    QString message;
    if (!noAddress.isEmpty())
        message += tr("The account not e-mail address: %1!").arg(noAddress.join(u','));
    if (!failed.isEmpty())
        message += tr("The account send e-mail failed: %1!").arg(failed.join(u','));
    // Stays silent when each message went out.
    if (message.isEmpty())
        return;
    tolvLogMsg(message, tolvLogInfo);
    Warn(message);
}

// --- Length limit.

QString TRv7BroadcastFrm::MemoText(const QString &plain)
{
    QString text = plain;
    // Expects LF breaks, as toPlainText gives them. Text that already has CR LF would come out
    // with two CRs per break.
    return text.replace(u'\n', QLatin1String("\r\n"));
}

int TRv7BroadcastFrm::CountedLength(const QString &text)
{
    // Blanks at both ends and line breaks are free: " ab", CR LF, "cd " counts 4.
    return int(Trim(text).remove(QStringLiteral("\r\n")).size());
}

QString TRv7BroadcastFrm::CutToLimit(const QString &text)
{
    QString cut = TrimRight(text);
    const int excess = CountedLength(cut) - MaxLength;
    if (excess <= 0)
        return cut;
    // With a limit of 5, "abc", CR LF, "defg" counts 7 and loses 2 characters, which leaves "abc",
    // CR LF, "de".
    cut.chop(excess);
    // A line break in the part cut off counted nothing: cut on until the
    // text fits.
    while (CountedLength(cut) > MaxLength)
        cut.chop(cut.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    // The cut may fall between CR and LF; a CR left alone would not be a line break.
    if (cut.endsWith(u'\r'))
        cut.chop(1);
    return cut;
}

bool TRv7BroadcastFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->memoMsg && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys without text, such as the arrows, pass at the limit. Delete carries a text of its
        // own and is let through by name.
        const QString typed = key->text();
        if (!typed.isEmpty() && key->key() != Qt::Key_Delete
            && CountedLength(MemoText(ui->memoMsg->toPlainText())) >= MaxLength) {
            // Copy, Backspace, Enter and Paste still work at the limit.
            const ushort code = typed.at(0).unicode();
            if (code != 3 && code != 8 && code != 13 && code != 22)
                return true;
        }
    } else if (watched == ui->memoMsg && event->type() == QEvent::KeyRelease) {
        const QString text = MemoText(ui->memoMsg->toPlainText());
        // A paste is let through at the limit, so the text can run over; it is cut back here when
        // the key is released.
        if (CountedLength(text) > MaxLength) {
            QString cut = CutToLimit(text);
            ui->memoMsg->setPlainText(cut.replace(QLatin1String("\r\n"), QLatin1String("\n")));
            // setPlainText puts the cursor at the start, where further typing would go in the
            // wrong place.
            ui->memoMsg->moveCursor(QTextCursor::End);
        }
        ShowRemaining();
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

void TRv7BroadcastFrm::ShowRemaining()
{
    SetStatus(tr("Still can enter %1 characters")
                  .arg(MaxLength - CountedLength(MemoText(ui->memoMsg->toPlainText()))));
}

// --- Files.

QString TRv7BroadcastFrm::TextFromFile(const QByteArray &bytes)
{
    QString all = platform::ToUnicode(bytes);
    // CR LF is replaced first; a lone CR replaced before it would turn each CR LF into two breaks.
    all.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = all.split(u'\n');
    // A last line break ends the last line; it starts no further one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString text;
    // Stops at the first line that passes the limit and cuts there; the rest of the file is not
    // looked at.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1String("\r\n");
        text += lines.at(i);
        if (CountedLength(text) > MaxLength)
            return CutToLimit(text);
    }
    return text;
}

bool TRv7BroadcastFrm::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    // A file that exists but cannot be opened gets the same message. The memo keeps its text in
    // both cases.
    if (!QFileInfo::exists(fileName) || !file.open(QIODevice::ReadOnly)) {
        Warn(tr("File does not exist!"));
        return false;
    }
    QString text = TextFromFile(file.readAll());
    ui->memoMsg->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    ShowRemaining();
    return true;
}

void TRv7BroadcastFrm::btnSaveClick()
{
    const QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    // The folder may not exist yet, and the dialog is to open in it.
    QDir().mkpath(folder);
    platform::FileNameRequest request;
    request.save = true;
    request.fileName = kFileName;
    request.defaultExt = QStringLiteral("txt");
    request.filter = kFilter;
    request.initialDir = folder;
    request.overwritePrompt = true;
    request.parent = this;
    if (!platform::ShowFileNameRequest(request))
        return;
    QFile file(request.fileName);
    QByteArray bytes;
    // Each line ends in CR LF, the last one too. TextFromFile drops the empty piece after it, so
    // loading adds no line.
    for (const QString &line : ui->memoMsg->toPlainText().split(u'\n'))
        bytes += platform::FromUnicode(line) + "\r\n";
    // A short write, as on a full disk, is reported like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Warn(tr("The file %1 could not be written.").arg(request.fileName));
}

void TRv7BroadcastFrm::btnLoadClick()
{
    const QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    QDir().mkpath(folder);
    platform::FileNameRequest request;
    request.fileName = kFileName;
    request.defaultExt = QStringLiteral("txt");
    request.filter = kFilter;
    request.initialDir = folder;
    request.parent = this;
    if (platform::ShowFileNameRequest(request))
        LoadFromFile(request.fileName);
}

// --- Look.

void TRv7BroadcastFrm::SetStatus(const QString &text)
{
    ui->lblStatus->setText(text);
}

QString TRv7BroadcastFrm::StatusText() const
{
    return ui->lblStatus->text();
}

void TRv7BroadcastFrm::Warn(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

void TRv7BroadcastFrm::updateColor()
{
    InitializeColor();
    FillBackground(LabelFontColor);
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The value found here is itself the name of the section that holds the scheme's colours.
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A scheme without this colour leaves the status bar as it is, with the colour of an earlier
    // scheme if one was set.
    if (!config->GetStrValue(scheme, QStringLiteral("coStatusBarColor")).isEmpty()) {
        QPalette bar = ui->statusBar->palette();
        bar.setColor(QPalette::Window, platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coStatusBarColor"))));
        ui->statusBar->setPalette(bar);
        ui->statusBar->setAutoFillBackground(true);
    }
}
