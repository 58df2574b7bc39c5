/*
 * Shows the details of one product as pairs of label and value cells in a grid, with a combo box
 * to pick the product from an exchange's symbol list. Clone builds a working view: it lays out the
 * labels, requests the list and registers for colour, font and spread table changes. The arrived
 * list fills the box, and a choice there moves the data subscription to the new item, whose
 * updates rewrite the value cells. An item can carry two separate subscriptions: SymbolUpdate,
 * which waits for a display name, and ProductInfoUpdate, which follows the current product. The
 * symbol list and the combo rows run in parallel, so an index into one is used for the other.
 */
#include "Source/Views/Market/TRv7ProductInfoView.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "platform/CodePage.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include "ui_TRv7ProductInfoView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kRv7ProductInfoViewClientApp = QStringLiteral("CLIENT APP");
const QString kRv7ProductInfoViewPreference = QStringLiteral("Preference");
const QString kRv7ProductInfoViewColorChannel = QStringLiteral("CID_COLORUPDATE");
const QString kConfigChannel = QStringLiteral("CID_USERCONFIGUPDATE");
constexpr int kRv7ProductInfoViewColumnWidth = 150;

bool LessNoCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

TRv7ProductInfoView::TRv7ProductInfoView(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7ProductInfoView>())
{
    ui->setupUi(this);
    connect(ui->cmbProduct, &QComboBox::activated, this, [this] { cmbProductChange(); });
}

TRv7ProductInfoView::~TRv7ProductInfoView()
{
    // Clone sets m_usable just before it registers anything. A view that was only constructed has
    // no callbacks to withdraw here.
    if (!m_usable)
        return;
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kRv7ProductInfoViewColorChannel, this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kConfigChannel, this);
    TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
    // Reads the held manager directly, because Manager() would fetch one if none had been used
    // yet.
    if (TsubMgr *mgr = m_mgr.data()) {
        if (TsubList *list = mgr->FindList(m_exchangeCode))
            list->DeleteOnComplete(this);
        // Any listed symbol may still be waiting for its name, so the removal goes through all of
        // them without tracking which ones are.
        for (const QString &symbol : std::as_const(m_symbols))
            if (TsubItem *item = mgr->FindItem(symbol))
                item->DeleteOnData(this, &TRv7ProductInfoView::SymbolUpdate);
    }
    // This is separate from the name waits above: the method passed along tells the two
    // subscriptions of one item apart.
    if (TsubItem *item = CurrentItem())
        item->DeleteOnData(this, &TRv7ProductInfoView::ProductInfoUpdate);
}

QString TRv7ProductInfoView::GetMenuCaption() const
{
    return Rv7ResourceLabel::ProductInfo.Fetch();
}

bool TRv7ProductInfoView::GetIsVisible() const
{
    return TRv7ApplicationProfile::GetInstance()->CustomView;
}

// The new view has no parent, so the caller must take it over. InitialUI runs first because it
// sets the grid's size, which the colour and font passes loop over. updateColor must precede
// updateFont: it creates the cells that are still missing, and updateFont only styles cells that
// exist.
TFrameRv7Base *TRv7ProductInfoView::Clone()
{
    auto *view = new TRv7ProductInfoView(nullptr);
    view->m_usable = true;
    view->InitialUI();
    view->updateColor();
    view->updateFont();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kRv7ProductInfoViewColorChannel, [view](void *, void *) { view->updateColor(); }, view, view);
    bus->RegisterChannelizedCallback(kConfigChannel, [view](void *, void *) { view->updateFont(); }, view, view);
    TSpreadCollection::GetInstance()->RegisterSpreadCallBack(
        view, [view](void *data, void *custom) { view->updateSpreadTable(data, custom); }, view);
    return view;
}

// Picks up the manager on first need and keeps it. The result can be null, so callers test it
// before use.
TsubMgr *TRv7ProductInfoView::Manager()
{
    if (!m_mgr)
        m_mgr = TsubMgr::last();
    return m_mgr.data();
}

