// Pictures of the position window, its close menu and the close question,
// for a look by eye (suites named *Screens are no tests).
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Views/Orders/TTOLVDlgbox.h"
#include "tests/Source/Views/PositionClose/PositionWindowSite.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

using namespace positionclosetest;

namespace {

void SaveGrab(QWidget &widget, const QString &name)
{
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png"));
}

// Shows the real confirmation box for each question, pictures it and
// answers Cancel.
class PictureSeam : public TOrderDialogSeam
{
public:
    PictureSeam() : m_scope(this) {}
    int WarningBox(TWarningBoxRequest &request) override
    {
        TTOLVDlgbox box;
        box.Prepare(request);
        box.show();
        SaveGrab(box, QStringLiteral("positionwindow_question"));
        return platform::mrCancel;
    }

private:
    TScopedOrderDialogSeam m_scope;
};

class PositionWindowScreens : public PositionWindowTest
{
};

TEST_F(PositionWindowScreens, WindowMenuAndQuestion)
{
    // The rights that show every close button and menu item.
    for (const char *right : {"OEPositionView", "ORDClosePosition", "ORDForceClose", "OE", "OEStop", "OETrailStop"})
        world->c.login.session.EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                                      std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
    TRV7PositionFrm &w = Open("AccountID=ACC1");
    w.resize(800, 300);
    w.PosMon()->FlushPrint();
    SaveGrab(w, QStringLiteral("positionwindow"));
    QMenu *menu = w.PosMon()->PopupMenu();
    menu->popup(w.mapToGlobal(QPoint(100, 100)));
    SaveGrab(*menu, QStringLiteral("positionwindow_menu"));
    menu->hide();
    PictureSeam seam;
    w.PosMon()->Grid()->selectRow(0);
    w.PosMon()->ClosePositionOfSymbol();
}

} // namespace
