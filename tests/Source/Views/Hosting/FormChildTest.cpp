// The window that hosts a view: its name, size, lifetime, activation,
// colours and fonts, the learning page, expand and restore, and the
// registry's window lookups.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvCustom.h"
#include "platform/ShellSeam.h"
#include "tests/Source/Views/Hosting/HostingWorld.h"
#include "tests/support/LogCapture.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace hostingtest;
using testsupport::WaitUntil;

namespace {

// GoogleTest takes ownership of the environment, so nothing here may delete it. The variable
// exists to make the call run during static initialisation, which comes before RUN_ALL_TESTS, the
// latest point at which an environment can still be added.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kMainFile));

TUserConfigMgr *Config()
{
    return TUserConfigMgr::GetInstance();
}

// A main window for the desktop: docking on, or a multiple-document area.
std::unique_ptr<QMainWindow> MakeMainWindow(bool docking)
{
    // The caller owns the window and the desktop gets a raw pointer, so a test has to hold the
    // result for as long as its windows need it. Tests declare it first: locals die in reverse
    // order, so the main window outlasts any dialog held in a later local.
    auto main = std::make_unique<QMainWindow>();
    // The central widget decides what a child window can live in. With docking off it must be a
    // QMdiArea, which the multiple-document test compares with the area its sub-window reports.
    if (docking)
        main->setCentralWidget(new QWidget);
    else
        main->setCentralWidget(new QMdiArea);
    main->setGeometry(100, 100, 900, 600);
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    desktop->SetDockingMode(docking);
    desktop->SetMainForm(main.get());
    main->show();
    desktop->SetMainFormShown(true);
    return main;
}

} // namespace

TEST_F(Hosting, TwoWindowsOfOneViewInOneSecondAreNamedApart)
{
    // The pattern is anchored at both ends: the prefix with the view's name, sixteen digits, then
    // exactly eight upper-case hex digits. An identity with fewer significant digits must
    // therefore be padded with zeros, which is also what lets right(8) below cut out the identity
    // alone.
    const QRegularExpression shape(QStringLiteral("^Frm_PriceView\\d{16}[0-9A-F]{8}$"));
    TFormChild *first = Open(new CountingView);
    TFormChild *second = Open(new CountingView);
    EXPECT_TRUE(shape.match(first->objectName()).hasMatch()) << first->objectName().toStdString();
    EXPECT_TRUE(shape.match(second->objectName()).hasMatch()) << second->objectName().toStdString();
    // Should the clock tick over between the two windows, the digits alone would make the names
    // differ. The comparison of the last eight characters does not depend on that timing.
    EXPECT_NE(first->objectName(), second->objectName());
    // The time part is the same within a second; the identity tells them apart.
    EXPECT_NE(first->objectName().right(8), second->objectName().right(8));
}

TEST_F(Hosting, ClientSizeFromTheViewAndTheDockingMode)
{
    // Width and height fall back separately: a zero takes the default of 480 or 255, anything else
    // is kept, so 0x90 becomes 480x90. With docking off, 4 is added to the width and 12 to the
    // height, whether the size was asked for or not: 480x255 becomes 484x267 and 300x120 becomes
    // 304x132.
    const struct {
        bool docking;
        QRect asked;
        QSize client;
    } cases[] = {
        {true, QRect(0, 0, 0, 0), QSize(480, 255)},
        {false, QRect(0, 0, 0, 0), QSize(484, 267)},
        {true, QRect(0, 0, 300, 120), QSize(300, 120)},
        {false, QRect(0, 0, 300, 120), QSize(304, 132)},
        {true, QRect(0, 0, 0, 90), QSize(480, 90)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.docking << " " << c.asked.width() << "x" << c.asked.height());
        TRv7Desktop::GetInstance()->SetDockingMode(c.docking);
        auto *view = new CountingView;
        view->DefaultSize = c.asked;
        TFormChild *form = Open(view);
        EXPECT_EQ(form->ShowDefault(), 1);
        EXPECT_EQ(form->ClientSize(), c.client);
        EXPECT_EQ(form->DockWidget() != nullptr, c.docking);
        // Each pass gets rid of its window before the next one switches the docking mode, so no
        // window built under one mode lives on under the other.
        form->close();
        FlushDeletes();
    }
}

