/*
 * Edits price, risk and position alerts in one form and passes the finished records to the alert
 * engine, as new alerts or as a change of an existing one. InitializeView comes first: it fetches
 * the engine, registers on the event bus and subscribes to the product list, whose symbols fill
 * the product box and feed the bid and ask labels. SetupParam may then preselect a symbol or load
 * a record to change. OK builds the records from the controls and Finish sends them. The symbol
 * list and the product box must keep the same order, because one index serves both.
 */
#include "Source/Views/User/TRv7SetAlertView.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/TFormChild.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorGroupBox.h"
#include "jyxComponent/TColorRadioButton.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "ui_TRv7SetAlertView.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

const QString kRv7SetAlertViewColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kRv7SetAlertViewUserConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
const QString kFormShown = QStringLiteral("CID_FORMSHOWN");
const QString kSeniorMember = QStringLiteral("ROLE.SENIORMEM");
const QString kSyntheticMember = QStringLiteral("ROLE.SYNTHETICMEM");

// Without an installed profile the role is empty and so equals neither member role, which keeps
// the member alert type out of the list.
QString UserRole()
{
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->RoleText.trimmed() : QString();
}

// The profile's id comes first; the session's login id is used only when there is no profile or
// its id is empty. With neither, the result is empty.
QString UserId()
{
    QString user;
    if (TUserProfile::IsInstalled())
        user = TUserProfile::GetInstance()->UserId;
    if (user.isEmpty() && TRv7BaseSessionModel::GetInstance())
        user = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    return user;
}

// Gives the time as a fraction of a day: 12:00 is 43,200,000 ms, divided by 86,400,000 that is
// 0.5.
double TimeOfDay(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// Reverses TimeOfDay, rounding to the millisecond so that a fraction slightly off does not lose
// one. The remainder wraps a full day: 1.0 gives 86,400,000 ms and becomes 00:00 instead of an
// invalid time. Negative input is kept out by the caller.
QTime TimeOf(double timeOfDay)
{
    const qint64 ms = qint64(std::llround(timeOfDay * 86400000.0)) % 86400000;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// Ties the object names of each risk row's controls to the record fields they edit, so that
// wiring, building, clearing and loading can all loop over one table. The names must equal those
// in the form: they are looked up at run time and the compiler cannot check them. A percent row is
// stored as a fraction, so 80 in the edit is 0.8 in the record.
const struct {
    const char *main, *above, *aboveEdit, *below, *belowEdit;
    bool TPriceAlertObj::*checkAbove;
    double TPriceAlertObj::*aboveValue;
    bool TPriceAlertObj::*checkBelow;
    double TPriceAlertObj::*belowValue;
    bool percent;
} kRiskRows[] = {
    {"cbRiskratio", "cbAbvRisk", "edtAbvRisk", "cbBlwRisk", "edtBlwRisk", &TPriceAlertObj::IsCheckAbvRisk,
     &TPriceAlertObj::AboveRisk, &TPriceAlertObj::IsCheckBlwRisk, &TPriceAlertObj::BelowRisk, true},
    {"cbEquity", "cbAbvEquity", "edtAbvEquity", "cbBlwEquity", "edtBlwEquity", &TPriceAlertObj::IsCheckAbvEquity,
     &TPriceAlertObj::AboveEquity, &TPriceAlertObj::IsCheckBlwEquity, &TPriceAlertObj::BelowEquity, false},
    {"cbPL", "cbAbvPL", "edtAbvPL", "cbBlwPL", "edtBlwPL", &TPriceAlertObj::IsCheckAbvPL, &TPriceAlertObj::AbovePL,
     &TPriceAlertObj::IsCheckBlwPL, &TPriceAlertObj::BelowPL, false},
    {"cbMMargin", "cbAbvMMargin", "edtAbvMMargin", "cbBlwMMargin", "edtBlwMMargin", &TPriceAlertObj::IsCheckAbvMMargin,
     &TPriceAlertObj::AboveMMargin, &TPriceAlertObj::IsCheckBlwMMargin, &TPriceAlertObj::BelowMMargin, false},
    {"cbCash", "cbAbvCash", "edtAbvCash", "cbBlwCash", "edtBlwCash", &TPriceAlertObj::IsCheckAbvCash,
     &TPriceAlertObj::AboveCash, &TPriceAlertObj::IsCheckBlwCash, &TPriceAlertObj::BelowCash, false},
};

// The same idea for the position quantities, with one box, one edit and one whole number per row
// and no scaling.
const struct {
    const char *box, *edit;
    bool TPriceAlertObj::*check;
    std::int32_t TPriceAlertObj::*value;
} kQuantityRows[] = {
    {"cbLong", "edtLong", &TPriceAlertObj::IsCheckLongPosition, &TPriceAlertObj::LongPosition},
    {"cbShort", "edtShort", &TPriceAlertObj::IsCheckShortPosition, &TPriceAlertObj::ShortPosition},
    {"cbNet", "edtNet", &TPriceAlertObj::IsCheckNetPosition, &TPriceAlertObj::NetPosition},
};

} // namespace

TRv7SetAlertView::TRv7SetAlertView(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7SetAlertView>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7SetAlertView"));
    m_title = tr("Alert setting");
    // A window with neither side chosen: the two buttons do not exclude
    // each other by themselves, the view keeps one at most.
    ui->rbBid->setAutoExclusive(false);
    ui->rbAsk->setAutoExclusive(false);
    // Clearing the other button emits toggled(false), which both handlers ignore, so the two do
    // not keep calling each other.
    connect(ui->rbBid, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ui->rbAsk->setChecked(false);
    });
    connect(ui->rbAsk, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ui->rbBid->setChecked(false);
    });
    for (TQuantityEdit *edit : {ui->edtLong, ui->edtShort, ui->edtNet})
        edit->SetLotSize(1);
    for (TPriceEntryEdit *edit : findChildren<TPriceEntryEdit *>())
        edit->SetValue(0);
    // The default window covers the whole day until the user narrows it or a loaded record sets
    // its own times.
    ui->dtbegin->setTime(QTime(0, 0, 0));
    ui->dtEnd->setTime(QTime(23, 59, 59));
    WireChecks();
    // Connected after setupUi, so the values it puts into the boxes do not reach these handlers
    // while the view is half built.
    connect(ui->cmbType, &QComboBox::currentIndexChanged, this, &TRv7SetAlertView::cmbTypeChange);
    connect(ui->cmbProduct, &QComboBox::currentIndexChanged, this, [this](int) { cmbProductChange(); });
    connect(ui->BtnOK, &QPushButton::clicked, this, &TRv7SetAlertView::BtnOKClick);
    connect(ui->BtnClear, &QPushButton::clicked, this, &TRv7SetAlertView::BtnClearClick);
}

