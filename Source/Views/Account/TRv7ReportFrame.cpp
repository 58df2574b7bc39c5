/*
 * Lets the user pick a report type, dates and an account or member, turns the choice into a report
 * address and opens it in an embedded browser. Clone makes a working frame: initializeFrame
 * creates the account and member edits and lists the types the session may see, then the event
 * callbacks are registered. BtnOKClick checks the input and fills a TReportQuery, and Load adds
 * the session's values and navigates. The expand button opens a second frame and passes the input
 * across as name=value text; when that copy closes, it dispatches its input back, and the frame
 * with the same SourceHandle takes it over.
 */
#include "Source/Views/Account/TRv7ReportFrame.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/ReportAddress.h"
#include "Source/Views/Account/ReportCheckNumber.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"

#include "ui_TRv7ReportFrame.h"

#include <algorithm>

#include <QIntValidator>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>

namespace {

// One report type. The combo box shows the caption, while the type code is what the rules below
// compare and what the query carries. Which entries are listed depends on the session, so a combo
// box index must be looked up in m_types, not in this table.
struct TReportKind
{
    // Marked for translation here and translated by tr() when the list is filled; the context in
    // the macro has to stay the class name or tr() finds no translation.
    const char *caption;
    const char *entitlement;
    const char *type;
    bool exchangeOnly;
    bool aeModeOnly;
};

// The report types in list order, each listed when the session holds its
// right (and the role or mode named).
const TReportKind kReports[] = {
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Position Report"), "Position.Rpt", "1", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Trade Report"), "Trade.Rpt", "2", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Cash Report"), "Cash.Rpt", "3", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Settlement Report"), "Settlement.Rpt", "4", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Cash Inquiry Report"), "CashInfo.Rpt", "5", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Cash Ranking Report"), "CashTop.Rpt", "6", true, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Cash History Report"), "CashHistory.Rpt", "7", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Cash In/Out Report"), "CashInout.Rpt", "8", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Open Position Order Report"), "OpenPosition.Rpt", "9", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Close Position Order Report"), "ClosePosition.Rpt", "100", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Limit Order Report"), "LimitOrder.Rpt", "110", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Client Position Summary Report"), "ClientPosSum.Rpt", "201", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Client Trade Summary Report"), "ClientTradeSum.Rpt", "202", false, false},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Member Position Summary Report"), "MemberPosSum.Rpt", "203", false, true},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Member Trade Summary Report"), "MemberTradeSum.Rpt", "204", false, true},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Member History Cash Report"), "MemberHistFund.Rpt", "205", false, true},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Interbroker Report"), "Interbroker.Rpt", "400", false, true},
    {QT_TRANSLATE_NOOP("TRv7ReportFrame", "Client Report"), "Client.Rpt", "300", false, false},
};

// Without a session nothing is granted, so the type list stays empty and the frame counts as not
// visible.
bool Entitled(const QString &name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(name);
}

bool IMode()
{
    return Rv7ConnectionMode() == cmIMode;
}

bool AEMode()
{
    return Rv7ConnectionMode() == cmAEMode;
}

QString LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

// Types that are sent for an account if one is given and otherwise for a branch. A new entry in
// kReports needs a place here, in IsRuleB or in a branch of its own in BtnOKClick; without one, OK
// loads nothing for it.
bool IsRuleA(const QString &type)
{
    static const QStringList types{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                                   QStringLiteral("204"), QStringLiteral("205"), QStringLiteral("300")};
    return types.contains(type);
}

// Types that differ from rule A when neither account nor member is given: a session with
// ROLE.EXCHANGE then asks without naming a party, while others fall back to the branch of their
// own profile.
bool IsRuleB(const QString &type)
{
    static const QStringList types{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
                                   QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                   QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("400")};
    return types.contains(type);
}

// Types for which the account edit is emptied and disabled in cmAEMode, so that BtnOKClick finds
// no account and uses the member's branch.
bool IsMemberReport(const QString &type)
{
    return type == QLatin1String("203") || type == QLatin1String("204") || type == QLatin1String("205")
           || type == QLatin1String("400");
}

} // namespace

