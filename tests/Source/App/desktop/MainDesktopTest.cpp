// The main form base's desktop: docking desktop or multiple-document area
// from "DockMode", the process-wide switches, and the mode switch.
#include "Source/App/TRv7BaseMain.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7Desktop.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Registered during static initialisation, so it is in place before any test runs; GoogleTest owns
// and deletes the object. The BackColor given here is the one the multiple-document test reads
// back.
const auto *g_config = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nColor=Plain\n[Plain]\nBackColor=$00D0E0F0\nSplitterColor=$00102030\n"));

// The config manager is one shared instance, so a stored value outlasts the test that set it. Each
// test therefore stores both keys before it builds its main form.
void Store(const char *key, const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key), value);
}

class PlainView : public TFrameRv7Base
{
public:
    explicit PlainView(int position)
    {
        // Position 2 is the one the docking test expects to land in the Right site.
        DefaultDockPosition = std::uint8_t(position);
        auto *layout = new QVBoxLayout(this);
        layout->addStretch();
    }
    // A window of its own each time: it goes with its window.
    bool GetIsSingleInstance() const override { return false; }
};

void Flush()
{
    // Outside a running event loop, processEvents() alone can leave deleteLater() objects alive,
    // so their deletion is dispatched explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST(MainDesktop, DockModeGivesTheDockingDesktop)
{
    Store("DockMode", "Y");
    Store("LockDocking", "Y");
    // Declared outside the block so it outlives the main form; a QPointer turns null once its form
    // is destroyed.
    QPointer<TFormChild> formWatch;
    {
        TRv7BaseMain main;
        TRv7Desktop *desktop = TRv7Desktop::GetInstance();
        ASSERT_NE(main.Desktop(), nullptr);
        EXPECT_EQ(main.MdiArea(), nullptr);
        EXPECT_TRUE(desktop->DockingMode());
        EXPECT_TRUE(desktop->LockDocking());
        EXPECT_EQ(desktop->MainForm(), &main);
        EXPECT_EQ(desktop->DockHost(), main.Desktop());
        EXPECT_EQ(main.centralWidget(), main.Desktop()->Centre());
        EXPECT_FALSE(desktop->MainFormShown());
        main.show();
        EXPECT_TRUE(desktop->MainFormShown());

        // A view opened now takes its place on this desktop.
        auto *form = new TFormChild(nullptr, false, new PlainView(2));
        formWatch = form;
        form->ShowDefault();
        EXPECT_EQ(main.Desktop()->SiteOf(*form), TRv7DockDesktop::TDockSite::Right);

        // The mode switch reads the preference again.
        Store("DockMode", "N");
        Store("LockDocking", "N");
        // Switching docking off keeps the dock desktop object, which is still dereferenced below,
        // and turns the docked form into a floating one.
        main.ModeSwitch();
        EXPECT_FALSE(main.Desktop()->DockingEnabled());
        EXPECT_TRUE(form->IsFloating());
        EXPECT_FALSE(desktop->LockDocking());
        Store("DockMode", "Y");
        main.ModeSwitch();
        EXPECT_TRUE(main.Desktop()->DockingEnabled());
    }
    // Deletions still queued when the main form goes must run before the form can be checked as
    // gone.
    Flush();
    EXPECT_TRUE(formWatch.isNull());
    EXPECT_EQ(TRv7Desktop::GetInstance()->DockHost(), nullptr);
    EXPECT_EQ(TRv7Desktop::GetInstance()->MainForm(), nullptr);
}

TEST(MainDesktop, DockingOffGivesAMultipleDocumentArea)
{
    Store("DockMode", "N");
    Store("LockDocking", "N");
    TRv7BaseMain main;
    ASSERT_NE(main.MdiArea(), nullptr);
    EXPECT_EQ(main.Desktop(), nullptr);
    EXPECT_FALSE(TRv7Desktop::GetInstance()->DockingMode());
    main.show();
    auto *form = new TFormChild(nullptr, false, new PlainView(2));
    form->ShowDefault();
    // Fatal, because the next check needs a real subwindow: the same view that docks Right in
    // docking mode gets an MDI window here.
    ASSERT_NE(form->MdiWindow(), nullptr);
    EXPECT_EQ(main.MdiArea()->subWindowList(), QList<QMdiSubWindow *>{form->MdiWindow()});
    main.updateColor();
    // The configured colour is in blue-green-red order: $00D0E0F0 has blue D0, green E0 and red
    // F0, hence QColor(0xF0, 0xE0, 0xD0).
    EXPECT_EQ(main.MdiArea()->background().color(), QColor(0xF0, 0xE0, 0xD0));
    // A mode switch cannot make dock areas the window was made without.
    Store("DockMode", "Y");
    main.ModeSwitch();
    EXPECT_EQ(main.Desktop(), nullptr);
    // Puts back the value this test started with, as the store is shared.
    Store("DockMode", "N");
}
