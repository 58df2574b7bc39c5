#pragma once
// Names of the eight joystick events in the keyboard and joystick settings.
#include <QChar>
#include <QString>

// "1" to "8" give "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "MOVEUP",
// "MOVEDOWN", "MOVELEFT", "MOVERIGHT"; any other character gives empty text.
QString JoyStickToText(QChar key);
