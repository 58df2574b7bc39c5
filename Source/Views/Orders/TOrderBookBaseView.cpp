/*
 * Holds what order book views share: permissions, column lists, row captions, hooks and saving the
 * user's filter; drawing and order operations are empty here for a concrete view to supply. Comma
 * texts become key lists through SplitKeys, and BuildColumns checks the catalogue's keys against
 * those lists and the permission flags. The header lists are kept once built, so lists and flags
 * have to be set before they are first asked for. Debit and credit need a symbol's static data,
 * and while it is missing the view subscribes to the symbol's item.
 */
#include "Source/Views/Orders/TOrderBookBaseView.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Prices/TOrderStatData.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TOrderBookColumns.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>
#include <QStringBuilder>

namespace {

QString ClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

// With no session the answer is no. The constructor asks once and keeps the answers in CanChange
// and CanCancel.
bool Entitled(const char *name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(name));
}

// Empty pieces are dropped but spaces are kept: "A,,B," gives "A" and "B", while "A, B" gives "A"
// and " B".
QStringList SplitKeys(const QString &text)
{
    QStringList keys;
    for (const QString &piece : text.split(u','))
        if (!piece.isEmpty())
            keys << piece;
    return keys;
}

// States 1 and 3 count as having data; a null item does not.
bool HoldsData(const TsubItem *item)
{
    return item && (item->State == 1 || item->State == 3);
}

} // namespace

TOrderBookBaseView::TOrderBookBaseView(QWidget *owner, const QStringList &groupList)
    : QWidget(owner),
      m_groupList(groupList),
      m_formatter(std::make_unique<TFormatter>()),
      m_orderStats(std::make_unique<TOrderStatData>())
{
    setObjectName(QStringLiteral("TOrderBookBaseView"));
    setGeometry(0, 0, 320, 240);
    OrderBookColumn = ClientApp("ORDERBOOKCOLUMN");
    CompOrderBookColumn = ClientApp("CompOrderBookColumn");
    NonCompOrderBookColumn = ClientApp("NonCompOrderBookColumn");
    FundOrderBookColumn = ClientApp("FundOrderBookColumn");
    CanChange = Entitled("ORDChange");
    CanCancel = Entitled("ORDCancel");
}

TOrderBookBaseView::~TOrderBookBaseView()
{
    for (TOrderStatData *statistics : std::as_const(m_currencyStats)) {
        // The callback captures this view, so it is taken off before the object goes and cannot
        // reach a view that is being destroyed.
        statistics->OnUpdateEvent = nullptr;
        delete statistics;
    }
    m_currencyStats.clear();
    ClearPriceItems();
}

// Takes this view's callbacks off the symbols it subscribed to. Only symbol names are kept, and
// each is looked up again here, so an item the manager no longer has is skipped.
void TOrderBookBaseView::ClearPriceItems()
{
    // The items belong to their manager: when it is gone, so are they and
    // their callbacks.
    if (TsubMgr *manager = m_priceManager.data())
        for (const QString &symbol : std::as_const(m_priceItems))
            if (TsubItem *item = manager->FindItem(symbol))
                item->DeleteAllOnData(this);
    m_priceItems.clear();
}

// Drops what one owner registered in the hook lists. A hook list added to the class needs a line
// here too, or its callbacks would outlive their owner.
void TOrderBookBaseView::RemoveHooks(const void *owner)
{
    OnOrderSelected.Clear(owner);
    OnOrderAction.Clear(owner);
    OnValidateAction.Clear(owner);
    OnActionOnList.Clear(owner);
    OnPositionView.Clear(owner);
    OnNonFinalOrders.Clear(owner);
    OnCalWorkOrder.Clear(owner);
    OnAlertOrder.Clear(owner);
    OnColumnChanged.Clear(owner);
    OnRefreshHistory.Clear(owner);
}

