/*
 * Adds tagged values to an order line's text and, in the same call, keeps the account and order
 * number noted beside it, or draws those facts from a parsed line or an order record.
 */
#include "Source/Orders/TOrderLine.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "platform/CodePage.h"

#include <memory>

TOrderLineFacts TOrderLineFacts::FromLine(const QString &line)
{
    const std::unique_ptr<TtolvOrder> read = TtolvOrder::CreateFromCommand(platform::FromUnicode(line));
    return {read->Account, read->TolvOrderNo, read->OptionValue(QStringLiteral("PopupID"))};
}

TOrderLineFacts TOrderLineFacts::Of(const TtolvOrder &order)
{
    return {order.Account, order.TolvOrderNo, order.OptionValue(QStringLiteral("PopupID"))};
}

void DDSAddString(TOrderLine &line, int tag, const QString &text)
{
    // Given line.text, a plain QString, this picks the overload of DDSLine.h and not this function
    // again; a tag added twice leaves the later value in facts.
    DDSAddString(line.text, tag, text);
    if (tag == 6)
        line.facts.orderNo = text;
    else if (tag == 10)
        line.facts.account = text;
}

void DDSAddInteger(TOrderLine &line, int tag, qint64 value)
{
    DDSAddInteger(line.text, tag, value);
    if (tag == 6)
        line.facts.orderNo = QString::number(value);
    else if (tag == 10)
        line.facts.account = QString::number(value);
}

void DDSAddDouble(TOrderLine &line, int tag, double value)
{
    // Never a route tag: the account and order number are texts.
    DDSAddDouble(line.text, tag, value);
}