TEST_F(Hosting, AMultipleDocumentChildLivesInTheMainWindowsArea)
{
    // The area has to be there before the view is opened, because the form is expected to sit in a
    // sub-window of it straight after Open, before ShowDefault.
    const auto main = MakeMainWindow(false);
    auto *view = new CountingView;
    TFormChild *form = Open(view);
    ASSERT_NE(form->MdiWindow(), nullptr);
    EXPECT_EQ(form->MdiWindow()->mdiArea(), main->centralWidget());
    form->ShowDefault();
    EXPECT_EQ(form->ClientSize(), QSize(484, 267));
    // The system caption serves: the chrome shows no close and no text.
    EXPECT_FALSE(form->Chrome()->CloseVisible());
    EXPECT_FALSE(form->Chrome()->DrawCaptionText());
    // Closing the sub-window closes the view's window as a whole.
    QPointer<TFormChild> watch(form);
    // A QPointer turns null when its object is destroyed, so it can be asked after FlushDeletes,
    // when the raw pointers may already dangle.
    QPointer<CountingView> viewWatch(view);
    form->MdiWindow()->close();
    FlushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(viewWatch.isNull()) << "the view went with its window";
}

TEST_F(Hosting, ButtonsAreAskedForBeforeTheLayoutData)
{
    auto *view = new CountingView;
    view->AddButton(1);
    TFormChild *form = Open(view);
    form->SetLayoutData("abc");
    // indexOf gives -1 for a call that was never recorded. Comparing with 0 therefore proves that
    // the buttons were asked for, and asked for first; the check for more than 0 proves that the
    // layout call came, and came later.
    EXPECT_EQ(view->Calls.indexOf(QStringLiteral("buttons")), 0);
    EXPECT_GT(view->Calls.indexOf(QStringLiteral("layout")), 0);
    EXPECT_EQ(form->GetLayoutData(), QByteArray("abc"));
    // The chrome's three standard buttons take indexes 0 to 2, so the view's one button makes four
    // and sits at index 3. The list refers to the view's own button object, not to a copy.
    ASSERT_EQ(form->Chrome()->Buttons().size(), 4);
    EXPECT_EQ(form->Chrome()->Buttons()[3].data(), view->Buttons[0].get());
}

