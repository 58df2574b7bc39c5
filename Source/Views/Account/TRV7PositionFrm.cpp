/*
 * Wraps the position monitor in a window tied to one account and keeps that account in step with
 * the global selection. Clone calls InitializeFrame, which creates the monitor, wires its events,
 * registers the callbacks and takes the account selected at that moment. Changes of account from
 * the monitor, the global selection, the parameters or a saved layout all go through
 * SetCurrentAcct, which updates the selection list, the name, the monitor and the caption. A
 * locked window ignores changes of the global selection, and the lock and its account are saved
 * with the layout.
 */
#include "Source/Views/Account/TRV7PositionFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"

#include "ui_TRV7PositionFrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QPalette>
#include <QTabBar>

namespace {

const char *const kRV7PositionFrmContext = "TRV7PositionFrm";
// The caption button that saves a view's run-time template.
constexpr int kTemplateButtonKind = 22;

QString RV7PositionFrmTr(const char *text)
{
    return QCoreApplication::translate(kRV7PositionFrmContext, text);
}

QString Setting(const char *section, const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(QString::fromLatin1(section), QString::fromLatin1(key));
}

// Only the first letter counts, in either case: "Y" and "yes" are on, while "1", "true" and an
// empty setting are off.
bool IsOn(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

bool AcctIndependent()
{
    return IsOn(Setting("Preference", "AcctIndependent"));
}

bool NewCategoryStyle()
{
    // Read once: the menu place of a view does not move while the program runs.
    static const bool on = IsOn(Setting("CLIENT APP", "NewCategoryStyle"));
    return on;
}

// Splits each entry at its first "=", so "Acct=A=1" gives "acct" the value "A=1". Keys are
// lowercased, so lookups must use lower case. Entries with no "=" or no key are skipped, and a
// repeated key keeps its last value.
QHash<QString, QString> Pairs(const QString &commaText)
{
    QHash<QString, QString> values;
    for (const QString &pair : platform::FromCommaText(commaText)) {
        const qsizetype at = pair.indexOf(u'=');
        if (at > 0)
            values.insert(pair.left(at).toLower(), pair.mid(at + 1));
    }
    return values;
}

} // namespace

TRV7PositionFrm::TRV7PositionFrm(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRV7PositionFrm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRV7PositionFrm"));
    // Only the futures page is ever shown, so the tab row takes no room.
    ui->pgcPositionInfo->tabBar()->hide();
    ui->pgcPositionInfo->setCurrentIndex(kFuturePage);
}

TRV7PositionFrm::~TRV7PositionFrm()
{
    // The callbacks go first, so that removing the account from the selection list cannot call
    // back into a half-destroyed window.
    RemoveCallbacks();
    if (!m_account.isEmpty())
        TGlobalSelection::GetInstance()->RemoveListValue(kAccountList, m_account);
}

int TRV7PositionFrm::GetFrameMenuItemIndex() const
{
    return NewCategoryStyle() ? 2 : 0;
}

QString TRV7PositionFrm::GetMenuCaption() const
{
    return RV7PositionFrmTr("Position View");
}

// Gives "Position View   A1(Name)" for account A1; the brackets stay empty when no account record
// was found.
QString TRV7PositionFrm::GetTitleCaption() const
{
    if (m_account.trimmed().isEmpty())
        return GetMenuCaption();
    return GetMenuCaption() + QStringLiteral("   ") + m_account + u'(' + m_accountName + u')';
}

bool TRV7PositionFrm::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QList<TTolvButton *> TRV7PositionFrm::GetTolvButton()
{
    QList<TTolvButton *> buttons;
    // The button is made on the first call and held by the view; the list carries only a raw
    // pointer. When the factory gives none, the list is empty and the next call tries again.
    if (!m_templateButton) {
        m_templateButton = TTolvBtnFactory::GetInstanse()->GetButton(kTemplateButtonKind);
        if (!m_templateButton)
            return buttons;
        m_templateButton->Visible = true;
        m_templateButton->OnClick = [this](TTolvButton &) { SaveTemplate(); };
    }
    buttons << m_templateButton.get();
    return buttons;
}

bool TRV7PositionFrm::SaveTemplate()
{
    const QByteArray data = GetLayoutData();
    // Nothing to save ends without a message; the boxes below report only on an attempted save.
    if (data.isEmpty())
        return false;
    const bool saved = TUserConfigMgr::GetInstance()->SaveRuntimeLayout(GetFrameName(), data);
    if (saved)
        RV7MessageDlg(RV7PositionFrmTr("Save template successfully"), TMsgDlgType::Information, platform::mbOK, 0);
    else
        RV7MessageDlg(RV7PositionFrmTr("Save template failed"), TMsgDlgType::Warning, platform::mbOK, 0);
    return saved;
}

TFrameRv7Base *TRV7PositionFrm::Clone()
{
    auto *frame = new TRV7PositionFrm;
    frame->InitializeFrame();
    return frame;
}

void TRV7PositionFrm::InitializeFrame()
{
    // The monitor doubles as the mark that the frame is set up, so a second call cannot build
    // another or register twice.
    if (m_posMon)
        return;
    m_isLockAcct = false;
    m_splitByAcctType = IsOn(Setting("CLIENT APP", "splitPositionByAcctType"));
    m_posMon = new TRv7PositionMonFrm(ui->tsFuturePosition);
    ui->layoutFuturePosition->addWidget(m_posMon);
    m_posMon->InitialPositionMon();
    // The window takes the account before the selection is told, so when the change comes back
    // ProcessAccountUpdate finds the same account and does nothing.
    m_posMon->OnAccountChange.Set(this, [this](QObject *, const QString &account) {
        SetCurrentAcct(account);
        TGlobalSelection::GetInstance()->setValue(kAccountList, account);
    });
    m_posMon->OnLockClick.Set(this, [this](QObject *) { m_isLockAcct = m_posMon->LockBox()->isChecked(); });
    m_posMon->OnCaptionChange.Set(this, [this](QObject *) { ResetCaption(); });
    m_posMon->OnFontChange.Set(this, [this](QObject *, const QFont &font) {
        // A font the grid already has is not set again.
        if (MonitorShown() && font != m_posMon->GetPosGridFont())
            m_posMon->SetPosGridFont(&font);
    });
    m_account.clear();
    ui->pgcPositionInfo->setCurrentIndex(kFuturePage);
    // Comes after the monitor exists, since the callbacks lead to SetCurrentAcct, which hands the
    // account on to it.
    RegisterCallbacks();
    updateColor();
    SetCurrentAcct(TGlobalSelection::GetInstance()->getValue(kAccountList));
    if (!m_account.isEmpty())
        SetCurrentAcct(m_account);
}

bool TRV7PositionFrm::MonitorShown() const
{
    return m_posMon && m_posMon->GetIsVisible();
}

void TRV7PositionFrm::SetLocked(bool locked)
{
    if (!m_posMon)
        return;
    // Setting the box acts as the user's click would: the account edit
    // follows it and so does the window's lock.
    QCheckBox *box = m_posMon->LockBox();
    if (box->isChecked() != locked) {
        // click() does nothing on a disabled box, so the state is then set directly. That emits no
        // clicked signal, which is why the lock flag is read back from the box at the end.
        if (box->isEnabled())
            box->click();
        else
            box->setChecked(locked);
    }
    m_isLockAcct = box->isChecked();
}

// Also serves as a refresh: called with the account already shown, it looks up the name and loads
// the monitor again. An unknown or empty account gets an empty name.
void TRV7PositionFrm::SetCurrentAcct(const QString &account)
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // The old account leaves the selection list before m_account changes, as its value is needed
    // for the removal. The destructor does the same for the last one.
    if (!m_account.isEmpty())
        selection->RemoveListValue(kAccountList, m_account);
    m_account = account;
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *record = model && !account.isEmpty() ? model->GetAccountInfo(account) : nullptr;
    m_accountName = record ? record->DisplayAcctName : QString();
    if (!m_account.isEmpty())
        selection->AddListValue(kAccountList, m_account);
    if (m_posMon) {
        m_posMon->setVisible(true);
        m_posMon->SetAccount(account);
    }
    // The flag comes from SetLayoutData and holds for this one account change: the lock is set
    // after the monitor has its account, and the flag is cleared at the end.
    if (m_lockFromLayout)
        SetLocked(true);
    ResetCaption();
    m_lockFromLayout = false;
}

