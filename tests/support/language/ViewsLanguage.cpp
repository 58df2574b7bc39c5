// In a test program over the views: the language switch the program runs at
// start-up with the dealer's language preference, and again when the dealer
// picks a language at login.
#include "Source/Views/TLanguageControl.h"
#include "tests/support/ProgramLanguage.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    testsupport::SetProgramLanguageSwitch([](int language) { TLanguageControl::GetInstance()->ChangeLanguage(language, true); });
    return true;
}();

} // namespace
