// The special broker colours: the stored lists become rows, the older
// single-broker settings are converted, Add and Delete change the rows, and
// the lists written back stay pairwise.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/System/TRv7DetailSpecialColor.h"
#include "platform/ColorSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tolvPlotvane/TColorBtn.h"

#include <QCheckBox>
#include <algorithm>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The namespace-level initialiser registers the environment before main runs any test, and
// GoogleTest takes ownership of it. The section named after Color= must stay the same as kScheme,
// because Store writes the older colour there.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nColor=TestScheme\n[TestScheme]\nBackColor=$00FFFFFF\n"));

const QString kPreference = QStringLiteral("Preference");
const QString kScheme = QStringLiteral("TestScheme");
// The colour expected for a row whose stored colour is missing or unreadable. Stored also puts it
// in the scheme by default, as $000000FF.
constexpr platform::TColor kDefault = 0x000000FF;

TUserConfigMgr *Config() { return TUserConfigMgr::GetInstance(); }
QString Pref(const char *key) { return Config()->GetStrValue(kPreference, QString::fromLatin1(key)); }
// ASSERT_TRUE needs a void function, and a failure returns from this helper only, not from the
// calling test.
void SetPref(const char *key, const QString &value)
{
    ASSERT_TRUE(Config()->StoreIniValue(kPreference, QString::fromLatin1(key), value));
}
QString Hex(platform::TColor c) { return platform::ColorToText(c); }

// One complete set of the settings involved. The defaults let a case stop at the last field it
// cares about: {"B1,B2", "$00000011"} leaves the switch at Y and the older broker and the maximum
// empty.
struct Stored {
    Stored(QString i = {}, QString c = {}, QString ch = "Y", QString l = {}, QString m = {},
           QString sc = Hex(kDefault))
        : ids(i), colors(c), checked(ch), legacy(l), max(m), schemeColor(sc)
    {
    }
    QString ids;
    QString colors;
    QString checked;
    QString legacy;
    QString max;
    QString schemeColor;
};

// Writes all six values each time, empty ones included. The configuration is one instance shared
// by the tests, so a skipped key would carry over from the case before.
void Store(const Stored &s)
{
    SetPref("DetailSpecialBroker", s.ids);
    SetPref("DetailSpecialBrokerColor", s.colors);
    SetPref("SpecBrokerChecked", s.checked);
    SetPref("SpecialBroker", s.legacy);
    SetPref("MaxDetailSpecialBroker", s.max);
    ASSERT_TRUE(Config()->StoreIniValue(kScheme, QStringLiteral("coSpecialBrokerColor"), s.schemeColor));
}

// Reads the edits and not the configuration, so typed but unsaved ids show up too.
QStringList RowIds(const TRv7DetailSpecialColor &w)
{
    QStringList ids;
    for (const auto &row : w.Rows())
        ids << row.IdEdit->text();
    return ids;
}

QList<platform::TColor> RowColors(const TRv7DetailSpecialColor &w)
{
    QList<platform::TColor> colors;
    for (const auto &row : w.Rows())
        colors << row.ColorButton->Color();
    return colors;
}

} // namespace

// Nothing is saved by hand here: the keys are read straight after construction, so building the
// widget is what writes the tidied lists back.
TEST(SpecialBrokerColors, StoredListsBecomeRows)
{
    struct Case {
        const char *name;
        Stored stored;
        QStringList ids;
        QList<platform::TColor> colors;
        QString storedIds;
        QString storedColors;
    };
    const QString five = "B1,B2,B3,B4,B5";
    // A colour list of another length is dropped as a whole, so B1,B2 with one colour gives two
    // default rows. With equal lengths only the unreadable entry falls back. An older broker whose
    // scheme colour is empty gets 0 and not the default.
    const QList<Case> cases = {
        {"none", {}, {""}, {kDefault}, "", ""},
        {"colours of another count", {"B1,B2", "$00000011"}, {"B1", "B2"}, {kDefault, kDefault}, "B1,B2",
         Hex(kDefault) + "," + Hex(kDefault)},
        {"pairs", {"B1,\"B 2\"", "$00000011,$00000022"}, {"B1", "B 2"}, {0x11, 0x22}, "B1,\"B 2\"",
         "$00000011,$00000022"},
        {"not a colour", {"B1,B2", "$00000011,nonsense"}, {"B1", "B2"}, {0x11, kDefault}, "B1,B2",
         "$00000011," + Hex(kDefault)},
        {"beyond the maximum", {five, ""}, {"B1", "B2", "B3", "B4", "B5"}, QList<platform::TColor>(5, kDefault), five,
         QStringList(5, Hex(kDefault)).join(u',')},
        {"legacy pair", {"", "", "Y", "B1", "", ""}, {"B1"}, {0}, "B1", "$00000000"},
        {"legacy pair with its colour", {"", "", "Y", "B1", "", "$00000033"}, {"B1"}, {0x33}, "B1", "$00000033"},
    };
    for (const Case &c : cases) {
        Store(c.stored);
        TRv7DetailSpecialColor w;
        EXPECT_EQ(RowIds(w), c.ids) << c.name;
        EXPECT_EQ(RowColors(w), c.colors) << c.name;
        EXPECT_EQ(Pref("DetailSpecialBroker"), c.storedIds) << c.name;
        EXPECT_EQ(Pref("DetailSpecialBrokerColor"), c.storedColors) << c.name;
        // Both older keys must be empty after the conversion, the broker in Preference and the
        // colour in the scheme section.
        if (!c.stored.legacy.isEmpty()) {
            EXPECT_EQ(Pref("SpecialBroker"), "") << c.name;
            EXPECT_EQ(Config()->GetStrValue(kScheme, "coSpecialBrokerColor"), "") << c.name;
        }
        const size_t before = w.Rows().size();
        w.AddButton()->click();
        // Add stops at three rows here but never removes any: 1 row gives min(3, 2) = 2, 3 rows
        // give min(3, 4) = 3, and 5 stored rows give min(5, 6) = 5.
        EXPECT_EQ(w.Rows().size(), std::min<size_t>(std::max<size_t>(before, 3), before + 1)) << c.name;
    }
}

