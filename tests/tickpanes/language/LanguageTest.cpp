/*
 * Switches the language back and forth and checks what follows from it: resource texts, column
 * sets rebuilt through registered callbacks, and open windows told by LanguageChange events. The
 * current language and the loaded translator are shared by the whole process, so the fixture puts
 * them back after each of its tests. Language 1 gives the English texts, 2 the traditional and 3
 * the simplified Chinese ones. Loading a module directly by locale number is tested apart from the
 * switch, as is replacing the captions of an existing column list.
 */
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts the LanguageChange events that reach a window and still hands each event on to QWidget.
class LanguageWatcher : public QWidget
{
public:
    int changes = 0;

protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

// A column set built once from resource texts, as the views' default sets are.
struct ColumnSets {
    TcolList list;
    int builds = 0;
    void Build()
    {
        ++builds;
        // The list is emptied first, so a rebuild replaces the four columns instead of adding four
        // more.
        list.clear();
        list.AddColumn(0, getResourceStr("", 0), taLeft, 0, -1);
        // The attribute of the name column depends on the language, 505 in language 3 and 36 in
        // the others tried here. It has to be asked for again at each build, along with its
        // caption.
        list.AddColumn(NameColumnAttr(), getResourceStr("", NameColumnAttr()), taLeft, 0, -1);
        // This caption is a plain literal and no resource text, so it reads the same after a
        // switch.
        list.AddColumn(130, "%Change", taRight, 0, -1);
        list.AddColumn(3, getResourceStr("", 3), taRight, 0, -1);
    }
};

class Language : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The callback goes before the language is put back, or this last switch would rebuild the
        // sets once more. It also holds the fixture's address and must not outlive it. A test that
        // registered nothing passes through here as well.
        TPropertySetting::DeleteOnLanguageChanged(&sets);
        TPropertySetting::ChangeLanguage(1);
        CurrentLangID = 0;
    }
    ColumnSets sets;
};

} // namespace

TEST_F(Language, SwitchRebuildsColumnSetsInTheNewLanguage)
{
    sets.Build();
    // Registering does not run the callback: after the build by hand, the first switch brings the
    // count to just 2.
    TPropertySetting::AddOnLanguageChanged(&sets, [this] { sets.Build(); });
    EXPECT_EQ(sets.list.getColInfo(1)->attr, 36);

    TPropertySetting::ChangeLanguage(3);
    EXPECT_EQ(CurrentLangID, 3);
    EXPECT_EQ(sets.builds, 2);
    EXPECT_EQ(sets.list.getColInfo(0)->showLabel, QString::fromUtf8("代码"));
    EXPECT_EQ(sets.list.getColInfo(1)->attr, 505);
    EXPECT_EQ(sets.list.getColInfo(1)->showLabel, QString::fromUtf8("名称"));
    EXPECT_EQ(sets.list.getColInfo(2)->showLabel, "%Change");
    EXPECT_EQ(sets.list.getColInfo(3)->showLabel, QString::fromUtf8("最新价"));

    TPropertySetting::ChangeLanguage(2);
    EXPECT_EQ(sets.list.getColInfo(1)->attr, 36);
    EXPECT_EQ(sets.list.getColInfo(3)->showLabel, QString::fromUtf8("最新價"));

    // A language without a module: the id changes, the texts stay, the sets are rebuilt.
    TPropertySetting::ChangeLanguage(5);
    EXPECT_EQ(CurrentLangID, 5);
    // One build by hand and one for each switch, to 3, 2 and 5, make four.
    EXPECT_EQ(sets.builds, 4);
    EXPECT_EQ(sets.list.getColInfo(3)->showLabel, QString::fromUtf8("最新價"));
    EXPECT_EQ(NameColumnAttr(), 36);

    TPropertySetting::ChangeLanguage(1);
    EXPECT_EQ(sets.list.getColInfo(3)->showLabel, "Last");
    EXPECT_EQ(RV7MessageCaption(TMsgDlgType::Warning), "Warning");
}

TEST_F(Language, OpenWindowsAreToldToRetranslate)
{
    LanguageWatcher w;
    w.show();
    testsupport::Pump(20);
    // Taken after the window has been shown and its events have run, so that only the switch can
    // raise the count.
    const int before = w.changes;
    TPropertySetting::ChangeLanguage(2);
    // The event may arrive only when the event loop runs, hence the wait.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.changes > before; }));
    EXPECT_EQ(RV7MessageCaption(TMsgDlgType::Warning), QString::fromUtf8("警告"));
    EXPECT_EQ(MonthShortName(12), QString::fromUtf8("12月"));
    const int after = w.changes;
    EXPECT_TRUE(ReinitializeForms());
    // Here the count is read with no wait: the windows must have been told by the time the call
    // returns.
    EXPECT_GT(w.changes, after);
}

TEST_F(Language, ASecondSwitchFreesTheFirstModule)
{
    // A QPointer turns null when its object is deleted, which is how the test sees a module being
    // freed.
    QPointer<QTranslator> first = const_cast<QTranslator *>(LoadNewResourceModule(3076));
    ASSERT_FALSE(first.isNull());
    QPointer<QTranslator> second = const_cast<QTranslator *>(priceFormSetLanguage(2052));
    ASSERT_FALSE(second.isNull());
    // The second module was loaded through a different function, yet the first is gone, so both
    // functions replace the same current module.
    EXPECT_TRUE(first.isNull());
    // An unknown locale loads nothing and keeps the current module.
    EXPECT_EQ(LoadNewResourceModule(1), nullptr);
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(getResourceStr("", 1), QString::fromUtf8("买入价"));
}

TEST(LibLoadCollist, ReplacesCaptionsOfKnownAttributes)
{
    TcolList list;
    list.AddColumn(1, "bid?", taRight, 0, -1);
    list.AddColumn(777, "Own caption", taRight, 0, -1);
    // The list is changed in place and handed back. Attribute 1 has a resource text and "bid?"
    // becomes "Bid", while 777 has none and keeps its caption.
    EXPECT_EQ(LibLoadCollist(&list), &list);
    EXPECT_EQ(list.getColInfo(0)->showLabel, "Bid");
    EXPECT_EQ(list.getColInfo(1)->showLabel, "Own caption");
    EXPECT_EQ(LibLoadCollist(nullptr), nullptr);
}

// The newer panes' captions come in both Chinese languages.
TEST_F(Language, PaneCaptionsHaveBothChineseTexts)
{
    struct Case {
        const char *context, *source, *traditional, *simplified;
    };
    const Case cases[] = {
        {"TChinaAMSPriceFr", "CommiThan", "委比", "委比"},
        {"TChinaAMSPriceFr", "Ask", "賣", "卖"},
        {"TbrokerSearch", "Font...", "字型...", "字体..."},
        {"TBrokerFm", "Broker ", "經紀 ", "经纪 "},
        {"TfutureFr", "Future Spread", "期貨價差", "期货价差"},
        {"TEnhanceOrderDepthFr", "Summary", "匯總", "汇总"},
        {"Tnewsfeed", "News", "新聞", "新闻"},
    };
    TPropertySetting::ChangeLanguage(2);
    for (const Case &c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.traditional)) << c.context;
    TPropertySetting::ChangeLanguage(3);
    for (const Case &c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.simplified)) << c.context;
    TPropertySetting::ChangeLanguage(1);
    // With language 1 the source text itself comes back, including its trailing blank. Sources are
    // looked up letter by letter, so blanks and dots in the table must match the panes exactly.
    EXPECT_EQ(QCoreApplication::translate("TBrokerFm", "Broker "), "Broker ");
}