TRv7SetAlertView::~TRv7SetAlertView()
{
    RemoveRegistrations();
}

// The callbacks on the bus, the items and the list capture this view, so they have to be gone
// before it is destroyed.
void TRv7SetAlertView::RemoveRegistrations()
{
    if (m_busRegistered) {
        TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
        for (const QString &channel : {kRv7SetAlertViewColorUpdate, kRv7SetAlertViewUserConfigUpdate, kFormShown})
            bus->RemoveChannelizedCallback(channel, this);
        m_busRegistered = false;
        m_formShownRegistered = false;
    }
    if (m_manager) {
        // Items and list are looked up again by name instead of through kept pointers, so one the
        // manager no longer has is simply skipped.
        for (const QString &symbol : std::as_const(m_symbols))
            if (TsubItem *item = m_manager->FindItem(symbol))
                item->DeleteAllOnData(this);
        if (TsubList *list = m_manager->FindList(m_listName))
            list->DeleteOnComplete(this);
    }
}

bool TRv7SetAlertView::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QString TRv7SetAlertView::GetTitleCaption() const
{
    return m_title;
}

// Client height for each alert type, used for the size request in cmbTypeChange. Both position
// types take the default, as they show the same group.
int TRv7SetAlertView::ClientHeightOf(int typeIndex)
{
    switch (typeIndex) {
    case tiPrice: return 300;
    case tiRisk: return 375;
    default: return 315;
    }
}

// Gives a fresh, initialised view, not a copy: entered values, the chosen product and change mode
// are not carried over. It has no parent, so the caller has to take ownership.
TFrameRv7Base *TRv7SetAlertView::Clone()
{
    auto *view = new TRv7SetAlertView;
    view->InitializeView();
    return view;
}

void TRv7SetAlertView::InitializeView()
{
    // A second pass would register the callbacks again and refill the type box, losing the user's
    // choice.
    if (m_initialised)
        return;
    m_initialised = true;
    m_engine = TRV7PriceAlertControl::GetInstance();
    {
        // Filling an empty combo box selects its first entry; the blocker keeps that from running
        // cmbTypeChange before the rest is set up.
        const QSignalBlocker block(ui->cmbType);
        ui->cmbType->clear();
        // The box index is used directly as the alert type, so the entries must stand in the order
        // of the ti constants. The optional member entry comes last and therefore shifts no other.
        ui->cmbType->addItems({tr("Price Alert"), tr("Risk Alert"), tr("Position|Order Alert")});
        const QString role = UserRole();
        if (Rv7ConnectionMode() == cmAEMode && (role == kSeniorMember || role == kSyntheticMember))
            ui->cmbType->addItem(tr("Member Position|Order Alert"));
        ui->cmbType->setCurrentIndex(-1);
    }
    TAccountEdit *account = ui->eAccount;
    // In this mode the account is preset to the user's own id and can be edited only with a master
    // login. BtnClearClick and CopyAlertRecord respect the disabled state and leave the text
    // alone.
    if (Rv7ConnectionMode() == cmIMode) {
        account->setText(UserId());
        account->setEnabled(TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin());
    } else {
        account->IsAcctGroupList = true;
    }
    const QString exchange =
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("QTXExchange")).trimmed();
    m_exchange = exchange.isEmpty() ? QStringLiteral("QTX") : exchange;

    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kRv7SetAlertViewColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    bus->RegisterChannelizedCallback(kRv7SetAlertViewUserConfigUpdate, [this](void *, void *) { updateFont(); }, this, this);
    bus->RegisterChannelizedCallback(kFormShown, [this](void *data, void *) { HandleOnFormShown(data); }, this, this);
    m_busRegistered = m_formShownRegistered = true;
    updateColor();
    updateFont();
    // Needs m_exchange, so it has to come after the configuration is read.
    InitialData();
    // Lays the view out for prices although the box still shows no type; the index itself is set
    // by HandleOnFormShown or SetupParam. Until then BuildAlerts answers with an error.
    cmbTypeChange(tiPrice);
}

