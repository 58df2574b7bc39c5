#pragma once
// Umbrella header of the colour control package.
#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TColorGroupBox.h"
#include "jyxComponent/TColorMemo.h"
#include "jyxComponent/TColorRadioButton.h"
#include "jyxComponent/TColorRadioGroup.h"
#include "jyxComponent/TColorToggle.h"
#include "jyxComponent/TjyxButton.h"
#include "jyxComponent/TjyxChangeNotifier.h"
#include "jyxComponent/TjyxColorManager.h"