void TRV7PositionFrm::ResetCaption()
{
    const QString caption = GetTitleCaption();
    setWindowTitle(caption);
    OnCaptionReset(this, caption);
}

void TRV7PositionFrm::SetupParam(const QStringList &params)
{
    if (params.isEmpty())
        return;
    const QHash<QString, QString> values = Pairs(params.first());
    const QString account = values.value(QStringLiteral("accountid")).trimmed();
    if (account.isEmpty())
        return;
    SetCurrentAcct(account);
    // "NeedAggregate" asks for nothing more of this window.
    if (ui->pgcPositionInfo->currentIndex() == kFuturePage)
        SetLocked(!AcctIndependent());
}

// Writes a comma text of key=value pairs that SetLayoutData reads back through Pairs. The account
// is stored only with the lock; an unlocked window takes its account from the selection.
QByteArray TRV7PositionFrm::GetLayoutData() const
{
    QStringList pairs;
    if (MonitorShown())
        pairs << QStringLiteral("FuturePosViewData=") + GetString(m_posMon->GetLayoutData());
    if (m_isLockAcct) {
        pairs << QStringLiteral("IsLockAcct=1");
        pairs << QStringLiteral("Acct=") + m_account;
    }
    return GetBytes(platform::ToCommaText(pairs));
}

