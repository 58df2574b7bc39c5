#pragma once
// The checks a new order goes through before it is placed, each on its own:
// the better-price question, the lot-size template of "LotSizePrice_Warning"
// (read again at each check), the quantity and price limits of the user's
// preferences, and the refusal of auction orders on the exchanges of
// "NonAOExchList". Each shows its box only with showMessages and always logs
// a refusal. True when the order passes (NonAOExchChecking: true when it
// refuses the order).
#include "Source/Orders/TLotSizeTemplate.h"

#include <QString>
#include <QStringList>

class TtolvOrder;
struct TOrderActionSettings;

class TNewOrderChecks
{
public:
    struct Values {
        // "BETTERPRICE" and "BETTERPRICEWarningDefaultYes".
        bool betterPrice = false;
        bool betterPriceWarningDefaultYes = false;
        // "NonAOExchList".
        QStringList nonAOExchList;

        static Values Of(const TOrderActionSettings &settings);
    };

    explicit TNewOrderChecks(Values values);

    // A buy above the ask, a sell below the bid (live prices with data).
    bool isBetterPrice(const QString &symbol, int side, double price) const;
    bool BestPriceChecking(TtolvOrder *order) const;
    bool ValidateOrderLotSizePrice(TtolvOrder *order, bool showMessages);
    bool ValidateOrderQty(TtolvOrder *order, bool showMessages) const;
    bool ValidateOrderPrice(TtolvOrder *order, bool showMessages) const;
    bool NonAOExchChecking(TtolvOrder *order, bool showMessages) const;
    // The entries of the template text (the earlier ones discarded).
    void ParserTemplateString(const QString &text);
    const TLotSizeTemplate &LotSizeTemplate() const { return m_lotSizeTemplate; }
    // Set by ValidateOrderLotSizePrice when a template entry applied: the
    // template then takes the place of the quantity and price limits.
    bool TemplateApplied() const { return m_templateApplied; }

private:
    Values m_values;
    TLotSizeTemplate m_lotSizeTemplate;
    bool m_templateApplied = false;
};