// Builds the fixed part of the form. The account and member edits do not exist until
// initializeFrame has run, and BtnOKClick uses them without a check unless the mode is cmIMode, so
// a frame must be initialised before it is used.
TRv7ReportFrame::TRv7ReportFrame(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRv7ReportFrame>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7ReportFrame"));
    Browser = new TEmbeddedWB(ui->pReport);
    ui->pReport->layout()->addWidget(Browser);
    Browser->SetSilent(true);
    ui->eRanking->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->eRanking));
    // Held as a replaceable function so that the random id can be swapped for a known one, which
    // makes the resulting address repeatable.
    UserIdSource = [] { return ReportUserID(*QRandomGenerator::system()); };
    connect(ui->BtnOK, &QPushButton::clicked, this, &TRv7ReportFrame::BtnOKClick);
    connect(ui->btnReset, &QPushButton::clicked, this, &TRv7ReportFrame::btnResetClick);
    connect(ui->cmbReportType, &QComboBox::currentIndexChanged, this, &TRv7ReportFrame::cmbReportTypeChange);
    connect(ui->dtBegin, &QDateEdit::editingFinished, this, &TRv7ReportFrame::dtBeginCloseUp);
    connect(ui->dtEnd, &QDateEdit::editingFinished, this, &TRv7ReportFrame::dtEndCloseUp);
}

// The callbacks capture the frame's plain pointer, so they have to go before the frame does. A
// frame that did not come from Clone has registered none and skips this.
TRv7ReportFrame::~TRv7ReportFrame()
{
    if (m_registered) {
        TRv7EventMgr *events = TRv7EventMgr::GetInstance();
        events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
        events->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
        events->RemoveChannelizedCallback(QStringLiteral("CID_CLOSEEXPANDFORM"), this);
    }
}

bool TRv7ReportFrame::GetIsVisible() const
{
    return Entitled(GetRequireEntitlement());
}

// Returns a fresh frame rather than a copy of this one's input. It is initialised before the
// callbacks are registered, so an event that arrives afterwards finds the edits in place.
TFrameRv7Base *TRv7ReportFrame::Clone()
{
    auto *frame = new TRv7ReportFrame;
    frame->initializeFrame();
    frame->m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [frame](void *, void *) { frame->updateColor(); }, frame, frame);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_USERCONFIGUPDATE"), [frame](void *, void *) { frame->updateFont(); }, frame, frame);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_CLOSEEXPANDFORM"),
        [frame](void *data, void *) {
            // The cast is unchecked: whoever dispatches this event has to pass a QStringList or
            // null, and null is ignored.
            if (data)
                frame->CloseExpandForm(*static_cast<const QStringList *>(data));
        },
        frame, frame);
    frame->updateColor();
    frame->updateFont();
    return frame;
}

// Meant to run once per frame, since a second run would create another pair of edits on top of the
// first.
void TRv7ReportFrame::initializeFrame()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    ReportURL = config->ReportURL;
    // Starts as this frame's own handle. In an expanded copy SetupParam replaces it with the
    // handle of the frame it came from, which is how the two find each other later.
    SourceHandle = GetHandleText();

    MemberEdit = new TAccountEdit(ui->pInput);
    MemberEdit->IsUserList = true;
    MemberEdit->setGeometry(71, ui->lMember->y() - 1, 150, ui->lMember->height());
    MemberEdit->OnExit.Set(this, [this](QObject *) { MemberExit(); });
    AccountEdit = new TAccountEdit(ui->pInput);
    AccountEdit->setGeometry(71, ui->lAccount->y() - 1, 150, ui->lAccount->height());
    setTabOrder(MemberEdit, AccountEdit);

    m_types.clear();
    ui->cmbReportType->clear();
    const bool aeMode = AEMode();
    for (const TReportKind &kind : kReports) {
        if (kind.aeModeOnly && !aeMode)
            continue;
        if (kind.exchangeOnly && !Entitled(QStringLiteral("ROLE.EXCHANGE")))
            continue;
        if (!Entitled(QString::fromLatin1(kind.entitlement)))
            continue;
        // m_types and the combo box grow in step, so one index serves both. With rights to just
        // Trade.Rpt and Client.Rpt, m_types is "2", "300" and index 1 means "300". The code is
        // added before the item because adding the first item can select it and run
        // cmbReportTypeChange at once.
        m_types << QString::fromLatin1(kind.type);
        ui->cmbReportType->addItem(tr(kind.caption));
    }

    // In cmIMode reports are requested for the login id, so the party inputs disappear and the
    // buttons move up beside the end date. right() is the last pixel inside the widget, so + 1
    // gives its true edge and 10 the gap: a date edit at x 200 with width 100 puts the OK button
    // at 310.
    if (IMode()) {
        MemberEdit->hide();
        AccountEdit->hide();
        ui->lMember->hide();
        ui->lAccount->hide();
        ui->cmbMode->hide();
        const int top = ui->cmbReportType->y();
        ui->BtnOK->move(ui->dtEnd->geometry().right() + 1 + 10, top);
        ui->btnReset->move(ui->BtnOK->geometry().right() + 1 + 10, top);
        ui->pInput->setFixedHeight(30);
    }

    // A missing or non-numeric setting gives 30 days. A plain 0 is a valid number and is kept,
    // which then allows no more than a single day.
    bool ok = false;
    const int range = config->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("ReportDateRange")).trimmed().toInt(&ok);
    MaxDateRange = ok ? range : 30;

    btnResetClick();
    cmbReportTypeChange();
}

