/*
 * One macro list pairs the name of each text with its English source, and a single expansion
 * declares them all under the shared context. The menu code calls Fetch on an entry when it builds
 * or titles an item.
 */
#pragma once
// The texts of the main window's menus and captions.
#include "Source/Core/Text/TResourceText.h"

namespace MainMenuText {

inline constexpr const char *Context = "MainMenuText";

// clang-format off
#define RV7_MAIN_MENU_TEXTS(X) \
    X(Docking, "Docking") \
    X(Floating, "Floating") \
    X(LoadDesktop, "Load Desktop") \
    X(SaveDesktop, "Save Desktop") \
    X(LoadClientDefaultLayout, "Load Client Default Layout") \
    X(SaveAsClientDefaultLayout, "Save As Client Default Layout") \
    X(LoadDefaultLayout, "Load Default Layout") \
    X(LoadDefaultKeyboard, "Load Default Keyboard") \
    X(Calculator, "Calculator") \
    X(UserGuide, "User Guide") \
    X(SupportUpload, "Support Upload") \
    X(Data, "Data") \
    X(Day, "Day") \
    X(Night, "Night") \
    X(AutoFilterBy, "- Auto Filter By:") \
    X(Account, "Account") \
    X(Symbol, "Symbol") \
    X(RoleExchange, "Exchange") \
    X(RoleSeniorMember, "Senior member") \
    X(RoleSyntheticMember, "Synthetic member") \
    X(RoleAgentMember, "Agent member") \
    X(RoleBranch, "Branch") \
    X(RoleInterbroker, "Interbroker") \
    X(RoleRegisterMember, "Register member")
// clang-format on

#define RV7_MAIN_MENU_TEXTS_DECLARE(name, text) RV7_DECLARE_RESOURCE_TEXT(Context, name, text)
// The list receives the declaring macro as its argument, so a new text needs just one more X line.
// Each line of the list but the last must end in a backslash.
RV7_MAIN_MENU_TEXTS(RV7_MAIN_MENU_TEXTS_DECLARE)
#undef RV7_MAIN_MENU_TEXTS_DECLARE

} // namespace MainMenuText
