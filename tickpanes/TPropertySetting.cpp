#include "tickpanes/TPropertySetting.h"

#include <QApplication>
#include <QEvent>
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
