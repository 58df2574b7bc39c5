// Pictures of the control in its main states, written under the build
// folder for a look by eye; the test only checks that they were written.
#include "KnobEditFixture.h"

#include <QDir>
#include <QPainter>
#include <QTreeView>

namespace {

QString ScreensDir()
{
    const QString dir = QStringLiteral(KNOBED_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class KnobScreens : public KnobEditFixture
{};

} // namespace

TEST_F(KnobScreens, RenderMainStates)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss AMPM");
    platform::ScopedFormatSettings scoped(fs);

    struct State {
        const char *file;
        std::function<void()> setUp;
    };
    const std::vector<State> states{
        {"ip-address.png", [&] { edit->SetEditorType(tetIPAddress); edit->SetText("192.168.0.20"); }},
        {"short-date-spin.png", [&] { edit->SetEditorType(tetShortDate); edit->SetButtonType(tbtSpin); edit->SetText("29/02/2024"); Focus(1); }},
        {"long-time-12h.png", [&] { edit->SetEditorType(tetLongTime); edit->SetButtonType(tbtSpin); edit->SetText("14:05:09"); }},
        {"yes-no-dropdown.png", [&] { edit->SetEditorType(tetYesNo); edit->SetButtonType(tbtDropDown); edit->SetText("Yes"); Focus(0); }},
        {"check-box.png", [&] { edit->SetEditorType(tetCheckBox); edit->SetText("1"); }},
        {"colour.png", [&] { edit->SetEditorType(tetColor); edit->SetButtonType(tbtDropDown); edit->SetText("clRed"); }},
        {"ellipsis.png", [&] { edit->SetEditorType(tetSimple); edit->SetButtonType(tbtEllipsis); edit->SetText("some text"); }},
        {"currency.png", [&] { edit->SetEditorType(tetCurrency); edit->SetText("1234.56"); }},
        {"disabled-date.png", [&] { edit->SetEditorType(tetShortDate); edit->SetText("01/12/2026"); edit->setEnabled(false); }},
    };
    const QString dir = ScreensDir();
    for (const State &s : states) {
        edit->setEnabled(true);
        edit->SetButtonType(tbtNone);
        s.setUp();
        testsupport::Pump(10);
        const QString path = dir + u'/' + QString::fromLatin1(s.file);
        ASSERT_TRUE(edit->grab().save(path)) << path.toStdString();
    }

    // The control with its tree open, drawn together into one picture.
    edit->setEnabled(true);
    OpenFruitCheckList();
    testsupport::Pump(20);
    TPopupTree *tree = edit->DropdownCtl();
    ASSERT_NE(tree, nullptr);
    const QPixmap control = edit->grab();
    const QPixmap popup = tree->grab();
    QImage both(std::max(control.width(), popup.width()), control.height() + popup.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawPixmap(0, 0, control);
    p.drawPixmap(0, control.height(), popup);
    p.end();
    const QString path = dir + QStringLiteral("/check-list-open.png");
    ASSERT_TRUE(both.save(path));
    edit->CloseUp(false);
}