// What a closing window does with its view, and what it leaves behind.
TEST_F(Hosting, LifetimeOfTheViewAndTheWindow)
{
    // The counts are baselines, since others may already listen on these channels. An open window
    // adds one to the colour channel, and at the end all three must be back where they began, or
    // the bus would go on calling into a destroyed window.
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    const int colourListeners = bus->ChannelCallbackCount(QStringLiteral("CID_COLORUPDATE"));
    const int fontListeners = bus->ChannelCallbackCount(QStringLiteral("CID_USERCONFIGUPDATE"));
    const int otherListeners = bus->ChannelCallbackCount(QStringLiteral("CID_OTHERSETTINGUPDATE"));

    // A single-instance view survives the window and is hosted again.
    auto *single = new CountingView(QStringLiteral("Single"), false, true);
    QPointer<CountingView> singleWatch(single);
    TFormChild *form = Open(single);
    EXPECT_EQ(bus->ChannelCallbackCount(QStringLiteral("CID_COLORUPDATE")), colourListeners + 1);
    form->ShowDefault();
    // Calling FormActivate directly makes the window the last active one without waiting for the
    // window system to hand out focus.
    form->FormActivate(form);
    EXPECT_EQ(TFormChild::LastActiveChildForm(), form);
    form->close();
    FlushDeletes();
    // The static pointer to the last active window must be cleared when that window goes, or later
    // lookups would follow a dangling pointer.
    EXPECT_EQ(TFormChild::LastActiveChildForm(), nullptr);
    ASSERT_FALSE(singleWatch.isNull());
    // Qt deletes child widgets together with their parent, so a view that is to survive must have
    // been taken out of the window before the window is destroyed. A null parent shows that this
    // happened.
    EXPECT_EQ(single->parentWidget(), nullptr);
    EXPECT_TRUE(single->Calls.contains(QStringLiteral("close")));
    TFormChild *again = Open(single);
    EXPECT_EQ(again->View(), single);
    EXPECT_EQ(single->parentWidget(), again);

    // Skipping the single-instance rule frees a view that is not the
    // registry's prototype...
    again->SetSkipSingletonFlag(true);
    again->close();
    FlushDeletes();
    EXPECT_TRUE(singleWatch.isNull());

    // ...but never the prototype, which the registry owns.
    auto *shared = new CountingView(QStringLiteral("SharedProto"), false, true);
    QPointer<CountingView> sharedWatch(shared);
    // The registry now owns the view through the unique_ptr. If the window freed it as well,
    // FreeFunctions below would delete it a second time, so the same flag that freed the previous
    // view has to leave this one alone.
    TRv7MainControl::GetInstance()->RegisterFrame(0, std::unique_ptr<TFrameRv7Base>(shared));
    TFormChild *protoForm = Open(shared);
    protoForm->SetSkipSingletonFlag(true);
    protoForm->close();
    FlushDeletes();
    EXPECT_FALSE(sharedWatch.isNull());
    TRv7MainControl::GetInstance()->FreeFunctions();
    EXPECT_TRUE(sharedWatch.isNull());

    // A view of many instances goes with its window.
    auto *many = new CountingView;
    QPointer<CountingView> manyWatch(many);
    TFormChild *manyForm = Open(many);
    QPointer<QDockWidget> dock(manyForm->DockWidget());
    manyForm->close();
    FlushDeletes();
    EXPECT_TRUE(manyWatch.isNull());
    EXPECT_TRUE(dock.isNull());

    EXPECT_EQ(bus->ChannelCallbackCount(QStringLiteral("CID_COLORUPDATE")), colourListeners);
    EXPECT_EQ(bus->ChannelCallbackCount(QStringLiteral("CID_USERCONFIGUPDATE")), fontListeners);
    EXPECT_EQ(bus->ChannelCallbackCount(QStringLiteral("CID_OTHERSETTINGUPDATE")), otherListeners);
    EXPECT_TRUE(TFormChild::ScreenOrder().isEmpty());
}

// Deleting the window directly (as the main window does when it goes) takes
// its outer window along, and the events the view raises find no one.
TEST_F(Hosting, AWindowDeletedDirectlyLeavesNothing)
{
    auto *view = new CountingView(QStringLiteral("Single"), false, true);
    // The test owns this view: a single-instance view is not freed with its window, so without
    // this pointer it would leak. It also keeps the view alive for the calls made after the window
    // is gone.
    std::unique_ptr<CountingView> keep(view);
    TFormChild *form = Open(view);
    QPointer<QDockWidget> dock(form->DockWidget());
    // Plain delete goes round close(), so the destructor alone has to remove the dock widget,
    // detach the view and unhook the handlers the view would otherwise still call.
    delete form;
    FlushDeletes();
    EXPECT_TRUE(dock.isNull());
    EXPECT_EQ(view->parentWidget(), nullptr);
    view->Close(); // no host: nothing happens
    view->OnCaptionReset(view, QStringLiteral("x"));
    EXPECT_TRUE(TFormChild::ScreenOrder().isEmpty());
}

