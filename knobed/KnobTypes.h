#pragma once
// Value kinds, editor presets and button pictures of the sectioned edit.
// Stored forms hold the ordinals, so they stay in this order.
#include <cstdint>

enum TIsDataType : std::uint8_t {
    tdtInteger, tdtString, tdtMultiline,
    tdtD, tdtDD, tdtDDD, tdtDDDD,
    tdtM, tdtMM, tdtMMM, tdtMMMM,
    tdtYY, tdtYYYY,
    tdt24H, tdt24HH, tdt12H, tdt12HH, tdtAP, tdtAMPM,
    tdtN, tdtNN, tdtS, tdtSS,
    tdtROList, tdtColor, tdtCheck, tdtButton, tdtImage, tdtImageCaption, tdtImageMemo,
};

enum TEditorType : std::uint8_t {
    tetCustom, tetSimple, tetMemo, tetYesNo, tetTrueFalse, tetCheckBox, tetInteger, tetCurrency,
    tetPercent, tetButton, tetImage, tetImageCaption, tetImageMemo, tetColor, tetDropDownCheckList,
    tetDropDownList, tetDropDown, tetDropdownTree, tetIPAddress, tetGeneralDate, tetLongDate,
    tetMediumDate, tetShortDate, tetLongTime, tetMediumTime, tetShortTime,
    tetD, tetDD, tetDDD, tetDDDD, tetM, tetMM, tetMMM, tetMMMM, tetYY, tetYYYY,
    tetH, tetHH, tetN, tetNN, tetS, tetSS, tetPassword,
};

enum TTolvPlugImageType : std::uint8_t { oiNull, oiCancel, oiActive, oiInactive, oiChange };

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// Numeric kinds hold a number as their value text, and setting the value
// also sets the item index from that number.
constexpr bool IsNumericDataType(TIsDataType t)
{
    switch (t) {
    case tdtInteger: case tdtD: case tdtDD: case tdtM: case tdtMM: case tdtYY: case tdtYYYY:
    case tdt24H: case tdt24HH: case tdt12H: case tdt12HH: case tdtN: case tdtNN: case tdtS: case tdtSS:
    case tdtCheck:
        return true;
    default:
        return false;
    }
}

constexpr bool IsDaySection(TIsDataType t) { return t == tdtD || t == tdtDD; }
constexpr bool IsWeekdaySection(TIsDataType t) { return t == tdtDDD || t == tdtDDDD; }
constexpr bool IsMonthNumberSection(TIsDataType t) { return t == tdtM || t == tdtMM; }
constexpr bool IsMonthNameSection(TIsDataType t) { return t == tdtMMM || t == tdtMMMM; }
constexpr bool IsMonthSection(TIsDataType t) { return t >= tdtM && t <= tdtMMMM; }
constexpr bool IsYearSection(TIsDataType t) { return t == tdtYY || t == tdtYYYY; }
constexpr bool Is24HourSection(TIsDataType t) { return t == tdt24H || t == tdt24HH; }
constexpr bool Is12HourSection(TIsDataType t) { return t == tdt12H || t == tdt12HH; }
constexpr bool IsAmPmSection(TIsDataType t) { return t == tdtAP || t == tdtAMPM; }
constexpr bool IsImageSection(TIsDataType t) { return t == tdtImage || t == tdtImageCaption || t == tdtImageMemo; }
// Sections whose editor paints itself instead of showing an edit box.
constexpr bool IsOwnerDrawnDataType(TIsDataType t)
{
    return t == tdtROList || t == tdtColor || t == tdtCheck || IsImageSection(t);
}
