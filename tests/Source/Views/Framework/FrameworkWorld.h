#pragma once
// The settings the view framework's tests read: two colour schemes, one
// with a multi-selection colour of its own, and a font set.
#include "tests/Source/Links/LinksConfigWorld.h"

namespace frameworktest {

inline const char *const kMainFile =
    "[CLIENT APP]\nColor=Plain\nFontStyle=Fonts\n"
    "[Plain]\nBackColor=$00000001\nTitleFontColor=$00000002\nTitleBackColor=$00000003\nDataColor=$00000004\n"
    "IDataColor=$00000005\nButtonBackColor=$00000006\nButtonFontColor=$00000007\nLabelFontColor=$00000008\n"
    "GridBackColor=$00000009\nNormalInputBackColor=$0000000A\ncoEntryInactiveBground=$0000000B\n"
    "coBorderColor=$0000000C\ncoArrowColor=$0000000D\ncoVertLineColor=$0000000E\ncoHorzLineColor=$0000000F\n"
    "coActiveTabColor=$00000010\ncoTabColor=$00000011\ncoCheckTickColor=$00000012\ncoCheckBackColor=$00000013\n"
    "coActiveCaptionFontColor=$00000014\ncoInactiveCaptionFontColor=$00000015\ncoSelectedBground=$00000016\n"
    "[Multi]\nBackColor=clRed\ncoSelectedBground=$00000016\ncoMultiSelBground=$00ABCDEF\n"
    "[Fonts]\nTitleFont=\"Arial\",1,12\nFont=\"Courier New\",0,9\nLabelFont=\"Tahoma\",2,8\nButtonFont=\"Verdana\",0,10\n";

} // namespace frameworktest
