// Pictures of the docking desktop: windows at the edges, a tab group in the
// centre, a floating window and a folded window's channel, in two schemes.
#include "tests/Source/Views/Docking/DockingWorld.h"

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QPainter>
#include <QScreen>

using namespace dockingtest;
using Site = TRv7DockDesktop::TDockSite;

TEST_F(Docking, DockingScreens)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/docking");
    ASSERT_TRUE(QDir().mkpath(dir));
    const struct {
        const char *name, *caption;
        int position;
    } windows[] = {
        {"Watch", "Watch List", 1},      {"Depth", "Market Depth 0005", 2}, {"Book", "Order Book", 5},
        {"Trades", "Trades", 5},         {"News", "News", 4},               {"Alerts", "Alerts", 3},
    };
    for (const char *scheme : {"Plain", "Night"}) {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), scheme);
        desktop->updateColor();
        QList<TFormChild *> opened;
        for (const auto &w : windows) {
            auto *view = new CountingView(QString::fromLatin1(w.name));
            view->DefaultDockPosition = std::uint8_t(w.position);
            view->layout()->addWidget(new QLabel(QString::fromLatin1(w.caption) + QStringLiteral(" content"), view));
            auto *form = new TFormChild(nullptr, false, view);
            form->SetCustomCaption(QString::fromLatin1(w.caption));
            form->ShowDefault();
            opened << form;
        }
        desktop->AutoHide(*opened[5]);
        TFormChild *floating = OpenAt(0, QStringLiteral("Ticket"));
        floating->SetCustomCaption(QStringLiteral("Order Ticket"));
        opened[2]->FormActivate(opened[2]);
        QCoreApplication::processEvents();
        // The floating window drawn where it floats, over the desktop.
        QPixmap shot = main->grab();
        {
            QPainter painter(&shot);
            const QPoint at = floating->DockWidget()->pos() - main->pos();
            painter.drawPixmap(at, floating->DockWidget()->grab());
        }
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/desktop-%1.png").arg(QString::fromLatin1(scheme).toLower())));
        for (TFormChild *form : opened)
            delete form;
        delete floating;
        FlushDeletes();
    }
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), "Plain");
    desktop->updateColor();
}
