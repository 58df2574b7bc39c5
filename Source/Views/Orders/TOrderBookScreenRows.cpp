/*
 * Finds the part of a tree grid's viewport that has to be repainted by comparing two snapshots of
 * its visible rows. Take fills a snapshot by walking down from the top left corner, Painted stores
 * one as the picture on screen, and Changed takes a second, returns the strips that differ and
 * stores it in turn. Signals from the header, model and selection feed two counters and a set of
 * touched nodes, for changes the rows' own slots would miss.
 */
#include "Source/Views/Orders/TOrderBookScreenRows.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

// The header and selection model are taken as they stand here, so the grid needs its final ones in
// place first; one set later is not followed.
TOrderBookScreenRows::TOrderBookScreenRows(TOrderBookGrid *grid, TOrderBookGridModel *model)
    : QObject(grid), m_grid(grid), m_model(model)
{
    QHeaderView *header = grid->header();
    // Counted rather than flagged: each snapshot carries the count, and a difference between two
    // snapshots means a whole repaint.
    const auto headerChanged = [this] { ++m_headerChanges; };
    connect(header, &QHeaderView::sectionResized, this, headerChanged);
    connect(header, &QHeaderView::sectionMoved, this, headerChanged);
    connect(header, &QHeaderView::sectionCountChanged, this, headerChanged);
    const auto reset = [this] { ++m_modelResets; };
    connect(model, &QAbstractItemModel::modelReset, this, reset);
    connect(model, &QAbstractItemModel::headerDataChanged, this, reset);
    connect(model, &QAbstractItemModel::columnsInserted, this, reset);
    connect(model, &QAbstractItemModel::columnsRemoved, this, reset);
    connect(model, &QAbstractItemModel::columnsMoved, this, reset);
    if (QItemSelectionModel *selection = grid->selectionModel()) {
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection &selected, const QItemSelection &deselected) {
                    Touched(selected);
                    Touched(deselected);
                });
        // StateOf marks the current row, not the current cell, so a move between two cells of one
        // row shows only through m_touched.
        connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now, const QModelIndex &was) {
            m_touched.insert(TOrderBookGridModel::NodeOf(now));
            m_touched.insert(TOrderBookGridModel::NodeOf(was));
        });
    }
}

void TOrderBookScreenRows::Touched(const QItemSelection &range)
{
    // A selection of many rows (select all) is not walked: the screen is
    // repainted whole.
    int rows = 0;
    // A row split over several ranges counts once for each, which can only bring the whole repaint
    // sooner.
    for (const QItemSelectionRange &part : range)
        rows += part.height();
    if (rows > 256) {
        m_known = false;
        return;
    }
    for (const QItemSelectionRange &part : range)
        for (int r = part.top(); r <= part.bottom(); ++r)
            m_touched.insert(TOrderBookGridModel::NodeOf(m_model->index(r, 0, part.parent())));
}

// Bits 0 to 2 tell open, has children and selected; from bit 3 each level takes two bits, the row
// itself 3 and 4, its parent 5 and 6. An open, unselected top-level row with children, the first
// of three siblings not hidden, gives 1 + 2 + 8 + 16 = 27.
unsigned TOrderBookScreenRows::StateOf(const TOrderBookNode *node, const QModelIndex &index) const
{
    unsigned state = 0;
    if (m_grid->isExpanded(index.siblingAtColumn(0)))
        state |= 1u;
    if (m_model->hasChildren(index.siblingAtColumn(0)))
        state |= 2u;
    if (const QItemSelectionModel *selection = m_grid->selectionModel(); selection && selection->isSelected(index))
        state |= 4u;
    // The branch lines drawn beside the row: for the row and each row above
    // it, whether a later sibling follows (by count, and among the siblings
    // not hidden).
    unsigned bit = 8u;
    for (const TOrderBookNode *at = node; at && at->Parent && bit; at = at->Parent, bit <<= 2) {
        const auto &siblings = at->Parent->Children;
        const size_t row = size_t(at->Row());
        // The last WaitBack children do not count as siblings: of five with WaitBack 2, three are
        // known, so row 2 has none after it.
        const size_t known = siblings.size() - size_t(at->Parent->WaitBack);
        if (row + 1 < known)
            state |= bit;
        bool later = false;
        // At most 32 later siblings are looked at, which bounds the cost for each row; if all of
        // them are hidden and more remain, a later one is assumed.
        const size_t last = std::min(known, row + 33);
        for (size_t i = row + 1; i < last && !later; ++i)
            later = !siblings[i]->Hidden;
        if (later || last < known)
            state |= bit << 1;
    }
    return state;
}

