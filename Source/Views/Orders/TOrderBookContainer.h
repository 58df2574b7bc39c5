#pragma once
// The frame that fills an order book window: every user-defined view of
// the window on its own page of a stacked widget, exactly one shown, picked
// by name from the view list; new, rename, delete, print, expand and the
// multiple sort; the view commands that shortcut keys reach; the whole view
// set as text and back; and the order, trade and approval histories in the
// top bar.
//
// Views restored from text are kept as descriptions and built the first
// time they are chosen, so a window with many stored views opens with one
// built. Every name in the view list is either a built view or a stored
// description, never both.
//
// Hooks are registrations with an owner (tolvEvent); the order book control
// sets the ones it serves. Main thread only.
#include "Source/Views/Orders/TOrderBookViewSettings.h"
#include "tolvlib/tolvEvent.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QStackedWidget;
class TApprovalOrderHistory;
class TCustomColumnFormInfo;
class TOrderBookBaseView;
class TOrderBookFlyTreeView;
class TOrderBookInfo;
class TOrderHistory;
class TPublishedRecord;
class TTradeHistory;
class TColorCombobox;
class TtolvOrder;
class QToolButton;
class QFrame;

namespace Ui {
class TOrderBookContainer;
}

class TOrderBookContainer : public QWidget
{
    Q_OBJECT
public:
    explicit TOrderBookContainer(QWidget *owner = nullptr);
    ~TOrderBookContainer() override;

    // The view list and the histories take the colour scheme's colours.
    virtual void InitializeColor();

    // --- the action panel's operations (nothing here; the container with
    // the panel does them)
    virtual void SetReloadButton(bool flag);
    virtual void SetBookUnBook(bool flag);
    virtual void SetBookUnBookCaption(QObject *sender, const QString &caption);
    // The shown view's selection changed: (allowed actions, order number).
    virtual void SetOrderActionBtn(const QSet<int> &actions, const QString &orderNo);
    // Whether the views it builds hide their own action buttons (the
    // container with a panel offers them there instead).
    virtual bool ButtonHiding() const { return false; }

    // --- settings every view gets (filled by the window before the first
    // view, pushed into every built view when a preference event changes
    // them)
    TOrderBookViewSettings ViewSettings;
    void SetOrderBookType(int type);
    void SetOrderBookClass(int bookClass);
    int OrderBookType() const { return m_bookType; }
    int OrderBookClass() const { return m_bookClass; }
    void SetShowOthersOrder(bool flag);
    bool ShowOthersOrder() const { return ViewSettings.ShowOthersOrder; }
    // A filter text for every built view.
    void SetupFilter(const QString &text);
    // The shown view's automatic filter: lines "RAccount="/"RSymbol=".
    void setFilterFields(const QStringList &values, int kind);
    // Kind 1 an account, kind 2 a symbol, selected elsewhere in the client.
    void ProcessAutoFilter(QObject *sender, const QString &value, int kind);
    // "CID_OBAUTOFILTERPREF".
    void ProcessAutoFilterPrefUpdate();
    void recoverOrgFilter();
    // The automatic filter's lines; none before the first value.
    const std::optional<QStringList> &AutoFilterValues() const { return m_autoFilter; }
    void ClearMultiFilters();
    void setIsSortByClick(bool flag);
    // "CID_OBCOMMPREF", "CID_OBCHILDORDPREF", "CID_DATAPRECISION".
    void commonSettingUpdate();
    void childOrdSettingUpdate();
    void dataPrecisionUpdate();

    // --- views
    virtual TOrderBookFlyTreeView *newtreeview();
    virtual TOrderBookFlyTreeView *newgridview();
    virtual TOrderBookFlyTreeView *CreateViewFromInfo(TOrderBookInfo *info);
    // The built view at a position of the view table; nullptr past the end.
    TOrderBookFlyTreeView *getView(int index) const;
    int getViewCount() const { return int(m_views.size()); }
    TOrderBookFlyTreeView *CurrentView() const { return m_current; }
    // The view of a name, built or not (nullptr when stored only).
    TOrderBookFlyTreeView *ViewByName(const QString &name) const;
    bool IsStored(const QString &name) const;
    void createdefaultvw();
    void setview(TOrderBookFlyTreeView *view, const QString &name);
    // The names of the view list, in order.
    QStringList ViewNames() const;
    int CurrentPosition() const { return m_position; }
    // Position in the view list -> page of the stacked widget.
    int PageOf(int position) const;

    // --- the view set as text
    QString GetFormData() const;
    // False with the reason when the text is not component text; what was
    // read before stays. With nothing read the window gets its default views.
    bool SetFormData(const QString &text, QString *error = nullptr);
    void savetoStream(QIODevice &stream) const;
    bool loadfromStream(QIODevice &stream, QString *error = nullptr);
    bool savetoFile(const QString &path) const;
    bool loadfromFile(const QString &path, QString *error = nullptr);

    // --- user commands
    void NewViewBtnClick();
    // Shows the view selected in the view list.
    void ViewListChange();
    void ChangeViewName();
    void DeleteView();
    void PrintScreens();
    void MulSortBtnClick();
    void ResizeViewBtnClick();
    void FrameResize();