// Empty when nothing is chosen, which callers treat as "no report type" and not as an error.
QString TRv7ReportFrame::ChosenType() const
{
    const int index = ui->cmbReportType->currentIndex();
    return index >= 0 && index < m_types.size() ? m_types.at(index) : QString();
}

// Returns false and leaves the choice alone when the type is not listed for this session. A
// changed index runs cmbReportTypeChange through the combo box's signal.
bool TRv7ReportFrame::ChooseType(const QString &reportType)
{
    const int index = m_types.indexOf(reportType);
    if (index < 0)
        return false;
    ui->cmbReportType->setCurrentIndex(index);
    return true;
}

// Types that take one day. The list has to agree with the places in BtnOKClick that copy FromDate
// into ToDate, because the end date edit is hidden for these types.
bool TRv7ReportFrame::IsSingleDate(const QString &type) const
{
    static const QStringList types{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("9"), QStringLiteral("201"), QStringLiteral("203")};
    return types.contains(type);
}

// Shows the inputs the chosen type needs. The hidden state set here also decides which dates
// ExpandParameters writes and ApplyInput accepts.
void TRv7ReportFrame::cmbReportTypeChange()
{
    const QString type = ChosenType();
    const bool ranking = type == QLatin1String("6");
    ui->lRanking->setVisible(ranking);
    ui->eRanking->setVisible(ranking);
    // The ranking number takes the place of the dates, so its label moves to where the "from"
    // label stood.
    if (ranking) {
        ui->lRanking->move(ui->lFrom->x(), ui->lRanking->y());
        ui->eRanking->move(ui->lRanking->geometry().right() + 1 + 10, ui->eRanking->y());
        ui->lFrom->hide();
        ui->dtBegin->hide();
        ui->lTo->hide();
        ui->dtEnd->hide();
        return;
    }
    // With nothing chosen the type is empty and counts as a range, so both dates show.
    const bool single = IsSingleDate(type);
    ui->lFrom->show();
    ui->dtBegin->show();
    ui->lTo->setVisible(!single);
    ui->dtEnd->setVisible(!single);
    if (AEMode() && AccountEdit) {
        AccountEdit->setEnabled(true);
        if (IsMemberReport(type)) {
            AccountEdit->setEnabled(false);
            AccountEdit->clear();
        }
    }
}

// Warns but leaves the dates as they are; BtnOKClick tests them again and refuses to load. With no
// type chosen yet the order is checked as for a range.
void TRv7ReportFrame::dtBeginCloseUp()
{
    const QString type = ChosenType();
    if (ui->dtBegin->date() > ui->dtEnd->date() && (type.isEmpty() || !IsSingleDate(type)))
        Warn(tr("End time must be greater than start time!"));
}

void TRv7ReportFrame::dtEndCloseUp()
{
    dtBeginCloseUp();
}

void TRv7ReportFrame::MemberExit()
{
    if (AccountEdit)
        AccountEdit->ViewingUser = MemberEdit->text().trimmed();
}

