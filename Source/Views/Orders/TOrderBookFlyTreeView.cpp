/*
 * Builds an order book grid and looks after its columns, widths, fonts, popup menu and
 * edition-dependent controls. The column keys in m_currentColumns are the source for the model's
 * columns, the header sections and the tree position, so a change to the keys has to reach all
 * three, mostly through initialcolhead. Widths go in through ShownColumnWidth, which may widen a
 * section for its title, and come back through getColWidth, which undoes that with the help of
 * m_titleWidths. ResetColumnList runs the whole chain again and, once the view is initialised,
 * shows the loaded orders anew, sorted and expanded.
 */
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookColumns.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookScreenRows.h"
#include "Source/Views/Orders/TOrgFilterObj.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QAction>
#include <QLabel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The one column the user cannot remove: setColumnHeader puts it first, the custom column form
// restores it, and the tree branches are drawn in it wherever it stands.
const QString kOrderNo = QStringLiteral("ORDER_NO");

QString ClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

// A free function has no tr() of its own, so the context is spelled out; it must stay equal to the
// class name for the view's translations to be found.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderBookFlyTreeView", text);
}

// Qt reports a point size of -1 for a font that was set in pixels. Such a size is converted at 96
// dots per inch and cut to a whole number: 16 pixels give 12 points, 11 pixels give 8. Zero means
// the font has neither size.
int PointSize(const QFont &font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return font.pixelSize() > 0 ? font.pixelSize() * 72 / 96 : 0;
}

} // namespace

TOrderBookFlyTreeView::TOrderBookFlyTreeView(QWidget *owner, const QStringList &groupList)
    : TOrderBookBaseView(owner, groupList),
      ui(new Ui::TOrderBookFlyTreeView),
      m_dataFont(QStringLiteral("MS Sans Serif"), 8),
      m_titleFont(QStringLiteral("Lucida Console"), 10)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TOrderBookFlyTreeView"));
    // Two group names make a tree of two levels above the orders; with one or none the view is a
    // flat grid. Names after the second are not used for grouping here.
    ViewType = groupList.size() >= 2 ? vTree : vGrid;
    ui->lbFilterText->hide();
    ui->dtExeTime->hide();
    m_filter = std::make_unique<TFilterControl>();
    m_model = new TOrderBookGridModel(this);
    m_delegate = new TOrderBookCellDelegate(this);
    ui->OrderGrid->setModel(m_model);
    ui->OrderGrid->setItemDelegate(m_delegate);
    m_screenRows = new TOrderBookScreenRows(ui->OrderGrid, m_model);
    ui->OrderGrid->header()->setStretchLastSection(false);
    ui->OrderGrid->header()->setSectionsMovable(false);
    ui->OrderGrid->header()->setSectionsClickable(true);
    connect(ui->OrderGrid->header(), &QHeaderView::sectionClicked, this, [this](int column) { setNeedSort(column); });
    // Stored widths are given back as they were, however narrow.
    ui->OrderGrid->header()->setMinimumSectionSize(0);
    ui->OrderGrid->setFont(m_dataFont);
    BuildPopupMenu();
    setTotalColumn(ClientApp("ORDERBOOKTOTALCOLUMN"));
    setVisibleColumn(ClientApp("ORDERBOOKCOLUMN"));
    // Flags of this kind count as set when the value starts with Y in either case, so "y" and
    // "Yes" both work and an empty value means off.
    ChangeHeaderFont = ClientApp("ChangeHeaderFont").startsWith(u'Y', Qt::CaseInsensitive);

    if (groupList.size() >= 2) {
        m_group1 = groupList.at(0);
        m_group2 = groupList.at(1);
    }
    // Any field other than the user and the account, an empty name included, is grouped as a plain
    // order property.
    const auto kindOf = [](const QString &field) {
        if (field == QLatin1String("RUser"))
            return gfUser;
        return field == QLatin1String("RAccount") ? gfAccount : gfProperty;
    };
    m_group1Kind = kindOf(m_group1);
    m_group2Kind = kindOf(m_group2);
    // Both callbacks hold this view, which is why the destructor replaces the cell text before
    // anything else is taken down.
    m_model->SetCellText([this](const TOrderBookNode *node, const QString &key) { return CellText(node, key); });
    m_model->SetOnAttached([this](TOrderBookNode *row) { RowsAttached(row); });
    InitCells();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // Without a configuration manager each preference reads as empty, which leaves the flags off
    // and the texts blank.
    const auto preference = [config](const char *key) {
        return config ? config->GetStrValue(QStringLiteral("Preference"), QString::fromLatin1(key)) : QString();
    };
    AddChildMode = preference("AddChildMode").startsWith(u'Y', Qt::CaseInsensitive);
    OBSortRealTime = preference("OBSortRealTime").startsWith(u'Y', Qt::CaseInsensitive);
    SecondarySortChecked = config && config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("OBSecondarySortChecked"));
    SetSecondarySortField(preference("OBSecondarySort"));
    SelectionMode = preference("OBSelectionMode");
    SetChildFiter(ClientApp("ChildOrderSortByPrice").startsWith(u'Y', Qt::CaseInsensitive));
    SetChildSortByBS(ClientApp("SortChildOrderByBS").startsWith(u'Y', Qt::CaseInsensitive));
    for (const QString &status : ClientApp("ShowChildByStatus").split(u',', Qt::SkipEmptyParts))
        ChildStatusList << status.trimmed();
    // A value that is not a positive whole number keeps 20 ms.
    bool ok = false;
    const int interval = ClientApp("OBRefreshInterval").trimmed().toInt(&ok);
    // The clock and the starting time are set before the timer starts, so the first tick finds
    // both.
    Clock = OrderBookNowInDays;
    LastRefreshTime = Clock();
    RefreshTimer = new QTimer(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    RefreshTimer->setInterval(ok && interval > 0 ? interval : 20);
    connect(RefreshTimer, &QTimer::timeout, this, &TOrderBookFlyTreeView::RefreshdoTimer);
    RefreshTimer->start();
    // Must come after BuildPopupMenu, since it looks up menu actions by their object names.
    HideForEdition();
    InitFilterBar();
    ConnectSelection();
    InitActions();
    ui->OrderGrid->setMouseTracking(true);
    // Key events arrive at the grid itself but mouse events at its viewport, so the filter is
    // needed on both.
    ui->OrderGrid->installEventFilter(this);
    ui->OrderGrid->viewport()->installEventFilter(this);
}