// Narrows the filter to the account and symbol of chosen lines. Mode 1 takes only RAccount lines,
// mode 2 only RSymbol lines, any other mode both. Two or more usable lines become a multi filter,
// one becomes a plain field filter, and none clears the field condition.
void TOrderBookBaseView::handleAutoFilterOrder(const QStringList &values, int mode)
{
    TFilterControl *filter = Filter();
    if (!filter)
        return;
    // Only the first call saves the filter. A second automatic filter in a row would otherwise
    // overwrite the user's own text with the first automatic one, and handleRecoverOrgFilter could
    // not bring it back.
    if (!m_savedUserFilter)
        m_savedUserFilter = filter->toString();
    // The chosen lines, each "key=value" with a value.
    QStringList lines;
    for (const QString &line : values) {
        const qsizetype at = line.indexOf(u'=');
        // Skips a line without "=" (-1) and one with an empty key (0).
        if (at <= 0)
            continue;
        const QString key = line.left(at);
        const QString value = line.mid(at + 1).trimmed();
        const bool account = key.compare(u"RAccount", Qt::CaseInsensitive) == 0;
        const bool symbol = key.compare(u"RSymbol", Qt::CaseInsensitive) == 0;
        if ((mode == 1 && !account) || (mode == 2 && !symbol) || (!account && !symbol) || value.isEmpty())
            continue;
        lines << key + u'=' + value;
    }
    if (lines.size() >= 2) {
        // A comma inside a value stands as "~" in the multi filter's text.
        QStringList escaped;
        for (const QString &line : std::as_const(lines))
            escaped << QString(line).replace(u',', u'~');
        // The lines "RAccount=A1" and "RSymbol=X,Y" are stored as "RAccount=A1,RSymbol=X~Y", so
        // the one comma left separates the two conditions.
        filter->SetMultiFilter(escaped.join(u','));
        filter->SetMultiFilterState(QStringLiteral("="));
        filter->SetIsMultiFilter(true);
        return;
    }
    // Turned off before select, since an earlier call may have left a multi filter in force.
    filter->SetIsMultiFilter(false);
    if (lines.isEmpty()) {
        // Field and value are passed empty while the filter's types and state are handed back as
        // they were.
        filter->select(filter->FilterTypes(), QString(), QString(), filter->FilterState());
        return;
    }
    // Splits at the first "=", so a value may hold one itself: "RSymbol=A=B" gives the value
    // "A=B".
    const qsizetype at = lines.first().indexOf(u'=');
    filter->select(filter->FilterTypes(), lines.first().left(at), lines.first().mid(at + 1), QStringLiteral("="));
}

// Puts back the filter saved by handleAutoFilterOrder and forgets it, so the next automatic filter
// saves afresh. Without a saved text it does nothing, so a second call is harmless to filters set
// in between.
void TOrderBookBaseView::handleRecoverOrgFilter()
{
    if (!m_savedUserFilter || !Filter())
        return;
    Filter()->fromString(*m_savedUserFilter);
    m_savedUserFilter.reset();
}

// --- operations the concrete view supplies; the base has nothing to do

