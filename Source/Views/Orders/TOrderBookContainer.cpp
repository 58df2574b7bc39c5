/*
 * Keeps a window's set of order book views: it builds, shows, renames and deletes them, writes the
 * set as text and reads it back, and hands settings and commands on to them. A view is either a
 * description waiting in m_stored or a built widget in m_views; the combo box lists the names of
 * both, and m_pageMap leads from a list position to the page of a built view. ViewListChange is
 * the hub: choosing a waiting name builds it through CreateViewFromInfo and setview, which comes
 * back to ViewListChange to show it. Commands go to m_current and do nothing while it is null.
 * Built views report back through hooks owned by this object, which are taken off before a view is
 * deleted.
 */
#include "Source/Views/Orders/TOrderBookContainer.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TChgNameFrm.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TNewViewSelFrm.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookInfo.h"
#include "Source/Views/Orders/TOrderHistory.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookContainer.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kBadStream = QStringLiteral("Cannot convert object from stream: ");

// Names the translation context explicitly, because a free function has no class context of its
// own.
QString OrderBookContainerTr(const char *text)
{
    return QCoreApplication::translate("TOrderBookContainer", text);
}

// The field ids a tree view is created with, by user and by account. Grid views are created with
// an empty list instead.
const QStringList &TreeGroups()
{
    static const QStringList groups{QStringLiteral("RUser"), QStringLiteral("RAccount")};
    return groups;
}

} // namespace

// Builds the frame without any view; views come later from createdefaultvw, SetFormData or the
// user. The history boxes are placed by hand at fixed left edges, and only the last of them, the
// approval box, is later stretched by FrameResize.
TOrderBookContainer::TOrderBookContainer(QWidget *owner) : QWidget(owner), ui(new Ui::TOrderBookContainer)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TOrderBookContainer"));
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // Without a profile this stays false and the window behaves as the ordinary edition.
    m_qtx = profile && profile->CustomView;

    const int height = ui->Panel1->contentsRect().height() - 1;
    m_orderHistory = new TOrderHistory(ui->Panel1);
    m_orderHistory->setGeometry(0, 0, m_orderHistory->width(), height);
    m_tradeHistory = new TTradeHistory(ui->Panel1);
    m_tradeHistory->setGeometry(292, 0, m_tradeHistory->width(), height);
    m_approvalHistory = new TApprovalOrderHistory(ui->Panel1);
    m_approvalHistory->setGeometry(572, 0, m_approvalHistory->width(), height);
    // Child widgets made later are stacked above their earlier siblings; without the raise the
    // history boxes would cover Panel2 where they meet it.
    ui->Panel2->raise();
    m_orderHistory->OnHistorySelect.Set(this, [this](const QString &no) { SelectOrder(no); });
    m_tradeHistory->OnHistorySelect.Set(this, [this](const QString &no) { SelectTrade(no); });
    m_approvalHistory->OnHistorySelect.Set(this, [this](const QString &no) { SelectApprovalOrder(no); });
    // Until the window switches it on.
    m_approvalHistory->hide();
    // The custom view works with a single grid, so everything that adds, removes or switches views
    // is hidden; createdefaultvw leaves out the tree for the same reason.
    if (m_qtx) {
        m_tradeHistory->hide();
        ui->NewViewBtn->hide();
        ui->DelViewBtn->hide();
        ui->ViewList->hide();
    }
    // Stays hidden until commonSettingUpdate has read the MultiSort preference.
    ui->MulSortBtn->hide();

    connect(ui->NewViewBtn, &QToolButton::clicked, this, &TOrderBookContainer::NewViewBtnClick);
    connect(ui->DelViewBtn, &QToolButton::clicked, this, &TOrderBookContainer::DeleteView);
    connect(ui->PrintViewBtn, &QToolButton::clicked, this, &TOrderBookContainer::PrintScreens);
    connect(ui->MulSortBtn, &QToolButton::clicked, this, &TOrderBookContainer::MulSortBtnClick);
    connect(ui->ResizeViewBtn, &QToolButton::clicked, this, &TOrderBookContainer::ResizeViewBtnClick);
    // activated is sent for the user's choices only. Code that changes the list has to call
    // ViewListChange itself, as setview, ReadInfos and DeleteView do.
    connect(ui->ViewList, &QComboBox::activated, this, &TOrderBookContainer::ViewListChange);
    ui->ViewList->installEventFilter(this);
    ui->Panel1->installEventFilter(this);
    InitializeColor();
}

// "Preference"/"Color" holds the name of another section, and the colours are read from there.
// With no configuration the name is empty, so the code past the return can use config without a
// test.
void TOrderBookContainer::InitializeColor()
{
    m_orderHistory->updateColor();
    m_tradeHistory->updateColor();
    m_approvalHistory->updateColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString section = config ? config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color")) : QString();
    if (section.isEmpty())
        return;
    // Tells a colour that is not configured from one that is: an empty entry gives no value, and
    // the combo box then keeps the colour it has.
    const auto colour = [&](const char *key) -> std::optional<platform::TColor> {
        const QString name = QString::fromLatin1(key);
        if (config->GetStrValue(section, name).trimmed().isEmpty())
            return std::nullopt;
        return config->GetColorValue(section, name);
    };
    if (const auto c = colour("NormalInputBackColor"))
        ui->ViewList->SetColor(*c);
    if (const auto c = colour("DataColor"))
        ui->ViewList->SetFontColor(*c);
    if (const auto c = colour("coBorderColor"))
        ui->ViewList->SetBorderColor(*c);
    if (const auto c = colour("coArrowColor"))
        ui->ViewList->SetArrowColor(*c);
}

TOrderBookContainer::~TOrderBookContainer()
{
    // The views go with their pages; nothing of theirs may call back here.
    for (const auto &[name, view] : m_views) {
        view->RemoveHooks(this);
        view->OnSelectionChanged.Clear(this);
    }
    // Frees only the structure of pointers. The widgets themselves are destroyed afterwards by the
    // QWidget base class, when this object's members are already gone; the hooks therefore had to
    // be removed above.
    delete ui;
}

