#pragma once
// The abstract view of the order book: the type through which an order
// book window creates, configures and drives each of its views without
// knowing the concrete view. It carries what every view shares: the column
// catalogue and the column lists, the view's filter, the number formatter,
// book type and class, display settings, fonts, the hooks by which a view
// reports selections and order actions to its host, and the texts of group
// rows, account names, pending states and per-currency debit and credit.
//
// Hooks are registrations with an owner (tolvEvent): the host sets them
// with itself as owner and takes them back by owner; a hook without a
// registration is skipped.
//
// The virtual operations stand in the order the views have always declared
// them. Those the base does nothing for are left to the concrete view
// (TOrderBookFlyTreeView); the ones the base answers are marked.
//
// A view borrows the orders it shows (they belong to the order list), the
// price items it waits on (they belong to their subscription manager) and
// owns its statistics objects. Main thread only.
#include "Source/Views/Orders/TOrderBookViewSettings.h"
#include "Source/Views/Orders/TWrapper.h"
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class TCustomColumnFormInfo;
class TFilterControl;
class TFormatter;
class TOrderStatData;
class TPublishedRecord;
class TexchOrder;
class TsubItem;
class TsubMgr;
class TtolvOrder;
class TtolvTrade;

enum TOBVViewType { vGrid, vTree };
enum TFormType { ftNormal, ftQuick, ftWork, ftStore };

class TOrderBookBaseView : public QWidget
{
    Q_OBJECT
public:
    // The view's own setVisible (an order's row) stands beside the widget's.
    using QWidget::setVisible;
    using TOrderList = QList<TtolvOrder *>;

    // The group list is copied: a tree view gets "RUser", "RAccount", a
    // grid view none.
    explicit TOrderBookBaseView(QWidget *owner = nullptr, const QStringList &groupList = QStringList());
    ~TOrderBookBaseView() override;

    // --- virtual operations, in slot order
    virtual void setVisible(const QString &orderNo);
    virtual void setInvisible(const QString &orderNo);
    virtual void displayAll(const TOrderList &orders);
    virtual void displayAllInac(const TOrderList &orders);
    virtual void displayAllByAccount(const QString &account);
    virtual void displayAllChangeView();
    virtual void display(TtolvOrder *order);
    virtual void displayCMD(TtolvOrder *order);
    virtual void displayExchOrder(TexchOrder *exchOrder);
    virtual void displayTrade(TtolvTrade *trade);
    virtual void displayCmpOrders(const TOrderList &orders);
    virtual void setColor();
    virtual void printScreens();
    virtual void setHighlight(const QString &number, int kind);
    virtual void SetApprovalorderHighLight(const QString &orderNo);
    virtual void setbutton(const QString &orderNo, const QSet<int> &actions);
    virtual void filtercomp();
    virtual void filterqueu();
    virtual void filterall();
    virtual void filterInac();
    virtual void filterreje();
    virtual void filterAccount(const QString &account);
    virtual TtolvOrder *getselectedorder();
    virtual void approveorder();
    virtual void cancelorder();
    virtual void CancelNReverseOrder();
    virtual void CancelNReplaceOrder();
    virtual void confirmorder();
    virtual void activateorder();
    virtual void inactivateorder();
    virtual void resetorder();
    virtual void changeprice();
    virtual void changeqty();
    virtual void rejectorder();
    virtual void WorkOrder();
    virtual void voidOrder();
    virtual void allocateFillOrder();
    virtual void allocateorder();
    virtual void focusfilter();
    virtual void focusorderbook();
    virtual void ClearAllSelect();
    virtual void ReleaseSelect();
    virtual void RerverseOrder();
    virtual void CancelNCopy();
    virtual void changeOrderPlus1S();
    virtual void changeOrderMinus1S();
    virtual void quicksearch();
    virtual QStringList getSortedField();
    virtual void setColSortOrder(const QStringList &sortOrder);
    virtual void SortOrderBookAfterReload();
    virtual void ExpandNodeAferReload();
    virtual void initializeOrderBook();
    virtual QStringList getColWidth() const = 0;
    virtual void setColWidth(const QStringList &widths) = 0;
    // (base) The default columns, built on first use.
    virtual QStringList getDefaultColHeader();
    // (base) The all-columns list, built on first use.
    virtual QStringList initialAllColHeader();
    // (base) "RUser", "RAccount".
    virtual const QStringList &getDefaultGroupList();
    virtual void setColOrder(const QStringList &keys) = 0;
    virtual void EnableFilter(bool enabled);
    // (base) Stores the open-position-view hook.
    virtual void setOnPositionView(const QObject *owner, std::function<void(QObject *, const QString &)> hook);
    virtual void Refresh();
    virtual void processUpdate(TPublishedRecord *record);
    virtual void proccessCMDUpdate(TtolvOrder *order);
    virtual void ShowMultiSortForm();
    virtual void FsetFilterFocus();
    virtual void SetDateFilter(bool available);
    virtual void BookUnBookOrder();
    // Callback of the currency statistics: an amount changed.
    virtual void UpdateDRCR(TOrderStatData *statistics) = 0;
    // Callback of the price items the view waits on.
    virtual void UpdateOrderStaticData(TsubItem *item) = 0;
    virtual void UpdateEncoding();
    virtual void postFile();
    virtual void FilterByAcct(const QString &account);
    virtual void HandleShowHideBtn();
    virtual void setCustomFilter(const QString &text);
    virtual void ClearMultiFilters();
    virtual void InitializeColor();
    // (base) "S" symbol, "O" order number, "R" source, "A" account (any
    // case); anything else clears the secondary sort field.
    virtual void SetSecondarySortField(const QString &code);
    virtual void RepaintParentOrder(TtolvOrder *order);
    virtual QStringList getColumnHeader() const = 0;
    virtual void setColumnHeader(const QStringList &keys) = 0;
    // (base)
    virtual const QStringList &getGroupList() const;
    // (base) Builds the catalogue maps.
    virtual void initFields();
    virtual void initColWidth() = 0;
    virtual void SetOnCalWorkOrder(const QObject *owner, std::function<void(QObject *, TtolvOrder *)> hook);
    virtual int getColumnIndex(const QString &key) const = 0;
    // (base) The visible-column restriction ("ORDERBOOKCOLUMN").
    virtual void setVisibleColumn(const QString &text);
    virtual void FillExchNodeList(const QString &key, TexchOrder *exchOrder, const QPersistentModelIndex &row);
    virtual void FillTradeNodeList(const QString &key, TtolvTrade *trade, const QPersistentModelIndex &row);
    virtual void RefreshAllList();
    // (base) 0 normal, 1 completed, 2 outstanding orders.
    virtual void SetOrderBookType(int type);
    // (base) The book's column set.
    virtual void ResetColumnList();
    virtual void SetTitleFont(const QFont &font, platform::TColor color) = 0;
    virtual QFont GetTitleFont() const = 0;
    // The colour of the column titles.
    virtual platform::TColor GetTitleFontColor() const = 0;
    // (base) 0 normal, 1 fund book.
    virtual void SetOrderBookClass(int bookClass);
    virtual QFont getfont() const = 0;
    virtual void filterStoreOrder();
    virtual void filterWorkOrder();
    virtual void filterSubmitOrder();
    virtual void setfont(const QFont &font) = 0;
    virtual void setfontsize(int size);
    virtual TOrderList getVisibleOrderList();
    virtual bool getMultiSelectedOrderList(TOrderList &orders, bool warn);
    virtual bool getSelectOrderList(int actionKey, TOrderList &orders, int workChildRule);
    virtual void ClearSelect(int actionKey);

