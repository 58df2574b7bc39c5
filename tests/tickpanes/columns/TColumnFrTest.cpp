#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TColumnDlg.h"
#include "tickpanes/TColumnFr.h"
#include "tickpanes/TPropertySetting.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TQuoteAttrSource Sample()
{
    static const QMap<int, QByteArray> values = {{1, "1234.5"}, {3, "10"}, {17, "2500"}};
    return {"00005", [](int id) { return values.value(id); }, 1, [] { return QList<int>{3, 1, 17}; }};
}

template <class W>
W *Child(QWidget &w, const char *name)
{
    return w.findChild<W *>(name);
}

class ColumnFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString ini = dir.filePath("tolvAttr.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Map]\n1=Bid\n17=Volume\n[Other]\n3=Nope\n");
        f.close();
        ASSERT_TRUE(LoadAttributeNames(ini));
    }
    void TearDown() override { LoadAttributeNames(dir.filePath("missing.ini")); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ColumnFrame, OffersTheSamplesAttributesWithNamesAndValues)
{
    TColumnFr fr;
    fr.setData(Sample());
    auto *box = Child<QComboBox>(fr, "attrBox");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "3 - 10");
    EXPECT_EQ(box->itemText(1), "Bid - 1,234.5");
    EXPECT_EQ(box->itemText(2), "Volume - 2,500");
    EXPECT_EQ(box->itemData(1).toInt(), 1);
    EXPECT_EQ(AttributeDisplayName(3), "");
}

TEST_F(ColumnFrame, ShowsAndEditsTheBoundColumn)
{
    TColumnFr fr;
    fr.setData(Sample());
    Tcolinfo c;
    c.attr = 1;
    c.showLabel = "Bid";
    c.alignment = taCenter;
    c.width = 8;
    c.precision = 3;
    fr.setColinfo(&c);
    auto *box = Child<QComboBox>(fr, "attrBox");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>(fr, "captionEdit")->text(), "Bid");
    EXPECT_EQ(Child<QComboBox>(fr, "alignBox")->currentText(), "Center");
    EXPECT_EQ(Child<QSpinBox>(fr, "widthSpin")->value(), 8);
    EXPECT_EQ(Child<QSpinBox>(fr, "decimalsSpin")->value(), 3);
    EXPECT_EQ(c.attr, 1); // showing changes nothing

    box->setCurrentIndex(2);
    EXPECT_EQ(c.attr, 17);
    box->setEditText("777");
    EXPECT_EQ(c.attr, 777);
    box->setEditText("abc");
    EXPECT_EQ(c.attr, 777);
    emit Child<QLineEdit>(fr, "captionEdit")->textEdited("Vol");
    EXPECT_EQ(c.showLabel, "Vol");
    Child<QComboBox>(fr, "alignBox")->setCurrentIndex(0);
    EXPECT_EQ(c.alignment, taLeft);
    Child<QSpinBox>(fr, "widthSpin")->setValue(-4);
    EXPECT_EQ(c.width, -4);
    Child<QSpinBox>(fr, "decimalsSpin")->setValue(20);
    EXPECT_EQ(c.precision, 15);

    Tcolinfo other;
    other.attr = 99;
    fr.setColinfo(&other);
    EXPECT_EQ(box->currentText(), "99");
    EXPECT_EQ(c.attr, 777);
}

TEST_F(ColumnFrame, DialogHoldsOneFrame)
{
    TColumnDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Dialog");
    ASSERT_NE(dlg.Column(), nullptr);
    EXPECT_EQ(dlg.Column()->objectName(), "Column");
    TPropertySetting::ChangeLanguage(3);
    testsupport::Pump(20);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("对话框"));
    EXPECT_EQ(Child<QLabel>(*dlg.Column(), "widthLabel")->text(), QString::fromUtf8("最小宽度"));
    TPropertySetting::ChangeLanguage(1);
    CurrentLangID = 0;
}
