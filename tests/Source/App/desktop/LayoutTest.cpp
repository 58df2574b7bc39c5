// Opening views by name, and saving and restoring the desktop.
#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TRv7BaseMain.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TRv7OrderBookFilter.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QGuiApplication>
#include <QScreen>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A static initialiser runs before main, so the environment is registered before the first test
// starts. GoogleTest owns the object and deletes it, so nothing here may free it; the pointer only
// gives the namespace scope something to initialise.
const auto *g_layoutConfig = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nColor=Plain\n[Plain]\nBackColor=$00F0F0F0\n"));

// Writes one key of the Preference section through the process-wide configuration singleton. The
// value outlives the test that stored it, so a test that changes a key has to put it back or rely
// on SetUp storing it again.
void LayoutStore(const char *key, const QString &value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key), value);
}

// A registered view: many instances unless single; records its parameters.
class NamedView : public TFrameRv7Base, public TRv7OrderBookFilter
{
public:
    // Filled by position in SetUp, so the order of the fields matters: {"Wide", false, false,
    // true, 2, 600} is not single, not a dialog, visible, at position 2 and at least 600 pixels
    // wide. A new field belongs at the end, with a default.
    struct Kind
    {
        QString name;
        bool single = false;
        bool dialog = false;
        bool visible = true;
        int position = 5;
        int minimumWidth = 0;
    };
    explicit NamedView(Kind kind)
        : m_kind(std::move(kind))
    {
        // Spaces are taken out to form the object name: "Order Book SA" becomes "OrderBookSA".
        // GetFrameName keeps the spaces, and that is the name views are opened and looked up by.
        setObjectName(m_kind.name.simplified().remove(u' '));
        // The tests lean on two of these values: a view with 0 opens floating, and one with 5
        // opens docked in the centre, without any call to DockAt.
        DefaultDockPosition = std::uint8_t(m_kind.position);
        // Zero means no minimum of its own.
        if (m_kind.minimumWidth > 0)
            setMinimumWidth(m_kind.minimumWidth);
        auto *layout = new QVBoxLayout(this);
        layout->addStretch();
    }
    QString GetFrameName() const override { return m_kind.name; }
    bool GetIsSingleInstance() const override { return m_kind.single; }
    bool GetIsDialog() const override { return m_kind.dialog; }
    bool GetIsVisible() const override { return m_kind.visible; }
    // A single-instance view hands out itself, so the window shows the very object that was
    // registered. Other views give a new object with the same kind and empty records, so what one
    // window was told does not show up in another.
    TFrameRv7Base *Clone() override { return m_kind.single ? this : new NamedView(m_kind); }
    // The list is recorded as it arrives and each call is counted, even when the list is empty or
    // holds one empty string. That lets a test tell "not called" from "called with nothing
    // useful".
    void SetupParam(const QStringList &params) override { Params.append(params); ++SetupCalls; }
    // Records one call as text: field RAccount, value B2 and kind 1 become "RAccount=B2/1". The
    // two strings are put in by one arg call, so a percent sign followed by a digit in the field
    // is not taken for a placeholder.
    void setFilterFields(const QString &field, const QString &value, int kind) override
    {
        Filters << QStringLiteral("%1=%2/%3").arg(field, value).arg(kind);
    }

    // One entry for each SetupParam call, in order, so its size equals SetupCalls.
    QList<QStringList> Params;
    int SetupCalls = 0;
    QStringList Filters;

private:
    Kind m_kind;
};

// Each test gets a fresh folder, a fresh set of views and a fresh main window. The registry, the
// preferences and the profile are singletons shared by the whole process, so SetUp sets what the
// tests depend on and TearDown empties the registry.
class Layout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; it
        // copes because resetting an empty main pointer does nothing.
        ASSERT_TRUE(dir.isValid());
        // Stored again for each test, and before the main window is built, since the preferences
        // are shared between tests.
        LayoutStore("DockMode", QStringLiteral("Y"));
        LayoutStore("LockDocking", QStringLiteral("N"));
        LayoutStore("RunTimeLayout", QStringLiteral("N"));
        // Some tests log in as type 1 for a while. One that stops at a failed assertion in between
        // would otherwise pass that on to the next test.
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        // The order of registration gives each view its index: Order Book is 0, Order Book SA is 1
        // and Trades is 2. OpeningByName opens Trades by tag 2, so a view put in ahead of it would
        // break that test.
        Register({QStringLiteral("Order Book"), false, false, true, 0});
        Register({QStringLiteral("Order Book SA"), false, false, true, 0});
        Register({QStringLiteral("Trades"), false, false, true, 5});
        Register({QStringLiteral("Single"), true, false, true, 2});
        Register({QStringLiteral("Ask"), false, true, true, 0});
        Register({QStringLiteral("Hidden"), false, false, false, 5});
        Register({QStringLiteral("Wide"), false, false, true, 2, 600});
        main = std::make_unique<TRv7BaseMain>();
        main->setGeometry(40, 40, 1000, 640);
        main->show();
    }
    void TearDown() override
    {
        // The order counts: child windows first, then the main window, then the registered views.
        // A window opened on "Single" shows the registered object itself, so the registry must not
        // be emptied while such a window is still there.
        for (TFormChild *form : TFormChild::ScreenOrder())
            delete form;
        Flush();
        main.reset();
        Flush();
        TRv7MainControl::GetInstance()->FreeFunctions();
    }
    static void Register(const NamedView::Kind &kind)
    {
        // The registry takes ownership of the view; the fixture keeps no pointer to it and gives
        // it up through FreeFunctions in TearDown.
        TRv7MainControl::GetInstance()->RegisterFrame(0, std::make_unique<NamedView>(kind));
    }
    static void Flush()
    {
        // processEvents on its own does not carry out deleteLater when no event loop is running,
        // so the deferred deletions are sent by hand first. Deleting an object or handling an
        // event can post more of them, hence several rounds.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // Returns the window at the front of the screen order and takes it for the one just opened, or
    // null when there is none. Only the first parameter is passed on. For a dialog the call comes
    // back after it has closed, so the result is then some other window or null.
    static TFormChild *Open(const char *name, const QStringList &params = {QString()})
    {
        TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QLatin1String(name), params.value(0));
        return TFormChild::ScreenOrder().isEmpty() ? nullptr : TFormChild::ScreenOrder().first();
    }
    static QList<TFormChild *> Windows(const QString &frameName)
    {
        return TRv7MainControl::GetInstance()->GetChildFormList(frameName);
    }
    // Deletes the child windows but keeps the main window and the registered views, so a following
    // LoadLayout starts from an empty desktop. Pointers to the old windows are dead afterwards,
    // which is why the tests copy names and data before calling it.
    static void CloseAll()
    {
        for (TFormChild *form : TFormChild::ScreenOrder())
            delete form;
        Flush();
    }
    // Only builds a path; nothing is created. The file, if a test writes one, goes away with the
    // temporary folder.
    QString File(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Looks a window up by its object name, the one thing that ties a restored window to the one
    // that was saved. Null when no window has that name.
    static TFormChild *FindForm(const QString &name)
    {
        for (TFormChild *form : TFormChild::ScreenOrder())
            if (form->objectName() == name)
                return form;
        return nullptr;
    }

    // Declared before main and so destroyed after it: the folder and its files are there for as
    // long as the main window is.
    QTemporaryDir dir;
    std::unique_ptr<TRv7BaseMain> main;
};

