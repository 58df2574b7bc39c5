#pragma once
// The two small records of the order book's column catalogue, one per
// column key of a view: the field id and title of a column, and its default
// width in characters (pixels = characters x point size of the grid font).
#include <QString>

class TWrapper
{
public:
    TWrapper(const QString &fieldId, const QString &title) : FieldID(fieldId), Title(title) {}
    // The name of the record property the column shows ("ROrder_No").
    QString FieldID;
    // The title in the language current when the catalogue was built.
    QString Title;
};

class TWrapInt
{
public:
    explicit TWrapInt(int value) : Value(value) {}
    int Value;
};