void TOrderBookBaseView::setVisible(const QString &) {}
void TOrderBookBaseView::setInvisible(const QString &) {}
void TOrderBookBaseView::displayAll(const TOrderList &) {}
void TOrderBookBaseView::displayAllInac(const TOrderList &) {}
void TOrderBookBaseView::displayAllByAccount(const QString &) {}
void TOrderBookBaseView::displayAllChangeView() {}
void TOrderBookBaseView::display(TtolvOrder *) {}
void TOrderBookBaseView::displayCMD(TtolvOrder *) {}
void TOrderBookBaseView::displayExchOrder(TexchOrder *) {}
void TOrderBookBaseView::displayTrade(TtolvTrade *) {}
void TOrderBookBaseView::displayCmpOrders(const TOrderList &) {}
void TOrderBookBaseView::setColor() {}
void TOrderBookBaseView::printScreens() {}
void TOrderBookBaseView::setHighlight(const QString &, int) {}
void TOrderBookBaseView::SetApprovalorderHighLight(const QString &) {}
void TOrderBookBaseView::setbutton(const QString &, const QSet<int> &) {}
void TOrderBookBaseView::filtercomp() {}
void TOrderBookBaseView::filterqueu() {}
void TOrderBookBaseView::filterall() {}
void TOrderBookBaseView::filterInac() {}
void TOrderBookBaseView::filterreje() {}
void TOrderBookBaseView::filterAccount(const QString &) {}
// The query operations of the base answer null, an empty list or false, which callers have to take
// as nothing selected.
TtolvOrder *TOrderBookBaseView::getselectedorder() { return nullptr; }
void TOrderBookBaseView::approveorder() {}
void TOrderBookBaseView::cancelorder() {}
void TOrderBookBaseView::CancelNReverseOrder() {}
void TOrderBookBaseView::CancelNReplaceOrder() {}
void TOrderBookBaseView::confirmorder() {}
void TOrderBookBaseView::activateorder() {}
void TOrderBookBaseView::inactivateorder() {}
void TOrderBookBaseView::resetorder() {}
void TOrderBookBaseView::changeprice() {}
void TOrderBookBaseView::changeqty() {}
void TOrderBookBaseView::rejectorder() {}
void TOrderBookBaseView::WorkOrder() {}
void TOrderBookBaseView::voidOrder() {}
void TOrderBookBaseView::allocateFillOrder() {}
void TOrderBookBaseView::allocateorder() {}
void TOrderBookBaseView::focusfilter() {}
void TOrderBookBaseView::focusorderbook() {}
void TOrderBookBaseView::ClearAllSelect() {}
void TOrderBookBaseView::ReleaseSelect() {}
void TOrderBookBaseView::RerverseOrder() {}
void TOrderBookBaseView::CancelNCopy() {}
void TOrderBookBaseView::changeOrderPlus1S() {}
void TOrderBookBaseView::changeOrderMinus1S() {}
void TOrderBookBaseView::quicksearch() {}
// A view never sorted holds the descending sort of no column.
QStringList TOrderBookBaseView::getSortedField() { return {QStringLiteral(";DES")}; }
void TOrderBookBaseView::setColSortOrder(const QStringList &) {}
void TOrderBookBaseView::SortOrderBookAfterReload() {}
void TOrderBookBaseView::ExpandNodeAferReload() {}
void TOrderBookBaseView::initializeOrderBook() {}
void TOrderBookBaseView::EnableFilter(bool) {}
void TOrderBookBaseView::Refresh() {}
void TOrderBookBaseView::processUpdate(TPublishedRecord *) {}
void TOrderBookBaseView::proccessCMDUpdate(TtolvOrder *) {}
void TOrderBookBaseView::ShowMultiSortForm() {}
void TOrderBookBaseView::FsetFilterFocus() {}
void TOrderBookBaseView::SetDateFilter(bool) {}
void TOrderBookBaseView::BookUnBookOrder() {}
void TOrderBookBaseView::UpdateEncoding() {}
void TOrderBookBaseView::postFile() {}
void TOrderBookBaseView::FilterByAcct(const QString &) {}
void TOrderBookBaseView::HandleShowHideBtn() {}
void TOrderBookBaseView::setCustomFilter(const QString &text)
{
    // The filter alone; a view with a filter bar shows the text there too.
    if (m_filter)
        m_filter->fromString(text);
}
void TOrderBookBaseView::ClearMultiFilters() {}
void TOrderBookBaseView::InitializeColor() {}
void TOrderBookBaseView::RepaintParentOrder(TtolvOrder *) {}
void TOrderBookBaseView::FillExchNodeList(const QString &, TexchOrder *, const QPersistentModelIndex &) {}
void TOrderBookBaseView::FillTradeNodeList(const QString &, TtolvTrade *, const QPersistentModelIndex &) {}
void TOrderBookBaseView::RefreshAllList() {}
void TOrderBookBaseView::filterStoreOrder() {}
void TOrderBookBaseView::filterWorkOrder() {}
void TOrderBookBaseView::filterSubmitOrder() {}
void TOrderBookBaseView::setfontsize(int) {}
TOrderBookBaseView::TOrderList TOrderBookBaseView::getVisibleOrderList() { return {}; }
bool TOrderBookBaseView::getMultiSelectedOrderList(TOrderList &, bool) { return false; }
bool TOrderBookBaseView::getSelectOrderList(int, TOrderList &, int) { return false; }
void TOrderBookBaseView::ClearSelect(int) {}

// --- operations the base answers

const QStringList &TOrderBookBaseView::getDefaultGroupList()
{
    // Built on the first call and kept in the view, because the caller gets a reference to it.
    if (!m_defaultGroupList)
        m_defaultGroupList = QStringList{QStringLiteral("RUser"), QStringLiteral("RAccount")};
    return *m_defaultGroupList;
}

const QStringList &TOrderBookBaseView::getGroupList() const
{
    return m_groupList;
}