QStackedWidget *TOrderBookContainer::PageControl1() const
{
    return ui->PageControl1;
}
TColorCombobox *TOrderBookContainer::ViewList() const
{
    return ui->ViewList;
}
QFrame *TOrderBookContainer::Panel1() const
{
    return ui->Panel1;
}
QFrame *TOrderBookContainer::Panel2() const
{
    return ui->Panel2;
}
// Looks the button up by object name among all descendants; an unknown name gives nullptr, which
// callers test for.
QToolButton *TOrderBookContainer::Button(const char *name) const
{
    return findChild<QToolButton *>(QString::fromLatin1(name));
}

// --- the view table

TOrderBookFlyTreeView *TOrderBookContainer::getView(int index) const
{
    // The index counts built views in the order they were registered. It is not the position in
    // the combo box, which also lists views not built yet.
    return index >= 0 && index < int(m_views.size()) ? m_views[size_t(index)].second : nullptr;
}

// A nullptr does not mean that the name is unknown: the view may still be a description in
// m_stored.
TOrderBookFlyTreeView *TOrderBookContainer::FindBuilt(const QString &name) const
{
    for (const auto &[key, view] : m_views)
        if (key == name)
            return view;
    return nullptr;
}

TOrderBookFlyTreeView *TOrderBookContainer::ViewByName(const QString &name) const
{
    return FindBuilt(name);
}

// The index holds only until m_stored changes, so use it at once. -1 means built already or
// unknown.
int TOrderBookContainer::StoredIndex(const QString &name) const
{
    for (size_t i = 0; i < m_stored.size(); ++i)
        if (m_stored[i]->ViewName == name)
            return int(i);
    return -1;
}

bool TOrderBookContainer::IsStored(const QString &name) const
{
    return StoredIndex(name) >= 0;
}

// Taken from the combo box and not from m_views, so names of views not built yet count as taken
// too.
QStringList TOrderBookContainer::ViewNames() const
{
    QStringList names;
    for (int i = 0; i < ui->ViewList->count(); ++i)
        names << ui->ViewList->itemText(i);
    return names;
}

// -1 for a view that has not been built, as it has no page yet.
int TOrderBookContainer::PageOf(int position) const
{
    return m_pageMap.value(position, -1);
}

// Counts upward from start until the name is free in the list. With "Default Grid 0" present and
// start 0 the result is "Default Grid 1". The words are translated first, so the comparison is
// made with the names as shown.
QString TOrderBookContainer::UniqueName(bool tree, int start) const
{
    const QString stem = OrderBookContainerTr("Default ") + (tree ? OrderBookContainerTr("Tree") : OrderBookContainerTr("Grid")) + u' ';
    const QStringList names = ViewNames();
    int n = start;
    while (names.contains(stem + QString::number(n)))
        ++n;
    return stem + QString::number(n);
}

// Creates the page and the view but registers neither. setview takes the last page as the page of
// the view it registers, so no other page may be added between the two calls.
TOrderBookFlyTreeView *TOrderBookContainer::MakeView(bool tree, const QString &caption, const QStringList &groups)
{
    auto *page = new QWidget(ui->PageControl1);
    page->setObjectName(caption);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    ui->PageControl1->addWidget(page);
    auto *view = new TOrderBookFlyTreeView(page, groups);
    view->SetFormType(ftNormal);
    view->ViewType = tree ? vTree : vGrid;
    view->move(0, 0);
    layout->addWidget(view);
    return view;
}

// Connects a new view to this container and then gives it the current settings. Each hook is set
// under this object as owner, which is what lets RemoveHooks and Clear find it again when the view
// goes.
void TOrderBookContainer::Configure(TOrderBookFlyTreeView *view)
{
    view->OnOrderSelected.Set(this, [this](QObject *sender, TtolvOrder *order) { OnOrderSelected(sender, order); });
    view->OnOrderAction.Set(this, [this](QObject *sender, const QString &no, int code) { OnActionTaken(sender, no, code); });
    view->BindOrderActionHooks(this);
    // Passes order numbers on instead of record pointers and skips null entries, so the receiver
    // does not depend on the records staying alive.
    view->OnActionOnList.Set(this, [this](QObject *sender, const TOrderBookBaseView::TOrderList &orders, int code) {
        QStringList numbers;
        for (const TtolvOrder *order : orders)
            if (order)
                numbers << order->TolvOrderNo;
        OnActionOnList(sender, numbers, code);
    });
    view->OnPositionView.Set(this, [this](QObject *sender, const QString &account) { OnPositionView(sender, account); });
    view->OnNonFinalOrders.Set(this, [this, view](TtolvOrder *, const QString &account) { OnNonFinalOrders(view, account); });
    view->OnColumnChanged.Set(this, [this](TCustomColumnFormInfo *info) { HandleCustomOrderBookCol(info); });
    view->OnAlertOrder.Set(this, [this](TtolvOrder *order, const QString &kind, bool flag) { OnAlertOrder(order, kind, flag); });
    view->OnRefreshHistory.Set(this, [this](TPublishedRecord *record) { HandleRefreshHistory(record); });
    // The last order this login placed is the one a new row of the shown
    // view reports while the store is not loading.
    view->OnNewOrderRow.Set(this, [this, view](TtolvOrder *order) {
        // Any failing test leaves the last new order as it was: a view that is not shown, no
        // session, a list that is loading, an order of another user, or one with this bit in
        // OrderFlags2. A missing list counts as not loading.
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const TTOLVOrderBaseList *list = TTOLVOrderBaseList::GetInstance();
        if (view != m_current || !order || !session || (list && list->Loading) || order->User != session->GetLoginID() ||
            (order->OrderFlags2 & 0x20000000))
            return;
        HandleUpdateLastNewOrder(order);
    });
    // A hidden view can change its selection too; the buttons follow the shown view only.
    view->OnSelectionChanged.Set(this, [this, view](const QSet<int> &actions, const QString &no) {
        if (view != m_current)
            return;
        SetOrderActionBtn(actions, no);
        OnSelectionChanged(actions, no);
    });
    ApplySettings(view);
}

