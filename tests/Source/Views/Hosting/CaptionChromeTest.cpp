// The caption chrome: which standard buttons show, where the buttons sit,
// clicks, hints, and the caption text it draws.
#include "Source/Views/TTolvCustom.h"
#include "tests/Source/Views/Hosting/HostingWorld.h"

#include <QLabel>
#include <QTest>

using namespace hostingtest;
using testsupport::WaitUntil;

namespace {

QPoint CentreOf(const TTolvButton *button)
{
    return button->Rect().center();
}

// A floating window whose view offers two buttons, shown, with the chrome
// wide enough for all four.
struct ChromeWindow
{
    ChromeWindow()
    {
        view = new CountingView;
        first = view->AddButton(1);
        second = view->AddButton(2);
        first->OnClick = [this](TTolvButton &) { ++firstClicks; };
        second->OnClick = [this](TTolvButton &) { ++secondClicks; };
        form = new TFormChild(nullptr, false, view);
        form->Show();
        chrome = form->Chrome();
        chrome->resize(300, chrome->sizeHint().height());
        chrome->repaint();
    }
    CountingView *view = nullptr;
    TFormChild *form = nullptr;
    TTolvCustom *chrome = nullptr;
    TTolvButton *first = nullptr;
    TTolvButton *second = nullptr;
    int firstClicks = 0;
    int secondClicks = 0;
};

} // namespace

// Value × docking mode × close enabled × system menu → learning shown.
TEST_F(Hosting, LearningButtonVisibility)
{
    const struct {
        bool value, docking, close, systemMenu, shown;
    } cases[] = {
        {false, true, true, true, false},   {true, true, true, true, true},
        {true, true, false, true, false},   {true, true, true, false, false},
        {true, false, true, true, true},    {true, false, false, true, true},
        {true, false, true, false, false},  {false, false, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << c.docking << c.close << c.systemMenu);
        TRv7Desktop::GetInstance()->SetDockingMode(c.docking);
        auto *view = new CountingView;
        view->Icons = c.systemMenu ? TFrameRv7Base::TBorderIcons(TFrameRv7Base::biSystemMenu) : TFrameRv7Base::TBorderIcons(0);
        std::unique_ptr<TFormChild> form(new TFormChild(nullptr, false, view));
        TTolvCustom *chrome = form->Chrome();
        // The view switches its close button off (it starts on with the
        // system menu).
        if (c.docking && !c.close)
            chrome->SetEnableCloseBtn(false);
        chrome->SetEnableLearningBtn(c.value);
        EXPECT_EQ(chrome->LearningVisible(), c.shown);
        EXPECT_EQ(chrome->LearningButton()->Visible, c.shown);
        // Docking off the system caption's close serves; docking on the
        // chrome's shows with the system menu.
        EXPECT_EQ(chrome->CloseVisible(), c.docking && c.close && c.systemMenu);
    }
}

TEST_F(Hosting, ButtonsRightToLeftAndHiddenOnesTakeNoPlace)
{
    ChromeWindow w;
    const TTolvButtonList &buttons = w.chrome->Buttons();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[0]->ButtonID, TTolvCustom::CloseButtonID);
    EXPECT_EQ(buttons[1]->ButtonID, TTolvCustom::AutoHideButtonID);
    EXPECT_EQ(buttons[2]->ButtonID, TTolvCustom::LearningButtonID);
    // Floating, no learning page: close, then the view's two.
    EXPECT_FALSE(buttons[1]->Visible);
    EXPECT_FALSE(buttons[2]->Visible);
    EXPECT_EQ(buttons[0]->Rect().right() + 1, w.chrome->width() - 2);
    EXPECT_EQ(w.first->Rect().right() + 1 + TTolvCustom::ButtonSpacing, buttons[0]->Rect().left());
    EXPECT_EQ(w.second->Rect().right() + 1 + TTolvCustom::ButtonSpacing, w.first->Rect().left());

    const QPoint firstAt = CentreOf(w.first);
    EXPECT_EQ(w.chrome->GetButtonAtPos(firstAt), 3);
    w.first->Visible = false;
    w.chrome->repaint();
    // The hidden one is not hit where it was; the next takes its place.
    EXPECT_EQ(w.chrome->GetButtonAtPos(firstAt), 4);
    QTest::mouseClick(w.chrome, Qt::LeftButton, {}, firstAt);
    EXPECT_EQ(w.firstClicks, 0);
    EXPECT_EQ(w.secondClicks, 1);

    // A hidden button leaves no trace where it was drawn.
    const QRect secondWas = w.second->Rect();
    w.second->Visible = false;
    w.chrome->repaint();
    EXPECT_EQ(w.chrome->GetButtonAtPos(secondWas.center()), -1);
    const QImage image = w.chrome->grab().toImage();
    const QColor back = platform::ToQColor(w.chrome->InactiveCaptionColour);
    for (int x = secondWas.left(); x <= secondWas.right(); ++x) {
        for (int y = secondWas.top(); y <= secondWas.bottom(); ++y)
            ASSERT_EQ(image.pixelColor(x, y), back) << x << "," << y;
    }
}