// The dock widget's area in screen coordinates, without any window frame. Mapping the corner gives
// the same measure for docked and floating windows, so places taken before a save and after a load
// can be compared.
QRect Frame(const TFormChild *form)
{
    return QRect(form->DockWidget()->mapToGlobal(QPoint(0, 0)), form->DockWidget()->size());
}

} // namespace

// Covers the three states a window can be saved in here: floating, folded at an edge and tabbed in
// the centre. The restored windows are new objects, so they are paired with the saved ones by
// object name.
TEST_F(Layout, ADesktopComesBackAsItWasSaved)
{
    TRv7DockDesktop *desktop = main->Desktop();
    ASSERT_NE(desktop, nullptr);
    TFormChild *floating = Open("Order Book");
    TFormChild *folded = Open("Order Book");
    // The window is docked at the left first, so that folding it has an edge to go to.
    ASSERT_TRUE(desktop->DockAt(*folded, TRv7DockDesktop::TDockSite::Left));
    desktop->AutoHide(*folded);
    TFormChild *tab1 = Open("Trades");
    TFormChild *tab2 = Open("Trades");
    floating->DockWidget()->setGeometry(300, 260, 360, 220);
    // The length is given because the data starts with a zero byte, which would end a C string at
    // once. The zero and the 0xFE byte show that layout data is kept as bytes and not as text.
    floating->SetLayoutData(QByteArray("\x00\x01\xFEz", 4));
    folded->SetLayoutData("folded");
    // Quotes in the caption check that they survive being written to the file and read back.
    tab1->SetCustomCaption(QStringLiteral("Trades \"all\""));
    tab2->SetLayoutData("second");
    const QRect floatingAt = Frame(floating);
    const QStringList names = {floating->objectName(), folded->objectName(), tab1->objectName(), tab2->objectName()};
    // tabifiedDockWidgets leaves out the widget it is asked about, so a list holding just tab2
    // means that the two share one tab group and nothing else is in it.
    ASSERT_EQ(desktop->Centre()->tabifiedDockWidgets(tab1->DockWidget()), QList<QDockWidget *>{tab2->DockWidget()});
    ASSERT_TRUE(main->SaveLayout(File("desk.dmlt")));

    CloseAll();
    ASSERT_TRUE(TFormChild::ScreenOrder().isEmpty());
    QString error;
    ASSERT_TRUE(main->LoadLayout(File("desk.dmlt"), false, &error)) << error.toStdString();
    Flush();
    TFormChild *f = nullptr, *h = nullptr, *t1 = nullptr, *t2 = nullptr;
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        // The position in names picks the variable: 0 to 2 give f, h and t1, anything else t2. A
        // window with an unknown name has position -1 and stores null in t2.
        const int at = int(names.indexOf(form->objectName()));
        (at == 0 ? f : at == 1 ? h : at == 2 ? t1 : t2) = at >= 0 ? form : nullptr;
    }
    ASSERT_TRUE(f && h && t1 && t2);
    EXPECT_EQ(Windows(QStringLiteral("Order Book")).size(), 2);
    EXPECT_EQ(f->GetLayoutData(), QByteArray("\x00\x01\xFEz", 4));
    EXPECT_EQ(h->GetLayoutData(), QByteArray("folded"));
    EXPECT_EQ(t2->GetLayoutData(), QByteArray("second"));
    EXPECT_EQ(t1->GetCustomCaption(), QStringLiteral("Trades \"all\""));
    EXPECT_TRUE(f->IsFloating());
    const QRect back = Frame(f);
    // The shifts in both directions are added, so 2 pixels across and 2 down still pass, while 3
    // and 2 do not. The same holds for the size below.
    EXPECT_LE(qAbs(back.left() - floatingAt.left()) + qAbs(back.top() - floatingAt.top()), 4);
    EXPECT_LE(qAbs(back.width() - floatingAt.width()) + qAbs(back.height() - floatingAt.height()), 4);
    EXPECT_TRUE(desktop->IsAutoHidden(*h));
    EXPECT_EQ(desktop->SiteOf(*t1), TRv7DockDesktop::TDockSite::Centre);
    EXPECT_EQ(desktop->Centre()->tabifiedDockWidgets(t1->DockWidget()), QList<QDockWidget *>{t2->DockWidget()});
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->DesktopLoading);
    EXPECT_TRUE(t1->CustomCaptionReady);
}