// Brings one view fully up to the container's state. Many values are kept twice, in the view's
// Settings and in a member of the view or of its cells, and both are written here. A value added
// to one of the update methods below belongs here as well, or views built later miss it.
void TOrderBookContainer::ApplySettings(TOrderBookFlyTreeView *view)
{
    const TOrderBookViewSettings &s = ViewSettings;
    view->setButtonInvisible(ButtonHiding());
    view->Settings = s;
    view->SortByClick = SortByClick;
    view->setfill_precision(s.PricePrecision);
    view->QtyPrecision = s.QtyPrecision;
    view->AmountPrecision = s.AmountPrecision;
    view->HideZeroDecimals = s.HideZeroDecimals;
    view->SetFPMode(s.AvgPriceMode);
    view->SelectionMode = s.SelectionMode;
    // "Self Order" is one of the selection modes: the view then focuses the
    // login's own new orders.
    view->AutoFocusMode = s.SelectionMode;
    view->ShowChildByParent = s.ShowChildByParent;
    view->ChildOrderBGColor = s.ChildOrderBGColor;
    view->ChangeHeaderFont = s.ChangeHeaderFont;
    view->SetChildFiter(s.ChildOrderSortByPrice);
    view->SetChildSortByBS(s.SortChildOrderByBS);
    view->DealerCheck = s.DealerCheck;
    // Emptied first because this method may run again on the same view; otherwise the flags would
    // pile up. Blank entries are dropped and the rest trimmed.
    view->AckOperatorFlags.clear();
    for (const QString &flag : s.AckOPFlags)
        if (!flag.trimmed().isEmpty())
            view->AckOperatorFlags << flag.trimmed();
    if (TOrderBookCells *cells = view->Cells()) {
        cells->PricePrecision = s.PricePrecision;
        cells->AmountPrecision = s.AmountPrecision;
        cells->HideZeroDecimals = s.HideZeroDecimals;
        cells->ChildSideSymbol = s.ShowExchDetail;
        cells->WorkChildAccount = s.ChildOrderMoreInfo;
        cells->RefKey = s.UserRefColumn;
        cells->OpenEndShowComp = s.OpenEndShowComp;
        cells->SetFUpdateExchRemark(s.UpdateExchRemark);
    }
    if (TFilterControl *filter = view->Filter()) {
        filter->SetApprFilter(s.ApprFilter);
        filter->SetOpenEndShowComp(s.OpenEndShowComp);
    }
    SetBookUnBook(false);
    // Type and class come from the container's copies, so a view built after SetOrderBookType or
    // SetOrderBookClass still gets the values set before.
    view->SetOrderBookType(m_bookType);
    view->SetOrderBookClass(m_bookClass);
}

// Reaches built views only. A waiting description needs no visit, because ApplySettings gives it
// the current values when it is built.
void TOrderBookContainer::ForEachView(const std::function<void(TOrderBookFlyTreeView *)> &each) const
{
    // A copy: a view may be rebuilt by what the call does.
    const auto views = m_views;
    for (const auto &[name, view] : views)
        each(view);
}

void TOrderBookContainer::SetReloadButton(bool) {}
void TOrderBookContainer::SetBookUnBook(bool) {}
void TOrderBookContainer::SetBookUnBookCaption(QObject *, const QString &) {}
void TOrderBookContainer::SetOrderActionBtn(const QSet<int> &, const QString &) {}

// --- settings pushed into every view

void TOrderBookContainer::SetOrderBookType(int type)
{
    // Stored before the views are told, so that views built later receive it from ApplySettings.
    // OnSetBookType comes last, when the views and the order history already agree.
    m_bookType = type;
    ForEachView([type](TOrderBookFlyTreeView *view) { view->SetOrderBookType(type); });
    m_orderHistory->OrderBookType = type;
    OnSetBookType();
}

void TOrderBookContainer::SetOrderBookClass(int bookClass)
{
    m_bookClass = bookClass;
    ForEachView([bookClass](TOrderBookFlyTreeView *view) { view->SetOrderBookClass(bookClass); });
    m_orderHistory->OrderBookClass = bookClass;
    OnSetBookType();
}

// Works only on a real change. Whoever has already written the new value into ViewSettings must
// put the old one back first, as commonSettingUpdate does.
void TOrderBookContainer::SetShowOthersOrder(bool flag)
{
    if (flag == ViewSettings.ShowOthersOrder)
        return;
    ViewSettings.ShowOthersOrder = flag;
    TTOLVOrderBaseList *list = TTOLVOrderBaseList::GetInstance();
    // Each history box is compared on its own and refilled only if its own switch differs, which
    // spares a needless reload.
    if (m_orderHistory->ShowOthersOrder != flag) {
        m_orderHistory->ShowOthersOrder = flag;
        m_orderHistory->sethist(list);
    }
    if (m_tradeHistory->ShowOthersOrder != flag) {
        m_tradeHistory->ShowOthersOrder = flag;
        m_tradeHistory->sethist(list);
    }
}

// Sets the text in each built view and switches filtering on, whatever the text is.
void TOrderBookContainer::SetupFilter(const QString &text)
{
    ForEachView([&](TOrderBookFlyTreeView *view) {
        view->setCustomFilter(text);
        view->EnableFilter(true);
        OnRedisplay(view);
    });
}

// Touches the shown view only. ViewListChange applies the stored lines again when another view
// comes to the front.
void TOrderBookContainer::setFilterFields(const QStringList &values, int kind)
{
    if (!m_current)
        return;
    m_current->handleAutoFilterOrder(values, kind);
    OnRedisplay(m_current);
}

// Keeps at most one line per key: the old line is removed and the new one appended. After accounts
// "A1" and "B2" the list holds just "RAccount=B2".
void TOrderBookContainer::SetAutoFilterLine(const QString &key, const QString &value)
{
    if (!m_autoFilter)
        m_autoFilter = QStringList();
    RemoveAutoFilterLine(key);
    m_autoFilter->append(key + u'=' + value);
}

void TOrderBookContainer::RemoveAutoFilterLine(const QString &key)
{
    if (!m_autoFilter)
        return;
    // The equals sign is part of the prefix so that "RSymbol" does not also remove a line such as
    // "RSymbol_Name=...".
    const QString prefix = key + u'=';
    m_autoFilter->removeIf([&](const QString &line) { return line.startsWith(prefix); });
}

