#include "tests/support/ProgramLanguage.h"

#include <QString>
#include <QtGlobal>

namespace testsupport {

namespace {

// Constant-initialised: the registering files set it while the program's
// other statics are still being made.
LanguageSwitch programSwitch = nullptr;

} // namespace

void SetProgramLanguageSwitch(LanguageSwitch change) { programSwitch = change; }

LanguageSwitch ProgramLanguageSwitch() { return programSwitch; }

int ScreensLanguageId()
{
    const QString language = qEnvironmentVariable("ZORVAL_SCREENS_LANGUAGE");
    return language == QLatin1String("ZHH") ? 2 : language == QLatin1String("CHS") ? 3 : 1;
}

} // namespace testsupport
