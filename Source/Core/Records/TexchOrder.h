#pragma once
// One exchange order: a sub-order that a client order placed at the
// exchange. It is read from and written to a tag/value line (DDSLine.h) and
// is the base of the client order TtolvOrder, which adds its own tags.
//
// Received lines are read by the shared tag/value walk (TDDSRecord.h) into
// the field table below; a pair that does not convert is logged as
// "Invalid value[...] in attribute [...]".
//
// User-typed texts go in through the setters below, never straight into the
// fields: a remark and a user reference are escaped with the system's own
// encoding ("|" as "&#124;", "," as "&#44;", which the order book decodes
// for display), the runner and the option entries are refused when they
// hold "|" or a line break (option entries also any control character).
// Writing a line refuses any text that would split it (ECommandText), so
// nothing set around the setters can inject tags.
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TDDSRecord.h"
#include "Source/Core/Records/TPublishedRecord.h"
#include "Source/Core/Records/TRecordList.h"
#include "Source/Core/Records/TSymbolNameWait.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

class TsubItem;
class TtolvTrade;

class TexchOrder : public TChangeNotifier, public TPublishedRecord, public TDDSRecord
{
public:
    TexchOrder();
    ~TexchOrder() override;
    TexchOrder(const TexchOrder &) = delete;
    TexchOrder &operator=(const TexchOrder &) = delete;

    // Blocks of the record's size come from its pool (BlockPool.h).
    static void *operator new(std::size_t bytes);
    static void operator delete(void *block, std::size_t bytes) noexcept;

    // A new record with every pair of the line applied in line order. The
    // line is single-byte text in the system code page, starting with a
    // command or topic word.
    static std::unique_ptr<TexchOrder> CreateFromCommand(const QByteArray &line);
    static std::unique_ptr<TexchOrder> CreateFromCommand(const QString &line);

    // The record as a tag/value line, without a leading word; it always
    // ends with "502|TRADE|". Throws ECommandText when a text field holds
    // "|" or a line feed.
    virtual QString DDSImageMessage() const;

    // Back to a new record (Side -1); the trade list is dropped (not the
    // trades), the company trades, Value43, Value44 and the names stay.
    virtual void reset();
    // Every tagged value, OrderDate, SymbolAttr23 and the options of other;
    // not Value35, the names or the trade lists.
    void assign(const TexchOrder &other);
    // The same fields moved from other, which is left with empty texts: for
    // an update that is dropped once merged.
    void take(TexchOrder &other);
    // The same fields exchanged with other's: a merge puts the received
    // state into the stored record and the state before into the received
    // one, without copying a text.
    void swapFields(TexchOrder &other);
    // The same fields back to what a new record holds, the texts given back
    // (DDSReleaseTexts): a record the store refills instead of freeing.
    void clearFields();
    // True when nothing but those fields sets the record apart from a new
    // one: no names, Value35 0, no trade lists, no listeners, enabled, no
    // name asked for.
    virtual bool isBare() const;

    virtual int statusNumber() const;
    // The status text shown in the current language.
    virtual QString statusMessage() const;
    virtual QString RawStatus(int code) const;
    // The code of a status text, by its first four characters.
    virtual int RawStatus(const QString &text) const;
    virtual QString GetBuySellText() const;
    virtual QString GetRemark() const;
    virtual TSymbol GetSymbol() const { return Symbol; }

    // Filled quantity from the attached completed trades on the order's
    // side; on a combination symbol ("A/B") the trades of one leg, divided
    // by that leg's ratio from the symbol's static price data.
    virtual TQuantity CalculateFillQty() const;
    // Quantity still queued: Quantity - filled while pending or partly
    // filled, else 0.
    virtual TQuantity CalculateQueuQty() const;

    // The published properties, read by name (TPublishedRecord.h).
    static const TPropertyTable<TexchOrder> &Properties();
    TRecordClass recordClass() const override { return TRecordClass::ExchangeOrder; }
    bool readProperty(const QString &name, QVariant &value) override { return Properties().read(*this, name, value); }
    // The tags a received line sets, and the field each goes to.
    static const TDDSFieldTable<TexchOrder> &Fields();

    // Fires the plain callbacks with the record as data.
    virtual void NotifierUpdate();

    TQuantity getBuyQty() const { return Side == 0 ? Quantity : 0; }
    TQuantity getSellQty() const { return Side == 1 ? Quantity : 0; }
    TQuantity getBuyQueuQty() const { return Side == 0 ? CalculateQueuQty() : 0; }
    TQuantity getSellQueuQty() const { return Side == 1 ? CalculateQueuQty() : 0; }
    // Auction, stop, principal, FOK/FAK, user reference and odd-lot texts.
    QString GetOrderOptionInfo() const;

    // The symbol's English and Chinese names. When not known yet they are
    // asked of the current price manager; the record fires its plain
    // callbacks once they arrive.
    QString getengname();
    QString getchiname();

