#pragma once
// What the price list keeps of every update, whether or not its row is on
// screen: the tick direction of the last price (stored on the item, where
// other views read it), the arrow of a bid or ask against its previous
// value, and whether a cell's value changed. The text itself is made only
// when a cell is shown: a cell flashes when its text does, and a changed
// cell keeps the text it showed before until it is next looked at (painted,
// read, or the flash reset comes), which then decides whether it flashes.
// Off screen the reset keeps the values instead of making the text.
#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

class TsubItem;

namespace pricelist {

constexpr int kSymbolAttr = -1;
constexpr int kTickAttr = 50;
constexpr int kLastSeenAttr = 2003;
constexpr int kPlaceholderAttr = 9999;
constexpr double kEpsilon = 1e-6;

// The arrows of bid and ask cells and the tick column's marks.
inline const QChar kArrowUp = QChar(0x2191);
inline const QChar kArrowDown = QChar(0x2193);
// Linux has no symbol font with the tick column's arrows,
// so the tick shows Unicode triangles in the column's own font.
inline const QString kTickUp = QStringLiteral("\u25B2");
inline const QString kTickDown = QStringLiteral("\u25BC");

// Attribute 50 ("0" same, "1" up, "2" down) from the last price against the
// one seen before (attribute 2003), then 2003 := the last price.
void UpdateTick(TsubItem *item);

// Whether the column's attribute gets an arrow (bid and ask).
inline bool HasArrow(int attr) { return attr == 1 || attr == 2; }

// The attributes a column's text is made of (the column's own first).
// A line that carries none of them leaves the column as it was.
const std::vector<int> &CellDeps(int attr);

// A fingerprint of what a column's text is made of for an item: equal
// fingerprints give equal text. `empty` tells whether there is nothing to
// show yet (a first value does not flash).
std::uint64_t CellInputs(const TsubItem *item, int attr, bool &empty);

// A fingerprint of every value the column's text may be made of (CellDeps):
// with the same looks, equal fingerprints give equal text.
std::uint64_t TextInputs(const TsubItem *item, int attr);

// One cell's marks, kept per update.
struct CellMarks {
    std::uint64_t inputs = 0;
    double number = 0;      // bid/ask: the value the arrow compares with
    QString shown;          // while the list flashes cells: the text last shown (null: not known)
    bool hasInputs = false; // something was shown before
    bool pending = false;   // changed since shown was taken: whether it flashes is still open
    bool hasNumber = false;
    bool flashing = false;
    // The cell was off screen when the flash reset came: instead of the text
    // it showed, the values that text is made of were kept (in CellDeps
    // order, with the arrow), and the text is made from them only when the
    // next change is compared. Most such cells are never looked at.
    bool shownKept = false;
    char keptArrow = 0;
    char arrow = 0; // 0 none, 1 up, 2 down
    std::vector<QString> kept;
};

// What one update did to a cell.
enum CellChange : unsigned {
    CellChanged = 1, // its text (or arrow) is new
    CellReplaced = 2, // ... and replaced a shown value
};
// Applies one update of the item to a cell's marks (CellChange bits).
unsigned NoteCell(CellMarks &marks, const TsubItem *item, int attr);
// The fingerprint of a cell whose inputs changed since it was last taken.
constexpr std::uint64_t kUnknownInputs = 0;
// NoteCell for an update known to have changed a value the cell is made of
// (the item tells which values a line changed): the cell has changed, and
// only a bid's or ask's value is read, for its arrow.
unsigned NoteChangedCell(CellMarks &marks, const TsubItem *item, int attr);

} // namespace pricelist
