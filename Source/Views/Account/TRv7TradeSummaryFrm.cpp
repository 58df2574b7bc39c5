/*
 * Shows one account's filled quantities per symbol in a grid and keeps them current. An account
 * arrives from the application-wide selection, the account box or a saved layout. It becomes
 * m_account, the view's list reference moves to it, and RefreshPortfolio calls PrintTradeSummary,
 * which has the model sum the order list. Completed orders take a slower path through a
 * zero-length timer that ends in the same refresh. A new view needs its columns from InitialUI
 * before an account is set, and RegisterAllCallBack before it can follow selections and orders;
 * the destructor undoes both the callbacks and the reference.
 */
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TTradeSummaryModel.h"
#include "Source/Views/Rv7ColumnWidths.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "platform/CommaText.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

#include "ui_TRv7TradeSummaryFrm.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// Shared by every instance and read by the two menu index methods, so a change moves the menu
// place of existing views too.
bool g_newCategoryStyle = false;

const QString kPreference = QStringLiteral("Preference");

// Read from the configuration at each call, so a changed preference takes effect at the next
// selection change without registering again.
bool AcctIndependent()
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(kPreference, QStringLiteral("AcctIndependent"));
}

// A colour of the current scheme; fallback when the scheme does not name
// it, so that a scheme made without this view's colours does not paint it
// black.
platform::TColor SchemeColor(const char *key, platform::TColor fallback)
{
    // The lookup has two steps: the "Color" preference gives the name of a scheme, and that name
    // is the configuration section holding the colours.
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    const QString name = QString::fromLatin1(key);
    if (scheme.isEmpty() || config->GetStrValue(scheme, name).isEmpty())
        return fallback;
    return config->GetColorValue(scheme, name);
}

// True only for a key with a non-empty value. updateColor asks this before it touches a palette
// role, so that a role the scheme leaves out keeps the colour it has.
bool SchemeHas(const char *key)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    return !scheme.isEmpty() && !config->GetStrValue(scheme, QString::fromLatin1(key)).isEmpty();
}

void SetWindowColor(QWidget *widget, platform::TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color, palette));
    widget->setPalette(palette);
    // Qt does not paint a child widget's Window colour by itself; without this the palette change
    // would not show on a plain panel.
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget *widget, platform::TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, platform::ToQColor(color, palette));
    widget->setPalette(palette);
}

} // namespace

void TRv7TradeSummaryFrm::ReadCategoryStyle()
{
    g_newCategoryStyle =
        TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewCategoryStyle"));
}

void TRv7TradeSummaryFrm::NewCategoryStyle(bool on)
{
    g_newCategoryStyle = on;
}

// Builds the parts and wires the inputs, but sets no columns and registers no application
// callbacks. The model works with a reference to the formatter, so m_formatter must stay declared
// before m_model: it is then created first and destroyed last.
TRv7TradeSummaryFrm::TRv7TradeSummaryFrm(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRv7TradeSummaryFrm>())
    , m_formatter(std::make_unique<TFormatter>())
    , m_model(std::make_unique<TTradeSummaryModel>(*m_formatter))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7TradeSummaryFrm"));
    ui->gridSummary->setModel(m_model.get());
    // The box's browse button needs the box's full height.
    ui->AcctEdit->setMinimumHeight(ui->AcctEdit->MinimumEditHeight());
    TRowHeightDelegate::Install(ui->gridSummary);
    // A single shot of length zero fires once when control returns to the event loop. Starting it
    // again while it waits only restarts it, so ten completions handled in one go lead to one sum.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    // m_account is read when the timer fires, not when it starts, so a sum requested before a
    // change of account is made for the new one.
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { RefreshPortfolio(m_account); });
    // clicked is emitted for a user's click but not for setChecked, so SetLocked can tick the box
    // without running LockClicked.
    connect(ui->cbLockAcct, &QCheckBox::clicked, this, &TRv7TradeSummaryFrm::LockClicked);
    ui->AcctEdit->OnExit.Set(this, [this](QObject *) { AcctEditExit(); });
    ui->AcctEdit->OnKeyDown.Set(this, [this](QObject *, int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        // The box itself leaves on "." (its browse); anything else leaves as
        // a focus change would, once the key is done with.
        if (ui->AcctEdit->text().trimmed() == QLatin1String("."))
            return;
        // With the view as context object, Qt drops the posted call if the view is destroyed
        // before the event loop gets to it.
        QTimer::singleShot(0, this, [this] { ui->AcctEdit->DoExit(); });
    });
}

