// How the three files merge, and what the typed getters read.
#include "ConfigFolders.h"

#include "platform/FontSubstitutes.h"
#include "tests/support/CommaLocale.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvPriceText.h"

#include <QFontDatabase>
#include <QFontInfo>

using configtest::Read;
using configtest::Write;

namespace {

// Follows a value through the layers. The main file comes first, the second layer adds whole
// sections that are still missing, the user's file then changes single keys, and the defaults fill
// the gaps that remain. That order matters: a key the user deletes can get its default back just
// because the defaults come last. The tests on the typed getters use the merged result.
class UserConfigLayers : public configtest::ConfigFolders
{
};

// CLIENT APP in the main file is stored as Preference, so the two headers name one section and
// compete. Position in the file decides, not the spelling.
TEST_F(UserConfigLayers, TheFirstSectionOfANameWinsInTheMainFile)
{
    struct Case {
        const char *file;
        const char *expected;
    } cases[] = {
        {"[CLIENT APP]\nk=client\n[Preference]\nk=pref\n", "client"},
        {"[Preference]\nk=pref\n[CLIENT APP]\nk=client\n", "pref"},
        {"[CLIENT APP]\nk=first\n[CLIENT APP]\nk=second\n", "first"},
    };
    for (const Case &c : cases) {
        Write(MainFile(), c.file);
        const auto cfg = Make();
        EXPECT_EQ(cfg->GetStrValue("Preference", "k"), c.expected) << c.file;
        EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "k"), c.expected) << c.file;
    }
    // Names match without regard to case, and the later section is dropped whole: port=1 is lost
    // although the first section has no port.
    Write(MainFile(), "[Server]\nhost=a\n[SERVER]\nhost=b\nport=1\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("server", "HOST"), "a");
    EXPECT_EQ(cfg->GetStrValue("Server", "port"), "");
}

TEST_F(UserConfigLayers, TheSecondLayerAddsOnlyMissingSections)
{
    Write(MainFile(), "[TOLV_ITS]\nhost=main\n");
    // The lower-case tolv_its still counts as the section the main file has, so none of its lines
    // are taken, while TickerMap is new and comes in complete.
    Write(ProfileFile(), "[tolv_its]\nhost=profile\nport=9000\n[TickerMap]\nHSI=Hang Seng\n[CLIENT APP]\nx=1\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "host"), "main");
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "port"), "") << "a dropped section gives none of its keys";
    EXPECT_EQ(cfg->GetStrValue("TickerMap", "hsi"), "Hang Seng");
    // No renaming in the second layer: its "CLIENT APP" is a section of that name.
    EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "x"), "");
    // GetStrValue sends CLIENT APP on to Preference and so misses this section. Looking it up by
    // its real name is the way to show that it was loaded.
    ASSERT_NE(cfg->FindSection("CLIENT APP"), nullptr);
    EXPECT_EQ(cfg->GetSections("CLIENT APP")->Values("x"), "1");
}

TEST_F(UserConfigLayers, TheUserFileWinsKeyByKey)
{
    Write(MainFile(), "[CLIENT APP]\nConfirmationPlaceOrd=y\nConnectionMode=i\nlogfile=main.log\n"
                      "[TOLV_ITS]\nhost=main\nport=1\ncaption=main\n");
    // The user's tolv_its is merged into the main file's TOLV_ITS instead of being dropped as in
    // the second layer: caption=mine replaces caption=main, but port=2 is ignored and port 1
    // stays. Own exists in no other layer and is added.
    Write(UserFile(), "[Preference]\nConfirmationPlaceOrd=N\nMine=1\n[tolv_its]\ncaption=mine\nport=2\n[Own]\na=b\nempty=\n");
    const auto cfg = Make();
    EXPECT_FALSE(cfg->GetBooleanValue("CLIENT APP", "ConfirmationPlaceOrd"));
    EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "Mine"), "1");
    EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "logfile"), "main.log");
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "host"), "main");
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "caption"), "mine");
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "port"), "1") << "an address stays the deployment's";
    EXPECT_EQ(cfg->GetStrValue("Own", "a"), "b");
    EXPECT_EQ(cfg->GetSections("TOLV_ITS")->SectionName, "TOLV_ITS") << "the section keeps the main file's name";
}