// A window folded at an edge comes back folded without taking room from
// the windows beside it on the way: the left panel keeps its width and the
// main window its size, though the folded window is too wide to dock there
// beside them.
TEST_F(Layout, AFoldedWindowTakesNoRoomFromItsNeighboursOnTheWayBack)
{
    TRv7DockDesktop *desktop = main->Desktop();
    ASSERT_NE(desktop, nullptr);
    // Within the screen, as a restore keeps it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // At most 760 pixels wide on purpose: the left panel's 260 and the 600 that "Wide" asks for
    // make 860, so the two cannot stand side by side. On a small screen the window shrinks to stay
    // within it.
    main->setGeometry(screen.left() + 10, screen.top() + 10, std::min(760, screen.width() - 40),
                      std::min(560, screen.height() - 40));
    Flush();
    TFormChild *left = Open("Trades");
    ASSERT_TRUE(desktop->DockAt(*left, TRv7DockDesktop::TDockSite::Left));
    TFormChild *centre = Open("Trades");
    ASSERT_TRUE(desktop->DockAt(*centre, TRv7DockDesktop::TDockSite::Centre));
    main->resizeDocks({left->DockWidget()}, {260}, Qt::Horizontal);
    Flush();
    TFormChild *wide = Open("Wide");
    ASSERT_TRUE(desktop->DockAt(*wide, TRv7DockDesktop::TDockSite::Right));
    ASSERT_TRUE(desktop->AutoHide(*wide));
    // Docking "Wide" may have squeezed the left panel before it was folded away, so the width is
    // asked for once more and the file records the intended one.
    main->resizeDocks({left->DockWidget()}, {260}, Qt::Horizontal);
    Flush();
    const QSize mainSize = main->size();
    const int leftWidth = left->DockWidget()->width();
    // The layout may round or adjust the width asked for, so the check after the load compares
    // with the width measured here and not with 260.
    ASSERT_NEAR(leftWidth, 260, 8);
    const QString leftName = left->objectName(), wideName = wide->objectName();
    ASSERT_TRUE(main->SaveLayout(File("desk.dmlt")));

    CloseAll();
    QString error;
    ASSERT_TRUE(main->LoadLayout(File("desk.dmlt"), false, &error)) << error.toStdString();
    Flush();
    TFormChild *leftBack = FindForm(leftName), *wideBack = FindForm(wideName);
    ASSERT_TRUE(leftBack && wideBack);
    EXPECT_TRUE(desktop->IsAutoHidden(*wideBack));
    EXPECT_EQ(desktop->SiteOf(*leftBack), TRv7DockDesktop::TDockSite::Left);
    EXPECT_EQ(main->size(), mainSize);
    EXPECT_NEAR(leftBack->DockWidget()->width(), leftWidth, 4);
}