    // --- shortcut commands, forwarded to the shown view
    void CancelNReplaceOrder(QObject *sender = nullptr);
    void CancelNReverseOrder(QObject *sender = nullptr);
    void FilterComp(QObject *sender = nullptr);
    void FilterQueu(QObject *sender = nullptr);
    void FilterReje(QObject *sender = nullptr);
    // Also flips the expand state.
    void FilterAll(QObject *sender = nullptr);
    void FocusOrderBook(QObject *sender = nullptr);
    void QuickSearch(QObject *sender = nullptr);
    void setFilterFocus(QObject *sender = nullptr);
    void FocusViewList();
    void CancelLastNewOrder(QObject *sender = nullptr);

    // --- hooks of the views
    void HandleUpdateLastNewOrder(TtolvOrder *order);
    // The last new order by number; the order itself may have left the store.
    QString LastNewOrderNo() const { return m_lastNewOrderNo; }
    void HandleRefreshHistory(TPublishedRecord *record);
    // After the column chooser: the view set goes through its text once
    // more, in memory, so that every view takes the new columns.
    void HandleCustomOrderBookCol(TCustomColumnFormInfo *sender);
    // The round trip itself; runs after the chooser has closed, as it frees
    // the view that asked.
    void RereadColumns();
    void SelectOrder(const QString &orderNo);
    void SelectTrade(const QString &tradeNo);
    void SelectApprovalOrder(const QString &orderNo);
    bool processAutoFocusNewOrder(TtolvOrder *order);
    void SetApprovalHist(bool flag);
    void OrderBookGridClick1(TOrderBookBaseView *view);

    TOrderHistory *OrderHistory() const { return m_orderHistory; }
    TTradeHistory *TradeHistory() const { return m_tradeHistory; }
    TApprovalOrderHistory *ApprovalHistory() const { return m_approvalHistory; }
    QStackedWidget *PageControl1() const;
    TColorCombobox *ViewList() const;
    QFrame *Panel1() const;
    QFrame *Panel2() const;
    QToolButton *Button(const char *name) const;

    // The edition's custom view ("CustomView" "QTX").
    bool QtxEdition() const { return m_qtx; }
    bool Expanded() const { return m_expanded; }
    bool GridViewMade() const { return m_gridViewMade; }
    bool ButtonPanelShown = true;
    bool ApprovalHistShown = false;
    bool SortByClick = true;

    // --- hooks the control and the window set
    tolvEvent<TOrderBookBaseView *> OnNewView;
    tolvEvent<TOrderBookBaseView *> OnViewChanged;
    tolvEvent<TOrderBookBaseView *> OnRedisplay;
    tolvEvent<> OnSetBookType;
    tolvEvent<TOrderBookContainer *> OnExpandRequest;
    tolvEvent<TOrderBookBaseView *> OnGridClick;
    tolvEvent<> OnReload;
    tolvEvent<QObject *, TtolvOrder *> OnOrderSelected;
    tolvEvent<QObject *, const QString &, int> OnActionTaken;
    // The all-orders actions: (sender, order numbers, action code).
    tolvEvent<QObject *, const QStringList &, int> OnActionOnList;
    // Passed on to every view.
    tolvEvent<QObject *, const QString &> OnPositionView;
    tolvEvent<QObject *, const QString &> OnNonFinalOrders;
    // An order the views alert on: (order, kind, flag).
    tolvEvent<TtolvOrder *, const QString &, bool> OnAlertOrder;
    // The allowed actions of the shown view's selected order, for the
    // action panel: (actions, order number).
    tolvEvent<const QSet<int> &, const QString &> OnSelectionChanged;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOrderBookFlyTreeView *MakeView(bool tree, const QString &caption, const QStringList &groups);
    QString UniqueName(bool tree, int start) const;
    // The settings and hooks every view of the window gets.
    void Configure(TOrderBookFlyTreeView *view);
    void ClearViews();
    TOrderBookFlyTreeView *FindBuilt(const QString &name) const;
    int StoredIndex(const QString &name) const;
    void ReadInfos(std::vector<std::unique_ptr<TOrderBookInfo>> infos);
    void RenameTo(const QString &name);
    // The settings into one view, at its creation or after an event.
    void ApplySettings(TOrderBookFlyTreeView *view);
    void ForEachView(const std::function<void(TOrderBookFlyTreeView *)> &each) const;
    void RemoveAutoFilterLine(const QString &key);
    void SetAutoFilterLine(const QString &key, const QString &value);

    Ui::TOrderBookContainer *ui;
    // The view table in insertion order: name -> view (the page owns it).
    std::vector<std::pair<QString, TOrderBookFlyTreeView *>> m_views;
    std::vector<std::unique_ptr<TOrderBookInfo>> m_stored;
    // Position in the view list -> page index.
    QMap<int, int> m_pageMap;
    int m_position = -1;
    TOrderBookFlyTreeView *m_current = nullptr;
    QString m_lastNewOrderNo;
    bool m_lastNewOrderSI = false;
    bool m_gridViewMade = false;
    bool m_buildingDefaults = false;
    bool m_buildingFromInfo = false;
    bool m_rereadingColumns = false;
    bool m_expanded = false;
    bool m_qtx = false;
    bool m_renaming = false;
    int m_bookType = 0;
    int m_bookClass = 0;
    std::optional<QStringList> m_autoFilter;
    TOrderHistory *m_orderHistory = nullptr;
    TTradeHistory *m_tradeHistory = nullptr;
    TApprovalOrderHistory *m_approvalHistory = nullptr;
};
