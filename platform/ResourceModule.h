#pragma once
// A package's per-language resource modules: its texts translated into one
// language, installed in place of the previous language's, so that
// translated texts reach every widget (Qt sends each a LanguageChange). The
// modules are "<package>_<abbreviation>.qm" among the embedded resources
// under ":/i18n/", where the abbreviation is the locale's three-letter
// language name (ENG for 2057, ZHH for 3076, CHS for 2052), else its first
// two letters. A language without a module leaves the current texts.
#include <QString>

#include <memory>

class QTranslator;

namespace platform {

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

// Qt's own texts (standard buttons, file, input and message dialogs) in a
// locale's language, as the distribution installs them with Qt
// ("qt_<language>.qm" in Qt's translations folder, from the package
// qt6-translations-l10n): never written by hand, so that they read as every
// other Qt program's do in that language.
class TQtTexts
{
public:
    TQtTexts();
    ~TQtTexts();
    TQtTexts(const TQtTexts &) = delete;
    TQtTexts &operator=(const TQtTexts &) = delete;

    // Installs Qt's texts of the locale in place of the current ones. English
    // is Qt's own language: the current ones are removed. False when the
    // locale's are not installed (Qt's texts are then English).
    bool Load(int locale);
    const QTranslator *current() const { return m_current.get(); }

    // Qt's name of the locale's language ("zh_CN", "zh_TW"; Hong Kong and
    // Macao read traditional characters); "" for English and unknown ones.
    static QString LanguageOf(int locale);
    // The folder Qt's translations are read from.
    static QString Folder();

private:
    std::unique_ptr<QTranslator> m_current;
};

} // namespace platform