void TOrderBookBaseView::setOnPositionView(const QObject *owner, std::function<void(QObject *, const QString &)> hook)
{
    // The key is the address of the owner's QObject part, so RemoveHooks has to be given that same
    // address to find it.
    OnPositionView.Set(static_cast<const void *>(owner), std::move(hook));
}

void TOrderBookBaseView::SetOnCalWorkOrder(const QObject *owner, std::function<void(QObject *, TtolvOrder *)> hook)
{
    // An empty hook is ignored, so passing one does not unregister an earlier hook; RemoveHooks
    // does that.
    if (hook)
        OnCalWorkOrder.Set(static_cast<const void *>(owner), std::move(hook));
}

void TOrderBookBaseView::SetSecondarySortField(const QString &code)
{
    // Cleared first, so an empty or unknown code leaves no secondary sort field. Upper and lower
    // case codes are equal.
    SecondarySortField.clear();
    const QString upper = code.toUpper();
    if (upper == QLatin1String("S"))
        SecondarySortField = QStringLiteral("SYMBOL");
    else if (upper == QLatin1String("O"))
        SecondarySortField = QStringLiteral("ORDER_NO");
    else if (upper == QLatin1String("R"))
        SecondarySortField = QStringLiteral("SOURCE");
    else if (upper == QLatin1String("A"))
        SecondarySortField = QStringLiteral("ACCOUNT");
}

void TOrderBookBaseView::SetOrderBookType(int type)
{
    m_bookType = type;
}

void TOrderBookBaseView::SetOrderBookClass(int bookClass)
{
    m_bookClass = bookClass;
}

void TOrderBookBaseView::setfill_precision(int precision)
{
    m_formatter->FillPrecision = precision;
}

void TOrderBookBaseView::SetFPMode(int mode)
{
    // The mode is held twice, in the formatter and in the view's own field, and the two have to
    // change together.
    m_formatter->FillPriceMode = mode;
    FillPriceMode = mode;
}

// --- column catalogue

void TOrderBookBaseView::initFields()
{
    // Rebuilds both maps from scratch. Titles are taken in the language current at this moment, so
    // after a change of language they stay as they are until this runs again.
    m_fieldMap.clear();
    m_widthMap.clear();
    const int language = OrderBookColumns::CurrentLanguage();
    int count = 0;
    const OrderBookColumns::TColumn *columns = OrderBookColumns::Catalogue(count);
    for (int i = 0; i < count; ++i) {
        const QString key = QString::fromLatin1(columns[i].Key);
        m_fieldMap.insert(key, std::make_shared<TWrapper>(QString::fromLatin1(columns[i].FieldId),
                                                          OrderBookColumns::Title(columns[i], language, false)));
        m_widthMap.insert(key, std::make_shared<TWrapInt>(columns[i].Width));
    }
    m_fieldsBuilt = true;
}

// Builds the maps on first need. Lookups that go to m_fieldMap or m_widthMap call it first, or
// they would find nothing.
void TOrderBookBaseView::EnsureFields()
{
    if (!m_fieldsBuilt)
        initFields();
}

// Being const it cannot build the map, so the caller has to run EnsureFields before. An unknown
// key gives an empty title.
QString TOrderBookBaseView::TitleOf(const QString &key) const
{
    const auto it = m_fieldMap.constFind(key);
    return it == m_fieldMap.cend() ? QString() : (*it)->Title;
}

int TOrderBookBaseView::getColumnWidth(const QString &key)
{
    EnsureFields();
    const auto it = m_widthMap.constFind(key);
    return it == m_widthMap.cend() ? 0 : (*it)->Value;
}

QString TOrderBookBaseView::getFieldID(const QString &key)
{
    EnsureFields();
    const auto it = m_fieldMap.constFind(key);
    return it == m_fieldMap.cend() ? QString() : (*it)->FieldID;
}

QString TOrderBookBaseView::getColheadbyFieldRes(const QString &key)
{
    EnsureFields();
    // In a fund book the side column has a title of its own, which is not in the field map.
    if (IsFundBook() && key == QLatin1String("SIDE"))
        return OrderBookColumns::FundSideTitle(OrderBookColumns::CurrentLanguage());
    return TitleOf(key);
}

// Goes from a field id back to the column key, not to the title. Only columns in GetAllColHead are
// searched, and the first match wins.
QString TOrderBookBaseView::getColheadbyFieldid(const QString &fieldId)
{
    for (const QString &key : GetAllColHead())
        if (getFieldID(key) == fieldId)
            return key;
    return QString();
}

