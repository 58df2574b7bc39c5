#pragma once
// A price alert: a high and a low limit on the last price of one symbol.
#include "tickpanes/QuoteAttrMap.h"

#include <QString>

enum TAlertMatch : int { alNone = 0, alLow = 1, alHigh = 2 };

class TAlert
{
public:
    // Saved in "alert.alt".
    QString symbol;
    double high = 0; // 0 = no high limit
    double low = 0;  // 0 = no low limit

    // Session state only: set by a check that reaches a limit and cleared
    // only by editing that limit or clearing all limits.
    bool highReached = false;
    bool lowReached = false;

    // Checks a last price: alHigh when it reached the high limit, else
    // alLow when it reached the low one, else alNone. No last price (empty
    // or not a number) reaches no limit.
    int fitAlertLast(const QString &lastText);
    // The same check on the last price (attribute 3) of a price item.
    int fitAlert(const TQuoteAttrSource &item);
    template <class Item>
        requires requires(Item &i) { i.getValue(3); i.Key; }
    int fitAlert(Item *item)
    {
        return item ? fitAlert(QuoteAttrSourceOf(*item)) : int(alNone);
    }

    // The display name: the English name (attribute 21) of the symbol's
    // static price item, followed by the name of the current language
    // (505 from code page 936 in simplified Chinese, else 36 from 950).
    // Kept once it is not empty.
    QString getName();

private:
    QString m_name;
};