void TRv7SetAlertView::HandleOnFormShown(void *data)
{
    // Only the show of this view's own window counts.
    TFormChild *form = nullptr;
    // Climbs the parents to the nearest TFormChild; the view may sit several widgets deep inside
    // it.
    for (QWidget *up = parentWidget(); up && !form; up = up->parentWidget())
        form = qobject_cast<TFormChild *>(up);
    // The data is only compared as an address and never dereferenced, so it has to be the
    // TFormChild pointer itself.
    if (!data || data != static_cast<void *>(form) || !m_formShownRegistered)
        return;
    // Works once: later shows of the same window keep the type the user has picked meanwhile.
    m_formShownRegistered = false;
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
    // In change mode the type came from the loaded record and must not fall back to price.
    if (!m_changeMode) {
        const QSignalBlocker block(ui->cmbType);
        ui->cmbType->setCurrentIndex(tiPrice);
        cmbTypeChange(tiPrice);
    }
}

void TRv7SetAlertView::SetupParam(const QStringList &params)
{
    {
        // The signal is blocked and the handler called by hand, so the layout is redone exactly
        // once, even if the index was already this one.
        const QSignalBlocker block(ui->cmbType);
        ui->cmbType->setCurrentIndex(tiPrice);
    }
    cmbTypeChange(tiPrice);
    if (params.isEmpty())
        return;
    // The first parameter holds name=value pairs. For example, "Symbol=ABC,ChangeKey=12" selects
    // ABC and opens alert 12 for changing.
    const QStringList items = platform::FromCommaText(params.first());
    const QString symbol = platform::ValueOfName(items, QStringLiteral("Symbol")).trimmed();
    if (!symbol.isEmpty())
        SelectSymbol(symbol);
    const QString key = platform::ValueOfName(items, QStringLiteral("ChangeKey")).trimmed();
    if (key.isEmpty())
        return;
    // From here on Finish changes this alert instead of only adding, Clear does nothing, and the
    // first show of the window leaves the type alone.
    m_changeMode = true;
    m_changeKey = key;
    m_title = QStringLiteral("%1(%2:%3)").arg(tr("Change Alert"), tr("Alert No."), key);
    setWindowTitle(m_title);
    OnCaptionReset(this, m_title);
    const TRV7PriceAlertModel *model = m_engine ? m_engine->Model() : nullptr;
    if (const TPriceAlertObj *alert = model ? model->GetRecordByID(key) : nullptr)
        CopyAlertRecord(*alert);
}

// --- the product list

void TRv7SetAlertView::InitialData()
{
    TsubMgr *manager = TsubMgr::last();
    if (!manager || !IsFeedKeySafe(m_exchange))
        return;
    TsubList *list = manager->listOf(m_exchange, true);
    if (!list)
        return;
    m_manager = manager;
    // The list may carry another name than the exchange; the name is kept because
    // RemoveRegistrations finds the list by it.
    m_listName = list->Name.isEmpty() ? m_exchange : list->Name;
    // Registered before the state is looked at, so a later completion is caught as well. If both
    // paths run, the second adds only symbols not yet known.
    list->AddOnComplete(static_cast<const void *>(this), [this](TsubList *done) { SymbolListComplete(done); });
    if (list->State == 1)
        SymbolListComplete(list);
}

void TRv7SetAlertView::SymbolListComplete(TsubList *list)
{
    if (!list || !m_manager)
        return;
    std::vector<TsubItem *> opened;
    {
        // Adding to an empty box would otherwise select an entry and run cmbProductChange in the
        // middle of the fill.
        const QSignalBlocker block(ui->cmbProduct);
        // The box picks its first item by itself: the choice stays the user's.
        const int chosen = ui->cmbProduct->currentIndex();
        for (const QString &entry : std::as_const(list->Strings)) {
            const QString symbol = entry.trimmed();
            // Blank, repeated and unusable keys are skipped. The duplicate check also lets a
            // repeated completion append only what is new, without a second callback per item.
            if (symbol.isEmpty() || m_symbols.contains(symbol) || !IsFeedKeySafe(symbol))
                continue;
            // The symbol and its box entry are added together and only at the end, so position n
            // means the same product in both and the index saved above stays valid.
            m_symbols << symbol;
            ui->cmbProduct->addItem(symbol);
            if (TsubItem *item = m_manager->symbolOf(symbol)) {
                item->AddOnData(static_cast<const void *>(this), [this](TsubItem *sender) { ItemUpdate(sender); });
                opened.push_back(item);
            }
        }
        ui->cmbProduct->setCurrentIndex(chosen);
    }
    // Items that already hold data are shown now rather than at their next update, after the box
    // is complete and its signals work again.
    for (TsubItem *item : opened)
        if (item->State == 1 || item->State == 3)
            ItemUpdate(item);
    // Takes up a symbol asked for before the list arrived. If it is still missing, SelectSymbol
    // stores it again for the next completion.
    if (!m_pendingSymbol.isEmpty())
        SelectSymbol(m_pendingSymbol);
}

void TRv7SetAlertView::SelectSymbol(const QString &symbol)
{
    const int at = int(m_symbols.indexOf(symbol));
    if (at < 0) {
        m_pendingSymbol = symbol;
        return;
    }
    m_pendingSymbol.clear();
    // setCurrentIndex emits nothing when the index stays the same, so the refresh is called by
    // hand in that case.
    if (ui->cmbProduct->currentIndex() == at)
        cmbProductChange();
    else
        ui->cmbProduct->setCurrentIndex(at);
}

