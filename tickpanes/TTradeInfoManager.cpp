/*
 * Turns feed updates for watched symbols into marked trade lines and announces them. AddSymbol
 * creates or shares a counted record; its Start hooks a data callback onto the feed item, and the
 * callback runs ProcessUpdate. That compares the item's five lines with the last snapshot, has
 * FormatTrade mark the new ones, and hands the published record to Announce. Listeners may call
 * back into the manager meanwhile, so the work runs between Enter and Leave, and a record deleted
 * during it waits in m_retired until the count is back at zero.
 */
#include "tickpanes/TTradeInfoManager.h"
#include "tickpanes/AMSPriceCells.h"

#include "platform/NumberParse.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <algorithm>

namespace {

constexpr int kTradeLines = 5;
constexpr int kOldestTrade = 110;
// Prices are compared as doubles, so one that differs from the quote only by rounding still counts
// as equal to it.
constexpr double kTolerance = 1e-8;

std::unique_ptr<TTradeInfoManager> &OwnInstance()
{
    static std::unique_ptr<TTradeInfoManager> own;
    return own;
}

// Kept apart from the owning pointer because setInstance may point it at a store that OwnInstance
// does not hold.
TTradeInfoManager *&CurrentInstance()
{
    static TTradeInfoManager *current = nullptr;
    return current;
}

} // namespace

// ---------------------------------------------------------------------------

TSymbolRecord::TSymbolRecord(TTradeInfoManager *manager, const QString &symbol)
    : symbol(symbol), published(std::make_unique<TTradeRecord>()), m_manager(manager)
{
    published->symbol = symbol;
}

TSymbolRecord::~TSymbolRecord()
{
    // The subscription stays: other views may read the item.
    if (TsubItem *item = Item())
        item->DeleteAllOnData(this);
}

// m_item is a plain pointer and cannot tell when it goes stale; the QPointer clears itself when
// the manager is destroyed.
TsubItem *TSymbolRecord::Item() const { return m_itemManager ? m_item : nullptr; }

void TSymbolRecord::Start()
{
    TsubMgr *mgr = TsubMgr::last();
    if (mgr) {
        m_item = mgr->symbolOf(symbol);
        m_itemManager = mgr;
        TTradeInfoManager *manager = m_manager;
        // Leave may free this record when it was deleted during the update, so nothing may touch
        // the record after it.
        m_item->AddOnData(static_cast<const void *>(this), [this, manager](TsubItem *) {
            manager->Enter();
            ProcessUpdate();
            manager->Leave();
        });
    }
    m_manager->Announce(published.get());
    TsubItem *item = Item();
    if (item && item->State != 0) {
        ProcessUpdate();
        if (item->State == 3)
            baseline = false; // the next update takes a fresh baseline
    }
}

void TSymbolRecord::ProcessUpdate()
{
    TsubItem *item = Item();
    if (!item || (item->State != 1 && item->State != 3))
        return;
    const QString market = item->getValue(20);
    if (!market.isEmpty() && market != u"SEHK")
        return;
    const double bid = item->getDoubleValue(1);
    const double ask = item->getDoubleValue(2);
    QStringList current;
    for (int i = 0; i < kTradeLines; ++i)
        current.append(item->getValue(kOldestTrade + i).trimmed());

    // The first usable update, and the one after baseline was cleared, publishes its lines without
    // marks; it only sets what later updates are compared with.
    if (!lastSnapshot || !baseline) {
        if (!lastSnapshot) {
            lastSnapshot = std::make_unique<TTradeRecord>();
            lastSnapshot->symbol = symbol;
        }
        lastSnapshot->lines = current;
        published->lines = current;
        baseline = true;
        m_manager->Announce(published.get());
    } else {
        const QStringList &snapshot = lastSnapshot->lines;
        // The anchor is the newest non-empty line of the snapshot. If the snapshot is all empty,
        // the anchor is empty too, and every non-empty line then counts as new.
        int anchorIndex = 0;
        for (int i = int(snapshot.size()) - 1; i >= 0; --i) {
            if (!snapshot[i].isEmpty()) {
                anchorIndex = i;
                break;
            }
        }
        const QString anchor = snapshot.value(anchorIndex);
        QStringList fresh;
        // Walks from the newest line back to the anchor. With snapshot a b c d e and current c d e
        // f g, g and f differ from e and are new; e matches with d and c before it, which ends the
        // walk.
        for (int i = kTradeLines - 1; i >= 0; --i) {
            const QString &line = current[i];
            if (line.isEmpty())
                continue;
            bool isNew = line != anchor;
            // Equal trades can follow each other. With snapshot a b c d d and current b c d d d,
            // the last line equals the anchor, but two places before it stands d where the
            // snapshot has c, so it is new; the line before it lines up fully and is not.
            if (!isNew && i > 0) {
                // The same text as the last trade seen: new unless the
                // trades before it line up with those before that one.
                for (int j = i - 1; j >= 0; --j) {
                    const int k = anchorIndex - (i - j);
                    if (k < 0 || current[j] != snapshot.value(k)) {
                        isNew = true;
                        break;
                    }
                }
            }
            if (!isNew)
                break;
            fresh.prepend(FormatTrade(line, previousBid, previousAsk, bid, ask));
        }
        if (!fresh.isEmpty()) {
            // Older places are filled from the published lines, newest first, so trades marked
            // earlier keep their marks.
            for (int i = int(published->lines.size()) - 1; i >= 0 && fresh.size() < kTradeLines; --i)
                fresh.prepend(published->lines[i].trimmed());
            while (fresh.size() < kTradeLines)
                fresh.prepend(QString());
            published->lines = fresh;
            // The snapshot keeps the raw feed lines; the published ones carry marks and would not
            // match the next update's text.
            lastSnapshot->lines = current;
            m_manager->Announce(published.get());
        }
    }
    // Saved even when no trade was new, so that the next trades are judged by the latest quote
    // before them.
    previousBid = bid;
    previousAsk = ask;
}

