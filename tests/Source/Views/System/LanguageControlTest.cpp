// The language switch: the packages', the main program's and Qt's texts, the
// broker file's code page, the windows that re-read their texts, and a
// failed switch that is reported.
#include "Source/Views/TLanguageControl.h"

#include "tests/support/LogCapture.h"
#include "tickpanes/tolvBroker.h"
#include "tolvPlotvane/TChartControl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that counts the language changes it is told about.
class CountingWindow : public QWidget
{
public:
    // The object name is the only difference between the windows in these tests, so it decides
    // which one a partial switch reaches.
    explicit CountingWindow(const QString &name) { setObjectName(name); }
    int changes = 0;

protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

// Qt returns the source text itself when no translation is found, which is why the English case
// expects the very strings it asks for.
QString Tr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

class LanguageControl : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The language is shared by the whole process, so each test puts language 1 back. Running
        // the event loop then delivers queued change events before the next test creates its
        // windows.
        TLanguageControl::GetInstance()->ChangeLanguage(1, true);
        QCoreApplication::processEvents();
    }
};

TEST_F(LanguageControl, EachLanguageSwitchesTextsAndTheBrokerCodePage)
{
    // Qt's own texts (a box's OK, the file dialog's "Look in:") come from
    // the distribution's translations and switch with the program's.
    struct Case {
        int language;
        int codePage;
        QString program, package, chart, qtButton, qtDialog;
    } cases[] = {
        {3, 936, QString::fromUtf8("登录失败"), QString::fromUtf8("错误"), QString::fromUtf8("找不到记录。"),
         QString::fromUtf8("确定"), QString::fromUtf8("查找范围：")},
        {2, 950, QString::fromUtf8("登入失敗"), QString::fromUtf8("錯誤"), QString::fromUtf8("找不到記錄。"),
         QString::fromUtf8("確定"), QString::fromUtf8("尋找於：")},
        {1, 0, "Login failed", "Error", "Record not found.", "OK", "Look in:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // A value no case expects, so that the 0 of language 1 must really have been written and
        // is not left over.
        BrokerCodePage = -1;
        EXPECT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        EXPECT_EQ(CurrentLangID, c.language);
        EXPECT_EQ(BrokerCodePage, c.codePage);
        EXPECT_EQ(Tr("Rv7Utils", "Login failed"), c.program);
        EXPECT_EQ(Tr("RV7Dialogs", "Error"), c.package);
        // The chart package switches with the others.
        EXPECT_EQ(TChartControl::RecordNotFoundMessage(), c.chart);
        EXPECT_EQ(Tr("QPlatformTheme", "OK"), c.qtButton);
        EXPECT_EQ(Tr("QFileDialog", "Look in:"), c.qtDialog);
    }
}

TEST_F(LanguageControl, OnlyTheMainWindowRereadsWhenNotAllForms)
{
    CountingWindow main("FormMain"), other("FormOrderBook");
    // Delivers what creating the windows has queued before the counters are cleared, so that only
    // the switch is counted.
    QCoreApplication::processEvents();
    main.changes = other.changes = 0;

    EXPECT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(3, false));
    EXPECT_EQ(main.changes, 1) << "re-read at once";
    EXPECT_EQ(other.changes, 0);

    // Anything the first switch left in the queue is delivered here and then cleared from the
    // counts. Otherwise it could be taken for part of the second switch.
    QCoreApplication::processEvents();
    main.changes = other.changes = 0;
    EXPECT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(2, true));
    // No events are processed between the call and these checks, so both windows are told within
    // ChangeLanguage itself.
    EXPECT_EQ(main.changes, 1);
    EXPECT_EQ(other.changes, 1);
}

TEST_F(LanguageControl, AnUnknownLanguageIsReportedAndChangesNothing)
{
    // Starts from language 3 and not from the default. A failed switch that fell back to language
    // 1 would then show in the text and in the code page.
    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(3, true));
    BrokerCodePage = 936;
    CountingWindow main("FormMain");
    QCoreApplication::processEvents();
    main.changes = 0;

    // Capturing starts after the successful switch, so the message found comes from the refused
    // one.
    testsupport::LogCapture log;
    EXPECT_FALSE(TLanguageControl::GetInstance()->ChangeLanguage(7, false));
    EXPECT_TRUE(log.Contains("Change language failed")) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(BrokerCodePage, 936);
    // The main window is told at once by a partial switch that succeeds, so a count of 0 shows
    // that the refusal comes before any window is notified.
    EXPECT_EQ(main.changes, 0);
    EXPECT_EQ(Tr("Rv7Utils", "Login failed"), QString::fromUtf8("登录失败"));
}

// Uses no fixture, because the static mapping changes no language and leaves nothing to restore.
// The numbers just outside the known range, 0 and 4, both map to 0.
TEST(LanguageControlLocales, LanguageToLocale)
{
    EXPECT_EQ(TLanguageControl::LocaleOfLanguage(1), 2057);
    EXPECT_EQ(TLanguageControl::LocaleOfLanguage(2), 3076);
    EXPECT_EQ(TLanguageControl::LocaleOfLanguage(3), 2052);
    EXPECT_EQ(TLanguageControl::LocaleOfLanguage(0), 0);
    EXPECT_EQ(TLanguageControl::LocaleOfLanguage(4), 0);
}

} // namespace
