#pragma once
// The charting package's language: its texts live in the package's
// translation modules (English source texts, a traditional Chinese module);
// switching installs the module of a language in place of the previous one.
// Qt then sends every widget a LanguageChange, so open chart frames
// re-translate their captions and their chart-type and date-range texts.
#include <QString>

class QTranslator;

namespace PlotvaneReInit {

// Installs the package's module of the locale; the module, or null when the
// package has none for it (the current language stays).
const QTranslator *LoadNewResourceModule(int locale);
// Asks every window on screen to read its texts again; true when there was any.
bool ReinitializeForms();

} // namespace PlotvaneReInit

class TPlotvanePropertySetting
{
public:
    // 1 English, 2 traditional Chinese, 3 simplified Chinese: the modules of
    // locales 2057, 3076 and 2052; any other value does nothing.
    static void ChangeLanguage(int language);
};