// Reads m_symbols and not the box text, because ItemUpdate turns a text such as "ABC" into
// "ABC(name)". Returns an empty string when nothing is selected.
QString TRv7SetAlertView::SelectedProduct() const
{
    const int at = ui->cmbProduct->currentIndex();
    return at >= 0 && at < m_symbols.size() ? m_symbols[at] : QString();
}

void TRv7SetAlertView::ItemUpdate(TsubItem *item)
{
    if (!item)
        return;
    const QString symbol = item->Key();
    // A name is taken once; the prices of every tick need no lookup of it.
    const int at = m_names.contains(symbol) ? -1 : int(m_symbols.indexOf(symbol));
    if (at >= 0) {
        const QString name = TPriceTreeFrm::NameByLanguage(item);
        // An empty name is not recorded, so the next update of the item tries again.
        if (!name.isEmpty()) {
            m_names.insert(symbol, name);
            ui->cmbProduct->setItemText(at, symbol + u'(' + name + u')');
        }
    }
    // Every listed symbol reports here, but only the one being followed may write the two price
    // labels.
    if (!m_priceSymbol.isEmpty() && symbol == m_priceSymbol)
        ShowPrices(item);
}

void TRv7SetAlertView::cmbProductChange()
{
    // The price labels belong to the price alert alone; for the position types the product is just
    // read when OK is pressed.
    if (TypeIndex() != tiPrice)
        return;
    Follow(SelectedProduct());
}

void TRv7SetAlertView::Follow(const QString &symbol)
{
    // Cleared first, so the last product's prices do not stand beside the new one while it has no
    // data.
    ClearPrices();
    // Set before the item is looked up, so that later updates are shown even when there is nothing
    // to show yet.
    m_priceSymbol = symbol;
    if (symbol.isEmpty() || !m_manager)
        return;
    TsubItem *item = m_manager->FindItem(symbol);
    if (item && (item->State == 1 || item->State == 3))
        ShowPrices(item);
}

void TRv7SetAlertView::ShowPrices(TsubItem *item)
{
    // Field 1 goes to the bid label and field 2 to the ask label, the same numbers AddPriceAlert
    // writes as Side.
    ui->lBid->setText(platform::FormatFloat(QStringLiteral("#,##0.##"), item->getDoubleValue(1)));
    ui->lAsk->setText(platform::FormatFloat(QStringLiteral("#,##0.##"), item->getDoubleValue(2)));
}

void TRv7SetAlertView::ClearPrices()
{
    ui->lBid->clear();
    ui->lAsk->clear();
}

// --- the type

int TRv7SetAlertView::TypeIndex() const
{
    return ui->cmbType->currentIndex();
}

// There is one account field and one product box for all types. They are moved between the groups,
// so what was entered survives a change of type.
void TRv7SetAlertView::PlaceAccountAndProduct(int index)
{
    const bool position = index == tiPosition || index == tiMemberPosition;
    QWidget *accountGroup = position ? static_cast<QWidget *>(ui->gbPositionAlert) : ui->gbRiskAlert;
    // Reparented only when the group really changes, since setParent hides the widget. The
    // setVisible calls below bring the account back; the product needs its own show calls.
    if (ui->eAccount->parentWidget() != accountGroup) {
        ui->lblAccount->setParent(accountGroup);
        ui->eAccount->setParent(accountGroup);
        ui->lblAccount->move(10, 22);
        ui->eAccount->move(72, 20);
    }
    // A member alert is made for the user's own id, so there is no account to enter.
    const bool showAccount = index != tiMemberPosition;
    ui->lblAccount->setVisible(showAccount);
    ui->eAccount->setVisible(showAccount);

    QWidget *productGroup = position ? static_cast<QWidget *>(ui->gbPositionAlert) : ui->gbPriceAlert;
    if (ui->cmbProduct->parentWidget() != productGroup) {
        ui->lblProduct->setParent(productGroup);
        ui->cmbProduct->setParent(productGroup);
        ui->lblProduct->show();
        ui->cmbProduct->show();
    }
    if (position) {
        ui->lblProduct->move(110, 70);
        ui->cmbProduct->move(172, 67);
        // For the position types the product matters only with a quantity condition, so the box
        // follows cbPosition, here and in its toggled handler.
        ui->cmbProduct->setEnabled(ui->cbPosition->isChecked());
    } else {
        ui->lblProduct->move(10, 22);
        ui->cmbProduct->move(72, 20);
        ui->cmbProduct->setEnabled(true);
    }
}

