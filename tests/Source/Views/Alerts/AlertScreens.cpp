// Pictures of the alert editor, one per type, and of the alert list with
// its history, for a look by eye (suites named *Screens are no tests).
#include "tests/Source/Views/Alerts/AlertViewSite.h"

#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Account/TAccountEdit.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

using namespace alertviewtest;

namespace {

// Sets up the editor and the list with typical values over the loopback price feed and saves each
// as a PNG in the screens folder. The saving step checks only that the folder and the file could
// be written; how the picture looks is left to the eye.
class AlertScreens : public AlertViewTest
{
protected:
    // The widget is shown and events run for a moment before the grab, so that layout and painting
    // have taken place.
    void Save(QWidget *widget, const QString &name, QSize size)
    {
        widget->resize(size);
        widget->show();
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget->grab().save(dir + "/" + name + ".png"));
    }
};

TEST_F(AlertScreens, EditorOfEachType)
{
    Image("700", "21|TENCENT|1|380.2|2|380.4|");
    Market("700,5");
    const char *names[] = {"alert_editor_price", "alert_editor_risk", "alert_editor_position",
                           "alert_editor_member"};
    for (int type = 0; type < 4; ++type) {
        TRv7SetAlertView &v = OpenEditor("Symbol=700");
        // The product name comes from the feed, so the picture has to wait until it has arrived.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return v.ProductBox()->currentText() == "700(TENCENT)"; }));
        // Drops the sizes asked for while opening; the first one left is then the size for the
        // chosen type.
        sizes.clear();
        v.TypeBox()->setCurrentIndex(type);
        if (type == 0) {
            static_cast<QRadioButton *>(v.Control("rbBid"))->setChecked(true);
            v.Check("cbAbove")->setChecked(true);
            v.PriceEdit("edtAbove")->SetValue(381);
        } else if (type == 1) {
            v.AccountEdit()->setText("A1,A2");
            v.Check("cbRiskratio")->setChecked(true);
            v.Check("cbAbvRisk")->setChecked(true);
            v.PriceEdit("edtAbvRisk")->SetValue(85);
        } else {
            if (type == 2)
                v.AccountEdit()->setText("A1");
            v.Check("cbOrder")->setChecked(true);
            v.Check("cbPosition")->setChecked(true);
            v.Check("cbLong")->setChecked(true);
            v.QuantityEdit("edtLong")->SetValue(5);
        }
        v.Check("cbPopup")->setChecked(true);
        // A type that asks for no new size is pictured at 510 by 300.
        Save(&v, names[type], sizes.value(0, QSize(510, 300)));
    }
}

TEST_F(AlertScreens, ListWithHistory)
{
    Image("700", "1|380|2|380.4|");
    TRv7SetAlertViewerFrame &v = OpenList();
    TPriceAlertObj price;
    price.Type = TPriceAlertObj::tyPrice;
    price.Symbol = "700";
    price.Side = 1;
    price.IsCheckAbvPrc = true;
    price.AbovePrice = 381;
    price.Action = TPriceAlertObj::atPopUpMsg;
    price.IsMonitor = true;
    price.Begin = At(9, 0);
    price.End = At(16, 0);
    Add(price);
    TPriceAlertObj risk;
    risk.Type = TPriceAlertObj::tyRisk;
    risk.Account = "A1";
    risk.IsCheckAbvRisk = true;
    // Held as a fraction, while the editor above takes the same kind of limit as a percentage, 85.
    risk.AboveRisk = 0.85;
    risk.Action = TPriceAlertObj::atPopupNSound;
    Add(risk);
    // Set before the price moves, since the firing takes its time from this clock.
    now = At(10, 30, 15);
    // The bid rises from 380 to 381.2, past the limit of 381, so the history gets a row.
    Update("700", "1|381.2|");
    // Ends the held-back repaints; without this tick the grids would not paint the new rows.
    v.RefreshTimerTimer();
    Save(&v, "alert_list", {720, 420});
}

} // namespace