TEST_F(Hosting, PressOnOneButtonReleaseOnAnotherClicksNothing)
{
    ChromeWindow w;
    const QPoint first = CentreOf(w.first);
    const QPoint second = CentreOf(w.second);
    QTest::mousePress(w.chrome, Qt::LeftButton, {}, first);
    EXPECT_EQ(w.chrome->PressedIndex(), 3);
    EXPECT_EQ(w.first->State, TTolvButton::StatePressed);
    QTest::mouseRelease(w.chrome, Qt::LeftButton, {}, second);
    EXPECT_EQ(w.firstClicks, 0);
    EXPECT_EQ(w.secondClicks, 0);
    EXPECT_EQ(w.chrome->PressedIndex(), -1);
    EXPECT_EQ(w.first->State, TTolvButton::StateNormal);

    QTest::mousePress(w.chrome, Qt::LeftButton, {}, first);
    QTest::mouseRelease(w.chrome, Qt::LeftButton, {}, first);
    EXPECT_EQ(w.firstClicks, 1);
    EXPECT_EQ(w.secondClicks, 0);
}

TEST_F(Hosting, TheCloseButtonClosesTheWindow)
{
    ChromeWindow w;
    QPointer<TFormChild> form(w.form);
    QTest::mouseClick(w.chrome, Qt::LeftButton, {}, CentreOf(w.chrome->CloseButton()));
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Hosting, HotAndPressedStatesFollowThePointer)
{
    ChromeWindow w;
    QTest::mouseMove(w.chrome, QPoint(3, 3));
    QTest::mouseMove(w.chrome, QPoint(4, 4));
    QTest::mouseMove(w.chrome, CentreOf(w.first));
    EXPECT_EQ(w.first->State, TTolvButton::StateHot);
    EXPECT_EQ(w.first->ImageIndex(), 2);
    QTest::mousePress(w.chrome, Qt::LeftButton, {}, CentreOf(w.first));
    EXPECT_EQ(w.first->ImageIndex(), 1);
    QTest::mouseMove(w.chrome, QPoint(5, 5));
    EXPECT_EQ(w.first->State, TTolvButton::StateNormal);
    QTest::mouseRelease(w.chrome, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.firstClicks, 0);
}

// The hint shows below the pointer, goes after the hint pause, and shows
// again only once the pointer has left every button.
TEST_F(Hosting, HintShowsExpiresAndReturnsAfterLeaving)
{
    ChromeWindow w;
    w.chrome->SetHintPause(30);
    // A move to where the pointer already is makes no event: start apart.
    QTest::mouseMove(w.chrome, QPoint(3, 3));
    QTest::mouseMove(w.chrome, QPoint(4, 4));
    QTest::mouseMove(w.chrome, CentreOf(w.first));
    ASSERT_TRUE(w.chrome->HintShown());
    const QLabel *hint = w.form->HintWindow();
    EXPECT_EQ(hint->text(), w.first->Hint);
    EXPECT_FALSE(hint->text().isEmpty());
    EXPECT_EQ(hint->geometry().top(), w.chrome->mapToGlobal(CentreOf(w.first)).y() + TTolvCustom::HintOffset);
    ASSERT_TRUE(WaitUntil([&] { return w.chrome->HintExpired(); }));
    EXPECT_FALSE(w.chrome->HintShown());

    // Moving over the buttons, even onto another, brings nothing back...
    QTest::mouseMove(w.chrome, CentreOf(w.first) + QPoint(1, 0));
    QTest::mouseMove(w.chrome, CentreOf(w.second));
    EXPECT_FALSE(w.chrome->HintShown());
    // ...until the pointer has left them all.
    QTest::mouseMove(w.chrome, QPoint(5, 5));
    EXPECT_FALSE(w.chrome->HintExpired());
    QTest::mouseMove(w.chrome, CentreOf(w.chrome->CloseButton()));
    EXPECT_TRUE(w.chrome->HintShown());
    EXPECT_EQ(hint->text(), QStringLiteral("Close"));
}

TEST_F(Hosting, ABlankCaptionKeepsTheWindowsOwn)
{
    TFormChild *form = new TFormChild(nullptr, false, new CountingView);
    form->SetCustomCaption(QStringLiteral("Order Book"));
    TTolvCustom *chrome = form->Chrome();
    EXPECT_EQ(chrome->DrawnCaption(), QStringLiteral("Order Book"));
    chrome->SetCustomCaption(QStringLiteral("   "));
    EXPECT_EQ(chrome->DrawnCaption(), QStringLiteral("Order Book"));
    chrome->SetCustomCaption(QStringLiteral("Mine"));
    EXPECT_EQ(chrome->DrawnCaption(), QStringLiteral("Mine"));
}

// A caption too long for its room ends with an ellipsis before the buttons.
TEST_F(Hosting, ALongCaptionIsElided)
{
    ChromeWindow w;
    w.form->SetCustomCaption(QString(200, u'W'));
    w.chrome->resize(160, w.chrome->height());
    const QImage image = w.chrome->grab().toImage();
    // The row left of the buttons has caption ink; right of the leftmost
    // button's left edge only buttons draw.
    const int buttonsLeft = w.second->Rect().left();
    const QColor back = platform::ToQColor(w.chrome->InactiveCaptionColour);
    int inkRight = -1;
    for (int x = 0; x < buttonsLeft; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != back)
                inkRight = x;
        }
    }
    EXPECT_GT(inkRight, 10);
    EXPECT_LT(inkRight, buttonsLeft - TTolvCustom::ButtonSpacing + 1);
}
