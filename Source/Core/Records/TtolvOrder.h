#pragma once
// The client order: the order the user or a server placed for an account.
// It is an exchange-order record with the order-level tags on top, the texts
// the order book shows (composed remark, order source, display status,
// option values) and the quantities derived from its work orders.
//
// Received lines go through the exchange-order table first and then the
// order's own; a tag in both (42, 191) sets both fields. A value that does
// not convert keeps its field and is logged once.
#include "Source/Core/Records/TexchOrder.h"
#include "tolvlib/TElHashList.h"

#include <QSet>
#include <QStringList>

#include <cstddef>
#include <memory>

class TtolvOrder : public TexchOrder
{
public:
    // Defined out of line: a constructor defaulted here would have
    // make_unique clear the whole record before constructing it, though
    // every field has its own initial value.
    TtolvOrder();
    ~TtolvOrder() override;

    // Blocks of the record's size come from its pool (BlockPool.h).
    static void *operator new(std::size_t bytes);
    static void operator delete(void *block, std::size_t bytes) noexcept;

    static std::unique_ptr<TtolvOrder> CreateFromCommand(const QByteArray &line);
    static std::unique_ptr<TtolvOrder> CreateFromCommand(const QString &line);

    // The exchange-order image, then the order's own tags.
    QString DDSImageMessage() const override;
    // The exchange-order reset, then every order text emptied (Text402,
    // Text405 and Text406 become "0"), FillPrice, ProgressFlags, QueueQty and
    // ChangeMark zero, GoodTillInfo empty. ExeTime, TradeNo, Text454, the
    // group marks, the company-trade tally and the lists stay.
    void reset() override;
    // The exchange-order assign, then every order field but ChangeMark,
    // ExeTime and the lists: the group marks, the company-trade tally and the
    // bank account id too, so a copy shows what the order showed.
    void assign(const TtolvOrder &other);
    void assignNoMarket(const TtolvOrder &other) { assign(other); }
    // The same fields moved from other, which is left with empty texts: for
    // an update that is dropped once merged.
    void take(TtolvOrder &other);
    // As the exchange order's, over the order's fields too.
    void swapFields(TtolvOrder &other);
    void clearFields();
    // Also no change mark, no execution time and no lists of sub-orders,
    // child work orders or group members.
    bool isBare() const override;

    // The exchange order's properties, with the client-order meaning where
    // the order re-declares a name.
    static const TPropertyTable<TtolvOrder> &Properties();
    TRecordClass recordClass() const override { return TRecordClass::ClientOrder; }
    bool readProperty(const QString &name, QVariant &value) override { return Properties().read(*this, name, value); }
    // The exchange order's tags and the order's own (42 is read in code).
    static const TDDSFieldTable<TtolvOrder> &Fields();

    // 8 (queued) for a pending order with a queued quantity.
    int statusNumber() const override;
    QString statusMessage() const override;
    // As for exchange orders; a text beginning "Queu" is pending (1).
    int RawStatus(const QString &text) const override;
    using TexchOrder::RawStatus;
    // A cash order (OrderFlags 0x8000) shows "DEPOSIT" or "WITHDRAW".
    QString GetBuySellText() const override;
    // The remark the order book shows, composed from the flags.
    QString GetRemark() const override;
    TQuantity CalculateQueuQty() const override { return QueueQty; }

    // Status for display: complete when an open-end order is filled (with
    // adjust), confirmed, done for day; the message also shows allocation.
    int GetDisplayStatusNumber(bool adjust) const;
    QString GetDisplayStatusMessage(bool adjust) const;

    TQuantity GetRemainingQty() const;
    TQuantity getAvailableQty() const;
    TQuantity GetWorkOrderOutQty() const;
    // The change-down quantity of a work order, when it has one.
    bool GetChangeDownQty(int &quantity) const;
    double getAveragePrice() const { return FillPrice; }
    // The average comes from the server; nothing to compute here.
    void calAveragePrice() {}