// Looks the item up afresh by the current product's symbol. The result is null before a product is
// chosen or while no manager is held.
TsubItem *TRv7ProductInfoView::CurrentItem() const
{
    if (m_currentProduct.isEmpty() || !m_mgr)
        return nullptr;
    return m_mgr->FindItem(m_currentProduct);
}

void TRv7ProductInfoView::InitialUI()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    m_language = config->GetIntValue(kRv7ProductInfoViewPreference, QStringLiteral("Language"));
    m_showPositionSize = config->GetBooleanValue(kRv7ProductInfoViewClientApp, QStringLiteral("ShowPositionSize"));
    // The exchange code does three jobs: it requests the list, checks in processSymbolList that
    // the right one came, and finds it again in the destructor.
    m_exchangeCode = config->GetStrValue(kRv7ProductInfoViewClientApp, QStringLiteral("QTXExchange"));
    if (m_exchangeCode.isEmpty())
        m_exchangeCode = QStringLiteral("QTX");

    QTableWidget *grid = ui->GridProductInfo;
    grid->setRowCount(RowCount);
    grid->setColumnCount(ColCount);
    // Each row holds the captions for columns 0 and 2. ProductInfoUpdate addresses the values by
    // the same fixed row numbers, so moving a row here means moving it there: "Spread" and "Lot"
    // in row 3 belong to cells (3, 1) and (3, 3).
    const QString labels[RowCount][2] = {
        {tr("Item"), tr("Item")},
        {tr("Symbol"), tr("Product Name")},
        {tr("Status"), tr("Type")},
        {tr("Spread"), tr("Lot")},
        {tr("Max Order Size"), tr("Contract Size")},
        {tr("Currency"), tr("Exchange")},
        {tr("Max Position"), tr("Margin Mode")},
        {tr("Margin Rate"), tr("Charges Mode")},
        {tr("Charges Flag"), tr("Order Price Delta")},
        {tr("Quote Price Delta"), tr("Delay Charges")},
        {tr("Short Qty"), tr("Long Qty")},
    };
    for (int row = 0; row < RowCount; ++row) {
        // The last row holds the position quantities. With the setting off it stays without
        // captions, and ProductInfoUpdate skips its values under the same flag.
        if (row == RowCount - 1 && !m_showPositionSize)
            break;
        SetCell(row, 0, labels[row][0]);
        SetCell(row, 2, labels[row][1]);
    }
    SetCell(0, 1, tr("Value"));
    SetCell(0, 3, tr("Value"));

    if (TsubMgr *mgr = Manager()) {
        TsubList *list = mgr->listOf(m_exchangeCode, true);
        // A list in state 1 is used at once, otherwise filling the box waits for the completion
        // callback.
        if (list->State == 1)
            processSymbolList(list);
        else
            list->AddOnComplete(this, [this](TsubList *l) { processSymbolList(l); });
    }
}

// Creates the cell on first use and hands it to the grid, which owns it from then on. Only the
// text is written, so colours and fonts set earlier on the cell stay.
void TRv7ProductInfoView::SetCell(int row, int col, const QString &text)
{
    QTableWidget *grid = ui->GridProductInfo;
    QTableWidgetItem *cell = grid->item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        grid->setItem(row, col, cell);
    }
    if (cell->text() != text)
        cell->setText(text);
}

QString TRv7ProductInfoView::Cell(int row, int col) const
{
    const QTableWidgetItem *cell = ui->GridProductInfo->item(row, col);
    return cell ? cell->text() : QString();
}

QComboBox *TRv7ProductInfoView::ProductBox() const { return ui->cmbProduct; }
QTableWidget *TRv7ProductInfoView::Grid() const { return ui->GridProductInfo; }

// Undoes the "symbol(name)" form of a combo entry by cutting at the first parenthesis: "ABC(Gold
// (kg))" gives "ABC", and a bare "ABC" comes back whole. This relies on symbols that contain no
// opening parenthesis.
QString TRv7ProductInfoView::EntrySymbol(const QString &entry)
{
    const qsizetype open = entry.indexOf(u'(');
    return open < 0 ? entry : entry.left(open);
}

