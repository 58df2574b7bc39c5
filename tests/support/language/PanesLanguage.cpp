// In a test program over the price panes without the views: the panes'
// part of the program's language switch (their texts and the language id
// their column sets and names follow).
#include "tests/support/ProgramLanguage.h"
#include "tickpanes/TPropertySetting.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    testsupport::SetProgramLanguageSwitch([](int language) { TPropertySetting::ChangeLanguage(language); });
    return true;
}();

} // namespace