QString TOrderBookBaseView::getColheadkeybyFieldid(const QString &title)
{
    // Checked ahead of the search so that the fund title finds its key even when SIDE is not among
    // the listed columns.
    if (IsFundBook() && title == OrderBookColumns::FundSideTitle(OrderBookColumns::CurrentLanguage()))
        return QStringLiteral("SIDE");
    for (const QString &key : GetAllColHead())
        if (getColheadbyFieldRes(key) == title)
            return key;
    return QString();
}

void TOrderBookBaseView::setTotalColumn(const QString &text)
{
    m_totalColumns = SplitKeys(text);
}

void TOrderBookBaseView::setVisibleColumn(const QString &text)
{
    m_visibleColumns = SplitKeys(text);
}

// An empty total list means no restriction, so setTotalColumn with an empty text admits all keys.
bool TOrderBookBaseView::isValidColumn(const QString &key) const
{
    return m_totalColumns.isEmpty() || m_totalColumns.contains(key);
}

// A visible column has to be valid as well; an empty visible list hides nothing. With total "A,B"
// and visible "B,C" only B is visible: A is not listed as visible and C is not valid.
bool TOrderBookBaseView::isVisibleColumn(const QString &key) const
{
    return isValidColumn(key) && (m_visibleColumns.isEmpty() || m_visibleColumns.contains(key));
}

// Tells whether the view's flags and the login allow a column, apart from the total and visible
// lists. A key the catalogue does not know is refused.
bool TOrderBookBaseView::IsAvailable(const QString &key) const
{
    using A = OrderBookColumns::TAvailability;
    const OrderBookColumns::TColumn *column = OrderBookColumns::Find(key);
    if (!column)
        return false;
    switch (column->Availability) {
    case A::Always:
    case A::PermittedOnly: return true;
    case A::Acknowledge: return AcknowledgeColumn;
    case A::Action: return ActionColumn;
    case A::ActionReverse: return ActionColumn && ReverseColumn;
    case A::ChangeEntitled: return CanChange;
    }
    return false;
}

QStringList TOrderBookBaseView::BuildColumns(const QStringList &order, bool onlyValid)
{
    // A PermittedOnly column is tested against the total list alone. With total "A,B" and visible
    // "A", B passes only if it is PermittedOnly or the caller set onlyValid.
    const auto passes = [&](const QString &key) {
        const OrderBookColumns::TColumn *column = OrderBookColumns::Find(key);
        const bool permittedOnly = column && column->Availability == OrderBookColumns::TAvailability::PermittedOnly;
        return (onlyValid || permittedOnly) ? isValidColumn(key) : isVisibleColumn(key);
    };
    QStringList keys;
    // The result keeps the order of the keys given. The CXL test stands apart from the test of
    // CHANGE itself, so a login that may cancel but not change still gets the cancel button in
    // that place.
    for (const QString &key : order) {
        if (passes(key) && IsAvailable(key))
            keys << key;
        // Without the action columns the cancel button follows the change
        // button, for a login that may cancel.
        if (key == QLatin1String("CHANGE") && !ActionColumn && CanCancel && passes(QStringLiteral("CXL")))
            keys << QStringLiteral("CXL");
    }
    return keys;
}

QStringList TOrderBookBaseView::getDefaultColHeader()
{
    // Built once: a later change to the column lists or permission flags does not reach a list
    // already kept. ResetColumnList replaces it outright.
    if (!m_defaultColumns)
        m_defaultColumns = BuildColumns(OrderBookColumns::StandardKeys(), false);
    return *m_defaultColumns;
}

QStringList TOrderBookBaseView::initialAllColHeader()
{
    // Kept like the default header, but built with onlyValid, so columns hidden by the visible
    // list are included. Searches by title and field id run over this list.
    if (!m_allColumns)
        m_allColumns = BuildColumns(OrderBookColumns::AllColumnsKeys(), true);
    return *m_allColumns;
}

QStringList TOrderBookBaseView::GetAllColHead()
{
    return initialAllColHeader();
}

