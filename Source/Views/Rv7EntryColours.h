#pragma once
// The background of an entry field in a colour scheme. A scheme without
// entry colours takes the installation's "DefaultColor" ones, else the
// window colour: never black, which would hide the field's black text.
#include "platform/Colors.h"

#include <QString>

platform::TColor Rv7EntryBackground(const QString &scheme, const QString &key);