// The callbacks go first, so that giving back the account reference cannot call into a view that
// is being destroyed. The grid is a child widget, deleted by the QWidget base after the members,
// and so outlives m_model; it is detached from the model here.
TRv7TradeSummaryFrm::~TRv7TradeSummaryFrm()
{
    m_refreshTimer.stop();
    RemoveAllCallBack();
    HoldAccount(QString());
    ui->gridSummary->setModel(nullptr);
}

int TRv7TradeSummaryFrm::GetFrameGroupIndex() const
{
    return g_newCategoryStyle ? 1 : 0;
}

int TRv7TradeSummaryFrm::GetFrameMenuItemIndex() const
{
    return g_newCategoryStyle ? 6 : 11;
}

QString TRv7TradeSummaryFrm::GetMenuCaption() const
{
    return tr("Trade Summary");
}

QString TRv7TradeSummaryFrm::GetTitleCaption() const
{
    return tr("Trade Summary");
}

bool TRv7TradeSummaryFrm::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Without a session the entitlement cannot be checked, and the view counts as not visible.
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

TAccountEdit *TRv7TradeSummaryFrm::AccountEdit() const
{
    return ui->AcctEdit;
}

QCheckBox *TRv7TradeSummaryFrm::LockBox() const
{
    return ui->cbLockAcct;
}

QTableView *TRv7TradeSummaryFrm::Grid() const
{
    return ui->gridSummary;
}

// The copy starts with the application's selected account, not with the one this view shows, and
// takes over neither lock nor layout. If nothing is selected, SetAccount returns at once and the
// grid stays empty. The frame is created without a parent, so the caller has to take ownership.
TFrameRv7Base *TRv7TradeSummaryFrm::Clone()
{
    auto *frame = new TRv7TradeSummaryFrm;
    frame->initializeFrame();
    frame->InitialUI();
    frame->RegisterAllCallBack();
    frame->SetAccount(TGlobalSelection::GetInstance()->getValue(kAccountKey));
    frame->updateColor();
    frame->updateFont();
    return frame;
}

void TRv7TradeSummaryFrm::initializeFrame()
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    if (profile->ConnectionMode == TRv7ApplicationProfile::IMode) {
        // An i-Mode account login trades its own account only.
        const bool master = profile->GetIsMasterLogin();
        // Disabling the lock box as well matters later: SetLocked looks at it to decide whether it
        // may enable the account box.
        ui->AcctEdit->setEnabled(master);
        ui->cbLockAcct->setEnabled(master);
    }
}

void TRv7TradeSummaryFrm::InitialUI()
{
    TcolList columns;
    columns.AddColumn(TTradeSummaryModel::colSymbol, tr("Symbol"), taLeft, 80, -1);
    columns.AddColumn(TTradeSummaryModel::colOpenLong, tr("Today Open Long"), taRight, 100, -1);
    columns.AddColumn(TTradeSummaryModel::colCloseLong, tr("Today Close Long"), taRight, 100, -1);
    columns.AddColumn(TTradeSummaryModel::colOpenShort, tr("Today Open Short"), taRight, 100, -1);
    columns.AddColumn(TTradeSummaryModel::colCloseShort, tr("Today Close Short"), taRight, 100, -1);
    // The columns must be in the model before the widths are set, as the grid has no sections to
    // size until then. Widths go by position, so position i in this list is taken to be column i
    // of the model.
    m_model->SetColumns(columns);
    for (int i = 0; i < columns.getCount(); ++i)
        ui->gridSummary->setColumnWidth(i, columns.getColInfo(i)->width);
    FitColumnsToCaptions();
}

// The widths were made for a narrower system font: a column only grows to
// its caption in the title font, so no caption is cut.
void TRv7TradeSummaryFrm::FitColumnsToCaptions()
{
    // The caption and the header's margins; the header's own size hint
    // also keeps room for a sort mark this grid never shows.
    QHeaderView *header = ui->gridSummary->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // With a header margin of 4 this gives 2 * 4 + 4 = 12 pixels. A caption 95 pixels wide then
    // needs 107, so a column of 100 grows to 107 while one of 120 stays as it is.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const QString caption = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        ui->gridSummary->setColumnWidth(
            i, std::max(ui->gridSummary->columnWidth(i), metrics.horizontalAdvance(caption) + margins));
    }
}