// Takes an account (kind 1) or a symbol (kind 2) as the new automatic filter value. Another kind,
// a missing configuration or both preferences off changes nothing.
void TOrderBookContainer::ProcessAutoFilter(QObject *, const QString &value, int kind)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config || (kind != 1 && kind != 2))
        return;
    const bool byAccount = config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterByAcct"));
    const bool bySymbol = config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterBySymbol"));
    if (!byAccount && !bySymbol)
        return;
    const QString key = kind == 1 ? QStringLiteral("RAccount") : QStringLiteral("RSymbol");
    // With both preferences on the lines add up: account "A1" followed by symbol "5" filters by
    // "RAccount=A1" and "RSymbol=5" together, passed on as kind 3.
    if (byAccount && bySymbol) {
        SetAutoFilterLine(key, value);
        setFilterFields(*m_autoFilter, 3);
        return;
    }
    // Only one of the two is on: a value of the other kind is not this
    // window's filter, and is not stored under the wrong key.
    if ((byAccount && kind != 1) || (bySymbol && kind != 2))
        return;
    SetAutoFilterLine(key, value);
    // A line of the other key can be left from a time when both preferences were on; it would go
    // on narrowing the view.
    RemoveAutoFilterLine(byAccount ? QStringLiteral("RSymbol") : QStringLiteral("RAccount"));
    setFilterFields(*m_autoFilter, byAccount ? 1 : 2);
}

// Adapts the stored lines after the preferences changed. It has nothing to do until
// ProcessAutoFilter has stored a first value.
void TOrderBookContainer::ProcessAutoFilterPrefUpdate()
{
    if (!m_autoFilter)
        return;
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool byAccount = config && config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterByAcct"));
    const bool bySymbol = config && config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterBySymbol"));
    // With both off the view returns to its own filter. The stored lines are kept, so switching a
    // preference on again can bring them back.
    if (!byAccount && !bySymbol) {
        recoverOrgFilter();
        return;
    }
    if (byAccount && !bySymbol)
        RemoveAutoFilterLine(QStringLiteral("RSymbol"));
    else if (bySymbol && !byAccount)
        RemoveAutoFilterLine(QStringLiteral("RAccount"));
    // Kind 0 goes with stored lines that are applied again, in contrast to a newly arrived value;
    // ViewListChange uses it in the same way.
    setFilterFields(*m_autoFilter, 0);
}

void TOrderBookContainer::recoverOrgFilter()
{
    if (!m_current)
        return;
    m_current->handleRecoverOrgFilter();
    OnRedisplay(m_current);
}

void TOrderBookContainer::ClearMultiFilters()
{
    ForEachView([](TOrderBookFlyTreeView *view) { view->ClearMultiFilters(); });
}

// Written to the member, to ViewSettings and to the built views, so views built later and views
// already there agree.
void TOrderBookContainer::setIsSortByClick(bool flag)
{
    SortByClick = flag;
    ViewSettings.SortByClick = flag;
    ForEachView([flag](TOrderBookFlyTreeView *view) { view->SortByClick = flag; });
}

void TOrderBookContainer::commonSettingUpdate()
{
    TOrderBookViewSettings &s = ViewSettings;
    // Reading the preferences overwrites the switch, so the old value is saved, put back, and the
    // new one passed on at the end. Going from off to on, SetShowOthersOrder then compares on with
    // off and refills the histories; without this it would see no change and return at once.
    const bool showOthers = s.ShowOthersOrder;
    s.ReadCommonPreference();
    const bool newShowOthers = s.ShowOthersOrder;
    // SetShowOthersOrder compares with the stored switch.
    s.ShowOthersOrder = showOthers;
    SortByClick = s.SortByClick;
    if (QToolButton *button = Button("MulSortBtn"))
        button->setVisible(s.MultiSort);
    ForEachView([&s](TOrderBookFlyTreeView *view) {
        // Single fields are copied rather than the whole Settings, so the other settings of the
        // view stay untouched.
        view->Settings.DblClickMode = s.DblClickMode;
        view->OBSortRealTime = s.OBSortRealTime;
        view->SortByClick = s.SortByClick;
        view->AddChildMode = s.AddChildMode;
        view->SelectionMode = s.SelectionMode;
        view->AutoFocusMode = s.SelectionMode;
        view->SecondarySortChecked = s.SecondarySortChecked;
        view->SetSecondarySortField(s.SecondarySortField);
    });
    SetShowOthersOrder(newShowOthers);
}

// Each value is written wherever it is read: the view's Settings, the view's own member and the
// cell rules.
void TOrderBookContainer::childOrdSettingUpdate()
{
    TOrderBookViewSettings &s = ViewSettings;
    s.ReadChildOrderPreference();
    ForEachView([&s](TOrderBookFlyTreeView *view) {
        view->Settings.ShowChildByParent = s.ShowChildByParent;
        view->Settings.ChildOrderMoreInfo = s.ChildOrderMoreInfo;
        view->Settings.ChildOrderBGColor = s.ChildOrderBGColor;
        view->ShowChildByParent = s.ShowChildByParent;
        view->ChildOrderBGColor = s.ChildOrderBGColor;
        if (TOrderBookCells *cells = view->Cells())
            cells->WorkChildAccount = s.ChildOrderMoreInfo;
    });
    // Only the shown view is redisplayed. Cells are formatted when they are drawn, so the hidden
    // views use the new values the next time they are painted.
    if (m_current)
        OnRedisplay(m_current);
}

// Writes the same precision members as ApplySettings, so keep the two in step. The cell rules hold
// their own copies for prices and amounts and have to be told separately.
void TOrderBookContainer::dataPrecisionUpdate()
{
    TOrderBookViewSettings &s = ViewSettings;
    s.ReadPrecision();
    ForEachView([&s](TOrderBookFlyTreeView *view) {
        view->Settings.AvgPriceMode = s.AvgPriceMode;
        view->Settings.PricePrecision = s.PricePrecision;
        view->Settings.QtyPrecision = s.QtyPrecision;
        view->Settings.AmountPrecision = s.AmountPrecision;
        view->Settings.HideZeroDecimals = s.HideZeroDecimals;
        view->SetFPMode(s.AvgPriceMode);
        view->setfill_precision(s.PricePrecision);
        view->QtyPrecision = s.QtyPrecision;
        view->AmountPrecision = s.AmountPrecision;
        view->HideZeroDecimals = s.HideZeroDecimals;
        if (TOrderBookCells *cells = view->Cells()) {
            cells->PricePrecision = s.PricePrecision;
            cells->AmountPrecision = s.AmountPrecision;
            cells->HideZeroDecimals = s.HideZeroDecimals;
        }
    });
    if (m_current)
        OnRedisplay(m_current);
}

