#pragma once
// The alert conditions of the fund monitors: one condition per column
// (TMMAlertDetailRecord) and the set a monitor or its alert dialog holds
// (TMMAlertInfo, keyed by the decimal attribute id).
//
// A condition travels as one line of the alert files: the comma text of its
// name=value items ("AlertFieldID", "AlertField", "AlertSide", the three
// "...LvlValue" thresholds and the four "...Enable" flags "1"/"0"), items
// holding a blank, comma or quote quoted as string lists quote them, an item
// whose value would be empty left out. Thresholds are written and read with
// "." as the decimal point whatever the user's separators are, so a file
// reads back under any settings.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>

class TMMAlertDetailRecord
{
public:
    enum : int { asBelow = 0, asAbove = 1 };

    TMMAlertDetailRecord() = default;
    // Copies every field of the source.
    void Assigned(const TMMAlertDetailRecord &source);

    // Empty for a record without a column (AlertFieldID below 0).
    QString ToString() const;
    // Empty text changes nothing. Each name found sets its field: numbers
    // only when they read whole (else the field keeps its value), the label
    // only when not empty, each flag true only for "1".
    void FromString(const QString &text);

    int AlertFieldID = -1;
    QString AlertField;
    int AlertSide = -1;
    double FirstLvlValue = 0;
    double SecondLvlValue = 0;
    double ThirdLvlValue = 0;
    // The row's check box; kept, the level rule does not read it.
    bool AlertFieldEnable = false;
    // The threshold of that level was entered.
    bool FirstLvlEnable = false;
    bool SecondLvlEnable = false;
    bool ThirdLvlEnable = false;

    bool operator==(const TMMAlertDetailRecord &other) const = default;
};

class TMMAlertInfo
{
public:
    TMMAlertInfo() = default;
    TMMAlertInfo(const TMMAlertInfo &) = delete;
    TMMAlertInfo &operator=(const TMMAlertInfo &) = delete;

    // Frees every record (the list itself always exists here).
    void ResetValue() { ClearAlertFieldInfoList(); }
    void ClearAlertFieldInfoList() { AlertFieldInfoList.Clear(); }

    // Stored under the decimal id; a record whose id is held already is
    // dropped and nullptr answered.
    TMMAlertDetailRecord *Add(std::unique_ptr<TMMAlertDetailRecord> record);
    // A copy of every record of the source, the first of each id kept.
    void CopyFrom(const TMMAlertInfo &source);

    int Count() const { return AlertFieldInfoList.Count(); }
    const TMMAlertDetailRecord *At(int index) const { return AlertFieldInfoList.GetByIndex(index); }
    const TMMAlertDetailRecord *Find(int fieldId) const { return AlertFieldInfoList.GetItem(QString::number(fieldId)); }

    TOwnedElHashList<TMMAlertDetailRecord> AlertFieldInfoList;
};
