#pragma once
// The order book view: every view of an order book window is one of these,
// a flat grid of order rows or a tree grouped by user and then account. Its
// form holds the status boxes and filter bar (bottom), the row buttons
// (left) and the grid (TOrderBookGrid) over the view's own model, whose
// special cells (tick boxes, buttons) a delegate draws.
//
// Here: the columns. The current column keys drive the grid's columns
// (titles in the current language, alignment, width = catalogue characters
// x the grid font's point size, the "ORDER_NO" column carrying the tree);
// the container orders and sizes them from the stored description, and
// the "Customize Column" chooser changes them.
#include "Source/Views/Orders/TOrderBookBaseView.h"
#include "Source/Views/Orders/TOrderBookSortCompare.h"
#include "Source/Views/Orders/TOrderBookParkList.h"
#include "Source/Views/Orders/TOrderGroupIndex.h"
#include "Source/Views/Orders/TOrderRowIndex.h"
#include "Source/Orders/TFilterType.h"
#include "Source/Core/Records/TPublishedRecord.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class TAccountEdit;
class TOrgFilterObj;
class TTFilledShare;
class QLabel;
class QMenu;
class TAccount;
class TAttrObject;
class TOrderBookCells;
class TOrderBookSortCompare;
class TUserProfile;
class TOrderBookGrid;
class TOrderBookCellDelegate;
class TOrderBookScreenRows;
class TOrderBookGridModel;
struct TOrderBookNode;
class QTimer;

namespace Ui {
class TOrderBookFlyTreeView;
}

// Now in days, the time of day (UTC) as the fraction: the clock of the
// repaint throttle, which only measures gaps.
double OrderBookNowInDays();

class TOrderBookFlyTreeView : public TOrderBookBaseView
{
    Q_OBJECT
public:
    explicit TOrderBookFlyTreeView(QWidget *owner = nullptr, const QStringList &groupList = QStringList());
    ~TOrderBookFlyTreeView() override;

    // --- columns
    QStringList getColumnHeader() const override;
    // "ORDER_NO" always first; the grid follows.
    void setColumnHeader(const QStringList &keys) override;
    // The current columns; the default ones when there are none yet.
    QStringList getColHead();
    void setColOrder(const QStringList &keys) override;
    int getColumnIndex(const QString &key) const override;
    QStringList getColWidth() const override;
    void setColWidth(const QStringList &widths) override;
    void initColWidth() override;
    void ResetColumnList() override;
    // Rebuilds the grid's columns from the current columns.
    void initialcolhead();
    // Comma text of titles to comma text of keys, and back.
    QString GetStandardHeadName(const QString &titles);
    QString GetResHeadName(const QString &keys);
    void ShowCustomColumnForm(QObject *sender);
    void CustomColBtnClick();
    void HandleCustomColumnEvent(TCustomColumnFormInfo *info);

    void SetOrderBookType(int type) override;
    void SetOrderBookClass(int bookClass) override;

    // --- fonts
    QFont getfont() const override { return m_dataFont; }
    void setfont(const QFont &font) override;
    void SetTitleFont(const QFont &font, platform::TColor color) override;
    QFont GetTitleFont() const override { return m_titleFont; }
    platform::TColor GetTitleFontColor() const override { return m_titleFontColor; }
    // "CLIENT APP" "ChangeHeaderFont", handed over by the container: titles
    // in "Courier" instead of "Lucida Console".
    bool ChangeHeaderFont = false;

    // --- repaint callbacks
    void UpdateDRCR(TOrderStatData *statistics) override;
    void UpdateOrderStaticData(TsubItem *item) override;

    // --- parts, for the container and tests
    TOrderBookGrid *OrderGrid() const;
    TOrderBookGridModel *GridModel() const { return m_model; }
    QMenu *PopupMenu1() const { return m_popup; }
    QAction *CustomCol() const { return m_customCol; }
    // The grid's column titles and widths in pixels, in grid order.
    QStringList GridTitles() const;
    bool IsInitialised() const { return m_initialised; }

private:
    void BuildPopupMenu();
    // The edition's custom view and i-Mode show fewer controls.
    void HideForEdition();
    void ApplyTitleFont();

