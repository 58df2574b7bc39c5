#pragma once
// The cell rules of an order book view: what each cell of an order,
// exchange-order or trade row reads, the colour tag an order row starts
// with, the edition's order texts, the exchange remarks gathered into an
// order's remark, the tests on work orders and price warnings, and the
// fill summary of the hint.
//
// The grid model asks for a cell when it is drawn (data()), so a cell is
// always formatted from the record, the price item and the account as they
// are now; nothing here keeps a cell's text. A price item that has not
// brought its data yet is watched once per symbol, with the view as owner,
// and the view repaints only that symbol's rows when it calls back.
//
// The records, price items and accounts are borrowed; main thread only.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QObject;
class TFormatter;
class TOrderBookBaseView;
class TPublishedRecord;
class TexchOrder;
class TsubItem;
class TsubMgr;
class TtolvOrder;

class TOrderBookCells
{
public:
    // The sixteen row states an order row's colour text is chosen by.
    enum TRowState {
        rsInac,
        rsInacOver50,
        rsPend,
        rsPart,
        rsQueu,
        rsCanc,
        rsComp,
        rsReje,
        rsNull,
        rsConf,
        rsDone,
        rsBuy,
        rsSell,
        rsPartCanc,
        rsUnmanage,
        rsPartNotQueued,
        rsCount
    };

    // The view is the owner of every price-item watch and answers the
    // account-name, pending-status and debit/credit texts.
    explicit TOrderBookCells(TOrderBookBaseView *view);
    ~TOrderBookCells();
    TOrderBookCells(const TOrderBookCells &) = delete;
    TOrderBookCells &operator=(const TOrderBookCells &) = delete;

    // --- settings the cells read; ReadSettings takes them from the
    // configuration, the container may set them afterwards.
    void ReadSettings();
    int BuyPadSpace = 0;
    int SellPadSpace = 0;
    bool BetterPriceLabel = false;
    // Off: a zero average price from the server shows empty.
    bool CalAvgPriceByUI = true;
    // Completed open-end orders show as completed.
    bool OpenEndShowComp = false;
    // Exchange-order and trade rows show side and symbol.
    bool ChildSideSymbol = true;
    // Work-child rows show symbol, account, account name and side.
    bool WorkChildAccount = false;
    // The key "RRef_ID" is cut by; empty shows the reference whole.
    QString RefKey;
    int PricePrecision = 3;
    int AmountPrecision = 2;
    bool HideZeroDecimals = false;
    // 1 English, 2 traditional Chinese, 3 simplified Chinese.
    int Language = 1;
    // The edition's custom view: order rows use GetCellStr.
    bool QTX = false;
    bool IMode = false;

    // --- exchange remarks ("UpdateExchRemark")
    void SetFUpdateExchRemark(const QString &setting);
    bool NeedUpdateExchRemark(const QString &remark, QString &out) const;
    QString GetOrderExchRemark(TtolvOrder *order) const;
    QString UpdateExchRemarkByExch(TtolvOrder *order) const;
    int ExchRemarkMode = -1;
    QStringList ExchRemarkPrefixList;

    // --- cells
    // The whole cell: colour tag + text (edition rows: DisplayQTXOrder).
    QString Cell(TPublishedRecord *record, const QString &field);
    // The row writer of the edition's custom view, one cell at a time as
    // the grid asks: colour tag + GetCellStr.
    QString DisplayQTXOrder(TtolvOrder *order, const QString &field);
    // Tables A and B with the decoding of the free texts, without the tag.
    QString Text(TPublishedRecord *record, const QString &field);
    // The edition's text of one order cell; empty for other field ids.
    QString GetCellStr(TtolvOrder *order, const QString &field);
    // The symbol's name in the user's language from its price item; empty
    // (and the item watched) while it has no data.
    QString SymbolName(const QString &symbol);

    // --- colours
    QString GetColorString(TtolvOrder *order) const;
    // Every row state takes the one colour text (the scheme's "DataColor").
    void SetRowColors(const QString &text);
    std::array<QString, rsCount> RowColors;

    // --- tests on one order
    static bool isWorkChildOrder(const TtolvOrder *order);
    static bool isWorkParentOrder(const TtolvOrder *order);
    static bool isAlertOrder(const TtolvOrder *order);
    static bool isUnmanageOrder(const TtolvOrder *order);
    // level (when asked for): 1, or 2 when such a child is over 50%.
    static bool isInacWorkParentOrder(const TtolvOrder *order, int *level = nullptr);
    static bool isBSWarningOver50(const TtolvOrder *order);
    static bool checkWarningData(const TtolvOrder *order);
    static bool checkBetterPrice(const TtolvOrder *order);
    // Fill summary: the account, then per symbol its completed fills by
    // price ("%s @ %s" per price key "%.5f", in key order).
    static QString GetAllTradeSta(TtolvOrder *order, const TFormatter &formatter, int pricePrecision);

    // --- price items
    // The symbol's item from the manager made last; watched (symbol
    // received) while it has no data. nullptr without a manager.
    TsubItem *AskPriceItem(const QString &symbol);
    // The board lot's item, watched for UpdateOrderStaticData.
    TsubItem *AskBoardLotItem(const QString &symbol);
    // The watch ends: the symbol leaves its waiting list.
    void SymbolReceived(TsubItem *item);
    void BoardLotReceived(TsubItem *item);
    QStringList PendingSymbolList;
    QStringList BoardLotSymbolList;
    static bool HoldsData(const TsubItem *item);
    // The view's call-backs of the watches.
    std::function<void(TsubItem *)> OnSymbolReceived;
    std::function<void(TsubItem *)> OnBoardLot;

    // --- the view's row look-ups
    // The order of the row of an order number (nullptr: no such row).
    std::function<TtolvOrder *(const QString &)> RowOrder;

    // The edition's accounts and users whose names are awaited.
    QStringList PendingAcctList;
    QStringList PendingUserList;

    // Account name cells last drawn, by order number, so that an encoding
    // change repaints only the rows whose name changed.
    QHash<QString, QString> DrawnAccountNames;

private:
    QString TableA(TPublishedRecord *record, const QString &field, TtolvOrder *order);
    void TableB(TPublishedRecord *record, const QString &field, TtolvOrder *order, QString &text);
    QString FillPriceText(TtolvOrder *order, const QString &field);
    QString SideText(int side, const QString &text) const;
    QString AccountNameQTX(TtolvOrder *order);
    TsubMgr *Manager();
    void Forget();

    TOrderBookBaseView *m_view;
    QPointer<TsubMgr> m_manager;
};