TOrderBookFlyTreeView *TOrderBookContainer::newgridview()
{
    // The page first: a tree's number starts at the page count with it.
    TOrderBookFlyTreeView *view = MakeView(false, UniqueName(false, 0), {});
    // A new view shows the book's default columns.
    view->setColumnHeader(view->getColHead());
    // Connected and configured before setview, because setview already shows the view and may
    // report it through the hooks.
    Configure(view);
    // The name list has not changed since the page was made, so this gives the same name that the
    // page carries.
    setview(view, UniqueName(false, 0));
    view->setfont(QFont(QStringLiteral("Courier"), 11, QFont::Bold));
    OnNewView(view);
    view->HandleShowHideBtn();
    return view;
}

TOrderBookFlyTreeView *TOrderBookContainer::newtreeview()
{
    // Taken before the new page exists, hence the plus one. With one page present the first tree
    // is tried as number 2. Pages of deleted views are kept and counted, so numbers can be
    // skipped.
    const int start = ui->PageControl1->count() + 1;
    TOrderBookFlyTreeView *view = MakeView(true, UniqueName(true, start), TreeGroups());
    // A new view shows the book's default columns.
    view->setColumnHeader(view->getColHead());
    Configure(view);
    setview(view, UniqueName(true, start));
    view->setfont(QFont(QStringLiteral("Courier"), 11, QFont::Bold));
    OnNewView(view);
    view->HandleShowHideBtn();
    return view;
}

// The grid is made only if this set has none yet, while each call makes a tree outside the custom
// view. The flag m_buildingDefaults keeps ViewListChange from reporting these views as a switch
// made by the user.
void TOrderBookContainer::createdefaultvw()
{
    m_buildingDefaults = true;
    if (!m_gridViewMade) {
        newgridview();
        m_gridViewMade = true;
    }
    if (!m_qtx)
        newtreeview();
    m_buildingDefaults = false;
}

// Turns a stored description into a registered, shown view. The description remains the caller's
// and is only read here; a null one gives nullptr.
TOrderBookFlyTreeView *TOrderBookContainer::CreateViewFromInfo(TOrderBookInfo *info)
{
    if (!info)
        return nullptr;
    // Tells setview that the name is in the combo box already and must not be added again.
    m_buildingFromInfo = true;
    const bool tree = info->ViewType == vTree;
    TOrderBookFlyTreeView *view = MakeView(tree, info->ViewName, tree ? TreeGroups() : QStringList());
    // Configure runs after this, so where both write the same member the container's current
    // settings win over the stored ones.
    info->setup(view);
    view->ViewType = tree ? vTree : vGrid;
    view->isNeedSort = info->isNeedSort;
    view->FMultiSortAsc = info->FMultiSortAsc;
    Configure(view);
    QStringList names = info->ColNames;
    QStringList widths = info->ColWidth;
    QStringList sort = info->SortOrder;
    // Skipped while columns are reread, because the text was then written moments ago by the live
    // view itself.
    if (!m_rereadingColumns) {
        // Columns this build does not know are dropped with their widths.
        const QStringList known = view->GetAllColHead();
        QStringList keptNames, keptWidths;
        for (int i = 0; i < names.size(); ++i)
            if (known.contains(names[i])) {
                // Name and width at the same index belong together, so they are kept or dropped as
                // a pair: A, X, B with widths 10, 20, 30 and X unknown become A, B with 10, 30.
                // Missing widths can only be at the end, so a short list stays in step.
                keptNames << names[i];
                if (i < widths.size())
                    keptWidths << widths[i];
            }
        names = keptNames;
        widths = keptWidths;
        for (QString &line : sort)
            if (line.startsWith(QLatin1String("MultiSortNameList="), Qt::CaseInsensitive)) {
                // The sort list may name only columns that survived above; other sort lines pass
                // unchanged.
                QStringList kept;
                for (const QString &name : platform::FromCommaText(line.section(u'=', 1)))
                    if (names.contains(name))
                        kept << name;
                line = QStringLiteral("MultiSortNameList=") + platform::ToCommaText(kept);
            }
    }
    // A list left empty (none stored, or none this build knows) gives the
    // one column every view has: setColumnHeader puts "ORDER_NO" in front.
    view->setColumnHeader(names);
    // Ordered as the view took them, "ORDER_NO" first: reordering by the
    // stored list itself would move it back to where a list without it, or
    // with it further on, had it.
    const QStringList shown = view->getColumnHeader();
    setview(view, info->ViewName);
    view->setButtonInvisible(ButtonHiding());
    OnNewView(view);
    view->setColSortOrder(sort);
    view->setColOrder(shown);
    if (!m_rereadingColumns) {
        // Each stored width stays with its column; a column without one
        // keeps the width it has.
        QStringList shownWidths = view->getColWidth();
        for (qsizetype i = 0; i < shown.size() && i < shownWidths.size(); ++i) {
            // Matched by name, since "ORDER_NO" may have been put in front. With QTY 8 and PRICE
            // 12 stored and ORDER_NO, QTY, PRICE shown, ORDER_NO keeps its own width and the
            // others get 8 and 12; going by position would give ORDER_NO the 8.
            const qsizetype at = names.indexOf(shown[i]);
            if (at >= 0 && at < widths.size())
                shownWidths[i] = widths[at];
        }
        view->setColWidth(shownWidths);
    }
    view->setfont(info->OBFont().ToQFont());
    view->SetTitleFont(info->HeadFont().ToQFont(), info->HeadFont().Color);
    view->HandleShowHideBtn();
    m_buildingFromInfo = false;
    return view;
}

