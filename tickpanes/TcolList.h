#pragma once
// The column model of every grid whose columns the user chooses, orders and
// sizes: one Tcolinfo per column, kept in display order by a TcolList, and
// the one-line column string that views keep in their layouts.
#include <QString>
#include <memory>
#include <vector>

// Cell alignment of the string-align grid (ordinals are written to column strings).
enum TMyAlign : int { taRight = 0, taLeft = 1, taCenter = 2 };
enum TColStyle : int { csNormal = 0, csCheckBox = 1, csButton = 2 };

class Tcolinfo
{
public:
    int attr = 0;               // attribute id the column shows
    QString showLabel;          // caption
    TMyAlign alignment = taRight;
    int width = 0;              // minimum width, in the grid's unit
    int precision = -1;         // decimals; -1 = the formatter's default
    TColStyle ColStyle = csNormal;
    bool CustomColumn = false;  // added by the user, not by the view's defaults
    bool IsVisible = true;

    // Copies everything but ColStyle: the cell kind belongs to the grid
    // that owns the target column.
    void Assign(const Tcolinfo &source);
};

using TcolinfoPtr = std::shared_ptr<Tcolinfo>;

// Ordered (key, column) entries; the key is the column's attr as decimal
// text and may repeat. Columns are shared: Assign between lists makes both
// refer to the same column objects, which live as long as any list (or
// other holder) keeps them.
class TcolList
{
public:
    TcolList() = default;
    TcolList(const TcolList &other) = default;
    TcolList &operator=(const TcolList &other) = default;

    // Appends a new column (not custom, visible) and returns it.
    Tcolinfo *AddColumn(int attr, const QString &label, TMyAlign alignment, int width, int precision,
                        TColStyle style = csNormal);
    // The column at index; nullptr when index >= count. A negative index throws std::out_of_range.
    Tcolinfo *getColInfo(int index) const;
    TcolinfoPtr getColInfoPtr(int index) const;
    // Appends when index == count, else replaces key and column at index;
    // any other index throws std::out_of_range.
    void setColInfo(int index, TcolinfoPtr column);
    // Inserts before index (0..count); removes; moves an entry to another
    // position. Indexes out of range throw std::out_of_range.
    void Insert(int index, TcolinfoPtr column);
    void Delete(int index);
    void Move(int from, int to);
    // Index of the first entry whose key equals the text, -1 when none.
    int indexOf(const QString &attrText) const;
    int getCount() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }
    // Shares the other list's columns.
    void Assign(const TcolList &other) { m_entries = other.m_entries; }

    // "caption:attr:alignment:width:precision:style:custom:visible," per column.
    QString WriteObjectsToString() const;
    // Appends the columns parsed from a column string; malformed records are
    // skipped (and logged when a number does not convert), never thrown.
    void ReadObjectsFromString(const QString &text);

private:
    struct Entry {
        QString key;
        TcolinfoPtr column;
    };
    std::vector<Entry> m_entries;
};

// Captions travel unescaped in column strings, so a ":" or "," in one would
// split its record. These escape exactly those characters (and an "&" that
// starts an escape) the way wire values escape theirs; any other caption is
// written byte for byte as before.
QString EncodeColumnCaption(const QString &caption);
QString DecodeColumnCaption(const QString &text);