// Floating windows, one never docked and one floated out of a panel (which
// the panels' own state holds too), come back shown, at their places, on
// every restore; each is put on the screen once and never taken off it
// during the load: a window manager may leave a window that is unmapped
// and mapped again in quick succession unmapped.
TEST_F(Layout, FloatingWindowsComeBackShownOnEveryRestore)
{
    TRv7DockDesktop *desktop = main->Desktop();
    ASSERT_NE(desktop, nullptr);
    // Order Book opens floating by itself, so this one has not been in a panel, while the next is
    // docked and then floated out again.
    TFormChild *never = Open("Order Book");
    TFormChild *floated = Open("Order Book");
    TFormChild *docked = Open("Trades");
    ASSERT_TRUE(desktop->DockAt(*floated, TRv7DockDesktop::TDockSite::Left));
    desktop->Float(*floated);
    ASSERT_TRUE(never->IsFloating());
    ASSERT_TRUE(floated->IsFloating());
    never->DockWidget()->setGeometry(300, 260, 360, 220);
    floated->DockWidget()->setGeometry(520, 120, 300, 200);
    const QList<QRect> places = {Frame(never), Frame(floated)};
    const QStringList names = {never->objectName(), floated->objectName()};
    const QString dockedName = docked->objectName();
    ASSERT_TRUE(main->SaveLayout(File("float.dmlt")));

    // The shows and hides of the floating windows' outer windows.
    struct Watch : QObject
    {
        // The object names of the windows to watch. Events of other objects are left out of the
        // record.
        QStringList names;
        QMap<QString, QStringList> seen;
        // Installed on the application, the filter sees events before their targets do. It returns
        // false in each case, so it only records and holds nothing back.
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
                return false;
            // A dock widget carries its window's name with "_Dock" added. Only widgets that are
            // top-level at that moment count, so showing one inside a panel is not recorded; the
            // widget check also makes the cast valid.
            for (const QString &name : std::as_const(names))
                if (object->objectName() == name + QStringLiteral("_Dock") && object->isWidgetType() &&
                    static_cast<QWidget *>(object)->isWindow())
                    seen[name] << (event->type() == QEvent::Show ? QStringLiteral("show") : QStringLiteral("hide"));
            return false;
        }
    } watch;
    watch.names = names;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        CloseAll();
        ASSERT_TRUE(TFormChild::ScreenOrder().isEmpty());
        // The record is cleared and the filter put on after CloseAll, so the hides caused by
        // deleting the windows of the round before are not counted against the load.
        watch.seen.clear();
        qApp->installEventFilter(&watch);
        QString error;
        ASSERT_TRUE(main->LoadLayout(File("float.dmlt"), false, &error)) << error.toStdString();
        Flush();
        qApp->removeEventFilter(&watch);
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            TFormChild *form = FindForm(names[i]);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->IsFloating());
            EXPECT_TRUE(form->DockWidget()->isVisible());
            EXPECT_FALSE(form->DockWidget()->isMinimized());
            // Exactly one show and no hide. A load that showed the window, took it off and showed
            // it again would give show, hide, show and fail, though the window ends up visible.
            EXPECT_EQ(watch.seen.value(names[i]), QStringList{QStringLiteral("show")});
            // On the screen, as far as the window system is concerned.
            QWindow *handle = form->DockWidget()->windowHandle();
            // The window system reports exposure later, through events, so the test waits up to
            // five seconds for it. Without a handle the condition stays false and the wait runs
            // out, giving a failure and not a crash.
            EXPECT_TRUE(testsupport::WaitUntil([&] { return handle && handle->isExposed(); }, 5000))
                << "the floating window exposed";
            const QRect back = Frame(form);
            EXPECT_LE(qAbs(back.left() - places[i].left()) + qAbs(back.top() - places[i].top()), 4);
            EXPECT_LE(qAbs(back.width() - places[i].width()) + qAbs(back.height() - places[i].height()), 4);
        }
        TFormChild *trades = FindForm(dockedName);
        ASSERT_NE(trades, nullptr);
        EXPECT_TRUE(trades->DockWidget()->isVisible());
        EXPECT_FALSE(trades->IsFloating());
    }

    // Chosen from the Windows menu, a floating window that was minimised or
    // hidden comes back shown and raised.
    TFormChild *form = FindForm(names[0]);
    ASSERT_NE(form, nullptr);
    // Qt still counts a minimised window as visible, so this case hangs on isMinimized, and the
    // hidden one further down on isVisible.
    form->DockWidget()->showMinimized();
    form->ActivateChosen();
    EXPECT_TRUE(form->DockWidget()->isVisible());
    EXPECT_FALSE(form->DockWidget()->isMinimized());
    form->DockWidget()->hide();
    form->ActivateChosen();
    EXPECT_TRUE(form->DockWidget()->isVisible());
    // Bringing the window back must not dock it.
    EXPECT_TRUE(form->IsFloating());
}