void TOrderBookScreenRows::Take(std::vector<TSlot> &rows, TWhole &whole) const
{
    rows.clear();
    const QWidget *viewport = m_grid->viewport();
    // indexAt lays the grid out first when a layout is due.
    QModelIndex index = m_grid->indexAt(QPoint(0, 0));
    const TOrderBookNode *current = TOrderBookGridModel::NodeOf(m_grid->currentIndex());
    const int bottom = viewport->height();
    while (index.isValid()) {
        const QRect rect = m_grid->visualRect(index);
        // A row cut off by the bottom edge still counts: with a height of 100 and rows of 30, the
        // tops 0, 30, 60 and 90 are kept and 120 ends the walk.
        if (rect.isEmpty() || rect.top() >= bottom)
            break;
        TSlot slot;
        slot.Node = TOrderBookGridModel::NodeOf(index);
        slot.Version = slot.Node ? slot.Node->Version : 0;
        slot.Top = rect.top();
        slot.Height = rect.height();
        slot.State = StateOf(slot.Node, index) | (slot.Node && slot.Node == current ? 1u << 31 : 0u);
        rows.push_back(slot);
        index = m_grid->indexBelow(index);
    }
    whole.Vertical = m_grid->verticalScrollBar()->value();
    whole.Horizontal = m_grid->horizontalScrollBar()->value();
    whole.Size = viewport->size();
    whole.HeaderLength = m_grid->header()->length();
    whole.HeaderOffset = m_grid->header()->offset();
    // Read after the walk, so a header change set off by the layout is already in the count.
    whole.HeaderChanges = m_headerChanges;
    whole.ModelResets = m_modelResets;
    whole.Palette = m_grid->palette().cacheKey();
    whole.Font = m_grid->font();
    whole.Focus = m_grid->hasFocus();
    whole.Active = m_grid->isActiveWindow();
}

void TOrderBookScreenRows::Painted()
{
    Take(m_slots, m_whole);
    m_touched.clear();
    m_known = true;
}

// The new snapshot replaces the old one here, so the caller has to repaint the region returned: a
// second call would no longer report it.
QRegion TOrderBookScreenRows::Changed()
{
    const QRect all = m_grid->viewport()->rect();
    TWhole now;
    Take(m_now, now);
    QRegion changed;
    if (!m_known || !(now == m_whole)) {
        changed = all;
    } else {
        const size_t count = std::max(m_slots.size(), m_now.size());
        const int width = all.width();
        // Slots are paired by their place on screen, so a row inserted at the top makes every pair
        // below it differ.
        for (size_t i = 0; i < count; ++i) {
            const TSlot *was = i < m_slots.size() ? &m_slots[i] : nullptr;
            const TSlot *is = i < m_now.size() ? &m_now[i] : nullptr;
            if (was && is && *was == *is && !m_touched.contains(is->Node))
                continue;
            // Both the old and the new strip are needed: when the last row is gone, only its old
            // strip clears what was drawn there.
            if (was)
                changed += QRect(0, was->Top, width, was->Height);
            if (is)
                changed += QRect(0, is->Top, width, is->Height);
        }
    }
    // What is asked for now is what the screen will show: a release that
    // changed nothing on screen leaves nothing to compare the next one with.
    std::swap(m_slots, m_now);
    m_whole = now;
    m_touched.clear();
    m_known = true;
    return changed;
}