    Ui::TOrderBookFlyTreeView *ui;
    TOrderBookGridModel *m_model = nullptr;
    TOrderBookCellDelegate *m_delegate = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_customCol = nullptr;
public:
    // --- rows
    void initialize();
    void displayAll(const TOrderList &orders) override;
    void displayAllInac(const TOrderList &orders) override;
    void displayAllChangeView() override;
    void display(TtolvOrder *order) override;
    void displayOrder(TtolvOrder *order, TtolvOrder *before);
    void displayExchOrder(TexchOrder *exchOrder) override;
    void displayTrade(TtolvTrade *trade) override;
    void RefreshAllList() override;
    // The texts of exchange-order and trade rows: their numbers after these.
    static constexpr QStringView kExchRowPrefix = u"EXCH - ";
    static constexpr QStringView kTradeRowPrefix = u"TRADE - ";
    TOrderBookNode *FindOrderNode(const QString &orderNo) const;
    // The row of a stored order (found by its address where the row holds it).
    TOrderBookNode *FindOrderNode(const TtolvOrder *order) const;
    TOrderBookNode *FindExchNode(const QString &exchNo) const;
    TOrderBookNode *FindExchNode(const TexchOrder *exchOrder) const;
    TOrderBookNode *FindExchNode(const TtolvTrade *trade) const;
    TOrderBookNode *FindTradeNode(const QString &tradeNo) const;
    TOrderBookNode *FindTradeNode(const TtolvTrade *trade) const;
    int OrderRowCount() const { return int(OrderNodeList.size()); }
    // The grid's rows as indented text, hidden rows left out: one line per
    // row, its node text then its cells' texts (without their colour tags)
    // joined by "|".
    QString DumpRows() const;
    // Raised when display or displayOrder makes an order row.
    tolvEvent<TtolvOrder *> OnNewOrderRow;
    // "Preference" "AddChildMode": new rows last instead of first.
    bool AddChildMode = false;
    bool OBSortRealTime = false;

    // --- updates
    void processUpdate(TPublishedRecord *record) override;
    void ProcessOrderUpdate(TtolvOrder *order);
    // A report of the row that alone is selected: the selection list and the
    // menu entries follow what its record allows now.
    void RenewSingleSelection(const TOrderBookNode *row);
    // "CID_REFRESHORDERLIST": the order list let a user's orders go (they
    // still live during the call); the view filters the list's orders again.
    void RefreshOrderList();
    void Refresh() override;
    void RefreshdoTimer();
    void HandleAlertOrder(TtolvOrder *order, TOrderBookNode *row);
    QString GetAlertSalesOrderDealerID(TtolvOrder *order);
    bool SelfOrderChecking(TtolvOrder *order) const;
    bool handleAutoFocusNewOrder(TtolvOrder *order);
    // Set by the container: true while this is the window's current view.
    bool ViewShown = false;
    // The container's alert option and auto-focus mode ("SELFORDER").
    bool AlertOption = false;
    QString AutoFocusMode;
    // Now, in days (the time of day as the fraction); tests replace it.
    std::function<double()> Clock;
    bool NeedRefresh = false;
    double LastRefreshTime = 0;
    int RefreshInterval() const;
    bool IsHeld() const { return m_holdCount > 0; }
    // Times the grid was painted, and records parked while not shown.
    int PaintCount() const { return m_paintCount; }
    // Whether the view holds the order in a row, parked, or in its last load.
    bool Holds(const TtolvOrder *order) const;
    // Whether it holds any of the orders; one walk of its lists in all.
    bool HoldsAny(const QSet<const TtolvOrder *> &orders) const;
    int ParkedCount() const { return HiddenOrderList.Count() + HiddenExchList.Count() + HiddenTradeList.Count(); }

    // --- visibility
    bool IsVisibleOrder(TtolvOrder *order);
    bool CheckOrderVisible(TtolvOrder *order, bool &shownByItself);
    TOrderList getVisibleOrderList() override;
    void getVisibleOrderList(TOrderList &list, bool skipWorkChildren);
    void ResetVisibleOrderList(const TOrderList &orders);
    bool isDisplayOrder(TtolvOrder *order) const;
    void setVisible(const QString &orderNo) override;
    void setInvisible(const QString &orderNo) override;
    void ShowOrderNode(TOrderBookNode *row, bool flag);
    void HideOrderNode(TOrderBookNode *row);
    void HideUserAccountNode(TOrderBookNode *row);
    void HideChildOrderNode(TtolvOrder *order, bool checkEach);
    bool hasvisiblechild(const TOrderBookNode *row) const;
    // "Preference" "ShowChildByParent", handed over by the container.
    bool ShowChildByParent = false;
    // "ShowChildByStatus".
    QStringList ChildStatusList;

    // --- expansion and selection
    // The level the level buttons last opened the rows to.
    enum TExpandLevel { elNone, elParent, elOrder, elExch, elTrade };
    void OrderSelect(QObject *sender, TOrderBookNode *row);
    void GetOrderGridSelectedNodeList();
    void resetSelectedNodeList();
    void expandparent(QObject *sender);
    void expandorder(QObject *sender, const QString &orderNo = QString());
    void expandexch(QObject *sender);
    void expandtrade(QObject *sender);
    void expandTradeX(QObject *sender, const QString &tradeNo);
    void ExpandNodeAferReload() override;
    void OrderGridExpColling();
    void OrderbookRefreshE(QObject *sender, TOrderBookNode *row);
    void OrderbookRefreshM(QObject *sender, int from, int to);
    void RefreshAccount(const QString &value);
    // Before a selected row is hidden the selection moves to its nearest
    // visible neighbour of the same or a higher level.
    void ResetSelectedNode(TOrderBookNode *row);
    void setHighlight(const QString &number, int kind) override;
    void SetApprovalorderHighLight(const QString &orderNo) override;
    void setbutton(const QString &orderNo, const QSet<int> &actions) override;
    int getIndexByID(const QString &fieldId);
    // Whether a row shows on screen: not hidden and every row above it open.
    bool IsRowShown(const TOrderBookNode *row) const;
    bool IsExpanded(const TOrderBookNode *row) const;
    QList<TOrderBookNode *> SelectedRows() const;
    TOrderBookNode *CurrentRow() const;
    TOrderBookNode *TopRow() const;
    // The selected rows by node text, as last rebuilt.
    QHash<QString, TOrderBookNode *> SelectedNodeList;
    TExpandLevel ExpandLevel = elNone;
    bool ExpandingAll = false;
    // The keys held now; tests replace it.
    std::function<Qt::KeyboardModifiers()> KeyState;
    // The action panel's hook: (allowed actions, order number).
    tolvEvent<const QSet<int> &, const QString &> OnSelectionChanged;

