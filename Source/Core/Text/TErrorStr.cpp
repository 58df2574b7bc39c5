/*
 * Builds the message for a check code by a linear search through a constant table, with
 * translation done at lookup. The number is written first, so even an unknown code can be told
 * from the result.
 */
#include "Source/Core/Text/TErrorStr.h"

#include <QCoreApplication>

namespace {

struct CheckText {
    int code;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves the English literal in place. Its
// context must match the one passed to translate() below, or the translation is not found.
constexpr CheckText kCheckTexts[] = {
    {1, QT_TRANSLATE_NOOP("TErrorStr", "Change order failed.  Trying to cancel order.  Please inactivate order if it fails")},
    {2, QT_TRANSLATE_NOOP("TErrorStr", "Order not outstanding")},
    {3, QT_TRANSLATE_NOOP("TErrorStr", "Previous Change/Cancel still pending. Please RESET order")},
    {4, QT_TRANSLATE_NOOP("TErrorStr", "Exchange Order not replied")},
    {5, QT_TRANSLATE_NOOP("TErrorStr", "Invalid Symbol")},
    {6, QT_TRANSLATE_NOOP("TErrorStr", "Invalid Quantity")},
    {7, QT_TRANSLATE_NOOP("TErrorStr", "Price is not at spread level")},
    {8, QT_TRANSLATE_NOOP("TErrorStr", "Please specify Quantity")},
    {9, QT_TRANSLATE_NOOP("TErrorStr", "Please specify symbol of security")},
    {10, QT_TRANSLATE_NOOP("TErrorStr", "Please specify Buy or Sell")},
    {11, QT_TRANSLATE_NOOP("TErrorStr", "Account not specified")},
    {12, QT_TRANSLATE_NOOP("TErrorStr", "ITS disconnected")},
    {13, QT_TRANSLATE_NOOP("TErrorStr", "DDS disconnected")},
    {14, QT_TRANSLATE_NOOP("TErrorStr", "Account is used again")},
    {15, QT_TRANSLATE_NOOP("TErrorStr", "Session is stopped")},
    {16, QT_TRANSLATE_NOOP("TErrorStr", "Lotsize of is zero")},
    {17, QT_TRANSLATE_NOOP("TErrorStr", "Cannot change INAC order")},
    {18, QT_TRANSLATE_NOOP("TErrorStr", "Quantity must be lotsize multiple")},
};

} // namespace

QString TErrorStr::getErrorString(int code)
{
    // Code 5 gives "5 Invalid Symbol" in English, and code 99 gives "99 " alone.
    QString text = QString::number(code) + u' ';
    for (const CheckText &c : kCheckTexts) {
        if (c.code == code) {
            text += QCoreApplication::translate("TErrorStr", c.text);
            break;
        }
    }
    return text;
}