// The main window comes back at the place it was saved at, maximised or
// not, its restored place kept whole on the screen.
TEST_F(Layout, TheMainWindowComesBackWhereItWas)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // What the frame leaves of the screen.
    const QRect frame = main->frameGeometry(), inner = main->geometry();
    // The largest place the window's inside can take with its frame still on the screen. With a
    // title bar 30 pixels high, the inside starts 30 below the frame, so the area starts 30 below
    // the top of the screen.
    const QRect area = screen.marginsRemoved(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                                      frame.right() - inner.right(), frame.bottom() - inner.bottom()));
    // saved and maximised describe the window when the file is written, maximisedAtLoad when it is
    // read. Letting the two differ shows that the load sets the state, and not that the window
    // simply stayed as it was.
    struct Case {
        const char *name;
        QRect saved;
        bool maximised;
        bool maximisedAtLoad; // else moved and resized since
        QRect back;           // the restored place after the load (none: as before it)
    };
    const QRect inside(area.left() + 30, area.top() + 20, area.width() / 2, area.height() / 2);
    // Differs from inside in place, so a load that left the window alone would be noticed.
    const QRect moved(area.left() + 5, area.top() + 5, 300, 200);
    // In the last case, an area starting at 0 and 1000 wide gives a saved place from -50 and 1200
    // wide. It comes back at 0 and 1000 wide, with its top and height as they were.
    const Case cases[] = {
        {"normal", inside, false, true, inside},
        {"maximised", inside, true, false, inside},
        // Already maximised: it stays so, its restored place untouched.
        {"maximised again", inside, true, true, QRect()},
        {"wider than the screen", QRect(area.left() - 50, area.top() + 10, area.width() + 200, area.height() / 2),
         false, false, QRect(area.left(), area.top() + 10, area.width(), area.height() / 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to normal before the geometry is set, because the case before may have left the
        // window maximised. The place then counts as the restored one, and maximising afterwards
        // keeps it.
        main->setWindowState(Qt::WindowNoState);
        main->setGeometry(c.saved);
        if (c.maximised)
            main->setWindowState(Qt::WindowMaximized);
        Flush();
        const QString file = File("main.dmlt");
        ASSERT_TRUE(main->SaveLayout(file));
        if (c.maximisedAtLoad != c.maximised) {
            main->setWindowState(c.maximisedAtLoad ? Qt::WindowMaximized : Qt::WindowNoState);
            Flush();
        }
        // Only a window in its normal state is moved. A maximised one keeps its restored place,
        // which the "maximised again" case compares before and after the load.
        if (!c.maximisedAtLoad)
            main->setGeometry(moved);
        Flush();
        const QRect before = main->normalGeometry();
        QString error;
        ASSERT_TRUE(main->LoadLayout(file, false, &error)) << error.toStdString();
        Flush();
        EXPECT_EQ(main->isMaximized(), c.maximised);
        // A case without an expected place has a null rectangle, and the restored place must then
        // equal the one noted just before the load.
        EXPECT_EQ(main->normalGeometry(), c.back.isNull() ? before : c.back);
        CloseAll();
    }
    main->setWindowState(Qt::WindowNoState);
    main->setGeometry(40, 40, 1000, 640);
}

// An installed default may place its windows by site alone, without the
// panels' own state: each window opens at its site.
TEST_F(Layout, AnInstalledDefaultPlacesItsWindowsBySite)
{
    TRv7DockDesktop *desktop = main->Desktop();
    ASSERT_NE(desktop, nullptr);
    QFile out(File("default.dmlt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The ExtraInfo items say which view to open and what to name its window; DockState then pairs
    // that name with a site by number, so Window0=T1 goes with Site0=Left. The Outer and Centre
    // entries of a saved desktop are left out.
    out.write("[ExtraInfo]\nCount=2\n[ExtraInfo\\Item0]\nFrameID=Trades\nName=T1\n"
              "[ExtraInfo\\Item1]\nFrameID=Order Book\nName=B1\n"
              "[DockState]\nVersion=1\nWindows=2\nWindow0=T1\nSite0=Left\nWindow1=B1\nSite1=Bottom\n");
    out.close();
    QString error;
    ASSERT_TRUE(main->LoadLayout(File("default.dmlt"), true, &error)) << error.toStdString();
    Flush();
    ASSERT_EQ(TFormChild::ScreenOrder().size(), 2);
    EXPECT_EQ(desktop->SiteOf(*Windows(QStringLiteral("Trades")).first()), TRv7DockDesktop::TDockSite::Left);
    EXPECT_EQ(desktop->SiteOf(*Windows(QStringLiteral("Order Book")).first()), TRv7DockDesktop::TDockSite::Bottom);
}

// The sub-account twins follow the login's kind; missing counts, unknown
// views, hidden views and duplicate names.
TEST_F(Layout, WhatARestoreOpens)
{
    // Leaving the lambda closes the file, so the whole text is on the disk before a load reads it.
    const auto write = [this](const char *file, const QString &text) {
        QFile out(File(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    };
    // One entry of each twin, so that under either login one of them has to be turned into the
    // other: type 0 opens two Order Books, type 1 two Order Book SAs.
    write("sa.dmlt", QStringLiteral("[ExtraInfo]\nCount=2\n[ExtraInfo\\Item0]\nFrameID=Order Book SA\nName=A\n"
                                    "[ExtraInfo\\Item1]\nFrameID=Order Book\nName=B\n"));
    for (const int loginType : {0, 1}) {
        SCOPED_TRACE(loginType);
        TRv7ApplicationProfile::GetInstance()->LoginType = loginType;
        ASSERT_TRUE(main->LoadLayout(File("sa.dmlt"), false));
        const QString want = loginType == 0 ? QStringLiteral("Order Book") : QStringLiteral("Order Book SA");
        EXPECT_EQ(Windows(want).size(), 2);
        CloseAll();
    }
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;

    // No count: no window, but the load succeeds.
    write("nocount.dmlt", QStringLiteral("[ExtraInfo\\Item0]\nFrameID=Trades\nName=X\n"));
    EXPECT_TRUE(main->LoadLayout(File("nocount.dmlt"), false));
    EXPECT_TRUE(TFormChild::ScreenOrder().isEmpty());

    // An unregistered view is skipped; a hidden one leaves no window once
    // the load is over; a duplicate name keeps the window's own.
    write("mixed.dmlt", QStringLiteral("[ExtraInfo]\nCount=5\n[ExtraInfo\\Item0]\nFrameID=Gone\nName=G\n"
                                       "[ExtraInfo\\Item1]\nFrameID=Hidden\nName=H\n"
                                       "[ExtraInfo\\Item2]\nFrameID=Trades\nName=Same\n"
                                       "[ExtraInfo\\Item3]\nFrameID=Trades\nName=Same\n"));
    // Starts here so that it holds only the messages of this load.
    testsupport::LogCapture log;
    EXPECT_TRUE(main->LoadLayout(File("mixed.dmlt"), false));
    Flush();
    const QList<TFormChild *> open = TFormChild::ScreenOrder();
    // The file counts five items but describes four. Gone, Hidden and the absent fifth leave
    // nothing behind, so the two Trades windows remain.
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(Windows(QStringLiteral("Trades")).size(), 2);
    // The first window takes the name Same and only the second is turned down, so there is one
    // message.
    EXPECT_EQ(log.Count(QStringLiteral("Duplicate form name exit: A component named Same already exists.")), 1);
    EXPECT_NE(open[0]->objectName(), open[1]->objectName());

    // Missing and unreadable files are the caller's to handle; a damaged
    // dock state is not.
    QString error;
    EXPECT_FALSE(main->LoadLayout(File("none.dmlt"), false, &error));
    EXPECT_EQ(error, QStringLiteral("File does not exist!"));
    // A folder of that name exists but cannot be read as a file, unlike the missing file above.
    ASSERT_TRUE(QDir().mkpath(File("folder.dmlt")));
    EXPECT_FALSE(main->LoadLayout(File("folder.dmlt"), false, &error));
    // A load that gives up early must still take the loading flag down.
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->DesktopLoading);
    write("damaged.dmlt", QStringLiteral("[DockState]\nVersion=1\nOuter=XYZ\n"));
    EXPECT_TRUE(main->LoadLayout(File("damaged.dmlt"), false, &error));
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->DesktopLoading);
}

// Each entry of the dock tree garbled in turn, then all of them together:
// every saved window comes back with its layout data, what the tree can
// still place is placed, and each damaged entry is logged.
TEST_F(Layout, ADamagedDockStateKeepsEveryWindow)
{
    TRv7DockDesktop *desktop = main->Desktop();
    ASSERT_NE(desktop, nullptr);
    TFormChild *floating = Open("Order Book");
    TFormChild *left = Open("Trades");
    ASSERT_TRUE(desktop->DockAt(*left, TRv7DockDesktop::TDockSite::Left));
    TFormChild *centre = Open("Trades");
    ASSERT_TRUE(desktop->DockAt(*centre, TRv7DockDesktop::TDockSite::Centre));
    floating->DockWidget()->setGeometry(300, 260, 360, 220);
    floating->SetLayoutData("floating");
    left->SetLayoutData(QByteArray("\x00\x01left", 6));
    centre->SetLayoutData("centre");
    // Names and data are copied because CloseAll deletes the windows. The middle entry needs its
    // length given, as its data begins with a zero byte.
    const QList<std::pair<QString, QByteArray>> saved = {{floating->objectName(), "floating"},
                                                          {left->objectName(), QByteArray("\x00\x01left", 6)},
                                                          {centre->objectName(), "centre"}};
    ASSERT_TRUE(main->SaveLayout(File("good.dmlt")));
    QFile good(File("good.dmlt"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The undamaged text stays in memory, so each case below starts from the same good file and
    // carries only its own damage.
    const QByteArray text = good.readAll();
    good.close();
    ASSERT_EQ(platform::IniFile(File("good.dmlt")).ReadInteger(QStringLiteral("DockState"), QStringLiteral("Windows")),
              3);
    // The entry of the left window, so that its site is the one lost.
    int leftAt = -1;
    for (int i = 0; i < 3; ++i) {
        if (platform::IniFile(File("good.dmlt")).ReadString(QStringLiteral("DockState"), QStringLiteral("Window%1").arg(i))
            == left->objectName())
            leftAt = i;
    }
    ASSERT_GE(leftAt, 0);
    const QString leftWindow = QStringLiteral("Window%1").arg(leftAt);
    const QString leftSite = QStringLiteral("Site%1").arg(leftAt);
    // Copied now, since left is gone after the next line.
    const QString leftName = left->objectName();
    CloseAll();

    struct Case {
        QList<std::pair<QString, QString>> garbled;
    };
    // The values are bad in different ways: "v2" and "three" are not numbers, G is not a hex
    // digit, the left window's entry loses its name, and "Nowhere" is not a site.
    const QList<std::pair<QString, QString>> all = {{"Version", "v2"},   {"Outer", "XYZ"},     {"Centre", "0G"},
                                                    {"Windows", "three"}, {leftWindow, ""},      {leftSite, "Nowhere"},
                                                    {"Main", "Huge:0,0,0,0"}};
    QList<Case> cases;
    // Seven cases with one bad entry each; the one added after the loop has all seven, which makes
    // eight.
    for (const auto &entry : all)
        cases.append({{entry}});
    cases.append({all});
    for (const Case &c : cases) {
        QStringList keys;
        for (const auto &[key, value] : c.garbled)
            keys << key;
        SCOPED_TRACE(keys.join(u',').toStdString());
        const QString name = File("garbled.dmlt");
        QFile::remove(name);
        {
            // The inner blocks close the plain file before the ini object opens it, and finish
            // with that object before the load reads the result.
            QFile out(name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        {
            platform::IniFile ini(name);
            for (const auto &[key, value] : c.garbled)
                ASSERT_TRUE(ini.WriteString(QStringLiteral("DockState"), key, value));
        }
        // A new capture for each case, so the counts below do not add up from one case to the
        // next.
        testsupport::LogCapture log;
        QString error;
        ASSERT_TRUE(main->LoadLayout(name, false, &error)) << error.toStdString();
        Flush();
        const QList<TFormChild *> open = TFormChild::ScreenOrder();
        EXPECT_EQ(open.size(), 3);
        for (const auto &[window, data] : saved) {
            TFormChild *form = nullptr;
            for (TFormChild *f : open)
                form = f->objectName() == window ? f : form;
            ASSERT_NE(form, nullptr) << window.toStdString();
            EXPECT_EQ(form->GetLayoutData(), data) << window.toStdString();
            EXPECT_NE(form->DockWidget(), nullptr);
        }
        // One message for each bad entry: none would mean the damage passed unnoticed, two that it
        // was reported twice. The equals sign marks the end of the key.
        for (const QString &key : keys)
            EXPECT_EQ(log.Count(QStringLiteral("damaged dock state entry ") + key + u'='), 1) << key.toStdString();
        EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->DesktopLoading);
        // Only the left window's own entry told where it sat.
        if (c.garbled.size() == 1 && keys.first() != leftWindow && keys.first() != leftSite) {
            // Reached by five of the seven single cases: Version, Outer, Centre, Windows and Main.
            // With one of those bad, the window's own name and site entries still place it.
            for (TFormChild *form : open) {
                if (form->objectName() == leftName) {
                    EXPECT_EQ(desktop->SiteOf(*form), TRv7DockDesktop::TDockSite::Left);
                }
            }
        }
        CloseAll();
    }
}

// Exactly the saved-window keys the installed tools read, and the file
// replaced in one step.
TEST_F(Layout, TheFileWritten)
{
    TFormChild *book = Open("Order Book");
    // Two bytes chosen so that the file must show AB01 with a Size of 2: upper case, and the zero
    // of the second byte kept.
    book->SetLayoutData(QByteArray("\xab\x01", 2));
    book->SetCustomCaption(QStringLiteral("Book"));
    ASSERT_TRUE(main->SaveLayout(File("golden.dmlt")));
    platform::IniFile ini(File("golden.dmlt"));
    // Whole lists are compared in order, here and below, so a key that is added, missing or moved
    // fails the test.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ExtraInfo")),
              (QStringList{QStringLiteral("Count"), QStringLiteral("Language"), QStringLiteral("Mode")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ExtraInfo\\Item0")),
              (QStringList{QStringLiteral("FrameID"), QStringLiteral("Name"), QStringLiteral("Caption"),
                           QStringLiteral("Size"), QStringLiteral("LayoutData")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("LayoutData")), QStringLiteral("AB01"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("Size")), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ExtraInfo"), QStringLiteral("Mode")), 0);
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("ExtraInfo"), QStringLiteral("DockState")}));
    // Lower-case hex reads as well.
    QByteArray bytes;
    // The size has to agree with the text: four digits make 2 bytes. Of the refused cases below,
    // "AB" is one byte against 2, -1 is no size at all, and "ZZ" has the right length but no hex
    // digits.
    EXPECT_TRUE(DockLayoutFile::FromHex(QStringLiteral("ab01"), 2, bytes));
    EXPECT_EQ(bytes, QByteArray("\xab\x01", 2));
    // Sizes the data cannot give: empty data and a log line.
    for (const auto &[text, size] : {std::pair{"AB", 2}, std::pair{"AB01", -1}, std::pair{"ZZ", 1}})
        EXPECT_FALSE(DockLayoutFile::FromHex(QLatin1String(text), size, bytes)) << text;

    // A target that cannot be replaced (here a folder of that name) keeps
    // what it was, and no new file is left beside it.
    const QString blocked = File("blocked.dmlt");
    // mkpath makes the outer folder too. With something inside it, the folder cannot simply be
    // replaced by a file.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    testsupport::LogCapture log;
    EXPECT_FALSE(main->SaveLayout(blocked));
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(log.Count(QStringLiteral("Save Layout ") + blocked + QStringLiteral(" error:")), 1);
    // Only plain files are listed, so the blocked folder does not appear, while a half-finished
    // file left behind would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("golden.dmlt")});
}

TEST_F(Layout, OpeningByName)
{
    // A single-instance view that is open gets the parameters only when
    // there are some, and its window comes forward.
    TFormChild *single = Open("Single", {QStringLiteral("a=1")});
    // The cast holds because SetUp registers NamedView objects only.
    auto *view = static_cast<NamedView *>(single->View());
    ASSERT_EQ(view->SetupCalls, 1);
    // Puts another window in front, so that the check for the active window below shows that
    // "Single" really came forward.
    Open("Trades");
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Single"), QString());
    EXPECT_EQ(view->SetupCalls, 2) << "[\"\"] is a list";
    EXPECT_EQ(view->Params.last(), QStringList{QString()});
    EXPECT_EQ(TFormChild::LastActiveChildForm(), single);
    // Here the parameter list has no entry at all, unlike the call above, where it held one empty
    // string. SetupParam is therefore not called and the count stays at 2.
    main->ExecuteFunction(nullptr, TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("Single")), {});
    EXPECT_EQ(view->SetupCalls, 2) << "a menu passes none";
    EXPECT_EQ(Windows(QStringLiteral("Single")).size(), 1);
    // A menu item's tag is the function's index.
    QObject item;
    // Trades was the third view registered, and the index starts at 0.
    item.setProperty("tag", 2);
    const int before = int(Windows(QStringLiteral("Trades")).size());
    main->HandleFrameOpen(&item);
    EXPECT_EQ(Windows(QStringLiteral("Trades")).size(), before + 1);
    // With seven views the highest index is 6, so 99 names none of them. Neither this nor the
    // unknown name below is followed by a check; the test only needs both calls to return.
    item.setProperty("tag", 99);
    main->HandleFrameOpen(&item);
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("No such view"), QString());

    // A dialog returns once closed, and its window is gone.
    const int open = int(TFormChild::ScreenOrder().size());
    // Has to be queued before the dialog opens, because Open does not return until it is closed.
    // The timer then fires in the dialog's own event loop, picks out the modal form among the
    // top-level windows and ends it.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *form = qobject_cast<TFormChild *>(w); form && form->isModal())
                form->SetModalResult(1);
        }
    });
    Open("Ask");
    Flush();
    EXPECT_EQ(TFormChild::ScreenOrder().size(), open);

    // "RunTimeLayout" with nothing stored leaves the view's data alone.
    LayoutStore("RunTimeLayout", QStringLiteral("Y"));
    TFormChild *book = Open("Order Book");
    EXPECT_TRUE(book->GetLayoutData().isEmpty());
    LayoutStore("RunTimeLayout", QStringLiteral("N"));
}

TEST_F(Layout, TheTicketsOrderBookTakesTheAccountAsOneValue)
{
    // The account has a quote, a comma and a space, each of which means something in comma text.
    // Unless it is quoted properly it would fall apart into several items.
    main->OrderBook4OrderTicket(QStringLiteral("A\"1,2 x"));
    QList<TFormChild *> books = Windows(QStringLiteral("Order Book"));
    ASSERT_EQ(books.size(), 1);
    auto *view = static_cast<NamedView *>(books.first()->View());
    ASSERT_EQ(view->Params.size(), 1);
    // The view gets a single string, which is itself a comma-text list; decoding it must give the
    // account back whole as the first of three items.
    ASSERT_EQ(view->Params.first().size(), 1);
    const QStringList items = platform::FromCommaText(view->Params.first().first());
    EXPECT_EQ(items, (QStringList{QStringLiteral("RAccount=A\"1,2 x"), QStringLiteral("FIsMultiFilter=False"),
                                  QStringLiteral("MultiFilter=")}));
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->DesktopLoading);

    // With a template the caption and parameters come from it and the
    // account through the book's filter.
    const QString templ = File("ticket.ini");
    {
        QFile out(templ);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The layout data is hex for the three bytes x=1, which the view is expected to receive as
        // its parameter.
        out.write("[OrderTicketOrdBook]\nFrameID=Order Book\nName=T\nCaption=Ticket Book\nSize=3\nLayoutData=783D31\n");
    }
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("OrderTicketOrdBookPath"),
                                                 templ);
    // Under type 1 the template's Order Book opens as Order Book SA. The type is put back straight
    // after the call, before any assertion can end the test.
    TRv7ApplicationProfile::GetInstance()->LoginType = 1;
    main->OrderBook4OrderTicket(QStringLiteral("B2"));
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    books = Windows(QStringLiteral("Order Book SA"));
    ASSERT_EQ(books.size(), 1);
    view = static_cast<NamedView *>(books.first()->View());
    EXPECT_EQ(books.first()->GetCustomCaption(), QStringLiteral("Ticket Book"));
    EXPECT_EQ(view->Params.first(), QStringList{QStringLiteral("x=1")});
    // The account does not appear among the parameters this time; it arrives through the filter,
    // with kind 1.
    EXPECT_EQ(view->Filters, QStringList{QStringLiteral("RAccount=B2/1")});
    // SetUp does not store this key, so a path left here would reach later tests and point into a
    // folder that is gone.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("OrderTicketOrdBookPath"),
                                                 QString());
}

