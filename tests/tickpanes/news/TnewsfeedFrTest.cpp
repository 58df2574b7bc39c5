// The news pane against a real subscription manager fed over loopback: the
// headlines of a list subscription, newest first, and the chosen article.
#include "tests/support/PriceFeed.h"

#include "platform/FormatSettings.h"
#include "platform/SystemLocale.h"
#include "tickpanes/TnewsfeedFr.h"
#include "tickpanes/Tnewsfeed.h"
#include "tickpanes/AttributeLines.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <memory>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// Feeds headline and article lines from a loopback server through a real manager and checks what
// the pane's combo box and memo then show. The fixture follows the NEWS list with a callback of
// its own before a pane exists, so list callback counts are compared with that starting point.
// Headline() puts one element into the list, Choose() acts as the user's pick, and Opened() and
// Send() bring in the article behind it. Three plain tests check the text and locale rules without
// a feed. The fixed day below stands for today, whenever the tests run.
const QDate kToday(2026, 12, 13);

class NewsList : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        // The locale decides whether CN headlines are listed, so it is pinned here; a test that
        // wants another sets it before making its pane.
        platform::SetSystemDefaultLCID(platform::LCID_ENGLISH_US);
        PriceFeed::SetUp();
        // The host keeps the list open whether or not a pane follows it.
        list = mgr->listDataOf("NEWS", true);
        // The callback does nothing. It gives the list a follower under the key this, so the
        // callback count starts above zero.
        list->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        ASSERT_GE(server.WaitForLine("list|#NEWS|NEWS|mode|both|"), 0);
    }
    void TearDown() override
    {
        // The pane goes while the manager still exists to take its callbacks back;
        // APaneOutlivingItsManagerLetsGo covers the other order.
        pane.reset();
        PriceFeed::TearDown();
        platform::SetSystemDefaultLCID(0);
    }
    void MakePane()
    {
        pane = std::make_unique<TnewsfeedFr>();
        pane->setClock([] { return kToday; });
    }
    // Sends one headline element and waits until the list holds it.
    void Headline(int n, const QString &text, const QString &time, const QString &lang = "EN",
                  const QString &key = QString())
    {
        const QString article = key.isEmpty() ? QString("ART%1").arg(n) : key;
        // The first arg() fills %1 and the four-text call fills %2 to %5 in one pass, so a percent
        // sign in a headline is not taken for a place mark. No text may hold a '|', which parts
        // the fields.
        server.Send(QString("image|#NEWS_%1|25|%2|33|%3|151|%4|0|%5|").arg(n).arg(text, time, lang, article).toUtf8());
        // Waits on the list and not on the pane, so it also works without one. A failed assertion
        // leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(WaitUntil([&] { return list->getData(n) && list->getData(n)->getValue(25) == text; }));
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < pane->newsBox()->count(); ++i)
            texts << pane->newsBox()->itemText(i);
        return texts;
    }
    QStringList memoLines() const
    {
        QStringList lines;
        for (int i = 0; i < MemoLineCount(*pane->articleMemo()); ++i)
            lines << MemoLine(*pane->articleMemo(), i);
        return lines;
    }
    // Chooses an entry as the user does.
    void Choose(int index)
    {
        // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice,
        // so the signal is sent by hand.
        pane->newsBox()->setCurrentIndex(index);
        emit pane->newsBox()->activated(index);
    }

    TsubListData *list = nullptr;
    std::unique_ptr<TnewsfeedFr> pane;
};