    // Adds an exchange order under its number unless that is there already.
    TexchOrder *addExchOrder(TexchOrder *exchOrder);
    // Takes the exchange order off the list (a sub-order the server moved to
    // another order); false when the list does not hold it.
    bool RemoveExchOrder(const TexchOrder *exchOrder);
    // The sub-order already stored under the order's number, else the order
    // (now stored).
    TtolvOrder *AddGroupSubOrder(TtolvOrder *order);
    // Only child work orders: moves (or adds) it to the end under its number.
    void AddChildWorkOrder(TtolvOrder *order);
    // Takes another order off this order's child work orders and group
    // members, before the store frees it.
    void ForgetOrder(const TtolvOrder *order);
    // As ForgetOrder for every order of the set, in one walk of this order's
    // lists.
    void ForgetOrders(const QSet<const TtolvOrder *> &orders);
    // nullptr before the first child.
    const TRecordList<TtolvOrder> *GetChildWorkOrderList() const { return ChildWorkOrders.get(); }
    const TRecordList<TexchOrder> *exchOrderList() const { return ExchOrders.get(); }
    const TElHashList<TtolvOrder> *groupSubOrderList() const { return GroupSubOrders.get(); }

    // Texts from the option list.
    QString getInvestorID() const { return OptionValue(QStringLiteral("InvestorID")); }
    QString GetDealer() const { return DealerOption(); }
    QString GetDestBroker() const { return OptionValue(QStringLiteral("BRK")); }
    QString GetOriginalOrderNum() const { return OptionValue(QStringLiteral("ORDID")); }
    // The three "#"-separated parts of the "BBAction" option.
    QString GetBBAction() const;
    QString GetCDMRemark() const;
    QString GetUUID() const;
    // "CutLoss:<second>@<third>;" from the "CutLoss" option, or empty.
    QString GetCutLossRemark() const;
    QString GetBBOCloseRemark() const;
    QString GetAlgoCmdRemark() const;
    QString GetGTCRemark() const;
    QString GetOrderSource() const;

    // The investor id typed by the user (an option entry; refused with the
    // reason in error when it holds "|" or a line break).
    [[nodiscard]] bool SetInvestorID(const QString &text, QString *error = nullptr)
    {
        return SetOption(QStringLiteral("InvestorID"), text, error);
    }

    // What every load and filter of an order book reads of an order besides
    // its number, account, user, status and reference stands first, so
    // that a pass over thousands of orders reads few lines of each.
    qint32 ProgressFlags = 0; // 442: 0x1 confirmed, 0x2 allocated, 0x8 done for day, 4 alert
    // Kept by the order store, never on the wire. A member of a linked group
    // carries the grouped mark and the group's number (its group id); the
    // order the store made for the group carries the group mark, and the OAO
    // mark when the group is one-after-other (else one-cancels-other).
    bool Grouped = false;
    bool GroupMark = false;
    bool OAOMark = false;
    TQuantity QueueQty = 0; // 122
    QString BasketID;     // 455

private:
    std::unique_ptr<TRecordList<TtolvOrder>> ChildWorkOrders;
    std::unique_ptr<TRecordList<TexchOrder>> ExchOrders;
    std::unique_ptr<TElHashList<TtolvOrder>> GroupSubOrders;

public:
    QString GroupNum;     // the linked group's number (its group id)
    QString OrderSource;  // 400
    QString WaveID;       // 456
    QString Text457;
    double FillPrice = 0; // 42, also AvgPrice
    QString ApprovalID;   // 460
    QString RejectID;     // 462
    // The order store's change mark: set when the store takes the order, a
    // change of its quantity, price, status or text, a sub-order that
    // already carries trades, or a trade of one of its sub-orders.
    bool ChangeMark = false;
    QString LastUser;     // 463
    QString ExeTime;      // filled by the order store
    QString Text485;
    QString SysRefValue;  // 486
    QStringList GoodTillInfo; // 1304: original price, original quantity
    QString GoodTillDate; // 495
    QString Text488;
    QString Currency;     // 23
    QString Text187;
    QString Text402;
    QString Text405;
    QString Text406;
    QString AlgoCommand;  // 440
    QString TradeNo;      // 8
    QString Text454;

    // The store's tally of the company trades of the order's sub-orders: the
    // filled quantity, its average price and the status code (3 when the
    // tally reaches the order's quantity, 2 below it, 0 before any).
    TQuantity CMPTradeQty = 0;
    double CMPTradeAvgPrice = 0;
    qint32 CMPTradeStatus = 0;
    // The bank account the order's cash moves through, set by whoever made
    // the order; the order book shows that bank's name.
    QString BankAcctId;

protected:
    TFieldRead ReadField(int tag, QByteArrayView value) override;
    void ReadPairs(const QByteArray &line) override;

private:
    // The quantity out in child work orders: each live child's quantity,
    // each finished child's fill.
    TQuantity ChildOutQty() const;
    QString BBActionPart(int index) const;
};

bool IsFMSOrder(const TexchOrder *order);
bool IsSIOrder(const TexchOrder *order);