TOrderBookFlyTreeView::~TOrderBookFlyTreeView()
{
    // A shown view lays its grid out once more while it is taken down:
    // that must happen while the view is whole, and read no cells.
    m_model->SetCellText([](const TOrderBookNode *, const QString &) { return QString(); });
    m_model->SetRowColor(nullptr);
    RemoveCellChannels();
    ReleaseFilterUser();
    hide();
    // The grid is a child widget and is deleted by the base class later than this body. Taking the
    // filters off now keeps its last events from being routed to a view that is already half
    // destroyed.
    ui->OrderGrid->viewport()->removeEventFilter(this);
    ui->OrderGrid->removeEventFilter(this);
    // Frees only the structure of pointers; the widgets belong to the view and go with it. Nothing
    // may use ui after this.
    delete ui;
}

// Applies two independent restrictions, one from the application profile and one from the
// connection mode; both may hold at once. Without a profile the first is skipped. Controls are
// hidden, not deleted, so code that reaches them through ui keeps working.
void TOrderBookFlyTreeView::HideForEdition()
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    if (profile && profile->CustomView) {
        // The edition's book has order rows only and fewer states; the
        // bar's layout closes the gaps.
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 ui->ShowParentOrderBtn, ui->ShowOrderBtn, ui->ShowExchBtn, ui->ShowTradeBtn, ui->btnSTAT, ui->PartBox,
                 ui->lbPart, ui->InacBox, ui->lbInac, ui->ConfBox, ui->lbConf, ui->PCBox, ui->lbPCXL})
            widget->hide();
        if (QAction *copy = m_popup->findChild<QAction *>(QStringLiteral("CopyRemainingQty")))
            copy->setVisible(false);
    }
    if (Rv7ConnectionMode() == cmIMode) {
        ui->cbMember->hide();
        ui->cbClient->hide();
        if (QAction *copy = m_popup->findChild<QAction *>(QStringLiteral("CopyAcct")))
            copy->setVisible(false);
    }
}

