#pragma once
// The chart settings string: the settings page's values as "$"-delimited
// attribute number and value pairs, as the host window keeps them in the
// user's layout, with the user's drawing objects of the shown symbol.
#include "tolvPlotvane/TChartSettingValues.h"

#include <QString>

// mainType is the main panel overlay the loader uses (0 none ... 5 tick by
// tick); drawingObjects is written as attribute 3 only when withDrawingObjects.
QString FormatChartConfig(const TChartSettingValues &page, int mainType, bool withDrawingObjects,
                          const QString &drawingObjects);

// Reads a settings string: every attribute that is missing or not a number
// reads as 0 (texts as empty), not as the page's starting value.
// drawingObjects receives attribute 3 (empty when absent).
TChartSettingValues ParseChartConfig(const QString &text, QString &drawingObjects);
