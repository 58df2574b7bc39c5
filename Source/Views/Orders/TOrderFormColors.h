#pragma once
// The order windows (confirmation box, short-sell and approval prompt,
// remark and reject windows) take their colours from the user's colour
// scheme: the section named by "Preference" "Color", keys "BackColor",
// "DataColor", "LabelFontColor", "GridBackColor", "ButtonBackColor",
// "ButtonFontColor", "coBorderColor", "coCheckTickColor",
// "coCheckBackColor". Applied once, when a window is made.
#include "platform/Colors.h"

class QWidget;

struct TOrderFormColors
{
    platform::TColor back, data, labelFont, gridBack, buttonBack, buttonFont, border, checkTick, checkBack;
    // The current scheme's colours.
    static TOrderFormColors FromScheme();
};

// Colours the form and its child controls.
void ApplyOrderFormColors(QWidget *form, const TOrderFormColors &colors);