// The object names given here are handles: HideForEdition and SetOrderBookType find their actions
// by them, and a renamed action would silently escape those rules because a failed lookup is
// ignored. The menu owns its actions and the view owns the menu.
void TOrderBookFlyTreeView::BuildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    const auto add = [this](const char *name, const QString &text) {
        QAction *action = m_popup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add("PositionView1", Tr("Position View"));
    add("Font1", Tr("Font"));
    add("CancelNCopy1", Tr("Cancel and Copy"));
    add("CopyRemainingQty", Tr("Copy Remaining Qty"));
    add("CopyOrder", Tr("Copy Order"));
    add("BulkCancelforMutiselected1", Tr("BulkCancel for Muti-selected"))->setVisible(false);
    add("CopyAcct", Tr("Copy Account"));
    add("CancelGainOrder", Tr("Cancel Gain Order"));
    add("CancelLossOrder", Tr("Cancel Loss Order"));
    add("ChangeStopToMarket", Tr("Change to Market Order"));
    m_customCol = add("CustomCol", Tr("Customize Column"));
    connect(m_customCol, &QAction::triggered, this, &TOrderBookFlyTreeView::CustomColBtnClick);
    ui->OrderGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the requested position in viewport coordinates, so the viewport does
    // the mapping; mapping through the grid would shift the menu by the header's height.
    connect(ui->OrderGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(ui->OrderGrid->viewport()->mapToGlobal(at)); });
}

TOrderBookGrid *TOrderBookFlyTreeView::OrderGrid() const
{
    return ui->OrderGrid;
}

// --- columns

QStringList TOrderBookFlyTreeView::getColumnHeader() const
{
    return m_currentColumns;
}

// Moves the order number to the front whatever its place in the given keys, adding it if absent:
// A, ORDER_NO, B becomes ORDER_NO, A, B. Other keys keep their order.
void TOrderBookFlyTreeView::setColumnHeader(const QStringList &keys)
{
    QStringList columns = keys;
    columns.removeAll(kOrderNo);
    columns.prepend(kOrderNo);
    m_currentColumns = columns;
    initialcolhead();
}

// Unlike getColumnHeader, which may return an empty list, this fills an empty list with the
// defaults and keeps them.
QStringList TOrderBookFlyTreeView::getColHead()
{
    if (m_currentColumns.isEmpty())
        m_currentColumns = getDefaultColHeader();
    return m_currentColumns;
}