// A caption with an account's Chinese name comes back as it was saved under
// every code page the settings allow; a file of the older form (the name
// only in the code page's own bytes) still reads.
TEST_F(Layout, NamesComeBackUnderEveryCodePage)
{
    // The code page is set for the whole process, so the one in use is kept and put back after the
    // loop.
    const int saved = platform::SystemCodePage();
    // The Chinese characters are written as escapes, so the test does not depend on how the source
    // file is encoded.
    const QString caption = QStringLiteral("Position View - DEMO(\u9673\u5927\u6587)");
    const QString name = QStringLiteral("PositionView\u9673");
    // 1252 is Western European and has none of these characters; 950, 936 and 54936 are Chinese
    // pages, and 65001 is UTF-8. The list thus has pages that lose the caption and pages that keep
    // it.
    for (const int codePage : {platform::CP_SINGLEBYTE, 1252, 950, 936, 54936, 65001}) {
        platform::SetSystemCodePage(codePage);
        TDockLayout layout;
        layout.Items.append({name, caption, QStringLiteral("Position View"), QByteArray("\x01", 1)});
        layout.HasDockState = true;
        // The site text contains the window's name as well, so Chinese characters have to survive
        // within a longer value and not only as a whole one.
        layout.Sites.append({name, QStringLiteral("AutoHidden:Left:") + name});
        const QString file = File("names.dmlt");
        ASSERT_TRUE(DockLayoutFile::Write(file, layout)) << codePage;
        TDockLayout back;
        ASSERT_TRUE(DockLayoutFile::Read(file, back)) << codePage;
        ASSERT_EQ(back.Items.size(), 1) << codePage;
        EXPECT_EQ(back.Items[0].Caption, caption) << codePage;
        EXPECT_EQ(back.Items[0].Name, name) << codePage;
        ASSERT_EQ(back.Sites.size(), 1) << codePage;
        EXPECT_EQ(back.Sites[0].Window, name) << codePage;
        EXPECT_EQ(back.Sites[0].Where, QStringLiteral("AutoHidden:Left:") + name) << codePage;
        // Text the code page holds is written once, as before.
        const bool twin = platform::ToUnicode(platform::FromUnicode(caption)) != caption;
        // twin is true when the caption changes on its way through the code page and back, as
        // under 1252. Only then is the extra UTF-8 key expected; under 65001 the plain caption is
        // enough.
        EXPECT_EQ(platform::IniFile(file).ValueExists(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("Caption_UTF8")),
                  twin)
            << codePage;

        // The older form: the caption in the code page's bytes alone.
        QFile old(File("old.dmlt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("[ExtraInfo]\r\nCount=1\r\n[ExtraInfo\\Item0]\r\nFrameID=Position View\r\nName=PV1\r\nCaption="
                  + platform::FromUnicode(caption) + "\r\nSize=0\r\nLayoutData=\r\n");
        old.close();
        // back still holds what the first file gave, so the read has to replace the old items:
        // value(0) must be the older file's caption.
        ASSERT_TRUE(DockLayoutFile::Read(old.fileName(), back)) << codePage;
        // The older form can give back only what the code page could hold, so the expected text
        // goes through the same conversion. value(0) yields an empty item if nothing was read,
        // which fails the check without a crash.
        EXPECT_EQ(back.Items.value(0).Caption, platform::ToUnicode(platform::FromUnicode(caption))) << codePage;
    }
    platform::SetSystemCodePage(saved);

    // Through the desktop: the restored window shows the caption saved.
    TFormChild *book = Open("Trades");
    book->SetCustomCaption(caption);
    ASSERT_TRUE(main->SaveLayout(File("desk.dmlt")));
    CloseAll();
    ASSERT_TRUE(main->LoadLayout(File("desk.dmlt"), false));
    ASSERT_EQ(Windows(QStringLiteral("Trades")).size(), 1);
    EXPECT_EQ(Windows(QStringLiteral("Trades")).first()->GetCustomCaption(), caption);
}