void TRv7SetAlertView::cmbTypeChange(int index)
{
    // An index of -1 means no selection; the current layout is kept.
    if (index < 0)
        return;
    QWidget *shown = index == tiPrice  ? static_cast<QWidget *>(ui->gbPriceAlert)
                     : index == tiRisk ? static_cast<QWidget *>(ui->gbRiskAlert)
                                       : static_cast<QWidget *>(ui->gbPositionAlert);
    for (QWidget *group : {static_cast<QWidget *>(ui->gbPriceAlert), static_cast<QWidget *>(ui->gbRiskAlert),
                           static_cast<QWidget *>(ui->gbPositionAlert)})
        group->setVisible(group == shown);
    PlaceAccountAndProduct(index);
    // The trigger group and the buttons sit under the group shown.
    const int triggerTop = shown->geometry().bottom() + 3;
    ui->gbTrigger->move(ui->gbTrigger->x(), triggerTop);
    const int buttonTop = ui->gbTrigger->geometry().bottom() + 3;
    ui->BtnOK->move(ui->BtnOK->x(), buttonTop);
    ui->BtnClear->move(ui->BtnClear->x(), buttonTop);

    if (index == tiMemberPosition) {
        const bool synthetic = UserRole() == kSyntheticMember;
        ui->cbOrder->setVisible(synthetic);
        // Unticked as well as hidden, so that no order condition remains which the user cannot
        // see.
        if (!synthetic)
            ui->cbOrder->setChecked(false);
    } else {
        ui->cbOrder->setVisible(true);
    }
    OnSizeRequest(this, QRect(0, 0, kClientWidth, ClientHeightOf(index)));
    // Stops updates from writing the labels; only the price type starts following a product again.
    m_priceSymbol.clear();
    ClearPrices();
    if (index == tiPrice)
        Follow(SelectedProduct());
}

// --- the check boxes

void TRv7SetAlertView::WireChecks()
{
    // Makes an edit usable only while its box is ticked. Unticking runs the reset, so a disabled
    // field keeps no old value.
    const auto follow = [this](QCheckBox *box, QWidget *edit, auto reset) {
        edit->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, this, [edit, reset](bool on) {
            edit->setEnabled(on);
            if (!on)
                reset();
        });
    };
    for (TPriceEntryEdit *edit : {ui->edtAbove, ui->edtBelow})
        follow(edit == ui->edtAbove ? ui->cbAbove : ui->cbBelow, edit, [edit] { edit->SetValue(0); });
    for (const auto &row : kRiskRows) {
        QCheckBox *main = Check(QLatin1String(row.main));
        QCheckBox *above = Check(QLatin1String(row.above));
        QCheckBox *below = Check(QLatin1String(row.below));
        auto *aboveEdit = PriceEdit(QLatin1String(row.aboveEdit));
        auto *belowEdit = PriceEdit(QLatin1String(row.belowEdit));
        follow(above, aboveEdit, [aboveEdit] { aboveEdit->SetValue(0); });
        follow(below, belowEdit, [belowEdit] { belowEdit->SetValue(0); });
        // The two sides can be ticked only after the row's main box, which starts them off through
        // the handler below.
        above->setEnabled(false);
        below->setEnabled(false);
        connect(main, &QCheckBox::toggled, this, [above, below](bool on) {
            above->setEnabled(on);
            below->setEnabled(on);
            if (!on) {
                // Unticking a side fires its own handler, so one click on the main box also
                // disables and zeroes both edits of the row.
                above->setChecked(false);
                below->setChecked(false);
            }
        });
    }
    for (const auto &row : kQuantityRows) {
        QCheckBox *box = Check(QLatin1String(row.box));
        TQuantityEdit *edit = QuantityEdit(QLatin1String(row.edit));
        follow(box, edit, [edit] { edit->SetValue(0); });
        box->setEnabled(false);
    }
    connect(ui->cbPosition, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *box : {ui->cbLong, ui->cbShort, ui->cbNet}) {
            box->setEnabled(on);
            if (!on)
                box->setChecked(false);
        }
        // For a price alert the product box must stay usable whatever the state of cbPosition.
        const int index = TypeIndex();
        if (index == tiPosition || index == tiMemberPosition)
            ui->cmbProduct->setEnabled(on);
    });
    // The message goes with the popup: without it the text is cleared and locked.
    follow(ui->cbPopup, ui->eMsg, [this] { ui->eMsg->clear(); });
}

// --- OK and Clear

QStringList TRv7SetAlertView::Accounts() const
{
    QStringList accounts;
    // Blank entries are dropped: "A1,,B2" gives two accounts, and an empty field gives none, which
    // the callers report as an error.
    for (const QString &item : platform::FromCommaText(ui->eAccount->text().trimmed()))
        if (!item.trimmed().isEmpty())
            accounts << item.trimmed();
    return accounts;
}

void TRv7SetAlertView::ApplyCommon(TPriceAlertObj &alert) const
{
    const bool popup = ui->cbPopup->isChecked();
    const bool sound = ui->cbSound->isChecked();
    // With no popup this falls to sound, which is right only because AlertFunctionChosen has made
    // sure that one of the two is ticked.
    alert.Action = popup && sound ? TPriceAlertObj::atPopupNSound
                   : popup        ? TPriceAlertObj::atPopUpMsg
                                  : TPriceAlertObj::atSound;
    // Index 1 gives 1; every other index, including -1 for no selection, gives 0.
    alert.Frequency = ui->cmbTimes->currentIndex() == 1 ? 1 : 0;
    alert.Begin = TimeOfDay(ui->dtbegin->time());
    alert.End = TimeOfDay(ui->dtEnd->time());
    const QString remark = ui->eMsg->text().trimmed();
    if (!remark.isEmpty())
        alert.Remark = remark;
    // New alerts are marked as monitored, while a record sent as a change goes out with this off.
    // It also applies to further accounts added in change mode.
    alert.IsMonitor = !m_changeMode;
}