QString TSymbolRecord::FormatTrade(const QString &line, double previousBid, double previousAsk, double bid,
                                   double ask)
{
    const TAMSTradeLineParts parts = AMSSplitTradeLine(line);
    QString time = parts.time;
    const QString &quantity = parts.quantity;
    const QString &price = parts.price;
    const int width = parts.timeWidth;
    QString mark;
    double p = 0;
    if (platform::TryParseDouble(QStringView(price), p)) {
        if (p >= previousAsk - kTolerance)
            mark = QStringLiteral("A");
        else if (p <= previousBid + kTolerance)
            mark = QStringLiteral("B");
        else if (p >= ask - kTolerance)
            mark = QStringLiteral("A");
        else if (p <= bid + kTolerance)
            mark = QStringLiteral("B");
    }
    if (!time.isEmpty())
        time = time.trimmed().left(width) + mark;
    return time + u' ' + quantity + u' ' + price;
}

// ---------------------------------------------------------------------------

TTradeInfoManager::TTradeInfoManager() = default;

TTradeInfoManager::~TTradeInfoManager()
{
    // The list goes first because it points at records that m_records and m_retired own.
    m_list.Clear();
    m_records.clear();
    m_retired.clear();
    if (CurrentInstance() == this)
        CurrentInstance() = nullptr;
}

TTradeInfoManager *TTradeInfoManager::GetInstance()
{
    if (!CurrentInstance()) {
        if (!OwnInstance())
            OwnInstance() = std::make_unique<TTradeInfoManager>();
        CurrentInstance() = OwnInstance().get();
    }
    return CurrentInstance();
}

void TTradeInfoManager::setInstance(TTradeInfoManager *instance) { CurrentInstance() = instance; }

void TTradeInfoManager::AddSymbol(const QString &symbol)
{
    const QString key = Convertsymbol(symbol);
    if (key.isEmpty())
        return;
    if (TSymbolRecord *record = m_list.GetItem(key)) {
        ++record->referenceCount;
        Enter();
        Announce(record->published.get()); // a new listener hears the current lines
        Leave();
        return;
    }
    auto owned = std::make_unique<TSymbolRecord>(this, key);
    TSymbolRecord *record = owned.get();
    m_records.push_back(std::move(owned));
    m_list.AddItem(key, record);
    Enter();
    // Start goes on using the record after its first announcement. A listener may delete the
    // symbol right then, so the surrounding Enter and Leave keep the record alive.
    record->Start();
    Leave();
}

// Undoes one AddSymbol: a symbol added twice keeps its record until the second call.
void TTradeInfoManager::DeleteSymbol(const QString &symbol)
{
    const QString key = Convertsymbol(symbol);
    TSymbolRecord *record = m_list.GetItem(key);
    if (!record || --record->referenceCount > 0)
        return;
    m_list.DeleteItem(key);
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [record](const std::unique_ptr<TSymbolRecord> &r) { return r.get() == record; });
    if (it == m_records.end())
        return;
    std::unique_ptr<TSymbolRecord> owned = std::move(*it);
    m_records.erase(it);
    if (m_busy > 0) {
        // Take the callback back now; free it when the running work is done.
        if (TsubItem *item = owned->Item())
            item->DeleteAllOnData(owned.get());
        m_retired.push_back(std::move(owned));
    }
}

void TTradeInfoManager::HandleSymbolChanged(const QString &oldsymbol, const QString &newsymbol)
{
    // Two spellings that convert to the same symbol leave the count alone.
    if (Convertsymbol(oldsymbol) == Convertsymbol(newsymbol))
        return;
    if (!oldsymbol.isEmpty())
        DeleteSymbol(oldsymbol);
    if (!newsymbol.isEmpty())
        AddSymbol(newsymbol);
}

void TTradeInfoManager::Announce(TTradeRecord *record)
{
    Enter();
    TCustomNotifier::GetInstance()->FireEvent(record);
    Leave();
}

void TTradeInfoManager::Leave()
{
    if (--m_busy == 0)
        m_retired.clear();
}