    // --- cells (the rules live in TOrderBookCells; the grid asks for them)
    TOrderBookCells *Cells() const { return m_cells.get(); }
    void displayCMD(TtolvOrder *order) override;
    // A company-trade report of an order, and the list's orders with
    // company trades when the view is filled: their rows show them.
    void proccessCMDUpdate(TtolvOrder *order) override;
    void displayCmpOrders(const TOrderList &orders) override;
    void RepaintParentOrder(TtolvOrder *order) override;
    // The row of an order repaints (a no-op without a row).
    void RepaintOrderRow(const QString &orderNo);
    void OnSymbolReceived(TsubItem *item);
    void RefreshPriceBySymbolItem(TsubItem *item);
    void RefreshQueueQtyBySymbolItem(TsubItem *item);
    void RefreshSymbolName(TsubItem *item);
    // An account's data changed: its rows' debit and credit.
    void UpdateDRCR(const TAttrObject *account);
    void AccountQueryEnd();
    void AcctBankListUpdate();
    void NewAccountAdd(TAccount *account);
    void NewUserAdd(TUserProfile *profile);
    void UpdateEncoding() override;
    void SetFUpdateExchRemark(const QString &setting);
    // Times a parent's row was repainted for its work children.
    int ParentRepaints = 0;

    // --- colours
    void InitializeColor() override;
    // The container's colour change: selected rows, then the scheme.
    void updateColor();
    void updateColor(const QString &scheme);
    void SetGridComponentColumn();
    QString CurrentScheme() const { return m_scheme; }
    // "Preference" "ChildOrderBGColor": work-child rows take backgrounds.
    bool ChildOrderBGColor = false;
    platform::TColor SellRowColor = 0, BuyRowColor = 0, CancOrRejeRowColor = 0, ShortSellRowColor = 0;
    // The background of an order row (invalid: none).
    QColor RowBackground(const TOrderBookNode *row) const;
    int ColorApplied = 0;
    // The titles' background as the scheme gave it.
    platform::TColor TitleBack = 0;

    // --- fonts
    void setfontsize(int size) override;
    void updateFont();
    void Font1Click();
    // The popup menu was last opened over the column titles.
    bool PopupOverTitle = false;
    int RowHeight() const;
    int TitleHeight() const;

    // --- hints with the fill summary
    void ShowOrderHint(const QPoint &at);
    void ActivateHint();
    void HideHint();
    QString GetHint(const QPoint &at);
    // "CLIENT APP" "tradedetail" and "TradeDetailShowBy".
    bool TradeDetail = false;
    QString TradeDetailShowBy;
    QTimer *HintShowTimer() const { return m_hintShow; }
    QTimer *HintHideTimer() const { return m_hintHide; }
    QLabel *HintWindow() const { return m_hintWindow; }