    // --- column catalogue
    int getColumnWidth(const QString &key);
    QString getFieldID(const QString &key);
    QStringList GetAllColHead();
    // The key of a field id, searched over the all-columns list.
    QString getColheadbyFieldid(const QString &fieldId);
    // The key of a title, searched over the all-columns list; "D/W" is
    // "SIDE" in a fund book.
    QString getColheadkeybyFieldid(const QString &title);
    // The title of a key; "D/W" for "SIDE" in a fund book.
    QString getColheadbyFieldRes(const QString &key);
    // The permitted columns ("ORDERBOOKTOTALCOLUMN"); empty permits all.
    void setTotalColumn(const QString &text);
    bool isValidColumn(const QString &key) const;
    bool isVisibleColumn(const QString &key) const;

    // --- row texts
    QString getRowTag(TtolvOrder *order, const QString &fieldId);
    QString getAcctName(TtolvOrder *order, const QString &fieldId);
    QString getPendingStatus(TtolvOrder *order, const QString &fieldId);
    QString getDebitOrCredit(TtolvOrder *order, const QString &fieldId);
    double getDebitOrCreditData(TtolvOrder *order, const QString &fieldId);

    void setfill_precision(int precision);
    void SetFPMode(int mode);
    // Accepted and kept; the view shows the same whatever the type.
    void SetFormType(TFormType type) { m_formType = type; }
    TFormType FormType() const { return m_formType; }

