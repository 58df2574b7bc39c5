#pragma once
// The trading server's answer to a monitor's sort request, pushed on the
// item "customsort_" + user: the request's own values and the sorted account
// codes of the requested rows.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TSortRecord
{
public:
    TSortRecord() { Reset(); }

    // Empties the texts and the values, zeroes the numbers and sets
    // Descending.
    void Reset();
    // Reads a pushed line: its command and item fields are skipped, the rest
    // is read as tag and value pairs up to a tag without a value (tags from
    // 200 up are the sorted codes, in order; other unknown tags are skipped).
    // Answers false, leaving the record as it was, for a line of fewer than
    // two fields.
    bool ReadReply(const QByteArray &line);
    // The attribute number of a sort code "1" to "5"; 0 for any other text.
    static std::int32_t SortAttrOf(const QString &code);

    QString UserId;          // 13
    bool Descending = true;  // 25: "0" sets it, "1" clears it
    QString MemberKey;       // 0
    std::int32_t SortAttr = 0;   // 11
    std::int32_t StartIndex = 0; // 3
    std::int32_t RowCount = 0;   // 4
    QString RequestKey;      // 74
    QString Extra;           // 33
    QStringList Values;      // 200 and up
};
