#pragma once
// The column catalogue of the order book views: every column key with the
// record property it shows (its field id), its title in the three
// languages, its default width in characters, its alignment, its kind
// (plain text, tick box, button) and when a view may offer it. One table,
// in the views' standard column order; everything else about columns (the
// lists a view keeps, the grid it builds) reads it.
#include "knobed/KnobTypes.h"

#include <QString>
#include <QStringList>

namespace OrderBookColumns {

// When a view may offer a column.
enum class TAvailability {
    Always,
    // Only with the view's acknowledgement switch on.
    Acknowledge,
    // Only with the view's action-column switch on.
    Action,
    // Only with the action-column and the reverse-column switches on.
    ActionReverse,
    // Checked against the permitted list only, never the visible list.
    PermittedOnly,
    // Only for a login holding "ORDChange".
    ChangeEntitled,
};

struct TColumn {
    const char *Key;
    const char *FieldId;
    const char *English;
    const char *Traditional;
    const char *Simplified;
    int Width; // characters
    bool RightAligned;
    // tdtString for text cells, tdtCheck for tick boxes, tdtButton for
    // push buttons.
    TIsDataType Kind;
    // Button caption ("Now", "+1", "-1"); empty for other kinds.
    const char *Caption;
    TTolvPlugImageType Image;
    TAvailability Availability;
};

// Every column, in standard order.
const TColumn *Catalogue(int &count);
// The column of a key (exact spelling); nullptr when unknown.
const TColumn *Find(const QString &key);

// Keys in standard order (the default columns' order).
QStringList StandardKeys();
// The standard order with "AMOUNT" placed between "PENDING_STATUS" and
// "BOARD_LOT" (the all-columns order).
QStringList AllColumnsKeys();

// Right-aligned keys, in their list order (the numeric columns). "REF_ID"
// and "USER_MESSAGE" stay left whatever the list says.
const QStringList &RightAlignedKeys();
bool IsRightAligned(const QString &key);

// The title in a language: 2 traditional Chinese, 3 simplified Chinese,
// anything else English. In a fund book "SIDE" is "D/W" (FundSideTitle).
QString Title(const TColumn &column, int language, bool fundBook);
// A fund book's "SIDE" title, deposit or withdrawal, in a language.
QString FundSideTitle(int language);
// The language the titles are shown in now.
int CurrentLanguage();

// The text of a button caption in a language.
QString ButtonCaption(const TColumn &column, int language);

} // namespace OrderBookColumns