TEST(NewsTime, ShortenedAgainstToday)
{
    // The stamp is cut at blanks: the first word is the date, the second the time, and the rest,
    // such as HKT, is dropped. Two blanks in a row enclose an empty time, so "x  y" leaves just
    // "x"; "13Dec26 " is today with an empty time and gives an empty text.
    struct Case {
        const char *time;
        const char *shown;
    } cases[] = {
        {"13Dec26 09:30 HKT", "09:30"},   // today: the time only
        {"13DEC26 09:30", "09:30"},       // compared without regard to case
        {"12Dec26 16:05 HKT", "12Dec2616:05"}, // another day: the date glued to the time
        {"13Dec25 09:30", "13Dec2509:30"},
        {"09:30", "09:30"},               // no blank: all of it is the time
        {"13Dec26 ", ""},
        {"x  y", "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TnewsfeedFr::ShortTime(c.time, kToday), c.shown) << c.time;
    EXPECT_EQ(TnewsfeedFr::DisplayText("Rates up", "", kToday), "Rates up");
    EXPECT_EQ(TnewsfeedFr::DisplayText("Rates up", "13Dec26 09:30", kToday), "09:30 Rates up");
}

TEST(NewsTime, EnglishMonthsWhateverTheProcessFormats)
{
    platform::FormatSettings other;
    // With these names, a comparison using the process formats would write today as 1312月26, miss
    // 13Dec26 and give 13Dec2609:30.
    for (int m = 0; m < 12; ++m)
        other.ShortMonthNames[size_t(m)] = QString::number(m + 1) + "月";
    platform::ScopedFormatSettings scoped(other);
    EXPECT_EQ(TnewsfeedFr::ShortTime("13Dec26 09:30", kToday), "09:30");
    // Shows that the other names were in force and that ShortTime() left them alone. Index 11 is
    // December.
    EXPECT_EQ(platform::GlobalFormatSettings().ShortMonthNames[11], "12月");
}

TEST(NewsTime, ChineseHeadlinesOnlyOutsideSimplifiedChinese)
{
    EXPECT_TRUE(TnewsfeedFr::ChineseHeadlinesFor(1028));  // Taiwan
    EXPECT_TRUE(TnewsfeedFr::ChineseHeadlinesFor(3076));  // Hong Kong
    EXPECT_FALSE(TnewsfeedFr::ChineseHeadlinesFor(2052)); // China
    EXPECT_FALSE(TnewsfeedFr::ChineseHeadlinesFor(1033));
    EXPECT_FALSE(TnewsfeedFr::ChineseHeadlinesFor(0));
}

TEST_F(NewsList, NewestFirstTodayShowsTheTimeOnly)
{
    MakePane();
    pane->setSymbol("NEWS");
    EXPECT_EQ(pane->list(), list);
    Headline(1, "Bank raises rates", "12Dec26 16:05 HKT");
    Headline(2, "Index opens higher", "13Dec26 09:30 HKT");
    EXPECT_EQ(entries(), (QStringList{"09:30 Index opens higher", "12Dec2616:05 Bank raises rates"}));
    EXPECT_EQ(pane->newsBox()->currentIndex(), 0);
    // Box positions run against the element numbers, so entry 0 is element 2 here; headlineAt()
    // does the translation.
    EXPECT_EQ(pane->headlineAt(0), list->getData(2));
    // Listing a headline loads no article.
    EXPECT_EQ(pane->article(), nullptr);
}

TEST_F(NewsList, HeadlinesAlreadyReceivedAreListedInElementOrder)
{
    // Sent as 2, 10, 1 and listed as 10, 2, 1. Order of arrival would put One on top, and numbers
    // compared as text would put Two above Ten.
    Headline(2, "Two", "13Dec26 09:02");
    Headline(10, "Ten", "13Dec26 09:10");
    Headline(1, "One", "13Dec26 09:01");
    MakePane();
    pane->setSymbol("NEWS");
    EXPECT_EQ(entries(), (QStringList{"09:10 Ten", "09:02 Two", "09:01 One"}));
}

TEST_F(NewsList, ARepeatedDisplayTextIsListedOnce)
{
    MakePane();
    pane->setSymbol("NEWS");
    Headline(1, "Trading halt", "13Dec26 10:00");
    Headline(2, "Other", "13Dec26 10:01");
    // Elements 3 and 4 give the display text of element 1 once case is ignored, so they add
    // nothing, and the old entry stays below the later Other.
    Headline(3, "Trading halt", "13Dec26 10:00");
    Headline(4, "TRADING HALT", "13Dec26 10:00");
    EXPECT_EQ(entries(), (QStringList{"10:01 Other", "10:00 Trading halt"}));
    // The repeat changed nothing, not even the selection.
    pane->newsBox()->setCurrentIndex(1);
    Headline(5, "Other", "13Dec26 10:01");
    EXPECT_EQ(pane->newsBox()->currentIndex(), 1);
}

TEST_F(NewsList, ChineseHeadlinesFollowTheSystemLocale)
{
    struct Case {
        int lcid;
        bool listed;
    } cases[] = {{1028, true}, {2052, false}, {1033, false}};
    // Runs on from 1 to 6 across the cases, because the list keeps earlier elements. A new pane
    // may show those too, so the checks look for single texts that carry the case's locale.
    int n = 0;
    for (const Case &c : cases) {
        platform::SetSystemDefaultLCID(c.lcid);
        MakePane();
        EXPECT_EQ(TnewsfeedFr::ChineseHeadlines(), c.listed) << c.lcid;
        pane->setSymbol("NEWS");
        Headline(++n, QString("Chinese %1").arg(c.lcid), "13Dec26 11:00", "CN");
        Headline(++n, QString("English %1").arg(c.lcid), "13Dec26 11:01", "EN");
        const QStringList shown = entries();
        EXPECT_EQ(shown.contains(QString("11:00 Chinese %1").arg(c.lcid)), c.listed) << c.lcid;
        EXPECT_TRUE(shown.contains(QString("11:01 English %1").arg(c.lcid))) << c.lcid;
        pane.reset();
    }
}

TEST_F(NewsList, TheChosenArticleFollowsItsItem)
{
    MakePane();
    pane->setSymbol("NEWS");
    Headline(1, "First", "13Dec26 08:00", "EN", "ART_A");
    Headline(2, "Second", "13Dec26 08:05", "EN", "ART_B");
    Choose(1);
    ASSERT_TRUE(Opened("ART_A"));
    ASSERT_EQ(pane->article(), mgr->FindItem("ART_A"));
    QByteArray ten = "image|ART_A|";
    for (int i = 0; i < 10; ++i)
        ten += QString("%1|line %2|").arg(200 + i).arg(i + 1).toUtf8();
    Send("ART_A", ten, 209, "line 10");
    EXPECT_EQ(memoLines().size(), 10);
    EXPECT_EQ(memoLines().first(), "line 1");

    QByteArray shrink = "update|ART_A|202|third|";
    for (int i = 3; i < 10; ++i)
        shrink += QString("%1||").arg(200 + i).toUtf8();
    Send("ART_A", shrink, 209, "");
    EXPECT_EQ(memoLines(), (QStringList{"line 1", "line 2", "third"}));

    // Another article: the first one's callback is taken back.
    TsubItem *first = mgr->FindItem("ART_A");
    const int before = first->CallbackCount();
    Choose(0);
    ASSERT_TRUE(Opened("ART_B"));
    EXPECT_EQ(first->CallbackCount(), before - 1);
    // 201 is not sent, yet it takes up an empty line because 202 behind it has text; only empty
    // lines at the end are dropped.
    Send("ART_B", "image|ART_B|200|only|202|gap|", 202, "gap");
    EXPECT_EQ(memoLines(), (QStringList{"only", "", "gap"}));
}

TEST_F(NewsList, AnArticleAlreadyReceivedIsDrawnAtOnce)
{
    // The test's own callback holds the article, and its text is in before the pane is made.
    // setNews() must draw from the stored values, as no further data will come.
    TsubItem *art = mgr->symbolOf("ART_C");
    art->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    ASSERT_TRUE(Opened("ART_C"));
    Send("ART_C", "image|ART_C|200|ready|", 200, "ready");
    MakePane();
    pane->setNews("ART_C");
    EXPECT_EQ(memoLines(), QStringList{"ready"});
    // An empty key lets the article go and keeps the memo.
    pane->setNews("");
    EXPECT_EQ(pane->article(), nullptr);
    EXPECT_EQ(art->CallbackCount(), 1);
    EXPECT_EQ(memoLines(), QStringList{"ready"});
    art->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(NewsList, ChangingOrClearingTheListTakesTheCallbackBack)
{
    MakePane();
    const int hostOnly = list->DataCallbackCount();
    pane->setSymbol("NEWS");
    EXPECT_EQ(list->DataCallbackCount(), hostOnly + 1);
    pane->setSymbol("NEWS"); // the same list again: still one registration
    EXPECT_EQ(list->DataCallbackCount(), hostOnly + 1);
    pane->clear();
    EXPECT_EQ(list->DataCallbackCount(), hostOnly);
    EXPECT_EQ(pane->list(), nullptr);
    // The fixture's callback keeps the list open, so this headline does arrive; an empty box means
    // the pane no longer follows.
    Headline(1, "Unseen", "13Dec26 12:00");
    EXPECT_TRUE(entries().isEmpty());
    pane->setSymbol("NEWS");
    pane->setSymbol("");
    EXPECT_EQ(list->DataCallbackCount(), hostOnly);
    EXPECT_EQ(pane->symbol(), "");
}

TEST_F(NewsList, ADestroyedPaneIsNeverCalled)
{
    MakePane();
    const int hostOnly = list->DataCallbackCount();
    pane->setSymbol("NEWS");
    Headline(1, "Story", "13Dec26 12:00", "EN", "ART_D");
    Choose(0);
    ASSERT_TRUE(Opened("ART_D"));
    TsubItem *art = mgr->FindItem("ART_D");
    art->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    pane.reset();
    EXPECT_EQ(list->DataCallbackCount(), hostOnly);
    EXPECT_EQ(art->CallbackCount(), 1);
    // Data for the list and the article come after the pane's end; a callback left behind would
    // run on a destroyed object.
    Headline(2, "After", "13Dec26 12:01");
    Send("ART_D", "image|ART_D|200|after|", 200, "after");
    art->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(NewsList, AClosedFormFreesItselfAndItsPaneLetsGo)
{
    const int hostOnly = list->DataCallbackCount();
    QPointer<Tnewsfeed> form = new Tnewsfeed;
    EXPECT_EQ(form->size(), QSize(628, 240));
    form->newsFrame()->setSymbol("NEWS");
    form->show();
    EXPECT_EQ(list->DataCallbackCount(), hostOnly + 1);
    form->close();
    // The form's deletion is deferred and no event loop runs in the test body, so it has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(list->DataCallbackCount(), hostOnly);
    Headline(1, "After the form", "13Dec26 12:02");
}

TEST_F(NewsList, APaneOutlivingItsManagerLetsGo)
{
    MakePane();
    pane->setSymbol("NEWS");
    Headline(1, "Story", "13Dec26 12:00", "EN", "ART_E");
    Choose(0);
    // The manager goes first here. The pane must drop both pointers at once, and the later choice,
    // clear() and destructor have to work without a manager.
    mgr.reset();
    EXPECT_EQ(pane->list(), nullptr);
    EXPECT_EQ(pane->article(), nullptr);
    Choose(0);
    pane->clear();
    pane.reset();
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class NewsListScreens : public NewsList
{};

TEST_F(NewsListScreens, TheNewsForm)
{
    auto *form = new Tnewsfeed;
    form->newsFrame()->setClock([] { return kToday; });
    form->newsFrame()->setSymbol("NEWS");
    Headline(1, "HKEX announces trading hours for the holiday season", "12Dec26 17:45 HKT", "EN", "ART_S");
    Headline(2, "Hang Seng Index opens 0.8% higher on bank gains", "13Dec26 09:30 HKT");
    form->newsFrame()->newsBox()->setCurrentIndex(1);
    emit form->newsFrame()->newsBox()->activated(1);
    ASSERT_TRUE(Opened("ART_S"));
    // 201 is sent empty to leave a blank line between title and body. The neighbouring literals
    // join into one feed line.
    Send("ART_S",
         "image|ART_S|200|HKEX announces trading hours for the holiday season|201||"
         "202|The securities market will close at 12:00 noon on 24 December|"
         "203|and on 31 December. The derivatives market follows the same|"
         "204|hours. Normal trading resumes on 2 January.|",
         204, "hours. Normal trading resumes on 2 January.");
    form->show();
    Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form->grab().save(dir + "/newsfeed.png"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
