#pragma once
// What an order book grid showed at its last paint, row by row on screen,
// so that a grid held while reports arrive repaints at its release only the
// rows whose picture changed. Qt drops every repaint asked for while the
// grid is held (its row layout after new rows asks for the whole screen),
// so the release cannot learn from Qt what changed: it compares the rows on
// screen now with the rows painted last. A row's picture depends on which
// row stands there and where, its cells (the row's change count), whether
// it is open, has children, is selected or current, and the branch lines
// of the rows above it; everything else that is drawn (scrolling, columns,
// colours, fonts, focus) is compared for the whole grid, and any difference
// there repaints the whole screen.
#include <QFont>
#include <QItemSelection>
#include <QModelIndex>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QSize>

#include <vector>

class TOrderBookGrid;
class TOrderBookGridModel;
struct TOrderBookNode;

class TOrderBookScreenRows : public QObject
{
public:
    TOrderBookScreenRows(TOrderBookGrid *grid, TOrderBookGridModel *model);

    // The grid is about to paint (outside a hold): what it paints is what
    // stands on screen now.
    void Painted();
    // What the screen shows is not known (a paint while held, or a change
    // the rows do not tell): the next release repaints the whole screen.
    void Forget() { m_known = false; }
    // The part of the screen whose picture differs from the last paint
    // (the whole screen when that is not known). Lays the grid out first
    // if a layout is due, so the caller keeps the grid's repaints off
    // meanwhile: the layout's own repaint would be the whole screen.
    QRegion Changed();

private:
    struct TSlot {
        const TOrderBookNode *Node = nullptr;
        unsigned Version = 0;
        int Top = 0;
        int Height = 0;
        unsigned State = 0;
        bool operator==(const TSlot &o) const
        {
            return Node == o.Node && Version == o.Version && Top == o.Top && Height == o.Height && State == o.State;
        }
    };
    // What is drawn for the whole grid.
    struct TWhole {
        int Vertical = 0;
        int Horizontal = 0;
        QSize Size;
        int HeaderLength = 0;
        int HeaderOffset = 0;
        unsigned HeaderChanges = 0;
        unsigned ModelResets = 0;
        qint64 Palette = 0;
        QFont Font;
        bool Focus = false;
        bool Active = false;
        bool operator==(const TWhole &o) const
        {
            return Vertical == o.Vertical && Horizontal == o.Horizontal && Size == o.Size &&
                   HeaderLength == o.HeaderLength && HeaderOffset == o.HeaderOffset && HeaderChanges == o.HeaderChanges &&
                   ModelResets == o.ModelResets && Palette == o.Palette && Focus == o.Focus && Active == o.Active &&
                   Font == o.Font;
        }
    };

    void Take(std::vector<TSlot> &rows, TWhole &whole) const;
    unsigned StateOf(const TOrderBookNode *node, const QModelIndex &index) const;
    // Rows whose selection or current state changed since the last paint.
    void Touched(const QItemSelection &range);

    TOrderBookGrid *m_grid;
    TOrderBookGridModel *m_model;
    bool m_known = false;
    std::vector<TSlot> m_slots;
    TWhole m_whole;
    std::vector<TSlot> m_now;
    QSet<const TOrderBookNode *> m_touched;
    unsigned m_headerChanges = 0;
    unsigned m_modelResets = 0;
};
