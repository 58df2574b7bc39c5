#pragma once
// Message formats of "TOLVMESS.INI": a format text names the fields of a
// "|"-separated wire message, so that a message can be turned into
// name=value lines. The text lists the main field names separated by "|"
// and may end with a repeating group of names between "[" and "]":
// "13|21|[55|56]" describes the action word, a field 13, a field 21 and then
// any number of pairs 55, 56.
#include <QString>
#include <QStringList>

namespace rv7pack {

// A list of field names.
using TCommandArray = QStringList;

struct TMessageFormat
{
    QString Key;
    QString FormatText;
    TCommandArray MainNames;
    TCommandArray RepeatNames;
};

// The main names start with "action" (the message's first field); each "|"
// closes a name, and without a group the text after the last "|" is one more
// name (empty when the text ends with "|"). A "[" ends the main names,
// dropping the name it interrupts. The group runs to the first "]" (or to the
// end) and splits the same way; without a group the repeat names are one
// empty name.
void ParseMessageFormat(const QString &formatText, TCommandArray &mainNames, TCommandArray &repeatNames);

// Appends name=field for every field of the message (each field is the text
// before a "|"; text after the last "|" is no field). Fields take the main
// names in turn, then the repeat names over and over; with no repeat names
// the fields beyond the main names are left out. True when the list holds a
// line afterwards (lines it held before count).
bool PrepareMessage(const QString &message, const TCommandArray &mainNames, const TCommandArray &repeatNames,
                    QStringList &list);

} // namespace rv7pack