// An empty value in the user's file is an instruction to delete, not a value. MaxLotSize=99 is
// removed and the default 10 takes its place; logfile has no default, so it stays away.
TEST_F(UserConfigLayers, AnEmptyUserValueDeletesTheKeyAndTheDefaultRefillsIt)
{
    Write(MainFile(), "[CLIENT APP]\nMaxLotSize=99\nlogfile=main.log\n");
    Write(UserFile(), "[Preference]\nMaxLotSize=\nlogfile=\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("Preference", "MaxLotSize"), "10") << "built-in default";
    EXPECT_EQ(cfg->GetStrValue("Preference", "logfile"), "");
    // The index tells a removed line from one that is kept with an empty value; GetStrValue
    // returns an empty text for both.
    EXPECT_EQ(cfg->GetSections("Preference")->IndexOfName("logfile"), -1);
}

TEST_F(UserConfigLayers, ClientAppIsReadAsPreferenceOnlyWhenSpelledExactly)
{
    // The second spelling is the same name to the ini rules: dropped.
    Write(MainFile(), "[CLIENT APP]\nk=main\n[Client App]\nk=other\n");
    Write(UserFile(), "[CLIENT APP]\nk=user\n");
    const auto cfg = Make();
    // The exact spelling CLIENT APP is redirected to Preference and gives the main file's value.
    // Client App is not redirected; it is looked up without regard to case and finds the user's
    // section named CLIENT APP.
    struct Case {
        const char *section;
        const char *expected;
    } cases[] = {
        {"CLIENT APP", "main"}, // reads "Preference"
        {"Preference", "main"},
        {"preference", "main"},
        {"Client App", "user"}, // the user's own section "CLIENT APP", kept under its name
        {"client app", "user"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cfg->GetStrValue(c.section, "k"), c.expected) << c.section;
    // GetSections takes the name as given.
    EXPECT_EQ(cfg->GetSections("CLIENT APP")->Values("k"), "user");
}

// A user's change to the main settings has to stand under Preference. The same lines under CLIENT
// APP neither replace k nor add new, even though Preference has no such key.
TEST_F(UserConfigLayers, AUserClientAppSectionNeverReachesPreference)
{
    Write(MainFile(), "[CLIENT APP]\nk=main\n");
    Write(UserFile(), "[CLIENT APP]\nk=user\nnew=1\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "k"), "main");
    EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "new"), "");
    EXPECT_EQ(cfg->GetSections("CLIENT APP")->Values("new"), "1");
}

TEST_F(UserConfigLayers, MissingOrUnreadableFilesGiveNoSections)
{
    // Opening a folder as a file fails, which must have the same effect as a missing file: no
    // sections from that layer, and the defaults still come in.
    QDir().mkpath(MainFile()); // a folder where the main file should be
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "host"), "");
    // The getter has already asked for this section, so the null result also shows that reading a
    // missing value does not create its section.
    EXPECT_EQ(cfg->FindSection("TOLV_ITS"), nullptr);
    EXPECT_EQ(cfg->GetStrValue("Preference", "DockMode"), "y");
}

TEST_F(UserConfigLayers, TheUserFileLivesInTheProgramsDocumentsFolder)
{
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetUserDocumentPath(), UserFolder());
    EXPECT_TRUE(QFileInfo(UserFolder()).isDir()) << "created with every missing parent";
    EXPECT_EQ(cfg->GlobalProfileFileName(), UserFile());
    EXPECT_FALSE(QFileInfo::exists(UserFile())) << "defaults are never written";

    // A folder given to the constructor replaces the one under the home's documents. Neither
    // elsewhere nor deep exists beforehand, so both levels have to be created.
    const QString own = root.filePath("elsewhere/deep");
    TUserConfigMgr other(own);
    EXPECT_EQ(other.GlobalProfileFileName(), own + "/GlobalProfile.ini");
    EXPECT_TRUE(QFileInfo(own).isDir());
}

// Only the first character is looked at, in either case: Yellow is true, while true and 1 are
// false. An empty value and a missing key both read as false.
TEST_F(UserConfigLayers, BooleansAreTrueWhenTheTextBeginsWithY)
{
    struct Case {
        const char *value;
        bool expected;
    } cases[] = {
        {"Y", true},    {"y", true},     {"yes", true},  {"Yellow", true}, {"N", false},  {"n", false},
        {"", false},    {" Y", false},   {"1", false},   {"true", false},  {"no", false},
    };
    QByteArray file = "[B]\n";
    // The keys are numbered by position, so k2 holds yes and k7 holds the text with the leading
    // blank. The second loop must build its keys in the same way.
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(int(i)) + "=" + cases[i].value + "\n";
    // Blanks around a value are trimmed by the ini rules; keep the leading
    // blank with quotes.
    file.replace("= Y\n", "=\" Y\"\n");
    Write(MainFile(), file);
    const auto cfg = Make();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cfg->GetBooleanValue("B", "k" + QString::number(int(i))), cases[i].expected)
            << "'" << cases[i].value << "'";
    EXPECT_FALSE(cfg->GetBooleanValue("B", "missing"));
}

// Runs the same checks twice: with false under the locale the process already has, with true under
// one that writes decimals with a comma.
class UserConfigNumbers : public configtest::ConfigFolders, public ::testing::WithParamInterface<bool>
{
};

