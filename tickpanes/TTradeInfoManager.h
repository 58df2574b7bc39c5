#pragma once
// The trade ticker store: for each watched symbol it follows the last five
// trade lines of the price feed (attributes 110 to 114, 114 the newest),
// finds the trades that are new since the previous update, marks each as
// dealt at the ask ("A") or at the bid ("B"), and announces the last five
// lines through the process-wide TCustomNotifier, with the symbol's
// TTradeRecord as the data. Every listener hears every symbol and compares
// the record's symbol with its own. Only symbols of "SEHK" and symbols
// without a market are followed.
#include "tolvlib/TElHashList.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TsubItem;
class TsubMgr;
class TTradeInfoManager;

// A symbol's trade lines; index 0 the oldest, the last the newest.
class TTradeRecord
{
public:
    QString symbol;
    QStringList lines;
};

class TSymbolRecord
{
public:
    TSymbolRecord(TTradeInfoManager *manager, const QString &symbol);
    ~TSymbolRecord();
    TSymbolRecord(const TSymbolRecord &) = delete;
    TSymbolRecord &operator=(const TSymbolRecord &) = delete;

    // Subscribes the symbol (through the manager created last, when there is
    // one) and announces the empty published record.
    void Start();
    // One update of the item (the data callback).
    void ProcessUpdate();

    // The item, nullptr when none or when its manager is gone.
    TsubItem *Item() const;

    QString symbol;
    double previousBid = 0;
    double previousAsk = 0;
    int referenceCount = 1;
    std::unique_ptr<TTradeRecord> lastSnapshot;
    std::unique_ptr<TTradeRecord> published;
    bool baseline = true;

    // The line as announced: time with the mark, quantity and price.
    static QString FormatTrade(const QString &line, double previousBid, double previousAsk, double bid, double ask);

private:
    TTradeInfoManager *m_manager;
    TsubItem *m_item = nullptr;
    QPointer<TsubMgr> m_itemManager;
};

class TTradeInfoManager
{
public:
    TTradeInfoManager();
    ~TTradeInfoManager(); // frees every record
    TTradeInfoManager(const TTradeInfoManager &) = delete;
    TTradeInfoManager &operator=(const TTradeInfoManager &) = delete;

    // The process-wide store, made on the first call. setInstance replaces
    // the pointer GetInstance gives and frees nothing (the caller keeps
    // what it sets; nullptr: the next call makes one again).
    static TTradeInfoManager *GetInstance();
    static void setInstance(TTradeInfoManager *instance);

    void AddSymbol(const QString &symbol);
    void DeleteSymbol(const QString &symbol);
    // Has the signature of a quote page's symbol-changed event.
    void HandleSymbolChanged(const QString &oldsymbol, const QString &newsymbol);
    // The record stored under the symbol exactly as given, nullptr when none.
    TSymbolRecord *GetTradeRecords(const QString &symbol) const { return m_list.GetItem(symbol); }
    int Count() const { return m_list.Count(); }

    // Fires the notifier with the record as data.
    void Announce(TTradeRecord *record);

private:
    friend class TSymbolRecord;
    // While a record processes or the notifier fires, a freed record only
    // leaves the list: it lives until the outermost of these ends, so no
    // listener and no running update ever reads a freed record.
    void Enter() { ++m_busy; }
    void Leave();

    TElHashList<TSymbolRecord> m_list;
    std::vector<std::unique_ptr<TSymbolRecord>> m_records;
    std::vector<std::unique_ptr<TSymbolRecord>> m_retired;
    int m_busy = 0;
};