// Carries m_currentColumns over to the grid. The order of steps counts: the header has sections
// only once the model has columns, and the title font must be set before the widths because titles
// are measured in the header's font.
void TOrderBookFlyTreeView::initialcolhead()
{
    const int language = OrderBookColumns::CurrentLanguage();
    QVector<TOrderBookGridColumn> columns;
    for (const QString &key : std::as_const(m_currentColumns)) {
        TOrderBookGridColumn column;
        column.Key = key;
        column.Title = getColheadbyFieldRes(key);
        column.Alignment = (OrderBookColumns::IsRightAligned(key) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // A key the catalogue does not know still gets a column with title and alignment; its kind
        // and image stay at the column type's defaults.
        if (const OrderBookColumns::TColumn *entry = OrderBookColumns::Find(key)) {
            column.Kind = entry->Kind;
            column.Image = entry->Image;
            if (entry->Kind == tdtButton)
                column.Caption = OrderBookColumns::ButtonCaption(*entry, language);
        }
        columns << column;
    }
    m_model->SetColumns(columns);
    // indexOf gives -1 when the order number is not among the columns; the branches then go to
    // column 0.
    ui->OrderGrid->setTreePosition(std::max(0, int(m_currentColumns.indexOf(kOrderNo))));
    ApplyTitleFont();
    initColWidth();
}

// Size and style come from m_titleFont, but its family is overridden on a copy by one of two fixed
// ones. A family passed to SetTitleFont therefore never shows.
void TOrderBookFlyTreeView::ApplyTitleFont()
{
    QFont font = m_titleFont;
    font.setFamily(ChangeHeaderFont ? QStringLiteral("Courier") : QStringLiteral("Lucida Console"));
    QHeaderView *header = ui->OrderGrid->header();
    header->setFont(font);
    QPalette palette = header->palette();
    palette.setColor(QPalette::ButtonText, platform::ToQColor(m_titleFontColor, palette));
    header->setPalette(palette);
}

// Gives every column its designed width, the catalogue's character count times the data font's
// point size: 10 characters at 8 points make 80 pixels. Earlier widenings are forgotten first, as
// they belong to the sections being replaced.
void TOrderBookFlyTreeView::initColWidth()
{
    const int points = PointSize(m_dataFont);
    QHeaderView *header = ui->OrderGrid->header();
    m_titleWidths.clear();
    for (int i = 0; i < m_currentColumns.size(); ++i)
        header->resizeSection(i, ShownColumnWidth(i, getColumnWidth(m_currentColumns[i]) * points));
}

// Turns a stored width into the one to show, and notes the pair in m_titleWidths when they differ.
// With a stored and designed width of 80, a title needing 110 gives 110 and records 110 shown for
// 80 stored. An index outside the columns returns the width unchanged.
int TOrderBookFlyTreeView::ShownColumnWidth(int column, int stored)
{
    if (column < 0 || column >= m_currentColumns.size())
        return stored;
    const QString &key = m_currentColumns[column];
    // An older note is dropped before any early return; otherwise a width the user has since given
    // could be reported back as the former stored one.
    m_titleWidths.remove(key);
    // The catalogue counts a column's characters in the data font; its title
    // may take a wider one. A width the user gave stays as it is.
    const int designed = getColumnWidth(key) * PointSize(m_dataFont);
    // Equality with the designed width is the only sign that nobody changed it. A designed width
    // of zero stays zero instead of opening up to fit its title.
    if (stored != designed || designed == 0)
        return stored;
    const QHeaderView *header = ui->OrderGrid->header();
    int needed = 0;
    // The first column shown also holds the rows' indentation (an order
    // row stands under its user and account in a tree), which the
    // catalogue's characters leave out.
    if (header->visualIndex(column) == 0) {
        // A decorated tree counts three levels, the root's own plus user and account; a decorated
        // flat grid counts one. At an indentation of 20 a stored 80 needs 140 in the tree and 100
        // in the grid.
        const int levels = (ui->OrderGrid->rootIsDecorated() ? 1 : 0) + (ViewType == vTree ? 2 : 0);
        needed = stored + levels * ui->OrderGrid->indentation();
    }
    const QString caption = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!caption.isEmpty()) {
        // The style's header margin applies on both sides of the title; four more pixels are added
        // as slack.
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
        needed = std::max(needed, QFontMetrics(header->font()).horizontalAdvance(caption) + margins);
    }
    if (needed <= stored)
        return stored;
    m_titleWidths.insert(key, TTitleWidth{needed, stored});
    return needed;
}

// Brings the columns into the given order by swapping each wanted key into its place. From A, B, C
// to C, A, B: the first step swaps A and C to give C, B, A, the second swaps B and A. Keys the
// view lacks are passed over, and no column is added or removed.
void TOrderBookFlyTreeView::setColOrder(const QStringList &keys)
{
    QHeaderView *header = ui->OrderGrid->header();
    for (int i = 0; i < keys.size() && i < m_currentColumns.size(); ++i) {
        const int j = int(m_currentColumns.indexOf(keys[i]));
        if (j < 0 || j == i)
            continue;
        // Section sizes belong to positions, not keys, so they are exchanged by hand to travel
        // with their columns. Both are read before either is written. The notes in m_titleWidths
        // go by key and need no change.
        const int widthI = header->sectionSize(i);
        const int widthJ = header->sectionSize(j);
        m_model->SwapColumns(i, j);
        m_currentColumns.swapItemsAt(i, j);
        header->resizeSection(i, widthJ);
        header->resizeSection(j, widthI);
    }
    ui->OrderGrid->setTreePosition(std::max(0, int(m_currentColumns.indexOf(kOrderNo))));
}

int TOrderBookFlyTreeView::getColumnIndex(const QString &key) const
{
    return CurrentColumnIndex(key);
}

