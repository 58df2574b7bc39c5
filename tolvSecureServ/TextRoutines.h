#pragma once
// Small text and number routines shared by the secure-channel library, the
// chart package and the main program.
#include <QString>
#include <QtGlobal>

// After trimming: not empty, digits with at most one "." and an optional
// leading "+" or "-" (a sign alone counts, as it always has).
bool isDigit(const QString &text);

// The character at index is one of the delimiter characters.
bool IsAnsiDelimiter(const QString &delimiters, const QString &text, int index);

// The character at index is a full-width (ideographic) blank, the pair
// 0xA1 0x40 of the Big5 code page.
bool isChineseSpace(const QString &text, int index);
// Without leading and trailing blanks (control characters included) and
// full-width blanks.
QString TrimChineseChar(const QString &text);

// An integer text in decimal, zero-padded on the left to width (a longer
// number is kept whole); any other text unchanged.
QString FormatSymbol(const QString &text, int width);

// Volumes in short form: "" for n <= 0, n itself below 10000, else
// thousands "K", millions "M" or billions "B"; a scaled value of 10 or more
// is rounded to a whole number, a smaller one written "0.0".
QString FormatVolume(qint64 n);

// Hexadecimal digits (either case) accumulated into a 32-bit integer; other
// characters are skipped.
int HexToInt(const QString &text);
// Eight upper-case hexadecimal digits.
QString IntToHex2(int n);
// Each character's code in upper-case hexadecimal, at least two digits each.
QString ConvertStringToHex(const QString &text);

bool IsDoubleEqual(double a, double b);
// 0 when equal as above, 1 when a < b, -1 when a > b.
int CompareDouble(double a, double b);