// Takes the configured column text for this kind of book as the default and current columns. Class
// 1 is tested before the type, so a fund book uses its own text whatever its type is.
void TOrderBookBaseView::ResetColumnList()
{
    QString text;
    if (m_bookClass == 1)
        text = FundOrderBookColumn;
    else if (m_bookType == 1)
        text = CompOrderBookColumn;
    else if (m_bookType == 2)
        text = NonCompOrderBookColumn;
    else
        text = OrderBookColumn;
    // With nothing configured the lists stay as they are, rather than becoming empty.
    if (text.isEmpty())
        return;
    QStringList keys;
    for (const QString &key : SplitKeys(text))
        if (isValidColumn(key))
            keys << key;
    m_defaultColumns = keys;
    m_currentColumns = keys;
    // An empty visible list means that all columns show. It is left empty, because filling it here
    // would turn no restriction into one.
    if (!m_visibleColumns.isEmpty())
        m_visibleColumns = keys;
}

// --- row texts

int TOrderBookBaseView::CurrentColumnIndex(const QString &key) const
{
    // m_indexedColumns shares its data with m_currentColumns. While that copy exists, a write to
    // the current list has to detach to a new buffer, so comparing pointer and size notices a
    // change without comparing the strings.
    if (m_indexedColumns.constData() != m_currentColumns.constData() || m_indexedColumns.size() != m_currentColumns.size()) {
        m_indexedColumns = m_currentColumns;
        m_columnIndex.clear();
        m_columnIndex.reserve(m_currentColumns.size());
        // Runs backwards so that the first place of a repeated key wins: for A, B, A the entries
        // are written as A=2, B=1, A=0, and A ends up at 0.
        for (qsizetype i = m_currentColumns.size() - 1; i >= 0; --i)
            m_columnIndex.insert(m_currentColumns.at(i), int(i));
        // Forgets the last answer, which belonged to the old list.
        m_lastColumnKey = QString();
    } else if (!m_lastColumnKey.isNull() && key == m_lastColumnKey) {
        return m_lastColumn;
    }
    m_lastColumnKey = key;
    // A key that is not in the list gives -1, and that answer is remembered as well. Asking for
    // the same key again in a row then needs no hash lookup.
    m_lastColumn = m_columnIndex.value(key, -1);
    return m_lastColumn;
}

// Puts an account code once on the list of names still to be fetched. The set mirrors that list so
// that a long one need not be searched for each row.
void TOrderBookBaseView::AwaitAccountName(const QString &code)
{
    if (!PendingAcctNameList)
        return;
    QStringList &pending = *PendingAcctNameList;
    // The list can be changed from outside this view. A data pointer or size other than the ones
    // noted last time means that the set is out of date and is rebuilt.
    if (pending.constData() != m_pendingAcctData || pending.size() != m_pendingAcctSize) {
        m_pendingAcctNames = QSet<QString>(pending.cbegin(), pending.cend());
    }
    if (!m_pendingAcctNames.contains(code)) {
        pending.append(code);
        m_pendingAcctNames.insert(code);
    }
    // Noted after the append, which may have moved the data; noting them earlier would force a
    // rebuild on the next call.
    m_pendingAcctData = pending.constData();
    m_pendingAcctSize = pending.size();
}

// Makes the caption of a group row. User JOE gives "User - JOE ", and account A1 gives "#A1 " with
// its display name, or "#A1- No Account Info Available" when the model does not know it; the fixed
// words are translated. Other fields give the plain formatted value.
QString TOrderBookBaseView::getRowTag(TtolvOrder *order, const QString &fieldId)
{
    // A group row's user or account is the order's own text: the
    // formatter would find the same through the property table.
    const bool user = fieldId == QLatin1String("RUser");
    const bool accountField = !user && fieldId == QLatin1String("RAccount");
    const QString value = !order ? QString()
                          : user ? order->User
                          : accountField ? order->Account
                                         : m_formatter->OrderFormat(order, fieldId);
    // Each caption is made in one piece (a full load makes one per group).
    // The captions' fixed parts in the dealer's language.
    if (user)
        return QCoreApplication::translate("TOrderBookBaseView", "User - ") % value % u' ';
    if (!accountField)
        return value;
    TAccountModel *model = TAccountModel::GetInstance();
    TAccount *account = model ? model->GetAccountInfo(value) : nullptr;
    if (!account) {
        AwaitAccountName(value);
        return u'#' % value % QCoreApplication::translate("TOrderBookBaseView", "- No Account Info Available");
    }
    // An account that is not the user's own is queued for its name even though it is known, and
    // the caption uses the name held now.
    if (!account->IsOwnAccount())
        AwaitAccountName(account->AcctId);
    return u'#' % value % u' ' % account->DisplayAcctName;
}

