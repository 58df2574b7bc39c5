// rv7: the trading client.
#include "Source/App/Rv7StartUp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Floating windows and the docking guides are top-level windows the
    // program places itself, which Wayland does not allow: under Wayland the
    // program runs on X (XWayland) unless the platform is chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return Rv7Run(app);
}