TEST(SpecialBrokerColors, WithoutTheSwitchTheOlderValuesAreCleared)
{
    // With N the older broker is not turned into a row, yet both older keys are emptied and the B7
    // list is kept.
    Store({"B7", "$00000011", "N", "OLD", "", Hex(kDefault)});
    TRv7DetailSpecialColor w;
    EXPECT_EQ(RowIds(w), QStringList{"B7"});
    EXPECT_EQ(Pref("SpecialBroker"), "");
    EXPECT_EQ(Config()->GetStrValue(kScheme, "coSpecialBrokerColor"), "");
}

TEST(SpecialBrokerColors, MaximumOfAdd)
{
    struct Case {
        const char *max;
        size_t rows;
    };
    // An empty or non-numeric maximum counts as 3. With 1 no click adds anything, because an empty
    // store already opens with one blank row. Eight clicks go past the largest maximum tried.
    for (const Case &c : {Case{"", 3}, Case{"x", 3}, Case{"1", 1}, Case{"5", 5}}) {
        Store({"", "", "Y", "", QString::fromLatin1(c.max)});
        TRv7DetailSpecialColor w;
        for (int i = 0; i < 8; ++i)
            w.AddButton()->click();
        EXPECT_EQ(w.Rows().size(), c.rows) << c.max;
        // Rows start at 25 and are 28 apart, so the fifth is at 25 + 28 * 4 = 137.
        EXPECT_EQ(w.Rows().back().IdEdit->y(), 25 + 28 * int(c.rows - 1)) << c.max;
    }
}

TEST(SpecialBrokerColors, DeleteKeepsUnmarkedRowsWithAnId)
{
    Store({"B1,B2,B3", "$00000011,$00000022,$00000033"});
    TRv7DetailSpecialColor w;
    // An id of blanks only counts as empty, so Delete drops this row although it is not marked.
    w.Rows()[1].IdEdit->setText("  ");
    w.DeleteButton()->click();
    EXPECT_EQ(RowIds(w), QStringList({"B1", "B3"}));
    EXPECT_EQ(RowColors(w), QList<platform::TColor>({0x11, 0x33}));
    w.Rows()[0].DeleteMark->setChecked(true);
    w.DeleteButton()->click();
    EXPECT_EQ(RowIds(w), QStringList({"B3"}));
    // The remaining row moves up into the first position.
    EXPECT_EQ(w.Rows()[0].IdEdit->y(), 25);
    EXPECT_EQ(Pref("DetailSpecialBroker"), "B1,B2,B3") << "Delete stores nothing";
    w.Rows()[0].DeleteMark->setChecked(true);
    w.DeleteButton()->click();
    // Deleting the last row leaves none, whereas opening with an empty store gives one blank row.
    EXPECT_TRUE(w.Rows().empty());
}

TEST(SpecialBrokerColors, AnEmptyIdRowKeepsTheOtherColours)
{
    Store({"B1,B2,B3", "$00000011,$00000022,$00000033"});
    {
        TRv7DetailSpecialColor w;
        // The emptied row must lose its colour together with its id. Were only the id dropped, two
        // ids would face three colours and the next load would reset both rows to the default.
        w.Rows()[1].IdEdit->setText("");
        // The colour dialog answers through the seam.
        platform::ScopedColorResponder pick([](platform::ColorRequest &r) {
            // The request arrives holding the row's present colour. Changing it and returning true
            // stands for the user's choice.
            EXPECT_EQ(r.color, platform::TColor(0x33));
            r.color = 0x00123456;
            return true;
        });
        w.Rows()[2].ColorButton->click();
        w.SaveConfig();
    }
    EXPECT_EQ(Pref("DetailSpecialBroker"), "B1,B3");
    EXPECT_EQ(Pref("DetailSpecialBrokerColor"), "$00000011,$00123456");
    // A second widget reads the saved lists, which shows that they survive the round trip still
    // paired.
    TRv7DetailSpecialColor again;
    EXPECT_EQ(RowIds(again), QStringList({"B1", "B3"}));
    EXPECT_EQ(RowColors(again), QList<platform::TColor>({0x11, 0x00123456}));
}

TEST(SpecialColorScreens, ThreeBrokers)
{
    Store({"B1,9988,\"BR 7\"", "$000000FF,$0000C000,$00C08000"});
    TRv7DetailSpecialColor w;
    w.Rows()[1].DeleteMark->setChecked(true);
    w.resize(350, 139);
    w.show();
    // Lets the pending show and paint events run before the picture is taken.
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w.grab().save(dir + "/detailspecialcolor.png"));
}
