#pragma once
// The language of the price-frames package. Each language's texts live in a
// translation module of the package (English source texts, traditional and
// simplified Chinese translations); switching installs the module of the
// language, which sends every widget a LanguageChange event so that open
// windows re-translate in place, and then rebuilds the texts that were built
// once (column sets).
#include "platform/ResourceModule.h"

#include <QString>
#include <functional>
#include <memory>

class QTranslator;

// 1 English, 2 traditional Chinese, 3 simplified Chinese; 0 before the first switch.
extern int CurrentLangID;

class TPropertySetting
{
public:
    // Sets CurrentLangID; for 1, 2, 3 loads the module of locale 2057, 3076
    // or 2052; then runs every language-changed handler. A missing module
    // leaves the previous texts in force.
    static void ChangeLanguage(int language);

    // Handlers that rebuild texts built once (such as column sets), run
    // after every switch in registration order. Identified by owner.
    static void AddOnLanguageChanged(const void *owner, std::function<void()> handler);
    static void DeleteOnLanguageChanged(const void *owner);
};

using platform::LocaleAbbreviation;
using platform::TResourceModule;

// The module swap of this package.
const QTranslator *LoadNewResourceModule(int locale);
const QTranslator *priceFormSetLanguage(int locale);
// Asks every open window to re-read its texts from the current modules;
// true when there was any.
bool ReinitializeForms();