// Returns either at least one record and no error, or an error and no records. The controls are
// only read, so the user can correct the input and press OK again.
std::vector<TPriceAlertObj> TRv7SetAlertView::BuildAlerts(QString &error) const
{
    error.clear();
    switch (TypeIndex()) {
    case tiPrice: return AddPriceAlert(error);
    case tiRisk: return AddRiskAlert(error);
    case tiPosition:
    case tiMemberPosition: return AddPositionAlert(error);
    default: error = tr("Please select alert condition"); return {};
    }
}

bool TRv7SetAlertView::AlertFunctionChosen(QString &error) const
{
    if (ui->cbPopup->isChecked() || ui->cbSound->isChecked())
        return true;
    error = tr("Please select alert function");
    return false;
}

std::vector<TPriceAlertObj> TRv7SetAlertView::AddPriceAlert(QString &error) const
{
    error.clear();
    const QString product = SelectedProduct();
    if (product.isEmpty())
        error = tr("Please select a product");
    else if (!ui->rbBid->isChecked() && !ui->rbAsk->isChecked())
        error = tr("Please select Bid/Ask");
    else if (!ui->cbAbove->isChecked() && !ui->cbBelow->isChecked())
        error = tr("Please select alert condition");
    // The function check runs only if no error was found before, so the first problem is the one
    // shown.
    if (!error.isEmpty() || !AlertFunctionChosen(error))
        return {};
    TPriceAlertObj alert;
    alert.Type = TPriceAlertObj::tyPrice;
    alert.Symbol = product;
    // One of the two buttons is known to be ticked here, so not bid means ask.
    alert.Side = ui->rbBid->isChecked() ? 1 : 2;
    alert.IsCheckAbvPrc = ui->cbAbove->isChecked();
    if (alert.IsCheckAbvPrc)
        alert.AbovePrice = ui->edtAbove->GetValue();
    alert.IsCheckBlwPrc = ui->cbBelow->isChecked();
    if (alert.IsCheckBlwPrc)
        alert.BelowPrice = ui->edtBelow->GetValue();
    ApplyCommon(alert);
    return {alert};
}

std::vector<TPriceAlertObj> TRv7SetAlertView::AddRiskAlert(QString &error) const
{
    error.clear();
    bool condition = false;
    // The main boxes need no test: unticking one clears both of its sides, so a ticked side is
    // enough.
    for (const auto &row : kRiskRows)
        condition = condition || Check(QLatin1String(row.above))->isChecked() ||
                    Check(QLatin1String(row.below))->isChecked();
    const QStringList accounts = Accounts();
    if (accounts.isEmpty())
        error = tr("Account cannot be null!");
    else if (!condition)
        error = tr("Please select alert condition");
    if (!error.isEmpty() || !AlertFunctionChosen(error))
        return {};
    std::vector<TPriceAlertObj> alerts;
    // One record per account with the same conditions, so "A1,B2" gives two alerts.
    for (const QString &account : accounts) {
        TPriceAlertObj alert;
        alert.Type = TPriceAlertObj::tyRisk;
        alert.Account = account;
        for (const auto &row : kRiskRows) {
            const double scale = row.percent ? 100.0 : 1.0;
            // The single = is meant: it stores the box state in the record and tests it, so the
            // limit is read only for a ticked side.
            if ((alert.*row.checkAbove = Check(QLatin1String(row.above))->isChecked()))
                alert.*row.aboveValue = PriceEdit(QLatin1String(row.aboveEdit))->GetValue() / scale;
            if ((alert.*row.checkBelow = Check(QLatin1String(row.below))->isChecked()))
                alert.*row.belowValue = PriceEdit(QLatin1String(row.belowEdit))->GetValue() / scale;
        }
        ApplyCommon(alert);
        alerts.push_back(alert);
    }
    return alerts;
}

std::vector<TPriceAlertObj> TRv7SetAlertView::AddPositionAlert(QString &error) const
{
    error.clear();
    const bool member = TypeIndex() == tiMemberPosition;
    const QStringList accounts = member ? QStringList{UserId()} : Accounts();
    bool quantities = false;
    bool quantitiesValid = true;
    for (const auto &row : kQuantityRows)
        if (Check(QLatin1String(row.box))->isChecked()) {
            quantities = true;
            // Each ticked quantity must be above zero; a single zero among them rejects the whole
            // input.
            quantitiesValid = quantitiesValid && QuantityEdit(QLatin1String(row.edit))->GetValue() > 0;
        }
    // isHidden asks about this box alone, whereas isVisible would also be false whenever a parent
    // is not on screen.
    const bool order = !ui->cbOrder->isHidden() && ui->cbOrder->isChecked();
    if (!member && accounts.isEmpty())
        error = tr("Account cannot be null!");
    else if (!order && !quantities)
        error = tr("Please select alert condition");
    else if (quantities && (SelectedProduct().isEmpty() || !quantitiesValid))
        error = tr("Please select alert condition");
    if (!error.isEmpty() || !AlertFunctionChosen(error))
        return {};
    std::vector<TPriceAlertObj> alerts;
    for (const QString &account : accounts) {
        TPriceAlertObj alert;
        alert.Type = TPriceAlertObj::tyPosition;
        alert.Account = account;
        alert.IsCheckOrderAlert = order;
        alert.IsUserAlert = member;
        for (const auto &row : kQuantityRows) {
            const int value = QuantityEdit(QLatin1String(row.edit))->GetValue();
            if (!Check(QLatin1String(row.box))->isChecked() || value <= 0)
                continue;
            // Set only by a ticked row, so an alert on orders alone keeps the position part off.
            alert.IsCheckPositionAlert = true;
            alert.*row.check = true;
            alert.*row.value = value;
            alert.Symbol = SelectedProduct();
        }
        ApplyCommon(alert);
        alerts.push_back(alert);
    }
    return alerts;
}

