/*
 * Turns a digit into an event name by its distance from '1', after a range check that keeps the
 * index inside the table.
 */
#include "Source/Core/Text/Rv7JoyStickText.h"

QString JoyStickToText(QChar key)
{
    static const char *const kNames[] = {"BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4",
                                         "MOVEUP", "MOVEDOWN", "MOVELEFT", "MOVERIGHT"};
    if (key < u'1' || key > u'8')
        return {};
    return QString::fromLatin1(kNames[key.unicode() - u'1']);
}
