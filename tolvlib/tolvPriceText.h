#pragma once
// Price text of the screens: plain, abbreviated ("2.5  M"), fractional
// ("1/20") and bond prices in fractions of a denominator, under two
// process-wide settings that the configuration manager sets at start-up.
// Also the small symbol and feed-text helpers that go with them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// 1: bond prices as fractions of the denominator ("99 5/32"); any other
// value: the quarter notation ("99-16 1/4").
int BondPriceStyle();
void SetBondPriceStyle(int style);

// Market code = denominator pairs ("name=value"), or none.
const std::optional<QStringList> &BondDenominatorList();
void SetBondDenominatorList(std::optional<QStringList> list);

// A symbol of 1 to 4 characters that reads as an integer, zero-padded to
// five digits ("5" -> "00005"); any other symbol unchanged.
QString Convertsymbol(const QString &symbol);

// Feed text in a code page (950, 936 or 54936).
QString DeCodeChinese(const QByteArray &bytes, int codePage);

// A number text as the price columns show it; precision -1 means "as many
// decimals as needed", a lower one the number format's default of two
// (trailing zeros blanked, blanks kept). Numbers are read with "." whatever the settings;
// the text written uses the process-wide separators.
QString myFormatfloat(const QString &text, int precision, bool blankZero, bool fraction, bool freeFormat);

QString BondFormatPrice(const QString &priceText, int denominator, bool roundDown);
QString BondFormatPrice(double price, int denominator, bool roundDown);

// What the price text reads of a symbol's price item: attribute values by id
// (empty when absent) and the item's symbol.
struct tolvPriceAttributes {
    QString Symbol;
    std::function<QString(int attributeId)> Value;
};

// The subscription manager makes the static price items the price text
// looks symbols up in; it installs its lookup here while it exists (an
// empty function removes it). Without one, DisplayFormat writes plain text.
using tolvPriceItemLookup = std::function<std::optional<tolvPriceAttributes>(const QString &symbol)>;
// The owner names who installed the lookup, so that a manager going away
// removes only its own and never one installed after it.
void SetPriceItemLookup(tolvPriceItemLookup lookup, const void *owner = nullptr);
// Removes the lookup when `owner` installed the current one.
void ClearPriceItemLookup(const void *owner);

QString DisplayFormat(const QString &symbol, const QString &priceText, int precision, bool blankZero, bool fraction,
                      bool freeFormat, int denominator);
QString DisplayFormat(const QString &symbol, double price, int precision, bool blankZero, bool fraction,
                      bool freeFormat, int denominator);

// -1 without an item or when its denominator (attribute 1500) is not an integer.
int GetDenominator(const tolvPriceAttributes *item, int denominator);