TEST_F(Hosting, CaptionFromTheViewAndItsResets)
{
    auto *view = new CountingView;
    TFormChild *form = Open(view);
    int changed = 0;
    form->OnCaptionChanged.Set(form, [&changed](TFormChild *) { ++changed; });
    form->SetCustomCaption(QStringLiteral("Prices"));
    EXPECT_EQ(form->GetCustomCaption(), QStringLiteral("Prices"));
    EXPECT_EQ(form->DockWidget()->windowTitle(), QStringLiteral("Prices"));
    EXPECT_EQ(form->Chrome()->Caption(), QStringLiteral("Prices"));
    view->OnCaptionReset(view, QStringLiteral("Prices HK"));
    EXPECT_EQ(form->Chrome()->Caption(), QStringLiteral("Prices HK"));
    // Both SetCustomCaption and the view's reset have changed the text by now, yet the handler has
    // run once in total.
    EXPECT_EQ(changed, 1);
    // The reset caption outlives a change of the active window.
    form->FormActivate(nullptr);
    form->FormDeactivate(nullptr);
    EXPECT_EQ(form->GetCustomCaption(), QStringLiteral("Prices HK"));
    EXPECT_EQ(form->Chrome()->Caption(), QStringLiteral("Prices HK"));
    EXPECT_EQ(form->DockWidget()->windowTitle(), QStringLiteral("Prices HK"));

    // A restored window keeps its caption off the chrome until the desktop
    // is loaded.
    auto *restoredView = new CountingView;
    TFormChild *restored = Open(restoredView, true);
    EXPECT_FALSE(restored->CustomCaptionReady);
    EXPECT_TRUE(restoredView->Restored);
    restoredView->OnCaptionReset(restoredView, QStringLiteral("Later"));
    // While CustomCaptionReady is false, a reset still reaches the window title at once; the
    // chrome's caption alone stays empty.
    EXPECT_EQ(restored->windowTitle(), QStringLiteral("Later"));
    EXPECT_TRUE(restored->Chrome()->Caption().isEmpty());
}

TEST_F(Hosting, DialogsShowModallyAndReturnTheirResult)
{
    auto *view = new CountingView(QStringLiteral("Ask"), true);
    view->DefaultSize = QRect(0, 0, 300, 120);
    std::unique_ptr<TFormChild> form(Open(view));
    EXPECT_EQ(form->DockWidget(), nullptr);
    EXPECT_TRUE(form->isWindow());
    QSize clientWhileShown;
    // ShowDefault blocks until the dialog ends, so whatever must happen while it is open is queued
    // beforehand and runs inside its event loop. The size is read there because the dialog is
    // hidden again once ShowDefault returns. The modal result, 6, ends the loop and becomes the
    // return value.
    QTimer::singleShot(0, form.get(), [&form, &clientWhileShown] {
        clientWhileShown = form->ClientSize();
        form->SetModalResult(6);
    });
    EXPECT_EQ(form->ShowDefault(), 6);
    EXPECT_EQ(clientWhileShown, QSize(300, 120));
    EXPECT_FALSE(form->isVisible());

    // The chrome's close cancels; the dialog is the opener's to free.
    QTimer::singleShot(0, form.get(), [&form] { form->Chrome()->CloseButton()->Click(); });
    // The same dialog is shown a second time, and closing it from the chrome yields 2. Flushing
    // deletes afterwards proves that this close did not schedule the form for deletion, which
    // would clash with the unique_ptr.
    EXPECT_EQ(form->ShowDefault(), 2);
    FlushDeletes();
    EXPECT_EQ(form->View(), view);
}

TEST_F(Hosting, KeysReachTheViewFirst)
{
    auto *view = new CountingView;
    TFormChild *form = Open(view);
    form->ShowDefault();
    view->TakenKey = 0x70; // F1
    QTest::keyClick(form, Qt::Key_F1);
    QTest::keyClick(form, Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_Plus, Qt::KeypadModifier);
    // The view receives Windows virtual-key codes, not Qt keys: F1 is 0x70, Escape 0x1B and the
    // keypad's plus 0x6B. The keypad modifier above matters, because the plus of the main key
    // block has a different code.
    EXPECT_EQ(view->Keys, (QList<std::uint16_t>{0x70, 0x1B, 0x6B}));
    // Escape does not close a view's window.
    EXPECT_TRUE(form->isVisible());
}

