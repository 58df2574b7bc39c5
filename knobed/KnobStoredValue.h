#pragma once
// Reading one value of the sectioned edit's stored data (section properties,
// item data). Stored data can be damaged or crafted, and Qt reads whatever
// value a stream announces: lists nested without end (which exhaust the
// stack) or a list count of billions (which it reserves at once). So only
// the plain kinds of value the control itself stores are read, and a list
// only when the stream holds enough bytes for the items it announces.
#include <QDataStream>
#include <QVariant>

namespace knobstore {

// Reads the next value into `value`; false (the stream marked corrupt) for
// a kind of value not stored by the control, or one the stream cannot hold.
bool ReadStoredValue(QDataStream &in, QVariant &value);

} // namespace knobstore
