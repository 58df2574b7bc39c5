/*
 * Runs a three-tab form that turns box entries into checked command lines for cash moves and
 * balance queries, and into password change requests. Clone makes a usable view: the constructor
 * wires the buttons, InitialFrame adds the account boxes, action codes, bank list and balance
 * item, and only then are the callbacks registered that the destructor removes. The click handlers
 * validate, find the bank in m_listed by box index and hand the result to the order control or the
 * session model. Answers arrive later in BankBalanceUpdate and processChangePwdMessage, which
 * accept just those carrying RequestId.
 */
#include "Source/Views/Account/TRv7BankInfoFrame.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderCommandBuilder.h"
#include "Source/Views/Account/BankOwnAccount.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/User/PasswordCharStyle.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/ProcessId.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include "ui_TRv7BankInfoFrame.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The action codes are compared in place of the box captions, which are translated and so cannot
// identify an action.
const QString kCashIn = QStringLiteral("CashIn");
const QString kCashOut = QStringLiteral("CashOut");
const QString kAdjustAdd = QStringLiteral("AdjustAdd");
const QString kAdjustDec = QStringLiteral("AdjustDec");
const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kUserConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
const QString kBankListEnd = QStringLiteral("CID_QUERYBANKLISTEND");

// The largest amount accepted; the limit itself passes and 10,000,000,000,000 is refused. A double
// holds whole numbers of this size exactly. The warning in BtnOKClick spells the figure out, so
// the two change together.
constexpr double kMaxCashAmount = 9999999999999.0;

bool Is(const QString &code, const QString &name)
{
    return code.compare(name, Qt::CaseInsensitive) == 0;
}

// Amounts are read and written with "." and ",", whatever the user's
// number settings say: the box strips "," before it reads.
const platform::FormatSettings &AmountSettings()
{
    static const platform::FormatSettings settings;
    return settings;
}

// The amount text without ",", when it is plain digits with at most one
// point; the line carries it as it stands.
bool AmountText(const QString &typed, QString &text, double &value)
{
    // "1,234.50" gives the text "1234.50" and the value 1234.5. Both tests are needed: "1e5"
    // converts to a number but fails the pattern, while "." and an empty text fit the pattern but
    // do not convert.
    text = typed;
    text.remove(QLatin1Char(','));
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && plain.match(text).hasMatch();
}

// A bank without a channel goes out under "BANK"; BtnOKClick applies the same fallback to cash
// orders.
QString Route(const TBankInfo &bank)
{
    return bank.BankChannel.isEmpty() ? QStringLiteral("BANK") : bank.BankChannel;
}

// The built line, or nothing when a value of it cannot stand on a line (a
// bank's value from the server holding "|"): the user's own texts were
// checked before, so the log names the fault and never the values.
std::optional<QString> BuiltLine(const std::function<TOrderLine()> &build)
{
    // The line must be built inside the try, which is why callers pass a function and not a
    // finished line. Only ECommandText is turned into an empty result; other exceptions travel on
    // to the caller.
    try {
        return build().text;
    } catch (const ECommandText &e) {
        tolvLogMsg(QStringLiteral("Bank desk line not sent: ") + QString::fromUtf8(e.what()), tolvLogError);
        return std::nullopt;
    }
}

} // namespace

// After construction the account boxes are still null and the grid cells unset, though the buttons
// are already connected. InitialFrame has to run before a handler is reached.
TRv7BankInfoFrame::TRv7BankInfoFrame(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRv7BankInfoFrame>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7BankInfoFrame"));
    // The casts give the list one element type, which the loop over a braced list needs.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->ePwd), static_cast<QLineEdit *>(ui->eQueryPwd),
                            static_cast<QLineEdit *>(ui->eOldPwd), static_cast<QLineEdit *>(ui->eNewPwd),
                            static_cast<QLineEdit *>(ui->eNewPwd2)})
        SetPasswordChar(edit, QLatin1Char('*'));
    // Sends the amount box's key presses through eventFilter before the box itself sees them.
    ui->eAmount->installEventFilter(this);
    connect(ui->BtnOK, &QPushButton::clicked, this, &TRv7BankInfoFrame::BtnOKClick);
    connect(ui->btnReset, &QPushButton::clicked, this, &TRv7BankInfoFrame::btnResetClick);
    connect(ui->BtnQueryBank, &QPushButton::clicked, this, &TRv7BankInfoFrame::BtnQueryBankClick);
    connect(ui->BtnQueryReset, &QPushButton::clicked, this, &TRv7BankInfoFrame::BtnQueryResetClick);
    connect(ui->BtnChangePwd, &QPushButton::clicked, this, &TRv7BankInfoFrame::BtnChangePwdClick);
    connect(ui->btnPwdReset, &QPushButton::clicked, this, &TRv7BankInfoFrame::btnPwdResetClick);
    connect(ui->eAmount, &QLineEdit::editingFinished, this, &TRv7BankInfoFrame::eAmountExit);
}

