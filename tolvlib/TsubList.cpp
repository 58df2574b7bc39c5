/*
 * Collects what the feed sends for groups and lists and passes it on to callbacks. A group page
 * adds its members to Strings and leaves the next page's handle in NextPage for the manager to
 * request; the completion callbacks run once a page names no successor. A list line instead finds
 * or creates the row named at the end of its key and runs the row callbacks for that line. Closing
 * goes through the manager, which also empties the object.
 */
#include "tolvlib/TsubList.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubMgr.h"

#include <algorithm>

TsubList::TsubList() = default;

TsubList::~TsubList() = default;

void TsubList::AddOnComplete(QObject *owner, Handler handler, tolvHandlerKey key)
{
    // A null QObject owner is registered just as the plain pointer overload would do it.
    m_callbacks.Add(owner, owner != nullptr, std::move(handler), key);
}

void TsubList::AddOnComplete(const void *owner, Handler handler, tolvHandlerKey key)
{
    m_callbacks.Add(owner, false, std::move(handler), key);
}

void TsubList::DeleteOnComplete(const void *owner, tolvHandlerKey key)
{
    m_callbacks.Delete(owner, key);
}

void TsubList::DispatchComplete()
{
    m_callbacks.Dispatch(this, QByteArray(), true);
}

void TsubList::processDDSMessage(const QByteArray &line)
{
    TAttrObject page;
    page.processCommand(line);
    for (int id = 1400; id <= 1419; ++id) {
        const QString member = page.getValue(id);
        // Empty slots are skipped, so a page with fewer than twenty members leaves no blank
        // entries.
        if (!member.isEmpty())
            Strings.append(member);
    }
    NextPage = page.getValue(1420);
    if (NextPage.isEmpty()) {
        // Set before the callbacks run, so they find the group complete.
        State = 1;
        DispatchComplete();
    }
}

void TsubList::CloseSubscription()
{
    if (Manager)
        Manager->CloseList(this);
}

// --- list subscriptions -------------------------------------------------------

TsubListData::TsubListData() = default;

TsubListData::~TsubListData() = default;

void TsubListData::AddOnData(QObject *owner, RowHandler handler, tolvHandlerKey key)
{
    m_rowCallbacks.Add(owner, owner != nullptr, std::move(handler), key);
}

void TsubListData::AddOnData(const void *owner, RowHandler handler, tolvHandlerKey key)
{
    m_rowCallbacks.Add(owner, false, std::move(handler), key);
}

void TsubListData::DeleteOnData(const void *owner, tolvHandlerKey key)
{
    m_rowCallbacks.Delete(owner, key);
}

TsubItem *TsubListData::getData(int row) const
{
    // Rows are looked up by text: row 7 is found under "7", not under "07".
    auto it = m_rows.find(QString::number(row));
    return it == m_rows.end() ? nullptr : it->second.get();
}

std::vector<TsubItem *> TsubListData::Rows() const
{
    struct Row {
        bool numbered;
        qlonglong number;
        const QString *key;
        TsubItem *item;
    };
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (const auto &[key, item] : m_rows) {
        bool ok = false;
        const qlonglong number = key.toLongLong(&ok);
        rows.push_back({ok, ok ? number : 0, &key, item.get()});
    }
    // Numeric order puts row 9 before row 10, which the map, sorted as text, holds the other way
    // round.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.numbered != b.numbered)
            return a.numbered;
        return a.numbered ? a.number < b.number : *a.key < *b.key;
    });
    std::vector<TsubItem *> items;
    items.reserve(rows.size());
    for (const Row &r : rows)
        items.push_back(r.item);
    return items;
}

TsubItem *TsubListData::FirstRow() const
{
    return m_rows.empty() ? nullptr : m_rows.begin()->second.get();
}

void TsubListData::processDDSMessage(const QByteArray &key, const QByteArray &line)
{
    // "X_12" gives row "12"; without an underscore the index is -1 and the whole key becomes the
    // row text.
    const qsizetype us = key.lastIndexOf('_');
    const QString rowText = platform::ToUnicode(QByteArrayView(key).sliced(us + 1));
    std::unique_ptr<TsubItem> &slot = m_rows[rowText];
    if (!slot) {
        slot = std::make_unique<TsubItem>();
        slot->SetKey(rowText);
    }
    TsubItem *row = slot.get();
    row->processCommand(line);
    // Must follow processCommand, which fills in the product type, and precede the change of State
    // below, which stops further product requests.
    if (ProductRouting && State != 1 && Manager && Manager->ProductRouting && GetSubItemProdType(row) > 0)
        Manager->SubscribeListUpdate(this);
    if (line.startsWith("image|") || line.startsWith("update|")) {
        row->State = 1;
        State = 1;
    }
    DispatchData(row, line);
}

void TsubListData::DispatchData(TsubItem *row, const QByteArray &line)
{
    m_rowCallbacks.Dispatch(row, line, true);
}

void TsubListData::CloseSubscription()
{
    if (Manager)
        Manager->CloseListData(this);
}

void TsubListData::Clear()
{
    TsubList::Clear();
    // Destroys the rows, so pointers obtained from getData, Rows or FirstRow dangle afterwards.
    m_rows.clear();
}

int GetListDataProdType(const TsubListData *list)
{
    return list ? GetSubItemProdType(list->FirstRow()) : 0;
}