void TRv7TradeSummaryFrm::RegisterAllCallBack()
{
    // Makes a repeated call harmless; registering twice would have one event handled twice.
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); }, this, this);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_USERCONFIGUPDATE"), [this](void *, void *) { updateFont(); }, this, this);
    TGlobalSelection::GetInstance()->Listen(
        TGlobalSelection::Channel(kAccountKey), this,
        [this](const TSelectionChange &change) {
            // List changes (the views' references) are no choice of account.
            const auto *values = std::get_if<const TAttrObject *>(&change);
            // Only a change carrying attribute values gets through. Other kinds of change, and a
            // null pointer, are ignored.
            if (values && *values)
                ProcessAccountUpdate(**values);
        },
        this);
    // Kept because the global order list may be a different one, or gone, by the time the
    // callbacks are removed. When there is no list now, the selection and configuration callbacks
    // are still in place.
    m_registeredOrders = TTOLVOrderBaseList::GetInstance();
    if (m_registeredOrders)
        m_registeredOrders->Listen(
            this, TStoreRecordKind::Order,
            [this](const TOrderStoreChange &change) {
                // Order() yields null for a change that carries no order, and such a change is
                // skipped.
                if (const TtolvOrder *order = change.Order())
                    ProcessOrderUpdate(*order);
            },
            this);
}

void TRv7TradeSummaryFrm::RemoveAllCallBack()
{
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    events->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
    TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kAccountKey), this);
    // The stored pointer is compared before it is used, so a list that has since been replaced or
    // destroyed is not called.
    if (m_registeredOrders && m_registeredOrders == TTOLVOrderBaseList::GetInstance())
        m_registeredOrders->StopListening(this);
    m_registeredOrders = nullptr;
}

// --- account

void TRv7TradeSummaryFrm::HoldAccount(const QString &account)
{
    // Keeps the count at one reference. Going from A to A does nothing, from A to B removes A and
    // adds B, and from A to an empty account just removes A.
    if (account == m_heldAccount)
        return;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    if (!m_heldAccount.isEmpty())
        selection->RemoveListValue(kAccountKey, m_heldAccount);
    m_heldAccount = account;
    if (!m_heldAccount.isEmpty())
        selection->AddListValue(kAccountKey, m_heldAccount);
}

void TRv7TradeSummaryFrm::SetAccount(const QString &account)
{
    if (account.isEmpty())
        return;
    // The box has to show the account before the refresh below, since RefreshPortfolio does
    // nothing when the two differ.
    if (ui->AcctEdit->text() != account)
        ui->AcctEdit->setText(account);
    // Setting the same account again leaves m_prevAccount alone but still sums afresh.
    if (account != m_account) {
        m_prevAccount = m_account;
        m_account = account;
    }
    HoldAccount(m_account);
    RefreshPortfolio(m_account);
}