// Does two jobs: a view already in m_views is renamed, a new one is registered, listed and shown.
// For a rename the view must be the one at m_position, because that list entry is replaced.
void TOrderBookContainer::setview(TOrderBookFlyTreeView *view, const QString &name)
{
    if (!view)
        return;
    // The first view becomes current at once, so ViewListChange finds no difference and
    // OnViewChanged is not called for it.
    if (!m_current)
        m_current = view;
    view->ViewName = name;
    for (auto &[key, built] : m_views)
        if (built == view) {
            if (ui->ViewList->itemText(m_position) != name) {
                const QSignalBlocker block(ui->ViewList);
                // The new entry goes in before the old one, which moves down by one and is then
                // removed: A, B, C with position 1 becomes A, X, B, C and then A, X, C. The
                // signals are blocked and the selection set back, so the exchange is not taken for
                // a choice of view.
                ui->ViewList->insertItem(m_position, name);
                ui->ViewList->removeItem(m_position + 1);
                ui->ViewList->setCurrentIndex(m_position);
                key = name;
            }
            return;
        }
    // Registered before ViewListChange is called; that call then finds the view built and shows
    // it, instead of looking for a description again.
    m_views.emplace_back(name, view);
    if (!m_buildingFromInfo) {
        const QSignalBlocker block(ui->ViewList);
        ui->ViewList->addItem(name);
        ui->ViewList->setCurrentIndex(ui->ViewList->count() - 1);
    }
    // MakeView has just added the view's page, so it is the last one. The list's current entry is
    // the new name, either added above or chosen by the user.
    m_pageMap.insert(ui->ViewList->currentIndex(), ui->PageControl1->count() - 1);
    ViewListChange();
}

// Brings the view of the selected list entry to the front and builds it first if it is still a
// description. An empty list or an unknown name leaves the shown view as it is.
void TOrderBookContainer::ViewListChange()
{
    m_position = ui->ViewList->currentIndex();
    if (m_position < 0)
        return;
    const QString name = ui->ViewList->itemText(m_position);
    if (!FindBuilt(name)) {
        const int stored = StoredIndex(name);
        if (stored < 0)
            return;
        // Moved out and erased before building, so a name is not stored and built at the same
        // time. The description lives until this block ends.
        std::unique_ptr<TOrderBookInfo> info = std::move(m_stored[size_t(stored)]);
        m_stored.erase(m_stored.begin() + stored);
        // Builds, registers and shows it.
        CreateViewFromInfo(info.get());
        return;
    }
    TOrderBookFlyTreeView *view = FindBuilt(name);
    const int page = PageOf(m_position);
    if (page >= 0)
        ui->PageControl1->setCurrentIndex(page);
    // Worked out before m_current is replaced; afterwards the difference could no longer be seen.
    const bool changed = !m_buildingDefaults && view != m_current;
    if (m_current)
        m_current->ViewShown = false;
    m_current = view;
    view->ViewShown = true;
    if (changed) {
        OnViewChanged(view);
        view->updateColor();
        view->HandleShowHideBtn();
        const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        // The automatic filter was given only to the view shown at that time, so the view now
        // coming forward has to catch up.
        if (m_autoFilter && config &&
            (config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterByAcct")) ||
             config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("AutoFilterBySymbol"))))
            setFilterFields(*m_autoFilter, 0);
    }
}

// Empties the set but leaves the window usable; callers fill it again straight away.
void TOrderBookContainer::ClearViews()
{
    {
        const QSignalBlocker block(ui->ViewList);
        ui->ViewList->clear();
    }
    m_stored.clear();
    std::vector<std::pair<QString, TOrderBookFlyTreeView *>> views;
    // The table is taken over by a local list and the current view cleared before anything is
    // deleted, so a call that arrives during the deletion finds no view that is about to go.
    views.swap(m_views);
    m_current = nullptr;
    m_position = -1;
    m_pageMap.clear();
    // The pages stay, empty and hidden.
    for (const auto &[name, view] : views) {
        view->RemoveHooks(this);
        view->OnSelectionChanged.Clear(this);
        delete view;
    }
}

// --- the view set as text

QString TOrderBookContainer::GetFormData() const
{
    // The shown view is written last because ReadInfos selects the last description. With A shown,
    // B built and C waiting, the text holds B, C, A; that is also the order of the list after
    // reading.
    TComponentTextWriter writer;
    for (const auto &[name, view] : m_views)
        if (view != m_current)
            TOrderBookInfo(nullptr, view).Write(writer);
    for (const auto &info : m_stored)
        if (!FindBuilt(info->ViewName))
            info->Write(writer);
    if (m_current)
        TOrderBookInfo(nullptr, m_current).Write(writer);
    return writer.Text();
}

// The old views are gone before the text is read, so a failure does not bring them back. The
// result tells whether the text was read completely; error is written only when it was not.
bool TOrderBookContainer::SetFormData(const QString &text, QString *error)
{
    ClearViews();
    std::vector<std::unique_ptr<TOrderBookInfo>> infos;
    QString reason;
    // Descriptions read before a failure are still used: they stay in infos and are shown, though
    // the result is false.
    const bool ok = TOrderBookInfo::ReadViewSet(text, infos, &reason);
    if (!ok) {
        tolvLogMsg(kBadStream + reason, tolvLogError);
        if (error)
            *error = reason;
    }
    if (infos.empty()) {
        // Logged only for readable text without views; a reading error has been logged above.
        if (ok)
            tolvLogMsg(kBadStream + QStringLiteral("no view description"), tolvLogError);
        // A window without views shows nothing and offers nothing: it gets
        // the views of a new window.
        m_gridViewMade = false;
        // The flag had to be cleared first, or createdefaultvw would take the grid just deleted
        // for an existing one.
        createdefaultvw();
        return ok;
    }
    ReadInfos(std::move(infos));
    return ok;
}

// Lists all descriptions but builds just the selected one, the last. The others wait in m_stored
// until they are chosen, which keeps opening a large set quick.
void TOrderBookContainer::ReadInfos(std::vector<std::unique_ptr<TOrderBookInfo>> infos)
{
    {
        const QSignalBlocker block(ui->ViewList);
        for (auto &info : infos) {
            // A second description of a taken name would break the list's
            // one-name-one-view rule; the later one is left out.
            if (IsStored(info->ViewName)) {
                tolvLogMsg(kBadStream + QStringLiteral("view name %1 given twice").arg(info->ViewName), tolvLogError);
                continue;
            }
            ui->ViewList->addItem(info->ViewName);
            m_stored.push_back(std::move(info));
        }
        ui->ViewList->setCurrentIndex(ui->ViewList->count() - 1);
    }
    ViewListChange();
}