    // Attaches a trade under its number unless one is there already.
    TtolvTrade *addTrade(TtolvTrade *trade);
    // Attaches a company trade; no duplicate check.
    TtolvTrade *addCMPTrade(TtolvTrade *trade);
    // nullptr until the first trade is attached.
    const TRecordList<TtolvTrade> *tradeList() const { return Trades.get(); }
    const TRecordList<TtolvTrade> *cmpTradeList() const { return CMPTrades.get(); }

    // User-typed texts (see the top of this file). False, with the reason in
    // error, when the text was refused; the field is then unchanged.
    [[nodiscard]] bool SetRemark(const QString &text, QString *error = nullptr);
    [[nodiscard]] bool SetUserRef(const QString &text, QString *error = nullptr);
    [[nodiscard]] bool SetRunner(const QString &text, QString *error = nullptr);
    // Sets (or, with an empty value, removes) the option entry name=value.
    [[nodiscard]] bool SetOption(const QString &name, const QString &value, QString *error = nullptr);
    // The value of an option entry, names compared without regard to case;
    // empty when there is none.
    QString OptionValue(const QString &name) const;
    // OptionValue("PASS"), the user the order was passed to, which the store
    // asks of an order for each of its sub-orders and trades: the entry is
    // looked for once per list of options, not each time, so that the
    // entries' texts (each a buffer of its own, long out of the caches when
    // a sub-order comes) are not read again.
    QString PassOption() const;
    // OptionValue("DLR"), the dealer, which an order book asks of every
    // report of an order: found the same way.
    QString DealerOption() const;

    // Fields, in the order of their declaration in the wire form's tables
    // (the user reference moved up beside the user).
    QString SymbolEngName;
    QString SymbolChiName;
    QString TolvOrderNo;  // 6
    QString OrderNo;      // 7
    QString RefNo;        // 15
    TSymbol Symbol;       // 0
    records::TAccount Account; // 10
    QString User;         // 13
    QString UserRef;      // 74 (beside the user: an order book's
                          // filter reads the two together), as on the wire (escaped)
    TPrice Price;         // 3 (the prices are zeroed by the constructor)
    TQuantity Quantity = 0; // 4
    TBuySellSide Side = -1; // 11
    qint32 Status = 0;    // 5
    qint32 OrderFlags = 0;  // 40
    qint32 OrderFlags2 = 0; // 489
    qint32 OrderFlags3 = 0; // 490
    qint32 OrderFlags4 = 0; // 491
    qint32 Value492 = 0;
    qint32 HedgeType = 0;     // 47
    qint32 PrincipalType = 0; // 46
    qint32 ShortSellType = 0; // 101
    QString CounterParty; // 45
    QString Remark;       // 25, as on the wire (escaped)
    TQuantity FillQty = 0; // 34
    qint32 Value35 = 0;
    qint32 Value48 = 0;
    QString ExchTime;     // 33
    QString OrderTime;    // 501
    QString OrderDate;
    QString SymbolAttr23;
    TPrice StopPrice;     // 41
    TPrice AvgPrice;      // 42
    TPrice Price493;
    TPrice Price494;
    qint32 Value1105 = 0;
    qint32 Value1106 = 0;
    qint32 Value1107 = 0;
    qint32 Value1108 = 0;
    qint32 OpenClose = 0; // 12: 1 open, 2 close, 3 force close, 4 close today
    qint32 Value39 = 0;
    qint32 Value464 = 0;
    QString Exch;         // 20
    QString BrokerID;     // 78
    qint32 Value43 = 0;
    qint32 Value44 = 0;
    QString Runner;       // 418
    QString LastModTime;  // 1119, never written back
    QStringList OptionList; // 487, name=value entries, comma text on the wire
    QString Text191;

protected:
    TFieldRead ReadField(int tag, QByteArrayView value) override;
    void ReadPairs(const QByteArray &line) override;

    // Trade number -> trade, created on first use; not owning the trades.
    std::unique_ptr<TRecordList<TtolvTrade>> Trades;
    std::unique_ptr<TRecordList<TtolvTrade>> CMPTrades;

private:
    void AssignName(TsubItem *item);
    // Drops what PassOption and DealerOption kept; before the options'
    // entries go back to the text pool, which takes only the entries of a
    // list nobody shares.
    void ForgetPassOption() const;
    // Finds the "PASS" and "DLR" entries of the options, unless the options
    // are still those last looked in.
    void KeepOptionPlaces() const;

    TSymbolNameWait m_names{this};
    // The options last looked in, shared: a list shared cannot change
    // without the record's own becoming another (any change parts them
    // first), nor be freed and another list take its place, so an option
    // list that is still this one was not changed, however it was written.
    // The places of the "PASS" and "DLR" entries in it, kNoPass when there
    // is none; kPassUnread when nothing is kept.
    static constexpr qsizetype kNoPass = -1;
    static constexpr qsizetype kPassUnread = -2;
    mutable QStringList m_passOptions;
    mutable qsizetype m_passAt = kPassUnread;
    mutable qsizetype m_dealerAt = kNoPass;
};