void TRv7TradeSummaryFrm::RefreshPortfolio(const QString &account)
{
    const QString wanted = account.trimmed();
    // While the user is typing, the box differs from the shown account: with "12" in the box and
    // "1234" shown, a refresh from the timer leaves the grid alone. The argument serves only for
    // this check; PrintTradeSummary sums m_account, which is what the callers here pass.
    if (wanted.isEmpty() || wanted != ui->AcctEdit->text().trimmed())
        return;
    PrintTradeSummary();
    if (m_prevAccount != m_account && m_model->rowCount() > 0) {
        const QModelIndex first = m_model->index(0, 0);
        ui->gridSummary->setCurrentIndex(first);
        ui->gridSummary->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
}

void TRv7TradeSummaryFrm::PrintTradeSummary()
{
    TAccountModel *accounts = TAccountModel::GetInstance();
    // This return comes before the timer is stopped and the count raised, so an unknown account
    // changes neither.
    if (!accounts || !accounts->GetAccountInfo(m_account)) {
        tolvLogMsg(QStringLiteral("PositionView print position failed, account %1 does not exits!").arg(m_account),
                   tolvLogInfo);
        return;
    }
    // This sum already includes whatever a waiting refresh would have picked up, so that refresh
    // is cancelled.
    m_refreshTimer.stop();
    ++m_printCount;
    if (const TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance())
        m_model->Fill(*orders, m_account);
    else
        m_model->Clear();
}

void TRv7TradeSummaryFrm::ProcessOrderUpdate(const TtolvOrder &order)
{
    // The test for an empty m_account is needed because an order without an account would
    // otherwise match a view that shows none.
    if (!isVisible() || order.Status != 3 || order.Account != m_account || m_account.isEmpty())
        return;
    // Summed once the burst this completion belongs to has been taken in.
    m_refreshTimer.start();
}

void TRv7TradeSummaryFrm::ProcessAccountUpdate(const TAttrObject &selection)
{
    // m_announcing is set while AcctEditExit publishes a typed account; without the test the view
    // would answer its own announcement with a second sum.
    if (!isVisible() || m_isLockAcct || m_announcing)
        return;
    const QString account = selection.getValue(kAccountKey);
    // Say the view shows A and the selection moves to B. With "AcctIndependent" off the view
    // switches to B; with it on, A is kept and summed again. An empty selection, or A selected
    // once more, also leads to a fresh sum of A.
    if (!account.isEmpty() && account != m_account && !AcctIndependent())
        SetAccount(account);
    else
        RefreshPortfolio(m_account);
}

void TRv7TradeSummaryFrm::AcctEditExit()
{
    const QString text = ui->AcctEdit->text().trimmed();
    // The validation comes last, so it runs only for a text that is neither empty nor the account
    // already shown. A text that fails it changes neither the account nor the application's
    // selection.
    if (text.isEmpty() || text == m_account || !ui->AcctEdit->ValidateAccountId())
        return;
    m_prevAccount = m_account;
    m_account = text;
    // The reference moves before the announcement, so the new account is already in list 10 when
    // other views hear of it.
    HoldAccount(m_account);
    RefreshPortfolio(m_account);
    // Other views follow; this one already shows it.
    m_announcing = true;
    TGlobalSelection::GetInstance()->setValue(kAccountKey, text);
    // Cleared directly after setValue, so the flag covers just the listeners called from within
    // it.
    m_announcing = false;
}

void TRv7TradeSummaryFrm::LockClicked()
{
    m_isLockAcct = ui->cbLockAcct->isChecked();
    // No i-Mode test is needed here as in SetLocked, because a disabled lock box cannot be
    // clicked.
    ui->AcctEdit->setEnabled(!m_isLockAcct);
}

void TRv7TradeSummaryFrm::SetLocked(bool locked)
{
    ui->cbLockAcct->setChecked(locked);
    // Set by hand, as setChecked does not lead to LockClicked.
    m_isLockAcct = locked;
    // In i-Mode an account login's box stays disabled either way.
    if (ui->cbLockAcct->isEnabled())
        ui->AcctEdit->setEnabled(!locked);
}

// --- layout

QByteArray TRv7TradeSummaryFrm::GetLayoutData() const
{
    QStringList pairs;
    pairs << QStringLiteral("Font=") + GetFontString(ui->gridSummary->font(), DataColor);
    QString widths;
    ColWidthToString(*ui->gridSummary, widths);
    pairs << QStringLiteral("ColWidths=") + widths;
    // The account is saved only for a locked view; an unlocked one takes its account from the
    // selection.
    if (m_isLockAcct) {
        pairs << QStringLiteral("IsLockAcct=1");
        pairs << QStringLiteral("Acct=") + m_account;
    }
    const auto colour = [](const char *name, platform::TColor color) {
        // Written as a signed decimal, so a colour with its top bit set comes out negative:
        // 0x80000005 becomes -2147483643.
        return QString::fromLatin1(name) + u'=' + QString::number(qint32(color));
    };
    QStringList colours;
    colours << colour("PBColor", m_model->PrimaryColor()) << colour("SBColor", m_model->SecondaryColor())
            << colour("HLColor", SchemeColor("coSelectedBground", SelectedBground))
            << colour("FixedColor", TitleBackColor);
    // The colours are a comma text of their own inside one item of the outer list, so they have to
    // be joined first and then go through the outer ToCommaText as a single pair.
    pairs << QStringLiteral("Colors=") + platform::ToCommaText(colours);
    return GetBytes(platform::ToCommaText(pairs));
}

void TRv7TradeSummaryFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QStringList pairs = platform::FromCommaText(GetString(bytes));
    const QString widths = platform::ValueOfName(pairs, u"ColWidths");
    if (!widths.isEmpty()) {
        QString error;
        // Widths that cannot be read are logged and do not stop the rest of the layout from being
        // restored.
        if (!ColWidthFromString(*ui->gridSummary, widths, error))
            tolvLogMsg(QStringLiteral("Trade Summary:") + error, tolvLogInfo);
    }
    // Any other value, or none, leaves the lock as it is. With the lock saved but "Acct" empty,
    // SetAccount does nothing and the view is locked on the account it has.
    if (platform::ValueOfName(pairs, u"IsLockAcct") == QLatin1String("1")) {
        SetAccount(platform::ValueOfName(pairs, u"Acct"));
        SetLocked(true);
    }
}

