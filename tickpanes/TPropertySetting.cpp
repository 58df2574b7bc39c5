#include "tickpanes/TPropertySetting.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <vector>

int CurrentLangID = 0;

namespace {

struct Handler {
    const void *owner;
    std::function<void()> fn;
};

std::vector<Handler> &Handlers()
{
    static std::vector<Handler> handlers;
    return handlers;
}

TResourceModule &PackageModule()
{
    static TResourceModule module(QStringLiteral("tickpanes"));
    return module;
}

} // namespace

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
    if (m_current && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_current.get());
}

const QTranslator *TResourceModule::Load(int locale)
{
    const QString abbreviation = LocaleAbbreviation(locale);
    if (abbreviation.isEmpty())
        return nullptr;
    auto next = std::make_unique<QTranslator>();
    bool loaded = false;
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

const QTranslator *LoadNewResourceModule(int locale) { return PackageModule().Load(locale); }

const QTranslator *priceFormSetLanguage(int locale) { return LoadNewResourceModule(locale); }

bool ReinitializeForms()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
    return !windows.isEmpty();
}

void TPropertySetting::ChangeLanguage(int language)
{
    CurrentLangID = language;
    switch (language) {
    case 1: LoadNewResourceModule(2057); break;
    case 2: LoadNewResourceModule(3076); break;
    case 3: LoadNewResourceModule(2052); break;
    default: break;
    }
    // A handler may register or remove others; run those present now.
    const std::vector<Handler> handlers = Handlers();
    for (const Handler &h : handlers) {
        const auto &live = Handlers();
        const bool stillThere = std::any_of(live.begin(), live.end(), [&](const Handler &l) { return l.owner == h.owner; });
        if (stillThere)
            h.fn();
    }
}

void TPropertySetting::AddOnLanguageChanged(const void *owner, std::function<void()> handler)
{
    Handlers().push_back({owner, std::move(handler)});
}

void TPropertySetting::DeleteOnLanguageChanged(const void *owner)
{
    auto &h = Handlers();
    h.erase(std::remove_if(h.begin(), h.end(), [owner](const Handler &x) { return x.owner == owner; }), h.end());
}
