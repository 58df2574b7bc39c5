/*
 * Both classes own one translator and lend it to the application, which keeps only a pointer, so
 * each swap removes the old translator before freeing it. They differ when nothing can be loaded:
 * TResourceModule keeps its current translator, while TQtTexts has already dropped its own. A
 * pointer from current() ends with the translator it names.
 */
#include "platform/ResourceModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QString LocaleAbbreviation(int locale)
{
    switch (locale) {
    case 1033: return QStringLiteral("ENU");
    case 2057: return QStringLiteral("ENG");
    case 1028: return QStringLiteral("CHT");
    case 3076: return QStringLiteral("ZHH");
    case 5124: return QStringLiteral("ZHM");
    case 2052: return QStringLiteral("CHS");
    case 4100: return QStringLiteral("ZHI");
    default: return QString();
    }
}

TResourceModule::TResourceModule(const QString &package) : m_package(package) {}

TResourceModule::~TResourceModule()
{
    // Without an application object there is nothing to remove it from; m_current frees it either
    // way.
    if (m_current && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_current.get());
}

const QTranslator *TResourceModule::Load(int locale)
{
    const QString abbreviation = LocaleAbbreviation(locale);
    if (abbreviation.isEmpty())
        return nullptr;
    // Loading into a separate object leaves the installed one untouched until success is certain.
    auto next = std::make_unique<QTranslator>();
    bool loaded = false;
    // For 3076 this tries "ZHH", then "ZH"; 1028 and 2052 share the fallback "CH".
    for (const QString &name : {abbreviation, abbreviation.left(2)}) {
        const QString path = QStringLiteral(":/i18n/%1_%2.qm").arg(m_package, name);
        if (QFile::exists(path) && next->load(path)) {
            loaded = true;
            break;
        }
    }
    if (!loaded)
        return nullptr;
    if (m_current) {
        QCoreApplication::removeTranslator(m_current.get());
        m_current.reset();
    }
    m_current = std::move(next);
    QCoreApplication::installTranslator(m_current.get());
    return m_current.get();
}

TQtTexts::TQtTexts() = default;

TQtTexts::~TQtTexts()
{
    if (m_current && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_current.get());
}

QString TQtTexts::LanguageOf(int locale)
{
    switch (locale) {
    case 2052:
    case 4100: return QStringLiteral("zh_CN");
    case 1028:
    case 3076:
    case 5124: return QStringLiteral("zh_TW");
    default: return QString();
    }
}

QString TQtTexts::Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool TQtTexts::Load(int locale)
{
    // The previous language's texts go whatever comes: another language's
    // would be worse than Qt's English.
    if (m_current) {
        QCoreApplication::removeTranslator(m_current.get());
        m_current.reset();
    }
    const QString language = LanguageOf(locale);
    // True here comes with no translator installed, so current() is null after a successful load
    // of 1033.
    if (language.isEmpty())
        return true;
    auto next = std::make_unique<QTranslator>();
    // QTranslator adds the ".qm" ending itself.
    if (!next->load(QStringLiteral("qt_") + language, Folder()))
        return false;
    m_current = std::move(next);
    QCoreApplication::installTranslator(m_current.get());
    return true;
}

} // namespace platform