// --- look

void TRv7TradeSummaryFrm::updateColor()
{
    // Has to come first: the colours used below, such as GridBackColor and TitleBackColor, are
    // inherited members that this method reads but does not set.
    InitializeColor();
    // The first data row (grid row 1) takes the secondary colour.
    m_model->SetRowColors(SchemeColor("coAlerterBground", platform::RGB(244, 244, 244)),
                          SchemeColor("SBColor", platform::clWhite));
    QTableView *grid = ui->gridSummary;
    QPalette palette = grid->palette();
    if (SchemeHas("GridBackColor"))
        palette.setColor(QPalette::Base, platform::ToQColor(GridBackColor, palette));
    if (SchemeHas("DataColor"))
        m_model->SetTextColor(DataColor);
    if (SchemeHas("coSelectedBground")) {
        // The fallback of 0 is never used, since SchemeHas has just found the key. The text colour
        // is not checked, so a scheme naming only the background gets white text on it.
        palette.setColor(QPalette::Highlight, platform::ToQColor(SchemeColor("coSelectedBground", 0), palette));
        palette.setColor(QPalette::HighlightedText,
                         platform::ToQColor(SchemeColor("coSelectedFground", platform::clWhite), palette));
    }
    grid->setPalette(palette);
    // Built from empty each time and set even when it stays empty, so that rules from an earlier
    // scheme do not remain in force.
    QString sheet;
    if (SchemeHas("coVertLineColor"))
        sheet += QStringLiteral("QTableView { gridline-color: %1; }")
                     .arg(platform::ToQColor(VertLineColor, palette).name());
    // A style sheet on the header sections replaces their native look, so the lines between
    // captions are drawn here as right and bottom borders, in the colour of the grid lines.
    if (SchemeHas("TitleBackColor"))
        sheet += QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: 0px; "
                                "border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 0px 4px; }")
                     .arg(platform::ToQColor(TitleBackColor, palette).name(),
                          platform::ToQColor(TitleFontColor, palette).name(),
                          platform::ToQColor(VertLineColor, palette).name());
    grid->setStyleSheet(sheet);
    if (SchemeHas("BackColor")) {
        SetWindowColor(this, BackColor);
        SetWindowColor(ui->pnlTop, BackColor);
    }
    if (SchemeHas("LabelFontColor")) {
        SetTextColor(ui->lblAccount, LabelFontColor);
        SetTextColor(ui->cbLockAcct, LabelFontColor);
    }
}

void TRv7TradeSummaryFrm::updateFont()
{
    InitializeFont();
    QTableView *grid = ui->gridSummary;
    // An empty family means there is no font to apply, and the widget keeps the one it has. The
    // row height is set together with the font so that the text fits its row.
    if (!Font.family().isEmpty()) {
        grid->setFont(Font);
        grid->verticalHeader()->setDefaultSectionSize(GridRowHeight(Font));
    }
    if (!TitleFont.family().isEmpty()) {
        grid->horizontalHeader()->setFont(TitleFont);
        grid->horizontalHeader()->setMinimumHeight(GridRowHeight(TitleFont));
    }
    if (!LabelFont.family().isEmpty())
        ui->lblAccount->setFont(LabelFont);
    // Comes after the title font is set, because the captions are measured in the header's font.
    // Columns only grow here, so going back to a smaller font does not narrow them.
    FitColumnsToCaptions();
}
