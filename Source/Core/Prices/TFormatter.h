#pragma once
// Number texts the client shows: prices and amounts with a chosen number of
// decimals, thousands grouping and decimal-point alignment, volumes with K,
// M and B, bond prices as whole units and fractions, and the cell text of a
// published property of an order, exchange order or trade with rules per
// exchange. Every grid and view owns its own formatter.
//
// Separators come from the platform's format settings (never the process
// locale). Rounding is half away from zero at the last shown digit, on the
// value as a user would read it (1.005 with two decimals gives 1.01).
#include "Source/Core/Records/TPublishedRecord.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class TsubItem;
class TUserConfigMgr;

class TFormatter
{
public:
    // Reads "Preference" "BondPriceDenominator" and "DenominatorModeValue"
    // from the process user configuration.
    TFormatter();
    // The same from the configuration given, which the formatter borrows
    // for the per-series bond denominators and which must outlive it.
    explicit TFormatter(const TUserConfigMgr *config);

    // Decimals for average fill prices.
    int FillPrecision = 6;
    // Bit 1 rounds buy fill prices up, bit 2 rounds sell fill prices down.
    int FillPriceMode = 0;
    // -1: none.
    int BondDenominator = -1;
    // 1: fraction form and per-series denominators; otherwise tick form.
    int DenominatorMode = 0;
    // False: the user and account of exchange orders and trades show empty.
    bool ShowUserAccount = false;

    // Fixed decimals (-1: up to nine significant ones). With Pad, trailing
    // zeros go and blanks take their place so that up to three decimals
    // line up on the point; a value of 1e11 or more is not rounded.
    QString FloatFormat(int decimals, bool pad, long double value) const;
    // The text as a number, formatted without padding; empty when it is
    // not a number.
    QString FloatFormat(const QString &text, int decimals) const;
    // Every significant decimal (up to nine), padded so that 12, 12.5,
    // 12.25 and 12.125 come out equally wide.
    QString FloatFormat(double value) const;
    // As FloatFormat(decimals, ...), aligned to a fraction field of width
    // digits when align is set.
    QString FloatAllianFormat(int decimals, bool align, long double value, int width) const;
    QString FloatAllianSpaceFormat(int width, double value) const;
    // Thousands grouping; zero gives empty text.
    QString IntegerFormat(qint64 value) const;
    // Empty when the text is not an integer.
    QString IntegerFormat(const QString &text) const;
    // "999", "1.5K", "1.2M", "3B"; empty for zero and negative volumes.
    QString FormatVolume(qint64 volume) const;
    QString RoundDownFormat(int decimals, bool pad, double value) const;
    // Raised to the next step of decimals when the value has more decimals;
    // pad is not used.
    QString RoundUpFormat(int decimals, bool pad, double value) const;
    // Rounding of a fill price by FillPriceMode's bits.
    QString PriceFormat(int mode, int decimals, double value, bool isBuy) const;
    // "12 5/32" (DenominatorMode 1) or "101-16 1/2" (tick form).
    QString BondPriceFormat(int denominator, double value) const;

    // A symbol's value: scaled by its price display ratio and, for a bond,
    // written in bond form (see the source for the denominator's choice).
    QString DisplayFloatFormat(const QString &symbol, int decimals, long double value, bool pad, int denominator,
                               bool isBond) const;
    QString DisplayFLoatFormat(const QString &symbol, int denominator, double value, bool isBond) const;
    QString DisplayPriceFormat(const QString &symbol, int mode, double value, int decimals, bool isBuy,
                               int denominator, bool isBond) const;

    // The cell text of the record's property. Client orders, exchange
    // orders and trades of exactly those classes only (see TRecordClass);
    // empty for anything else, a missing property or a value not available.
    QString OrderFormat(TPublishedRecord *obj, const QString &propName) const;

    // The exchange formatters (chosen by the record's "RExch").
    QString OrderFormatDefault(TPublishedRecord *obj, const QString &propName) const;
    QString OrderFormatHKFE(TPublishedRecord *obj, const QString &propName) const;
    QString OrderFormatSEHK(TPublishedRecord *obj, const QString &propName) const;

private:
    const TUserConfigMgr *m_config;

    QString OrderXFormat(TPublishedRecord *obj, const QString &propName, bool hideUserAccount,
                         bool remarkSpace) const;
    using FloatRule = std::function<QString(TPublishedRecord *, const QString &, double)>;
    QString FormatProperty(TPublishedRecord *obj, const QString &propName, const FloatRule &floatRule) const;
    QString FillPriceRule(TPublishedRecord *obj, double price) const;
    // The bond denominator of a symbol: attribute 1500 of its static item
    // and the mode's override; 0 when there is no bond form.
    int BondDenominatorOf(const QString &symbol, TsubItem *item, int argument) const;
    QString Display(const QString &symbol, long double value, int denominator, bool isBond,
                    const std::function<QString(long double)> &plain) const;
};