    // --- sorting (a header click, the saved sort text, the multi-column
    // sort and the secondary sort; children keep fixed orders of their own)
    void setNeedSort(int column);
    void FieldSort(int column);
    QStringList getSortedField() override;
    void setColSortOrder(const QStringList &sortOrder) override;
    QString getsortfield() const { return SortField; }
    // True while the single sort runs with its rows reversed.
    bool getAscend() const { return Descending; }
    void SortOrderBookAfterReload() override;
    void OrderGridMultiSort(bool ascending, const QString &keys);
    void setMultiSortIDList(const QString &keys);
    void SortWorkChildOrder();
    // Real-time placement ("OBSortRealTime"): a changed order's row moves
    // to its sorted place by a binary search in the sorted list of its
    // account group (the one list of a grid view).
    void RealtimeSort(TtolvOrder *order);
    // A list of real-time placement: its orders in their sorted order and,
    // beside each, its row (nullptr until it has one), so that a placement
    // moves the rows without looking their numbers up.
    struct TSortedOrders {
        std::vector<TtolvOrder *> Orders;
        std::vector<TOrderBookNode *> Rows;
        // Under a sort by a number (a price, a quantity): each listed
        // order's number as it was when the order was placed, so that a
        // placement's search reads this list rather than an order record
        // at each step. Valid while KeyField names the sort's field.
        std::vector<long double> Keys;
        QString KeyField;
        // The group row whose order rows the list mirrors, when the list was
        // made from it (the group row then finds the list without reading
        // its user's and account's texts); its place among the view's lists.
        const TOrderBookNode *Group = nullptr;
        size_t Index = 0;
    };
    void SortList(TtolvOrder *order, TSortedOrders &list);
    // Positive when a is to stand before b.
    int sortOrder(TtolvOrder *a, TtolvOrder *b, bool simple);
    void InitSortedList();
    // The list mirrors the group row's order rows.
    void TieSortedList(TSortedOrders &list, TOrderBookNode *group);
    // The sorted list of a grid view (empty user and account) or of a user
    // and account; nullptr when there is none.
    const std::vector<TtolvOrder *> *SortedList(const QString &user, const QString &account) const;
    // The "Sort" dialog, and its result (titles, comma-separated).
    void ShowMultiSortForm() override;
    void ShowMultiSortForm(QWidget *owner);
    void setOrdGridMultiSortCase(bool value, bool isAsc, const QString &sortNameList, const QString &showNameList);
    void SetChildFiter(bool byPrice) { ChildSortByPrice = byPrice; }
    void SetChildSortByBS(bool bySide) { ChildSortByBS = bySide; }
    // Tick-box columns compare their cell texts.
    static bool IsSimpleCompare(const QString &field);
    // The state a sort run copies.
    TOrderBookSortState SortState() const;
    void SetSelectRow();
    QString SortField;
    int SortColumn = -1;
    // The rows of the single sort stand reversed (highest, latest, last
    // in the alphabet first).
    bool Descending = false;
    QStringList MultiFieldIds;
    int SortMode = 0;
    // "Preference" "OBSecondarySortChecked".
    bool SecondarySortChecked = false;
    bool ChildSortByPrice = false;
    bool ChildSortByBS = false;
    // "Preference" "OBSelectionMode".
    QString SelectionMode;
    // Times a full sort ran (each inside one grid update).
    int SortRuns = 0;


    // ===================================================================
    // Acting on orders (TOrderBookFlyTreeViewActions.cpp, ...Menu.cpp,
    // ...Export.cpp): the actions on the selected order or orders, the
    // selection rules and context menu they rely on, the cell buttons and
    // tick columns, and the export of the rows shown. The view never sends
    // anything itself: it names the order (or lists several) with an action
    // code and hands them to its hooks.
    // ===================================================================
public:
    // --- selection rules
    // Exactly one row selected; with warn, the two warnings otherwise.
    bool isSingleSelected(bool warn);
    TtolvOrder *getselectedorder() override;
    bool getMultiSelectedOrderList(TOrderList &orders, bool warn) override;
    // The grid's selection changed: menu entries, and the report to the
    // action panel.
    void SelectedChanged();
    void setMultiSelectOption();
    void setBulkCXL4MultiSel();
    void SetWaveIDButtons(bool isTemplate);
    // Bit 0: Shift held, bit 2: Ctrl held.
    int GetOptimalKeys() const;
    void setOnPositionView(const QObject *owner, std::function<void(QObject *, const QString &)> hook) override;
    void OrderBookGridClick(QObject *sender);
    void MoreBtnClick();
    // Blanks trimmed; 1 to 4 digits padded to five ("5" -> "00005").
    static QString Convertsymbol(const QString &text);
    bool AllowHighTouchAck() const { return false; }
    // Set by the container: a window with an action panel reports nothing
    // on a selection change.
    void setButtonInvisible(bool hidden) { ButtonsHidden = hidden; }
    bool ButtonsHidden = false;
    // "OEPositionView".
    bool PositionViewAllowed = false;
    // Book/unbook mode: 0 none, 1 book, 2 unbook.
    int BookMode = 0;
    // "CLIENT APP" "CustomerType" begins with G: a work order is worked
    // only by its own dealer. Read at creation; the container may set it.
    bool DealerCheck = false;
    // "CLIENT APP" "OrderhistoryURL".
    QString OrderHistoryURL;
    // The operator flags ("ackOPflag", upper-cased) whose alert orders a
    // click on "ACKNOWLEDGE" leaves alone.
    QStringList AckOperatorFlags;
    tolvEvent<QObject *> OnGridClick;

