/*
 * Appends a page index as text, skipping one already listed.
 */
#include "Source/Views/Market/TDropInfoData.h"

void TDropInfoData::AddTabIndex(int index)
{
    const QString text = QString::number(index);
    if (!TabIndexes.contains(text))
        TabIndexes << text;
}
