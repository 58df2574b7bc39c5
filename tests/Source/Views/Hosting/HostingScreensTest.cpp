// Pictures of hosting windows: a floating dock window (active, inactive,
// a hot and a pressed button), a dialog and a multiple-document child.
#include "Source/Views/TTOLVCustomStatusBar.h"
#include "Source/Views/TTolvCustom.h"
#include "tests/Source/Views/Hosting/HostingWorld.h"

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>

using namespace hostingtest;

namespace {

QString ScreensDir()
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/hosting");
    QDir().mkpath(dir);
    return dir;
}

CountingView *PriceView()
{
    auto *view = new CountingView(QStringLiteral("OrderBook"));
    view->AddButton(1);
    view->AddButton(15);
    view->DefaultSize = QRect(0, 0, 360, 140);
    auto *label = new QLabel(QStringLiteral("0005.HK  HSBC HOLDINGS   62.35  +0.45"), view);
    view->layout()->addWidget(label);
    return view;
}

// Pictures for a look by eye (not part of the test run).
class HostingScreens : public Hosting
{
};

} // namespace

TEST_F(HostingScreens, FloatingDialogMultipleDocumentAndStatusBar)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Url_Learning"),
                                                 QStringLiteral("https://learn.example.test/help.html"));
    const QString dir = ScreensDir();
    // A light desktop, so the pictures read; the tests' scheme is dark.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const platform::TColor dark = config->GetColorValue(QStringLiteral("Plain"), QStringLiteral("BackColor"));
    config->StoreIniValue(QStringLiteral("Plain"), QStringLiteral("BackColor"), platform::RGB(0xF0, 0xF0, 0xF0));
    struct Restore {
        TUserConfigMgr *config;
        platform::TColor colour;
        ~Restore() { config->StoreIniValue(QStringLiteral("Plain"), QStringLiteral("BackColor"), colour); }
    } restore{config, dark};

    // Floating dock window in its four looks.
    auto *view = PriceView();
    TFormChild *form = new TFormChild(nullptr, false, view);
    form->SetCustomCaption(QStringLiteral("Order Book - Account 10023"));
    form->Show();
    TTolvCustom *chrome = form->Chrome();
    form->FormActivate(form);
    EXPECT_TRUE(form->DockWidget()->grab().save(dir + QStringLiteral("/floating-active.png")));
    form->FormDeactivate(form);
    EXPECT_TRUE(form->DockWidget()->grab().save(dir + QStringLiteral("/floating-inactive.png")));
    form->FormActivate(form);
    const QPoint firstButton = view->Buttons[0]->Rect().center();
    QTest::mouseMove(chrome, firstButton);
    EXPECT_TRUE(form->DockWidget()->grab().save(dir + QStringLiteral("/floating-hot.png")));
    QTest::mousePress(chrome, Qt::LeftButton, {}, firstButton);
    EXPECT_TRUE(form->DockWidget()->grab().save(dir + QStringLiteral("/floating-pressed.png")));
    QTest::mouseRelease(chrome, Qt::LeftButton, {}, QPoint(2, 2));

    // A dialog: the chrome is its only caption.
    auto *ask = new CountingView(QStringLiteral("Ask"), true);
    ask->DefaultSize = QRect(0, 0, 300, 110);
    ask->layout()->addWidget(new QLabel(QStringLiteral("Cancel all working orders of 10023?"), ask));
    std::unique_ptr<TFormChild> dialog(new TFormChild(nullptr, false, ask));
    dialog->SetCustomCaption(QStringLiteral("Confirm"));
    dialog->show();
    dialog->FormActivate(dialog.get());
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/dialog.png")));
    dialog->hide();

    // Docking off: a child of the main window's area with the button strip.
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(720, 420);
    desktop->SetDockingMode(false);
    desktop->SetMainForm(&main);
    main.show();
    desktop->SetMainFormShown(true);
    TFormChild *child = new TFormChild(nullptr, false, PriceView());
    child->SetCustomCaption(QStringLiteral("Order Book"));
    child->ShowDefault();
    child->MdiWindow()->move(20, 20);
    EXPECT_TRUE(main.grab().save(dir + QStringLiteral("/mdi-child.png")));

    // The status bar with its panels drawn by their handler.
    TTOLVCustomStatusBar bar;
    bar.resize(620, 22);
    for (const auto &[width, text] : {std::pair{50, "USER"}, {200, "DDS - 127.0.0.1 Connected"},
                                      {160, "DepthDDS - Connected"}, {160, "ORD - Disconnected"}})
        bar.AddPanel(width, QString::fromLatin1(text));
    bar.SetColor(platform::RGB(0xE8, 0xE8, 0xE8));
    EXPECT_TRUE(bar.grab().save(dir + QStringLiteral("/statusbar.png")));
}

// The bar fills its own background and hands each panel, in order and
// where it lies, to the handler.
TEST_F(Hosting, StatusBarHandsEachPanelToItsHandler)
{
    TTOLVCustomStatusBar bar;
    bar.resize(700, 20);
    EXPECT_EQ(bar.AddPanel(50, QStringLiteral("USER - DEMO")), 0);
    bar.AddPanel(200);
    bar.AddPanel(160);
    bar.AddPanel(160);
    bar.SetPanelText(1, QStringLiteral("DDS - Connected"));
    EXPECT_EQ(bar.Panel(1)->Text, QStringLiteral("DDS - Connected"));
    EXPECT_EQ(bar.Panel(4), nullptr);
    bar.SetColor(platform::RGB(0x10, 0x20, 0x30));

    QList<std::pair<int, QRect>> drawn;
    bar.OnDrawPanel.Set(&bar, [&drawn](TTOLVCustomStatusBar *, QPainter &painter, int index, const QRect &r) {
        drawn.append({index, r});
        painter.fillRect(r, index == 1 ? Qt::red : Qt::green);
    });
    const QImage image = bar.grab().toImage();
    ASSERT_EQ(drawn.size(), 4);
    int left = 0;
    const int widths[] = {50, 200, 160, 160};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i].first, i);
        EXPECT_EQ(drawn[i].second, QRect(left, 0, widths[i], 20));
        left += widths[i] + 2;
    }
    EXPECT_EQ(image.pixelColor(60, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::green));
    // The gaps and the room after the last panel show the bar's own colour.
    EXPECT_EQ(image.pixelColor(51, 10), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixelColor(690, 10), QColor(0x10, 0x20, 0x30));
}