    // --- single-order actions (the view's virtual operations)
    void approveorder() override;
    void cancelorder() override;
    void CancelNReverseOrder() override;
    void CancelNReplaceOrder() override;
    void confirmorder() override;
    void activateorder() override;
    void inactivateorder() override;
    void resetorder() override;
    void changeprice() override;
    void changeqty() override;
    void rejectorder() override;
    void WorkOrder() override;
    void voidOrder() override;
    void allocateFillOrder() override;
    void allocateorder() override;
    void RerverseOrder() override;
    void CancelNCopy() override;
    void changeOrderPlus1S() override;
    void changeOrderMinus1S() override;
    void BookUnBookOrder() override;
    void ClearAllSelect() override {}
    void ReleaseSelect() override {}
    // Buttons and menu entries.
    void ApproveBtnClick();
    void ConfBtnClick();
    void ActiveBtnClick();
    void InacBtnClick();
    void ChangeBtnClick();
    void ChangeQtyBtnClick();
    void ChangeStopToMarketClick();
    void CancelBtnClick();
    void CancelGainOrderClick();
    void CancelLossOrderClick();
    void CancelNCopy1Click();
    void CopyOrderClick();
    void CopyRemainingQtyClick();
    void CopyAcctBtnClick();
    void ResetBtnClick();
    void RejeBtnClick();
    void SplitBtnClick();
    void AllocateBtnClick();
    void OrderWorkClick();
    void OrderVoidClick();
    void ManualTradeRouting1Click();
    void CompOpenEndClick();
    void ApproveOrdClick();
    void RejectOrdClick();
    void EditcustominfoClick();
    void WorkOddLotClick();
    void DoneForDayClick();
    void ConfirmChangeClick();
    void RejectChangeClick();
    void CombineFMSOrderMenuClick();
    void AllocateFMSOrderMenuClick();
    void BookUnBookBtnClick();
    void FillMFTSOrderClick();
    void AmendMFTSTradeClick();
    void PositionView1Click();
    void mNonFinalStatusOBClick();
    void CalWorkClick();
    void OrderEventHistClick();
    void EdtMsgClick();
    // Accepted, nothing to do.
    void AcctSumClick() {}
    void TradeMoveBtnClick() {}
    void TransferToTraderClick() {}
    void ShowCommissionClick() {}
    void AmendmentHistoryClick() {}
    QString GetAcctIDByShortCut(const QString &) { return QString(); }
    void SetAmendmentHistory(bool) {}
    // The edition's rule for a change in the QTX edition.
    static bool CanChangeOrder(const TtolvOrder *order);
    // Whether the exchange-order and work-order routing took the request.
    bool CheckExchWorkOrder(bool cancel);
    static bool NOTALLChildIsInFinalStatus(const TtolvOrder *order);

    // --- list actions
    void BulkCancelforMutiselected1Click();
    void BulkEditCustomInfoClick();
    void ToPTAClick();
    void ToPTAHistClick();
    void InacMultiOrderClick();
    void ActiveMultiOrderClick();

