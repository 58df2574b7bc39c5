/*
 * Moves the list to the strikes that matter, using the rows of the chain's shown month, which must
 * therefore be set first. startNearest finds the reference contract through a cached static record
 * and scrolls at once if its data is there; otherwise it centres the list and lets nearestData
 * finish on a later update. priceScroll works separately, from the underlying contract's price,
 * and also selects a row. The view moves only when the rows do not fit.
 */
#include "tickpanes/OptionChainScroll.h"

#include "platform/NumberParse.h"
#include "tickpanes/OptionChainMonths.h"
#include "tickpanes/TOptionsPriceFr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/tolvBodData.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The static records of underlyers ("UND_" + underlyer), filled from the
// preloaded static data and shared by every pane of the process.
std::map<QString, std::unique_ptr<TsubItem>> &UnderlyerSymbolList()
{
    static std::map<QString, std::unique_ptr<TsubItem>> list;
    return list;
}

} // namespace

TOptionChainScroll::TOptionChainScroll(QObject *owner, tolvHandlerKey key, TOptionsPriceFr *list,
                                       const TOptionChainMonths &chain)
    : m_owner(owner), m_key(key), m_list(list), m_chain(chain)
{
}

TOptionChainScroll::~TOptionChainScroll() { dropNearest(); }

void TOptionChainScroll::dropNearest()
{
    if (TsubItem *n = m_nearest.get())
        n->DeleteOnData(m_owner, m_key);
    m_nearest.reset();
}

void TOptionChainScroll::startNearest(const QString &underlyer)
{
    dropNearest();
    TsubMgr *mgr = TsubMgr::last();
    const QString key = QStringLiteral("UND_") + underlyer;
    auto &records = UnderlyerSymbolList();
    // A record is built once per underlyer. A key without preloaded data is not cached, so the
    // next call looks again.
    auto it = records.find(key);
    if (it == records.end()) {
        const tolvBodData *data = tolvBodData::BodDataOf(key);
        if (!data) {
            middleScroll();
            return;
        }
        auto item = std::make_unique<TsubItem>();
        item->SetKey(key);
        item->processBodData(data);
        it = records.emplace(key, std::move(item)).first;
    }
    const QString reference = it->second->getValue(26).trimmed();
    if (reference.isEmpty() || !mgr) {
        middleScroll();
        return;
    }
    // Set before the callback is registered, because nearestData compares each update with it.
    m_nearestSymbol = reference;
    TsubItem *item = mgr->symbolOf(reference);
    m_nearest = {item, mgr};
    if (item->State == 1) {
        nearestScroll(item);
        return;
    }
    middleScroll();
    item->AddOnData(m_owner, [this](TsubItem *i) { nearestData(i); }, m_key);
}

void TOptionChainScroll::nearestData(TsubItem *item)
{
    // Updates that fail this test leave the callback in place; the first that passes removes it,
    // so later prices no longer move the list.
    if (item->Key().compare(m_nearestSymbol, Qt::CaseInsensitive) != 0 || item->State != 1)
        return;
    item->DeleteOnData(m_owner, m_key);
    m_nearest.reset();
    nearestScroll(item);
}

int TOptionChainScroll::visibleRows() const
{
    // The lower bound of 1 keeps the division valid when the section size is zero.
    const int rowHeight = std::max(m_list->grid()->verticalHeader()->defaultSectionSize(), 1);
    return m_list->height() / rowHeight;
}

bool TOptionChainScroll::rowsTallerThanList() const
{
    const QTableView *grid = m_list->grid();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    return grid->horizontalHeader()->height() + rowHeight * (m_list->getRowCount() - 1) > m_list->height();
}

void TOptionChainScroll::middleScroll()
{
    if (!rowsTallerThanList())
        return;
    // With 40 rows, 10 of them visible, the top row is (40 - 10) / 2 = 15; it never goes below 2.
    m_list->setTopRow(std::max((m_list->getRowCount() - visibleRows()) / 2, 2));
}

void TOptionChainScroll::nearestScroll(TsubItem *item)
{
    const TOptionMonthRecords *records = m_chain.shownRecords();
    if (!records || !rowsTallerThanList())
        return;
    const double price = item->getDoubleValue(3);
    double kept = price;
    int n = 0, i = 0;
    // Walks the records in symbol order until the distance grows. With strikes 100, 110, 120 and
    // price 112 the distances are 12, 2, 8, so n becomes 2. If it never grows, n stays 0 and the
    // list is not moved.
    for (const auto &[symbol, record] : *records) {
        const double distance = std::fabs(price - record.strike);
        if (distance - kept > 0.00001) {
            n = i;
            break;
        }
        kept = distance;
        ++i;
    }
    const int visible = visibleRows();
    // For n = 20 and 10 visible rows top is 15. With 22 rows only 7 would remain below it, so it
    // is pulled back to 12 to fill the view.
    int top = n - visible / 2;
    if (top > 0) {
        if (m_list->getRowCount() - top < visible)
            top = m_list->getRowCount() - visible;
        m_list->setTopRow(top);
    }
}

void TOptionChainScroll::priceScroll(TsubItem *underlying)
{
    m_pricePending = false;
    const double price = underlying->getDoubleValue(3);
    const TOptionMonthRecords *records = m_chain.shownRecords();
    if (price == 0 || !records)
        return;
    const TOptionData *best = nullptr;
    double bestDistance = 0;
    for (const auto &[symbol, record] : *records) {
        double strike = record.strike;
        // A numeric attribute 27 of the option replaces the strike parsed from its symbol; an
        // empty or unreadable one leaves it.
        if (TsubItem *option = m_list->getOptionsItem(m_chain.rowOf(record), record.isCall())) {
            const QString text = option->getValue(27);
            double v = 0;
            if (!text.isEmpty() && platform::TryParseDouble(QStringView(text).trimmed(), v))
                strike = v;
        }
        const double distance = std::fabs(price - strike);
        // On equal distances the earlier record wins: at price 105, strikes 100 and 110 give
        // whichever symbol sorts first.
        if (!best || distance < bestDistance) {
            best = &record;
            bestDistance = distance;
        }
    }
    if (!best)
        return;
    const int row = m_chain.rowOf(*best);
    const int strikeCol = m_list->getStrikeColIndex();
    // Chain row n is model row n + 1. A missing strike column falls back to column 0.
    m_list->grid()->setCurrentIndex(m_list->model()->index(row + 1, std::max(strikeCol, 0)));
    if (rowsTallerThanList())
        m_list->setTopRow(std::max(row - visibleRows() / 2 + 2, 2));
}