// Docked windows activate with the focus, floating ones with their window.
TEST_F(Hosting, ActivationFollowsTheFocusAndTheWindow)
{
    const auto main = MakeMainWindow(true);
    auto *leftView = new CountingView(QStringLiteral("Left"));
    auto *rightView = new CountingView(QStringLiteral("Right"));
    TFormChild *left = new TFormChild(nullptr, false, leftView);
    TFormChild *right = new TFormChild(nullptr, false, rightView);
    main->addDockWidget(Qt::LeftDockWidgetArea, left->DockWidget());
    main->addDockWidget(Qt::RightDockWidgetArea, right->DockWidget());
    left->DockWidget()->setFloating(false);
    right->DockWidget()->setFloating(false);
    left->Show();
    right->Show();
    // Focus changes take effect in the active window, and activation arrives asynchronously, so
    // the test waits for it before moving the focus between the two edits.
    main->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return main->isActiveWindow(); }));

    leftView->Edit->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return TFormChild::LastActiveChildForm() == left; }));
    EXPECT_TRUE(leftView->Active);
    EXPECT_TRUE(left->Chrome()->CaptionActive());
    rightView->Edit->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return TFormChild::LastActiveChildForm() == right; }));
    EXPECT_FALSE(leftView->Active);
    EXPECT_TRUE(leftView->Calls.contains(QStringLiteral("deactivate")));
    EXPECT_EQ(TFormChild::ScreenOrder().first(), right);

    // A dialog is never the last active window.
    auto *askView = new CountingView(QStringLiteral("Ask"), true);
    std::unique_ptr<TFormChild> ask(new TFormChild(nullptr, false, askView));
    ask->FormActivate(ask.get());
    EXPECT_TRUE(askView->Active);
    EXPECT_EQ(TFormChild::LastActiveChildForm(), right);
}

TEST_F(Hosting, TheRegistryFindsWindowsLastActivatedFirst)
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    EXPECT_EQ(registry->GetChildForm(QStringLiteral("AMSPrice")), nullptr);
    registry->HandleSwitchToAMSPrice(nullptr); // nothing open: nothing happens

    auto *quoteView = new CountingView(QStringLiteral("MultiQuote"));
    TFormChild *quote = Open(quoteView);
    quote->Show();
    registry->HandleSwitchToAMSPrice(nullptr);
    // With no AMSPrice window open, the switch falls back to the open MultiQuote window.
    EXPECT_EQ(TFormChild::LastActiveChildForm(), quote);

    TFormChild *price1 = Open(new CountingView(QStringLiteral("AMSPrice")));
    TFormChild *price2 = Open(new CountingView(QStringLiteral("AMSPrice")));
    price1->FormActivate(price1);
    price2->FormActivate(price2);
    price1->FormActivate(price1);
    EXPECT_EQ(registry->GetChildForm(QStringLiteral("AMSPrice")), price1);
    // The activations ran price1, price2, price1, so price1 is the most recent and leads both the
    // single lookup and the list.
    EXPECT_EQ(registry->GetChildFormList(QStringLiteral("AMSPrice")), (QList<TFormChild *>{price1, price2}));
    EXPECT_EQ(registry->GetChildForm(QStringLiteral("amsprice")), nullptr) << "names compare exactly";

    // Making the quote window the last active one gives the switch something to change: an open
    // AMSPrice window wins over MultiQuote, even when MultiQuote was used more recently.
    quote->FormActivate(quote);
    registry->HandleSwitchToAMSPrice(nullptr);
    EXPECT_EQ(TFormChild::LastActiveChildForm(), price1);
}

