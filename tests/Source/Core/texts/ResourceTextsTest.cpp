// The text modules: a text in each language, a fetched text that keeps its
// language across a switch, line breaks, the empty text, and a check that
// every declared text has both Chinese translations.
#include "Source/Core/Text/ResourceLabel.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TLanguageControl.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include <vector>

namespace {

class ResourceTexts : public ::testing::Test
{
protected:
    // The language control is a singleton, so a language left switched would leak into whichever
    // test runs next.
    void TearDown() override { TLanguageControl::GetInstance()->ChangeLanguage(1, true); }

    // Returns void because ASSERT_TRUE needs it. A failure ends only this helper; the calling test
    // carries on with its own checks.
    static void Switch(int language) { ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(language, true)); }
};

TEST_F(ResourceTexts, EachLanguageFetchesItsOwnText)
{
    struct Case {
        int language;
        const char *keyboard;
        const char *autoHide;
    } cases[] = {
        {2, "自訂鍵盤", "自動隱藏"},
        {3, "自定义键盘", "自动隐藏"},
        {1, "Customize Keyboard", "Auto Hide"},
    };
    // English comes last, so the return from a Chinese module is covered too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        Switch(c.language);
        EXPECT_EQ(Rv7ResourceLabel::CustomizeKeyboard.Fetch(), QString::fromUtf8(c.keyboard));
        EXPECT_EQ(Rv7ResourceLabel::AutoHide.Fetch(), QString::fromUtf8(c.autoHide));
    }
}

TEST_F(ResourceTexts, AFetchedTextKeepsItsLanguageUntilFetchedAgain)
{
    Switch(2);
    // Fetch hands back a QString of its own, which a later switch does not touch. A caption
    // already on screen therefore has to be fetched again.
    const QString caption = Rv7ResourceLabel::OrderBook.Fetch();
    Switch(3);
    EXPECT_EQ(caption, QString::fromUtf8("訂單簿"));
    EXPECT_EQ(Rv7ResourceLabel::OrderBook.Fetch(), QString::fromUtf8("订单簿"));
}

TEST_F(ResourceTexts, LineBreaksSurviveInEveryLanguage)
{
    for (const int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        Switch(language);
        const QString text = Rv7ResourceLabel::PlaceThisOrder.Fetch();
        // Counts whole \r\n pairs, so a translation that kept only \n would give 0. One of the two
        // pairs is the ending checked next.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 2) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" : %s\r\n"))) << text.toStdString();
        if (language != 1) {
            // The key is the English text, so a result equal to it would mean the translation was
            // not found.
            EXPECT_NE(text, QString::fromLatin1(Rv7ResourceLabel::PlaceThisOrder.Key)) << "translated";
        }
    }
}

TEST_F(ResourceTexts, TheEmptyTextIsEmptyInEveryLanguage)
{
    for (const int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        Switch(language);
        const QString text = ResourceLabel::EmptyText.Fetch();
        EXPECT_TRUE(text.isEmpty());
        // Checked separately because comparing QStrings treats null and empty as equal.
        EXPECT_FALSE(text.isNull());
    }
    EXPECT_EQ(TResourceText{}.Fetch(), QString()) << "a constant naming no text";
}

// The language modules hold every declared text: a text left out of the
// translation table would show in English whatever the language.
TEST(ResourceTextTable, EveryDeclaredTextIsInEveryLanguageModule)
{
    std::vector<TResourceText> texts;
    for (const TResourceText &t : ResourceLabel::All())
        texts.push_back(t);
    for (const TResourceText &t : Rv7ResourceLabel::All())
        texts.push_back(t);
    // The main form base's own texts, fetched by its class's context.
    texts.push_back({"TRv7BaseMain", "Docking"});
    texts.push_back({"TRv7BaseMain", "Floating"});
    // Guards the loops below, which would pass without checking anything if the lists came back
    // empty.
    ASSERT_GT(texts.size(), 200u);

    for (const char *module : {"ENG", "ZHH", "CHS"}) {
        SCOPED_TRACE(module);
        QTranslator translator;
        // Loads each module into a translator of its own that is not installed, so the
        // application's language stays as it is.
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/rv7_%1.qm").arg(QLatin1String(module))));
        for (const TResourceText &t : texts) {
            // An empty key has an empty text on purpose and would fail the isEmpty check, which
            // treats empty as missing.
            if (*t.Key == '\0')
                continue;
            const QString translated = translator.translate(t.Context, t.Key);
            EXPECT_FALSE(translated.isEmpty()) << t.Context << " \"" << t.Key << "\"";
            // English must repeat the key exactly; for the Chinese modules only the presence of a
            // text is checked.
            if (QLatin1String(module) == QLatin1String("ENG")) {
                EXPECT_EQ(translated, QString::fromUtf8(t.Key)) << t.Key;
            }
        }
    }
}

TEST(ResourceTextTable, ModulesKeepTheirOwnContext)
{
    for (const TResourceText &t : ResourceLabel::All())
        EXPECT_STREQ(t.Context, "ResourceLabel") << t.Key;
    for (const TResourceText &t : Rv7ResourceLabel::All())
        EXPECT_STREQ(t.Context, "Rv7ResourceLabel") << t.Key;
    // Pins the order of All(): the first constant declared is the first one listed.
    EXPECT_STREQ(Rv7ResourceLabel::All().front().Key, Rv7ResourceLabel::EnterOrder.Key) << "declaration order";
}

} // namespace