void TRv7ReportFrame::Warn(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

// The limit itself is still allowed: with 30 days, 1 January to 31 January passes and 1 January to
// 1 February does not.
bool TRv7ReportFrame::IsRangeOver() const
{
    return ui->dtBegin->date().daysTo(ui->dtEnd->date()) > MaxDateRange;
}

// Finds the branch to ask for: the named member's user id, or the logged-in user's when the name
// is empty. On false, for an unknown member or no installed profile, branch is untouched and no
// message is shown, so the caller just stops.
bool TRv7ReportFrame::BranchFor(const QString &member, QString &branch) const
{
    if (!member.isEmpty()) {
        TUserProfileList *profiles = TUserProfileList::GetInstance();
        if (!profiles->GetIsExistUserProfile(member))
            return false;
        branch = profiles->GetUserProfile(member)->UserId;
        return true;
    }
    if (!TUserProfile::IsInstalled())
        return false;
    branch = TUserProfile::GetInstance()->UserId;
    return true;
}

// Checks the input, then fills the query by the group the type belongs to. The groups differ in
// who the report is for, in whether the date range is limited and in what an empty account means.
void TRv7ReportFrame::BtnOKClick()
{
    using Party = TReportQuery::Party;
    const QString type = ChosenType();
    if (type.isEmpty()) {
        Warn(tr("Please select report type"));
        return;
    }
    if (ui->dtBegin->date() > ui->dtEnd->date() && !IsSingleDate(type)) {
        Warn(tr("End time must be greater than start time!"));
        return;
    }
    // Without a configured report address OK does nothing and gives no message.
    if (ReportURL.isEmpty())
        return;

    const bool iMode = IMode();
    TReportQuery query;
    query.ReportType = type;
    query.FromDate = ui->dtBegin->date();
    query.ToDate = ui->dtEnd->date();
    QString account;
    QString member;

    // Sets the branch and the party kind together, so the kind never says Branch without a branch
    // having been found.
    const auto branchRule = [&](const QString &who) {
        if (!BranchFor(who, query.Branch))
            return false;
        query.PartyKind = Party::Branch;
        return true;
    };

    if (type == QLatin1String("1") || type == QLatin1String("4")) {
        if (iMode) {
            account = LoginId();
        } else {
            account = AccountEdit->text().trimmed();
            member = MemberEdit->text().trimmed();
        }
        query.ToDate = query.FromDate;
        // An account takes precedence over a member. If the account model is absent or does not
        // know the account, the request still goes out, without a display name.
        if (!account.isEmpty()) {
            query.PartyKind = Party::MemberWithName;
            query.MemberCode = account;
            TAccountModel *accounts = TAccountModel::GetInstance();
            if (const TAccount *info = accounts ? accounts->GetAccountInfo(account) : nullptr)
                query.MemberName = info->GetFieldValue(afDisplayAcctName);
        } else if (!branchRule(member)) {
            return;
        }
    } else if (type == QLatin1String("6")) {
        query.PartyKind = Party::Ranking;
        query.TopNo = ui->eRanking->text();
    } else if (IsRuleA(type)) {
        if (type == QLatin1String("201") || type == QLatin1String("203"))
            query.ToDate = query.FromDate;
        account = AccountEdit->text().trimmed();
        member = MemberEdit->text().trimmed();
        // These three types cannot do without an account. In cmIMode it is the login id, as the
        // edits are hidden; otherwise an empty edit stops here. The other rule A types may go on
        // to the branch.
        if (type == QLatin1String("201") || type == QLatin1String("202") || type == QLatin1String("300")) {
            if (iMode) {
                account = LoginId();
            } else if (account.isEmpty()) {
                Warn(tr("Account cannot be null!"));
                return;
            }
        }
        // Dropping the account sends this type down the branch path whatever the edit holds.
        if (type == QLatin1String("205"))
            account.clear();
        if (IsRangeOver()) {
            Warn(tr("Date range can not more than %1 days").arg(MaxDateRange));
            return;
        }
        if (!account.isEmpty()) {
            query.PartyKind = Party::Member;
            query.MemberCode = account;
        } else if (!branchRule(member)) {
            return;
        }
    } else if (IsRuleB(type)) {
        if (type == QLatin1String("3") || type == QLatin1String("5") || type == QLatin1String("9"))
            query.ToDate = query.FromDate;
        if (IsRangeOver()) {
            Warn(tr("Date range can not more than %1 days").arg(MaxDateRange));
            return;
        }
        if (iMode) {
            query.PartyKind = Party::Member;
            query.MemberCode = LoginId();
        } else {
            account = AccountEdit->text().trimmed();
            member = MemberEdit->text().trimmed();
            // Tried from narrow to wide: the account, then the member's branch, then no party at
            // all for ROLE.EXCHANGE, and last the user's own branch.
            if (!account.isEmpty()) {
                query.PartyKind = Party::Member;
                query.MemberCode = account;
            } else if (!member.isEmpty()) {
                if (!branchRule(member))
                    return;
            } else if (Entitled(QStringLiteral("ROLE.EXCHANGE"))) {
                query.PartyKind = Party::None;
            } else if (!branchRule(QString())) {
                return;
            }
        }
    } else {
        return;
    }
    Load(query, account);
}

// Completes a copy of the query with what depends on the session and settings, then opens the
// address. The id has to be drawn before the check number, which is computed from it, and both
// must travel in the same query.
void TRv7ReportFrame::Load(const TReportQuery &base, const QString &account)
{
    TReportQuery query = base;
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    query.Culture = ReportCulture(config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language")));
    query.UserID = UserIdSource();
    // The ranking report is asked for without visible dates, so its check number uses a fixed text
    // where the others use the text of the start day.
    const QString dayText = query.PartyKind == TReportQuery::Party::Ranking ? QString::fromLatin1(ReportRankingCheckText)
                                                                            : ReportCheckDayText(query.FromDate);
    query.Password = ReportCheckNumber(query.UserID, dayText);
    const bool iMode = IMode();
    query.MemberType = ReportMemberType(iMode,
                                        Entitled(QStringLiteral("ROLE.SENIORMEM")) || Entitled(QStringLiteral("ROLE.EXCHANGE")),
                                        Entitled(QStringLiteral("ROLE.AGENT")));
    query.Mode = ReportMode(iMode, account, ui->cmbMode->currentIndex());
    m_lastAddress = ReportAddress(ReportURL, query);
    Browser->Navigate(m_lastAddress);
}

// Returns the form to today's date with no type chosen and a blank page. The edits are tested for
// null because they are created later than the rest of the form.
void TRv7ReportFrame::btnResetClick()
{
    if (MemberEdit)
        MemberEdit->clear();
    if (AccountEdit)
        AccountEdit->clear();
    ui->cmbReportType->setCurrentIndex(-1);
    ui->dtBegin->setDate(QDate::currentDate());
    ui->dtEnd->setDate(QDate::currentDate());
    // Called directly because the combo box sends no signal when its index was -1 already.
    cmbReportTypeChange();
    Browser->Navigate(QStringLiteral("about:blank"));
}

namespace {

const int kExpandButtonKind = 15;
// The expand button's states, as the button factory draws them: 1 shows
// "Maximize", 0 "Restore Down".
const int kExpandStatusMaximize = 1;
const int kExpandStatusRestore = 0;

// Failure returns 0 with ok false. Callers have to look at ok, since 0 is also a real value here:
// the first report type, or the base date.
int WholeNumber(const QString &text, bool *ok)
{
    return text.trimmed().toInt(ok);
}

} // namespace

// Offers the expand button, in docking mode only. It is created on first request and reused; if
// the factory returns none, the next call tries again. The list holds plain pointers that are
// valid only as long as m_expandButton keeps the button.
QList<TTolvButton *> TRv7ReportFrame::GetTolvButton()
{
    QList<TTolvButton *> buttons;
    if (!TRv7Desktop::GetInstance()->DockingMode())
        return buttons;
    if (!m_expandButton) {
        m_expandButton = TTolvBtnFactory::GetInstanse()->GetButton(kExpandButtonKind);
        if (!m_expandButton)
            return buttons;
        // SetupParam may have marked this frame as a copy before the button existed, so the state
        // is taken from the flag here; SetupParam updates a button that is already there.
        m_expandButton->Status = IsExpandedCopy ? kExpandStatusRestore : kExpandStatusMaximize;
        m_expandButton->OnClick = [this](TTolvButton &button) { HandleTolvBtnClick(button); };
    }
    buttons << m_expandButton.get();
    return buttons;
}

void TRv7ReportFrame::HandleTolvBtnClick(TTolvButton &button)
{
    if (&button == m_expandButton.get())
        HandleExpandFormBtn();
}

// Writes the input as name=value entries that ApplyInput reads back. Empty fields are left out.
// The report type goes as its list index, so both frames must list the same types in the same
// order.
QStringList TRv7ReportFrame::ExpandParameters() const
{
    QStringList values;
    const int index = ui->cmbReportType->currentIndex();
    if (index >= 0 && index < m_types.size())
        values << QStringLiteral("ReportType=%1").arg(index);
    if (MemberEdit && !MemberEdit->text().isEmpty())
        values << QStringLiteral("Member=") + MemberEdit->text();
    if (AccountEdit && !AccountEdit->text().isEmpty())
        values << QStringLiteral("Account=") + AccountEdit->text();
    // Dates travel as whole days since this base: 1 January 1900 is written as 2. ApplyInput must
    // use the same base.
    const QDate base(1899, 12, 30);
    // isHidden() tells whether the edit itself was hidden; isVisible() would also be false while
    // the surrounding window is not shown, and the date would be lost.
    if (!ui->dtBegin->isHidden())
        values << QStringLiteral("BeginDate=%1").arg(base.daysTo(ui->dtBegin->date()));
    if (!ui->dtEnd->isHidden())
        values << QStringLiteral("EndDate=%1").arg(base.daysTo(ui->dtEnd->date()));
    if (ChosenType() == QLatin1String("6") && !ui->eRanking->text().isEmpty())
        values << QStringLiteral("Banking=") + ui->eRanking->text();
    values << QStringLiteral("SourceHandle=") + SourceHandle;
    return values;
}

// Works both ways: in the original it opens an expanded copy, in the copy it sends the input back
// and closes.
void TRv7ReportFrame::HandleExpandFormBtn()
{
    if (IsExpandedCopy) {
        QStringList values = ExpandParameters();
        // The list is a local of this call, so a handler may use it during the dispatch but must
        // not keep the pointer.
        TRv7EventMgr::GetInstance()->DispatchCloseExpandForm(&values);
        Close();
        return;
    }
    QStringList values = platform::FromCommaText(QString::fromUtf8(GetLayoutData()));
    // Added to the saved layout entries. IsFormExpanding=1 makes SetupParam treat the new frame as
    // the copy, and the SourceHandle written by ExpandParameters ties it to this one.
    values << QStringLiteral("IsFormExpanding=1") << QStringLiteral("EnableCloseBtn=0") << ExpandParameters();
    TRv7MainControl::GetInstance()->ExecuteFunction(this, GetFrameName(), platform::ToCommaText(values));
}

// Returns true if a type, member, account or ranking number was taken. Dates are applied but do
// not count, so a list holding just dates and a handle fills the form without starting a report.
bool TRv7ReportFrame::ApplyInput(const QStringList &values)
{
    bool changed = false;
    bool ok = false;
    const int index = WholeNumber(platform::ValueOfName(values, u"ReportType"), &ok);
    if (ok && index >= 0 && index < m_types.size()) {
        // The type goes first because it decides which inputs are shown: the ranking number and
        // the dates further down are accepted or skipped by it. The direct call covers an index
        // that did not change and so sent no signal.
        ui->cmbReportType->setCurrentIndex(index);
        cmbReportTypeChange();
        changed = true;
    }
    const QString member = platform::ValueOfName(values, u"Member");
    if (!member.isEmpty() && MemberEdit) {
        MemberEdit->setText(member);
        changed = true;
    }
    const QString account = platform::ValueOfName(values, u"Account");
    if (!account.isEmpty() && AccountEdit) {
        AccountEdit->setText(account);
        changed = true;
    }
    const QString ranking = platform::ValueOfName(values, u"Banking");
    if (ChosenType() == QLatin1String("6") && !ranking.isEmpty()) {
        ui->eRanking->setText(ranking);
        changed = true;
    }
    const QDate base(1899, 12, 30);
    const int begin = WholeNumber(platform::ValueOfName(values, u"BeginDate"), &ok);
    if (ok && !ui->dtBegin->isHidden())
        ui->dtBegin->setDate(base.addDays(begin));
    const int end = WholeNumber(platform::ValueOfName(values, u"EndDate"), &ok);
    if (ok && !ui->dtEnd->isHidden())
        ui->dtEnd->setDate(base.addDays(end));
    return changed;
}

// Takes the start parameters, of which the first is read as comma text, and runs the report at
// once if they filled in any input that counts.
void TRv7ReportFrame::SetupParam(const QStringList &params)
{
    const QStringList values = params.isEmpty() ? QStringList() : platform::FromCommaText(params.first());
    const bool hasEnable = std::any_of(values.begin(), values.end(), [](const QString &v) {
        return v.section(QLatin1Char('='), 0, 0).compare(QLatin1String("EnableCloseBtn"), Qt::CaseInsensitive) == 0;
    });
    // A missing entry leaves the close button's setting alone, whereas a present one that is not 1
    // turns it off; that is why the name is searched for separately.
    if (hasEnable) {
        bool ok = false;
        const int enable = WholeNumber(platform::ValueOfName(values, u"EnableCloseBtn"), &ok);
        SetEnableCloseBtn(ok && enable == 1);
    }
    bool ok = false;
    // The left side runs first and fills ok, so the order of the two conditions matters.
    if (WholeNumber(platform::ValueOfName(values, u"IsFormExpanding"), &ok) == 1 && ok) {
        if (m_expandButton)
            m_expandButton->Status = kExpandStatusRestore;
        IsExpandedCopy = true;
        // A frame without a parent is its own window and is left as it is. Changing a window flag
        // hides the window in Qt, so showMaximized() has to come after it.
        if (QWidget *host = window(); host && host != this) {
            host->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            host->showMaximized();
        }
    }
    const QString source = platform::ValueOfName(values, u"SourceHandle");
    if (!source.isEmpty())
        SourceHandle = source;
    if (ApplyInput(values))
        BtnOKClick();
}

// Reaches every frame registered for the event, so a frame acts only if it is not a copy itself
// and its handle matches the one sent.
void TRv7ReportFrame::CloseExpandForm(const QStringList &values)
{
    if (IsExpandedCopy)
        return;
    const QString source = platform::ValueOfName(values, u"SourceHandle");
    if (source.isEmpty() || source != SourceHandle)
        return;
    // Fields that were empty in the copy are missing from the list, so without the reset this
    // frame would keep its old values for them.
    btnResetClick();
    if (ApplyInput(values))
        BtnOKClick();
}

// Applies the colour scheme, whose name is also the settings section its colours are stored in.
// InitializeColor comes first so that the colour members used below are up to date.
void TRv7ReportFrame::updateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A scheme made without these colours leaves the platform's.
    const auto has = [&](const char *key) {
        return !scheme.isEmpty() && !config->GetStrValue(scheme, QString::fromLatin1(key)).isEmpty();
    };
    if (has("BackColor")) {
        for (QWidget *panel : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->pInput), static_cast<QWidget *>(ui->pReport)}) {
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, platform::ToQColor(BackColor, palette));
            panel->setPalette(palette);
            // Qt does not fill a child widget's background from its palette by default, so the
            // colour would not show without this.
            panel->setAutoFillBackground(true);
        }
    }
    if (has("LabelFontColor")) {
        for (QLabel *label : {ui->lReportType, ui->lFrom, ui->lTo, ui->lRanking, ui->lMember, ui->lAccount}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor, palette));
            label->setPalette(palette);
        }
    }
    // The button's background entry decides for both colours: a scheme with a font colour but no
    // background leaves the buttons unchanged.
    if (has("ButtonBackColor")) {
        for (QPushButton *button : {ui->BtnOK, ui->btnReset}) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, platform::ToQColor(ButtonBackColor, palette));
            palette.setColor(QPalette::ButtonText, platform::ToQColor(ButtonFontColor, palette));
            button->setPalette(palette);
        }
    }
}
