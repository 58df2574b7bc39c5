#include "Source/Core/Text/TResourceText.h"

#include <QCoreApplication>

QString TResourceText::Fetch() const
{
    // The empty text has no entry in the table: a translation file cannot
    // key an empty source, and there is nothing to translate.
    if (Key == nullptr || *Key == '\0')
        return QString(QLatin1String(""));
    return QCoreApplication::translate(Context, Key);
}
