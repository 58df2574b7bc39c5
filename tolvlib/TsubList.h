#pragma once
// Group lists (the member symbols of a named group, delivered in pages
// through attributes 1400 to 1420) and list subscriptions (a named list whose
// numbered rows are price items). Both belong to their subscription manager.
#include "tolvlib/TsubCallbacks.h"
#include "tolvlib/TsubItem.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class TsubMgr;

class TsubList
{
public:
    using Handler = TsubCallbackList<TsubList>::Handler;

    TsubList();
    virtual ~TsubList();
    virtual bool IsListData() const { return false; }

    void AddOnComplete(QObject *owner, Handler handler, tolvHandlerKey key = tolvHandlerKey());
    void AddOnComplete(const void *owner, Handler handler, tolvHandlerKey key = tolvHandlerKey());
    void DeleteOnComplete(const void *owner, tolvHandlerKey key = tolvHandlerKey());
    int CallbackCount() const { return m_callbacks.Count(); }
    bool Dispatching() const { return m_callbacks.Dispatching(); }
    // Runs the completion callbacks; the first one that throws ends the run.
    void DispatchComplete();
    // One page of the group: members 1400..1419 appended, 1420 the next page.
    void processDDSMessage(const QByteArray &line);
    virtual void CloseSubscription();

    // The member symbols, in page order.
    QStringList Strings;
    int Count() const { return int(Strings.size()); }
    virtual void Clear() { Strings.clear(); }

    int State = 0; // 0 not complete, 1 complete, -1 invalidated
    TsubMgr *Manager = nullptr;
    bool Closed = false;
    bool Requested = false;
    QString Name;
    QString NextPage;

protected:

private:
    TsubCallbackList<TsubList> m_callbacks;
};

class TsubListData : public TsubList
{
public:
    using RowHandler = TsubCallbackList<TsubItem>::Handler;

    TsubListData();
    ~TsubListData() override;
    bool IsListData() const override { return true; }

    void AddOnData(QObject *owner, RowHandler handler, tolvHandlerKey key = tolvHandlerKey());
    void AddOnData(const void *owner, RowHandler handler, tolvHandlerKey key = tolvHandlerKey());
    void DeleteOnData(const void *owner, tolvHandlerKey key = tolvHandlerKey());
    int DataCallbackCount() const { return m_rowCallbacks.Count(); }

    // The row of that number, nullptr when none arrived.
    TsubItem *getData(int row) const;
    int getDataCount() const { return int(m_rows.size()); }
    // Every row, by its number (rows whose key is no number last, by text).
    std::vector<TsubItem *> Rows() const;
    // The row that sorts first (rows sort by their number as text).
    TsubItem *FirstRow() const;
    // State -1, no callbacks.
    void invalidate() { State = -1; }
    // A row line: key ends in "_" + row number.
    void processDDSMessage(const QByteArray &key, const QByteArray &line);
    // Runs the row callbacks with the row as sender; the first one that
    // throws ends the run.
    void DispatchData(TsubItem *row, const QByteArray &line);
    void CloseSubscription() override;
    void Clear() override;

    bool ProductRouting = false;

private:
    std::map<QString, std::unique_ptr<TsubItem>> m_rows;
    TsubCallbackList<TsubItem> m_rowCallbacks;
};

// Product type of the first row, 0 without rows.
int GetListDataProdType(const TsubListData *list);