// Returns the widths in column order as texts that setColWidth accepts. A section widened from 80
// to 110 is reported as 80 while it still measures 110; once the user drags it to 150, 150 is
// reported.
QStringList TOrderBookFlyTreeView::getColWidth() const
{
    QStringList widths;
    const QHeaderView *header = ui->OrderGrid->header();
    for (int i = 0; i < m_model->columnCount(); ++i) {
        int width = header->sectionSize(i);
        // A column still widened for its title keeps the width it was given.
        const auto widened = i < m_currentColumns.size() ? m_titleWidths.constFind(m_currentColumns[i])
                                                         : m_titleWidths.constEnd();
        if (widened != m_titleWidths.constEnd() && widened->Shown == width)
            width = widened->Stored;
        widths << QString::number(width);
    }
    return widths;
}

// Applies widths by position. Surplus widths are ignored and columns without one keep theirs. The
// first text that is not a whole number brings a warning and ends the run, with the widths before
// it already applied: of 90, x, 70 only the 90 takes effect.
void TOrderBookFlyTreeView::setColWidth(const QStringList &widths)
{
    QHeaderView *header = ui->OrderGrid->header();
    const int count = std::min(m_model->columnCount(), int(widths.size()));
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int width = widths[i].trimmed().toInt(&ok, 10);
        if (!ok) {
            RV7MessageDlg(QStringLiteral("setColWidth in OrderBookFlyTreeView: setColwidth Error, string cannot "
                                         "convert to integer"),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            return;
        }
        header->resizeSection(i, ShownColumnWidth(i, width));
    }
}

// Rebuilds the columns after the base class has settled the key list, falling back to the defaults
// if it is empty. Sort and expansion come after displayAll because they work on the rows it
// creates.
void TOrderBookFlyTreeView::ResetColumnList()
{
    TOrderBookBaseView::ResetColumnList();
    if (m_currentColumns.isEmpty())
        m_currentColumns = getColHead();
    initialcolhead();
    InitializeColor();
    updateColor();
    if (m_initialised) {
        // Hands over a separate list object, so the orders being shown stay put even if
        // m_loadedOrders is changed during the display.
        displayAll(TOrderList(m_loadedOrders));
        SortOrderBookAfterReload();
        ExpandNodeAferReload();
    }
}

// Translates titles to column keys, dropping titles that match no key, so the result may be
// shorter than the input or empty. GetResHeadName goes the other way and drops nothing.
QString TOrderBookFlyTreeView::GetStandardHeadName(const QString &titles)
{
    QStringList keys;
    for (const QString &title : platform::FromCommaText(titles)) {
        const QString key = getColheadkeybyFieldid(title);
        if (!key.isEmpty())
            keys << key;
    }
    return platform::ToCommaText(keys);
}

QString TOrderBookFlyTreeView::GetResHeadName(const QString &keys)
{
    QStringList titles;
    for (const QString &key : platform::FromCommaText(keys))
        titles << getColheadbyFieldRes(key);
    return platform::ToCommaText(titles);
}

void TOrderBookFlyTreeView::CustomColBtnClick()
{
    ShowCustomColumnForm(m_customCol);
}

// The form deals in titles while the view deals in keys, so both lists are translated before they
// are shown and HandleCustomColumnEvent translates the answer back. Columns already shown are left
// out of those offered.
void TOrderBookFlyTreeView::ShowCustomColumnForm(QObject *)
{
    TCustomColForm form(QStringLiteral("Order Book"));
    form.onCustomColumnEvent.Set(this, [this](TCustomColumnFormInfo *info) { HandleCustomColumnEvent(info); });
    const QStringList all = GetAllColHead();
    QStringList offered;
    if (all.size() > m_currentColumns.size())
        for (const QString &key : all)
            if (!m_currentColumns.contains(key))
                offered << key;
    form.ShowCustomForm(GetResHeadName(platform::ToCommaText(offered)),
                        GetResHeadName(platform::ToCommaText(m_currentColumns)));
}

// Takes over the user's choice of columns. An empty choice, or one whose titles all fail to
// translate, means every column; a choice without the order number gets it back at the front, with
// a warning.
void TOrderBookFlyTreeView::HandleCustomColumnEvent(TCustomColumnFormInfo *info)
{
    if (!info)
        return;
    QStringList keys = platform::FromCommaText(GetStandardHeadName(info->CustomColumnList));
    if (keys.isEmpty())
        keys = GetAllColHead();
    if (!keys.contains(kOrderNo)) {
        keys.prepend(kOrderNo);
        RV7MessageDlg(Tr("Can not miss the %1 column!").arg(getColheadbyFieldRes(kOrderNo)), TMsgDlgType::Warning,
                      platform::mbOK, 0);
    }
    // The titles in info are replaced by the final keys, so OnColumnChanged receives what the view
    // really uses.
    info->CustomColumnList = platform::ToCommaText(keys);
    setColumnHeader(keys);
    // A sort over several columns may name some that are no longer shown, so it is given up along
    // with the old column list.
    IsMultiSort = false;
    FMultiSortAsc = true;
    MultiSortNameList.clear();
    MultiShowNameList.clear();
    OnColumnChanged(info);
}