    // --- cell buttons and tick columns
    // A button cell was pressed: (column, row).
    void OrderGridButtonClick(int column, TOrderBookNode *row);
    // The grid's mouse press at a point of its viewport.
    void HandleShowTradeSta(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The tick list of a check column ("XCXL" ...); nullptr for others.
    QStringList *TickList(const QString &columnKey);
    void HandCheckBox(QStringList &list, TOrderBookNode *row, const QString &columnKey);
    void HandleAlertCheckBox(TOrderBookNode *row, const QString &columnKey);
    // The ticked orders of "CXL", "INAC", "ACT", "REVS", "+1S" or "-1S".
    bool getSelectOrderList(const QString &actionKey, TOrderList &orders, bool workChildRule);
    void ClearSelect(const QString &actionKey);
    // The same keyed by the action's code (7, 1, 8, 60, 61, 62).
    bool getSelectOrderList(int actionCode, TOrderList &orders, int workChildRule) override;
    void ClearSelect(int actionCode) override;
    QPoint LastPress() const { return m_lastPress; }

    // --- export
    void printScreens() override;
    void itemPrintScrnClick() { printScreens(); }
    // The post-trade file of the selected orders; always false.
    bool postTradeFile();
    void postFile() override { postTradeFile(); }

    // --- hooks of the actions (besides OnOrderAction and OnActionOnList)
    // A list action: (the selected numbers, the first of them, code).
    tolvEvent<const QStringList &, const QString &, int> OnOrderListAction;
    // A finished command line: (sender, line).
    tolvEvent<QObject *, const QString &> OnEditMessage;
    tolvEvent<QObject *, TtolvOrder *> OnCopyOrder;
    // Binds the list, edit-message and copy hooks to the order actions and
    // the event bus, with owner as their owner.
    void BindOrderActionHooks(QObject *owner);

    // The filter bar's part of "More", supplied by the filter bar: show the
    // multi filter dialog, the editors' switch and the filter run.
    struct TFilterBarSeam {
        std::function<void(TOrderBookFlyTreeView &)> ShowMultiFilter;
        std::function<void(TOrderBookFlyTreeView &)> InvisibleFilter;
        std::function<void(TOrderBookFlyTreeView &)> saveOriginalFiterValue;
        std::function<void(TOrderBookFlyTreeView &)> FilterFieldNameChange;
        std::function<void(TOrderBookFlyTreeView &)> clearOriginalFiterValue;
        std::function<void(TOrderBookFlyTreeView &)> applyFilterAll;
    };
    static TFilterBarSeam &FilterBar();

private:
    void InitActions();
    // The one selected row when exactly one is (warning otherwise), and its
    // client order when it holds one.
    TtolvOrder *SingleOrder();
    bool Hand(const QString &number, int code);
    bool HandList(const QStringList &numbers, int code);
    void CancelThenCopy(int copyCode, TtolvOrder *order);
    TOrderBookNode *FirstSelectedRow();
    QStringList m_tickCXL, m_tickINAC, m_tickACT, m_tickREVS, m_tickPlus1S, m_tickMinus1S;
    QPoint m_lastPress;
    bool m_inSelectionChange = false;
    // ===================================================================

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // display's work, answering the order's row (none when it has none);
    // known is the order's row where the caller holds it already.
    TOrderBookNode *DisplayRow(TtolvOrder *order, TOrderBookNode *known = nullptr);
    // displayOrder with the rows known: the order's own (nullptr to find or
    // make it) and the one it goes before (nullptr for the end). Answers the
    // order's row.
    TOrderBookNode *PlaceRow(TtolvOrder *order, TOrderBookNode *row, TOrderBookNode *before);
    void SortLevels(TOrderBookSortCompare &compare, bool multi, bool children);
    void SortRows(TOrderBookNode *parent, const std::function<int(const TOrderBookNode *, const TOrderBookNode *)> &compare);
    void TickBoxSort();
    int CellCompare(TtolvOrder *a, TtolvOrder *b, int column);
    // By user and account as two texts: joined with "_" the user "a_b" of
    // account "c" and the user "a" of account "b_c" would share one list
    // and place each other's orders; nor is a joined text made per report.
    // The grid view's one list is under two empty texts.
    // SortList with the order's row as the view noted it (nullptr: none).
    void PlaceInList(TtolvOrder *order, TSortedOrders &list, const TOrderBookNode *noted);
    std::vector<std::unique_ptr<TSortedOrders>> m_sortedLists;
    TOrderGroupIndex<TSortedOrders> m_sortedIndex;
    void ClearSortedLists();
    TSortedOrders &SortedListOf(QStringView user, QStringView account);
    // Rows the lists name go with a full load: the lists are built again
    // from the new rows at the next placement.
    bool m_sortedListsStale = false;
    // Moves on when the lists are built again, so a placement knows
    // whether the list it holds still stands.
    quint64 m_sortedListsEpoch = 0;
    // While set, SortRows gathers the sorts of one run for one layout change.
    std::vector<std::pair<TOrderBookNode *, std::function<bool(const TOrderBookNode *, const TOrderBookNode *)>>> *m_sortBatch = nullptr;
    void LogSort(const QString &what, const QString &by, bool up);
    // Holds the grid for other work: the release repaints the whole screen.
    void BeginUpdate();
    void EndUpdate();
    // Holds the grid while reports arrive: the release repaints only the
    // rows on screen whose picture changed.
    void HoldForReports();
    // Repaints the whole screen now, or at the release of a held grid.
    void RepaintAll();
    // A completed or outstanding book's status boxes and their labels look
    // disabled, as they are, whatever colours the scheme painted them in.
    void ShowBookBoxesDisabled();
    // Applies to rows the grid has just been told of what was decided for
    // them while they waited.
    void RowsAttached(TOrderBookNode *row);
    void SetNodeHidden(TOrderBookNode *node, bool hidden);
    void displaydata(TPublishedRecord *record, TOrderBookNode *row);
    void displayexch(TexchOrder *exchOrder, TOrderBookNode *orderRow);
    void PlaceOrder(TtolvOrder *order);
    void DisplayOrderChangeView(TtolvOrder *order);
    void HideRow(TOrderBookNode *row);
    void LoadOrders(const TOrderList &orders, bool inactiveOnly);
    // A full load reads a few fields and texts of every order, scattered
    // over the heap: asks the memory for those of the orders a little
    // further down the list while the current one is handled.
    static void ReadAhead(const TOrderList &orders, qsizetype at);
    // What a full load works out for an order a few orders before it
    // handles it, once the order's texts have come in: the hashes of its
    // number and of its group's two texts, whose table slots it then asks
    // the memory for.
    struct TLoadAhead {
        qsizetype At = -1;
        uint32_t RowHash = 0;
        uint32_t GroupHash = 0;
        // The group texts are the order's user and account (no field read).
        bool Grouped = false;
        // The group row, when it stood already a few orders before.
        TOrderBookNode *Group = nullptr;
    };
    void LookAhead(TtolvOrder *order, qsizetype at, TLoadAhead &ahead) const;
    // Then, once the group's slot has come in: its row, whose list of
    // rows the order's row joins.
    void GroupAhead(TtolvOrder *order, TLoadAhead &ahead) const;
    // The group row of a loaded order whose group hash was worked out ahead.
    TOrderBookNode *LoadedGroupRow(TtolvOrder *order, uint32_t hash);
    void updategroupby(TtolvOrder *order);
    TOrderBookNode *updategroupby(TtolvOrder *order, const QString &first, const QString &second);
    TOrderBookNode *updategroupby(TtolvOrder *order, const QString &first, const QString &second, uint32_t hash);
    TOrderBookNode *picknode(const QString &first, const QString &second) const;
    TOrderBookNode *ParentRowOf(TtolvOrder *order, bool create);
    QString CellText(const TOrderBookNode *node, const QString &key);
    bool IsChildShowByStatus(TtolvOrder *child) const;
    bool HasChildOrderShowBy(TtolvOrder *parent, bool byStatus) const;
    bool OrderNumberFilter() const;
    bool ShowChildByStatus(TtolvOrder *order) const;
    bool hasVisibleChildOrder(TtolvOrder *order) const;
    void SortOrderChildren(TOrderBookNode *row);

    TOrderRowIndex OrderNodeList;
    // The row of a record as this view's note on it says, when the note is
    // this view's since its last full load and names a row of that record
    // and kind; else nullptr.
    TOrderBookNode *NotedRow(const TPublishedRecord *record, int kind) const;
    void NoteRow(const TPublishedRecord *record, TOrderBookNode *row) const;
    // A record's row of a kind: through the note, else the table by key.
    TOrderBookNode *FindRecordRow(const TOrderRowIndex &rows, const TPublishedRecord *record, const QString &key,
                                  int kind) const;
    quint64 m_rowToken = TPublishedRecord::NewReaderToken();
    // Sub-order and trade rows by their bare numbers (the row text adds the
    // prefix): a report finds its row without a key text made for it.
    TOrderRowIndex ExchNodeList{kExchRowPrefix.size()};
    TOrderRowIndex TradeNodeList{kTradeRowPrefix.size()};
    QHash<QString, TOrderBookNode *> GroupNodeList1;
    QHash<QString, TOrderBookNode *> GroupNodeList2;
    // The second-level rows by their two values: the look-up of every order
    // of a load.
    TOrderGroupIndex<TOrderBookNode> m_groupRows;
    TOrderBookParkList<TtolvOrder> HiddenOrderList;
    TOrderBookParkList<TexchOrder> HiddenExchList;
    TOrderBookParkList<TtolvTrade> HiddenTradeList;
    TOrderBookParkList<TtolvOrder> PendingChildList;
    TOrderList VisibleOrderList;
    // The orders of the last full load, for a reload after a column change.
    TOrderList m_loadedOrders;
    // The order whose alert state the current report has given.
    TtolvOrder *m_alertHandled = nullptr;
    // The last full load showed only inactive orders.
    bool m_loadedInactive = false;
    TOrderBookNode *FocusNodeAfterRefresh = nullptr;
    QTimer *RefreshTimer = nullptr;
    int m_holdCount = 0;
    // The open hold repaints the whole screen at its release (any hold but
    // the reports' own, and a reports' hold asked to).
    bool m_repaintAll = true;
    // The grid's repaints were already off when the reports' hold began
    // (its window held): the release leaves them so.
    bool m_repaintsWereOff = false;
    TOrderBookScreenRows *m_screenRows = nullptr;
    int m_paintCount = 0;
    QString m_group1;
    QString m_group2;
    // Whether a group field is the order's user, its account or another
    // field read by name: decided once, as every order of a load asks.
    enum TGroupField { gfProperty, gfUser, gfAccount };
    TGroupField m_group1Kind = gfProperty;
    TGroupField m_group2Kind = gfProperty;
    static const QString &GroupValue(TtolvOrder *order, TGroupField kind, const QString &field, QString &read);
    QFont m_dataFont;
    QFont m_titleFont;
    platform::TColor m_titleFontColor = platform::clWindowText;
    // Columns at their catalogue width that show wider for their title or
    // (the first one shown) the rows' indentation, by key: the width shown and the width a layout keeps, so that the saved
    // description stays the catalogue's whatever font the titles take.
    struct TTitleWidth {
        int Shown = 0;
        int Stored = 0;
    };
    QHash<QString, TTitleWidth> m_titleWidths;
    // The width a column is shown at for a width to keep: the catalogue's
    // widens to the column's whole title and, in the first column shown,
    // to the rows' indentation besides.
    int ShownColumnWidth(int column, int stored);
    bool m_initialised = false;
    QPersistentModelIndex m_savedTopRow;
    void ConnectSelection();
    void HoldGrid();
    void ReleaseGrid();
    void SetRowExpanded(TOrderBookNode *row, bool open, bool allLevels);
    void CollapseAll();
    void SelectRow(TOrderBookNode *row);
    void DeselectAll();
    bool m_restoring = false;
    // Cells, colours, fonts and hints.
    void InitCells();
    void RemoveCellChannels();
    class TAccountModel *m_accountModel = nullptr;
    class TRv7QTXAccountModel *m_groupModel = nullptr;
    class orderITS *m_its = nullptr;
    class TTOLVOrderBaseList *m_orderList = nullptr;
    void processWorkChildOrder(TtolvOrder *order, bool &repaintParent);
    // A report's cells are flagged: a parent repaint is due.
    bool ParentRepaintDue(TPublishedRecord *record, TOrderBookNode *row);
    template <class F> void ForOrderRows(F &&each);
    std::unique_ptr<TOrderBookCells> m_cells;
    QSet<QString> InacChildList;
    QSet<QString> UnmanageChildList;
    QString m_scheme;
    QTimer *m_hintShow = nullptr;
    QTimer *m_hintHide = nullptr;
    QLabel *m_hintWindow = nullptr;
    QPoint m_hintCell{-1, -1};
    QPoint m_hintPos;
    bool m_hintPending = false;

    // ===== filter bar, multi filter, quick search and trade statistics =====
    // (TOrderBookFlyTreeViewFilter.cpp)
public:
    // Reads the bar: the field condition into CurFilter*, the states of the
    // checked boxes as the result.
    TFilterTypes getfiltertypes();
    void GoFilterBtnClick();
    void EnableFilter(bool enabled) override;
    // A status box changed (also when its label was clicked).
    void StatusBoxClick();
    void filtercomp() override;
    void filterqueu() override;
    void filterall() override;
    void filterreje() override;
    void setfilterdisplay();
    void setCustomFilter(const QString &text) override;
    void FilterByAcct(const QString &account) override;
    // Lines "RSymbol=" / "RAccount="; mode 0 every value given, 1 the
    // account, 2 the symbol, 3 both.
    void handleAutoFilterOrder(const QStringList &list, int mode) override;
    void ShowAutoFilterOrder(const QString &text, const QString &state);
    void handleShowAcctOrder(const QString &account);
    void handleShowSymbolOrder(const QString &symbol);
    void saveOriginalFiterValue();
    void clearOriginalFiterValue();
    void handleRecoverOrgFilter() override;
    void InvisibleFilter();
    void resetFilterField();
    void ClearMultiFilters() override;
    void SetDateFilter(bool flag) override;
    void SetApprFilter(bool flag);
    void SetOpenEndShowComp(bool flag);
    void applyFilterAll();
    void FilterFieldNameChange();
    void FilterFieldValueKeyDown(int key);
    void FilterFieldValueExit();
    void setFilterNameUppCase(bool upper);
    void focusfilter() override;
    void FsetFilterFocus() override;
    void focusorderbook() override;
    using TOrderBookBaseView::HandleShowHideBtn;
    void HandleShowHideBtn(bool flag);
    void SearchBtnClick();
    void quicksearch() override;
    void searchbook();
    // The view's own search: every shown row holding the upper-cased text
    // in a cell is selected, the topmost scrolled into view.
    bool SearchRows(const QString &text);
    void btnSTATClick();
    void DisplayTotalBuyNSell();
    void initializeOrderBook() override;
    TTFilledShare *FilledShare() const;
    // Where the orders of a full re-application come from; by default the
    // installed order list.
    std::function<TOrderList()> OrderSource;

    QStringList FilterKeyList;
    QStringList FilterStateList;
    QString CurFilterField;
    QString CurFilterValue;
    QString CurFilterState;
    TFilterTypes CurFilterTypes;
    bool FilterBoxesReady = false;
    bool FocusValueAfterGo = true;
    QString LastAccountFilter;
    QString AutoFilterSymbol;
    QString SharedFilterUser;
    bool ApplyingFilter = false;
    bool DateFilterOn = false;
    bool ApprFilterOn = false;
    bool OpenEndShowComp = false;
    // Times applyFilterAll re-applied the filter.
    int FilterApplications = 0;
    // "CLIENT APP" "capslock_amsprice": a SYMBOL value is typed in upper case.
    bool FilterValueUpperCase = false;
    // The user's own filter as the bar keeps it (none before it is needed).
    TOrgFilterObj *SavedUserFilterObj() const { return m_savedUserFilter.get(); }

private:
    void InitFilterBar();
    // The "More" button's steps (the seam of the view's actions).
    static void InstallFilterBarSteps();
    void AddFilterField(const QString &name, const QString &key);
    QList<QCheckBox *> StatusBoxes() const;
    void SetBoxes(const std::initializer_list<bool> &states);
    // The states a book of completed (type 1) or of working (type 2) orders
    // shows; none for any other book.
    TFilterTypes BookStates() const;
    // A book of type 1 or 2 keeps its states whatever a stored filter, a
    // filter text or another preset asks: boxes and filter are set to them
    // (the account kinds and the field condition stay). Nothing is
    // re-applied here.
    void HoldBookStates();
    void PutFilterValue(const QString &key, const QString &value);
    QString FilterValueOf(const QString &key) const;
    QStringList ComparisonItems(bool exeTime) const;
    void PublishFilterUser();
    // The view goes: the user it published in list 4008 is given back.
    void ReleaseFilterUser();
    void PaintEntry(QWidget *editor, bool active);
    TAccountEdit *m_filterAcctEdit = nullptr;
    TAccountEdit *m_filterUserEdit = nullptr;
    std::unique_ptr<TOrgFilterObj> m_savedUserFilter;
    // The "STAT" window (a TTFilledShare), owned as a child window.
    QPointer<QWidget> m_filledShare;
    QObject *m_barEvents = nullptr;
};
