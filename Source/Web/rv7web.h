#pragma once
// The program's web engine.
#include "Source/Web/TQtWebEngine.h"