// Takes back what Clone registered. The callbacks hold a bare pointer to this view, so one left
// behind would be called on a destroyed object.
TRv7BankInfoFrame::~TRv7BankInfoFrame()
{
    if (!m_registered)
        return;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(kColorUpdate, this);
    events->RemoveChannelizedCallback(kUserConfigUpdate, this);
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        accounts->RemoveChannelizedCallback(kBankListEnd, this);
    if (TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
        session->Notifier().Remove(kSessionChangeCashPasswordChannel, this);
    // The item belongs to the trading-server client: it is touched only
    // while that client is still the installed one and still holds it.
    if (m_balanceItem && m_its && orderITS::GetInstance() == m_its && m_its->Items.GetItem(m_balanceKey) == m_balanceItem)
        m_balanceItem->DeleteOnData(this, &TRv7BankInfoFrame::BankBalanceUpdate);
}

bool TRv7BankInfoFrame::GetIsVisible() const
{
    // An adjustment involves no bank, so this entitlement is enough whatever channel the own
    // account's banks use.
    if (bankdesk::Entitled(QStringLiteral("OEAdjustCash")))
        return true;
    return bankdesk::Entitled(GetRequireEntitlement()) && !bankdesk::OwnAccountHasBankChannel(QStringLiteral("ABC"));
}

// The new view has no parent, so whoever calls this has to give it one or delete it.
TFrameRv7Base *TRv7BankInfoFrame::Clone()
{
    auto *view = new TRv7BankInfoFrame(nullptr);
    view->ui->PageControl1->setCurrentIndex(0);
    // Set-up comes before the registrations, so that no callback meets a missing account box or
    // grid cell.
    view->InitialFrame();
    view->updateColor();
    view->updateFont();
    // Tells the destructor that there are registrations to remove. A callback added below needs
    // its removal there too.
    view->m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(kColorUpdate, [view](void *, void *) { view->updateColor(); }, view, view);
    events->RegisterChannelizedCallback(kUserConfigUpdate, [view](void *, void *) { view->updateFont(); }, view, view);
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        accounts->RegisterChannelizedCallback(kBankListEnd, [view](void *data, void *) { view->UpdatebankList(data); },
                                              view, view);
    if (TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
        session->Notifier().Listen(
            kSessionChangeCashPasswordChannel, view,
            [view](const TResponceObject *reply) { view->processChangePwdMessage(reply); }, view);
    return view;
}

// Meant for a single run: a second one would create another set of account boxes, connect the
// action box again and add a second data handler to the balance item.
void TRv7BankInfoFrame::InitialFrame()
{
    const QString fallback = bankdesk::DefaultAccount();
    AccountEdit = new TAccountEdit(ui->tbcashinout);
    AccountEdit->setGeometry(57, 11, 145, 21);
    AccountEdit->OnExit.Set(this, [this](QObject *) { AccountExit(); });
    QueryAccountEdit = new TAccountEdit(ui->tabBankbal);
    QueryAccountEdit->setGeometry(66, 4, 145, 21);
    PwdAccountEdit = new TAccountEdit(ui->tabchangepwd);
    PwdAccountEdit->setGeometry(93, 8, 121, 21);
    // The boxes start fixed on the default account; the cash tab's box is opened for typing
    // further down, or later by AdjustmentState.
    for (TAccountEdit *edit : {AccountEdit, QueryAccountEdit, PwdAccountEdit}) {
        edit->setEnabled(false);
        edit->setText(fallback);
    }
    // The account boxes are created after setupUi and would otherwise come last in the focus
    // chain. Each tab gets its own chain, beginning with its account box.
    setTabOrder(AccountEdit, ui->cmbAction);
    setTabOrder(ui->cmbAction, ui->cmbBank);
    setTabOrder(ui->cmbBank, ui->eAmount);
    setTabOrder(ui->eAmount, ui->ePwd);
    setTabOrder(ui->ePwd, ui->BtnOK);
    setTabOrder(ui->BtnOK, ui->btnReset);
    setTabOrder(QueryAccountEdit, ui->cmbQueryBank);
    setTabOrder(ui->cmbQueryBank, ui->eQueryPwd);
    setTabOrder(ui->eQueryPwd, ui->BtnQueryBank);
    setTabOrder(ui->BtnQueryBank, ui->BtnQueryReset);
    setTabOrder(ui->BtnQueryReset, ui->GridBankInfo);
    setTabOrder(PwdAccountEdit, ui->eOldPwd);
    setTabOrder(ui->eOldPwd, ui->eNewPwd);
    setTabOrder(ui->eNewPwd, ui->eNewPwd2);
    setTabOrder(ui->eNewPwd2, ui->BtnChangePwd);
    setTabOrder(ui->BtnChangePwd, ui->btnPwdReset);

    // Each entry adds its caption and its code together, because ChosenActionCode uses the box
    // index to look up the code. With both entitlements index 2 is "AdjustAdd"; with
    // "OEAdjustCash" alone the same code is at index 0.
    ui->cmbAction->clear();
    ActionCodes.clear();
    if (bankdesk::Entitled(QStringLiteral("OEBank"))) {
        ui->cmbAction->addItem(tr("Cash In"));
        ActionCodes << kCashIn;
        ui->cmbAction->addItem(tr("Cash Out"));
        ActionCodes << kCashOut;
    } else {
        // Without "OEBank" the balance and password tabs are hidden, and the account is typed by
        // the user since no bank action ties it to the default one.
        for (QWidget *tab : {ui->tabBankbal, ui->tabchangepwd})
            ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(tab), false);
        AccountEdit->setEnabled(true);
        AccountEdit->clear();
        AccountEdit->IsShowAllAccount = true;
    }
    if (bankdesk::Entitled(QStringLiteral("OEAdjustCash"))) {
        ui->cmbAction->addItem(tr("Cash Adjustment(+)"));
        ActionCodes << kAdjustAdd;
        ui->cmbAction->addItem(tr("Cash Adjustment(-)"));
        ActionCodes << kAdjustDec;
        // Connected only when adjustments are offered, as the cash boxes need no switching between
        // bank actions alone. The entries are already in the box, so adding them does not trigger
        // the handler.
        connect(ui->cmbAction, &QComboBox::currentIndexChanged, this, &TRv7BankInfoFrame::cmbActionChange);
    }
    // Adding the first entry to an empty combo box selects it. Clearing the choice makes the user
    // pick an action; the handler, if connected, gets an empty code and does nothing.
    ui->cmbAction->setCurrentIndex(-1);

    // When the account's details are not loaded yet, this value remains, and UpdatebankList
    // compares arriving accounts with it.
    m_ownAccount = bankdesk::OwnAccount();
    if (TAccount *own = bankdesk::OwnAccountInfo()) {
        m_ownAccount = own->AcctId;
        m_bankListKnown = true;
        FillBankList(own->GetBankList());
        if (orderITS *its = orderITS::GetInstance()) {
            m_its = its;
            // For an own account "A100" the key is "BANKINFO_A100". The key, the item and the
            // client are all kept, because the destructor compares them before it touches the
            // item.
            m_balanceKey = QStringLiteral("BANKINFO_") + own->AcctId;
            m_balanceItem = its->SubscribeItemByITS(m_balanceKey);
            if (m_balanceItem)
                m_balanceItem->AddOnData(this, &TRv7BankInfoFrame::BankBalanceUpdate);
        }
    }

    // Two views of one user never share an identity: the process and the
    // view each add theirs.
    RequestId = bankdesk::UserId() + QLatin1Char('_') + QString::number(platform::ProcessId()) + QLatin1Char('_') +
                GetHandleText();

    QTableWidget *grid = ui->GridBankInfo;
    grid->setItem(0, 0, new QTableWidgetItem(tr("Bank Account")));
    grid->setItem(1, 0, new QTableWidgetItem(tr("Bank Balance")));
    // The value cells are created empty here because QTableWidget returns null for a cell never
    // set, and BankBalanceUpdate and BtnQueryResetClick write to them without checking.
    grid->setItem(0, 1, new QTableWidgetItem);
    grid->setItem(1, 1, new QTableWidgetItem);
    // The captions' column is 80 wide, or as wide as its longer caption in
    // the grid's font; the grid takes both columns whole.
    const QFontMetrics metrics(grid->font());
    // The 12 is added to the text width before comparing: a caption 60 wide needs 72, so 80 is
    // used, while one 90 wide gives 102.
    const int captions = std::max({80, metrics.horizontalAdvance(grid->item(0, 0)->text()) + 12,
                                   metrics.horizontalAdvance(grid->item(1, 0)->text()) + 12});
    grid->setColumnWidth(0, captions);
    grid->setColumnWidth(1, 120);
    // With captions 80 wide and a frame of 1 the grid becomes 80 + 120 + 2 = 202 wide.
    grid->resize(captions + 120 + 2 * grid->frameWidth(), grid->height());
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->item(1, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Rebuilds both boxes and m_listed together, which drops the bank chosen on either tab. An empty
// list leaves both boxes empty.
void TRv7BankInfoFrame::FillBankList(const TOwnedElHashList<TBankInfo> &banks)
{
    // Undoes the italics that AdjustmentState puts on these two boxes.
    for (QWidget *box : {static_cast<QWidget *>(ui->cmbBank), static_cast<QWidget *>(ui->ePwd)}) {
        QFont font = box->font();
        font.setItalic(false);
        box->setFont(font);
    }
    ui->cmbBank->clear();
    ui->cmbQueryBank->clear();
    m_listed.clear();
    for (int i = 0; i < banks.Count(); ++i) {
        const TBankInfo *bank = banks.GetByIndex(i);
        // Skipped before anything is added, so the box index and the m_listed index still agree:
        // for the IDs "", "B1", "B2", bank "B1" is at 0 in both boxes and in m_listed.
        if (bank->BankID.isEmpty())
            continue;
        // A copy, so the handlers do not depend on the account's own list staying unchanged after
        // this call.
        m_listed << *bank;
        ui->cmbBank->addItem(bank->BankName);
        ui->cmbQueryBank->addItem(bank->BankName);
    }
    // The first bank added became the current one by itself. Without this reset an order could go
    // to a bank the user never chose.
    ui->cmbBank->setCurrentIndex(-1);
    ui->cmbQueryBank->setCurrentIndex(-1);
}

// Looks the account up on each call and keeps no pointer between calls. The list still belongs to
// the account, so callers use it at once and do not store it.
TOwnedElHashList<TBankInfo> *TRv7BankInfoFrame::KnownBankList() const
{
    // Separates a list that has not arrived from one that arrived empty: the first gives null, the
    // second a list with no entries.
    if (!m_bankListKnown)
        return nullptr;
    TAccountModel *accounts = TAccountModel::GetInstance();
    TAccount *own = accounts ? accounts->GetAccountInfo(m_ownAccount) : nullptr;
    return own ? &own->GetBankList() : nullptr;
}

void TRv7BankInfoFrame::UpdatebankList(void *data)
{
    const auto *account = static_cast<TAccount *>(data);
    // The notice can concern another account; only the own account's banks belong in these boxes.
    if (!account || m_ownAccount.isEmpty() || account->AcctId != m_ownAccount)
        return;
    m_bankListKnown = true;
    FillBankList(const_cast<TAccount *>(account)->GetBankList());
}

// With nothing chosen the result is empty. It matches none of the codes, so callers end up in
// their "no action" branch.
QString TRv7BankInfoFrame::ChosenActionCode() const
{
    const int index = ui->cmbAction->currentIndex();
    return index >= 0 && index < ActionCodes.size() ? ActionCodes.at(index) : QString();
}

bool TRv7BankInfoFrame::IsAdjustment(const QString &code) const
{
    return Is(code, kAdjustAdd) || Is(code, kAdjustDec);
}

// Setting the index also runs cmbActionChange when that is connected and the index really changes,
// so the boxes switch just as they do for a user's choice.
bool TRv7BankInfoFrame::ChooseAction(const QString &code)
{
    for (int i = 0; i < ActionCodes.size(); ++i)
        if (Is(ActionCodes.at(i), code)) {
            ui->cmbAction->setCurrentIndex(i);
            return true;
        }
    return false;
}

// The position in m_listed is used directly as the box index. Unlike action codes, BankIDs are
// compared with letter case.
bool TRv7BankInfoFrame::ChooseBank(const QString &bankId, bool queryTab)
{
    for (int i = 0; i < m_listed.size(); ++i)
        if (m_listed.at(i).BankID == bankId) {
            (queryTab ? ui->cmbQueryBank : ui->cmbBank)->setCurrentIndex(i);
            return true;
        }
    return false;
}

void TRv7BankInfoFrame::SetPasswordMasked(bool masked)
{
    ui->ePwd->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

// Reverses AdjustmentState: the account is fixed on the default again and the bank and password
// become usable. If the bank list is not known the bank box stays empty, and BtnOKClick then asks
// for a bank.
void TRv7BankInfoFrame::BankActionState()
{
    AccountEdit->setText(bankdesk::DefaultAccount());
    AccountEdit->setEnabled(false);
    ui->cmbBank->setEnabled(true);
    ui->ePwd->setEnabled(true);
    SetPasswordMasked(true);
    ui->cmbBank->clear();
    ui->ePwd->clear();
    if (const TOwnedElHashList<TBankInfo> *banks = KnownBankList())
        FillBankList(*banks);
}

// Only cmbBank is replaced by a placeholder. m_listed keeps the banks for the balance tab, so
// until FillBankList runs again the cash tab's index does not refer to m_listed.
void TRv7BankInfoFrame::AdjustmentState()
{
    // The account is cleared only when the box was locked. Going from "AdjustAdd" to "AdjustDec"
    // finds it enabled already and keeps the account typed there.
    if (!AccountEdit->isEnabled()) {
        AccountEdit->setEnabled(true);
        AccountEdit->clear();
    }
    AccountEdit->IsShowAllAccount = true;
    ui->cmbBank->setEnabled(false);
    ui->ePwd->setEnabled(false);
    // The password box is about to show a notice, which would appear as mask characters if masking
    // stayed on.
    SetPasswordMasked(false);
    ui->cmbBank->clear();
    ui->cmbBank->addItem(tr("No Bank Required"));
    ui->cmbBank->setCurrentIndex(0);
    // This notice is not a password: BtnOKClick must not read the box for an adjustment, and takes
    // an empty text in its place.
    ui->ePwd->setText(tr("No Password Required "));
    // setText leaves the cursor at the end, which would scroll a narrow box past the start of the
    // notice.
    ui->ePwd->setCursorPosition(0);
    for (QWidget *box : {static_cast<QWidget *>(ui->cmbBank), static_cast<QWidget *>(ui->ePwd)}) {
        QFont font = box->font();
        font.setItalic(true);
        box->setFont(font);
    }
}

// An empty code, from an index of -1, matches neither group and leaves the boxes as they are.
void TRv7BankInfoFrame::cmbActionChange()
{
    const QString code = ChosenActionCode();
    if (Is(code, kCashIn) || Is(code, kCashOut))
        BankActionState();
    else if (IsAdjustment(code))
        AdjustmentState();
}

// Gives the warning as soon as the user leaves the box. BtnOKClick tests again, since the action
// may be chosen after the account was typed.
void TRv7BankInfoFrame::AccountExit()
{
    const QString account = AccountEdit->text().trimmed();
    if (account.isEmpty() || !IsAdjustment(ChosenActionCode()))
        return;
    TAccountModel *accounts = TAccountModel::GetInstance();
    const TAccount *known = accounts ? accounts->GetAccountInfo(account) : nullptr;
    // An account that the model does not know passes here, as it does in BtnOKClick.
    if (known && known->AcctType == 2) {
        Warn(tr("Can not adjust this account"));
        // Focus goes back only to a box that can take it; the text is selected so that typing
        // replaces it.
        if (AccountEdit->isEnabled() && AccountEdit->isVisible()) {
            AccountEdit->setFocus();
            AccountEdit->selectAll();
        }
    }
}

// Rewrites the amount with grouping commas, which AmountText strips again. Empty or unreadable
// text becomes zero, and BtnOKClick later refuses that as too small.
void TRv7BankInfoFrame::eAmountExit()
{
    QString text = ui->eAmount->text();
    text.remove(QLatin1Char(','));
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    ui->eAmount->setText(platform::FormatFloat(QStringLiteral("#,##0.##"), value, AmountSettings()));
}

bool TRv7BankInfoFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits, "." and backspace are typed into the amount; keys that
    // type no character (moving, tabbing) pass.
    if (watched == ui->eAmount && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // A typed "a" or "," is swallowed. Control characters are not printable, so a shortcut
        // that produces one passes. Pasted text does not arrive as key presses of its characters;
        // AmountText judges it when the order is placed.
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace && text.at(0).isPrint() && !text.at(0).isDigit() &&
            text.at(0) != QLatin1Char('.'))
            return true;
        // isDigit is also true for digits of other scripts, such as Arabic-Indic ones, which the
        // pattern in AmountText does not accept.
        if (!text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() > 0x7F)
            return true;
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

void TRv7BankInfoFrame::Warn(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

bool TRv7BankInfoFrame::WireSafe(const QString &text)
{
    const QString problem = TypedWireTextProblem(text);
    if (problem.isEmpty())
        return true;
    Warn(problem);
    return false;
}

// Checks run from the action down to the texts; the first one that fails shows its message and
// returns with the entries still in place. The form is reset only after AddCashInOutOrder returns
// true.
void TRv7BankInfoFrame::BtnOKClick()
{
    const QString code = ChosenActionCode();
    const bool bankAction = Is(code, kCashIn) || Is(code, kCashOut);
    const bool adjustment = IsAdjustment(code);
    if (!bankAction && !adjustment) {
        Warn(tr("Please select operation type"));
        return;
    }
    QString account = AccountEdit->text();
    if (account.isEmpty()) {
        Warn(tr("Account cannot be null!"));
        return;
    }
    if (adjustment) {
        TAccountModel *accounts = TAccountModel::GetInstance();
        // An adjustment may name any account typed in, so its type is looked up at this point;
        // bank actions skip the test.
        const TAccount *known = accounts ? accounts->GetAccountInfo(account) : nullptr;
        if (known && known->AcctType == 2) {
            Warn(tr("Can not adjust this account"));
            return;
        }
    }
    // In this mode a bank action goes out under the own account, whatever the box shows. An
    // adjustment keeps the typed account.
    if (bankAction && Rv7ConnectionMode() == cmAEMode)
        account = m_ownAccount;
    QString route = QStringLiteral("BANK");
    TBankInfo bank;
    if (bankAction) {
        const int index = ui->cmbBank->currentIndex();
        // The index must also lie within m_listed, because the bank's details are read from there
        // and not from the box.
        if (index < 0 || ui->cmbBank->currentText().isEmpty() || index >= m_listed.size()) {
            Warn(tr("Please select a bank"));
            return;
        }
        // From here a channel of "ABC" ends the order, an empty channel becomes "BANK" below, and
        // another value is used as the route unchanged.
        bank = m_listed.at(index);
        route = bank.BankChannel;
        if (route == QLatin1String("ABC")) {
            Warn(tr("Please switch to ABC cash in/out UI for ABC operation"));
            return;
        }
    }
    if (route.isEmpty())
        route = QStringLiteral("BANK");
    QString amount;
    double value = 0;
    // Written as "not greater than", so a value that is not a number would be refused too. "0" and
    // "0.000001" both fail.
    if (!AmountText(ui->eAmount->text(), amount, value) || !(value > 0.000001)) {
        Warn(tr("Cash amount invalid"));
        return;
    }
    if (value > kMaxCashAmount) {
        Warn(tr("Cash amount over max allowed limit(9,999,999,999,999)"));
        return;
    }
    const QString password = bankAction ? ui->ePwd->text() : QString();
    if (!WireSafe(account) || !WireSafe(password))
        return;
    TOrderCommandBuilder::CashOrder order;
    // The order carries the text and not the double, so the digits go out as typed, without
    // commas.
    order.amount = amount;
    order.account = account;
    // True for "CashIn" and "AdjustAdd", false for "CashOut" and "AdjustDec"; the direction is the
    // same flag with or without a bank.
    order.in = Is(code, kCashIn) || Is(code, kAdjustAdd);
    order.user = bankdesk::UserId();
    // An adjustment leaves the bank and the cash password at their defaults, so nothing from the
    // disabled boxes reaches the order.
    if (bankAction) {
        order.bank = TOrderCommandBuilder::BankAccount{bank.BankID, bank.BankAcct, bank.MerchantID, route};
        order.cashPassword = password;
    }
    const std::optional<QString> line = BuiltLine([&] { return TOrderCommandBuilder::CashInOut(order); });
    if (!line)
        return;
    TOrderActionControl *control = TOrderActionControl::GetInstance();
    if (!control)
        return;
    // The question may have let anything happen: the view resets only
    // when it is still there.
    const QPointer<TRv7BankInfoFrame> self(this);
    // The pointer is tested after the call, since QPointer turns null if the view is destroyed
    // while the call runs. A false result keeps the entries.
    if (control->AddCashInOutOrder(nullptr, *line) && self)
        btnResetClick();
}

// Returns the cash tab to its starting state, including after an adjustment has put notices into
// the boxes.
void TRv7BankInfoFrame::btnResetClick()
{
    AccountEdit->setText(bankdesk::DefaultAccount());
    ui->cmbBank->setEnabled(true);
    ui->ePwd->setEnabled(true);
    // With "OEBank" the account is locked on the default; without it the box stays open and is
    // emptied for typing.
    if (bankdesk::Entitled(QStringLiteral("OEBank")))
        AccountEdit->setEnabled(false);
    else
        AccountEdit->clear();
    {
        // Choosing no action is no change of action.
        const QSignalBlocker block(ui->cmbAction);
        ui->cmbAction->setCurrentIndex(-1);
    }
    ui->eAmount->clear();
    ui->cmbBank->setCurrentIndex(-1);
    ui->ePwd->clear();
    // Refilling replaces the "No Bank Required" entry and removes the italics. It rebuilds the
    // balance tab's box as well, so the bank chosen there is cleared.
    if (const TOwnedElHashList<TBankInfo> *banks = KnownBankList())
        FillBankList(*banks);
}

// Sends the question and returns; the figures reach the grid later through BankBalanceUpdate.
void TRv7BankInfoFrame::BtnQueryBankClick()
{
    QString account = QueryAccountEdit->text();
    if (account.isEmpty()) {
        Warn(tr("Account cannot be null!"));
        return;
    }
    if (Rv7ConnectionMode() == cmAEMode)
        account = m_ownAccount;
    const int index = ui->cmbQueryBank->currentIndex();
    if (index < 0 || index >= m_listed.size()) {
        Warn(tr("Please select a bank"));
        return;
    }
    const TBankInfo bank = m_listed.at(index);
    const QString password = ui->eQueryPwd->text();
    if (!WireSafe(account) || !WireSafe(password))
        return;
    TOrderCommandBuilder::BankBalanceQuery query;
    query.user = bankdesk::UserId();
    query.account = account;
    // This id is what BankBalanceUpdate looks for in the answer, so both must use the same member.
    query.requestId = RequestId;
    query.bank = {bank.BankID, bank.BankAcct, bank.MerchantID, Route(bank)};
    query.cashPassword = password;
    const std::optional<QString> line = BuiltLine([&] { return TOrderCommandBuilder::BankBalance(query); });
    if (!line)
        return;
    if (TOrderActionControl *control = TOrderActionControl::GetInstance())
        control->CheckBankBalance(nullptr, *line);
}

void TRv7BankInfoFrame::BtnQueryResetClick()
{
    QueryAccountEdit->setText(bankdesk::DefaultAccount());
    QueryAccountEdit->setEnabled(false);
    ui->cmbQueryBank->setCurrentIndex(-1);
    ui->eQueryPwd->clear();
    // Only the value column is emptied; the captions in column 0 were set once by InitialFrame.
    ui->GridBankInfo->item(0, 1)->setText(QString());
    ui->GridBankInfo->item(1, 1)->setText(QString());
}

void TRv7BankInfoFrame::BankBalanceUpdate(TsubItem *item)
{
    // The item is keyed by account, so views of the same account share it. The id in 74 picks out
    // the answers to this view's own queries.
    if (!item || item != m_balanceItem || item->getValue(74) != RequestId)
        return;
    ui->GridBankInfo->item(0, 1)->setText(item->getValue(452));
    bool ok = false;
    // A balance that cannot be read as a number is shown as zero.
    const double balance = item->getValue(156).trimmed().toDouble(&ok);
    const TFormatter formatter;
    ui->GridBankInfo->item(1, 1)->setText(formatter.RoundDownFormat(2, false, ok ? balance : 0.0));
}

// Compares the two new entries first, so the later test against the old password uses a confirmed
// value. With all three boxes blank the first test passes and the second refuses. Either failure
// clears the new entries and keeps the old password.
void TRv7BankInfoFrame::BtnChangePwdClick()
{
    QString account = PwdAccountEdit->text();
    if (account.isEmpty()) {
        Warn(tr("Account cannot be null!"));
        return;
    }
    if (ui->eNewPwd->text() != ui->eNewPwd2->text()) {
        Warn(tr("The second new password not match first one"));
        ui->eNewPwd->clear();
        ui->eNewPwd2->clear();
        return;
    }
    if (ui->eOldPwd->text() == ui->eNewPwd->text()) {
        Warn(tr("New password the same as old password"));
        ui->eNewPwd->clear();
        ui->eNewPwd2->clear();
        return;
    }
    if (Rv7ConnectionMode() == cmAEMode)
        account = m_ownAccount;
    // The repeated password needs no test of its own, as it equals the new one by now.
    if (!WireSafe(account) || !WireSafe(ui->eOldPwd->text()) || !WireSafe(ui->eNewPwd->text()))
        return;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (!session)
        return;
    // The request carries kind 2 in cmIMode and 1 in the other modes.
    const std::uint8_t kind = Rv7ConnectionMode() == cmIMode ? 2 : 1;
    // RequestId goes along so that processChangePwdMessage can tell this view's reply from those
    // of other views.
    session->ChangeCashPassword(account, ui->eNewPwd->text(), kind, RequestId, ui->eOldPwd->text());
}

void TRv7BankInfoFrame::btnPwdResetClick()
{
    PwdAccountEdit->setText(bankdesk::DefaultAccount());
    PwdAccountEdit->setEnabled(false);
    ui->eOldPwd->clear();
    ui->eNewPwd->clear();
    ui->eNewPwd2->clear();
}

void TRv7BankInfoFrame::processChangePwdMessage(const TResponceObject *reply)
{
    if (!reply || reply->Kind != TResponceObject::rkChangeCashPassword || reply->Extra != RequestId)
        return;
    const bool success = reply->Success;
    // The known text for the code comes first; the reply's own text is used only when there is
    // none.
    QString text = success ? QString() : GetSSMErrorMsg(reply->Code);
    if (!success && text.isEmpty())
        text = reply->Text;
    // Said from the event loop, then the session-server link is closed
    // (the next request opens it again).
    QTimer::singleShot(0, this, [this, success, text] {
        // Works on copies of success and text, so the reply need not outlive the handler. Because
        // the timer is tied to this view, the call is dropped if the view is destroyed first.
        if (success)
            RV7MessageDlg(tr("Change cash password successful"), TMsgDlgType::Information, platform::mbOK, 0);
        else
            Warn(text);
        // Fetched after the message is closed, since the session model may have changed while it
        // was open.
        if (TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
            session->DisConnectServer();
    });
}

// Runs in Clone and again on each colour notice. The has tests only ask whether the scheme holds a
// key; the colours painted are the inherited fields.
void TRv7BankInfoFrame::updateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A scheme made without a colour leaves the platform's.
    const auto has = [&](const char *key) {
        // The scheme's name serves as the section its colours are read from. With no scheme chosen
        // every test is false and the blocks below are skipped.
        return !scheme.isEmpty() && !config->GetStrValue(scheme, QString::fromLatin1(key)).isEmpty();
    };
    if (has("BackColor"))
        for (QWidget *panel : {static_cast<QWidget *>(this), ui->tbcashinout, ui->tabBankbal, ui->tabchangepwd}) {
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, platform::ToQColor(BackColor, palette));
            panel->setPalette(palette);
            // A child widget does not paint its Window colour by itself; without this the new
            // palette would not show as a background.
            panel->setAutoFillBackground(true);
        }
    if (has("LabelFontColor"))
        for (QLabel *label : findChildren<QLabel *>()) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor, palette));
            label->setPalette(palette);
        }
    if (has("ButtonBackColor"))
        for (QPushButton *button : {ui->BtnOK, ui->btnReset, ui->BtnQueryBank, ui->BtnQueryReset, ui->BtnChangePwd,
                                    ui->btnPwdReset}) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, platform::ToQColor(ButtonBackColor, palette));
            palette.setColor(QPalette::ButtonText, platform::ToQColor(ButtonFontColor, palette));
            button->setPalette(palette);
        }
    // Background and text colour are applied only as a pair, so a scheme's input colour is not
    // combined with a text colour it was not made for. Border and arrow are optional extras.
    if (has("NormalInputBackColor") && has("DataColor")) {
        for (TColorCombobox *box : {ui->cmbAction, ui->cmbBank, ui->cmbQueryBank}) {
            box->SetColor(NormalInputBackColor);
            box->SetFontColor(DataColor);
            if (has("coBorderColor"))
                box->SetBorderColor(BorderColor);
            if (has("coArrowColor"))
                box->SetArrowColor(ArrowColor);
        }
        for (TColorEdit *edit : {ui->eAmount, ui->ePwd, ui->eQueryPwd, ui->eOldPwd, ui->eNewPwd, ui->eNewPwd2}) {
            edit->SetColor(NormalInputBackColor);
            edit->SetFontColor(DataColor);
            if (has("coBorderColor"))
                edit->SetBorderColor(BorderColor);
        }
    }
    // The same pairing for the grid: its background changes only together with its text.
    if (has("GridBackColor") && has("DataColor")) {
        QPalette grid = ui->GridBankInfo->palette();
        grid.setColor(QPalette::Base, platform::ToQColor(GridBackColor, grid));
        grid.setColor(QPalette::Text, platform::ToQColor(DataColor, grid));
        ui->GridBankInfo->setPalette(grid);
    }
    // The tabs: the active one in the active-tab colour, the others in the
    // tab colour, captions in the scheme's title font colour.
    if (has("coActiveTabColor") && has("coTabColor")) {
        const QPalette probe = palette();
        // The style sheet replaces the previous one as a whole, so repeated colour updates do not
        // pile up.
        ui->PageControl1->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab { background: %1; color: %2; padding: 4px 8px; }"
                           "QTabBar::tab:selected { background: %3; }")
                .arg(platform::ToQColor(TabColor, probe).name(), platform::ToQColor(TitleFontColor, probe).name(),
                     platform::ToQColor(ActiveTabColor, probe).name()));
    }
}
