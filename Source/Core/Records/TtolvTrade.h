#pragma once
// One trade (fill) of an exchange order, read from a tag/value line by the
// shared walk (TDDSRecord.h); a pair that does not convert is logged as
// "Invalid value[...] in attribute id [...]".
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TDDSRecord.h"
#include "Source/Core/Records/TPublishedRecord.h"
#include "Source/Core/Records/TSymbolNameWait.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>

class TsubItem;

class TtolvTrade : public TChangeNotifier, public TPublishedRecord, public TDDSRecord
{
public:
    TtolvTrade();
    ~TtolvTrade() override;
    TtolvTrade(const TtolvTrade &) = delete;
    TtolvTrade &operator=(const TtolvTrade &) = delete;

    // Blocks of the record's size come from its pool (BlockPool.h).
    static void *operator new(std::size_t bytes);
    static void operator delete(void *block, std::size_t bytes) noexcept;

    static std::unique_ptr<TtolvTrade> CreateFromCommand(const QByteArray &line);
    static std::unique_ptr<TtolvTrade> CreateFromCommand(const QString &line);

    // Every field of other but the cached names.
    void assign(const TtolvTrade &other);
    // The same fields moved from other, which is left with empty texts: for
    // an update that is dropped once merged.
    void take(TtolvTrade &other);
    // The same fields exchanged with other's, put back to what a new trade
    // holds, and whether nothing else sets the trade apart from a new one
    // (as the exchange order's, TexchOrder.h).
    void swapFields(TtolvTrade &other);
    void clearFields();
    bool isBare() const;

    // The published properties, read by name (TPublishedRecord.h).
    static const TPropertyTable<TtolvTrade> &Properties();
    TRecordClass recordClass() const override { return TRecordClass::Trade; }
    bool readProperty(const QString &name, QVariant &value) override { return Properties().read(*this, name, value); }

    virtual QString GetBuySellText() const;
    // Status texts as for exchange orders, but "Unkn" for every code other
    // than -1, 0, 1, 3, 4 and 5.
    QString statusMessage() const;
    virtual QString RawStatus(int code) const;
    virtual int RawStatus(const QString &text) const;
    virtual TSymbol GetSymbol() const { return Symbol; }

    TQuantity getBuyQty() const { return Side == 0 ? FillQty : 0; }
    TQuantity getSellQty() const { return Side == 1 ? FillQty : 0; }
    // "N.H.", "O.H.", "L.H." or empty.
    QString getHedge() const;
    // "C", "H", "RT" or "U".
    QString getPrincipal() const;
    // "N", "S.S.", "M.S.S", "C.S.S" or empty.
    QString getShortSell() const;
    // "O.Lot", "Manu", "PO", "OS", "U" for another non-zero type, else empty.
    QString getTradeType() const;
    // The symbol's names; when not known yet they are asked of the current
    // price manager, and the trade fires its plain callbacks once they come.
    QString getengname();
    QString getchiname();

    QString SymbolEngName;
    QString SymbolChiName;
    QString ExchNo;       // 7
    QString TradeNo;      // 8
    TSymbol Symbol;       // 0
    records::TAccount Account; // 10
    QString User;         // 13
    TPrice FillPrice = 0; // 3
    TQuantity FillQty = 0; // 4
    TBuySellSide Side = -1; // 11
    qint32 HedgeType = 0;     // 47
    qint32 PrincipalType = 0; // 46
    qint32 ShortSellType = 0; // 101
    QString BrokerID;     // 45
    qint32 TradeType = 0; // 43
    qint32 Value44 = 0;
    qint32 Status = 0;    // 5; 3 is a done trade
    QString Remark;       // 25
    QString ExeTime;      // 33
    QString Exch;         // 20
    QString Text78;
    QString Text160;
    bool Flag164 = false;
    QString TolvOrderNo;  // 6
    QString Runner;       // 418
    QString Text176;

protected:
    TFieldRead ReadField(int tag, QByteArrayView value) override;

private:
    void AssignName(TsubItem *item);

    TSymbolNameWait m_names{this};
};

// A manual exchange trade, which can be booked to a client order.
class TtolvSEHKManuTrade : public TtolvTrade
{
public:
    static std::unique_ptr<TtolvSEHKManuTrade> CreateFromCommand(const QByteArray &line);
    // The trade's properties and "RBooked".
    static const TPropertyTable<TtolvSEHKManuTrade> &Properties();
    TRecordClass recordClass() const override { return TRecordClass::ManualTrade; }
    bool readProperty(const QString &name, QVariant &value) override { return Properties().read(*this, name, value); }
    // Booked when the order store knows its exchange order and that belongs
    // to a client order.
    bool isBookedTrade() const;
};