// Gives the bare display name without the caption around it. An unknown account gives an empty
// text and, unlike in getRowTag, is not queued.
QString TOrderBookBaseView::getAcctName(TtolvOrder *order, const QString &fieldId)
{
    QString result;
    if (fieldId != QLatin1String("RAccount"))
        return result;
    const QString value = m_formatter->OrderFormat(order, fieldId);
    TAccountModel *model = TAccountModel::GetInstance();
    if (TAccount *account = model ? model->GetAccountInfo(value) : nullptr) {
        result = account->DisplayAcctName;
        if (!account->IsOwnAccount())
            AwaitAccountName(account->AcctId);
    }
    return result;
}

QString TOrderBookBaseView::getPendingStatus(TtolvOrder *order, const QString &fieldId)
{
    // The formatted text is compared, so only the value "5" gets a caption and others stay empty.
    if (m_formatter->OrderFormat(order, fieldId) == QLatin1String("5"))
        return QCoreApplication::translate("TOrderBookBaseView", "Pending Canc");
    return QString();
}

// Computes one order's debit or credit, and returns 0 while the symbol's static data is not there.
// The return value alone does not tell a real 0 from a missing one, which is why getDebitOrCredit
// checks for the data itself.
double TOrderBookBaseView::getDebitOrCreditData(TtolvOrder *order, const QString &fieldId)
{
    if (!order)
        return 0;
    // One statistics object per currency is made on first use. The map owns it and the destructor
    // deletes it.
    TOrderStatData *statistics = m_currencyStats.value(order->Currency);
    if (!statistics) {
        statistics = new TOrderStatData;
        statistics->OnUpdateEvent = [this](TOrderStatData *changed) { UpdateDRCR(changed); };
        m_currencyStats.insert(order->Currency, statistics);
    }
    TsubMgr *manager = TsubMgr::last();
    const QString symbol = order->GetSymbol();
    TsubItem *item = manager && !symbol.isEmpty() ? manager->SymbolOfStatic(symbol) : nullptr;
    if (!item)
        return 0;
    // Without data the view subscribes and returns at once; UpdateOrderStaticData is called when
    // the item reports data.
    if (!HoldsData(item)) {
        if (m_priceManager != manager) {
            // Has to come before the new manager is noted, because ClearPriceItems looks the old
            // symbols up through m_priceManager. The other way round, the callbacks would stay on
            // the old manager's items.
            ClearPriceItems();
            m_priceManager = manager;
        }
        // Keeps it to one callback per symbol, however many orders or repaints ask for it.
        if (!m_priceItems.contains(symbol)) {
            m_priceItems << symbol;
            item->AddOnData(this, [this](TsubItem *updated) { UpdateOrderStaticData(updated); });
        }
        return 0;
    }
    // Orders of one currency share the object, so it is given this order right before the amounts
    // are read.
    statistics->assign(*order);
    if (fieldId == QLatin1String("RDebit"))
        return statistics->getHKDDebit().Value;
    if (fieldId == QLatin1String("RCredit"))
        return statistics->getHKDCredit().Value;
    return 0;
}

QString TOrderBookBaseView::getDebitOrCredit(TtolvOrder *order, const QString &fieldId)
{
    if (!order || (fieldId != QLatin1String("RDebit") && fieldId != QLatin1String("RCredit"))) {
        // The amount is not used. The call is made for its side effects: for an order it sets up
        // the currency's statistics and the subscription to the symbol's data.
        getDebitOrCreditData(order, fieldId);
        return QString();
    }
    TsubMgr *manager = TsubMgr::last();
    const QString symbol = order->GetSymbol();
    // Decided before the amount is asked for. A symbol without data then shows as blank, not as
    // the 0 that getDebitOrCreditData returns in that case.
    const bool ready = manager && !symbol.isEmpty() && HoldsData(manager->FindItem(symbol));
    const double value = getDebitOrCreditData(order, fieldId);
    if (!ready)
        return QString();
    return m_formatter->FloatFormat(AmountPrecision, HideZeroDecimals, value);
}