TEST_F(Hosting, AHiddenTabPageGivesWayToTheCurrentOne)
{
    const auto main = MakeMainWindow(true);
    TFormChild *front = Open(new CountingView(QStringLiteral("AMSPrice")));
    TFormChild *back = Open(new CountingView(QStringLiteral("AMSPrice")));
    TFormChild *other = Open(new CountingView(QStringLiteral("MultiQuote")));
    for (TFormChild *form : {front, back, other}) {
        main->addDockWidget(Qt::LeftDockWidgetArea, form->DockWidget());
        form->DockWidget()->setFloating(false);
        form->Show();
    }
    main->tabifyDockWidget(front->DockWidget(), back->DockWidget());
    front->DockWidget()->raise();
    // Raising a tab takes effect through events, so these are processed before the windows are
    // asked which page is current.
    QCoreApplication::processEvents();
    ASSERT_TRUE(front->IsCurrentPage());
    ASSERT_FALSE(back->IsCurrentPage());
    // The back page was activated last, but it is hidden.
    other->FormActivate(other);
    back->FormActivate(back);
    other->FormActivate(other);
    TRv7MainControl::GetInstance()->HandleSwitchToAMSPrice(nullptr);
    EXPECT_EQ(TFormChild::LastActiveChildForm(), front);

    // The geometry the registry reads: one tab host, pages in order.
    TRv7FrameGeometry *geometry = TFormChild::FrameGeometry();
    // Both start at -1, so lookups that wrote neither page number would leave them equal and fail
    // the comparison below. The host pointer serves as an identity: equal for pages of one tab
    // group, null for a window that is not tabbed.
    int frontPage = -1, backPage = -1;
    const void *host = geometry->TabHost(front->View(), &frontPage);
    EXPECT_NE(host, nullptr);
    EXPECT_EQ(geometry->TabHost(back->View(), &backPage), host);
    EXPECT_NE(frontPage, backPage);
    EXPECT_EQ(geometry->TabHost(other->View(), nullptr), nullptr);
    EXPECT_TRUE(geometry->IsHosted(front->View()));
    EXPECT_TRUE(geometry->WindowRect(front->View()).has_value());
}

TEST_F(Hosting, ColoursOfTheScheme)
{
    TFormChild *form = Open(new CountingView);
    // One scheme colour feeds several fields, so the expected values repeat: 0x804020 fills both
    // ends of the active caption and the grabber border.
    const TFormChildDockColors &c = form->DockColors;
    EXPECT_EQ(c.ChannelColor, 0x010203u);
    EXPECT_EQ(c.InactiveSheetColor, 0x010203u);
    EXPECT_EQ(c.ActiveCaptionStart, 0x804020u);
    EXPECT_EQ(c.ActiveCaptionEnd, 0x804020u);
    EXPECT_EQ(c.ActiveGrabberBorder, 0x804020u);
    EXPECT_EQ(c.InactiveCaptionStart, 0x909090u);
    EXPECT_EQ(c.InactiveGrabberBorder, 0x909090u);
    EXPECT_EQ(c.ActiveCaptionFont, 0x00FFFFu);
    EXPECT_EQ(c.InactiveCaptionFont, 0xE0E0E0u);
    EXPECT_EQ(c.ActiveCloseButton, 0x112233u);
    EXPECT_EQ(c.InactiveAutoHideButton, 0x112233u);
    EXPECT_EQ(c.ChannelTabColor, 0x445566u);
    EXPECT_EQ(c.ActiveSheetColor, 0x445566u);
    EXPECT_EQ(c.ChannelTabFont, 0x778899u);
    EXPECT_EQ(c.TabFont, 0x778899u);
    EXPECT_EQ(c.ChannelTabBorder, 0xAABBCCu);
    EXPECT_EQ(c.ActiveSheetBorder, 0xDDEEFFu);
    EXPECT_EQ(form->Chrome()->ActiveTextColour, 0x00FFFFu);
    EXPECT_EQ(form->Chrome()->InactiveTextColour, 0xE0E0E0u);
    // Scheme colours hold blue in the high byte and red in the low one, the reverse of QColor's
    // arguments: 0x010203 is red 3, green 2, blue 1.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0x03, 0x02, 0x01));
    EXPECT_EQ(form->Chrome()->font().family().isEmpty(), false);

    // Dialogs take the background only: their caption text stays white.
    TFormChild *dialog = Open(new CountingView(QStringLiteral("Ask"), true));
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0x03, 0x02, 0x01));
    EXPECT_EQ(dialog->Chrome()->ActiveTextColour, platform::clWhite);
    EXPECT_EQ(dialog->Chrome()->InactiveTextColour, platform::clWhite);
    EXPECT_EQ(dialog->DockColors.ActiveCaptionStart, 0u);

    // A scheme change reaches every open window through the bus.
    const QString scheme = QStringLiteral("Plain");
    // Storing the value is not enough for windows already open; they pick it up when the event is
    // fired. The last line of the test puts the old colour back, since the configuration is a
    // single shared instance.
    Config()->StoreIniValue(scheme, QStringLiteral("coActiveCaptionFontColor"), platform::TColor(0x0000FF00));
    TRv7EventMgr::GetInstance()->FireChannelizedEvent(QStringLiteral("CID_COLORUPDATE"), nullptr);
    EXPECT_EQ(form->Chrome()->ActiveTextColour, 0x00FF00u);
    Config()->StoreIniValue(scheme, QStringLiteral("coActiveCaptionFontColor"), platform::TColor(0x0000FFFF));
}

