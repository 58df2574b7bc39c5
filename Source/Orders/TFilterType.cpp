/*
 * Looks up the text code of a filter type in a table indexed by the type's ordinal.
 */
#include "Source/Orders/TFilterType.h"

QString FilterTypeCode(TFilterType type)
{
    // Entries follow the order of TFilterType, so a new type needs its code at the same position.
    static const char *const codes[kFilterTypeCount] = {
        "INAC", "COMP", "CANC", "PART", "PEND", "", "CONF", "REJE", "QUEU",
        "PARTCANC", "PARTREJE", "APPR", "SORD", "ALLOC", "DONE", "MEMBER", "CLIENT"};
    const int i = int(type);
    return i >= 0 && i < kFilterTypeCount ? QString::fromLatin1(codes[i]) : QString();
}
