/*
 * Checks one row's item against the alert set for its symbol and answers through the alert
 * window's mode: prompt mode shows a message and leaves the colour alone, colour mode returns the
 * row's colour.
 */
#include "tickpanes/PriceListAlerts.h"

#include "tickpanes/PriceItemSource.h"
#include "tickpanes/TAlert_Form.h"
#include "tolvlib/TsubItem.h"

#include <QCoreApplication>

namespace {

QString PriceListAlertsTr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

} // namespace

TPriceListAlertColour CheckPriceListAlert(TsubItem *item, const QString &symbol)
{
    TAlert_Form *form = Alert_Form();
    if (!form)
        return TPriceListAlertColour::None;
    TAlert *alert = form->alertOf(symbol);
    if (!alert)
        return TPriceListAlertColour::None;
    const TQuoteAttrSource source = PriceItemSource(item, symbol);
    // Taken before fitAlert, so that a flag it raises shows up as newly reached and a limit
    // reached earlier is not prompted again.
    const bool wasHigh = alert->highReached;
    const bool wasLow = alert->lowReached;
    const int match = form->fitAlert(source);
    if (match == alNone)
        return TPriceListAlertColour::None;
    if (form->isPromptWindow()) {
        const QString last = item->getValue(3);
        if (alert->highReached && !wasHigh)
            form->showMessage(PriceListAlertsTr("%1 is up to %2").arg(symbol, last));
        else if (alert->lowReached && !wasLow)
            form->showMessage(PriceListAlertsTr("%1 is down to %2").arg(symbol, last));
        return TPriceListAlertColour::None;
    }
    // Unlike the prompt, the colour is returned on each matching update, not just the first.
    if (form->isChangeColorOnly())
        return match == alLow ? TPriceListAlertColour::Low : TPriceListAlertColour::High;
    return TPriceListAlertColour::None;
}