TEST_F(Hosting, CaptionFontOfTheScheme)
{
    TFormChild *form = Open(new CountingView);
    const QFont expected = Config()->GetFontValue(QStringLiteral("Fonts"), QStringLiteral("CaptionFont"));
    EXPECT_EQ(form->Chrome()->sizeHint().height() >= QFontMetrics(expected).height(), true);
    Config()->StoreIniValue(QStringLiteral("Fonts"), QStringLiteral("CaptionFont"),
                            QStringLiteral("\"DejaVu Sans\",0,20"));
    // Measured after the font is stored but before the event, so the growth that follows has to
    // come from the event.
    const int before = form->Chrome()->sizeHint().height();
    TRv7EventMgr::GetInstance()->FireChannelizedEvent(QStringLiteral("CID_USERCONFIGUPDATE"), nullptr);
    EXPECT_GT(form->Chrome()->sizeHint().height(), before);
    Config()->StoreIniValue(QStringLiteral("Fonts"), QStringLiteral("CaptionFont"),
                            QStringLiteral("\"DejaVu Sans\",1,9"));
}

TEST_F(Hosting, TheLearningPage)
{
    QList<QUrl> opened;
    bool accept = true;
    platform::ScopedShellOpenResponder responder([&](const QUrl &url) {
        // The responder stands in for the shell: it records each address and answers with accept.
        // That variable is captured by reference, so setting it to false later makes the next
        // opening fail.
        opened << url;
        return accept;
    });
    {
        TFormChild *form = Open(new CountingView);
        EXPECT_FALSE(form->Learning);
        EXPECT_FALSE(form->Chrome()->LearningVisible());
        // With no address configured the button is hidden, and a direct call must open nothing
        // either.
        form->HandleCustomLearning();
        EXPECT_TRUE(opened.isEmpty());
    }
    Config()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Url_Learning"),
                            QStringLiteral("https://learn.example.test/rv7/help.html"));
    TFormChild *form = Open(new CountingView(QStringLiteral("OrderBook")));
    EXPECT_TRUE(form->Learning);
    EXPECT_TRUE(form->Chrome()->LearningVisible());
    form->Chrome()->LearningButton()->Click();
    ASSERT_EQ(opened.size(), 1);
    // The view's name is appended as the fragment, so OrderBook leads to help.html#OrderBook.
    EXPECT_EQ(opened.first().toString(), QStringLiteral("https://learn.example.test/rv7/help.html#OrderBook"));

    // Capturing starts after the successful click, so the one message counted belongs to the
    // refused opening.
    testsupport::LogCapture log;
    accept = false;
    form->HandleCustomLearning();
    EXPECT_EQ(log.Count(QStringLiteral("Can not open Learning Page: ")), 1);
}

