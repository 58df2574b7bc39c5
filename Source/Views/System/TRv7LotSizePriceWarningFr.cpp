/*
 * Lets the user edit a list of warning limits per product group and keeps it as one line of text
 * in the user configuration. On construction the stored text is parsed into entries, which a hash
 * list orders and a vector owns, and the grid is redrawn from that list after each change. Add and
 * Delete change the entries in memory, and Confirm turns them back into text and stores it. The
 * group choices come from the price feed's lists, read at once or through completions registered
 * with this view as owner, so the destructor has to withdraw them. Clones also follow font and
 * colour events on the bus.
 */
#include "Source/Views/System/TRv7LotSizePriceWarningFr.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7LotSizePriceWarningFr.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

namespace {

const QString kRv7LotSizePriceWarningFrPreference = QStringLiteral("Preference");
const QString kTemplateKey = QStringLiteral("LotSizePrice_Warning");
// Used twice: as the second field of a stored entry and as the end of its lookup key, so group
// "ABC" is found under "ABC2".
const QString kProductType = QStringLiteral("2");
// Must match the ids 0 to 5 given out in InitializeGridColumn; RefreshGridView sizes its row of
// texts by it.
constexpr int kColumns = 6;
constexpr int kRowHeight = 21;
// Two completions of one view may wait on the same list.
const tolvHandlerKey kGroupsKey(1);
const tolvHandlerKey kSymbolsKey(2);

// The stored text is split at "," and ";" and its fields trimmed, so a
// group holding a separator would come back as something else; quotes and
// blanks are refused too.
bool GroupReadsBack(const QString &group)
{
    // An empty group passes this test, so the caller has to refuse empty text itself.
    return std::none_of(group.begin(), group.end(), [](QChar c) {
        return c == u',' || c == u';' || c == u'"' || c.isSpace();
    });
}

} // namespace