void TRv7SetAlertView::BtnOKClick()
{
    QString error;
    std::vector<TPriceAlertObj> alerts = BuildAlerts(error);
    if (!error.isEmpty()) {
        RV7MessageDlg(error, TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    Finish(std::move(alerts));
}

// False means there was nothing to send or no engine. True does not say that the engine accepted
// each alert; only the numbers it gave out are reported to the user.
bool TRv7SetAlertView::Finish(std::vector<TPriceAlertObj> alerts)
{
    if (alerts.empty() || !m_engine)
        return false;
    QStringList ids;
    size_t first = 0;
    if (m_changeMode) {
        // The first account's alert takes the number being changed; further
        // accounts of the list get alerts of their own, not lost.
        alerts.front().Id = m_changeKey;
        m_engine->ChangeAlert(alerts.front());
        // With alert 12 being changed and the accounts "A1,B2", A1 takes number 12 and the loop
        // below adds only B2.
        first = 1;
    }
    for (size_t i = first; i < alerts.size(); ++i) {
        QString id;
        if (m_engine && m_engine->AddAlert(&alerts[i], id))
            ids << id;
    }
    // The message box runs its own event loop, in which this view may be deleted. The QPointer
    // then turns null, so members are reached only through it afterwards.
    const QPointer<TRv7SetAlertView> self(this);
    if (!ids.isEmpty())
        RV7MessageDlg(tr("New record added, sequence NO: %s").replace(QStringLiteral("%s"), ids.join(u',')),
                      TMsgDlgType::Information, platform::mbOK, 0);
    if (self && self->m_changeMode)
        self->Close();
    return true;
}

void TRv7SetAlertView::BtnClearClick()
{
    // A view opened to change an alert keeps the loaded record on screen.
    if (m_changeMode)
        return;
    ui->cmbProduct->setCurrentIndex(-1);
    m_priceSymbol.clear();
    ClearPrices();
    ui->rbBid->setChecked(false);
    ui->rbAsk->setChecked(false);
    ui->edtAbove->SetValue(0);
    ui->edtBelow->SetValue(0);
    for (QCheckBox *box : {ui->cbAbove, ui->cbBelow, ui->cbPopup, ui->cbSound})
        box->setChecked(false);
    // Unticking the main box is enough: the handlers from WireChecks clear its sides and their
    // limits.
    for (const auto &row : kRiskRows)
        Check(QLatin1String(row.main))->setChecked(false);
    ui->cmbTime->setCurrentIndex(0);
    ui->cmbTimes->setCurrentIndex(0);
    // A disabled field holds the preset account, which the user could not type in again.
    if (ui->eAccount->isEnabled())
        ui->eAccount->clear();
    for (QCheckBox *box : {ui->cbOrder, ui->cbPosition, ui->cbLong, ui->cbShort, ui->cbNet})
        box->setChecked(false);
}

void TRv7SetAlertView::CopyAlertRecord(const TPriceAlertObj &alert)
{
    int index = tiPrice;
    if (alert.Type == TPriceAlertObj::tyRisk)
        index = tiRisk;
    else if (alert.Type == TPriceAlertObj::tyPosition)
        index = alert.IsUserAlert && ui->cmbType->count() > tiMemberPosition ? tiMemberPosition : tiPosition;
    {
        const QSignalBlocker block(ui->cmbType);
        ui->cmbType->setCurrentIndex(index);
    }
    // Must come before the fields are filled, as it decides whether cbOrder is shown and may
    // untick it.
    cmbTypeChange(index);
    // If the product list has not arrived yet, the symbol waits and is selected on completion.
    if (!alert.Symbol.isEmpty())
        SelectSymbol(alert.Symbol);
    ui->rbBid->setChecked(alert.Side == 1);
    ui->rbAsk->setChecked(alert.Side == 2);
    ui->cbAbove->setChecked(alert.IsCheckAbvPrc);
    if (alert.IsCheckAbvPrc)
        ui->edtAbove->SetValue(alert.AbovePrice);
    ui->cbBelow->setChecked(alert.IsCheckBlwPrc);
    if (alert.IsCheckBlwPrc)
        ui->edtBelow->SetValue(alert.BelowPrice);
    for (const auto &row : kRiskRows) {
        const double scale = row.percent ? 100.0 : 1.0;
        // The main box goes first: unticking it later would clear the sides set below. It has no
        // field of its own and is derived from the two sides.
        Check(QLatin1String(row.main))->setChecked(alert.*row.checkAbove || alert.*row.checkBelow);
        Check(QLatin1String(row.above))->setChecked(alert.*row.checkAbove);
        // The limit is written after its box is set, because unticking resets the edit. A stored
        // 0.8 in a percent row shows as 80.
        if (alert.*row.checkAbove)
            PriceEdit(QLatin1String(row.aboveEdit))->SetValue(alert.*row.aboveValue * scale);
        Check(QLatin1String(row.below))->setChecked(alert.*row.checkBelow);
        if (alert.*row.checkBelow)
            PriceEdit(QLatin1String(row.belowEdit))->SetValue(alert.*row.belowValue * scale);
    }
    // A user alert carries the user's id, not an entered account, and a disabled field keeps its
    // preset text.
    if (!alert.IsUserAlert && !alert.Account.isEmpty() && ui->eAccount->isEnabled())
        ui->eAccount->setText(alert.Account);
    ui->cbOrder->setChecked(alert.IsCheckOrderAlert && !ui->cbOrder->isHidden());
    // Set before the quantity rows, since unticking it clears them.
    ui->cbPosition->setChecked(alert.IsCheckPositionAlert);
    for (const auto &row : kQuantityRows) {
        Check(QLatin1String(row.box))->setChecked(alert.IsCheckPositionAlert && alert.*row.check);
        if (alert.IsCheckPositionAlert && alert.*row.check)
            QuantityEdit(QLatin1String(row.edit))->SetValue(alert.*row.value);
    }
    ui->cbPopup->setChecked(alert.Action == TPriceAlertObj::atPopUpMsg || alert.Action == TPriceAlertObj::atPopupNSound);
    ui->cbSound->setChecked(alert.Action == TPriceAlertObj::atSound || alert.Action == TPriceAlertObj::atPopupNSound);
    ui->cmbTimes->setCurrentIndex(alert.Frequency == 1 ? 1 : 0);
    // Both ends must be zero or more; otherwise the time window on screen is left as it is.
    if (alert.Begin >= 0 && alert.End >= 0) {
        ui->dtbegin->setTime(TimeOf(alert.Begin));
        ui->dtEnd->setTime(TimeOf(alert.End));
    }
    // Comes after cbPopup is set, because unticking that box clears the message.
    if (ui->cbPopup->isChecked())
        ui->eMsg->setText(alert.Remark);
}

// --- looks

void TRv7SetAlertView::updateColor()
{
    InitializeColor();
    FillBackground(LabelFontColor);
    // The form's colours, not the palette's defaults: a scheme without
    // entry colours must not paint the boxes black.
    using TColor = platform::TColor;
    // Here and below a colour of 0 counts as not set and gives way to a standard one.
    const TColor input = NormalInputBackColor ? NormalInputBackColor : platform::clWindow;
    const TColor entry = TEntryEditBase::EntryColour(QStringLiteral("coEntryInactiveBground"));
    // findChildren goes through all levels, so controls nested inside the groups are coloured too.
    for (TColorGroupBox *group : findChildren<TColorGroupBox *>()) {
        group->SetColor(BackColor);
        group->SetFontColor(LabelFontColor);
    }
    for (TColorCheckBox *box : findChildren<TColorCheckBox *>()) {
        box->SetColor(BackColor);
        box->SetFontColor(LabelFontColor);
        box->SetBoxBackColor(CheckBackColor ? CheckBackColor : platform::clWhite);
        // There is no fallback for the tick: if none is set, the box keeps the colour it has.
        if (CheckTickColor)
            box->SetTickColor(CheckTickColor);
    }
    for (TColorRadioButton *button : findChildren<TColorRadioButton *>()) {
        button->SetColor(BackColor);
        button->SetFontColor(LabelFontColor);
        button->SetBoxBackColor(CheckBackColor ? CheckBackColor : platform::clWhite);
        if (CheckTickColor)
            button->SetTickColor(CheckTickColor);
    }
    const TColor button = ButtonBackColor ? ButtonBackColor : TColorCombobox::StandardButtonColor;
    const TColor arrow = ArrowColor ? ArrowColor : TColorCombobox::StandardArrowColor;
    for (TColorCombobox *box : findChildren<TColorCombobox *>()) {
        box->SetColor(input);
        box->SetFontColor(DataColor);
        box->SetButtonColor(button);
        box->SetArrowColor(arrow);
    }
    // The entry fields take their own background, not the one of the combo boxes, but share the
    // button and arrow colours.
    for (TEntryEditBase *edit : findChildren<TEntryEditBase *>()) {
        edit->SetColor(entry);
        edit->SetFontColor(DataColor);
        edit->SetButtonColor(button);
        edit->SetArrowColor(arrow);
    }
}

void TRv7SetAlertView::updateFont()
{
    InitializeFont();
}

// --- parts

TAccountEdit *TRv7SetAlertView::AccountEdit() const
{
    return ui->eAccount;
}

QComboBox *TRv7SetAlertView::TypeBox() const
{
    return ui->cmbType;
}

QComboBox *TRv7SetAlertView::ProductBox() const
{
    return ui->cmbProduct;
}

// Finds a control by its object name in the form, at any depth; null when there is none.
QWidget *TRv7SetAlertView::Control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// Searches all levels, so a box is found in whichever group it stands. The result is null if the
// name is unknown or belongs to another type, so names in the row tables must match in both.
QCheckBox *TRv7SetAlertView::Check(const QString &name) const
{
    return findChild<QCheckBox *>(name);
}

TPriceEntryEdit *TRv7SetAlertView::PriceEdit(const QString &name) const
{
    return findChild<TPriceEntryEdit *>(name);
}

TQuantityEdit *TRv7SetAlertView::QuantityEdit(const QString &name) const
{
    return findChild<TQuantityEdit *>(name);
}