void TRV7PositionFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QHash<QString, QString> values = Pairs(GetString(bytes));
    // The keys are in lower case because Pairs lowers them, although GetLayoutData writes them in
    // mixed case.
    if (const auto monitor = values.constFind(QStringLiteral("futureposviewdata"));
        monitor != values.constEnd() && MonitorShown())
        m_posMon->SetLayoutData(GetBytes(*monitor));
    if (values.value(QStringLiteral("islockacct")) == QLatin1String("1")) {
        // Must be set before SetCurrentAcct, which consumes it.
        m_lockFromLayout = true;
        SetCurrentAcct(values.value(QStringLiteral("acct")));
        if (MonitorShown())
            SetLocked(true);
    }
}

// Follows the global selection only while the window is visible, unlocked and not set to
// independent accounts. An empty selection keeps the current account.
void TRV7PositionFrm::ProcessAccountUpdate(const QString &selected)
{
    if (m_isLockAcct || AcctIndependent() || !isVisible())
        return;
    if (!selected.isEmpty() && selected != m_account)
        SetCurrentAcct(selected);
}

void TRV7PositionFrm::RegisterCallbacks()
{
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); }, this, this);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_ACCTENCODINGUPDATE"),
        [this](void *data, void *) {
            // The event carries an untyped pointer that is read as the account record; only a
            // record of the account shown changes the caption.
            const auto *account = static_cast<const TAccount *>(data);
            if (account && account->AcctId == m_account) {
                m_accountName = account->DisplayAcctName;
                ResetCaption();
            }
        },
        this, this);
    // Remembered so that RemoveCallbacks can tell whether the model is still the one registered
    // with.
    m_registeredModel = TAccountModel::GetInstance();
    if (TAccountModel *model = m_registeredModel)
        model->RegisterChannelizedCallback(
            QStringLiteral("CID_CUSTOMQUERYEND"),
            [this](void *data, void *) {
                const auto *account = static_cast<const TAccount *>(data);
                if (account && !m_account.isEmpty() && account->AcctId == m_account)
                    SetCurrentAcct(m_account);
            },
            this, this);
    TGlobalSelection::GetInstance()->Listen(TGlobalSelection::Channel(kAccountList), this,
                                            [this](const TSelectionChange &change) {
                                                // A change may hold another kind of value, or a null
                                                // pointer; both are passed over.
                                                const auto *values = std::get_if<const TAttrObject *>(&change);
                                                if (values && *values)
                                                    ProcessAccountUpdate((*values)->getValue(kAccountList));
                                            },
                                            this);
    m_registered = true;
}

void TRV7PositionFrm::RemoveCallbacks()
{
    // Makes the call harmless for the prototype, which never registered, and for a second call.
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    events->RemoveChannelizedCallback(QStringLiteral("CID_ACCTENCODINGUPDATE"), this);
    // Only the pointers are compared, so a model that is gone or replaced is never dereferenced.
    if (m_registeredModel && m_registeredModel == TAccountModel::GetInstance())
        m_registeredModel->RemoveChannelizedCallback(QStringLiteral("CID_CUSTOMQUERYEND"), this);
    m_registeredModel = nullptr;
    TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kAccountList), this);
}

void TRV7PositionFrm::updateColor()
{
    InitializeColor();
    // The panel needs the colour as well as the window, as each of the two fills its own
    // background.
    for (QWidget *widget : {static_cast<QWidget *>(this), ui->pnlPositionInfo}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, platform::ToQColor(BackColor));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}
