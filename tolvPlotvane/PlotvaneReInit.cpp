#include "tolvPlotvane/PlotvaneReInit.h"

#include "platform/ResourceModule.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

platform::TResourceModule &PackageModule()
{
    static platform::TResourceModule module(QStringLiteral("tolvPlotvane"));
    return module;
}

} // namespace

namespace PlotvaneReInit {

const QTranslator *LoadNewResourceModule(int locale) { return PackageModule().Load(locale); }

bool ReinitializeForms()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
    return !windows.isEmpty();
}

} // namespace PlotvaneReInit

void TPlotvanePropertySetting::ChangeLanguage(int language)
{
    switch (language) {
    case 1: PlotvaneReInit::LoadNewResourceModule(2057); break;
    case 2: PlotvaneReInit::LoadNewResourceModule(3076); break;
    case 3: PlotvaneReInit::LoadNewResourceModule(2052); break;
    default: break;
    }
}
