#pragma once
// The price item of one symbol: an attribute object kept current by the
// price feed, with the data callbacks of its consumers. Items belong to
// their subscription manager; consumers borrow them and never free them.
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubCallbacks.h"

#include <QString>
#include <memory>

class LineParser;
class TsubMgr;
class tolvBodData;

class TsubItem : public TAttrObject
{
public:
    using Handler = TsubCallbackList<TsubItem>::Handler;

    // A stand-alone item talks to no server; the manager makes its own.
    TsubItem();
    ~TsubItem() override;

    // Registers a data callback; a QObject owner is watched, so a handler
    // never runs after its owner is gone.
    void AddOnData(QObject *owner, Handler handler, tolvHandlerKey key = tolvHandlerKey());
    void AddOnData(const void *owner, Handler handler, tolvHandlerKey key = tolvHandlerKey());
    template <typename T>
    void AddOnData(T *owner, void (T::*method)(TsubItem *))
    {
        AddOnData(owner, Handler([owner, method](TsubItem *s) { (owner->*method)(s); }), tolvHandlerKey::Of(method));
    }
    // The first registration of the owner with that handler (any handler
    // when the key is null).
    void DeleteOnData(const void *owner, tolvHandlerKey key = tolvHandlerKey());
    template <typename T>
    void DeleteOnData(T *owner, void (T::*method)(TsubItem *))
    {
        DeleteOnData(static_cast<const void *>(owner), tolvHandlerKey::Of(method));
    }
    // Every registration of the owner.
    void DeleteAllOnData(const void *owner);
    int CallbackCount() const { return m_callbacks.Count(); }
    bool Dispatching() const { return m_callbacks.Dispatching(); }
    bool RemovalPending() const { return m_callbacks.RemovalPending(); }

    // Runs the callbacks (the line is only for the log of a failing one).
    void DispatchData(const QByteArray &line);
    // While the callbacks run: the line they are run for (empty for an
    // invalidation or an error), so that a consumer can tell which values
    // the line brought; nullptr outside a dispatch.
    const QByteArray *DispatchedLine() const { return m_dispatchLine; }
    // DispatchData for the line the item has just applied: while its
    // callbacks run, DispatchedIds gives the ids of its pairs.
    void DispatchApplied(const QByteArray &line);
    // The ids of the dispatched line's pairs (see LastUpdateIds), so that a
    // consumer need not cut the line again; false when not known (not an
    // applied "update", or another line was applied since).
    bool DispatchedIds(const int *&ids, int &count) const
    {
        return m_dispatchLinesApplied == LinesApplied() && LastUpdateIds(ids, count);
    }
    // State -1 and the callbacks run with an empty line.
    void invalidate();
    void processCommand(const QByteArray &line) override;
    // processCommand for a line the manager has already cut into command
    // and key (parser stands at the first pair).
    void processParsedLine(QByteArrayView command, LineParser &parser);
    void processError(LineParser &parser);
    // Fills empty attributes from the symbol's static data (nullptr: look it up).
    void processBodData(const tolvBodData *data);
    void CloseSubscription();

    int State = 0; // 0 nothing, 1 live, 3 static image or closed, -1 invalidated, -2 error
    TsubMgr *Manager = nullptr;
    bool Closed = false;
    bool Requested = false;
    bool Static = false;
    bool ProductRouting = false;
    QString ErrorText;
    int ErrorCode = 0;
    // Nanoseconds of a monotonic clock when the last live line arrived.
    qint64 UpdateCounter = 0;
    // That moment as "hh:nn:ss.zzz".
    QString UpdateTime() const;
    void TakeUpdateTime();

    // While set, processCommand does not subscribe on the product's server.
    bool SuppressRouting = false;

private:
    void AfterLine();
    void Dispatch(const QByteArray &line, bool applied);

    TsubCallbackList<TsubItem> m_callbacks;
    const QByteArray *m_dispatchLine = nullptr;
    quint64 m_dispatchLinesApplied = ~quint64(0); // LinesApplied() of an applied line dispatched
};

// Attribute 22 (product type) of the item as an integer; 0 when absent, not
// an integer, or no item.
int GetSubItemProdType(const TsubItem *item);

// The pairs of a feed "error" line: 25 is the text, 39 the code. A pair whose
// id is no integer is logged and skipped; true when any pair had one.
bool tolvReadFeedError(LineParser &parser, QString &text, int &code);