    // --- state the container and the description read and set
    TFilterControl *Filter() const { return m_filter.get(); }
    TFormatter *Formatter() const { return m_formatter.get(); }
    QString ViewName;
    TOBVViewType ViewType = vGrid;
    bool ActionColumn = false;
    bool AcknowledgeColumn = false;
    bool ReverseColumn = false;
    bool isNeedSort = false;
    bool FMultiSortAsc = true;
    bool SortByClick = true;
    bool IsMultiSort = false;
    QStringList MultiSortNameList;
    QStringList MultiShowNameList;
    int FillPriceMode = 0;
    int QtyPrecision = 0;
    int AmountPrecision = 2;
    bool HideZeroDecimals = false;
    QString SecondarySortField;
    // Account ids whose details are awaited; the view that waits creates it.
    std::optional<QStringList> PendingAcctNameList;
    int OrderBookType() const { return m_bookType; }
    int OrderBookClass() const { return m_bookClass; }
    bool IsFundBook() const { return m_bookClass == 1; }
    // The "CLIENT APP" column sets, read at creation.
    QString OrderBookColumn;
    QString CompOrderBookColumn;
    QString NonCompOrderBookColumn;
    QString FundOrderBookColumn;
    // The login's entitlements "ORDChange" and "ORDCancel", read at
    // creation.
    bool CanChange = false;
    bool CanCancel = false;
    const QStringList &VisibleColumns() const { return m_visibleColumns; }
    const QStringList &TotalColumns() const { return m_totalColumns; }
    const QStringList &CurrentColumns() const { return m_currentColumns; }
    int CurrencyStatCount() const { return int(m_currencyStats.size()); }
    int WaitingPriceItemCount() const { return int(m_priceItems.size()); }

    // --- the window's settings and outside filters
    // What the container handed over (settings without a field of their own
    // above are read from here by the parts that use them).
    TOrderBookViewSettings Settings;
    // The container's automatic filter: lines "RAccount=" and/or "RSymbol="
    // over the user's own filter; mode 0 each non-empty value, 1 the
    // account, 2 the symbol, 3 both. The base applies them to the view's
    // filter and keeps the user's filter for handleRecoverOrgFilter.
    virtual void handleAutoFilterOrder(const QStringList &values, int mode);
    // The user's own filter back, when an automatic filter replaced it.
    virtual void handleRecoverOrgFilter();
    // The user's filter text kept by the automatic filter (none before).
    const std::optional<QString> &SavedUserFilter() const { return m_savedUserFilter; }

    // --- hooks
    tolvEvent<QObject *, TtolvOrder *> OnOrderSelected;
    tolvEvent<QObject *, const QString &, int> OnOrderAction;
    tolvEvent<> OnValidateAction;
    tolvEvent<QObject *, const TOrderList &, int> OnActionOnList;
    tolvEvent<QObject *, const QString &> OnPositionView;
    tolvEvent<TtolvOrder *, const QString &> OnNonFinalOrders;
    tolvEvent<QObject *, TtolvOrder *> OnCalWorkOrder;
    tolvEvent<TtolvOrder *, const QString &, bool> OnAlertOrder;
    tolvEvent<TCustomColumnFormInfo *> OnColumnChanged;
    // A record's history line is to be built again where it stands (an
    // order or a trade the view changed without a store report).
    tolvEvent<TPublishedRecord *> OnRefreshHistory;
    // Takes back every hook the owner set.
    void RemoveHooks(const void *owner);

protected:
    // The title of a catalogue key in the current language, "" when unknown.
    QString TitleOf(const QString &key) const;
    bool IsAvailable(const QString &key) const;
    QStringList BuildColumns(const QStringList &order, bool onlyValid);

    QStringList m_visibleColumns;
    QStringList m_totalColumns;
    QStringList m_currentColumns;
    // The position of a key in m_currentColumns (the first one), -1 when
    // it is not there; asked for every row of a load, so by a table.
    int CurrentColumnIndex(const QString &key) const;

private:
    // The table of CurrentColumnIndex and a shared copy of the list it was
    // made from: any change of m_currentColumns detaches it from the copy,
    // so differing storage says the table is stale.
    mutable QStringList m_indexedColumns;
    mutable QHash<QString, int> m_columnIndex;
    // The key asked last and its answer: a report asks for the same fixed
    // key each time, and comparing it costs less than hashing it.
    mutable QString m_lastColumnKey;
    mutable int m_lastColumn = -1;
    // Adds an account to PendingAcctNameList unless it is there: a table of
    // the list's entries, made again when the list was changed elsewhere
    // (its storage or size differ from when the table last matched it).
    void AwaitAccountName(const QString &code);
    QSet<QString> m_pendingAcctNames;
    const QString *m_pendingAcctData = nullptr;
    qsizetype m_pendingAcctSize = -1;
    void EnsureFields();
    void ClearPriceItems();

    std::optional<QStringList> m_defaultColumns;
    std::optional<QStringList> m_allColumns;
    std::optional<QStringList> m_defaultGroupList;
    QHash<QString, std::shared_ptr<TWrapInt>> m_widthMap;
    QHash<QString, std::shared_ptr<TWrapper>> m_fieldMap;
    bool m_fieldsBuilt = false;
    QStringList m_groupList;
    std::unique_ptr<TFormatter> m_formatter;
    std::unique_ptr<TOrderStatData> m_orderStats;
    QHash<QString, TOrderStatData *> m_currencyStats;
    // The symbols the view waits on, and the manager whose items they are.
    QStringList m_priceItems;
    QPointer<TsubMgr> m_priceManager;
    int m_bookType = 0;
    int m_bookClass = 0;
    TFormType m_formType = ftNormal;
    std::optional<QString> m_savedUserFilter;

protected:
    std::unique_ptr<TFilterControl> m_filter;
};