TEST_F(Hosting, ExpandAndRestoreAgainstTheMainWindow)
{
    // Without a main window there is nothing to size against.
    {
        auto *view = new CountingView;
        TFormChild *form = Open(view);
        form->Show();
        const QRect before = form->HostWindow()->geometry();
        view->OnExpandForm(view, true);
        EXPECT_EQ(form->HostWindow()->geometry(), before);
        EXPECT_TRUE(form->SavedBounds.isEmpty());
    }
    const auto main = MakeMainWindow(true);
    auto *view = new CountingView;
    TFormChild *form = Open(view);
    form->Show();
    form->HostWindow()->setGeometry(150, 160, 300, 200);
    // Read back instead of repeating the numbers, because the window system may adjust what was
    // asked for.
    const QRect floating = form->HostWindow()->geometry();
    view->OnExpandForm(view, true);
    EXPECT_EQ(form->SavedBounds, floating);
    const QRect client = main->geometry();
    EXPECT_EQ(form->HostWindow()->geometry().width(), client.width());
    // Expanding takes the main window's full width and its height less 19; at 900x600 that gives
    // 900x581.
    EXPECT_EQ(form->HostWindow()->geometry().height(), client.height() - 19);
    view->OnExpandForm(view, false);
    EXPECT_EQ(form->HostWindow()->geometry(), floating);
    EXPECT_TRUE(form->SavedBounds.isEmpty());

    // A docked window floats first; restoring then docks it again.
    main->addDockWidget(Qt::LeftDockWidgetArea, form->DockWidget());
    form->DockWidget()->setFloating(false);
    ASSERT_FALSE(form->IsFloating());
    view->OnExpandForm(view, true);
    EXPECT_TRUE(form->IsFloating());
    // Nothing is saved on this path: SavedBounds is for windows that were already floating, and
    // here restoring means docking again.
    EXPECT_TRUE(form->SavedBounds.isEmpty());
    view->OnExpandForm(view, false);
    EXPECT_FALSE(form->IsFloating());
}

TEST_F(Hosting, SizeRequestsOnlyWhileFloating)
{
    const auto main = MakeMainWindow(true);
    auto *view = new CountingView;
    TFormChild *form = Open(view);
    form->Show();
    view->OnSizeRequest(view, QRect(0, 0, 320, 140));
    EXPECT_EQ(form->ClientSize(), QSize(320, 140));
    main->addDockWidget(Qt::LeftDockWidgetArea, form->DockWidget());
    form->DockWidget()->setFloating(false);
    // Taken after docking, since the layout may have resized the window. The later request for
    // 200x100 must leave this size as it is.
    const QSize docked = form->ClientSize();
    view->OnSizeRequest(view, QRect(0, 0, 200, 100));
    EXPECT_EQ(form->ClientSize(), docked);
}

TEST_F(Hosting, TheViewClosesItsWindow)
{
    auto *view = new CountingView;
    QPointer<TFormChild> form(Open(view));
    int closing = 0;
    form->OnChildClose.Set(form.data(), [&closing](TFormChild *) { ++closing; });
    form->Show();
    view->Close();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    // The view's Close travels through the window's own close, and the handler must hear of it
    // exactly once.
    EXPECT_EQ(closing, 1);
}

TEST_F(Hosting, AnEditInsideAHostedView)
{
    auto *view = new CountingView;
    QLineEdit loose;
    // The edit already sits inside a view, but that view has no window yet, so the answer turns
    // true only after Open. The view itself is hosted but is no edit, and the loose edit has no
    // view around it; both stay false.
    EXPECT_FALSE(TFormChild::IsEditInHostedView(view->Edit));
    Open(view);
    EXPECT_TRUE(TFormChild::IsEditInHostedView(view->Edit));
    EXPECT_FALSE(TFormChild::IsEditInHostedView(&loose));
    EXPECT_FALSE(TFormChild::IsEditInHostedView(view));
}