void TOrderBookContainer::savetoStream(QIODevice &stream) const
{
    // Written as UTF-8, and read back as such by loadfromStream, so view names in Chinese survive.
    stream.write(GetFormData().toUtf8());
}

bool TOrderBookContainer::loadfromStream(QIODevice &stream, QString *error)
{
    return SetFormData(QString::fromUtf8(stream.readAll()), error);
}

bool TOrderBookContainer::savetoFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    savetoStream(file);
    return file.error() == QFile::NoError;
}

// If the file cannot be opened the present views stay, because SetFormData, which clears them, is
// not reached.
bool TOrderBookContainer::loadfromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadfromStream(file, error);
}

// --- user commands

void TOrderBookContainer::NewViewBtnClick()
{
    // Not a child: the window may close while the dialog is open.
    const QPointer<TOrderBookContainer> self(this);
    TNewViewSelFrm form;
    // self is tested right after the dialog, before any member is touched, since the dialog runs
    // its own event loop.
    if (!form.Execute() || !self)
        return;
    // Compared with the exact text; any other choice makes a tree.
    if (form.SelectedText() == QLatin1String("Grid View")) {
        newgridview();
        m_gridViewMade = true;
    } else {
        newtreeview();
    }
}

// Asks until a free name is given or the user cancels. The present name is in the list too, so
// confirming it unchanged also counts as taken.
void TOrderBookContainer::ChangeViewName()
{
    // The dialog runs an event loop, so another Return on the list could start a second rename;
    // m_renaming stops that.
    if (m_renaming || m_position < 0)
        return;
    m_renaming = true;
    // Not a child: the window may close while the dialog is open.
    const QPointer<TOrderBookContainer> self(this);
    TChgNameFrm form;
    for (;;) {
        form.setOldName(ui->ViewList->itemText(m_position));
        const bool ok = form.Execute();
        // When the window has closed, even resetting m_renaming would write to a destroyed object,
        // so it returns directly. The same holds after the message box below.
        if (!self)
            return;
        if (!ok)
            break;
        const QString name = form.getNewName();
        if (ViewNames().contains(name)) {
            RV7MessageDlg(OrderBookContainerTr("View with the same name has already existed.") + u'\n' + OrderBookContainerTr("Please choose a different name."),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            if (!self)
                return;
            if (m_position < 0)
                break;
            continue;
        }
        RenameTo(name);
        break;
    }
    m_renaming = false;
}

void TOrderBookContainer::RenameTo(const QString &name)
{
    // Found again after the dialog: the list may have changed meanwhile.
    m_position = ui->ViewList->currentIndex();
    if (m_position < 0)
        return;
    const QString old = ui->ViewList->itemText(m_position);
    if (TOrderBookFlyTreeView *view = FindBuilt(old)) {
        setview(view, name);
        return;
    }
    // A view not built yet has its name in two places, and both must change: ViewListChange finds
    // the description by the text in the list.
    if (const int stored = StoredIndex(old); stored >= 0) {
        m_stored[size_t(stored)]->ViewName = name;
        ui->ViewList->setItemText(m_position, name);
    }
}

// Refuses to delete the last view. Otherwise the entry, the built view or description and the page
// mapping go, and the neighbouring entry is shown.
void TOrderBookContainer::DeleteView()
{
    if (ui->ViewList->count() == 1) {
        RV7MessageDlg(OrderBookContainerTr("You must have at least one view."), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    const int position = ui->ViewList->currentIndex();
    if (position < 0)
        return;
    const QString name = ui->ViewList->itemText(position);
    {
        const QSignalBlocker block(ui->ViewList);
        ui->ViewList->removeItem(position);
        // Selects the entry before the deleted one, or the new first entry when the first was
        // deleted. The signals are blocked because the tables below do not match the list yet.
        ui->ViewList->setCurrentIndex(position > 0 ? position - 1 : 0);
    }
    // The page is hidden and not removed, since removing it would shift the page numbers kept in
    // m_pageMap.
    const int page = PageOf(position);
    if (page >= 0 && ui->PageControl1->widget(page))
        ui->PageControl1->widget(page)->hide();
    TOrderBookFlyTreeView *view = FindBuilt(name);
    std::erase_if(m_views, [&](const auto &entry) { return entry.first == name; });
    if (const int stored = StoredIndex(name); stored >= 0)
        m_stored.erase(m_stored.begin() + stored);
    // Positions behind the deleted entry move up by one while their pages stay: 0 to 0, 1 to 1, 2
    // to 2 without position 1 becomes 0 to 0, 1 to 2.
    QMap<int, int> map;
    for (auto it = m_pageMap.cbegin(); it != m_pageMap.cend(); ++it)
        if (it.key() != position)
            map.insert(it.key() > position ? it.key() - 1 : it.key(), it.value());
    m_pageMap = map;
    if (view) {
        // Cleared before the delete, because ViewListChange at the end writes to m_current.
        if (view == m_current)
            m_current = nullptr;
        view->RemoveHooks(this);
        view->OnSelectionChanged.Clear(this);
        delete view;
    }
    ViewListChange();
}

void TOrderBookContainer::PrintScreens()
{
    if (m_current)
        m_current->printScreens();
}

void TOrderBookContainer::MulSortBtnClick()
{
    if (m_current)
        m_current->ShowMultiSortForm();
}

void TOrderBookContainer::ResizeViewBtnClick()
{
    // Switched before the hook is called, so the receiver reads the new state.
    m_expanded = !m_expanded;
    OnExpandRequest(this);
}

void TOrderBookContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

// Gives the approval box the width left over in the top bar. With Panel1 1200, Panel2 200 and
// boxes of 290, 280 and 400, free is 1200 - 200 + 80 - 970 = 110, and the approval box grows to
// 510.
void TOrderBookContainer::FrameResize()
{
    if (!m_orderHistory || !m_tradeHistory || !m_approvalHistory)
        return;
    const int free = ui->Panel1->width() - ui->Panel2->width() + 80 - m_orderHistory->width() - m_tradeHistory->width() -
                     m_approvalHistory->width();
    if (free >= 1)
        m_approvalHistory->resize(m_approvalHistory->width() + free, m_approvalHistory->height());
    else if (m_approvalHistory->width() >= 302)
        m_approvalHistory->resize(free > -290 ? m_approvalHistory->width() + free : 301, m_approvalHistory->height());
}

bool TOrderBookContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The top bar is sized by the layout, which may be after the frame's
    // own resize (the first show).
    if (watched == ui->Panel1 && event->type() == QEvent::Resize) {
        // Panel2 is put at the right edge first; the boxes are then fitted to the new width of the
        // bar.
        ui->Panel2->move(ui->Panel1->width() - ui->Panel2->width(), 0);
        FrameResize();
    }
    if (watched == ui->ViewList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChangeViewName();
            // The key counts as handled, so the combo box does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- shortcut commands

void TOrderBookContainer::CancelNReplaceOrder(QObject *)
{
    if (m_current)
        m_current->CancelNReplaceOrder();
}
void TOrderBookContainer::CancelNReverseOrder(QObject *)
{
    if (m_current)
        m_current->CancelNReverseOrder();
}
void TOrderBookContainer::FilterComp(QObject *)
{
    if (m_current)
        m_current->filtercomp();
}
void TOrderBookContainer::FilterQueu(QObject *)
{
    if (m_current)
        m_current->filterqueu();
}
void TOrderBookContainer::FilterReje(QObject *)
{
    if (m_current)
        m_current->filterreje();
}
// Unlike the other filter commands this one also toggles the expanded state; without a shown view
// it does neither.
void TOrderBookContainer::FilterAll(QObject *)
{
    if (!m_current)
        return;
    m_current->filterall();
    ResizeViewBtnClick();
}
void TOrderBookContainer::FocusOrderBook(QObject *)
{
    if (m_current)
        m_current->focusorderbook();
}
void TOrderBookContainer::QuickSearch(QObject *)
{
    if (m_current)
        m_current->quicksearch();
}
void TOrderBookContainer::setFilterFocus(QObject *)
{
    if (m_current)
        m_current->FsetFilterFocus();
}

void TOrderBookContainer::FocusViewList()
{
    if (ui->ViewList->isVisible() && ui->ViewList->isEnabled())
        ui->ViewList->setFocus();
}

// Sends the action for the order number recorded by HandleUpdateLastNewOrder. The number is not
// cleared here, so a second call names the same order again.
void TOrderBookContainer::CancelLastNewOrder(QObject *sender)
{
    tolvLogMsg(QStringLiteral("INFO|Shortcut keyCancelLastNewOrder executed!"), tolvLogInfo);
    if (m_lastNewOrderNo.isEmpty()) {
        tolvLogMsg(QStringLiteral("There is no last new order!"), tolvLogError);
        return;
    }
    // The action code depends on the kind noted when the order was recorded, as the record itself
    // is not at hand here.
    OnActionTaken(sender, m_lastNewOrderNo, m_lastNewOrderSI ? 82 : 7);
}

// --- hooks of the views

void TOrderBookContainer::HandleUpdateLastNewOrder(TtolvOrder *order)
{
    if (!order)
        return;
    m_lastNewOrderNo = order->TolvOrderNo;
    m_lastNewOrderSI = IsSIOrder(order);
}

// Sorts the record by its real type; a null pointer or a record of another type fits neither cast
// and is ignored.
void TOrderBookContainer::HandleRefreshHistory(TPublishedRecord *record)
{
    if (auto *order = dynamic_cast<TtolvOrder *>(record))
        m_orderHistory->appendhist(order, true);
    else if (auto *trade = dynamic_cast<TtolvTrade *>(record))
        m_tradeHistory->appendhist(trade, true);
}

void TOrderBookContainer::HandleCustomOrderBookCol(TCustomColumnFormInfo *sender)
{
    if (!sender)
        return;
    // The chooser and the view that opened it are still on the stack.
    QTimer::singleShot(0, this, &TOrderBookContainer::RereadColumns);
}

// Applies a new choice of columns by writing the view set to text and building it anew from that.
void TOrderBookContainer::RereadColumns()
{
    // In memory: no file in the working folder that two windows share or a
    // failure leaves behind.
    const QString text = GetFormData();
    // Affects only the view built during SetFormData, the shown one. The others wait as
    // descriptions and go through the normal column check when they are built.
    m_rereadingColumns = true;
    QString error;
    if (!SetFormData(text, &error))
        tolvLogMsg(QStringLiteral("Custom Order Book column failed: ") + error, tolvLogError);
    m_rereadingColumns = false;
}

// Called when an entry is picked in the order history. Only the shown view is asked to highlight
// the row; other views keep their selection.
void TOrderBookContainer::SelectOrder(const QString &orderNo)
{
    if (m_current)
        m_current->setHighlight(orderNo, 1);
}

void TOrderBookContainer::SelectTrade(const QString &tradeNo)
{
    if (m_current)
        m_current->setHighlight(tradeNo, 3);
}

void TOrderBookContainer::SelectApprovalOrder(const QString &orderNo)
{
    if (m_current)
        m_current->SetApprovalorderHighLight(orderNo);
}

// True only if the view selected in the list is built and accepts the order. A view still waiting
// as a description gives false and is not built for this.
bool TOrderBookContainer::processAutoFocusNewOrder(TtolvOrder *order)
{
    if (!order || ui->ViewList->currentIndex() < 0)
        return false;
    TOrderBookFlyTreeView *view = FindBuilt(ui->ViewList->itemText(ui->ViewList->currentIndex()));
    return view && view->handleAutoFocusNewOrder(order);
}

void TOrderBookContainer::SetApprovalHist(bool flag)
{
    // The custom view has no approval history, so there a request to show it is turned into off.
    ApprovalHistShown = flag && !m_qtx;
    m_approvalHistory->ApprovalHist = ApprovalHistShown;
    m_approvalHistory->setVisible(ApprovalHistShown);
}

void TOrderBookContainer::OrderBookGridClick1(TOrderBookBaseView *view)
{
    OnGridClick(view);
}
