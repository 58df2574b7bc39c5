/*
 * Gives each docking test a shown main window with a docking desktop inside it, on a small
 * configuration of two colour schemes and one font. SetUp adds these to what the hosting fixture
 * prepares, and a test then fills the desktop through OpenAt, whose position number decides
 * whether a window docks or floats. Windows have to be gone before the desktop they sit in, which
 * sets the order in TearDown.
 */
#pragma once
// A main window with its docking desktop, for the docking tests.
#include "Source/Views/Docking/TRv7AutoHideChannel.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "tests/Source/Views/Hosting/HostingWorld.h"

#include <QMainWindow>

namespace dockingtest {

using hostingtest::CountingView;
using hostingtest::FlushDeletes;

inline const char *const kMainFile =
    "[CLIENT APP]\nColor=Plain\nFontStyle=Fonts\n"
    "[Plain]\nBackColor=$00F0F0F0\nSplitterColor=$00A0B0C0\ncoActiveCaptionColor=$00A05020\n"
    "coInactiveCaptionColor=$00B0B0B0\ncoActiveCaptionFontColor=$00FFFFFF\ncoInactiveCaptionFontColor=$00303030\n"
    "coSystemButtonColor=$00112233\ncoActiveTabColor=$00FFE0C0\nTitleFontColor=$00402010\ncoBorderColor=$00808080\n"
    "[Night]\nBackColor=$00302820\nSplitterColor=$00605040\ncoActiveCaptionColor=$00806040\n"
    "coInactiveCaptionColor=$00504840\ncoActiveCaptionFontColor=$0000E0FF\ncoInactiveCaptionFontColor=$00C0C0C0\n"
    "coActiveTabColor=$00706050\nTitleFontColor=$00F0F0F0\ncoBorderColor=$00A0A0A0\n"
    "[Fonts]\nCaptionFont=\"DejaVu Sans\",1,9\n";

class Docking : public hostingtest::Hosting
{
protected:
    void SetUp() override
    {
        Hosting::SetUp();
        main = std::make_unique<QMainWindow>();
        main->setGeometry(50, 50, 1000, 640);
        desktop = new TRv7DockDesktop(main.get());
        main->show();
        TRv7Desktop::GetInstance()->SetMainFormShown(true);
    }
    // The base goes first, then the main window, which deletes the desktop with it, then whatever
    // was left for deferred deletion. The lock is cleared because TRv7Desktop is shared between
    // tests.
    void TearDown() override
    {
        Hosting::TearDown();
        main.reset();
        FlushDeletes();
        TRv7Desktop::GetInstance()->SetLockDocking(false);
    }
    // A shown window around a new view placed at its default position.
    TFormChild *OpenAt(int position, const QString &name = QStringLiteral("PriceView"))
    {
        auto *view = new CountingView(name);
        // Has to be set before ShowDefault, which places the window by it.
        view->DefaultDockPosition = std::uint8_t(position);
        auto *form = new TFormChild(nullptr, false, view);
        form->ShowDefault();
        return form;
    }
    std::unique_ptr<QMainWindow> main;
    TRv7DockDesktop *desktop = nullptr; // owned by the main window
};

} // namespace dockingtest