TEST_P(UserConfigNumbers, IntegersFloatsAndColoursReadTheSameInEveryLocale)
{
    Write(MainFile(), "[N]\nint=42\nneg=-7\nhex=$10\nbad=4x\nfloat=1.25\nexp=1e-3\ncomma=1,5\n"
                      "c1=clBtnFace\nc2=$000000FF\nc3=255\nc4=clLime\nc5=nocolour\n");
    // Declared outside the if so that the comma locale lasts to the end of the test. It is in
    // place before Make(), so loading the files and reading the values both run under it.
    std::unique_ptr<testsupport::ScopedCommaLocale> locale;
    if (GetParam()) {
        locale = std::make_unique<testsupport::ScopedCommaLocale>();
        if (!locale->active())
            GTEST_SKIP() << "no comma-decimal locale installed";
    }
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetIntValue("N", "int"), 42);
    EXPECT_EQ(cfg->GetIntValue("N", "neg"), -7);
    // A leading $ marks a hexadecimal number, so $10 is 16. Text that is not a number from end to
    // end gives 0: 4x does not become 4.
    EXPECT_EQ(cfg->GetIntValue("N", "hex"), 16);
    EXPECT_EQ(cfg->GetIntValue("N", "bad"), 0);
    EXPECT_EQ(cfg->GetIntValue("N", "missing"), 0);
    EXPECT_DOUBLE_EQ(cfg->GetFloatValue("N", "float"), 1.25);
    EXPECT_DOUBLE_EQ(cfg->GetFloatValue("N", "exp"), 0.001);
    // A comma is never a decimal sign in these files. 1,5 gives 0 even in a locale where people
    // write it that way, while 1.25 is read in both.
    EXPECT_DOUBLE_EQ(cfg->GetFloatValue("N", "comma"), 0.0);
    EXPECT_DOUBLE_EQ(cfg->GetFloatValue("N", "missing"), 0.0);
    EXPECT_DOUBLE_EQ(cfg->GetFloatValue("Preference", "InsuffMarginCallWValue"), 1.2);
    EXPECT_EQ(cfg->GetColorValue("N", "c1"), platform::clBtnFace);
    // Colours may be given as a name, as $ with hexadecimal digits or as a decimal number;
    // $000000FF and 255 are the same colour. An unknown name gives 0, just like a missing key.
    EXPECT_EQ(cfg->GetColorValue("N", "c2"), 0xFFu);
    EXPECT_EQ(cfg->GetColorValue("N", "c3"), 255u);
    EXPECT_EQ(cfg->GetColorValue("N", "c4"), platform::clLime);
    EXPECT_EQ(cfg->GetColorValue("N", "c5"), 0u);
    EXPECT_EQ(cfg->GetColorValue("N", "missing"), 0u);
}
INSTANTIATE_TEST_SUITE_P(Locales, UserConfigNumbers, ::testing::Values(false, true), testsupport::LocaleCaseName);

TEST_F(UserConfigLayers, FontsReadFromTheirCommaText)
{
    Write(MainFile(), "[F]\nboth=\"Arial\",3\nfull=\"Courier New\",4,14\nbad=\"Tahoma\",x,y\n"
                      "zero=\"Tahoma\",8,0\nname=Tahoma\n");
    const auto cfg = Make();
    // The text holds family, style and size. The style is a sum of 1 for bold, 2 for italic, 4 for
    // underline and 8 for strike-out, so 3 is bold and italic. A size that is absent, unreadable
    // or 0 becomes 10, and a missing key gives Lucida Console at 10 points.
    struct Case {
        const char *key;
        const char *family;
        bool bold, italic, underline, strikeOut;
        int size;
    } cases[] = {
        {"both", "Arial", true, true, false, false, 10},
        {"full", "Courier New", false, false, true, false, 14},
        {"bad", "Tahoma", false, false, false, false, 10},
        {"zero", "Tahoma", false, false, false, true, 10},
        {"name", "Tahoma", false, false, false, false, 10},
        {"missing", "Lucida Console", false, false, false, false, 10},
    };
    for (const Case &c : cases) {
        const QFont f = cfg->GetFontValue("F", c.key);
        EXPECT_EQ(f.family(), c.family) << c.key;
        EXPECT_EQ(f.bold(), c.bold) << c.key;
        EXPECT_EQ(f.italic(), c.italic) << c.key;
        EXPECT_EQ(f.underline(), c.underline) << c.key;
        EXPECT_EQ(f.strikeOut(), c.strikeOut) << c.key;
        EXPECT_EQ(f.pointSize(), c.size) << c.key;
    }
    // The default font sets name Windows fonts: each draws with an installed one.
    for (const char *key : {"TitleFont", "Font", "LabelFont", "ButtonFont", "CaptionFont"}) {
        const QFont f = cfg->GetFontValue("DefaultFont", key);
        // GetFontValue keeps the family as written; the installed font that stands in for it is
        // found in a separate step.
        const QString drawn = platform::InstalledFontFamily(f.family());
        EXPECT_TRUE(QFontDatabase::families().contains(drawn)) << key << " " << drawn.toStdString();
    }
    EXPECT_TRUE(QFontInfo(cfg->GetFontValue("DefaultFont", "Font")).fixedPitch());
}

