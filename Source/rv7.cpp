// rv7: the trading client.
#include "Source/App/Rv7StartUp.h"
#if ZORVAL_WEBENGINE
#include "Source/Web/TQtWebEngine.h"
#endif
#include "Source/Views/Account/TWebEngine.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    // Floating windows and the docking guides are top-level windows the
    // program places itself, which Wayland does not allow: under Wayland the
    // program runs on X (XWayland) unless the platform is chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
#if ZORVAL_WEBENGINE
    TQtWebEngine::PrepareApplication();
#endif
    QApplication app(argc, argv);
#if ZORVAL_WEBENGINE
    // The pages (disclosures, contact, help) through the web engine, when it
    // may start here; otherwise they show their address.
    std::unique_ptr<TQtWebEngine> web;
    QString why;
    if (TQtWebEngine::MayStart(QApplication::arguments(), &why)) {
        web = std::make_unique<TQtWebEngine>();
        TWebEngine::SetInstance(web.get());
    } else {
        TWebEngine::SetAbsentReason(why);
    }
    const int code = Rv7Run(app);
    TWebEngine::SetInstance(nullptr);
    return code;
#else
    TWebEngine::SetAbsentReason(QStringLiteral("this build has no web engine"));
    return Rv7Run(app);
#endif
}
