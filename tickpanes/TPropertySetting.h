#pragma once
// The language of the price-frames package. Each language's texts live in a
// translation module of the package (English source texts, traditional and
// simplified Chinese translations); switching installs the module of the
// language, which sends every widget a LanguageChange event so that open
// windows re-translate in place, and then rebuilds the texts that were built
// once (column sets).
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

// A package's translation modules: "<package>_<abbreviation>.qm" among the
// embedded resources under ":/i18n/", where the abbreviation is the
// locale's three-letter language name (ENG for 2057, ZHH for 3076, CHS for
// 2052), else its first two letters.
class TResourceModule
{
public:
    explicit TResourceModule(const QString &package);
    ~TResourceModule();
    TResourceModule(const TResourceModule &) = delete;
    TResourceModule &operator=(const TResourceModule &) = delete;

    // Installs the module of the locale in place of the current one (which is
    // removed and freed first); returns it, or nullptr when none exists
    // (nothing changes then).
    const QTranslator *Load(int locale);
    const QTranslator *current() const { return m_current.get(); }

private:
    QString m_package;
    std::unique_ptr<QTranslator> m_current;
};

// Windows' abbreviated language name of a locale id ("" when unknown).
QString LocaleAbbreviation(int locale);

// The module swap of this package.
const QTranslator *LoadNewResourceModule(int locale);
const QTranslator *priceFormSetLanguage(int locale);
// Asks every open window to re-read its texts from the current modules;
// true when there was any.
bool ReinitializeForms();