TEST_F(UserConfigLayers, MaxOrderQuantityFollowsTheLotSizeWarnings)
{
    Write(MainFile(), "[CLIENT APP]\nMaxLotSize=77\n"
                      "LotSizePrice_Warning=HSI,,1,2,300; ;HSI,2,1,2,500;MHI,,1,2;HHI,3,1,2,x\n");
    const auto cfg = Make();
    // An entry's first field is the series, the second the product and the fifth the quantity. HSI
    // with 2 finds its own entry and gives 500; HSI with 3 falls back to the entry without a
    // product, 300. An entry that is found decides even when its quantity is absent or unreadable:
    // MHI and HHI give 0, not MaxLotSize. An empty or unknown series gives 77.
    struct Case {
        const char *series;
        const char *product;
        int expected;
    } cases[] = {
        {"HSI", "2", 500}, {"HSI", "3", 300}, {"HSI", "", 300}, {"HS", "2", 500},
        {"XYZ", "2", 77},  {"MHI", "2", 0},   {"HHI", "3", 0},  {"", "2", 77},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cfg->GetMaxOrderQuantity("Preference", c.series, c.product), c.expected)
            << c.series << "/" << c.product;
    EXPECT_EQ(cfg->LotSizeWarnings.size(), 4) << "blank pieces are skipped";

    // From a price item: attribute 141 when present, else the symbol's start.
    TsubItem item;
    // HSIZ4 begins with HSI and attribute 22 supplies the product, which gives 500. Once attribute
    // 141 is set, it is trimmed to MHI and takes the place of the symbol, so the result becomes 0.
    item.SetKey("HSIZ4");
    item.setValue(22, "2");
    EXPECT_EQ(cfg->GetMaxOrderQuantity("Preference", &item), 500);
    item.setValue(141, " MHI ");
    EXPECT_EQ(cfg->GetMaxOrderQuantity("Preference", &item), 0);
    EXPECT_EQ(cfg->GetMaxOrderQuantity("Preference", nullptr), 77);
}

TEST_F(UserConfigLayers, WithoutLotSizeWarningsTheMaximumIsMaxLotSize)
{
    // Blank pieces make no entries, so the maximum is the MaxLotSize of the section asked for: the
    // default 10 in Preference, and 0 in Other, which has no such key.
    Write(MainFile(), "[CLIENT APP]\nLotSizePrice_Warning= ; ;\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetMaxOrderQuantity("Preference", "HSI", "2"), 10);
    EXPECT_EQ(cfg->GetMaxOrderQuantity("Other", "HSI", "2"), 0);
}

TEST_F(UserConfigLayers, CurrencyListsAndPriceTextSettings)
{
    Write(MainFile(), "[CLIENT APP]\nDenominatorModeValue=1\n[ParvellBondDenominator]\nCBOT=32\nTSE=64\n");
    const auto cfg = Make();
    // These are free functions outside the manager; building it hands them the style and the
    // denominators. The list is optional, hence the check before it is dereferenced.
    EXPECT_EQ(BondPriceStyle(), 1);
    ASSERT_TRUE(BondDenominatorList().has_value());
    EXPECT_EQ(*BondDenominatorList(), QStringList({"CBOT=32", "TSE=64"}));
    // Storing a value in this section must update the shared list at once, with the new entry at
    // the end.
    ASSERT_TRUE(cfg->StoreIniValue("ParvellBondDenominator", "CME", "8"));
    EXPECT_EQ(*BondDenominatorList(), QStringList({"CBOT=32", "TSE=64", "CME=8"}));

    // One currency is not a multi-currency list; the flag turns true with the second. The list and
    // the original text are both kept.
    cfg->SetMultiCurrencyList("HKD");
    EXPECT_FALSE(cfg->IsMultiCurrency);
    cfg->SetMultiCurrencyList("HKD,USD");
    EXPECT_TRUE(cfg->IsMultiCurrency);
    EXPECT_EQ(cfg->MultiCurrencyList, QStringList({"HKD", "USD"}));
    EXPECT_EQ(cfg->MultiCurrencyText, "HKD,USD");
    cfg->SetAloneCurrencyList("CNY,JPY");
    EXPECT_EQ(cfg->AloneCurrencyList, QStringList({"CNY", "JPY"}));
}

} // namespace