// The handlers are connected before Initialize fills the widgets. Filling the exchange box does
// not run cmbExchChange, because activated is not emitted for changes made by code.
TRv7LotSizePriceWarningFr::TRv7LotSizePriceWarningFr(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7LotSizePriceWarningFr>())
{
    ui->setupUi(this);
    connect(ui->btnAddChange, &QPushButton::clicked, this, [this] { btnAddChangeClick(); });
    connect(ui->btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(ui->btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Only the user's choice requests groups: selecting a row sets the box itself.
    connect(ui->cmbExch, &QComboBox::activated, this, [this] { cmbExchChange(); });
    connect(ui->eDevRate, &QLineEdit::editingFinished, this, [this] { eDevRateExit(); });
    connect(ui->eAbsolute, &QLineEdit::editingFinished, this, [this] { eAbsoluteExit(); });
    connect(ui->eMaxLots, &QLineEdit::editingFinished, this, [this] { eMaxLotsExit(); });
    ui->gGrid->installEventFilter(this);
    ui->gGrid->onSelectCell(this, [this](TGridCellEvent *e) { gGridSelectCell(e->col, e->row); });
    Initialize();
}

// The callbacks registered on the bus, the feed lists and the grid all lead back to this object,
// so they are withdrawn here while the widgets still exist. The bus is touched only if
// InitializeFrame registered this instance.
TRv7LotSizePriceWarningFr::~TRv7LotSizePriceWarningFr()
{
    if (m_onEventBus) {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    }
    DropListRegistrations();
    ui->gGrid->removeCallbacks(this);
}

QComboBox *TRv7LotSizePriceWarningFr::cmbExch() const { return ui->cmbExch; }
QComboBox *TRv7LotSizePriceWarningFr::cmbProductGroup() const { return ui->cmbProductGroup; }
QComboBox *TRv7LotSizePriceWarningFr::cmbProductType() const { return ui->cmbProductType; }
QComboBox *TRv7LotSizePriceWarningFr::cmbAction() const { return ui->cmbAction; }
QLineEdit *TRv7LotSizePriceWarningFr::eDevRate() const { return ui->eDevRate; }
QLineEdit *TRv7LotSizePriceWarningFr::eAbsolute() const { return ui->eAbsolute; }
QLineEdit *TRv7LotSizePriceWarningFr::eMaxLots() const { return ui->eMaxLots; }
QPushButton *TRv7LotSizePriceWarningFr::btnAddChange() const { return ui->btnAddChange; }
QPushButton *TRv7LotSizePriceWarningFr::btnDelete() const { return ui->btnDelete; }
QPushButton *TRv7LotSizePriceWarningFr::btnConfirm() const { return ui->btnConfirm; }
QPushButton *TRv7LotSizePriceWarningFr::btnCancel() const { return ui->btnCancel; }
TStringAlignGrid *TRv7LotSizePriceWarningFr::gGrid() const { return ui->gGrid; }
QWidget *TRv7LotSizePriceWarningFr::panelForBtn() const { return ui->panelForBtn; }

// The argument is ignored here and in MapProductType, so whatever type an entry was stored with,
// its key is the group followed by "2".
QString TRv7LotSizePriceWarningFr::GetProductType(const QString &) { return tr("Futures"); }
QString TRv7LotSizePriceWarningFr::MapProductType(const QString &) { return kProductType; }

// The order matters: the columns must exist before the template is loaded, since ColumnOf answers
// -1 without ColList and RefreshGridView would then write no cells. The fonts are prepared before
// Font is handed to the grid.
void TRv7LotSizePriceWarningFr::Initialize()
{
    TStringAlignGrid *grid = ui->gGrid;
    grid->setFixedRows(0);
    grid->setColCount(kColumns);
    // One heading row plus one blank row, the same shape RefreshGridView gives a table without
    // entries.
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setDefaultRowHeight(kRowHeight);
    grid->setRowSelect(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    InitializeExchList();
    InitializePoductTypeList();
    InitializeActionList();
    InitializeColor();
    InitializeFont();
    grid->setFont(Font);
    InitializeGridColumn();
    LoadTemplateFromConfig();
}

void TRv7LotSizePriceWarningFr::InitializeExchList()
{
    QString text = TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"),
                                                                   QStringLiteral("exchangeList"));
    // The application profile comes first; the user configuration's exchange list is the fallback
    // when the profile has no text, and its pointer may be null.
    if (text.isEmpty()) {
        const QStringList *exchanges = TUserConfigMgr::GetInstance()->ExchangeList;
        text = exchanges ? platform::ToCommaText(*exchanges) : QString();
    }
    if (text.trimmed().isEmpty())
        return;
    const QStringList exchanges = platform::FromCommaText(text);
    ui->cmbExch->clear();
    ui->cmbExch->addItems(exchanges);
    // Asks for the groups of each exchange, not just the one shown, because selecting a grid row
    // must find the exchange of a group that may belong to another one.
    for (const QString &exchange : exchanges) {
        CurrentExchange = exchange.trimmed();
        ProcessListProductGroups(CurrentExchange);
    }
    if (ui->cmbExch->count() == 0)
        return;
    ui->cmbExch->setCurrentIndex(0);
    // After the loop CurrentExchange holds the last exchange, so it is set back to the one the box
    // shows before that exchange's groups are requested for the group box.
    CurrentExchange = ui->cmbExch->currentText().trimmed();
    ProcessGetSymbols(CurrentExchange);
}

void TRv7LotSizePriceWarningFr::InitializePoductTypeList()
{
    ui->cmbProductType->clear();
    ui->cmbProductType->addItem(tr("Futures"));
    ui->cmbProductType->setCurrentIndex(0);
}

void TRv7LotSizePriceWarningFr::InitializeActionList()
{
    ui->cmbAction->clear();
    ui->cmbAction->addItem(tr("Warning"));
    ui->cmbAction->setCurrentIndex(0);
}

void TRv7LotSizePriceWarningFr::InitializeColor()
{
    TFrameRv7Base::InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The "Color" preference holds the name of the scheme, and the colours themselves are then
    // looked up under that name.
    const QString scheme = config->GetStrValue(kRv7LotSizePriceWarningFrPreference, QStringLiteral("Color"));
    ui->gGrid->setSelectedColors(
        platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground")), palette()), QColor());
    // Several rows can be selected together, which is why btnDeleteClick works on a set of rows.
    ui->gGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TRv7LotSizePriceWarningFr::InitializeGridColumn()
{
    // Built once and then reused. The numbers 0 to 5 are the ids the other methods pass to
    // ColumnOf, so code that reads or writes cells does not depend on a column's position.
    if (!ColList) {
        ColList = std::make_unique<TcolList>();
        ColList->AddColumn(0, tr("Product"), taLeft, 0, -1);
        ColList->AddColumn(1, tr("Type"), taLeft, 0, -1);
        ColList->AddColumn(2, tr("Action"), taLeft, 0, -1);
        ColList->AddColumn(3, tr("Dev Rate(%)"), taRight, 0, -1);
        ColList->AddColumn(4, tr("Absolute"), taRight, 0, -1);
        ColList->AddColumn(5, tr("Max Lots"), taRight, 0, -1);
    }
    SetColList();
}

void TRv7LotSizePriceWarningFr::SetColList()
{
    TStringAlignGrid *grid = ui->gGrid;
    grid->setColCount(ColList->getCount());
    for (int i = 0; i < ColList->getCount(); ++i) {
        const Tcolinfo *col = ColList->getColInfo(i);
        // An alignment other than left or centre falls through to right.
        const Qt::Alignment align = col->alignment == taLeft     ? Qt::AlignLeft
                                    : col->alignment == taCenter ? Qt::AlignHCenter
                                                                 : Qt::AlignRight;
        grid->setColAlignment(i, align | Qt::AlignVCenter);
        grid->setCells(i, 0, col->showLabel);
    }
    ResizeColumns();
}

// Shares the width equally and gives each column one pixel less than its share. With 540 pixels
// and six columns the share is 90 and each column gets 89; the remainder of the division stays
// unused.
void TRv7LotSizePriceWarningFr::ResizeColumns()
{
    TStringAlignGrid *grid = ui->gGrid;
    const int count = grid->colCount();
    if (count > 0) {
        // The viewport follows the grid's own resize later: its width is
        // taken from the frame and the scroll bar instead.
        const QScrollBar *bar = grid->verticalScrollBar();
        // isVisibleTo tells whether the bar would show once the grid is shown, so the result also
        // holds before the view is on screen.
        const int client = grid->contentsRect().width() - (bar->isVisibleTo(grid) ? bar->width() : 0);
        const int width = client / count;
        for (int i = 0; i < count; ++i)
            grid->setColWidth(i, width - 1);
    }
    QWidget *panel = ui->panelForBtn;
    // Centres the button panel under the grid's width and keeps its height on the form: a grid of
    // 546 and a panel of 200 put it at x = 173.
    panel->move((grid->width() - panel->width()) / 2, panel->y());
}

bool TRv7LotSizePriceWarningFr::eventFilter(QObject *watched, QEvent *event)
{
    // The columns share the grid's client width, known once the grid itself
    // has been resized by the layout.
    if (watched == ui->gGrid && event->type() == QEvent::Resize)
        ResizeColumns();
    // The resize is only observed here; the base class decides whether the event goes on to the
    // grid.
    return TFrameRv7Base::eventFilter(watched, event);
}

// Registrations on the feed lists are identified by this pointer plus a key, so adding and
// deleting must both go through here to match.
QObject *TRv7LotSizePriceWarningFr::Owner()
{
    return this;
}

// Answers -1 before the columns are built or for an id that is not found; callers must test for it
// before touching a cell.
int TRv7LotSizePriceWarningFr::ColumnOf(int id) const
{
    return ColList ? ColList->indexOf(QString::number(id)) : -1;
}

// --- The template.

void TRv7LotSizePriceWarningFr::LoadTemplateFromConfig()
{
    const QString text = TUserConfigMgr::GetInstance()->GetStrValue(kRv7LotSizePriceWarningFrPreference, kTemplateKey);
    if (text.trimmed().isEmpty())
        return;
    ParserTemplateString(text);
    RefreshGridView();
}

void TRv7LotSizePriceWarningFr::ParserTemplateString(const QString &text)
{
    // Blank pieces are skipped, so a trailing ";" adds no entry: "A,2,1.5,,10;B,2,,5,;" gives two
    // entries, A and B.
    for (const QString &piece : text.split(u';')) {
        if (!piece.trimmed().isEmpty())
            ProcessMonitorListAddItem(piece);
    }
}

// The key must not be in the list yet; both callers look it up first. The returned pointer stays
// valid while m_entries grows, because the vector moves the owning pointers and not the items.
TMonitorItem *TRv7LotSizePriceWarningFr::AddEntry(const QString &key, std::unique_ptr<TMonitorItem> item)
{
    TMonitorItem *added = item.get();
    m_entries.push_back(std::move(item));
    m_monitorList.AddItem(key, added);
    return added;
}

void TRv7LotSizePriceWarningFr::RemoveEntry(const QString &key)
{
    TMonitorItem *item = m_monitorList.GetItem(key);
    if (!item)
        return;
    // Taken out of the list before the item is freed, since the list holds a plain pointer to it.
    m_monitorList.DeleteItem(key);
    std::erase_if(m_entries, [item](const std::unique_ptr<TMonitorItem> &p) { return p.get() == item; });
}

void TRv7LotSizePriceWarningFr::ProcessMonitorListAddItem(const QString &entry)
{
    if (entry.trimmed().isEmpty())
        return;
    // Read as the order checks read it (fields at "," only, trimmed), so the
    // editor shows what is enforced and writes it back unchanged.
    QStringList fields = entry.split(u',');
    for (QString &field : fields)
        field = field.trimmed();
    // Empty fields count, so "ABC,2,1.5,," has five fields and is accepted, while "ABC,2,1.5" has
    // three and is logged and skipped.
    if (fields.size() < 5) {
        tolvLogMsg(QStringLiteral("LotSizePrice_Warning entry skipped, fewer than five fields: ") + entry,
                   tolvLogWarning);
        return;
    }
    const QString productType = GetProductType(fields[1]);
    const QString key = fields[0] + MapProductType(productType);
    // A repeated group does not get a second row: the later numbers replace the earlier ones and
    // the entry keeps its first position. "A,2,1,2,3;A,2,4,5,6" gives one row with 4, 5 and 6.
    if (TMonitorItem *item = m_monitorList.GetItem(key)) {
        item->DevRate = fields[2];
        item->Absolute = fields[3];
        item->MaxLots = fields[4];
        return;
    }
    auto item = std::make_unique<TMonitorItem>();
    item->ProductGroup = fields[0];
    item->ProductType = productType;
    item->DevRate = fields[2];
    item->Absolute = fields[3];
    item->MaxLots = fields[4];
    AddEntry(key, std::move(item));
}

// Entries are written in list order, and empty numbers keep their commas so that an entry still
// has its five fields when read back: group ABC with rate 1.5, no absolute value and 10 lots
// becomes "ABC,2,1.5,,10". Action is not part of the text.
QString TRv7LotSizePriceWarningFr::GetTemplateString() const
{
    QStringList entries;
    for (int i = 0; i < m_monitorList.Count(); ++i) {
        const TMonitorItem *item = m_monitorList.GetByIndex(i);
        entries << item->ProductGroup + u',' + MapProductType(item->ProductType) + u',' + item->DevRate + u',' +
                       item->Absolute + u',' + item->MaxLots;
    }
    return entries.join(u';');
}

void TRv7LotSizePriceWarningFr::SaveTmeplateFromConfig()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // With no entries left the text is empty, and it replaces a stored template that was not.
    const QString text = GetTemplateString();
    if (text != config->GetStrValue(kRv7LotSizePriceWarningFrPreference, kTemplateKey))
        config->StoreIniValue(kRv7LotSizePriceWarningFrPreference, kTemplateKey, text);
}

void TRv7LotSizePriceWarningFr::RefreshGridView()
{
    TStringAlignGrid *grid = ui->gGrid;
    // Leaves the heading and one body row but does not blank that row's cells; btnDeleteClick does
    // so before it calls this.
    if (m_monitorList.Count() == 0) {
        grid->setRowCount(2);
        return;
    }
    grid->setRowCount(m_monitorList.Count() + 1);
    for (int i = 0; i < m_monitorList.Count(); ++i) {
        const TMonitorItem *item = m_monitorList.GetByIndex(i);
        // Row 0 is the heading, so entry 0 is shown in row 1.
        const int row = i + 1;
        // Indexed by column id, not by grid position. Type and action are fixed texts here rather
        // than the item's own fields.
        const QString texts[kColumns] = {item->ProductGroup, tr("Futures"), tr("Warning"),
                                         item->DevRate,      item->Absolute, item->MaxLots};
        for (int id = 0; id < kColumns; ++id) {
            const int col = ColumnOf(id);
            if (col >= 0)
                grid->setCells(col, row, texts[id]);
        }
    }
}

// --- Editing.

void TRv7LotSizePriceWarningFr::Refuse(QWidget *focus, const QString &message)
{
    // The message comes before the focus change, so that the refused field ends up focused with
    // its text selected for retyping.
    RV7MessageDlg(message, TMsgDlgType::Warning, platform::mbOK, 0);
    focus->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->selectAll();
}

bool TRv7LotSizePriceWarningFr::CheckEdit(QLineEdit *edit, bool integer, const QString &invalid,
                                          const QString &negative)
{
    const QString text = edit->text().trimmed();
    // An empty edit is accepted and is stored as an empty field.
    if (text.isEmpty())
        return true;
    double value = 0;
    bool number = false;
    if (integer) {
        int whole = 0;
        number = platform::TryStrToIntFull(text.toUtf8(), whole);
        value = whole;
    } else {
        number = platform::TryParseDouble(QStringView(text), value);
    }
    if (!number) {
        Refuse(edit, invalid);
        return false;
    }
    // Only values below zero are refused, so 0 passes. "-1" is a number and gets the second
    // message, not the one for invalid text.
    if (value < 0) {
        Refuse(edit, negative);
        return false;
    }
    return true;
}

bool TRv7LotSizePriceWarningFr::eDevRateExit()
{
    return CheckEdit(ui->eDevRate, false, tr("Invalid deviation rate!"), tr("Deviation rate should not be negative!"));
}

bool TRv7LotSizePriceWarningFr::eAbsoluteExit()
{
    return CheckEdit(ui->eAbsolute, false, tr("Invalid absolute value!"),
                     tr("Deviation price should not be negative!"));
}

bool TRv7LotSizePriceWarningFr::eMaxLotsExit()
{
    return CheckEdit(ui->eMaxLots, true, tr("Invalid max lot size!"), tr("Max lot size should not be negative!"));
}

// Stops at the first failure, so one click shows one message and puts the focus on that field. The
// group is checked for its characters only, not against the groups the feed has listed.
bool TRv7LotSizePriceWarningFr::ValidateInputValues()
{
    const QString group = ui->cmbProductGroup->currentText().trimmed();
    if (group.isEmpty()) {
        Refuse(ui->cmbProductGroup, tr("Product group cannot be null!"));
        return false;
    }
    if (ui->cmbProductType->currentText().trimmed().isEmpty()) {
        Refuse(ui->cmbProductType, tr("Product type cannot be null!"));
        return false;
    }
    if (ui->cmbAction->currentText().trimmed().isEmpty()) {
        Refuse(ui->cmbAction, tr("Action cannot be null!"));
        return false;
    }
    if (!GroupReadsBack(group)) {
        Refuse(ui->cmbProductGroup, tr("Product group cannot hold blanks, commas or semicolons!"));
        return false;
    }
    // A refused edit keeps its text, so the click checks again before storing it.
    return eDevRateExit() && eAbsoluteExit() && eMaxLotsExit();
}

void TRv7LotSizePriceWarningFr::btnAddChangeClick()
{
    if (!ValidateInputValues())
        return;
    const QString group = ui->cmbProductGroup->currentText().trimmed();
    const QString type = ui->cmbProductType->currentText().trimmed();
    // Built the same way as in ProcessMonitorListAddItem, so a group loaded from the configuration
    // is found and changed in place; an unknown group gets a new entry.
    const QString key = group + MapProductType(type);
    TMonitorItem *item = m_monitorList.GetItem(key);
    if (!item) {
        auto made = std::make_unique<TMonitorItem>();
        made->ProductGroup = group;
        made->ProductType = type;
        item = AddEntry(key, std::move(made));
    }
    item->Action = QStringLiteral("Warning");
    item->DevRate = ui->eDevRate->text().trimmed();
    item->Absolute = ui->eAbsolute->text().trimmed();
    item->MaxLots = ui->eMaxLots->text().trimmed();
    RefreshGridView();
}

void TRv7LotSizePriceWarningFr::btnDeleteClick()
{
    TStringAlignGrid *grid = ui->gGrid;
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    QList<int> rows;
    // The selection has one index per cell, so a selected row turns up once for each of its
    // columns and must be counted once. The heading row is left out.
    for (const QModelIndex &index : selected) {
        if (index.row() >= grid->fixedRows() && !rows.contains(index.row()))
            rows << index.row();
    }
    const int groupCol = ColumnOf(0);
    const int typeCol = ColumnOf(1);
    for (int row : rows) {
        // The entry is found by the texts in the row, not by the row number, because the list
        // shrinks during the loop while the grid keeps its rows until the refresh.
        const QString group = groupCol >= 0 ? grid->cells(groupCol, row) : QString();
        const QString type = typeCol >= 0 ? grid->cells(typeCol, row) : QString();
        // The blank row of an empty table gives the key "2", for which there is no entry, and
        // RemoveEntry then does nothing.
        RemoveEntry(group + MapProductType(type));
        for (int c = 0; c < grid->colCount(); ++c)
            grid->setCells(c, row, QString());
    }
    // Entries below a deleted one move up, so a selection left in place would mark different
    // entries after the refresh.
    grid->selectionModel()->clearSelection();
    RefreshGridView();
}

void TRv7LotSizePriceWarningFr::btnConfirmClick()
{
    // Saved before closing, since the view may be freed once it is closed. Text still in the edits
    // that was not taken over with btnAddChange is not saved.
    SaveTmeplateFromConfig();
    Close();
}

void TRv7LotSizePriceWarningFr::btnCancelClick() { Close(); }

void TRv7LotSizePriceWarningFr::gGridSelectCell(int, int row)
{
    TStringAlignGrid *grid = ui->gGrid;
    const auto cell = [&](int id) {
        const int col = ColumnOf(id);
        return col >= 0 ? grid->cells(col, row) : QString();
    };
    const QString group = cell(0);
    // The exchange is handled before the group because ProcessGetSymbols refills the group box;
    // when that list can be read at once, the group is there for the select call below.
    if (!group.isEmpty()) {
        const QString exchange = ExchangeOfGroup(group);
        const int at = exchange.isEmpty() ? -1 : ui->cmbExch->findText(exchange);
        if (at >= 0) {
            ui->cmbExch->setCurrentIndex(at);
            ProcessGetSymbols(exchange);
        }
    }
    // A text the box does not hold leaves its present choice unchanged.
    const auto select = [](QComboBox *box, const QString &text) {
        const int at = box->findText(text);
        if (at >= 0)
            box->setCurrentIndex(at);
    };
    select(ui->cmbProductGroup, group);
    select(ui->cmbProductType, cell(1));
    select(ui->cmbAction, cell(2));
    ui->eDevRate->setText(cell(3));
    ui->eAbsolute->setText(cell(4));
    ui->eMaxLots->setText(cell(5));
}

QString TRv7LotSizePriceWarningFr::ExchangeOfGroup(const QString &group) const
{
    // The "=" belongs to the prefix so that a group does not match a longer one: "AB=" does not
    // match "ABC=X", while "ABC=" does and yields "X". An unknown group gives an empty string.
    const QString prefix = group + u'=';
    for (const QString &pair : GroupExchangeMap) {
        if (pair.startsWith(prefix))
            return pair.mid(prefix.size());
    }
    return QString();
}

// --- Group lists.

void TRv7LotSizePriceWarningFr::cmbExchChange()
{
    const QString exchange = ui->cmbExch->currentText().trimmed();
    if (exchange.isEmpty())
        return;
    // Emptied at once, because the new list may still be loading and the former exchange's groups
    // must not stay on offer meanwhile.
    ui->cmbProductGroup->clear();
    ui->cmbProductGroup->setCurrentText(QString());
    ProcessGetSymbols(exchange);
}

void TRv7LotSizePriceWarningFr::ProcessListProductGroups(const QString &exchange)
{
    // Without a feed nothing is requested, and the map and the group box stay as they are.
    TsubMgr *feed = TsubMgr::last();
    if (exchange.isEmpty() || !feed)
        return;
    TsubList *list = feed->listOf(exchange, true);
    // In this state the strings are read straight away and no completion is registered.
    if (list->State == 1) {
        ProcessGetProductListComplete(list, exchange);
        return;
    }
    m_feed = feed;
    // The name is kept rather than the pointer, so DropListRegistrations can ask the feed whether
    // the list still exists.
    m_registeredLists << list->Name;
    list->AddOnComplete(
        Owner(),
        [this, exchange](TsubList *done) {
            done->DeleteOnComplete(Owner(), kGroupsKey);
            ProcessGetProductListComplete(done, exchange);
        },
        kGroupsKey);
}

void TRv7LotSizePriceWarningFr::ProcessGetSymbols(const QString &exchange)
{
    TsubMgr *feed = TsubMgr::last();
    if (exchange.isEmpty() || !feed)
        return;
    // Only the exchange chosen last fills the box: a slower list of an
    // exchange chosen before must not overwrite it.
    if (m_feed && !m_pendingSymbols.isEmpty()) {
        // Withdraws the box's completion alone. If X is still loading when Y is chosen, X no
        // longer fills the box, but its completion under kGroupsKey stays and still adds X's
        // groups to the map.
        if (TsubList *previous = m_feed->FindList(m_pendingSymbols))
            previous->DeleteOnComplete(Owner(), kSymbolsKey);
    }
    // Cleared before the list is examined, because the branch that reads it at once leaves nothing
    // to wait for.
    m_pendingSymbols.clear();
    TsubList *list = feed->listOf(exchange, true);
    if (list->State == 1) {
        ProcessGetSymbolsComplete(list);
        return;
    }
    m_feed = feed;
    m_pendingSymbols = list->Name;
    m_registeredLists << list->Name;
    list->AddOnComplete(
        Owner(),
        [this](TsubList *done) {
            done->DeleteOnComplete(Owner(), kSymbolsKey);
            m_pendingSymbols.clear();
            ProcessGetSymbolsComplete(done);
        },
        kSymbolsKey);
}

void TRv7LotSizePriceWarningFr::ProcessGetProductListComplete(TsubList *list, const QString &exchange)
{
    for (const QString &group : list->Strings) {
        const QString prefix = group + u'=';
        const auto at = std::find_if(GroupExchangeMap.begin(), GroupExchangeMap.end(),
                                     [&](const QString &pair) { return pair.startsWith(prefix); });
        // A group maps to one exchange: when a second exchange lists the same group, its pair is
        // replaced, so "ABC=X" becomes "ABC=Y" and the list handled last wins.
        if (at != GroupExchangeMap.end())
            *at = prefix + exchange;
        else
            GroupExchangeMap << prefix + exchange;
    }
}

void TRv7LotSizePriceWarningFr::ProcessGetSymbolsComplete(TsubList *list)
{
    QComboBox *box = ui->cmbProductGroup;
    box->clear();
    // Repeated groups are shown once, in the order in which the list first names them.
    QSet<QString> seen;
    for (const QString &group : list->Strings) {
        if (!seen.contains(group)) {
            seen.insert(group);
            box->addItem(group);
        }
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void TRv7LotSizePriceWarningFr::DropListRegistrations()
{
    // The pointer turns null by itself when the feed is destroyed, and there is then no list left
    // to ask for.
    if (!m_feed)
        return;
    // A name is added on each wait, so an exchange that was both mapped and chosen appears more
    // than once.
    m_registeredLists.removeDuplicates();
    for (const QString &name : std::as_const(m_registeredLists)) {
        if (TsubList *list = m_feed->FindList(name)) {
            // The names do not tell which of the two completions was registered, so both keys are
            // removed.
            list->DeleteOnComplete(Owner(), kGroupsKey);
            list->DeleteOnComplete(Owner(), kSymbolsKey);
        }
    }
    m_registeredLists.clear();
}

// --- Instances that follow the settings.

TFrameRv7Base *TRv7LotSizePriceWarningFr::Clone()
{
    // The new frame loads the stored template, so unsaved changes in this view are not carried
    // over. It has no parent, so the caller must take care of its lifetime.
    auto *frame = new TRv7LotSizePriceWarningFr();
    InitializeFrame(frame);
    return frame;
}

// Registers the frame passed in, not this object; the callbacks later run on that frame.
void TRv7LotSizePriceWarningFr::InitializeFrame(TRv7LotSizePriceWarningFr *frame)
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), frame,
                                     &TRv7LotSizePriceWarningFr::updateFont);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), frame,
                                     &TRv7LotSizePriceWarningFr::updateColor);
    // Tells the frame's destructor to take both callbacks off the bus.
    frame->m_onEventBus = true;
}

void TRv7LotSizePriceWarningFr::updateFont(void *, void *)
{
    InitializeFont();
    ui->gGrid->setFont(TUserConfigMgr::GetInstance()->GetFontValue(kRv7LotSizePriceWarningFrPreference, QStringLiteral("Font")));
    // Puts the heading row's text in black whatever the new settings are.
    for (int c = 0; c < ui->gGrid->colCount(); ++c)
        ui->gGrid->setCellTextColor(c, 0, Qt::black);
}

void TRv7LotSizePriceWarningFr::updateColor(void *, void *)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kRv7LotSizePriceWarningFrPreference, QStringLiteral("Color"));
    TStringAlignGrid *grid = ui->gGrid;
    QPalette p = grid->palette();
    // Changes the text colour through the grid's palette, which the heading cells would otherwise
    // follow; the loop below gives them their own black.
    p.setColor(QPalette::Text, platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("DataColor")), p));
    grid->setPalette(p);
    for (int c = 0; c < grid->colCount(); ++c)
        grid->setCellTextColor(c, 0, Qt::black);
    // Same lookup as in InitializeColor, repeated so that the selection colour follows a change of
    // scheme.
    grid->setSelectedColors(
        platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground")), palette()), QColor());
}
