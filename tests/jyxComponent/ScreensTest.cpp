// Renders every control in two colour schemes to PNG files, so that the look
// can be checked by eye (build/<config>/screens/jyx/). Suites named *Screens
// run under scripts/screens, not as tests.
#include "JyxTestSupport.h"

#include "jyxComponent/jyxComponent.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

using namespace jyxtest;
using platform::RGB;

namespace {

struct Scheme
{
    const char *name;
    TColor form, label, data, input, border, arrow, buttonBack, buttonFont, tick, checkBack, embedded, hover;
};

const Scheme kSchemes[] = {
    {"light", RGB(240, 240, 240), RGB(20, 20, 20), RGB(0, 0, 128), RGB(255, 255, 255), RGB(130, 150, 190),
     RGB(77, 97, 133), RGB(225, 230, 240), RGB(20, 20, 20), RGB(33, 161, 33), RGB(255, 255, 255),
     RGB(200, 215, 240), 0x00279FE0},
    {"dark", RGB(30, 32, 36), RGB(220, 220, 220), RGB(255, 210, 80), RGB(10, 10, 14), RGB(90, 100, 120),
     RGB(200, 200, 200), RGB(55, 60, 70), RGB(240, 240, 240), RGB(80, 220, 80), RGB(45, 45, 50),
     RGB(70, 75, 90), RGB(250, 170, 40)},
};

class Screens : public PaletteTest
{};

TEST_F(Screens, EveryControlInTwoPalettes)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const Scheme &s : kSchemes) {
        palette->BorderColor = s.border;
        palette->ArrowColor = s.arrow;
        palette->ButtonBackColor = s.buttonBack;
        palette->ButtonFontColor = s.buttonFont;
        palette->LabelFontColor = s.label;
        palette->DataColor = s.data;
        palette->InputBackColor = s.input;
        palette->CheckTickColor = s.tick;
        palette->CheckBackColor = s.checkBack;
        palette->EmbeddedBtnBackColor = s.embedded;
        palette->HoverColor = s.hover;
        palette->DispatchColorUpdated(nullptr);

        QWidget sheet;
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, platform::ToQColor(s.form));
        pal.setColor(QPalette::WindowText, platform::ToQColor(s.label));
        sheet.setPalette(pal);
        sheet.setAutoFillBackground(true);
        auto *grid = new QGridLayout(&sheet);
        int row = 0;
        auto add = [&](const QString &label, QWidget *w, int height = 24) {
            grid->addWidget(new QLabel(label), row, 0);
            w->setFixedHeight(height);
            grid->addWidget(w, row++, 1);
        };
        auto *button = new TjyxButton;
        button->setText("Buy");
        add("TjyxButton", button, 26);
        auto *tinted = new TjyxButton;
        tinted->setText("Sell");
        tinted->SetColor(RGB(40, 40, 220));
        tinted->SetFontColor(RGB(255, 255, 255));
        add("TjyxButton SetColor", tinted, 26);
        auto *twoLines = new TjyxButton;
        twoLines->setText("Two\r\nlines");
        add("TjyxButton two lines", twoLines, 40);
        auto *arrows = new QWidget;
        auto *arrowsRow = new QHBoxLayout(arrows);
        arrowsRow->setContentsMargins(0, 0, 0, 0);
        for (int mode : {1, 2}) {
            auto *a = new TjyxButton;
            a->SetArrowCaption(mode);
            a->setFixedSize(30, 20);
            arrowsRow->addWidget(a);
        }
        auto *disabledArrow = new TjyxButton;
        disabledArrow->SetArrowCaption(1);
        disabledArrow->setFixedSize(30, 20);
        disabledArrow->setEnabled(false);
        arrowsRow->addWidget(disabledArrow);
        auto *disabled = new TjyxButton;
        disabled->setText("Disabled");
        disabled->setEnabled(false);
        arrowsRow->addWidget(disabled);
        arrowsRow->addStretch();
        add("TjyxButton arrows", arrows);
        auto *speed = new TColorButton;
        speed->setText("Speed");
        add("TColorButton", speed);
        auto *speedDown = new TColorButton;
        speedDown->setText("Down");
        speedDown->setCheckable(true);
        speedDown->setChecked(true);
        add("TColorButton down", speedDown);
        auto *edit = new TColorEdit;
        edit->setText("Edit text 123.45");
        add("TColorEdit", edit);
        auto *memo = new TColorMemo;
        memo->setPlainText("Memo line one\nline two");
        add("TColorMemo", memo, 50);
        auto *combo = new TColorCombobox;
        combo->addItems({"HSI", "HHI", "MHI"});
        add("TColorCombobox", combo);
        auto *emptyCombo = new TColorCombobox;
        add("TColorCombobox empty", emptyCombo);
        auto *disabledCombo = new TColorCombobox;
        disabledCombo->addItems({"Disabled"});
        disabledCombo->setEnabled(false);
        add("TColorCombobox disabled", disabledCombo);
        for (int h : {17, 13, 11, 10}) {
            auto *check = new TColorCheckBox;
            check->setText(QString("Check box %1 px").arg(h));
            check->setChecked(true);
            check->SetColor(s.form);
            add(QString("TColorCheckBox %1").arg(h), check, h);
        }
        auto *disabledCheck = new TColorCheckBox;
        disabledCheck->setText("Disabled, checked");
        disabledCheck->setChecked(true);
        disabledCheck->setEnabled(false);
        disabledCheck->SetColor(s.form);
        add("TColorCheckBox disabled", disabledCheck, 17);
        auto *radios = new QWidget;
        auto *radiosRow = new QHBoxLayout(radios);
        radiosRow->setContentsMargins(0, 0, 0, 0);
        for (const char *caption : {"Buy", "Sell"}) {
            auto *r = new TColorRadioButton;
            r->setText(caption);
            r->SetColor(s.form);
            radiosRow->addWidget(r);
        }
        static_cast<TColorRadioButton *>(radiosRow->itemAt(0)->widget())->setChecked(true);
        add("TColorRadioButton", radios, 20);
        auto *groupBox = new TColorGroupBox;
        groupBox->setTitle("Group box");
        groupBox->SetColor(s.form);
        add("TColorGroupBox", groupBox, 60);
        auto *radioGroup = new TColorRadioGroup;
        radioGroup->setTitle("Radio group");
        radioGroup->SetColumns(2);
        radioGroup->SetItems({"Day", "GTC", "FAK", "FOK", "AO"});
        radioGroup->SetItemIndex(3);
        for (int i = 0; i < radioGroup->ButtonCount(); ++i)
            radioGroup->Buttons(i)->SetColor(s.form);
        add("TColorRadioGroup", radioGroup, 90);

        sheet.resize(420, sheet.sizeHint().height());
        sheet.show();
        const QString file = QDir(dir).filePath(QString("controls-%1.png").arg(s.name));
        const QImage image = sheet.grab().toImage();
        ASSERT_TRUE(image.save(file)) << file.toStdString();
        EXPECT_GT(image.height(), 400);
        sheet.hide();
    }
}

} // namespace
