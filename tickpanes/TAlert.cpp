#include "tickpanes/TAlert.h"

#include "platform/CodePage.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TPropertySetting.h"
#include "tolvlib/tolvPriceText.h"

int TAlert::fitAlertLast(const QString &lastText)
{
    bool ok = false;
    double last = lastText.trimmed().toDouble(&ok);
    if (!ok)
        last = 0;
    // A symbol that has not traded has no last price; it has not fallen to
    // any low limit.
    if (last == 0)
        return alNone;
    if (high > 0 && high <= last) {
        highReached = true;
        return alHigh;
    }
    if (low > 0 && last <= low) {
        lowReached = true;
        return alLow;
    }
    return alNone;
}

int TAlert::fitAlert(const TQuoteAttrSource &item)
{
    getName();
    return fitAlertLast(item.value ? platform::ToUnicode(item.value(3), -1) : QString());
}

QString TAlert::getName()
{
    if (!m_name.isEmpty())
        return m_name;
    const std::optional<TQuoteAttrSource> item = StaticItemOf(symbol);
    if (!item || !item->value)
        return m_name;
    QString name = platform::ToUnicode(item->value(21), -1).trimmed();
    const QString chinese = CurrentLangID == 3 ? DeCodeChinese(item->value(505), 936) : DeCodeChinese(item->value(36), 950);
    if (!chinese.trimmed().isEmpty())
        name = name + u' ' + chinese;
    m_name = name;
    return m_name;
}