// Language 3 takes field 505 through code page 936 (Simplified Chinese), language 2 takes field 36
// through code page 950 (Traditional Chinese), and any other value takes field 21 as it stands.
// The result may be empty, in which case callers show the bare symbol.
QString TRv7ProductInfoView::NameByLanguage(const TsubItem *item) const
{
    switch (m_language) {
    case 3:
        return DeCodeChinese(platform::FromUnicode(item->getValue(505).trimmed()), 936).trimmed();
    case 2:
        return DeCodeChinese(platform::FromUnicode(item->getValue(36).trimmed()), 950).trimmed();
    default:
        return item->getValue(21).trimmed();
    }
}

// Rebuilds the combo box from the list. Blank symbols are dropped, and of symbols that differ only
// in case the first spelling is kept; the rest is sorted without regard to case. A list of "b",
// "A", "a" becomes "A", "b".
void TRv7ProductInfoView::processSymbolList(TsubList *list)
{
    if (!list || list->Name != m_exchangeCode)
        return;
    QStringList symbols;
    for (const QString &symbol : list->Strings) {
        if (symbol.isEmpty())
            continue;
        const bool known = std::any_of(symbols.cbegin(), symbols.cend(), [&](const QString &s) {
            return s.compare(symbol, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            symbols << symbol;
    }
    std::stable_sort(symbols.begin(), symbols.end(), LessNoCase);

    // The name waits of the previous list must go before m_symbols is replaced, since m_symbols is
    // what tells which items carry them.
    TsubMgr *mgr = Manager();
    if (mgr)
        for (const QString &symbol : std::as_const(m_symbols))
            if (TsubItem *item = mgr->FindItem(symbol))
                item->DeleteOnData(this, &TRv7ProductInfoView::SymbolUpdate);
    m_symbols = symbols;
    ui->cmbProduct->clear();
    for (const QString &symbol : std::as_const(m_symbols)) {
        QString entry = symbol;
        if (mgr) {
            TsubItem *item = mgr->SymbolOfStatic(symbol);
            // In state 1 or 3 the name is read from the item now. In any other state the entry
            // starts as the bare symbol and SymbolUpdate completes it later.
            if (item->State == 1 || item->State == 3) {
                if (const QString name = NameByLanguage(item); !name.isEmpty())
                    entry += u'(' + name + u')';
            } else {
                item->AddOnData(this, &TRv7ProductInfoView::SymbolUpdate);
            }
        }
        // One entry is added for each symbol, in m_symbols order, which is what keeps the row
        // numbers and m_symbols indexes equal.
        ui->cmbProduct->addItem(entry);
    }
    // Adding to an empty combo box selects its first entry, so the selection is cleared to avoid
    // showing a product nobody chose.
    ui->cmbProduct->setCurrentIndex(-1);
    // A symbol that SetupParam could not find earlier is tried against the new list, first exactly
    // and then ignoring case: "abc" finds "ABC" at index 2 and selects row 2. If it is still not
    // there, it stays pending for a later list.
    if (!m_pendingProduct.isEmpty()) {
        const qsizetype at = m_symbols.indexOf(m_pendingProduct, 0);
        const auto found = std::find_if(m_symbols.cbegin(), m_symbols.cend(), [&](const QString &s) {
            return s.compare(m_pendingProduct, Qt::CaseInsensitive) == 0;
        });
        const qsizetype index = at >= 0 ? at : (found == m_symbols.cend() ? -1 : found - m_symbols.cbegin());
        if (index >= 0 && index < ui->cmbProduct->count()) {
            ui->cmbProduct->setCurrentIndex(int(index));
            // The box is connected through activated, which Qt emits for user choices only, so a
            // selection made in code has to call the handler itself.
            cmbProductChange();
        }
    }
}

// Works once per wait: the subscription is removed before the name is looked at, so an empty name
// leaves the entry as the bare symbol.
void TRv7ProductInfoView::SymbolUpdate(TsubItem *item)
{
    item->DeleteOnData(this, &TRv7ProductInfoView::SymbolUpdate);
    const QString name = NameByLanguage(item);
    if (name.isEmpty())
        return;
    // The exact match finds an entry that is still the bare symbol. The new text keeps the symbol
    // in front of the parenthesis, so EntrySymbol still reads it.
    const int index = ui->cmbProduct->findText(item->Key(), Qt::MatchExactly);
    if (index >= 0)
        ui->cmbProduct->setItemText(index, item->Key() + u'(' + name + u')');
}

// Takes the product from the "Symbol" entry of the first parameter, for example "Symbol=ABC". If
// the symbol is not listed, perhaps because the list has not arrived, it is kept for
// processSymbolList to select.
void TRv7ProductInfoView::SetupParam(const QStringList &params)
{
    if (params.isEmpty())
        return;
    const QString symbol = platform::ValueOfName(platform::FromCommaText(params.first()), u"Symbol");
    if (symbol.isEmpty())
        return;
    const auto found = std::find_if(m_symbols.cbegin(), m_symbols.cend(), [&](const QString &s) {
        return s.compare(symbol, Qt::CaseInsensitive) == 0;
    });
    const qsizetype index = found == m_symbols.cend() ? -1 : found - m_symbols.cbegin();
    if (index >= 0 && index < ui->cmbProduct->count()) {
        ui->cmbProduct->setCurrentIndex(int(index));
        cmbProductChange();
    } else {
        m_pendingProduct = symbol;
    }
}

void TRv7ProductInfoView::cmbProductChange()
{
    // Any selection cancels a pending one, so a list that arrives later does not override it.
    m_pendingProduct.clear();
    const QString symbol = EntrySymbol(ui->cmbProduct->currentText());
    // Choosing the current product again stops here, which keeps the item from being subscribed a
    // second time.
    if (symbol == m_currentProduct)
        return;
    // Must run before m_currentProduct changes, because CurrentItem finds the old item by that
    // symbol.
    if (TsubItem *old = CurrentItem())
        old->DeleteOnData(this, &TRv7ProductInfoView::ProductInfoUpdate);
    if (symbol.isEmpty())
        return;
    m_currentProduct = symbol;
    TsubMgr *mgr = Manager();
    if (!mgr)
        return;
    TsubItem *item = mgr->symbolOf(symbol);
    // An item with a state other than 0 is shown right away instead of waiting for its next
    // update. In state 0 the cells are first written when data arrives.
    if (item->State != 0)
        ProductInfoUpdate(item);
    item->AddOnData(this, &TRv7ProductInfoView::ProductInfoUpdate);
}

// --- The value rules.

QString TRv7ProductInfoView::StatusText(const QString &status)
{
    // Only the exact text "10" reads as suspended; any other status, an empty one included, shows
    // as trading.
    return status == QLatin1String("10") ? tr("Suspend") : tr("Trading");
}

QString TRv7ProductInfoView::ProductTypeText(const QString &type)
{
    bool ok = false;
    // Text that is not a number converts to 0 and so reaches the default case, which gives an
    // empty cell.
    switch (type.trimmed().toInt(&ok)) {
    case 1:
        return tr("Stock");
    case 2:
        return tr("Futures");
    case 3:
        return tr("Options");
    default:
        return QString();
    }
}

QString TRv7ProductInfoView::UnitText(const QString &unit)
{
    static const char *const units[] = {"g", "kg", "t", "bar", "lb", "oz", "l.t", "s.t"};
    bool ok = false;
    const int n = unit.trimmed().toInt(&ok);
    // Unit codes count from 1 while the table counts from 0: "2" picks index 1, "kg". Codes
    // outside 1 to 8 give an empty text, and the upper bound must follow the length of the table.
    if (!ok || n < 1 || n > 8)
        return QString();
    return QLatin1String(units[n - 1]);
}

// Mode 2 is dynamic whatever the kind. Mode 1 depends on the kind, "F" for an amount or "R" for a
// percentage, and every other combination gives an empty text.
QString TRv7ProductInfoView::MarginModeText(const QString &mode, const QString &kind)
{
    const QString m = mode.trimmed();
    if (m == QLatin1String("2"))
        return tr("Dynamic");
    if (m != QLatin1String("1"))
        return QString();
    if (kind == QLatin1String("F"))
        return tr("Per Amount");
    if (kind == QLatin1String("R"))
        return tr("Per Percentage");
    return QString();
}

QString TRv7ProductInfoView::ChargesModeText(const QString &mode)
{
    if (mode == QLatin1String("0"))
        return tr("Both");
    if (mode == QLatin1String("1"))
        return tr("Buy Side");
    if (mode == QLatin1String("2"))
        return tr("Sell Side");
    return QString();
}

QString TRv7ProductInfoView::ChargesFlagText(const QString &flag)
{
    if (flag == QLatin1String("F"))
        return tr("Per Amount");
    if (flag == QLatin1String("R"))
        return tr("Per Percentage");
    return QString();
}

QString TRv7ProductInfoView::QuantityText(const QString &text)
{
    // A text that is no number stays empty rather than reading as 0.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    return platform::FormatFloat(QStringLiteral("#,##0"), value);
}

// Field 73 names the spread table, and the step is looked up there for the value in field 1. The
// text is empty when the item names no table or the table is not known yet; updateSpreadTable
// fills the cell once that table is reported.
QString TRv7ProductInfoView::TickSpreadText(const TsubItem *item)
{
    const QString id = item->getValue(73);
    if (id.isEmpty())
        return QString();
    const TSpreadTable *table = TSpreadCollection::GetInstance()->GetSpreadTable(id);
    if (!table)
        return QString();
    return platform::FormatFloat(QStringLiteral("#,##0.#########"), table->GetUpSpread(item->getDoubleValue(1)));
}

QString TRv7ProductInfoView::SpreadText(const TsubItem *item)
{
    const QString tick = TickSpreadText(item);
    const QString unit = UnitText(item->getValue(3314));
    if (unit.isEmpty() || tick.isEmpty())
        return tick;
    return tick + u' ' + tr("CNY") + u'/' + unit;
}

// Rewrites all the value cells on every update, including those whose field is empty, so nothing
// from the previously shown product remains.
void TRv7ProductInfoView::ProductInfoUpdate(TsubItem *item)
{
    // Appends the lot unit only to a value that is present, so an empty field does not show a lone
    // "lot".
    auto lots = [&](int id) {
        const QString value = item->getValue(id);
        return value.isEmpty() ? QString() : value + u' ' + tr("lot");
    };
    const QString unit = UnitText(item->getValue(3314));
    const QString contract = item->getValue(504);
    const QString marginMode = item->getValue(3315).trimmed();

    SetCell(1, 1, item->Key());
    SetCell(1, 3, NameByLanguage(item));
    SetCell(2, 1, StatusText(item->getValue(5)));
    SetCell(2, 3, ProductTypeText(item->getValue(22)));
    SetCell(3, 1, SpreadText(item));
    SetCell(3, 3, lots(24));
    SetCell(4, 1, lots(2031));
    // A contract size of "100" with unit code 2 reads "100 kg/lot"; if the unit is unknown, the
    // bare size is shown.
    SetCell(4, 3, !contract.isEmpty() && !unit.isEmpty() ? contract + u' ' + unit + u'/' + tr("lot") : contract);
    SetCell(5, 1, item->getValue(23));
    SetCell(5, 3, item->getValue(20));
    SetCell(6, 1, lots(194));
    SetCell(6, 3, MarginModeText(marginMode, item->getValue(3300)));
    // The rate is shown for margin mode 1 only. Other modes write an empty text, which also clears
    // a rate left by the product before.
    SetCell(7, 1, marginMode == QLatin1String("1") ? item->getValue(3301) : QString());
    SetCell(7, 3, ChargesModeText(item->getValue(3303)));
    SetCell(8, 1, ChargesFlagText(item->getValue(3304)));
    SetCell(8, 3, item->getValue(3307));
    SetCell(9, 1, item->getValue(3308));
    SetCell(9, 3, item->getValue(3306));
    if (m_showPositionSize) {
        SetCell(10, 1, QuantityText(item->getValue(3311)));
        SetCell(10, 3, QuantityText(item->getValue(3312)));
    }
    FitColumns();
}

void TRv7ProductInfoView::FitColumns()
{
    // At least the designed width, and never a cut text.
    QTableWidget *grid = ui->GridProductInfo;
    for (int col = 0; col < ColCount; ++col) {
        // Fitting to the contents comes first because it can also shrink a column; the minimum is
        // applied afterwards. A column that needs 90 pixels ends at 150, one that needs 210 keeps
        // 210.
        grid->resizeColumnToContents(col);
        if (grid->columnWidth(col) < kRv7ProductInfoViewColumnWidth)
            grid->setColumnWidth(col, kRv7ProductInfoViewColumnWidth);
    }
}

// Called for any spread table, so it acts only if the current product's field 73 names this one.
// The spread cell is the only one derived from the table, so the others are left alone.
void TRv7ProductInfoView::updateSpreadTable(void *data, void *)
{
    const auto *table = static_cast<const TSpreadTable *>(data);
    TsubItem *item = CurrentItem();
    if (!table || !item || item->getValue(73) != table->TableId())
        return;
    SetCell(3, 1, SpreadText(item));
}

// --- Colours and fonts.

void TRv7ProductInfoView::updateColor()
{
    InitializeColor();
    const QPalette back = FillBackground(LabelFontColor);
    ui->pnlTop->setPalette(back);
    ui->lblProduct->setPalette(back);

    QPalette box = ui->cmbProduct->palette();
    box.setColor(QPalette::Base, platform::ToQColor(NormalInputBackColor));
    box.setColor(QPalette::Button, platform::ToQColor(NormalInputBackColor));
    box.setColor(QPalette::Text, platform::ToQColor(DataColor));
    box.setColor(QPalette::ButtonText, platform::ToQColor(DataColor));
    ui->cmbProduct->setPalette(box);

    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The "Color" preference is itself the name of the settings section that holds the two
    // selection colours.
    const QString scheme = config->GetStrValue(kRv7ProductInfoViewPreference, QStringLiteral("Color"));
    QTableWidget *grid = ui->GridProductInfo;
    QPalette cells = grid->palette();
    cells.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    cells.setColor(QPalette::Text, platform::ToQColor(DataColor));
    cells.setColor(QPalette::Highlight,
                   platform::ToQColor(platform::TColor(config->GetIntValue(scheme, QStringLiteral("coSelectedBground")))));
    cells.setColor(QPalette::HighlightedText,
                   platform::ToQColor(platform::TColor(config->GetIntValue(scheme, QStringLiteral("coSelectedFground")))));
    grid->setPalette(cells);
    // The palette has no role for grid lines, so their colour goes in through a style sheet.
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                            .arg(platform::ToQColor(HorzLineColor).name()));
    const QColor fixed = platform::ToQColor(TitleBackColor);
    const QColor fixedText = platform::ToQColor(TitleFontColor);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->columnCount(); ++col) {
            QTableWidgetItem *cell = grid->item(row, col);
            // Creating the missing cells here gives every cell its colours before a value arrives,
            // and lets updateFont reach them too.
            if (!cell) {
                cell = new QTableWidgetItem;
                grid->setItem(row, col, cell);
            }
            // The header row and the even columns hold captions and get the title colours; the
            // remaining cells hold values. updateFont splits the cells by the same rule.
            const bool label = row == 0 || col % 2 == 0;
            cell->setBackground(label ? fixed : platform::ToQColor(GridBackColor));
            cell->setForeground(label ? fixedText : platform::ToQColor(DataColor));
        }
}

void TRv7ProductInfoView::updateFont()
{
    InitializeFont();
    QTableWidget *grid = ui->GridProductInfo;
    grid->setFont(Font);
    ui->cmbProduct->setFont(Font);
    ui->lblProduct->setFont(LabelFont);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->columnCount(); ++col)
            if (QTableWidgetItem *cell = grid->item(row, col))
                cell->setFont(row == 0 || col % 2 == 0 ? TitleFont : Font);
    // A height of 0 or less leaves the rows as they are. Otherwise both the default for new rows
    // and the height of each existing row are set.
    const int height = GridRowHeight(Font);
    if (height > 0) {
        grid->verticalHeader()->setDefaultSectionSize(height);
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowHeight(row, height);
    }
    // The text widths depend on the font, so the columns are fitted again after the cells have
    // their new fonts.
    FitColumns();
}