void TOrderBookFlyTreeView::SetOrderBookType(int type)
{
    TOrderBookBaseView::SetOrderBookType(type);
    // The completed book's states, or the working ones: the rows follow at
    // the next full load, which the container asks for once the type is
    // set, or which a view still being built makes first.
    HoldBookStates();
    // A completed order has nothing left to cancel or to copy the rest of.
    // The selection's own rule keeps the first and the last off from then
    // on; nothing shows the remaining-quantity copy again.
    if (type == 1)
        for (const char *name : {"CancelNCopy1", "CopyRemainingQty", "BulkCancelforMutiselected1"})
            if (QAction *action = m_popup->findChild<QAction *>(QString::fromLatin1(name)))
                action->setVisible(false);
    // Applies to every type above zero, whereas the menu rule above is for type 1 alone. Type 0
    // leaves the boxes and labels as they are.
    if (type > 0)
        for (QWidget *box : {static_cast<QWidget *>(ui->CompBox), static_cast<QWidget *>(ui->InacBox),
                             static_cast<QWidget *>(ui->PendBox), static_cast<QWidget *>(ui->PartBox),
                             static_cast<QWidget *>(ui->RejeBox), static_cast<QWidget *>(ui->CancBox),
                             static_cast<QWidget *>(ui->QueueBox), static_cast<QWidget *>(ui->ConfBox),
                             static_cast<QWidget *>(ui->PCBox)})
            box->setEnabled(false);
    // A label click toggles its box: the labels go quiet with the boxes,
    // so the book's preset stays.
    if (type > 0)
        for (QWidget *label : {ui->lbComp, ui->lbInac, ui->lbPend, ui->lbPart, ui->lbReje, ui->lbCanc, ui->lbQueu,
                               ui->lbConf, ui->lbPCXL})
            label->setEnabled(false);
    ShowBookBoxesDisabled();
    // In an initialised view this shows the loaded orders again, so it comes last, after the
    // book's states are held.
    ResetColumnList();
}

void TOrderBookFlyTreeView::SetOrderBookClass(int bookClass)
{
    TOrderBookBaseView::SetOrderBookClass(bookClass);
    ResetColumnList();
}

QStringList TOrderBookFlyTreeView::GridTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_model->columnCount(); ++i)
        titles << m_model->headerData(i, Qt::Horizontal).toString();
    return titles;
}

// --- fonts

void TOrderBookFlyTreeView::setfont(const QFont &font)
{
    m_dataFont = font;
    ui->OrderGrid->setFont(font);
    // Rows are 1.75 times the point size, rounded up: 8 points give 14 pixels, 9 points give 16.
    // Titles use the same factor with their own font, 10 points giving 18.
    m_delegate->RowHeight = int(std::ceil(PointSize(font) * 1.75));
    ui->OrderGrid->RowHeightChanged();
    if (m_model->columnCount() > 0)
        ui->OrderGrid->header()->setFixedHeight(int(std::ceil(PointSize(m_titleFont) * 1.75)));
    ui->OrderGrid->doItemsLayout();
}

void TOrderBookFlyTreeView::SetTitleFont(const QFont &font, platform::TColor color)
{
    m_titleFont = font;
    m_titleFontColor = color;
    ApplyTitleFont();
    ui->OrderGrid->header()->setFixedHeight(int(std::ceil(PointSize(font) * 1.75)));
}

int TOrderBookFlyTreeView::RowHeight() const
{
    return m_delegate->RowHeight;
}

int TOrderBookFlyTreeView::TitleHeight() const
{
    // setFixedHeight sets the minimum and maximum alike, so the minimum is the title height that
    // was asked for, even before a layout has applied it.
    return ui->OrderGrid->header()->minimumHeight();
}
